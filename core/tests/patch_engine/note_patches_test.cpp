// Corrections of read notes on a LilyPond score: the semitones each changes,
// the glyph drawn, the page lines put back under its whiteout and the ledger
// lines of a moved head.
#include "tolvarine/core/patch_engine/note_patches.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "lilypond_score.hpp"

namespace tolvarine::core {
namespace {

using patch_test::pick;
using patch_test::score;
namespace g = glyph_type;

// Most tests pick a note of the LilyPond score, run one NoteEdit on it through build_note_patch,
// and compare the patch with the note's printed place. make_note_patch takes its place where the
// page's own lines matter, since it also receives the segments. The tests of cutting, joining,
// ledger lines, glyph codes and pitch offsets call their helpers directly with literal numbers.
// The codes here serve both as the value of an Accidental edit and as the printed sign a target
// was picked by.
constexpr std::uint8_t kSharp = 0, kFlat = 1, kNatural = 2, kDoubleSharp = 3;

// The members' initialisers build on one another in declaration order: the measure is looked up in
// `page`, and `s` needs both. Moving `s` or `measure` up would read members that are not yet set.
struct FirstBar {
  const score_reader::PageNotation& page = score().pages.at(0);
  std::size_t measure = patch_test::measure_with(page, 4);  // c d e f
  float aspect = score().aspect;
  float s = staff_space_of(page.staves.at(page.measures[measure].staff));
  // Each call returns a new target, so a test may change its accidental, box or staff without
  // touching another.
  NoteTarget note(std::size_t i) const { return pick(page, 0, measure, i, aspect); }
};

TEST(NotePatches, AccidentalsAndErasuresChangeThePitchByTheirAlterations) {
  FirstBar bar;
  ASSERT_FALSE(score().pages.empty());
  struct Case {
    const char* what;
    std::size_t note;
    std::uint8_t clicked;  // the printed accidental picked, 255 for the head
    NoteEditKind kind;
    std::int32_t value;
    bool f_sharp_key;
    std::int8_t offset;
  };
  // The offset is the new alteration minus the old one. A flat made a double sharp goes from -1 to
  // 2, which is 3. Erasing a sharp falls back to the key: from 1 to 0 in C major, but from 1 to 1
  // when the key already sharpens F.
  const Case cases[] = {
      {"a sharp before F", 3, kNoAccidental, NoteEditKind::Accidental, kSharp, false, 1},
      {"a natural before F", 3, kNoAccidental, NoteEditKind::Accidental, kNatural, false, 0},
      {"a printed flat made a double sharp", 3, kFlat, NoteEditKind::Accidental, kDoubleSharp, false, 3},
      {"a printed sharp erased in C major", 3, kSharp, NoteEditKind::Erase, 0, false, -1},
      {"a printed sharp erased where the key has it", 3, kSharp, NoteEditKind::Erase, 0, true, 0},
  };
  for (const Case& c : cases) {
    // Each case gets its own copy, so the key set for one does not reach the next.
    score_reader::PageNotation page = bar.page;
    if (c.f_sharp_key) page.measures[bar.measure].music->written.key = std::array<std::int32_t, 7>{0, 0, 0, 1, 0, 0, 0};
    NoteTarget t = bar.note(c.note);
    t.accidental = c.clicked;
    // pick() gives the box of the head; a picked sign needs a box of its own, here from 2 to 1
    // times `s` left of the head's centre and reaching `s` above and below it.
    if (c.clicked != kNoAccidental)
      t.box = {t.head_center.x - 2 * bar.s, t.head_center.y - bar.s, t.head_center.x - bar.s, t.head_center.y + bar.s};
    const auto p = build_note_patch(page, bar.aspect, t, {c.kind, c.value}, "patch-a");
    ASSERT_TRUE(p) << c.what;
    EXPECT_EQ(p->pitch_offset_semitones, c.offset) << c.what;
    EXPECT_EQ(p->head_center, std::optional<Point>(t.head_center)) << c.what;
    // Changing or erasing a printed sign has to cover it, so the mask is that sign's box. With the
    // head picked there is nothing to cover, and the new sign only has to stay clear of the head.
    if (c.clicked != kNoAccidental) {
      const RectF32 box{t.box.left, t.box.top, t.box.width(), t.box.height()};
      EXPECT_EQ(p->mask, std::optional<RectF32>(box)) << c.what << ": the printed sign is painted out exactly";
      EXPECT_EQ(p->bounding_box, box) << c.what;
    } else {
      EXPECT_FALSE(p->mask) << c.what;
      EXPECT_LT(p->bounding_box.x + p->bounding_box.width, t.box.left) << c.what << ": drawn left of the head";
    }
  }
}

TEST(NotePatches, AMovedHeadSaysHowFarItsPitchWent) {
  FirstBar bar;
  ASSERT_FALSE(score().pages.empty());
  struct Case {
    std::size_t note;  // 0 C, 2 E
    std::int32_t steps;
    std::optional<std::int8_t> offset;  // none: refused
  };
  // Positive steps go up. E up 1 is F, one semitone, and up 2 is G, three; C down 1 is B. Fourteen
  // steps are two octaves, 24 semitones, and the fifteenth is refused.
  for (const Case& c :
       {Case{2, 1, 1}, Case{2, 2, 3}, Case{0, -1, -1}, Case{0, 14, 24}, Case{0, 15, std::nullopt}, Case{0, -7, -12}}) {
    const NoteTarget t = bar.note(c.note);
    const auto p = build_note_patch(bar.page, bar.aspect, t, {NoteEditKind::MoveHead, c.steps}, "patch-m");
    ASSERT_EQ(p.has_value(), c.offset.has_value()) << c.note << " by " << c.steps;
    if (!p) continue;
    EXPECT_EQ(p->pitch_offset_semitones, *c.offset) << c.note << " by " << c.steps;
    // The printed centre is what ties the patch to its note, so only glyph_origin moves.
    EXPECT_EQ(p->head_center, std::optional<Point>(t.head_center)) << "the head keeps its printed place";
    // One step is half a staff space, and going up lowers y.
    EXPECT_NEAR(p->glyph_origin.y, t.head_center.y - static_cast<float>(c.steps) * bar.s / 2, 1e-6f);
    EXPECT_EQ(moved_head_steps(*p), c.steps);
    EXPECT_TRUE(std::holds_alternative<g::NoteHeadBlack>(p->glyph_type)) << "a quarter note";
  }
  // This is the first page again; its measure with a single note holds the whole note G.
  const auto& second = bar.page;
  const std::size_t whole = patch_test::measure_with(second, 1);
  const auto p = build_note_patch(second, bar.aspect, pick(second, 0, whole, 0, bar.aspect),
                                  {NoteEditKind::MoveHead, 1}, "patch-w");
  ASSERT_TRUE(p);
  EXPECT_TRUE(std::holds_alternative<g::NoteHeadHalf>(p->glyph_type)) << "a whole note moves as an open head";
  EXPECT_EQ(p->pitch_offset_semitones, 2) << "G to A";
}

TEST(NotePatches, EditsThatDoNotFitTheNoteAreRefused) {
  FirstBar bar;
  ASSERT_FALSE(score().pages.empty());
  // Each of these three targets is the valid second note with one field spoilt, so the refusal can
  // only come from that field.
  NoteTarget on_sign = bar.note(1);
  on_sign.accidental = kSharp;
  NoteTarget nothing = bar.note(1);
  nothing.note = {};
  NoteTarget other_staff = bar.note(1);
  other_staff.staff = 7;
  struct Case {
    const char* what;
    NoteTarget target;
    NoteEdit edit;
  };
  // The picked-sign cases fail because of the target, since a move by 1 is accepted on a head. The
  // value cases fail on a valid target: a fingering is a single digit, so 10 is just past the
  // range.
  const Case cases[] = {
      {"a head shape on a picked sign", on_sign, {NoteEditKind::NoteHead, 5}},
      {"a move of a picked sign", on_sign, {NoteEditKind::MoveHead, 1}},
      {"a fingering 10", bar.note(1), {NoteEditKind::Fingering, 10}},
      {"an accidental kind 5", bar.note(1), {NoteEditKind::Accidental, 5}},
      {"a head shape that is no head", bar.note(1), {NoteEditKind::NoteHead, 0}},
      {"a place without a note", nothing, {NoteEditKind::Erase, 0}},
      {"a fingering without a note", nothing, {NoteEditKind::Fingering, 1}},
      {"a staff the page lacks", other_staff, {NoteEditKind::Accidental, 0}},
  };
  // EXPECT rather than ASSERT lets the remaining cases run after one fails.
  for (const Case& c : cases) EXPECT_FALSE(build_note_patch(bar.page, bar.aspect, c.target, c.edit, "p")) << c.what;
}

TEST(NotePatches, FingeringsAndHeadShapesAreDrawnWhereTheNoteIs) {
  FirstBar bar;
  ASSERT_FALSE(score().pages.empty());
  const NoteTarget t = bar.note(1);
  // Fingering 0 is a digit that gets drawn, not a sign for no fingering.
  const auto digit = build_note_patch(bar.page, bar.aspect, t, {NoteEditKind::Fingering, 0}, "patch-f");
  ASSERT_TRUE(digit);
  EXPECT_EQ(glyph_code_point(digit->glyph_type), std::optional<std::uint32_t>(0xED10));
  EXPECT_TRUE(std::holds_alternative<patch_operation::InsertFingering>(digit->operation));
  EXPECT_NEAR(digit->bounding_box.y + digit->bounding_box.height, t.box.top - 0.3f * bar.s, 1e-5f)
      << "its foot 0.3 spaces above the head";
  EXPECT_NEAR(digit->bounding_box.x + digit->bounding_box.width / 2, (t.box.left + t.box.right) / 2, 1e-5f);

  // Changing the shape leaves the pitch alone but must cover the old head, hence the zero offset
  // together with a mask.
  const auto half = build_note_patch(bar.page, bar.aspect, t, {NoteEditKind::NoteHead, 6}, "patch-h");
  ASSERT_TRUE(half);
  EXPECT_TRUE(std::holds_alternative<g::NoteHeadHalf>(half->glyph_type));
  EXPECT_EQ(half->pitch_offset_semitones, 0);
  ASSERT_TRUE(half->mask);
  // Widths are fractions of the page width, so a staff space is divided by the aspect before it is
  // used across the page.
  const float sx = bar.s / bar.aspect;
  // The mask is 0.4 spaces wider than the glyph: 1.18 + 0.4 = 1.58 spaces in all.
  EXPECT_NEAR(half->mask->width, half->bounding_box.width + 0.4f * sx, 1e-6f);
  EXPECT_NEAR(half->mask->height, bar.s * 1.4f, 1e-6f);
  EXPECT_NEAR(half->bounding_box.width, 1.18f * sx, 1e-6f);
}

TEST(NotePatches, TheLinesUnderAWhiteoutAreDrawnAgain) {
  FirstBar bar;
  ASSERT_FALSE(score().pages.empty() || score().segments.empty());
  const auto& staff = bar.page.staves[bar.page.measures[bar.measure].staff];
  // E sits on the bottom line: its whiteout cuts that line.
  const auto p = make_note_patch(bar.page, bar.aspect, score().segments, bar.note(2), {NoteEditKind::NoteHead, 6},
                                 "patch-e");
  ASSERT_TRUE(p && p->mask);
  const RectF32 m = *p->mask;
  // The piece must be flat, lie within 0.15 spaces of the bottom line, stay inside the mask and
  // span more than half its width, so a short stub does not count as the line put back.
  const bool line_back = std::any_of(p->redraw.begin(), p->redraw.end(), [&](const LineSegment& l) {
    return l[1] == l[3] && std::fabs(l[1] - staff.bottom) < 0.15f * bar.s && l[0] >= m.x - 1e-6f &&
           l[2] <= m.x + m.width + 1e-6f && l[2] - l[0] > 0.5f * m.width;
  });
  EXPECT_TRUE(line_back) << "the bottom line's piece inside the mask";
  // Testing only the left end against the left edge and the right end against the right edge
  // relies on pieces running left to right and top to bottom.
  for (const LineSegment& l : p->redraw)
    EXPECT_TRUE(l[0] >= m.x - 1e-6f && l[2] <= m.x + m.width + 1e-6f && l[1] >= m.y - 1e-6f &&
                l[3] <= m.y + m.height + 1e-6f)
        << "nothing outside the mask";

  // C two steps down (to A, on the second ledger line): its ledger lines come along.
  const auto moved = make_note_patch(bar.page, bar.aspect, score().segments, bar.note(0), {NoteEditKind::MoveHead, -2},
                                     "patch-c");
  ASSERT_TRUE(moved);
  // Middle C sits one space below the staff and A two, so lines are due at both heights. The left
  // end, 0.3 spaces before the new head's box, tells these ledger lines from pieces of the page's
  // own lines.
  const int ledgers = static_cast<int>(
      std::count_if(moved->redraw.begin(), moved->redraw.end(), [&](const LineSegment& l) {
        return l[1] == l[3] &&
               (std::fabs(l[1] - (staff.bottom + bar.s)) < 1e-5f ||
                std::fabs(l[1] - (staff.bottom + 2 * bar.s)) < 1e-5f) &&
               std::fabs(l[0] - (moved->bounding_box.x - 0.3f * bar.s / bar.aspect)) < 1e-5f;
      }));
  EXPECT_EQ(ledgers, 2);
  EXPECT_EQ(moved->pitch_offset_semitones, -3) << "C down to A";
}

TEST(NotePatches, ALineGivenRightToLeftIsStillCutToTheMask) {
  // The mask covers x 0.4 to 0.5 and y 0.1 to 0.2. The flat line runs backwards from 0.9 to 0.1
  // and comes out as 0.4 to 0.5; the upright one runs from 0.3 up to 0.12 and comes out as 0.12 to
  // 0.2, its ends in rising order.
  ScorePatch p;
  p.mask = RectF32{0.4f, 0.1f, 0.1f, 0.1f};
  const std::vector<LineSegment> page{{0.9f, 0.15f, 0.1f, 0.15f}, {0.45f, 0.3f, 0.45f, 0.12f}};
  const auto out = redraw_lines_under_mask(p, page);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], (LineSegment{0.4f, 0.15f, 0.5f, 0.15f}));
  EXPECT_EQ(out[1], (LineSegment{0.45f, 0.12f, 0.45f, 0.2f}));
}

