// The staves found for symbols through what they are attached to: flags on
// the stems of placed heads, heads on the stems of placed or lost heads, and
// accidentals and dots beside a head.
#include <gtest/gtest.h>

#include "page/staff_matchers.hpp"
#include "page_test_support.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace testing;

struct Drawn {
  PagePrimitives page;
  std::vector<PageSymbol> symbols;
  Drawn() { page.page_size = {kPageW, kPageH}; }
  std::size_t add(std::uint32_t unicode, GlyphSymbol symbol, float x, float y, std::optional<std::size_t> staff,
                  float extent = 10) {
    const std::size_t g = add_glyph(page, unicode, x, y, extent);
    symbols.push_back({staff, std::nullopt, g, symbol});
    return symbols.size() - 1;
  }
  PagePass pass(std::vector<StaffLines> staves) const {
    PagePass p = bare_pass(page, std::move(staves));
    p.symbols = symbols;
    return p;
  }
};

const GlyphSymbol kHead = GlyphSymbol::head_of(HeadKind::Black);

// Staves 0 (lines 100 to 140) and 1 (200 to 240), space 10. An up flag at
// the top of a stem at x 310 from 60 to 130; heads at its foot.
TEST(FlagStaffFromStem, TheStaffOfTheStemsHeads) {
  const std::vector<StaffLines> staves = {staff_at(100), staff_at(200)};
  const struct {
    const char* name;
    std::optional<std::size_t> second_head_staff;  // a second head on the stem
    int doubled;  // a head 0.05 spaces from the first: its staff, -1 none, -2 one on no staff
    std::optional<std::size_t> flag_staff;
    std::optional<StaffChange> want;
  } cases[] = {
      {"one head on staff 1, the flag on none", std::nullopt, -1, std::nullopt, StaffChange{0, 1}},
      {"already there", std::nullopt, -1, 1, std::nullopt},
      {"heads on two staves", 0, -1, 1, std::nullopt},
      {"both heads on staff 1", 1, -1, 0, StaffChange{0, 1}},
      {"two heads drawn over each other, one on no staff", std::nullopt, -2, 0, std::nullopt},
      {"a head two voices of staff 1 share, drawn twice", std::nullopt, 1, 0, StaffChange{0, 1}},
  };
  for (const auto& c : cases) {
    Drawn d;
    d.add(kFlagUp, GlyphSymbol::flag(true, 1), 310, 60, c.flag_staff);
    d.add(kBlackHead, kHead, 300, 130, 1);
    if (c.second_head_staff) d.add(kBlackHead, kHead, 300, 110, c.second_head_staff);
    if (c.doubled != -1)
      d.add(kBlackHead, kHead, 300.5f, 130,
            c.doubled >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(c.doubled)) : std::nullopt);
    draw_stem(d.page, 310, 60, 130);
    EXPECT_EQ(flag_staff_from_stem(d.pass(staves), 0, 10), c.want) << c.name;
  }
}

TEST(StaffFromStemmedHead, ThroughTheOtherHeadOfTheStem) {
  const std::vector<StaffLines> staves = {staff_at(100)};
  const struct {
    const char* name;
    float y;            // the unplaced head
    float stem_bottom;  // the stem runs up from there to 120
    std::optional<StaffChange> want;
  } cases[] = {
      {"8 line distances below", 220, 220, StaffChange{1, 0}},
      {"9 line distances below", 230, 230, std::nullopt},
      {"a stem of exactly 3 line distances", 150, 150, std::nullopt},
  };
  for (const auto& c : cases) {
    Drawn d;
    d.add(kBlackHead, kHead, 300, 120, 0);
    d.add(kBlackHead, kHead, 300, c.y, std::nullopt);
    draw_stem(d.page, 309, c.stem_bottom, 120);
    EXPECT_EQ(staff_from_stemmed_head(d.pass(staves), 1, 10), c.want) << c.name;
  }
}

TEST(StaffFromLostHead, TheLostHeadsStaff) {
  Drawn d;
  d.add(kBlackHead, GlyphSymbol::of(SymbolKind::LostHead), 300, 120, 0);
  d.add(kBlackHead, kHead, 300, 300, std::nullopt);
  draw_stem(d.page, 309, 120, 300);
  EXPECT_EQ(staff_from_lost_head(d.pass({staff_at(100)}), 1, 10), (StaffChange{1, 0}));
}

// A head on staff 0 from x 300 to 310 at height 120.
TEST(StaffFromNeighbourHead, AccidentalsAndDotsBesideAHead) {
  const std::vector<StaffLines> staves = {staff_at(100), staff_at(200)};
  const struct {
    const char* name;
    std::uint32_t glyph;
    GlyphSymbol symbol;
    float x;
    std::optional<std::size_t> staff;
    std::optional<std::size_t> head_staff;
    std::optional<StaffChange> want;
  } cases[] = {
      {"an accidental overlapping the head by 0.1", kSharp, GlyphSymbol::accidental_of(AccidentalKind::Sharp), 291, 1,
       0, StaffChange{1, 0}},
      {"a dot 2.4 spaces right", kDot, GlyphSymbol::of(SymbolKind::Dot), 334, 1, 0, StaffChange{1, 0}},
      {"a dot 2.6 spaces right", kDot, GlyphSymbol::of(SymbolKind::Dot), 336, 1, 0, std::nullopt},
      {"already on the head's staff", kDot, GlyphSymbol::of(SymbolKind::Dot), 312, 0, 0, std::nullopt},
      {"a head without a staff takes it off", kSharp, GlyphSymbol::accidental_of(AccidentalKind::Sharp), 285, 0,
       std::nullopt, StaffChange{1, std::nullopt}},
      {"no dot, no accidental", kBlackHead, kHead, 285, 1, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    Drawn d;
    d.add(kBlackHead, kHead, 300, 120, c.head_staff);
    d.add(c.glyph, c.symbol, c.x, 120, c.staff, 10);
    const PagePass pass = d.pass(staves);
    EXPECT_EQ(staff_from_neighbour_head(pass, 1, staff_head_spans(pass)), c.want) << c.name;
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
