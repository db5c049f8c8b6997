// Notes and rests placed by tapping: the staff position of the tap, the
// snap to a head the reader left out, and what a bar that cannot take a note
// says.
#include "tolvarine/core/bar_fixer/placing.hpp"

#include <gtest/gtest.h>

#include "bar_fixer/fake_host.hpp"
#include "patch_engine/lilypond_score.hpp"

namespace tolvarine::core {
namespace {

using patch_test::score;
namespace op = patch_operation;

// Places notes and rests on the first bar of the LilyPond score, or on a bar built by hand, and
// checks the records, patches, messages and session state that follow. The first test calls the
// record functions directly with the places held here. The later ones go through place_note_at
// with a session and a fake host, so they also see the draft, the selection and the pending sound.
// The members here are initialised in the order they are declared and lean on the ones before
// them, so they must not be reordered. With no pages the first one throws, which is why the tests
// check the pages before making a bar.
struct FirstBar {
  const score_reader::PageNotation& page = score().pages.at(0);
  std::size_t measure = patch_test::measure_with(page, 4);
  const score_reader::Staff& staff = page.staves.at(page.measures[measure].staff);
  float s = staff_space_of(staff);
  BarLocation at{0, measure, page.measures[measure].staff, 1};
  float x = (page.measures[measure].x0 + page.measures[measure].x1) / 2;
};

TEST(PlacedNotes, TheTapsHeightGivesTheStaffPosition) {
  ASSERT_FALSE(score().pages.empty());
  FirstBar bar;
  struct Case {
    float y;
    std::int32_t note, rest;
  };
  // Positions count half spaces down from the top line, negative above it. At 0.26 of a space the
  // tap is 0.52 steps down, which rounds to 1 for a note. A rest takes even positions only, an odd
  // step going away from zero: 1 becomes 2, 3 becomes 4, -1 becomes -2. The last two taps lie far
  // off the staff and are held at -12 and 20.
  for (const Case& c : {Case{bar.staff.top, 0, 0}, Case{bar.staff.top + 0.26f * bar.s, 1, 2},
                        Case{bar.staff.top + 1.5f * bar.s, 3, 4}, Case{bar.staff.top - 0.5f * bar.s, -1, -2},
                        Case{bar.staff.top - 10 * bar.s, -12, -12}, Case{bar.staff.bottom + 20 * bar.s, 20, 20}}) {
    const auto note = placed_note_record(bar.page, score().aspect, bar.at, {bar.x, c.y}, 4, false, {}, "patch-n");
    const auto rest = placed_rest_record(bar.page, score().aspect, bar.at, {bar.x, c.y}, 4, false, {}, "patch-r");
    ASSERT_TRUE(note && rest) << c.y;
    EXPECT_EQ(note->position, c.note) << c.y;
    EXPECT_EQ(rest->position, c.rest) << c.y;
    EXPECT_FALSE(note->rest);
    EXPECT_TRUE(rest->rest);
    EXPECT_EQ(note->patch_id, "patch-n");
    EXPECT_FALSE(note->stored_id || note->has_alteration);
  }
  const auto whole = placed_note_record(bar.page, score().aspect, bar.at, {bar.x, bar.staff.top}, 0, false, {}, "p");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->value, 0u) << "kept as given";
  const auto patches = insert_note_patches(bar.page, score().aspect, *whole);
  ASSERT_TRUE(patches);
  EXPECT_EQ(std::get<op::InsertNote>(patches->front().operation).dur, (Frac{1, 1})) << "as long as a whole note";
  BarLocation far = bar.at;
  far.staff = 5;
  EXPECT_FALSE(placed_note_record(bar.page, score().aspect, far, {bar.x, bar.staff.top}, 4, false, {}, "p"));
}

// A session ready to place notes on a single page, without loading a PDF. Host and session share
// one reading object, and the page's aspect is set by hand because no reload fills it in. The
// placing tool is armed from the start, since place_note_at does nothing without it.
struct PlacingRig {
  bar_fixer_test::FakeHost host;
  BarFixerSession s = new_bar_fixer_session();
  explicit PlacingRig(score_reader::PageNotation page) {
    auto reading = std::make_shared<score_reader::Carried>();
    reading->pages.push_back(std::move(page));
    host.reading = reading;
    s.reading = reading;
    s.page_geometry[0].aspect = score().aspect;
    s.placing_notes = true;
  }
};

TEST(PlacedNotes, ATapNearALeftOutHeadTakesItsPlaceUnlessARestIsPlaced) {
  ASSERT_FALSE(score().pages.empty());
  FirstBar bar;
  score_reader::PageNotation page = bar.page;
  const Point head{bar.x, bar.staff.top + 1.5f * bar.s};  // in the space of position 3
  // The farther head comes first in the list, so taking the first entry instead of the nearest
  // would fail the check of x.
  page.measures[bar.measure].left_out = {{bar.x + 3 * bar.s, head.y}, head};
  PlacingRig rig(page);
  // Staff spaces are fractions of the page's height, so the sideways offset is divided by the
  // aspect to become a fraction of its width. The tap is 1.85 spaces below the top line, step 3.7,
  // which would round to 4; only the snap to the head gives 3.
  const Point tap{bar.x + 0.2f * bar.s / score().aspect, head.y + 0.35f * bar.s};
  place_note_at(rig.s, rig.host, bar.at, tap.x, tap.y);
  ASSERT_EQ(rig.s.edits.size(), 1u);
  EXPECT_EQ(rig.s.edits[0].x, head.x) << "the left-out head's place";
  EXPECT_EQ(rig.s.edits[0].position, 3);
  EXPECT_EQ(rig.s.selected_bar, std::optional<BarLocation>(bar.at));
  ASSERT_TRUE(rig.s.draft_patch);
  EXPECT_TRUE(std::holds_alternative<op::InsertNote>(rig.s.draft_patch->operation));
  EXPECT_EQ(rig.s.pending_note, std::get<op::InsertNote>(rig.s.draft_patch->operation).midi);
  // The value inside the optional is compared too: a bar in another clef must hold false, not be
  // empty.
  EXPECT_EQ(rig.s.pending_play, std::optional<bool>(page.measures[bar.measure].clef == score_reader::Clef::G));

  rig.s.rest_mode = true;
  place_note_at(rig.s, rig.host, bar.at, tap.x, tap.y);
  ASSERT_EQ(rig.s.edits.size(), 2u);
  EXPECT_NE(rig.s.edits[1].position, 3) << "a rest does not snap";
  EXPECT_TRUE(rig.s.edits[1].rest);
  EXPECT_EQ(rig.s.draft_patches.size(), 1u) << "the first note's patch is kept beside the new draft";

  rig.s.placing_notes = false;
  place_note_at(rig.s, rig.host, bar.at, tap.x, tap.y);
  EXPECT_EQ(rig.s.edits.size(), 2u) << "nothing placed while the tool is not armed";
}

TEST(PlacedNotes, ABarThatCannotTakeANoteSaysWhy) {
  score_reader::PageNotation page;
  page.staves.push_back({0.2f, 0.24f, 0.1f, 0.9f, 0, std::nullopt});
  score_reader::Measure m;
  m.x0 = 0.1f;
  m.x1 = 0.9f;
  page.measures.push_back(m);
  const BarLocation at{0, 0, 0, 1};
  {
    // This bar has neither a known length nor a clef. The length is checked first, so its message
    // is the one shown; the clef is reported only once the length is set below.
    PlacingRig rig(page);
    place_note_at(rig.s, rig.host, at, 0.5f, 0.22f);
    EXPECT_EQ(rig.s.status_message, std::optional<std::string>(kBarLengthUnknownMessage));
    EXPECT_TRUE(rig.s.edits.empty());
  }
  page.measures[0].expected = Frac{1, 1};
  PlacingRig rig(page);
  place_note_at(rig.s, rig.host, at, 0.5f, 0.22f);
  EXPECT_EQ(rig.s.status_message, std::optional<std::string>(kNoClefMessage));
  EXPECT_TRUE(rig.s.edits.empty());
  rig.s.rest_mode = true;
  place_note_at(rig.s, rig.host, at, 0.5f, 0.22f);
  ASSERT_EQ(rig.s.edits.size(), 1u) << "a rest needs no clef";
  EXPECT_FALSE(rig.s.status_message);
  ASSERT_TRUE(rig.s.draft_patch);
  EXPECT_TRUE(std::holds_alternative<op::InsertRest>(rig.s.draft_patch->operation));
}

TEST(PlacedNotes, StoredPatchesTakenBackByAnEditAreNotInEffect) {
  bar_fixer_test::FakeHost host;
  BarFixerSession s = new_bar_fixer_session();
  // Taking back "patch-a" also takes "patch-a+sign", which belongs to it by the plus sign. A bare
  // prefix is not enough, so "patch-ab" stays.
  for (const char* id : {"patch-a", "patch-a+sign", "patch-ab", "patch-b"}) host.stored[id].patch_id = id;
  BarEdit e;
  e.stored_id = "patch-a";
  s.edits.push_back(e);
  std::vector<std::string> ids;
  for (const auto& p : stored_patches_in_effect(s, host)) ids.push_back(p.patch_id);
  EXPECT_EQ(ids, (std::vector<std::string>{"patch-ab", "patch-b"}));
}

}  // namespace
}  // namespace tolvarine::core
