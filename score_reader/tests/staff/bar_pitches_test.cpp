// The heads of a bar pitched under clef, key and accidentals, and pitches
// carried by ties.

#include "staff/bar_pitches.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tolvarine::score_reader {
namespace {

// Bars are built by hand and given to pitch_bar or carry_tied_pitches, and the MIDI numbers, flags
// and tie pairs that come back are compared with worked values. Staff bundles the inputs of one
// context with the step and neighbour maps that pitch_bar fills, so those maps live on between its
// calls. Accidentals and ties name heads by index into the symbols, so the order in which a test
// lists its heads carries meaning.
constexpr float kSpace = 10;
const StaffGeometry kStaff{100, 140, 0, 1000, kSpace, false};
// y grows downward and one step is half a space, 5 units: F5 lies seven steps above F4, at 135 - 7
// * 5 = 100.
constexpr float kF4 = 135, kF5 = 100, kE4 = 140;  // under a G clef

StaffSymbol head(float x, float y) { return {x, 12, y, 10, 0, GlyphSymbol::head_of(HeadKind::Black)}; }

struct Staff {
  std::vector<StaffSymbol> symbols;
  std::vector<ClefMark> clefs = {{10, Clef::G, 32, 2}};
  std::vector<KeyEntry> keys;
  AccidentalMaps accidentals;
  OrnamentTable ornaments;
  std::map<std::size_t, OrnamentAccidental> ornament_accidentals;
  bool percussion = false;
  HeadSteps steps;
  std::unordered_map<std::size_t, Ornamentation> neighbours;

