#include "voices/cross_staff.hpp"

#include <limits>

#include <gtest/gtest.h>

namespace tolvarine::score_reader {
namespace {

// Two staves of one system, space 8: a beam at y 150 between them joins a
// note of the upper staff (stem down to the beam) and one of the lower
// staff (stem up to it).
struct Piano {
  std::vector<std::vector<StaffSymbol>> symbols{{}, {}};
  std::vector<StaffLines> staves{{100, 132, 0, 500, 8, 5}, {180, 212, 0, 500, 8, 5}};
  std::vector<std::uint64_t> systems{0, 0};
  std::vector<StemLine> segments;
  std::vector<BeamLine> beams{{100, 150, 140, 150, 4}};

  Piano() {
    symbols[0].push_back({10, 20, 116, 32, 0, GlyphSymbol::clef_of(ClefKind::G)});
    symbols[1].push_back({10, 20, 188, 32, 0, GlyphSymbol::clef_of(ClefKind::F)});
    symbols[0].push_back({90, 10, 120, 8, 0, GlyphSymbol::head_of(HeadKind::Black)});
    symbols[1].push_back({140, 10, 190, 8, 0, GlyphSymbol::head_of(HeadKind::Black)});
    segments = {{100, 120, 150}, {140, 150, 190}};
  }
  std::vector<std::vector<CrossStaffNote>> find(bool strict = false) const {
    return find_cross_staff_beams(symbols, staves, systems, segments, beams, strict);
  }
};

TEST(CrossStaffBeams, ABeamBetweenTheStavesOfAGrandStaff) {
  Piano p;
  auto groups = p.find();
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_EQ(groups[0].size(), 2u);
  EXPECT_EQ(groups[0][0].staff, 0u);
  EXPECT_EQ(groups[0][1].staff, 1u);
  EXPECT_EQ(groups[0][0].dur, (Frac{1, 8}));
  EXPECT_EQ(groups[0][1].head.x, 140);
  EXPECT_EQ(p.find(true).size(), 1u);

  Piano twice;  // the same beam drawn twice
  twice.beams.push_back(twice.beams[0]);
  EXPECT_EQ(twice.find().size(), 1u);

  Piano double_beam;  // a second beam level: sixteenths
  double_beam.beams.push_back({100, 146, 140, 146, 4});
  EXPECT_EQ(double_beam.find()[0][0].dur, (Frac{1, 16}));
}

// The head of a stem is the black head nearest its free end among those
// whose left or right edge meets the stem; of equally near heads the one
// listed first.
TEST(CrossStaffBeams, TheHeadOfAStem) {
  const GlyphSymbol black = GlyphSymbol::head_of(HeadKind::Black);
  struct Case {
    const char* what;
    std::vector<StaffSymbol> upper_heads;  // in list order, after the clef
    float want_x;
  };
  const std::vector<Case> cases = {
      {"equally near, the first listed", {{100, 10, 120, 8, 0, black}, {90, 10, 120, 8, 0, black}}, 100},
      {"the nearer, though listed later", {{100, 10, 122, 8, 0, black}, {90, 10, 120, 8, 0, black}}, 90},
      {"a wide head met by its right edge", {{70, 30, 120, 8, 0, black}}, 70},
      {"a head beyond reach is passed over", {{104, 10, 120, 8, 0, black}, {90, 10, 121, 8, 0, black}}, 90},
  };
  for (const Case& c : cases) {
    Piano p;
    p.symbols[0].resize(1);  // the clef
    p.symbols[0].insert(p.symbols[0].end(), c.upper_heads.begin(), c.upper_heads.end());
    const auto groups = p.find();
    ASSERT_EQ(groups.size(), 1u) << c.what;
    ASSERT_EQ(groups[0].size(), 2u) << c.what;
    EXPECT_EQ(groups[0][0].head.x, c.want_x) << c.what;
  }
}

TEST(CrossStaffBeams, RefusedGroups) {
  Piano one_staff;  // the lower note moved onto the upper staff
  one_staff.symbols[1].pop_back();
  one_staff.symbols[0].push_back({140, 10, 120, 8, 0, GlyphSymbol::head_of(HeadKind::Black)});
  one_staff.segments[1] = {140, 120, 150};
  Piano dotted;
  dotted.symbols[1].push_back({153, 3, 190, 8, 0, GlyphSymbol::of(SymbolKind::Dot)});
  Piano systems;
  systems.systems = {0, 1};
  Piano mixed;
  mixed.symbols[1].push_back({300, 20, 196, 32, 0, GlyphSymbol::clef_of(ClefKind::G)});
  Piano strict_g;  // bass clef on top: only the strict test refuses it
  std::swap(strict_g.symbols[0][0].symbol, strict_g.symbols[1][0].symbol);
  for (const Piano* p : {&one_staff, &dotted, &systems, &mixed}) EXPECT_TRUE(p->find().empty());
  EXPECT_EQ(strict_g.find().size(), 1u);
  EXPECT_TRUE(strict_g.find(true).empty());
}

// A dot of the head's own staff after its right edge, by less than one and
// a half spaces, and beside it refuses the group.
TEST(CrossStaffBeams, ADottedHeadRefusesItsGroup) {
  struct Case {
    const char* what;
    std::size_t staff;
    float x, y;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"just after the head", 1, 151, 190, true},
      {"just short of one and a half spaces", 1, 161.5f, 190, true},
      {"at one and a half spaces", 1, 162, 190, false},
      {"on the head's right edge", 1, 150, 190, false},
      {"a space above", 1, 153, 182, false},
      {"on the other staff", 0, 153, 190, false},
  };
  for (const Case& c : cases) {
    Piano p;
    p.symbols[c.staff].push_back({c.x, 3, c.y, 8, 0, GlyphSymbol::of(SymbolKind::Dot)});
    EXPECT_EQ(p.find().empty(), c.refused) << c.what;
  }
}

TEST(CrossStaffBeams, GroupOfABeam) {
  const std::vector<BeamLine> beams = {
      {100, 150, 140, 150, 4}, {100, 158, 140, 158, 4}, {100, 175, 140, 175, 4}, {150, 150, 190, 150, 4}};
  std::vector<std::size_t> group = {7};  // the list is cleared first
  BeamsByX(beams).group_into(0, 120, 8, group);
  EXPECT_EQ(group, (std::vector<std::size_t>{0, 1}));
}

// The group is looked for among the beams near by x: a long beam far to the
// left, a beam drawn right to left, beams at no x or out of all reach, and
// one just touching the beam's ends are each found or passed over as a walk
// over every beam would.
TEST(CrossStaffBeams, GroupOfABeamAmongBeamsFarApart) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    BeamLine other;
    bool in_group;
  };
  const std::vector<Case> cases = {
      {"long, from far to the left", {-400, 152, 130, 152, 4}, true},
      {"long, ending at the beam's left end", {-400, 152, 100, 152, 4}, false},
      {"starting at the beam's right end", {140, 152, 180, 152, 4}, false},
      {"drawn right to left", {130, 152, 90, 152, 4}, false},
      {"at no x", {nan, 152, 130, 152, 4}, false},
      {"reaching out of all bounds", {-inf, 152, 130, 152, 4}, false},
      {"far out to the left", {-3e6f, 152, 130, 152, 4}, true},
  };
  for (const Case& c : cases) {
    const std::vector<BeamLine> beams = {{300, 150, 340, 150, 4}, c.other, {100, 150, 140, 150, 4}};
    const std::vector<std::size_t> expected = c.in_group ? std::vector<std::size_t>{1, 2} : std::vector<std::size_t>{2};
    std::vector<std::size_t> group;
    BeamsByX(beams).group_into(2, 120, 8, group);
    EXPECT_EQ(group, expected) << c.what;
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
