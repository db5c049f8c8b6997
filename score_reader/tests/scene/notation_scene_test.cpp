// The scene of one page: a page without staves, the staff state the context
// keeps, the tuplet marks the staff reader takes, and a staff reading asked
// for a staff the page's tables do not hold.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "scene/notation_scene.hpp"

namespace tolvarine::score_reader {
namespace {

// The pass has a size and primitives but no staves, and the context is filled beforehand, so that
// a build which cleared or advanced it would show in the checks at the end.
TEST(NotationScene, APageWithoutStavesIsEmptyAndLeavesTheContext) {
  PagePrimitives primitives;
  primitives.page_size = {595, 842};
  primitives.producer = "LilyPond 2.24";
  primitives.engraver = EngraverProfile::of(primitives.producer);
  PagePass pass;
  pass.primitives = &primitives;
  pass.page_size = {595, 842};
  ReadingContext context;
  // The third value packs two numbers into 64 bits: 3 in the upper 32 and 4 in the lower 32. The 3
  // is made 64 bits wide first, because shifting a 32-bit value by 32 is undefined.
  context.signature = StaffState{0, 0, (std::uint64_t{3} << 32) | 4, 0};
  context.pickup = {1, 1, 4};
  context.line_break_states.push_back({std::string("Piano"), std::nullopt, 3, false});
  const PageNotation page = build_notation_scene(pass, context);
  EXPECT_EQ(page.size_pts, (PageSize{595, 842}));
  EXPECT_TRUE(page.staves.empty());
  EXPECT_TRUE(page.measures.empty());
  // The producer names LilyPond, yet a page without staves reports Other: the producer's engraver
  // is not carried over here.
  EXPECT_EQ(page.slur_engraver, Engraver::Other);
  EXPECT_FALSE(page.text_meter);
  ASSERT_TRUE(context.signature);
  EXPECT_EQ(context.pickup, (PickupRecord{1, 1, 4}));
  ASSERT_EQ(context.line_break_states.size(), 1u);
  EXPECT_FALSE(context.line_break_states[0].from_previous_page);
}

TEST(NotationScene, StaffStatesKeepTheMeter) {
  const std::optional<WrittenMeter> cases[] = {
      std::nullopt,
      WrittenMeter{{1, 1}, std::nullopt, false},
      WrittenMeter{{3, 4}, std::nullopt, false},
      WrittenMeter{{6, 8}, Frac{1, 8}, false},
      WrittenMeter{{1, 1}, std::nullopt, true},
  };
  // One kind for each case above: 2 for no meter, 1 for a meter with a second fraction, 0 for the
  // rest. The two 1/1 meters share kind 0 and differ only in their last flag, so the kind alone
  // cannot tell them apart.
  const std::uint32_t kinds[] = {2, 0, 0, 1, 0};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const StaffState s = staff_state_of(cases[i]);
    EXPECT_EQ(s.kind, kinds[i]) << i;
    EXPECT_EQ(meter_of(s), cases[i]) << i;
  }
}

TEST(NotationScene, TupletMarksAsTheStaffReaderTakesThem) {
  PagePass pass;
  page::TupletMark written;  // 3 over a beam, ratio given
  written.span = {TupletSpan::Kind::Beam, 4};
  written.n = 5, written.m = 4, written.known_ratio = 1, written.staff = 1;
  written.from_x = 10, written.to_x = 50, written.cx = 30, written.cy = 70;
  // Each mark is copied from the one before, so anything not set again is inherited: the triplet
  // keeps the bracket, the open m of 0 and staff 0.
  page::TupletMark bare = written;  // 7 under a bracket, ratio not written
  bare.span = {TupletSpan::Kind::Bracket, 0};
  bare.n = 7, bare.m = 0, bare.known_ratio = 0, bare.staff = 0;
  page::TupletMark triplet = bare;  // 3 under a bracket: 3 in the time of 2
  triplet.n = 3;
  pass.tuplets = {written, bare, triplet};
  std::vector<TupletMark> marks;
  std::vector<std::size_t> staves;
  staff_tuplet_marks(pass, marks, staves);
  ASSERT_EQ(marks.size(), 3u);
  // The staves come back in a list parallel to the marks, in the order of the pass.
  EXPECT_EQ(staves, (std::vector<std::size_t>{1, 0, 0}));
  EXPECT_EQ(marks[0].group(), std::optional<std::size_t>{4});
  EXPECT_EQ(marks[0].n, 5);
  EXPECT_EQ(marks[0].m, 4);
  EXPECT_FLOAT_EQ(marks[0].from_x, 10);
  EXPECT_FLOAT_EQ(marks[0].to_x, 50);
  // The bracket's span carries index 0, which must not be taken for group 0; only the beam span
  // gives a group.
  EXPECT_FALSE(marks[1].group());
  EXPECT_EQ(marks[1].m, 0);  // left open for the two readings that try 7:4 and 7:8
  EXPECT_FALSE(marks[1].valid());
  EXPECT_EQ(marks[2].m, 2);
  EXPECT_TRUE(marks[2].valid());
}

TEST(NotationScene, AStaffTheTablesDoNotHoldIsNotRead) {
  PagePrimitives primitives;
  PagePass pass;
  pass.primitives = &primitives;
  pass.staves = {StaffLines{100, 140, 50, 500, 10, 5}, StaffLines{200, 240, 50, 500, 10, 5}};
  PageStaffTables tables;
  tables.lists.symbols.assign(2, {});
  tables.lists.curves.assign(2, {});
  tables.lists.curve_ends.assign(2, {});
  tables.lists.drawn_as_paths.assign(2, false);
  tables.geometry = {StaffGeometry{100, 140, 50, 500, 10, false}, StaffGeometry{200, 240, 50, 500, 10, false}};
  // Staff 1 has its lines, lists and geometry and lacks only this entry, which is enough to refuse
  // it. Staff 2 lies past the end of every table.
  tables.bar_xs = {{500}};  // the second staff has no entry
  tables.systems = {0, 0};
  PartialCounters counters;
  StaffCall call;
  call.counters = &counters;
  // The symbol lists are empty, so true means that the tables hold the staff, not that notes were
  // found.
  EXPECT_TRUE(read_system_staff(0, pass, tables, call));
  EXPECT_FALSE(read_system_staff(1, pass, tables, call));
  EXPECT_FALSE(read_system_staff(2, pass, tables, call));
}

}  // namespace
}  // namespace tolvarine::score_reader
