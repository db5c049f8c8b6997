// The fixed score over the LilyPond three-page score (c'4 d' e' f' | g'1,
// then e'4 d' c'2, then c'1): fixes the quality pass trusts replace the
// read music, a moved head moves in the music and in the written steps, and
// each fix leaves its drawing facts on its page.

#include "tolvarine/core/transpose/fixed_score.hpp"

#include <gtest/gtest.h>

#include "../patch_engine/lilypond_score.hpp"

namespace {

using namespace tolvarine;
using core::ScorePatch;
namespace gt = core::glyph_type;
namespace op = core::patch_operation;

// A fix on page 0, measure `m`, at the head of note `n`.
ScorePatch fix_at(std::size_t m, std::size_t n, core::PatchOperation operation, core::GlyphType glyph) {
  const auto& page = patch_test::score().pages[0];
  const auto& music = *page.measures[m].music;
  const auto& staff = page.staves[page.measures[m].staff];
  ScorePatch p;
  p.patch_id = "p" + std::to_string(m) + "-" + std::to_string(n);
  p.page_index = 0;
  p.measure_index = m;
  p.operation = std::move(operation);
  p.glyph_type = std::move(glyph);
  p.staff_space = (staff.bottom - staff.top) / 4;
  p.staff_top = staff.top;
  p.head_center = music.heads[n];
  p.glyph_origin = music.heads[n];
  return p;
}

TEST(FixedScore, WithoutFixesTheReadingStandsAsRead) {
  const auto& pages = patch_test::score().pages;
  ASSERT_EQ(pages.size(), 3u);
  const core::transpose::FixedScore fixed = core::transpose::build_fixed_score(pages, {}, {});
  ASSERT_EQ(fixed.page_fixes.size(), 3u);
  EXPECT_EQ(fixed.pages, pages);
  for (const auto& f : fixed.page_fixes) EXPECT_EQ(f, core::transpose::PageFixes{});
  EXPECT_TRUE(core::transpose::build_fixed_score({}, {}, {}).pages.empty());
}

TEST(FixedScore, AMovedHeadMovesInTheMusicAndItsWrittenStep) {
  const auto& pages = patch_test::score().pages;
  const std::size_t m = patch_test::measure_with(pages[0], 4);
  ScorePatch p = fix_at(m, 1, op::ReplaceNotehead{}, gt::NoteHeadBlack{});
  const float half = p.staff_space / 2;
  p.glyph_origin.y -= half;  // d' read where an e' stands
  p.pitch_offset_semitones = 2;
  const core::transpose::FixedScore fixed = core::transpose::build_fixed_score(pages, std::vector{p}, {});
  const core::transpose::PageFixes& f = fixed.page_fixes[0];
  ASSERT_EQ(f.fixed_measures, std::vector<std::uint64_t>{m});
  const auto& music = *fixed.pages[0].measures[m].music;
  EXPECT_EQ(music.notes[1].midi, pages[0].measures[m].music->notes[1].midi + 2);
  EXPECT_FLOAT_EQ(music.heads[1].y, p.glyph_origin.y);
  ASSERT_EQ(f.moved_heads.size(), 1u);
  EXPECT_FLOAT_EQ(f.moved_heads[0].to_y, p.glyph_origin.y);
  EXPECT_FLOAT_EQ(f.moved_heads[0].from_y, p.head_center->y);
  const auto& read_steps = pages[0].measures[m].music->written.steps;
  EXPECT_EQ(music.written.steps[1], read_steps[1] + 1);
  EXPECT_EQ(music.written.steps[0], read_steps[0]);
  ASSERT_EQ(f.replaced_glyphs.size(), 1u);
  EXPECT_EQ(f.replaced_glyphs[0].glyph, 0xE0A4u);
  // The other pages are untouched.
  EXPECT_EQ(fixed.pages[1], pages[1]);
}

TEST(FixedScore, AReplacementWithinAQuarterSpaceMovesNothing) {
  const auto& pages = patch_test::score().pages;
  const std::size_t m = patch_test::measure_with(pages[0], 4);
  ScorePatch p = fix_at(m, 2, op::ReplaceNotehead{}, gt::NoteHeadHalf{});
  p.glyph_origin.y -= p.staff_space * 0.2f;
  const core::transpose::FixedScore fixed = core::transpose::build_fixed_score(pages, std::vector{p}, {});
  EXPECT_TRUE(fixed.page_fixes[0].moved_heads.empty());
  EXPECT_EQ(fixed.pages[0].measures[m].music, pages[0].measures[m].music);
}

TEST(FixedScore, EachFixLeavesItsDrawingFacts) {
  const auto& pages = patch_test::score().pages;
  const std::size_t m = patch_test::measure_with(pages[0], 4);
  ScorePatch erase = fix_at(m, 0, op::WhiteoutErase{}, gt::NoteHeadBlack{});
  erase.mask = core::RectF32{0.1f, 0.2f, 0.05f, 0.04f};
  ScorePatch erase_sharp = fix_at(m, 1, op::WhiteoutErase{}, gt::Sharp{});
  ScorePatch insert = fix_at(m, 3, op::InsertNote{64, {1, 4}, {1, 4}}, gt::NoteHeadBlack{});
  const float x = insert.head_center->x;
  insert.redraw = {{x, 0.3f, x, 0.3f + insert.staff_space * 3},     // a stem
                   {x, 0.3f, x, 0.3f + insert.staff_space * 0.4f},  // too short
                   {x, 0.3f, x + 0.01f, 0.3f}};                     // not upright
  ScorePatch bad_rest = fix_at(m, 3, op::InsertNote{64, {1, 4}, {1, 4}}, gt::Rest{3});
  ScorePatch rest_mark = fix_at(m, 3, op::InsertRest{{0, 1}, {1, 4}}, gt::Rest{4});
  ScorePatch far = fix_at(m, 0, op::InsertSlur{}, gt::Slur{});
  far.page_index = 7;
  ScorePatch fingering = fix_at(m, 0, op::InsertFingering{}, gt::FingeringDigit{10});
  const std::vector patches{erase, erase_sharp, insert, bad_rest, rest_mark, far, fingering};
  const core::transpose::FixedScore fixed = core::transpose::build_fixed_score(pages, patches, {});
  const core::transpose::PageFixes& f = fixed.page_fixes[0];
  ASSERT_EQ(f.erased_heads.size(), 1u);
  EXPECT_EQ(f.erased_heads[0], *erase.head_center);
  ASSERT_EQ(f.inserted_note_marks.size(), 1u);
  EXPECT_EQ(f.inserted_note_marks[0].stems, std::vector{insert.redraw[0]});
  EXPECT_EQ(f.inserted_note_marks[0].glyph, 0xE0A4u);
  // Two erasures, the rest and the fingering; the page beyond the reading is ignored.
  ASSERT_EQ(f.patch_marks.size(), 4u);
  ASSERT_TRUE(f.patch_marks[0].whiteout);
  EXPECT_FLOAT_EQ((*f.patch_marks[0].whiteout)[2], 0.15f);
  EXPECT_FLOAT_EQ((*f.patch_marks[0].whiteout)[3], 0.24f);
  EXPECT_FALSE(f.patch_marks[0].glyph);  // an erasure draws no glyph
  ASSERT_EQ(f.patch_marks[0].staff_lines.size(), 5u);
  EXPECT_FLOAT_EQ(f.patch_marks[0].staff_lines[4], erase.staff_top + 4 * erase.staff_space);
  EXPECT_EQ(f.patch_marks[2].glyph, 0xE4E5u);  // a quarter rest
  EXPECT_FALSE(f.patch_marks[3].glyph);        // no fingering digit 10
}

TEST(FixedScore, PatchMarksLeaveOutLengthSettings) {
  const auto& pages = patch_test::score().pages;
  const std::size_t m = patch_test::measure_with(pages[0], 4);
  const std::vector patches{fix_at(m, 0, op::SetLength{{1, 2}}, gt::NoteHeadBlack{}),
                            fix_at(m, 1, op::ReplaceNotehead{}, gt::Rest{0})};
  const auto marks = core::transpose::collect_patch_marks(patches);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_FALSE(marks[0].glyph);  // a rest of no value has no glyph
}

}  // namespace
