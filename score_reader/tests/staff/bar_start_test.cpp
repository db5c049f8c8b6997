// The start of a bar: meter change, clef in force, expected length and the
// marks that refuse it.

#include "staff/bar_start.hpp"

#include <gtest/gtest.h>

#include <string>

#include "chord_events.hpp"

namespace tolvarine::score_reader {
namespace {

// Each case lays out marks by x, asks start_bar about the stretch between two x values, and checks
// the meter change, clef, expected length or refusal it returns. Bar holds the whole input and
// passes it on afresh at each call, so a test can alter one field and ask again. The staff begins
// at x 0, so a bar from 0 opens the staff and one from 400 lies inside it.
constexpr float kSpace = 10;
const StaffGeometry kStaff{100, 140, 0, 1000, kSpace, false};

ChordEvent chord(float x) { return testing::chord({0}, {1, 4}, x); }
ChordEvent rest(float x) { return testing::rest({1, 4}, x); }
MeterMark meter(float x, std::uint32_t n, std::uint32_t d) { return {x, meter_of(n, d)}; }

// The cases of MeterChange fill this by position, so adding or moving a field shifts their values.
struct Bar {
  std::vector<StaffSymbol> symbols;
  std::vector<StemLine> stems;
  std::vector<ChordEvent> events;
  std::vector<MeterMark> meters;
  std::vector<ClefMark> clefs;
  std::vector<CulpritMark> marks;
  std::optional<WrittenMeter> carried;
  bool pending = false;
  bool unpitched = false;

  BarStart start(float left, float right) const {
    const BarStartInput in{kStaff, symbols, stems, events, meters, clefs, marks, carried, pending, unpitched};
    return start_bar(in, {left, right});
  }
};

TEST(BarStart, MeterChange) {
  // The line spans the full height of the staff and stands 5 left of the bar at 400. It is what
  // makes the 3/4 at 405 count as a change: the second case differs only in lacking it.
  const StemLine double_bar{395, 100, 140};
  struct Case {
    std::string name;
    Bar bar;
    float left, right;
    bool want;
  } cases[] = {
      {"a signature right after a bar line inside the staff",
       {{}, {double_bar}, {chord(430)}, {meter(405, 3, 4)}, {}, {}, {}, false, false},
       400,
       500,
       true},
      {"a signature inside the staff without a line before it",
       {{}, {}, {chord(430)}, {meter(405, 3, 4)}, {}, {}, {}, false, false},
       400,
       500,
       false},
      {"a courtesy signature equal to the carried meter",
       {{}, {}, {chord(60)}, {meter(40, 4, 4)}, {}, {}, meter_of(4, 4), false, false},
       0,
       200,
       false},
      {"a signature at the staff start other than the carried meter",
       {{}, {}, {chord(60)}, {meter(40, 3, 4)}, {}, {}, meter_of(4, 4), false, false},
       0,
       200,
       true},
      {"no signature: the pending change", {{}, {}, {chord(60)}, {}, {}, {}, {}, true, false}, 0, 200, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.bar.start(c.left, c.right).meter_change, c.want) << c.name;
}

TEST(BarStart, ClefInForceAndExpectedLength) {
  Bar b;
  b.clefs = {{195, Clef::F, 0, 0}, {300, Clef::G, 0, 0}};
  EXPECT_EQ(b.start(200, 400).clef, Clef::F);  // at the end of the bar before
  b.clefs = {{200.005f, Clef::F, 0, 0}, {300, Clef::G, 0, 0}};
  EXPECT_EQ(b.start(200, 400).clef, Clef::F);  // less than 0.01 right of the bar line
  b.clefs = {{250, Clef::F, 0, 0}, {300, Clef::G, 0, 0}};
  EXPECT_EQ(b.start(200, 400).clef, Clef::F);  // the first inside the bar
  // A clef mark without a value does not hide the F clef that follows it.
  b.clefs = {{10, std::nullopt, 0, 0}, {250, Clef::F, 0, 0}};
  EXPECT_EQ(b.start(200, 400).clef, Clef::F);
  // A known clef from before the bar wins over one inside it.
  b.clefs = {{10, Clef::G, 0, 0}, {250, Clef::F, 0, 0}};
  EXPECT_EQ(b.start(200, 400).clef, Clef::G);
  EXPECT_EQ(Bar{}.start(200, 400).clef, std::nullopt);

  Bar m;
  m.carried = meter_of(4, 4);
  EXPECT_EQ(m.start(0, 100).expected, (Frac{1, 1}));
  m.meters = {meter(150, 3, 8)};
  // The 3/8 at 150 lies beyond this bar, so the carried 4/4 still gives a length of 1.
  EXPECT_EQ(m.start(0, 100).expected, (Frac{1, 1}));
  EXPECT_EQ(m.start(100, 200).expected, (Frac{3, 8}));
  // A meter mark without a value leaves the length open: neither the 3/8 before it nor the carried
  // 4/4 fills in.
  m.meters.push_back({300, std::nullopt});
  EXPECT_EQ(m.start(200, 400).expected, std::nullopt);
  m.carried.reset();
  EXPECT_EQ(Bar{}.start(0, 100).expected, std::nullopt);
}

TEST(BarStart, MarksDecideTheRefusal) {
  using D = BarStart::Decision;
  const CulpritMark unread{110, Culprit::UnreadNote, std::nullopt};
  const CulpritMark ottava{120, Culprit::Ottava, std::nullopt};
  const CulpritMark tuplet{105, Culprit::Tuplet, std::nullopt};
  const CulpritMark elsewhere{300, Culprit::Tuplet, std::nullopt};
  struct Case {
    std::string name;
    std::vector<CulpritMark> marks;
    // The marks inside the bar decide together, while the culprit and its x come from the first.
    // With the unread note at 110 and the ottava at 120, the ottava turns the decision into a
    // refusal, yet the unread note and 110 are reported.
    D decision;
    Culprit culprit;
    std::optional<float> x;
  } cases[] = {
      {"no mark", {}, D::Read, Culprit::Empty, std::nullopt},
      {"a mark in another bar", {elsewhere}, D::Read, Culprit::Empty, std::nullopt},
      {"only a minor mark", {unread}, D::ReadFromCheckpoint, Culprit::UnreadNote, 110},
      {"a minor mark, then a major one", {unread, ottava}, D::Refuse, Culprit::UnreadNote, 110},
      {"a major mark, then a minor one", {tuplet, unread}, D::Refuse, Culprit::Tuplet, 105},
  };
  for (const Case& c : cases) {
    Bar b;
    b.marks = c.marks;
    const BarStart s = b.start(100, 200);
    EXPECT_EQ(s.decision, c.decision) << c.name;
    EXPECT_EQ(s.culprit, c.culprit) << c.name;
    EXPECT_EQ(s.culprit_x, c.x) << c.name;
  }
}

TEST(BarStart, UnpitchedStaff) {
  Bar rests;
  rests.unpitched = true;
  rests.events = {rest(150)};
  EXPECT_EQ(rests.start(100, 200).decision, BarStart::Decision::Read);
  // The copy keeps the flag and the rest, so the added chord alone turns the reading into a
  // refusal. That refusal gives no x, unlike one caused by a mark.
  Bar notes = rests;
  notes.events.push_back(chord(160));
  const BarStart s = notes.start(100, 200);
  EXPECT_EQ(s.decision, BarStart::Decision::Refuse);
  EXPECT_EQ(s.culprit, Culprit::Unpitched);
  EXPECT_EQ(s.culprit_x, std::nullopt);
}

}  // namespace
}  // namespace tolvarine::score_reader
