// What the bar fixer lets the user hear of a LilyPond score (c d e f | g1 on
// the first page, e d c2 on the second, c1 on the third): the selected bar
// with its reached neighbours, and "Play this note" walking note by note
// through the bar, into the next bar and on to the next pages.
#include "tolvarine/core/bar_fixer/sound.hpp"

#include <gtest/gtest.h>

#include "bar_fixer/score_rig.hpp"
#include "tolvarine/core/bar_fixer/note_moves.hpp"
#include "tolvarine/core/bar_fixer/review.hpp"

namespace tolvarine::core {
namespace {

using bar_fixer_test::TapRig;
using patch_test::score;
namespace op = patch_operation;
namespace sr = score_reader;

// Plays bars and single notes of the LilyPond score through a tapped session and compares pitches,
// lengths, marks and messages. A tap chooses the bar and note; prepare_bar_preview then gives the
// whole bar, with neighbours if asked, and play_selected_note gives one note. That second call
// keeps state in the session: it remembers what it last played, and the next press uses this to
// step on, so the order of presses matters. Stored patches and the draft change what is heard, and
// note_sound is also called directly with its patches as an argument.
std::vector<int> pitches(const std::vector<sr::ScoreNote>& notes) {
  std::vector<int> out;
  for (const auto& n : notes) out.push_back(n.midi);
  return out;
}

// The head of the only note of the measure with `count` notes on `page`.
Point head_on(std::size_t page, std::size_t count, std::size_t note = 0) {
  const auto& p = score().pages.at(page);
  return p.measures[patch_test::measure_with(p, count)].music->heads.at(note);
}

// The patch names its note by the head point alone, without a measure index or bar number. Its
// page is fixed at 0, so it suits only heads of the first page.
ScorePatch set_length(Point head, std::uint32_t num, std::uint32_t den, std::string id = "patch-length") {
  ScorePatch p;
  p.patch_id = std::move(id);
  p.page_index = 0;
  p.operation = op::SetLength{{num, den}};
  p.head_center = head;
  return p;
}

TEST(BarSound, TheSelectedBarSoundsWithTheBarsItReaches) {
  TapRig rig;
  ASSERT_EQ(score().pages.size(), 3u);
  ASSERT_TRUE(rig.tap(rig.head(0)));
  struct Case {
    const char* what;
    bool previous, next;
    std::vector<int> midi;
    double length;
  };
  const Case cases[] = {
      {"the bar alone", false, false, {60, 62, 64, 65}, 1.0},
      {"the first bar has no bar before it", true, false, {60, 62, 64, 65}, 1.0},
      {"with the bar after it", false, true, {60, 62, 64, 65, 67}, 2.0},
  };
  for (const Case& c : cases) {
    rig.s.reach_previous_bar = c.previous;
    rig.s.reach_next_bar = c.next;
    // An empty list still counts as a remembered preview, so the check below shows that the call
    // itself clears it.
    rig.s.preview_notes = std::vector<sr::ScoreNote>{};
    const auto passage = prepare_bar_preview(rig.s, rig.host);
    ASSERT_TRUE(passage) << c.what;
    EXPECT_EQ(pitches(passage->notes), c.midi) << c.what;
    EXPECT_DOUBLE_EQ(passage->length, c.length) << c.what;
    EXPECT_FALSE(rig.s.preview_notes) << c.what << ": the note last previewed is forgotten";
  }
  // The last case left reach_next_bar on, so this passage has five notes and notes[4] is the g of
  // bar 2.
  const auto first = prepare_bar_preview(rig.s, rig.host);
  ASSERT_TRUE(first);
  // Compared by multiplying out, so an onset of 1/4 passes whether or not the fraction is reduced.
  EXPECT_EQ(first->notes[1].onset_num * 4, first->notes[1].onset_den) << "d starts a quarter in";
  EXPECT_EQ(first->notes[4].onset_num, first->notes[4].onset_den) << "g starts after the first bar";
}

TEST(BarSound, ABarWithNothingToHearSaysSoUntilItHasSomething) {
  TapRig rig;
  ASSERT_EQ(score().pages.size(), 3u);
  ASSERT_TRUE(rig.tap(rig.head(0, rig.whole)));
  // The rig builds patches for bar 1 only, so this one starts as an erasure of c and is then
  // pointed at the g: head, measure and bar number must all be changed.
  ScorePatch erase = rig.patch(0, {NoteEditKind::Erase, 0});
  erase.head_center = rig.head(0, rig.whole);
  erase.measure_index = rig.whole;
  erase.bar_number = 2;
  rig.host.stored[erase.patch_id] = erase;
  EXPECT_FALSE(prepare_bar_preview(rig.s, rig.host));
  EXPECT_EQ(rig.s.status_message, std::optional<std::string>(kNothingToHearMessage));

  rig.s.reach_previous_bar = true;
  const auto with_before = prepare_bar_preview(rig.s, rig.host);
  ASSERT_TRUE(with_before) << "the bar before it sounds";
  EXPECT_EQ(pitches(with_before->notes), (std::vector<int>{60, 62, 64, 65}));
  EXPECT_FALSE(rig.s.status_message) << "the message goes once something sounds";

  // The bar before is still reached, so this call succeeds as well. Success clears only the
  // nothing-to-hear message, not whatever text is there.
  rig.s.status_message = "Another message.";
  ASSERT_TRUE(prepare_bar_preview(rig.s, rig.host));
  EXPECT_EQ(rig.s.status_message, std::optional<std::string>("Another message.")) << "other messages stay";

  rig.s.selected_bar.reset();
  EXPECT_FALSE(prepare_bar_preview(rig.s, rig.host)) << "no bar selected";
}

TEST(BarSound, PlayThisNoteWalksThroughTheBarsAndPages) {
  TapRig rig;
  ASSERT_EQ(score().pages.size(), 3u);
  ASSERT_TRUE(rig.tap(rig.head(0)));
  // Lengths are in whole notes, so a quarter is 0.25 and the half note c2 is 0.5. moved_page is
  // true only for the press that arrives on a new page, not for later notes there.
  struct Step {
    int midi;
    double length;
    std::uint64_t page;
    bool moved_page;
  };
  // The first press plays the note tapped; every further press the next.
  const Step steps[] = {
      {60, 0.25, 0, false}, {62, 0.25, 0, false}, {64, 0.25, 0, false}, {65, 0.25, 0, false},
      {67, 1.0, 0, false},  {64, 0.25, 1, true},  {62, 0.25, 1, false}, {60, 0.5, 1, false},
      {60, 1.0, 2, true},   {60, 1.0, 2, false},  // the score's last note again
  };
  int press = 0;
  for (const Step& want : steps) {
    // Each press depends on the one before: the sound it leaves remembered is what lets the next
    // press step on. At the end of the score there is nowhere to go, so the last note sounds again
    // with moved_page false.
    const PlayNoteResult r = play_selected_note(rig.s, rig.host);
    ASSERT_TRUE(r.sound) << "press " << press;
    EXPECT_EQ(pitches(r.sound->notes), std::vector<int>{want.midi}) << "press " << press;
    EXPECT_DOUBLE_EQ(r.sound->length, want.length) << "press " << press;
    EXPECT_EQ(r.moved_page, want.moved_page) << "press " << press;
    if (want.moved_page) {
      EXPECT_EQ(r.page, want.page) << "press " << press;
    }
    ASSERT_EQ(r.sound->marks.size(), 1u);
    EXPECT_EQ(r.sound->marks[0].page, want.page) << "press " << press;
    EXPECT_EQ(r.sound->marks[0].midi, std::vector<std::uint8_t>{static_cast<std::uint8_t>(want.midi)});
    EXPECT_EQ(rig.s.selected_bar->page, want.page) << "press " << press;
    EXPECT_EQ(r.sound->notes[0].onset_num, 0u) << "a note alone starts at once";
    ++press;
  }
  EXPECT_EQ(rig.s.selected_note->head_center, head_on(2, 1));
}

TEST(BarSound, TheWalkReachesALeftOutNoteOfADoubtfulBar) {
  TapRig rig;
  ASSERT_EQ(score().pages.size(), 3u);
  // The g1 of bar 2 read as left out of a bar the reader refused.
  auto reading = std::make_shared<sr::Carried>(*rig.host.reading);
  // This changes a copy of the reading, so the score shared with the other tests stays as it was.
  sr::Measure& m = reading->pages[0].measures[rig.whole];
  // The rig takes heads from the shared score and not from the host's reading, so this point can
  // still be found after the bar's music is replaced by an error below.
  const Point g = rig.head(0, rig.whole);
  m.music = tl::unexpected(sr::Culprit::UnknownGlyph);
  m.partial = sr::MeasureMusic{};
  m.expected = Frac{1, 1};
  // The left-out g is entered twice at the same point: here with its pitch, its onset 0 and its
  // length of a whole note, and in left_out as a bare head.
  m.left_out_notes = {{67, {g.x, g.y}, {0, 1}, {1, 1}}};
  m.left_out = {{g.x, g.y}};
  rig.host.reading = reading;
  // The rig's constructor loaded the session from the old reading, so it has to be loaded again
  // after the host's reading is exchanged.
  bar_fixer_reload_page(rig.s, rig.host);
  // The f is the last note of bar 1. The first press plays it, and the second has to cross the bar
  // line to reach the g.
  ASSERT_TRUE(rig.tap(rig.head(3)));
  ASSERT_TRUE(play_selected_note(rig.s, rig.host).sound);
  const auto left_out = play_selected_note(rig.s, rig.host);
  ASSERT_TRUE(rig.s.selected_note);
  EXPECT_EQ(rig.s.selected_bar->bar, 2u) << "nobody confirmed it, yet the walk goes to it";
  EXPECT_EQ(rig.s.selected_note->head_center, g);
  ASSERT_TRUE(left_out.sound) << "and it is heard as if confirmed";
  EXPECT_EQ(left_out.sound->marks[0].midi, std::vector<std::uint8_t>{67});
  EXPECT_NE(rig.s.status_message, std::optional<std::string>(kNoNoteSoundMessage));
  EXPECT_TRUE(rig.host.notes.empty() && rig.host.bars.empty()) << "and it stays unconfirmed";

  ASSERT_TRUE(rig.tap(g));
  EXPECT_EQ(selected_note_review(rig.s, rig.host), (std::pair<std::uint8_t, std::uint8_t>{2, 67}))
      << "a tap on the left-out head chooses it for review";
}

TEST(BarSound, ANoteSoundsAtLeastAQuarterAndWhereItIsDrawn) {
  TapRig rig;
  ASSERT_EQ(score().pages.size(), 3u);
  struct Case {
    const char* what;
    std::uint32_t num, den;
    double length;
  };
  const Case cases[] = {
      {"a sixteenth sounds for a quarter", 1, 16, 0.25},
      {"an eighth sounds for a quarter", 1, 8, 0.25},
      {"a dotted quarter for itself", 3, 8, 0.375},
      {"a half for a half", 1, 2, 0.5},
  };
  // The d is a quarter as engraved, and the patch gives it another length. What sounds is the
  // longer of that length and a quarter: 1/16 gives 0.25, while 3/8 stays 0.375.
  for (const Case& c : cases) {
    const std::vector<ScorePatch> patches{set_length(rig.head(1), c.num, c.den)};
    const auto sound = note_sound(*rig.host.reading, rig.s.bar_table, 1, 0, rig.head(1), patches, 1);
    ASSERT_TRUE(sound) << c.what;
    EXPECT_DOUBLE_EQ(sound->length, c.length) << c.what;
  }
  // One step up from E is F, a semitone, so 64 becomes 65. The note is still looked up by the
  // head's old point, though its mark follows the new one; a smaller y is higher on the page.
  ScorePatch up = rig.patch(2, {NoteEditKind::MoveHead, 1});
  const auto moved = note_sound(*rig.host.reading, rig.s.bar_table, 1, 0, rig.head(2), std::vector{up}, 1);
  ASSERT_TRUE(moved);
  EXPECT_EQ(pitches(moved->notes), std::vector<int>{65}) << "moved up to F";
  EXPECT_FLOAT_EQ(moved->marks[0].y, up.glyph_origin.y) << "the mark is on the moved head";
  EXPECT_LT(moved->marks[0].y, rig.head(2).y);
  EXPECT_FALSE(note_sound(*rig.host.reading, rig.s.bar_table, 1, 0, {0.01f, 0.01f}, {}, 1)) << "no note there";
}

TEST(BarSound, PlayThisNoteRefusalsAndMessages) {
  TapRig rig;
  ASSERT_EQ(score().pages.size(), 3u);
  ASSERT_TRUE(rig.tap(rig.head(1)));

  rig.s.comparing_printed = true;
  EXPECT_FALSE(play_selected_note(rig.s, rig.host).sound) << "not while the bar as printed is shown";
  EXPECT_FALSE(rig.s.status_message);
  rig.s.comparing_printed = false;

  // The d is still selected, yet a rest as the last edit is enough to silence the press. The edits
  // are cleared afterwards so that the next presses reach the d again.
  rig.s.edits.push_back({});
  rig.s.edits.back().rest = true;
  EXPECT_FALSE(play_selected_note(rig.s, rig.host).sound) << "a placed rest plays nothing";
  EXPECT_FALSE(rig.s.status_message) << "and says nothing";
  rig.s.edits.clear();

  // The refused presses above played nothing, so there is no remembered sound and this press stays
  // on the d.
  rig.s.status_message = kOverrunMessage;
  ASSERT_TRUE(play_selected_note(rig.s, rig.host).sound);
  EXPECT_EQ(rig.s.status_message, std::optional<std::string>(kOverrunMessage)) << "the overrun message stays";
  ASSERT_TRUE(rig.s.preview_notes);
  EXPECT_EQ(rig.s.preview_point, rig.head(1));

  rig.s.status_message = "Another message.";
  // Had the sound stayed remembered, the next press would have moved on to the e instead of
  // playing the d again.
  rig.s.preview_notes.reset();  // as a length change leaves it
  ASSERT_TRUE(play_selected_note(rig.s, rig.host).sound);
  EXPECT_EQ(rig.s.selected_note->head_center, rig.head(1)) << "without the last sound remembered, no step";
  EXPECT_FALSE(rig.s.status_message) << "other messages go";

  // The erasure is stored in the host rather than held as a draft, and it still silences the note.
  // Unlike the two refusals above, this one leaves a message.
  ScorePatch erase = rig.patch(1, {NoteEditKind::Erase, 0});
  rig.host.stored[erase.patch_id] = erase;
  EXPECT_FALSE(play_selected_note(rig.s, rig.host).sound);
  EXPECT_EQ(rig.s.status_message, std::optional<std::string>(kNoNoteSoundMessage));
}

TEST(BarSound, ADraftStopsTheWalk) {
  TapRig rig;
  ASSERT_EQ(score().pages.size(), 3u);
  ASSERT_TRUE(rig.tap(rig.head(1)));
  ASSERT_TRUE(play_selected_note(rig.s, rig.host).sound);
  // The press before left its sound remembered, so without this draft the next one would step on
  // to the e.
  rig.s.draft_patch = rig.patch(1, {NoteEditKind::MoveHead, 1});
  const auto again = play_selected_note(rig.s, rig.host);
  ASSERT_TRUE(again.sound);
  // The pitch alone could not show this: the d moved up one step sounds as 64, the same as the e
  // that follows it. Only the head's place tells that the walk stood still.
  EXPECT_EQ(rig.s.selected_note->head_center, rig.head(1)) << "the note being fixed is heard again";
  EXPECT_EQ(pitches(again.sound->notes), std::vector<int>{64}) << "as the draft has it";
}

}  // namespace
}  // namespace tolvarine::core
