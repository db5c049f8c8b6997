#pragma once
// The bars of a page checked against the tablature under them. On staves
// set in a music font a bar stands when its chords are the tablature's
// columns (or an octave above them) and is refused otherwise; on staves
// drawn as outlines the tablature's pitches replace near ones of the bar, a
// run of tablature notes may split one read note, and staves without
// tablature lose bars read without a clef.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "page/pass_records.hpp"
#include "tablature/tab_reader.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader::tablature {

// Tablature notes struck together; `x` is the first note's.
struct TabColumn {
  float x = 0;
  std::vector<std::uint8_t> pitches;
  friend bool operator==(const TabColumn&, const TabColumn&) = default;
};

// The notes of a bar's reading that start together, pitches in the order met.
struct StaffChord {
  Frac onset;
  std::vector<std::uint8_t> pitches;
  friend bool operator==(const StaffChord&, const StaffChord&) = default;
};

// The chords of `notes` (with `all_voices` also of `held`, then `tied`),
// grouped by identical onset and sorted by onset value, stable.
std::vector<StaffChord> staff_chords(const MeasureMusic& music, bool all_voices);
// Notes sorted by x grouped into columns: a note joins the last column while
// it lies less than `tolerance` right of the column's first note.
std::vector<TabColumn> tab_columns(const std::vector<TabNote>& notes, float tolerance);
// As many chords as columns, each chord's pitch set the column's moved by
// `shift` (an empty column matching an empty chord).
bool chords_match_exact(const std::vector<StaffChord>& chords, const std::vector<TabColumn>& columns, int shift);
// The same, except that the sets need only be as long and at most a semitone
// apart at every position.
bool chords_match_near(const std::vector<StaffChord>& chords, const std::vector<TabColumn>& columns, int shift);

struct BarCheckPage {
  const std::vector<StaffLines>& staves;
  float sx = 0;
  const std::vector<bool>& drawn_as_paths;
  const std::vector<bool>& clef_seen;
  const EngraverProfile& engraver;
};

// Checks every bar of `measures` against the first tablature read for its
// staff, changing the bars in place. A bar naming a staff beyond `staves`
// is left as it is.
void check_bars_against_tab(std::vector<Measure>& measures, const std::vector<TabStaffRead>& tabs,
                            const BarCheckPage& page);

}  // namespace tolvarine::score_reader::tablature
