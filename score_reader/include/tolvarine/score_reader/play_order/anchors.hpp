#pragma once
// Timelines of a reading along its play order, for score following and the
// acoustic page turn: the rest of the piece from a bar, and the passages of
// the play order that run through chosen pages or through the last two
// systems of a page, each with what comes after it. Times are quarter-note
// beats from the start of the passage or timeline.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "tolvarine/score_reader/bars/reading_bars.hpp"
#include "tolvarine/score_reader/play_order/timeline.hpp"

namespace tolvarine::score_reader {

// What comes after a passage.
struct PassageExit {
  enum class Kind : std::uint8_t {
    Away,      // a bar on a page outside the listed pages
    Back,      // a bar on one of the listed pages
    Finished,  // the play order ends
  };
  Kind kind = Kind::Finished;
  std::uint64_t page = 0;  // the page of that bar; 0 when finished
  friend bool operator==(const PassageExit&, const PassageExit&) = default;
};

// A run of consecutive play-order positions.
struct AnchorPassage {
  PassageExit exit;
  std::vector<TimelineEvent> events;  // gaps filled in, `closing` on its last system
  double length = 0;
  friend bool operator==(const AnchorPassage&, const AnchorPassage&) = default;
};

// Where one bar begins on a timeline.
struct TimelineBarStart {
  double beat = 0;
  std::uint64_t page = 0;
  std::uint64_t system = 0;
  std::uint64_t bar = 0;
  friend bool operator==(const TimelineBarStart&, const TimelineBarStart&) = default;
};

struct AcousticTimeline {
  AnchorPassage passage;               // exit Finished, no `closing`
  std::vector<TimelineBarStart> bars;  // one per play-order position
  friend bool operator==(const AcousticTimeline&, const AcousticTimeline&) = default;
};

// The play order from the first playing of bar `bar` (an index into
// collect_bars of the pages) to its end; nothing when the bar is never played.
std::optional<AcousticTimeline> acoustic_timeline(std::span<const PageNotation> pages, std::size_t bar);

// The passages of the play order whose bars satisfy `take`, in play order; a
// passage that ends on a bar of a `listed` page exits Back, else Away.
std::vector<AnchorPassage> play_order_passages(std::span<const PageNotation> pages, std::span<const ReadingBar> bars,
                                               const std::function<bool(const ReadingBar&)>& take,
                                               std::span<const std::uint64_t> listed);

// The passages through the listed pages, and the largest page listed (0 for
// none).
std::pair<std::vector<AnchorPassage>, std::uint64_t> anchors_for_pages(std::span<const PageNotation> pages,
                                                                       std::span<const std::uint64_t> listed);

// The passages through the last two systems of page `page` (its one system
// when it has one), and the page.
std::pair<std::vector<AnchorPassage>, std::uint64_t> anchors_for_page(std::span<const PageNotation> pages,
                                                                      std::uint64_t page);

}  // namespace tolvarine::score_reader
