// Score patches as the corrections the reader applies, on a page LilyPond
// engraved: which patches edit a head, insert a note or draw a slur.
#include "tolvarine/core/bar_fixer/patch_corrections.hpp"

#include <gtest/gtest.h>

#include "../audition/support.hpp"

namespace tolvarine::core {
namespace {

namespace sr = score_reader;
namespace op = patch_operation;

// Makes one base patch on a head point in the middle of a bar and copies it for one operation
// after another, so that a result can be traced to its operation. The copies go to the functions
// that turn a patch into an edit of a head, an inserted note or an inserted slur, and a patch that
// does not fit must give nothing. The last step sends a mixed list through patch_corrections,
// which sorts the results into separate lists; it reuses patches changed on the way, so the order
// of the steps matters.
TEST(PatchCorrections, EachOperationBecomesItsEdit) {
  const auto& pages = audition::test::fixture("ly_chords.pdf");
  ASSERT_FALSE(pages.empty());
  const std::size_t m = audition::test::measure_of(pages[0], 1);
  const sr::Measure& measure = pages[0].measures[m];
  const sr::Staff& staff = pages[0].staves[measure.staff];
  const Point head{(measure.x0 + measure.x1) / 2, (staff.top + staff.bottom) / 2};
  ScorePatch base;
  base.measure_index = m;
  base.head_center = head;
  base.pitch_offset_semitones = 1;

  ScorePatch length = base;
  // The length is given unreduced: 2/8 must compare equal to 1/4 in the edit.
  length.operation = op::SetLength{{2, 8}};
  auto e = note_edit_of(pages, length);
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->has_length);
  EXPECT_EQ(e->length, (sr::Frac{1, 4}));
  EXPECT_EQ(e->semitones, 0) << "a new length changes no pitch";

  ScorePatch erase = base;
  erase.operation = op::WhiteoutErase{};
  erase.glyph_type = glyph_type::NoteHeadHalf{};
  e = note_edit_of(pages, erase);
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->erase);
  EXPECT_EQ(e->semitones, 1);

  ScorePatch sharp = base;
  sharp.operation = op::ReplaceAccidental{};
  sharp.glyph_type = glyph_type::Sharp{};
  e = note_edit_of(pages, sharp);
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->has_limit) << "an accidental reaches the end of its bar";
  EXPECT_EQ(e->limit_x, measure.x1);
  EXPECT_FALSE(e->erase);

  ScorePatch moved = base;
  moved.operation = op::ReplaceNotehead{};
  moved.staff_space = 0.01f;
  // Half of the 0.01 staff space, so the head is drawn one staff step lower, as y grows downwards.
  moved.glyph_origin = {head.x, head.y + 0.005f};
  e = note_edit_of(pages, moved);
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->has_new_y);
  EXPECT_EQ(e->new_y, head.y + 0.005f);
  moved.glyph_origin = head;
  EXPECT_FALSE(note_edit_of(pages, moved)->has_new_y) << "a head drawn where it was has not moved";

  ScorePatch fingering = base;
  fingering.operation = op::InsertFingering{};
  e = note_edit_of(pages, fingering);
  ASSERT_TRUE(e);
  EXPECT_FALSE(e->erase || e->has_length || e->has_limit || e->has_new_y);
  EXPECT_EQ(e->semitones, 1);

  ScorePatch insert = base;
  insert.operation = op::InsertNote{61, {1, 4}, {1, 8}};
  EXPECT_FALSE(note_edit_of(pages, insert));
  const auto n = inserted_note_of(pages, insert);
  ASSERT_TRUE(n);
  EXPECT_EQ(n->staff, measure.staff);
  EXPECT_EQ(n->anchor_x, measure.x0);
  EXPECT_EQ(n->pitch, 61);
  EXPECT_EQ(n->onset, (sr::SignedFrac{1, 4}));
  // One past the last measure. The patch keeps this index, so it adds no note to the combined list
  // below either.
  insert.measure_index = pages[0].measures.size();
  EXPECT_FALSE(inserted_note_of(pages, insert)) << "its measure must exist";

  ScorePatch slur = base;
  slur.head_center.reset();
  slur.operation = op::InsertSlur{};
  slur.glyph_origin = {0.3f, 0.2f};
  slur.redraw.assign(32, {0, 0, 0, 0});
  // The slur's end is the second point of entry 15, (0.4, 0.22); its start is glyph_origin's 0.3,
  // not the entry's 0.35.
  slur.redraw[15] = {0.35f, 0.21f, 0.4f, 0.22f};
  const auto s = inserted_slur_of(pages, slur);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->from_x, 0.3f);
  EXPECT_EQ(s->to_x, 0.4f);
  EXPECT_EQ(s->to_y, 0.22f);
  EXPECT_FALSE(note_edit_of(pages, slur)) << "no head point";

  ScorePatch elsewhere = erase;
  elsewhere.page_index = 3;
  EXPECT_FALSE(note_edit_of(pages, elsewhere));
  const PatchCorrections all = patch_corrections(pages, std::vector<ScorePatch>{length, insert, slur, elsewhere});
  EXPECT_EQ(all.note_edits.size(), 1u);
  EXPECT_EQ(all.inserted_notes.size(), 0u);
  EXPECT_EQ(all.slur_edits.size(), 1u);
}

}  // namespace
}  // namespace tolvarine::core