TEST(NotePatches, RedrawPiecesOfOneLineAreJoined) {
  const float s = 0.01f, sx = 0.007f;
  struct Case {
    const char* what;
    std::vector<LineSegment> pieces;
    std::vector<LineSegment> joined;
  };
  const Case cases[] = {
      {"flat pieces 0.1 s apart",
       {{0.1f, 0.5f, 0.2f, 0.5f}, {0.15f, 0.501f, 0.3f, 0.501f}},
       {{0.1f, 0.5005f, 0.3f, 0.5005f}}},
      {"flat pieces 0.2 s apart",
       {{0.1f, 0.5f, 0.2f, 0.5f}, {0.15f, 0.502f, 0.3f, 0.502f}},
       {{0.1f, 0.5f, 0.2f, 0.5f}, {0.15f, 0.502f, 0.3f, 0.502f}}},
      {"flat pieces that only touch", {{0.1f, 0.5f, 0.2f, 0.5f}, {0.2f, 0.5f, 0.3f, 0.5f}}, {{0.1f, 0.5f, 0.3f, 0.5f}}},
      {"flat pieces with a gap",
       {{0.1f, 0.5f, 0.2f, 0.5f}, {0.21f, 0.5f, 0.3f, 0.5f}},
       {{0.1f, 0.5f, 0.2f, 0.5f}, {0.21f, 0.5f, 0.3f, 0.5f}}},
      {"upright pieces of one stem",
       {{0.4f, 0.1f, 0.4f, 0.2f}, {0.4005f, 0.15f, 0.4005f, 0.25f}},
       {{0.40025f, 0.1f, 0.40025f, 0.25f}}},
      {"an upright and a flat piece",
       {{0.4f, 0.1f, 0.4f, 0.2f}, {0.35f, 0.15f, 0.45f, 0.15f}},
       {{0.4f, 0.1f, 0.4f, 0.2f}, {0.35f, 0.15f, 0.45f, 0.15f}}},
  };
  for (const Case& c : cases) {
    const auto out = merge_redraw_lines(c.pieces, sx, s);
    ASSERT_EQ(out.size(), c.joined.size()) << c.what;
    for (std::size_t i = 0; i < out.size(); ++i)
      for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(out[i][k], c.joined[i][k], 1e-6f) << c.what << " " << i;
  }
}

