#include "voices/placing.hpp"

#include <algorithm>
#include <optional>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader {

namespace f = frac_ops;

namespace {

enum class List { Notes, Held };
struct Place {
  List list;
  std::size_t index;
};

// The lists a bar is placed with, kept from bar to bar.
struct PlacingLists {
  std::vector<Place> tie_out;
  std::vector<HeadId> in_bar;
  std::vector<std::optional<Place>> placed;
  std::vector<HeadId> ties_on;
};

}  // namespace

MeasureMusic place_voice_events(Frac length, std::vector<VoiceEvent> events, const StaffTies& ties,
                                const HeadPosition& head_position) {
  MeasureMusic out;
  place_voice_events(out, length, std::move(events), ties, head_position);
  return out;
}

void place_voice_events(MeasureMusic& out, Frac length, std::vector<VoiceEvent> events, const StaffTies& ties,
                        const HeadPosition& head_position) {
  thread_local PlacingLists lists;
  out.length = length;
  bool complete = true;
  std::vector<Place>& tie_out = lists.tie_out;
  tie_out.clear();
  auto step_of = [&](HeadId head) {
    auto it = ties.head_steps.find(head);
    if (it != ties.head_steps.end()) return it->second;
    complete = false;
    return std::int32_t{0};
  };
  auto entry = [&](const Place& p) -> NoteEvent& {
    return p.list == List::Notes ? out.notes[p.index] : out.held[p.index];
  };

  // The bar's heads, sorted, and where each was placed: a bar holds a few
  // dozen heads, so sorted lists serve for the sets and the map.
  std::vector<HeadId>& in_bar = lists.in_bar;
  in_bar.clear();
  for (const VoiceEvent& e : events) in_bar.push_back(e.head);
  std::sort(in_bar.begin(), in_bar.end());
  in_bar.erase(std::unique(in_bar.begin(), in_bar.end()), in_bar.end());
  const auto bar_index = [&](HeadId head) -> std::optional<std::size_t> {
    const auto it = std::lower_bound(in_bar.begin(), in_bar.end(), head);
    if (it == in_bar.end() || *it != head) return std::nullopt;
    return static_cast<std::size_t>(it - in_bar.begin());
  };
  std::vector<std::optional<Place>>& placed = lists.placed;
  placed.assign(in_bar.size(), std::nullopt);
  const auto placed_at = [&](HeadId head) -> std::optional<Place> {
    const auto i = bar_index(head);
    return i ? placed[*i] : std::nullopt;
  };
  // A tie whose end head is not among this bar's heads runs on into a later
  // bar: the note it starts from goes to `tied_out` like one tied into the
  // next system.
  std::vector<HeadId>& ties_on = lists.ties_on;
  ties_on.clear();
  for (const auto& [end, start] : ties.pairs)
    if (start && !bar_index(end)) ties_on.push_back(*start);
  std::sort(ties_on.begin(), ties_on.end());

  // Most events are notes of their own: their lists are made room for once.
  out.notes.reserve(events.size());
  out.heads.reserve(events.size());
  out.written.steps.reserve(events.size());
  for (const VoiceEvent& e : sort_voice_events(std::move(events))) {
    const bool at_start = e.onset == Frac{0, 1};
    if (!at_start && !ties.late.empty() && ties.late.count(e.head)) continue;
    const auto tie = ties.pairs.find(e.head);
    std::optional<Place> here;
    bool start_placed = false;  // the tie's start note is in this bar
    if (tie != ties.pairs.end() && tie->second) {
      if (const std::optional<Place> from = placed_at(*tie->second)) {
        start_placed = true;
        NoteEvent& n = entry(*from);
        if (f::add(n.onset, n.dur) == e.onset) {
          n.dur = f::add(n.dur, e.dur);
          out.tied.push_back({e.midi, e.onset, e.dur, e.voice});
          out.written.tied_steps.push_back(step_of(e.head));
          here = from;
        }
      }
    }
    if (!here) {
      if (tie != ties.pairs.end() && !start_placed && at_start) {
        out.held.push_back({e.midi, Frac{0, 1}, e.dur, e.voice});
        out.held_heads.push_back(head_position(e.head));
        out.written.held_steps.push_back(step_of(e.head));
        here = Place{List::Held, out.held.size() - 1};
      } else {
        out.notes.push_back({e.midi, e.onset, e.dur, e.voice});
        out.heads.push_back(head_position(e.head));
        out.written.steps.push_back(step_of(e.head));
        here = Place{List::Notes, out.notes.size() - 1};
      }
    }
    placed[*bar_index(e.head)] = *here;
    // Most notes are tied into no later bar: the lists are looked at only
    // where they hold something.
    const bool out_of_bar = (!ties.outgoing.empty() && ties.outgoing.count(e.head)) ||
                            (!ties_on.empty() && std::binary_search(ties_on.begin(), ties_on.end(), e.head));
    if (out_of_bar && std::none_of(tie_out.begin(), tie_out.end(),
                                   [&](const Place& p) { return p.list == here->list && p.index == here->index; }))
      tie_out.push_back(*here);
  }
  for (const Place& p : tie_out) out.tied_out.push_back(entry(p));
  for (const auto& [head, value] : ties.head_ornaments) {
    const std::optional<Place> at = placed_at(head);
    if (at && at->list == List::Notes) out.ornaments.push_back({at->index, value});
  }
  if (out.ornaments.size() > 1)
    base::sort_stable(out.ornaments.begin(), out.ornaments.end(),
                      [](const OrnamentEntry& a, const OrnamentEntry& b) { return a.note < b.note; });
  out.written.complete = complete;
}

}  // namespace tolvarine::score_reader
