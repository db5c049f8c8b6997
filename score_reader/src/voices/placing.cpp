#include "voices/placing.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader {

namespace f = frac_ops;

MeasureMusic place_voice_events(Frac length, std::vector<VoiceEvent> events, const StaffTies& ties,
                                const HeadPosition& head_position) {
  enum class List { Notes, Held };
  struct Place {
    List list;
    std::size_t index;
  };
  MeasureMusic out;
  out.length = length;
  bool complete = true;
  std::unordered_map<HeadId, Place> placed;
  std::vector<Place> tie_out;
  auto step_of = [&](HeadId head) {
    auto it = ties.head_steps.find(head);
    if (it != ties.head_steps.end()) return it->second;
    complete = false;
    return std::int32_t{0};
  };
  auto entry = [&](const Place& p) -> NoteEvent& {
    return p.list == List::Notes ? out.notes[p.index] : out.held[p.index];
  };

  // A tie whose end head is not among this bar's heads runs on into a later
  // bar: the note it starts from goes to `tied_out` like one tied into the
  // next system.
  std::unordered_set<HeadId> in_bar;
  for (const VoiceEvent& e : events) in_bar.insert(e.head);
  std::unordered_set<HeadId> ties_on;
  for (const auto& [end, start] : ties.pairs)
    if (start && !in_bar.count(end)) ties_on.insert(*start);

  for (const VoiceEvent& e : sort_voice_events(std::move(events))) {
    const bool at_start = e.onset == Frac{0, 1};
    if (!at_start && ties.late.count(e.head)) continue;
    const auto tie = ties.pairs.find(e.head);
    std::optional<Place> here;
    bool start_placed = false;  // the tie's start note is in this bar
    if (tie != ties.pairs.end() && tie->second) {
      if (auto from = placed.find(*tie->second); from != placed.end()) {
        start_placed = true;
        NoteEvent& n = entry(from->second);
        if (f::add(n.onset, n.dur) == e.onset) {
          n.dur = f::add(n.dur, e.dur);
          out.tied.push_back({e.midi, e.onset, e.dur, e.voice});
          out.written.tied_steps.push_back(step_of(e.head));
          here = from->second;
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
    placed[e.head] = *here;
    const bool out_of_bar = ties.outgoing.count(e.head) || ties_on.count(e.head);
    const bool listed = std::any_of(tie_out.begin(), tie_out.end(),
                                    [&](const Place& p) { return p.list == here->list && p.index == here->index; });
    if (out_of_bar && !listed) tie_out.push_back(*here);
  }
  for (const Place& p : tie_out) out.tied_out.push_back(entry(p));
  for (const auto& [head, value] : ties.head_ornaments) {
    auto it = placed.find(head);
    if (it != placed.end() && it->second.list == List::Notes) out.ornaments.push_back({it->second.index, value});
  }
  std::stable_sort(out.ornaments.begin(), out.ornaments.end(),
                   [](const OrnamentEntry& a, const OrnamentEntry& b) { return a.note < b.note; });
  out.written.complete = complete;
  return out;
}

}  // namespace tolvarine::score_reader