TEST(NotePatches, LedgerLinesCountTheSpacesOutsideTheStaff) {
  const float top = 0.2f, s = 0.01f;
  struct Case {
    float head_y;
    std::vector<float> lines;
  };
  // The lines are listed from the staff outward. A head 2.96 spaces above the top line still gets
  // the third line, so a small error in its read height does not lose one. Below, the last staff
  // line is at top + 4 * s, so the first ledger line comes at 5 and a head at 4.5 needs none.
  for (const Case& c : {Case{top - 3 * s, {top - s, top - 2 * s, top - 3 * s}},
                        Case{top - 2.96f * s, {top - s, top - 2 * s, top - 3 * s}}, Case{top - 0.5f * s, {}},
                        Case{top + 2 * s, {}}, Case{top + 5 * s, {top + 5 * s}}, Case{top + 4.5f * s, {}}}) {
    const auto out = ledger_lines(c.head_y, top, s, 0.5f, 0.012f, 0.007f);
    ASSERT_EQ(out.size(), c.lines.size()) << c.head_y;
    for (std::size_t i = 0; i < out.size(); ++i) {
      EXPECT_NEAR(out[i][1], c.lines[i], 1e-6f);
      // The overhang on each side is 0.3 of the horizontal staff space, 0.3 * 0.007 = 0.0021.
      EXPECT_NEAR(out[i][0], 0.5f - 0.0021f, 1e-6f);
      EXPECT_NEAR(out[i][2], 0.512f + 0.0021f, 1e-6f);
    }
  }
}

