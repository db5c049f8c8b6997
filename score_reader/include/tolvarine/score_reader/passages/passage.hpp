#pragma once
// A passage: the music of a range of numbered bars as it is heard. Every
// note starts in playing time from the beginning of the passage, notes tied
// over a system or page break are joined into one, transposing staves are
// shifted to sounding pitch, and the notes that start together are gathered
// with their place on the page.
//
// It is read region by region: each run of consecutive bars on one system of
// one page is read under the rectangle that covers it, the user's
// corrections of that page are applied to what was read, and the regions are
// joined end to end.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/score_reader/bars/bar_table.hpp"
#include "tolvarine/score_reader/corrections/region_edits.hpp"
#include "tolvarine/score_reader/reading/model.hpp"
#include "tolvarine/score_reader/region/reading.hpp"

namespace tolvarine::score_reader {

// One instant of a passage.
struct PassageChord {
  std::vector<std::uint8_t> pitches;  // written pitches (before any staff shift), in the order met
  double time = 0;                    // whole notes from the start of the passage
  std::uint64_t page = 0;             // the page of the first note met
  float x = 0, y = 0;                 // mean head position
  float y_min = 0, y_max = 0;         // extent of the heads
  friend bool operator==(const PassageChord&, const PassageChord&) = default;
};

struct Passage {
  std::vector<PassageNote> notes;    // by onset, then pitch
  std::vector<MeasureMark> marks;    // unread measures filled in, with their page
  std::vector<PassageChord> chords;  // by time
  Frac length;                       // the sum of the regions' lengths
  friend bool operator==(const Passage&, const Passage&) = default;
};

using PassageOutcome = Result<Passage, Culprit>;

struct PageStaff {
  std::uint64_t page = 0;
  std::uint64_t staff = 0;
  friend bool operator==(const PageStaff&, const PageStaff&) = default;
};
struct PageStaffHash {
  std::size_t operator()(const PageStaff& k) const noexcept {
    return std::hash<std::uint64_t>{}(k.page * 0x9E3779B97F4A7C15ull ^ k.staff);
  }
};
// Semitones that turn the written pitches of a staff into sounding ones.
using StaffShifts = std::unordered_map<PageStaff, std::int32_t, PageStaffHash>;

// What a caller asks for: the user's corrections, the bars (both inclusive)
// and how unread bars are read (handed to read_region unchanged; the callers
// use PlayDoubtful, Lenient and SilentDoubtful).
struct PassageRequest {
  std::vector<NoteEdit> note_edits;
  std::vector<InsertedNote> inserted_notes;
  std::vector<SlurEdit> slur_edits;
  std::size_t first_bar = 0;
  std::size_t last_bar = 0;
  RegionMode mode = RegionMode::Lenient;
};

// The passage of the request's bars with its corrections applied and the
// staves of `shifts` sounding where they are shifted; `Empty` when the range
// holds no music, the region reader's culprit when a region cannot be read.
// `table` is the bar table of `pages`.
PassageOutcome build_passage(std::span<const PageNotation> pages, const BarTable& table, const PassageRequest& request,
                             const StaffShifts& shifts);

// The passage as written (no staff shifted): what the bar fixer and the score
// map read.
PassageOutcome passage_of_bars(std::span<const PageNotation> pages, const BarTable& table,
                               const PassageRequest& request);

// The passage along the play order: every playing of the bars after the first
// playing of `first_bar`, each unread measure's mark kept once.
PassageOutcome passage_in_play_order(std::span<const PageNotation> pages, const BarTable& table,
                                     const PassageRequest& request, const StaffShifts& shifts);

}  // namespace tolvarine::score_reader
