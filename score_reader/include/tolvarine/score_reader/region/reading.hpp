#pragma once
// Reading a region of a page: which staves and systems a rectangle covers,
// the bars of those staves that lie under it, and their notes laid end to end
// in time, with bars the staff reader left unread filled in as the caller's
// mode allows. Masking tapes, audition and the bar fixer play regions this way.
//
// Positions are page fractions; times are Frac values of a whole note from
// the start of the region. An edge of the rectangle that is NaN does not limit.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// How unread bars are treated.
enum class RegionMode : std::uint8_t {
  Strict = 0,          // an unread bar fails the region
  PlayDoubtful = 1,    // partial music, else silence of the expected length
  Lenient = 2,         // also fill bars by eye, by partial music or a neighbour's length
  SilentDoubtful = 3,  // as PlayDoubtful, but partial music keeps only its time
};

// One note of a region.
struct PassageNote {
  std::uint64_t staff = 0;
  std::uint64_t page = 0;  // 0 here; the passage builder sets it
  Frac onset;
  Frac duration;
  std::uint8_t pitch = 0;
  std::uint8_t voice = 0;
  float x = 0;
  float y = 0;
  std::optional<Ornamentation> mark;  // absent for held and grace notes
  std::optional<Clef> clef;           // the clef of the note's bar
  bool slurred_in = false;
  bool joined_to_next = false;
  friend bool operator==(const PassageNote&, const PassageNote&) = default;
};

// An unread bar that was filled in.
struct MeasureMark {
  std::optional<float> culprit_x;
  std::uint64_t page = 0;  // 0 here; the passage builder sets it
  std::uint64_t staff = 0;
  float x0 = 0;
  float x1 = 0;
  bool silent = false;  // filled with silence only
  Culprit culprit = Culprit::Empty;
  friend bool operator==(const MeasureMark&, const MeasureMark&) = default;
};

// Where a bar taken under the rectangle starts in the region.
struct MeasureStart {
  std::uint64_t staff = 0;
  Frac start;
  float x = 0;  // the bar's x0
  friend bool operator==(const MeasureStart&, const MeasureStart&) = default;
};

struct RegionRead {
  std::vector<PassageNote> notes;     // by onset, then pitch, then staff
  std::vector<std::uint64_t> staves;  // one per covered staff of each system read
  std::vector<MeasureMark> marks;
  std::vector<MeasureStart> measure_starts;  // one per bar taken, in reading order
  Frac length;                               // the latest staff end of the last system read
  std::uint64_t read_bars = 0;               // read bars on the first covered staff of each system
  friend bool operator==(const RegionRead&, const RegionRead&) = default;
};

using RegionOutcome = Result<RegionRead, Culprit>;

// The region of `page` under `rect`, or why it cannot be read.
RegionOutcome read_region(const PageNotation& page, const Rect& rect, RegionMode mode);

// True when one of the covered staves of a system owns no bar, or a bar that
// is not under the rectangle; also true when the page has no bars at all.
bool system_is_partly_covered(std::span<const std::uint64_t> staves, const PageNotation& page, const Rect& rect);

// The indices, in page order, of the bars of `staff` whose horizontal overlap
// with the rectangle is at least half their width.
std::vector<std::uint64_t> measures_under_rectangle(const PageNotation& page, std::uint64_t staff, const Rect& rect);

// Music of length `length` from notes taken by eye: each note from its start
// to its end as fractions of the bar, ordered by start, then pitch. Never fails.
MeasureMusic music_from_eye_notes(std::span<const EyeNote> notes, Frac length);

}  // namespace tolvarine::score_reader