  BarPitching pitch() {
    const PitchContext c{symbols, clefs, kStaff, percussion, keys, {}, accidentals, ornaments, ornament_accidentals};
    std::vector<std::size_t> heads;
    // Every symbol is passed as a head, so a test that also holds other glyphs has to list its
    // heads itself.
    for (std::size_t i = 0; i < symbols.size(); ++i) heads.push_back(i);
    return pitch_bar(c, heads, steps, neighbours);
  }
};

TEST(BarPitches, AccidentalsHoldForTheBarOnTheirStep) {
  Staff s;
  s.symbols = {head(100, kF4), head(150, kF4), head(200, kF5)};
  s.accidentals.beside = {{0, 1}};
  const BarPitching b = s.pitch();
  EXPECT_TRUE(b.pitched);
  EXPECT_FALSE(b.ambiguous_accidental);
  // The sharp on head 0 lifts F4 from 65 to 66 and still holds for head 1; F5 keeps 77, since it
  // lies on another step.
  EXPECT_EQ(b.head_pitches, (HeadPitches{{0, 66}, {1, 66}, {2, 77}}));
  // Steps count seven to the octave with C0 at 0, so F4 is 4 * 7 + 3 = 31; the sharp does not
  // change it.
  EXPECT_EQ(s.steps.at(0), 31);
  EXPECT_EQ(s.steps.at(2), 38);
}

TEST(BarPitches, KeysClefsAndPercussion) {
  Staff s;
  s.symbols = {head(100, kF4), head(200, kF4)};
  // The alterations are indexed like the steps, C first, so the 1 in the fourth place raises F.
  // This key starts at x 150, between the two heads, and reaches only the second.
  s.keys = {{-1e30f, {}}, {150, {0, 0, 0, 1, 0, 0, 0}}};
  EXPECT_EQ(s.pitch().head_pitches, (HeadPitches{{0, 65}, {1, 66}}));
  s.percussion = true;
  EXPECT_EQ(s.pitch().head_pitches, (HeadPitches{{0, 65}, {1, 65}}));

  Staff before_clef;
  before_clef.clefs = {{100, Clef::G, 32, 2}};
  before_clef.symbols = {head(100, kF4), head(200, kF4)};  // the first exactly on the clef's x
  const BarPitching b = before_clef.pitch();
  // The head at x 200 does have a clef, but one head without a clef fails the whole bar.
  EXPECT_FALSE(b.pitched);
  EXPECT_TRUE(b.head_pitches.empty());
}

// The octaves count down from the lowest step like the others: a step
// below it is in the octave below, whose lowest notes have no MIDI number.
TEST(BarPitches, StepsBelowTheLowestOctave) {
  const auto y_of = [](int step) { return kF4 + static_cast<float>(31 - step) * kSpace / 2; };
  Staff s;
  // Step 7 is C1, MIDI 24, and step 0 is C0, 12. Step -1 must become the B below, 11, so the
  // octave has to round down: truncation toward zero would leave it in octave 0.
  s.symbols = {head(100, y_of(7)), head(150, y_of(0)), head(200, y_of(-1)), head(250, y_of(-7))};
  const BarPitching b = s.pitch();
  EXPECT_TRUE(b.pitched);
  EXPECT_EQ(b.head_pitches, (HeadPitches{{0, 24}, {1, 12}, {2, 11}, {3, 0}}));
  EXPECT_EQ(s.steps.at(3), -7);
  s.symbols.push_back(head(300, y_of(-8)));
  EXPECT_FALSE(s.pitch().pitched);
}

TEST(BarPitches, AnAccidentalOutsideTheStaffMakesLaterHeadsDoubtful) {
  struct Case {
    std::string name;
    // An entry of 0 is a written natural, which is not the same as having no entry.
    AlterationMap beside;
    bool ambiguous;
    std::uint8_t last;
  } cases[] = {
      {"a later F without its own accidental", {}, true, 65},
      {"a natural on an F between", {{1, 0}}, false, 65},
  };
  for (const Case& c : cases) {
    Staff s;
    s.symbols = {head(100, kF4), head(130, kF4), head(160, kF4)};
    // The sharp raises its own head to 66 but is not applied to later ones: the last F reads 65 in
    // both cases, and only the flag tells them apart.
    s.accidentals.outside = {{0, 1}};
    s.accidentals.beside = c.beside;
    const BarPitching b = s.pitch();
    EXPECT_EQ(b.ambiguous_accidental, c.ambiguous) << c.name;
    EXPECT_EQ(b.head_pitches.at(0), 66) << c.name;
    EXPECT_EQ(b.head_pitches.at(2), c.last) << c.name;
  }
}

// A walk pitches its bars into one BarPitching: a bar keeps nothing of the
// one before, whose accidentals, doubts and failure were its own.
TEST(BarPitches, ABarPitchedIntoTheRoomOfTheOneBefore) {
  Staff s;
  s.symbols = {head(100, kF4), head(130, kF4), head(160, kF5), head(400, kF4), head(450, kF5)};
  s.accidentals.outside = {{0, 1}};
  // If this flat stayed in the room, the next bar's F5 would read 76 instead of 77, and the
  // outside sharp would leave its F4 doubtful.
  s.accidentals.beside = {{2, -1}};
  const PitchContext c{s.symbols, s.clefs,       kStaff,      s.percussion,          s.keys,
                       {},        s.accidentals, s.ornaments, s.ornament_accidentals};
  const std::vector<std::size_t> first = {0, 1, 2}, second = {3, 4};
  const BarPitching fresh = pitch_bar(c, second, s.steps, s.neighbours);
  EXPECT_EQ(fresh.head_pitches, (HeadPitches{{3, 65}, {4, 77}}));

  BarPitching room;
  pitch_bar(c, first, s.steps, s.neighbours, room);
  ASSERT_TRUE(room.ambiguous_accidental);
  ASSERT_FALSE(room.bar_accidentals.empty());
  pitch_bar(c, second, s.steps, s.neighbours, room);
  EXPECT_EQ(room.head_pitches, fresh.head_pitches);
  EXPECT_EQ(room.bar_accidentals, fresh.bar_accidentals);
  EXPECT_EQ(room.doubtful_steps, fresh.doubtful_steps);
  EXPECT_FALSE(room.ambiguous_accidental);
  EXPECT_TRUE(room.pitched);

  // One that could not be pitched leaves the next pitched.
  const std::vector<std::size_t> off_staff = {s.symbols.size()};
  pitch_bar(c, off_staff, s.steps, s.neighbours, room);
  ASSERT_FALSE(room.pitched);
  pitch_bar(c, second, s.steps, s.neighbours, room);
  EXPECT_TRUE(room.pitched);
  EXPECT_EQ(room.head_pitches, fresh.head_pitches);
}

TEST(BarPitches, OrnamentNeighbours) {
  Staff s;
  s.symbols = {head(100, kE4), {100, 12, 120, 10, 0, GlyphSymbol::ornament_of(OrnamentKind::Trill)}};
  s.ornaments = {{0, {false, OrnamentKind::Trill, 1}}};
  s.ornament_accidentals = {{5, {1, 1, true}}};
  std::vector<std::size_t> heads = {0};
  const PitchContext c{
      s.symbols, s.clefs, kStaff, false, s.keys, {}, s.accidentals, s.ornaments, s.ornament_accidentals};
  EXPECT_TRUE(pitch_bar(c, heads, s.steps, s.neighbours).pitched);
  // E4 has F, 65, above it and D, 62, below; the accidental raises only the upper one, to 66.
  EXPECT_EQ(s.neighbours.at(0), (Ornamentation{OrnamentKind::Trill, false, 66, 62}));  // F sharp above, D below
}

TEST(BarPitches, TiesCarryThePitchOfTheirFirstNote) {
  // Head 0 (F sharp) ends bar 1, tied to head 1 in bar 2.
  const std::vector<StaffSymbol> symbols = {head(100, kF4), head(200, kF4), head(230, kF4), head(260, kF4)};
  struct Case {
    std::string name;
    AlterationMap placed;
    std::uint8_t want;
    bool tied;
  } cases[] = {
      {"the tied F sounds sharp", {}, 66, true},
      {"a natural on the tied F dissolves the tie", {{1, 0}}, 65, false},
  };
  for (const Case& c : cases) {
    StaffTies ties;
    ties.pairs = {{1, 0}};
    std::vector<IncomingTie> incoming;
    // The pitch of a head in an earlier bar is found here, and the bar's own final pitches are
    // added to it.
    HeadPitches staff_pitches = {{0, 66}};
    BarPitching b;
    b.head_pitches = {{1, 65}};
    carry_tied_pitches(b, symbols, c.placed, ties, incoming, std::nullopt, {}, staff_pitches);
    EXPECT_EQ(b.head_pitches.at(1), c.want) << c.name;
    EXPECT_EQ(ties.pairs.contains(1), c.tied) << c.name;
    EXPECT_EQ(staff_pitches.at(1), c.want) << c.name;
  }
  // A chain of three in one bar takes the first note's pitch.
  StaffTies chain;
  chain.pairs = {{2, 1}, {3, 2}};
  std::vector<IncomingTie> none;
  HeadPitches staff_pitches;
  BarPitching b;
  // Head 3 is tied to head 2, whose own reading is 65, so the 66 has to come through from head 1.
  b.head_pitches = {{1, 66}, {2, 65}, {3, 65}};
  carry_tied_pitches(b, symbols, {}, chain, none, std::nullopt, {}, staff_pitches);
  EXPECT_EQ(b.head_pitches.at(3), 66);
}

TEST(BarPitches, TiesFromThePreviousSystem) {
  const std::vector<StaffSymbol> symbols = {head(100, kF4)};
  const HeadSteps steps = {{0, 31}};
  {
    StaffTies ties;
    std::vector<IncomingTie> incoming = {{{0}, 1}};
    HeadPitches staff_pitches;
    BarPitching b;
    b.head_pitches = {{0, 65}};
    // Without carried ends the pitch cannot be settled, so the bar is flagged, and the incoming
    // tie is used up all the same.
    carry_tied_pitches(b, symbols, {}, ties, incoming, std::nullopt, steps, staff_pitches);
    EXPECT_TRUE(b.ambiguous_accidental);
    EXPECT_TRUE(incoming.empty());
  }
  {
    StaffTies ties;
    std::vector<IncomingTie> incoming = {{{0}, 1}};
    HeadPitches staff_pitches;
    BarPitching b;
    b.head_pitches = {{0, 65}};
    // The end is chosen by step, not by order or pitch: the first would give 70, while the second
    // shares step 31 with head 0 although its 66 differs from the 65 read here.
    const std::optional<std::vector<CarriedEnd>> carried = std::vector<CarriedEnd>{{0, 0, 70}, {1, 31, 66}};
    carry_tied_pitches(b, symbols, {}, ties, incoming, carried, steps, staff_pitches);
    EXPECT_FALSE(b.ambiguous_accidental);
    EXPECT_EQ(b.head_pitches.at(0), 66);  // the carried note on the same step
    EXPECT_TRUE(ties.pairs.contains(0));
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