TEST(NotePatches, AMovedHeadIsFoundAtItsNewPlace) {
  FirstBar bar;
  ASSERT_FALSE(score().pages.empty());
  const NoteTarget t = bar.note(1);
  const auto up = build_note_patch(bar.page, bar.aspect, t, {NoteEditKind::MoveHead, 4}, "patch-up");
  ASSERT_TRUE(up);
  const std::vector<ScorePatch> patches{*up};
  // Four steps up are two staff spaces.
  const Point now{t.head_center.x, t.head_center.y - 2 * bar.s};
  // Searching at the place where the head is now drawn returns its printed centre, which
  // identifies the note.
  EXPECT_EQ(moved_head_at(patches, 0, now.x, now.y), std::optional<Point>(t.head_center));
  EXPECT_FALSE(moved_head_at(patches, 0, t.head_center.x, t.head_center.y)) << "its printed place is empty now";
  EXPECT_FALSE(moved_head_at(patches, 1, now.x, now.y)) << "another page";
  // Here the search goes the other way, from the printed centre to the patch: 0.00005 off still
  // matches, 0.0002 does not. The result points into `patches`, so it lasts only as long as that
  // vector is left alone.
  EXPECT_EQ(moved_head_patch(patches, t.head_center.x + 5e-5f, t.head_center.y), &patches[0]);
  EXPECT_EQ(moved_head_patch(patches, t.head_center.x + 2e-4f, t.head_center.y), nullptr);
  ScorePatch back = *up;
  back.glyph_origin.y = back.head_center->y;
  EXPECT_FALSE(is_moved_head(back)) << "a head drawn at its own place has not moved";
}

