/*
 * Turns the score reader's passages and timelines into the sections and cued notes used for
 * listening. Both routes go through section_of, which converts each timeline event with
 * score_event_from_note, so pitch shifting and bar keys come out the same way in each. Bars are
 * identified by a key made from their place in collect_bars(pages), so keys agree only between
 * calls given the same pages. Warm-up beats are worked out only in build_acoustic_anchors;
 * sections_for_pages leaves them at 0.
 */
#include "tolvarine/core/listening/anchors.hpp"

#include <algorithm>

#include "tolvarine/score_reader/play_order/play_order.hpp"

namespace tolvarine::core::listening {
namespace sr = score_reader;
namespace {

// The key is the bar's index plus one, which leaves 0 to mean "not found": the first bar has key
// 1. cued_notes_from_bar subtracts the one again.
std::uint64_t key_of(std::span<const sr::ReadingBar> bars, std::uint64_t page, std::uint64_t system,
                     std::uint64_t bar) {
  for (std::size_t i = 0; i < bars.size(); ++i)
    if (bars[i].page == page && bars[i].system == system && bars[i].bar == bar) return i + 1;
  return 0;
}

std::uint64_t kind_of(const sr::PassageExit& exit) {
  switch (exit.kind) {
    case sr::PassageExit::Kind::Away: return Section::PageTurn;
    case sr::PassageExit::Kind::Back: return Section::SamePages;
    case sr::PassageExit::Kind::Finished: break;
  }
  return Section::PieceEnd;
}

Section section_of(const sr::AnchorPassage& a, double warmup, std::uint8_t octave_flag,
                   std::span<const sr::ReadingBar> bars) {
  Section s;
  s.kind = kind_of(a.exit);
  s.target = a.exit.page;
  s.end_beat = a.length;
  s.warmup_beats = warmup;
  s.events.reserve(a.events.size());
  for (const sr::TimelineEvent& e : a.events) s.events.push_back(score_event_from_note(e, octave_flag, bars));
  return s;
}

}  // namespace

// With octave_flag 0, marked notes drop an octave: 72 becomes 60, and anything under 12 becomes 0
// rather than wrapping round in the unsigned byte.
ScoreEvent score_event_from_note(const sr::TimelineEvent& note, std::uint8_t octave_flag,
                                 std::span<const sr::ReadingBar> bars) {
  ScoreEvent e;
  for (const auto& [marked, midi] : note.notes)
    e.pitches.push_back(marked && octave_flag == 0 ? static_cast<std::uint8_t>(midi >= 12 ? midi - 12 : 0) : midi);
  // Sorting must come first, since std::unique drops only neighbouring equals. Duplicates can come
  // from the shift: a marked 72 beside a plain 60 leaves a single 60.
  std::sort(e.pitches.begin(), e.pitches.end());
  e.pitches.erase(std::unique(e.pitches.begin(), e.pitches.end()), e.pitches.end());
  e.start_beat = note.beat;
  e.duration_beats = note.gap;
  e.last_bar = note.closing;
  e.key_index = key_of(bars, note.page, note.system, note.bar);
  return e;
}

std::vector<Section> sections_from_anchors(Pages pages, std::span<const sr::AnchorPassage> anchors,
                                           std::span<const double> warmups, std::uint8_t octave_flag) {
  const std::vector<sr::ReadingBar> bars = sr::collect_bars(pages);
  std::vector<Section> out;
  out.reserve(anchors.size());
  for (std::size_t i = 0; i < anchors.size(); ++i)
    out.push_back(section_of(anchors[i], i < warmups.size() ? warmups[i] : 0.0, octave_flag, bars));
  return out;
}

std::pair<std::vector<Section>, std::uint64_t> build_acoustic_anchors(Pages pages, std::uint64_t page,
                                                                      std::uint8_t octave_flag) {
  auto [anchors, p] = sr::anchors_for_page(pages, page);
  const std::vector<sr::ReadingBar> bars = sr::collect_bars(pages);
  // The anchors are the page's last two systems; each visit of the page
  // counts the beats of its other bars played before they are reached.
  std::vector<std::uint64_t> systems;
  for (const sr::ReadingBar& b : bars)
    if (b.page == page) systems.push_back(b.system);
  std::sort(systems.begin(), systems.end());
  systems.erase(std::unique(systems.begin(), systems.end()), systems.end());
  if (systems.size() > 2) systems.erase(systems.begin(), systems.end() - 2);
  std::vector<double> warmups;
  double sum = 0;
  bool in_anchor = false;
  // Follows the bars as played, repeats included. Two 3/4 bars before the anchor systems give a
  // warm-up of 6 beats; leaving the page clears the sum.
  for (const std::uint64_t index : sr::reading_play_order(pages, bars)) {
    const sr::ReadingBar& b = bars[index];
    if (b.page != page) {
      sum = 0;
      in_anchor = false;
    } else if (std::find(systems.begin(), systems.end(), b.system) != systems.end()) {
      // Only the first bar of an unbroken run in the anchor systems records a warm-up. Coming back
      // to them after other bars records another.
      if (!in_anchor) warmups.push_back(sum);
      sum = 0;
      in_anchor = true;
    } else {
      const auto length = b.page < pages.size() ? sr::bar_length(b, pages[b.page]) : std::nullopt;
      // Length in quarter-note beats: 6/8 gives 4 * 6 / 8 = 3. A bar of unknown length counts as
      // 3.
      sum += length ? 4.0 * static_cast<double>(length->num) / static_cast<double>(length->den) : 3.0;
      in_anchor = false;
    }
  }
  std::vector<Section> out;
  out.reserve(anchors.size());
  // Warm-ups are paired with anchors by position alone, so both must be in the same order; an
  // anchor beyond the last warm-up gets 0.
  for (std::size_t i = 0; i < anchors.size(); ++i)
    out.push_back(section_of(anchors[i], i < warmups.size() ? warmups[i] : 0.0, octave_flag, bars));
  return {std::move(out), p};
}

std::pair<std::vector<Section>, std::uint64_t> sections_for_pages(Pages pages, std::span<const std::uint64_t> listed,
                                                                  std::uint8_t octave_flag) {
  auto [anchors, largest] = sr::anchors_for_pages(pages, listed);
  return {sections_from_anchors(pages, anchors, {}, octave_flag), largest};
}

std::optional<CuedNotes> cued_notes_from_bar(Pages pages, std::uint64_t key, std::uint8_t octave_flag) {
  if (key == 0) return std::nullopt;
  auto timeline = sr::acoustic_timeline(pages, key - 1);
  if (!timeline) return std::nullopt;
  const std::vector<sr::ReadingBar> bars = sr::collect_bars(pages);
  CuedNotes out;
  out.events = section_of(timeline->passage, 0, octave_flag, bars).events;
  for (const sr::TimelineBarStart& b : timeline->bars)
    out.marks.push_back({b.beat, key_of(bars, b.page, b.system, b.bar), b.page});
  out.end_beat = timeline->passage.length;
  return out;
}

std::uint64_t event_page(const CuedNotes& notes, std::size_t index) {
  if (index >= notes.events.size() || notes.marks.empty()) return 0;
  const double beat = notes.events[index].start_beat;
  // The binary search needs marks in ascending beat order. The 1e-9 lets an event a rounding error
  // before a bar's start count as in that bar: with marks at 0 and 4, beat 4 finds the second.
  const auto after = std::upper_bound(notes.marks.begin(), notes.marks.end(), beat + 1e-9,
                                      [](double b, const BarMark& m) { return b < m.beat; });
  return after == notes.marks.begin() ? notes.marks.front().page : std::prev(after)->page;
}

// Events with no pitches do not count, so sections holding only such events, or no sections, give
// false.
bool holds_notes(std::span<const Section> sections) {
  return std::any_of(sections.begin(), sections.end(), [](const Section& s) {
    return std::any_of(s.events.begin(), s.events.end(), [](const ScoreEvent& e) { return !e.pitches.empty(); });
  });
}

}  // namespace tolvarine::core::listening
