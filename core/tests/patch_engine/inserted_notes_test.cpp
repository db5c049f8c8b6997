// Notes and rests placed in bars of a LilyPond score: their pitch from the
// clef and key, their stems, flags, dots and accidentals.
#include "tolvarine/core/patch_engine/inserted_notes.hpp"

#include <gtest/gtest.h>

#include "lilypond_score.hpp"

namespace tolvarine::core {
namespace {

using patch_test::score;
namespace g = glyph_type;
namespace op = patch_operation;

// Each test describes one placement as a BarEdit made by Bar, passes it to insert_note_patches and
// inspects the list that comes back: the note or rest first, then its companions, whose ids extend
// the first one's. Positions count half staff spaces down from the top line, so 0 is the top line,
// 4 the middle and 8 the bottom, and y grows downward. Heights are multiples of s(), widths of s()
// / aspect. Bar only refers to its page, so the page must outlive it; tests that alter a page
// alter a copy, because score() is shared.
struct Bar {
  const score_reader::PageNotation& page;
  std::size_t measure;
  // This is the first page's aspect even for a Bar on another page; a test stays consistent by
  // using the same value in the call and in its expectations.
  float aspect = score().aspect;
  const score_reader::Staff& staff() const { return page.staves.at(page.measures.at(measure).staff); }
  float s() const { return staff_space_of(staff()); }
  // The edit lands halfway along the measure and takes the measure's own staff. `value` is the
  // denominator of the duration, so 4 is a quarter; no accidental is chosen unless the caller sets
  // one.
  BarEdit edit(std::int32_t position, std::uint32_t value, bool dotted = false, bool rest = false) const {
    const auto& m = page.measures.at(measure);
    BarEdit e;
    e.patch_id = "patch-n";
    e.page = 0;
    e.measure = measure;
    e.staff = m.staff;
    e.bar = 1;
    e.x = (m.x0 + m.x1) / 2;
    e.position = position;
    e.value = value;
    e.dotted = dotted;
    e.rest = rest;
    return e;
  }
  // Position 3 gives the top line plus 1.5 spaces; a negative position lies above the staff.
  float head_y(std::int32_t position) const { return staff().top + static_cast<float>(position) * s() / 2; }
};

Bar first_bar() { return {score().pages.at(0), patch_test::measure_with(score().pages.at(0), 4)}; }

// Order is kept, so comparing the result checks the sequence of the companions as well as their
// names.
std::vector<std::string> ids(const std::vector<ScorePatch>& patches) {
  std::vector<std::string> out;
  for (const auto& p : patches) out.push_back(p.patch_id);
  return out;
}

TEST(InsertedNotes, StemsGoUpBelowTheMiddleLineAndDownFromIt) {
  ASSERT_FALSE(score().pages.empty());
  const Bar bar = first_bar();
  struct Case {
    std::int32_t position;
    std::uint32_t value;
    float length;  // in staff spaces, 0 for none
    bool up;
  };
  // Positions 6 and 5 lie below the middle line and point up; 4 is the middle line itself and
  // already points down.
  for (const Case& c : {Case{6, 4, 3.5f, true}, Case{4, 4, 3.5f, false}, Case{5, 32, 4.25f, true},
                        Case{3, 64, 5.0f, false}, Case{4, 1, 0, false}}) {
    const auto patches = insert_note_patches(bar.page, bar.aspect, bar.edit(c.position, c.value));
    ASSERT_TRUE(patches) << c.position;
    const ScorePatch& note = patches->front();
    const float y = bar.head_y(c.position);
    // The x of an edit depends only on its measure, so the position and value given here do not
    // matter.
    EXPECT_EQ(note.head_center, std::optional<Point>(Point{bar.edit(0, 4).x, y}));
    if (c.length == 0) {
      EXPECT_TRUE(note.redraw.empty()) << "a whole note has no stem";
      EXPECT_EQ(patches->size(), 1u);
      EXPECT_TRUE(std::holds_alternative<g::NoteHeadWhole>(note.glyph_type));
      continue;
    }
    ASSERT_FALSE(note.redraw.empty());
    const LineSegment stem = note.redraw.front();
    // An upward stem stands on the head's right edge, a downward one on its left.
    const float edge = c.up ? note.bounding_box.x + note.bounding_box.width : note.bounding_box.x;
    EXPECT_FLOAT_EQ(stem[0], edge) << c.position;
    EXPECT_FLOAT_EQ(stem[2], edge);
    // The segment runs from top to bottom whichever way the stem points, so the end at the head is
    // index 3 for an upward stem and index 1 for a downward one.
    EXPECT_NEAR(stem[3] - stem[1], c.length * bar.s(), 1e-6f) << c.position;
    EXPECT_NEAR(c.up ? stem[3] : stem[1], y, 1e-6f) << "the stem starts at the head";
    if (c.value >= 8) {
      ASSERT_EQ(patches->size(), 2u);
      const ScorePatch& flag = (*patches)[1];
      EXPECT_EQ(flag.patch_id, "patch-n+flag");
      EXPECT_TRUE(std::holds_alternative<op::InsertFingering>(flag.operation));
      EXPECT_NEAR(flag.glyph_origin.y, c.up ? stem[1] : stem[3], 1e-6f) << "at the stem's far end";
      // Only the 32nd pointing up and the 64th pointing down are told apart; a new flagged case
      // needs its own branch here.
      const bool want = c.value == 32 ? std::holds_alternative<g::Flag32ndUp>(flag.glyph_type)
                                      : std::holds_alternative<g::Flag64thDown>(flag.glyph_type);
      EXPECT_TRUE(want) << c.value;
    }
  }
}

TEST(InsertedNotes, DotsSitInTheSpaceAndLengthenByHalf) {
  ASSERT_FALSE(score().pages.empty());
  const Bar bar = first_bar();
  // Even positions are lines and odd ones spaces: at 2 the dot moves up half a space, at 3 it
  // stays level with the head.
  for (const std::int32_t position : {2, 3}) {
    const auto patches = insert_note_patches(bar.page, bar.aspect, bar.edit(position, 8, true));
    ASSERT_TRUE(patches);
    EXPECT_EQ(ids(*patches), (std::vector<std::string>{"patch-n", "patch-n+flag", "patch-n+dot"}));
    const auto& note = std::get<op::InsertNote>(patches->front().operation);
    // An eighth lengthened by half is 1/8 + 1/16 = 3/16.
    EXPECT_EQ(note.dur, (Frac{3, 16}));
    const ScorePatch& dot = (*patches)[2];
    EXPECT_TRUE(std::holds_alternative<g::AugmentationDot>(dot.glyph_type));
    const float y = bar.head_y(position);
    EXPECT_NEAR(dot.glyph_origin.y, position % 2 == 0 ? y - bar.s() / 2 : y, 1e-6f) << position;
    const auto& head = patches->front().bounding_box;
    EXPECT_NEAR(dot.glyph_origin.x, head.x + head.width + 0.35f * bar.s() / bar.aspect, 1e-6f);
    EXPECT_FALSE(dot.head_center);
  }
  const auto rest = insert_note_patches(bar.page, bar.aspect, bar.edit(4, 4, true, true));
  ASSERT_TRUE(rest);
  ASSERT_EQ(rest->size(), 2u);
  EXPECT_EQ(std::get<op::InsertRest>(rest->front().operation).dur, (Frac{3, 8}));
  EXPECT_NEAR((*rest)[1].glyph_origin.y, bar.head_y(4) - bar.s() / 2, 1e-6f) << "a rest on a line dots the space above";
}

TEST(InsertedNotes, ThePitchComesFromTheClefAndTheKeyUnlessAnAccidentalIsChosen) {
  ASSERT_FALSE(score().pages.size() < 2);
  // A copy, because the key is changed below.
  score_reader::PageNotation page = score().pages[1];  // e d c2: no F in the bar
  const std::size_t measure = patch_test::measure_with(page, 3);
  // The seven entries run from C to B, so the 1 at index 3 sharpens F.
  page.measures[measure].music->written.key = std::array<std::int32_t, 7>{0, 0, 0, 1, 0, 0, 0};
  const Bar bar{page, measure};
  struct Case {
    const char* what;
    std::optional<std::int8_t> chosen;
    std::uint8_t midi;
    std::optional<std::size_t> sign;  // the glyph index of the "+sign" companion
  };
  // Position 7 in treble clef is the F above middle C, MIDI 65. The key raises it to 66, so
  // choosing a sharp adds nothing to print, while a natural (65) and a double flat (63) each need
  // a sign.
  for (const Case& c : {Case{"F from the key", std::nullopt, 66, std::nullopt}, Case{"F natural", 0, 65, 2},
                        Case{"F sharp chosen", 1, 66, std::nullopt}, Case{"F double flat", -2, 63, 4}}) {
    BarEdit e = bar.edit(7, 4);
    // This tests whether a choice was made, not its value: a natural is 0 and must still set
    // has_alteration, or the key's sharp would apply.
    if (c.chosen) {
      e.has_alteration = true;
      e.alteration = *c.chosen;
    }
    const auto patches = insert_note_patches(page, bar.aspect, e);
    ASSERT_TRUE(patches) << c.what;
    EXPECT_EQ(std::get<op::InsertNote>(patches->front().operation).midi, c.midi) << c.what;
    if (!c.sign) {
      EXPECT_EQ(patches->size(), 1u) << c.what;
      continue;
    }
    ASSERT_EQ(patches->size(), 2u) << c.what;
    const ScorePatch& sign = patches->back();
    EXPECT_EQ(sign.patch_id, "patch-n+sign");
    EXPECT_EQ(sign.glyph_type.index(), *c.sign) << c.what;
    EXPECT_TRUE(std::holds_alternative<op::ReplaceAccidental>(sign.operation));
    EXPECT_NEAR(sign.bounding_box.x + sign.bounding_box.width,
                patches->front().bounding_box.x - 0.2f * bar.s() / bar.aspect, 1e-5f)
        << "its right edge just left of the head";
  }
  BarEdit odd = bar.edit(7, 4);
  odd.has_alteration = true;
  odd.alteration = 3;
  EXPECT_FALSE(insert_note_patches(page, bar.aspect, odd)) << "no glyph for three sharps";
}

TEST(InsertedNotes, WhatCannotBeDrawnOrPitchedIsRefused) {
  ASSERT_FALSE(score().pages.empty());
  const Bar bar = first_bar();
  EXPECT_FALSE(insert_note_patches(bar.page, bar.aspect, bar.edit(4, 128, false, true))) << "no rest of 1/128";
  EXPECT_FALSE(insert_note_patches(bar.page, bar.aspect, bar.edit(4, 3, false, true))) << "3 is no note value";
  EXPECT_FALSE(insert_note_patches(bar.page, bar.aspect, bar.edit(4, 0, false, true))) << "0 is no rest value";
  BarEdit far = bar.edit(4, 4);
  far.staff = 9;
  EXPECT_FALSE(insert_note_patches(bar.page, bar.aspect, far));

  // The first note read two octaves higher makes the staff sound high: the
  // top of the placing range then leaves MIDI.
  score_reader::PageNotation high = bar.page;
  high.measures[bar.measure].music->notes[0].midi += 48;
  // The middle line is still accepted on this page, so the refusal that follows comes from
  // position -12, six spaces above the top line, and not from the changed reading alone.
  EXPECT_TRUE(insert_note_patches(high, bar.aspect, bar.edit(4, 4)));
  EXPECT_FALSE(insert_note_patches(high, bar.aspect, bar.edit(-12, 4)));

  // A staff with nothing that names its clef: notes are refused, rests placed.
  score_reader::PageNotation blank;
  // The staff is 0.04 high, which makes its space 0.01.
  blank.staves.push_back({0.2f, 0.24f, 0.1f, 0.9f, 0, std::nullopt});
  score_reader::Measure m;
  m.x0 = 0.1f;
  m.x1 = 0.9f;
  blank.measures.push_back(m);
  const Bar none{blank, 0};
  EXPECT_FALSE(insert_note_patches(blank, 1.0f, none.edit(4, 4)));
  const auto rest = insert_note_patches(blank, 1.0f, none.edit(4, 4, false, true));
  ASSERT_TRUE(rest);
  EXPECT_TRUE(std::holds_alternative<g::Rest>(rest->front().glyph_type));
  // Halfway between 0.1 and 0.9 is 0.5, and position 4 is 0.2 + 4 * 0.01 / 2 = 0.22.
  EXPECT_EQ(rest->front().head_center, std::optional<Point>(Point{0.5f, 0.22f}));
}

}  // namespace
}  // namespace tolvarine::core
