// What a staff takes over from the staff it continues, and the carry between pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "notation_test_support.hpp"
#include "scene/across_systems.hpp"

namespace tolvarine::score_reader {
namespace {

using Labels = std::vector<std::optional<std::string>>;

// When the previous system has as many entries as the new one has staves, the staff's index picks
// the entry. Otherwise its label does, under one of two rules chosen by the last argument of
// matching_entry. With false, the label must occur equally often in both systems and the staff's
// rank among its namesakes counts. With true, the first entry with that label is enough.
TEST(MatchingEntry, PositionWhenTheSystemsAgreeElseLabels) {
  // The new system: Flute, Violin, Violin, Cello (one system, number 4).
  const Labels page = {"Fl.", "Vln.", "Vln.", "Vc."};
  const std::vector<std::uint64_t> systems = {4, 4, 4, 4};
  struct Case {
    const char* name;
    Labels previous;
    std::size_t staff;
    std::optional<std::size_t> entry;       // states, last bars, line breaks
    std::optional<std::size_t> open_notes;  // the notes still sounding
  };
  // Staff 2 is the second of two "Vln." staves. Against Vln., Vln., Vc. the counts of that label
  // agree, so its state comes from entry 1, while its open notes come from entry 0, the first
  // match.
  const Case cases[] = {
      {"as many staves: by position, labels ignored", {"A", "B", "C", "D"}, 2, 2, 2},
      {"a dropped staff: by label", {"Vln.", "Vln.", "Vc."}, 3, 2, 2},
      {"the second of two violins", {"Vln.", "Vln.", "Vc."}, 2, 1, 0},
      {"one violin before, two now: no state", {"Fl.", "Vln.", "Vc."}, 2, std::nullopt, 1},
      {"a label the previous system lacks", {"Vln.", "Vln.", "Vc."}, 0, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto place = staff_place(page, systems, c.staff);
    ASSERT_TRUE(place);
    EXPECT_EQ(matching_entry(c.previous, *place, false), c.entry);
    EXPECT_EQ(matching_entry(c.previous, *place, true), c.open_notes);
  }
  // Index 4 is one past the last of the four staves, so there is no place to return.
  EXPECT_FALSE(staff_place(page, systems, 4));
}

TEST(ContinueTiesAcrossSystems, TheNotesOfTheStaffContinuedTieIntoTheNewSystem) {
  // The new system's second staff, labelled, after a system of three staves:
  // the first entry with its label, whatever its position.
  using Open = Labelled<std::optional<std::vector<CarriedEnd>>>;
  const std::vector<CarriedEnd> d{{1, 29, 74}};
  // Three entries against two staves rule out matching by position. Entry 1 is the first "Vln.",
  // so its ends are taken and the empty entry 2 is not consulted.
  const std::vector<Open> previous = {{"Fl.", std::nullopt}, {"Vln.", d}, {"Vln.", std::nullopt}};
  const Labels page = {"Ob.", "Vln."};
  const std::vector<std::uint64_t> systems = {2, 2};
  const auto violin = staff_place(page, systems, 1);
  ASSERT_TRUE(violin);
  EXPECT_EQ(continue_ties_across_systems(previous, *violin), d);
  // "Ob." has no entry in the previous system, so nothing is tied over; an empty previous system
  // gives the same result.
  EXPECT_EQ(continue_ties_across_systems(previous, *staff_place(page, systems, 0)), std::nullopt);
  EXPECT_EQ(continue_ties_across_systems({}, *violin), std::nullopt);

  // Engraved: C, then D tied over the line break into the next system's
  // first bar, then E. The D sounds on there as a held note.
  for (const char* file : {"ly_tie_break.pdf", "ms_tie_break.pdf"}) {
    SCOPED_TRACE(file);
    const std::vector<PageNotation> pages = testing::read_fixture_pages(file);
    ASSERT_EQ(pages.size(), 1u);
    const PageNotation& p = pages[0];
    ASSERT_EQ(p.staves.size(), 2u);
    const auto first_of_second = std::find_if(p.measures.begin(), p.measures.end(),
                                              [](const Measure& m) { return m.staff == 1; });
    ASSERT_NE(first_of_second, p.measures.end());
    ASSERT_TRUE(first_of_second->music);
    ASSERT_EQ(first_of_second->music->held.size(), 1u);
    EXPECT_EQ(first_of_second->music->held[0].midi, 74);
    // The tied D must not also be read as a newly struck note. A bar without struck notes passes
    // too, and testing for that first keeps notes[0] from being read on an empty list.
    EXPECT_TRUE(first_of_second->music->notes.empty() || first_of_second->music->notes[0].midi != 74);
  }
}

TEST(StaffPlace, StavesCountWithinTheirOwnSystem) {
  const Labels labels = {"Pno.", "Pno.", std::nullopt, "Pno.", "Pno."};
  const std::vector<std::uint64_t> systems = {0, 0, 1, 1, 1};
  // Staff 4 is the third of the three staves in system 1, hence k 2 and n 3. It is the second of
  // the two there labelled "Pno.", hence j 1 and c 2; the two in system 0 don't count.
  const auto place = staff_place(labels, systems, 4);
  ASSERT_TRUE(place);
  EXPECT_EQ(place->k, 2u);
  EXPECT_EQ(place->n, 3u);
  EXPECT_EQ(place->j, 1u);
  EXPECT_EQ(place->c, 2u);
  // An unlabelled staff matches only by position.
  const auto bare = staff_place(labels, systems, 2);
  ASSERT_TRUE(bare);
  // Two entries against three staves leave only labels to go by, and two missing labels don't
  // count as equal.
  EXPECT_EQ(matching_entry(Labels{std::nullopt, std::nullopt}, *bare, false), std::nullopt);
  EXPECT_EQ(matching_entry(Labels{std::nullopt, std::nullopt, std::nullopt}, *bare, false), 0u);
}

TEST(RightEndClosed, ABarLineSpanningTheStaffAtItsRightEdge) {
  const StaffLines staff{100, 120, 50, 450, 5, 5};
  struct Case {
    const char* name;
    StemLine line;
    bool closed;
  };
  // The staff's right edge is at 450 and its space is 5, so 442.5 is 7.5 short and still closes
  // it, while 440 is 10 short and does not. Vertically, half a unit missing at either end is
  // accepted, but two units at the bottom are not.
  const Case cases[] = {
      {"at the edge", {450, 100, 120}, true},
      {"a space and a half short", {442.5f, 100.5f, 119.5f}, true},
      {"two spaces short", {440, 100, 120}, false},
      {"not reaching the bottom line", {450, 100, 118}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(right_end_closed(staff, std::vector{c.line}), c.closed) << c.name;
}

MeasureMusic music(std::vector<std::pair<Frac, Frac>> spans, Frac length) {
  MeasureMusic m;
  m.length = length;
  for (auto [at, dur] : spans) m.notes.push_back({60, at, dur, 0});
  return m;
}

TEST(CoversBar, NotesMustFillTheBarWithoutAGap) {
  EXPECT_TRUE(covers_bar(music({{{0, 1}, {1, 2}}, {{1, 2}, {1, 2}}}, {1, 1})));
  // The last note ends at 1/1, but nothing sounds from 1/4 to 1/2, so comparing the final end with
  // the length is not enough.
  EXPECT_FALSE(covers_bar(music({{{0, 1}, {1, 4}}, {{1, 2}, {1, 2}}}, {1, 1})));  // ends at the length, a gap
  EXPECT_FALSE(covers_bar(music({{{0, 1}, {1, 2}}}, {1, 1})));
  MeasureMusic held = music({{{1, 4}, {3, 4}}, {{0, 1}, {1, 4}}}, {1, 1});  // out of order
  EXPECT_TRUE(covers_bar(held));
  // A held note counts towards coverage like a struck one, even when it is the only note in the
  // bar.
  held.held = {{62, {0, 1}, {1, 1}, 1}};
  held.notes.clear();
  EXPECT_TRUE(covers_bar(held));
}

// Without a length the bar is a refused one, carrying a Culprit in place of music.
Measure bar(std::optional<Frac> length, std::optional<Frac> expected) {
  Measure b;
  if (length) {
    b.music = music({}, *length);
  } else {
    b.music = unexpected(Culprit::DoesNotFill);
  }
  b.expected = expected;
  return b;
}

TEST(OpeningPickup, TheFirstReadBarWithALengthDecides) {
  EXPECT_EQ(opening_pickup(std::vector{bar(Frac{1, 4}, Frac{3, 4})}), (PickupRecord{1, 1, 4, Frac{3, 4}}));
  // The refused bar and the bar with no expected length are both passed over, so the third, 1/2
  // long where 3/4 is expected, decides.
  EXPECT_EQ(opening_pickup(
                std::vector{bar(std::nullopt, Frac{3, 4}), bar(Frac{1, 4}, std::nullopt), bar(Frac{1, 2}, Frac{3, 4})}),
            (PickupRecord{1, 1, 2, Frac{3, 4}}));
  // The full first bar settles the matter, so the short bar after it is not taken for a pickup.
  EXPECT_EQ(opening_pickup(std::vector{bar(Frac{3, 4}, Frac{3, 4}), bar(Frac{1, 4}, Frac{3, 4})}), std::nullopt);
  EXPECT_EQ(opening_pickup(std::vector{bar(Frac{0, 1}, Frac{3, 4})}), std::nullopt);
}

TEST(CarryIntoPage, TupletFlagsStaySetAndTheListsMoveOut) {
  ReadingContext context;
  context.line_break_states = {{"Vln.", std::nullopt, 4, false}};
  context.staff_states = {{"Vln.", StaffState{0, 1, 2, 0}}};
  // The 3 and 5 leave sextuplet_seen unset; the 6 in the second call sets it.
  PageCarry first = carry_into_page(context, std::vector<std::uint8_t>{3, 5});
  EXPECT_TRUE(context.triplet_seen);
  EXPECT_FALSE(context.sextuplet_seen);
  // With no signature in the context, the carry says so and running_signature has kind 2.
  EXPECT_TRUE(first.no_carried_signature);
  EXPECT_EQ(first.running_signature.kind, 2u);
  ASSERT_EQ(first.line_break_states.size(), 1u);
  EXPECT_TRUE(first.line_break_states[0].from_previous_page);
  EXPECT_EQ(first.staff_states.size(), 1u);
  // The lists now belong to the returned carry, so a second call without refilling them would not
  // hand out the same states again.
  EXPECT_TRUE(context.line_break_states.empty());
  EXPECT_TRUE(context.staff_states.empty());

  context.signature = StaffState{1, 7, 8, 1};
  const PageCarry second = carry_into_page(context, std::vector<std::uint8_t>{6});
  EXPECT_TRUE(context.triplet_seen);  // still set from the page before
  EXPECT_TRUE(context.sextuplet_seen);
  EXPECT_FALSE(second.no_carried_signature);
  EXPECT_EQ(second.running_signature, (StaffState{1, 7, 8, 1}));
}

}  // namespace
}  // namespace tolvarine::score_reader
