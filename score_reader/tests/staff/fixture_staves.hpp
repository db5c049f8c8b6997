#pragma once
// The engraved bar fixtures (data/bars/) and the one call that reads their
// staves into bars.

#include <string>
#include <vector>

#include "bar_tally.hpp"
#include "page_staves.hpp"
#include "test_paths.hpp"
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
  for (const char* piece :
       {"melodies", "chords", "voices", "same_rhythm_rests", "dotted", "triplets", "graces", "grace_dots", "pickup",
        "mmrests", "ottava", "ties", "chord_ties", "unknown_glyph", "cross_head"})
    out.push_back({std::string("ly_") + piece + ".pdf", std::string(piece) + ".notes", "LilyPond"});
  for (const char* piece : {"melodies", "chords", "voices", "same_rhythm_rests", "dotted", "triplets", "graces",
                            "grace_dots", "pickup", "mmrests", "ottava", "ties", "chord_ties", "cross_head"})
    out.push_back({std::string("ms_") + piece + ".pdf", std::string(piece) + ".notes", "MuseScore 3"});
  return out;
}

inline std::string bar_fixture_path(const std::string& name) {
  return std::string(TOLVARINE_TEST_DATA) + "/bars/" + name;
}

// Reads every staff of the fixture at `path` (a path under data/bars/) as
// the scene does (read_page_staves) and gives each staff's bars with its
// system and its place in the system, both counted from 1. The fixtures set
// one staff per system on one page.
inline Result<std::vector<ReadStaff>, std::string> read_fixture_staves(const std::string& path,
                                                                       PageSwitches switches = {}) {
  const std::string data = std::string(TOLVARINE_TEST_DATA) + "/";
  if (!path.starts_with(data)) return tl::unexpected(path + " is not a test fixture");
  const PageStaves p = page_staves(path.substr(data.size()));
  if (p.page.staves.empty()) return tl::unexpected("no staff found on " + path);
  std::vector<ReadStaff> out;
  std::uint32_t system = 0;
  for (StaffReading& r : read_page_staves(p, switches)) out.push_back({++system, 1, std::move(r.measures)});
  return out;
}

}  // namespace tolvarine::score_reader::testing
