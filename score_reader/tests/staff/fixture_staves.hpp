#pragma once
// The engraved bar fixtures (data/bars/) and the one call that reads their
// staves into bars.

#include <string>
#include <vector>

#include "bar_tally.hpp"
#include "tolvarine/base/result.hpp"

namespace tolvarine::score_reader::testing {

struct BarFixture {
  std::string pdf;    // under data/bars/
  std::string notes;  // the expected notes, beside it
  std::string engraver;
};

// Every piece engraved by LilyPond (ly_) and, where it has a MusicXML
// source, by MuseScore 3 (ms_); the notes file is the piece's.
inline std::vector<BarFixture> bar_fixtures() {
  std::vector<BarFixture> out;
  for (const char* piece : {"melodies", "chords", "voices", "dotted", "triplets", "graces", "pickup", "mmrests",
                            "ottava", "ties", "unknown_glyph", "cross_head"})
    out.push_back({std::string("ly_") + piece + ".pdf", std::string(piece) + ".notes", "LilyPond"});
  for (const char* piece : {"melodies", "chords", "voices", "dotted", "triplets", "graces", "pickup", "mmrests",
                            "ottava", "ties", "cross_head"})
    out.push_back({std::string("ms_") + piece + ".pdf", std::string(piece) + ".notes", "MuseScore 3"});
  return out;
}

inline std::string bar_fixture_path(const std::string& name) {
  return std::string(TOLVARINE_TEST_DATA) + "/bars/" + name;
}

// Reads every staff of every page of the fixture at `path` as the scene does
// (bar lines of each staff, their joining across gaps, then `read_staff` per
// staff) and gives each staff's bars with its system and its place in the
// system, both counted from 1 and systems counted on across pages.
//
// Not wired yet: the body is to be written when `read_staff` is in place; the
// end-to-end tests that call it are disabled until then. What the page pass
// already gives for its arguments: the staves, their symbols, the strokes and
// the beams (engraved_page.hpp), the bar lines of each staff
// (find_staff_bar_lines, join_bar_lines_across_gaps) and the page's arcs
// (PagePrimitives).
inline Result<std::vector<ReadStaff>, std::string> read_fixture_staves(const std::string& path) {
  return tl::unexpected("read_staff is not in place yet; cannot read " + path);
}

}  // namespace tolvarine::score_reader::testing
