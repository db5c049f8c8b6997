#pragma once
// The pages of a reading made ready for the parts: slivers (very narrow
// empty measures at a repeat sign or at the end of a line) removed, every
// multi-bar rest split into one measure per bar of rest, and, for the builds
// that align bar lines, the staves of every line brought to one bar pattern.
//
// Every operation leaves the caller's pages alone and copies them only when
// something changes: an empty `changed` means the caller's pages stand.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/score_reader/export_parts/part_model.hpp"
#include "tolvarine/score_reader/reading/measure_key.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// A multi-bar rest is split into at most this many bars, and the splits of
// one reading add at most `max_added_rest_bars` bars in all. A stored reading
// comes from outside: a count beyond either is refused, not allocated.
inline constexpr std::uint64_t max_rest_bars = 1000;
inline constexpr std::uint64_t max_added_rest_bars = 100000;

// A multi-bar rest that was not split: its measure stays one measure on its
// page, and the export must not write it as music.
struct RefusedRest {
  MeasureKey key;
  std::uint64_t bars = 0;  // the count its length gives

  // The problem of that measure as the part builder reports problems: its
  // length differs from its meter and nothing explains it.
  PartProblem problem() const {
    return PartProblem{key.page, key.staff, key.x0, ProblemKind::plain(ProblemKind::Tag::LengthDoesNotFit)};
  }
  friend bool operator==(const RefusedRest&, const RefusedRest&) = default;
};

// "a rest of 5000000 bars (page 2) is more than an export can hold: the bar
// is left out".
std::string refused_rest_text(const RefusedRest& refused);

struct PreparedPages {
  std::optional<std::vector<PageNotation>> changed;
  std::vector<RefusedRest> refused;

  const std::vector<PageNotation>& pages_or(const std::vector<PageNotation>& given) const {
    return changed ? *changed : given;
  }
};

// ---------------------------------------------------------------------------
// Multi-bar rests.

// The number of bars a measure stands for when it is a multi-bar rest: read,
// with a written meter, no notes, held, tied or grace notes, not yet
// complete, and a length that is a whole multiple (2 or more, up to 2^32 - 1)
// of a meter that is not 0/1. Nothing otherwise.
std::optional<std::uint32_t> multi_bar_rest_count(const Measure& measure);
inline bool is_multi_bar_rest(const Measure& measure) { return multi_bar_rest_count(measure).has_value(); }

// The bars of rest that replace a multi-bar rest, left to right, each a copy
// of the measure one bar of the meter long (`expected` the meter's length,
// the written form complete), the last ending exactly at its right edge. A
// measure that is not a multi-bar rest comes back as one unchanged copy.
std::vector<Measure> split_multi_bar_rest(const Measure& measure);

// The measures of a page with every multi-bar rest split. A rest whose count
// exceeds `max_rest_bars`, or would take the bars added so far (`added`,
// counted across the pages of a reading) past `max_added_rest_bars`, is kept
// as it stands and listed in `refused` with `page` as its page.
std::vector<Measure> expand_page_measures(std::span<const Measure> measures, std::size_t page, std::uint64_t& added,
                                          std::vector<RefusedRest>& refused);

// ---------------------------------------------------------------------------
// Slivers.

// The indices of the page's measures on `staff`, in page order.
std::vector<std::size_t> first_staff_measures(const PageNotation& page, std::uint64_t staff);

struct SliverMatch {
  std::vector<std::size_t> matched;  // one measure per staff, in the staves' order
  bool unmatched = false;            // some staff had none: the match is void
};

// For each of `staves` in turn, the first measure of the page on it that is
// unread and `Empty` with both edges closer than 0.01 to the candidate's.
SliverMatch match_sliver_across_staves(const PageNotation& page, std::span<const std::uint64_t> staves,
                                       const Measure& candidate);

// The measures of a page that are slivers, ascending: an empty measure of a
// line's first staff, matched on every staff of the line, narrower than 0.06
// at a repeat sign of the line, narrower than 0.03 as the line's last, or
// holding the grace notes of the bar after it.
std::vector<std::size_t> find_slivers(const PageNotation& page);

// ---------------------------------------------------------------------------
// Bar lines of a line.

// Brings the staves of every line to one bar pattern where exactly one of
// their patterns fits every staff: measures that follow no bar of it are
// removed, bars a staff lacks get unread measures. Then lines that hide the
// staves of resting parts are laid out on the full layout. Nothing when
// neither changed anything.
std::optional<std::vector<PageNotation>> barline_pass(const std::vector<PageNotation>& pages);

// ---------------------------------------------------------------------------
// The whole preparation.

// Slivers removed, then multi-bar rests split.
PreparedPages prepare_pages_basic(const std::vector<PageNotation>& pages);
// `prepare_pages_basic`, then `barline_pass` on its result.
PreparedPages prepare_pages(const std::vector<PageNotation>& pages);

}  // namespace tolvarine::score_reader
