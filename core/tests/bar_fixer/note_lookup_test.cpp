// The bar of a LilyPond score as it sounds with patches applied, and the
// selected note's pitch and length looked up in it.
#include "tolvarine/core/bar_fixer/note_lookup.hpp"

#include <algorithm>
#include <array>

#include <gtest/gtest.h>

#include "bar_fixer/fake_host.hpp"
#include "bar_fixer/score_rig.hpp"

namespace tolvarine::core {
namespace {

using bar_fixer_test::TapRig;
using patch_test::score;
namespace op = patch_operation;

// The patches are handed straight to the look-up and never stored, so each check hears the printed
// bar with just its own patches applied.
TEST(NoteLookup, TheCorrectedBarHasTheNotesThePatchesMake) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  const auto& reading = *rig.host.reading;
  // An empty result means that no note sounds at that head, which is how an erased note is told
  // from one with another pitch.
  auto pitch_at = [&](std::size_t note, const std::vector<ScorePatch>& patches) -> std::optional<int> {
    const auto n = note_at_point(reading, rig.s.bar_table, 1, rig.head(note), patches);
    if (!n) return std::nullopt;
    return n->midi;
  };
  EXPECT_EQ(pitch_at(2, {}), 64) << "E4 as printed";
  EXPECT_EQ(pitch_at(3, {}), 65);
  // MoveHead counts staff steps, not semitones. One step up from E is F, which happens to be a
  // single semitone, 64 to 65.
  EXPECT_EQ(pitch_at(2, {rig.patch(2, {NoteEditKind::MoveHead, 1})}), 65) << "moved up to F";
  EXPECT_EQ(pitch_at(3, {rig.patch(3, {NoteEditKind::Accidental, 0})}), 66) << "F sharp";
  EXPECT_FALSE(pitch_at(2, {rig.patch(2, {NoteEditKind::Erase, 0})})) << "an erased head sounds no more";

  // A length patch made by hand needs only its page, the new length and the head's centre, which
  // is what ties it to one note.
  ScorePatch length;
  length.page_index = 0;
  length.operation = op::SetLength{{1, 8}};
  length.head_center = rig.head(1);
  const auto bar = patch_bar(reading, rig.s.bar_table, 1, std::vector<ScorePatch>{length});
  ASSERT_TRUE(bar);
  const auto d = std::find_if(bar->notes.begin(), bar->notes.end(),
                              [&](const PlayedNote& n) { return n.head == rig.head(1); });
  ASSERT_NE(d, bar->notes.end());
  EXPECT_EQ(d->duration, (Frac{1, 8}));
  // Head 2 is printed at 1/2, after two quarters. With head 1 cut to an eighth it begins at 1/4 +
  // 1/8 = 3/8, so the bar closes up and leaves no gap.
  EXPECT_EQ(
      std::find_if(bar->notes.begin(), bar->notes.end(), [&](const PlayedNote& n) { return n.head == rig.head(2); })
          ->onset,
      (Frac{3, 8}))
      << "the notes after it move up";
  EXPECT_FALSE(patch_bar(reading, rig.s.bar_table, 99, {})) << "no such bar";
}

// The walk starts from a bar number and a point on the page, and goes on over the ends of bars and
// pages until the score has no more notes.
TEST(NoteLookup, NoteByNoteIntoTheNextBarsAndPages) {
  TapRig rig;
  // The last page is read below as pages[2], so at least three pages are needed.
  ASSERT_FALSE(score().pages.size() < 3);
  const auto& reading = *rig.host.reading;
  const auto& table = rig.s.bar_table;
  auto next = next_note_after(reading, table, 1, rig.head(1), {});
  ASSERT_TRUE(next);
  EXPECT_EQ(next->head, rig.head(2));
  EXPECT_EQ(next->bar, 1u);
  next = next_note_after(reading, table, 1, rig.head(3), {});
  ASSERT_TRUE(next) << "after the bar's last note, the next bar's first";
  EXPECT_EQ(next->bar, 2u);
  EXPECT_EQ(next->head, rig.head(0, rig.whole));
  // Bar 2 holds a single whole note and is followed by a page turn, so one step from it tests the
  // change of page.
  next = next_note_after(reading, table, 2, rig.head(0, rig.whole), {});
  ASSERT_TRUE(next);
  EXPECT_EQ(next->page, 1u) << "on to the next page";
  const auto& last_page = score().pages[2];
  const Point last = last_page.measures[patch_test::measure_with(last_page, 1)].music->heads[0];
  // Bars are numbered from 1, so bar_count is also the number of the last bar.
  EXPECT_FALSE(next_note_after(reading, table, table.bar_count, last, {})) << "the score's last note";
  const Point between{(rig.head(1).x + rig.head(2).x) / 2, rig.head(1).y};
  next = next_note_after(reading, table, 1, between, {});
  ASSERT_TRUE(next);
  EXPECT_EQ(next->head, rig.head(2)) << "from a place with no note, the first note right of it";
}

// Tapping a note fills pending_note and pending_play with what is to be heard, stored patches
// included. The later calls look the pitch up afresh and also count the draft.
TEST(NoteLookup, ChoosingANoteLooksUpItsSoundingPitch) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  ScorePatch sharp = rig.patch(3, {NoteEditKind::Accidental, 0});
  // The sharp has to be stored before the tap, since the tap itself works out the pitch: 65 + 1 =
  // 66.
  rig.host.stored[sharp.patch_id] = sharp;
  ASSERT_TRUE(rig.tap(rig.head(3)));
  EXPECT_EQ(selected_note_pitch(rig.s, rig.host), std::optional<std::uint8_t>(66)) << "with the stored sharp";
  EXPECT_EQ(rig.s.pending_note, 66);
  EXPECT_EQ(rig.s.pending_play, std::optional<bool>(rig.first.measures[rig.measure].clef == score_reader::Clef::G));
  EXPECT_EQ(selected_note_length(rig.s, rig.host), std::optional<Frac>(Frac{1, 4}));

