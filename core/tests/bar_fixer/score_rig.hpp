#pragma once
// A bar fixer session over the LilyPond score of the patch tests, with a
// plain host holding its reading and PDF.

#include <cstdint>
#include <memory>

#include "bar_fixer/fake_host.hpp"
#include "patch_engine/lilypond_score.hpp"
#include "tolvarine/core/bar_fixer/taps.hpp"

namespace bar_fixer_test {

using namespace tolvarine;
using namespace tolvarine::core;
using patch_test::score;

struct TapRig {
  bar_fixer_test::FakeHost host;
  BarFixerSession s = new_bar_fixer_session();
  const score_reader::PageNotation& first = score().pages.at(0);
  std::size_t measure = patch_test::measure_with(first, 4);  // c d e f, bar 1
  std::size_t whole = patch_test::measure_with(first, 1);    // g1, bar 2
  float s_space = staff_space_of(first.staves.at(first.measures[measure].staff));

  TapRig() {
    auto reading = std::make_shared<score_reader::Carried>();
    reading->pages = score().pages;
    host.reading = reading;
    host.bytes = score().bytes;
    bar_fixer_reload_page(s, host);
  }
  Point head(std::size_t note, std::size_t m = SIZE_MAX) const {
    return first.measures[m == SIZE_MAX ? measure : m].music->heads.at(note);
  }
  bool tap(Point p, std::uint64_t page = 0) { return tap_on_page(s, host, page, p.x, p.y); }
  ScorePatch patch(std::size_t note, NoteEdit edit) {
    const auto p = build_note_patch(first, page_aspect(s, 0), pick(note), edit, host.new_patch_id());
    EXPECT_TRUE(p);
    return p.value_or(ScorePatch{});
  }
  NoteTarget pick(std::size_t note) const { return patch_test::pick(first, 0, measure, note, score().aspect); }
};

}  // namespace bar_fixer_test
