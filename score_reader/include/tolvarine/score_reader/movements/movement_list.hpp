#pragma once
// Where the movements of a reading begin, as the measures they begin with,
// the headings of its systems with running heads taken out, and the bars of
// an export where a new movement is written (with the titles it offers).

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "tolvarine/score_reader/movements/movement_starts.hpp"
#include "tolvarine/score_reader/reading/measure_key.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The systems of the pages as the movement detection sees them, in page and
// system order.
std::vector<SystemSummary> system_summaries(std::span<const PageNotation> pages);

// For every movement start found over the pages, the key of the leftmost
// measure of the start's staff on its page (the earlier one on equal edges).
// A start whose staff has no measure there gives nothing.
std::vector<MeasureKey> list_movement_starts(std::span<const PageNotation> pages);

// One system of a page with its cues; `cues.heading` is kept only when its
// letters occur on no other page (a heading on several pages is a running
// head).
struct SystemHeadingEntry {
  std::size_t page = 0;
  SystemCues cues;
  friend bool operator==(const SystemHeadingEntry&, const SystemHeadingEntry&) = default;
};

// One entry per system of every page, in order.
std::vector<SystemHeadingEntry> system_headings(std::span<const PageNotation> pages);

// The system headings as the export names its parts of the score: the first
// entry's heading titles the bars before the first movement.
inline std::vector<SystemHeadingEntry> collect_part_names(std::span<const PageNotation> pages) {
  return system_headings(pages);
}

// The key of the leftmost measure of the start's staff on its page (the
// earlier one on equal edges); none when the page or such a measure is missing.
std::optional<MeasureKey> first_measure_of_start(std::span<const PageNotation> pages, const MovementStart& start);

// Whether a start begins a movement of its own in an export: a heading and
// at least one more reason, on a page engraved by MuseScore. Other starts
// are only pointed out to the user.
bool is_movement_break(std::span<const PageNotation> pages, const MovementStart& start);

// A bar of an export where a new movement begins, with its heading.
struct MovementBreak {
  std::size_t bar = 0;
  std::optional<std::string> heading;
  friend bool operator==(const MovementBreak&, const MovementBreak&) = default;
};

// The movement breaks of the pages, their measures found through the
// export's map from measure to bar, sorted by bar (the first start found
// holds a bar). A break on the first bar begins nothing and is left out; an
// empty list means the export has one movement.
std::vector<MovementBreak> movement_list(std::span<const PageNotation> pages,
                                         const std::unordered_map<MeasureKey, std::size_t, MeasureKeyHash>& bar_index);

// The opening heading (the first system's, when it is no running head)
// followed by the heading of every break: one title per movement.
std::vector<std::optional<std::string>> section_names(const std::optional<std::string>& opening,
                                                      std::span<const MovementBreak> breaks);

// The titles of the movements of an export, or none when it has one movement:
// what the export dialog offers to write one movement at a time.
std::vector<std::optional<std::string>> movement_titles(
    std::span<const PageNotation> pages, const std::unordered_map<MeasureKey, std::size_t, MeasureKeyHash>& bar_index);

}  // namespace tolvarine::score_reader