  ASSERT_TRUE(rig.tap(rig.head(2)));
  EXPECT_EQ(rig.s.pending_note, 64);
  // This move exists only in the session. The host still holds just the sharp on head 3, so 65 can
  // come only from the draft.
  rig.s.draft_patch = rig.patch(2, {NoteEditKind::MoveHead, 1});
  EXPECT_EQ(selected_note_pitch(rig.s, rig.host), std::optional<std::uint8_t>(65)) << "the draft's move is heard";
  // The selection stays but no longer names a note, and then there is no pitch to give.
  rig.s.selected_note->note = {};
  EXPECT_FALSE(selected_note_pitch(rig.s, rig.host)) << "only the bar chosen";
}

// The key the bar's notes are named in: the nearest measure of the staff on
// the page whose music (or partial reading) knows its key, the earlier of two
// as near.
TEST(NoteLookup, TheSelectedBarTakesTheKeyOfTheNearestMeasureOfItsStaff) {
  using Key = std::array<std::int32_t, 7>;
  // One entry for each of the seven note letters, -1 for a flat and 1 for a sharp. The three keys
  // all differ, so the result shows which measure it was taken from.
  const Key flats{0, 0, -1, 0, 0, -1, -1}, sharps{0, 0, 0, 1, 0, 0, 0}, other{-1, -1, -1, -1, -1, -1, -1};
  bar_fixer_test::FakeHost host;
  BarFixerSession s = new_bar_fixer_session();
  EXPECT_FALSE(selected_note_spelling(s, host)) << "no bar chosen";
  // Measures 0 to 4: staff 0, staff 1, staff 0 (chosen), staff 0, staff 0.
  auto reading = std::make_shared<score_reader::Carried>();
  auto& measures = reading->pages.emplace_back().measures;
  // Each measure has music but no key yet. Nearness is counted in places in this list: from
  // measure 2, measure 3 is one away, and measures 0 and 4 are two.
  for (const std::uint64_t staff : {0, 1, 0, 0, 0}) {
    score_reader::Measure m;
    m.staff = staff;
    m.music = score_reader::MeasureMusic{};
    measures.push_back(std::move(m));
  }
  host.reading = reading;
  s.selected_bar = BarLocation{0, 2, 0, 2};
  EXPECT_FALSE(selected_note_spelling(s, host)) << "no measure knows its key";

  // Measure 1 is right beside the chosen one, so it would win if the staff were not compared.
  measures[1].music->written.key = other;
  EXPECT_FALSE(selected_note_spelling(s, host)) << "another staff's key";
  measures[4].music->written.key = sharps;
  EXPECT_EQ(selected_note_spelling(s, host), std::optional(sharps));
  // Measure 0 loses its music and keeps a key only in its partial reading. It is two places away,
  // like measure 4, so the tie goes to the earlier one.
  measures[0].music = tl::unexpected(score_reader::Culprit::UnknownGlyph);
  measures[0].partial = score_reader::MeasureMusic{};
  measures[0].partial->written.key = flats;
  EXPECT_EQ(selected_note_spelling(s, host), std::optional(flats)) << "a partial reading's key, as near, earlier";
  measures[3].music->written.key = sharps;
  EXPECT_EQ(selected_note_spelling(s, host), std::optional(sharps)) << "the nearer";
  // A key of all zeros is a known key without sharps or flats. It must win over the neighbours and
  // not be taken for a missing one.
  measures[2].music->written.key = Key{};
  EXPECT_EQ(selected_note_spelling(s, host), std::optional(Key{})) << "its own";
  s.selected_bar->page = 3;
  EXPECT_FALSE(selected_note_spelling(s, host)) << "no such page";
}

}  // namespace
}  // namespace tolvarine::core
