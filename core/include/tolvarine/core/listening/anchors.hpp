#pragma once
// What the score follower listens for, made from the reading's play order:
// the passages through the last two systems of a page (one per time the
// play order reaches them, with the beats of that page played before in the
// same visit), the passages through a set of pages, and the notes from a
// bar to the end of the piece for following after a count-in.
//
// A bar is named by its key: 1 + its index among the reading's bars
// (score_reader::collect_bars); 0 is no bar.

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "tolvarine/score_reader/play_order/anchors.hpp"

namespace tolvarine::core::listening {

// One onset instant of the score.
struct ScoreEvent {
  std::vector<std::uint8_t> pitches;  // ascending, distinct
  double start_beat = 0;              // quarter-note beats from the start of its section
  double duration_beats = 0;          // to the next event, or the end of the section
  std::uint64_t key_index = 0;        // the bar's key, 0 when unknown
  bool last_bar = false;              // on the closing system of its section
  friend bool operator==(const ScoreEvent&, const ScoreEvent&) = default;
};

// A run of consecutive play-order bars and what follows it.
struct Section {
  enum Kind : std::uint64_t { PageTurn = 0, SamePages = 1, PieceEnd = 2 };
  std::uint64_t kind = PieceEnd;
  std::uint64_t target = 0;  // the page that follows, for a page turn
  std::vector<ScoreEvent> events;
  double end_beat = 0;
  double warmup_beats = 0;  // beats of the same page played before it in the same visit
  friend bool operator==(const Section&, const Section&) = default;
};

struct BarMark {
  double beat = 0;
  std::uint64_t key_index = 0;
  std::uint64_t page = 0;  // the page the bar is on
  friend bool operator==(const BarMark&, const BarMark&) = default;
};

struct CuedNotes {
  std::vector<ScoreEvent> events;
  std::vector<BarMark> marks;  // one per bar start, ascending
  double end_beat = 0;
  friend bool operator==(const CuedNotes&, const CuedNotes&) = default;
};

using Pages = std::span<const score_reader::PageNotation>;

// Written pitches an octave above sounding (treble clef of a guitar part)
// are lowered by 12 when `octave_flag` is 0.
ScoreEvent score_event_from_note(const score_reader::TimelineEvent& note, std::uint8_t octave_flag,
                                 std::span<const score_reader::ReadingBar> bars);

std::vector<Section> sections_from_anchors(Pages pages, std::span<const score_reader::AnchorPassage> anchors,
                                           std::span<const double> warmups, std::uint8_t octave_flag);

// The page-end sections of page `page`, and the page.
std::pair<std::vector<Section>, std::uint64_t> build_acoustic_anchors(Pages pages, std::uint64_t page,
                                                                      std::uint8_t octave_flag);

// The sections through the listed pages, and the largest page listed.
std::pair<std::vector<Section>, std::uint64_t> sections_for_pages(Pages pages, std::span<const std::uint64_t> listed,
                                                                  std::uint8_t octave_flag);

// The notes from the bar with key `key` to the end of the piece; none for
// key 0 or a bar the play order never reaches.
std::optional<CuedNotes> cued_notes_from_bar(Pages pages, std::uint64_t key, std::uint8_t octave_flag);

// The page of the bar that holds event `index` of `notes` (0 when there is
// no such event).
std::uint64_t event_page(const CuedNotes& notes, std::size_t index);

// Whether a section holds at least one note.
bool holds_notes(std::span<const Section> sections);

}  // namespace tolvarine::core::listening