TEST(NotePatches, GlyphTypesKeepTheirCodePointsAndBytes) {
  struct Case {
    std::uint32_t index;
    std::uint8_t byte;
    std::optional<std::uint32_t> code;
  };
  // The byte is the glyph's own value where it has one: the digit for index 7, the rest's value
  // for index 18. A byte with no symbol, such as digit 10 or rest 3, still makes a glyph, but one
  // without a code point.
  for (const Case& c : {Case{0, 0, 0xE262}, Case{4, 0, 0xE264}, Case{7, 9, 0xED19}, Case{7, 10, std::nullopt},
                        Case{13, 0, 0xE1E7}, Case{17, 0, 0xE247}, Case{18, 1, 0xE4E3}, Case{18, 64, 0xE4E9},
                        Case{18, 3, std::nullopt}, Case{19, 0, std::nullopt}}) {
    const auto glyph = glyph_of_index(c.index, c.byte);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->index(), c.index);
    EXPECT_EQ(glyph_code_point(*glyph), c.code) << c.index << "/" << int{c.byte};
  }
  // An index past the last type gives no glyph at all, unlike an unusable byte.
  EXPECT_FALSE(glyph_of_index(20));
  EXPECT_EQ(std::get<g::Rest>(*glyph_of_index(18, 16)).value, 16);
}

TEST(NotePatches, PitchOffsetsWrapAcrossOctavesWithTheKey) {
  const std::array<std::int32_t, 7> none{}, g_major{0, 0, 0, 1, 0, 0, 0};
  struct Case {
    bool known;
    std::int32_t old_step, moved;
    const std::array<std::int32_t, 7>& key;
    std::int32_t old_alter, offset;
  };
  // Steps count from C = 0. E up 1 in G major gives F sharp, 2 semitones, when the flag is true;
  // when it is false the key is ignored and the answer is 1. F sharp down to E is -2, its old
  // alteration counted. Fifteen steps from C reach D two octaves up, 24 + 2 = 26: the limit of
  // fourteen belongs to build_note_patch, not to this function.
  for (const Case& c : {Case{false, 2, 1, none, 0, 1}, Case{false, 0, -1, none, 0, -1}, Case{false, -1, 1, none, 0, 1},
                        Case{true, 2, 1, g_major, 0, 2}, Case{false, 2, 1, g_major, 0, 1},
                        Case{true, 3, -1, g_major, 1, -2}, Case{false, 0, 15, none, 0, 26}})
    EXPECT_EQ(pitch_offset_for_move(c.known, c.old_step, c.moved, c.key, c.old_alter), c.offset)
        << c.old_step << " by " << c.moved;
}

}  // namespace
}  // namespace tolvarine::core
