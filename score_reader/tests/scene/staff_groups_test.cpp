// Staff groups of a system and the matching of short staff names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/staff_groups.hpp"
#include "staff/engraved_page.hpp"

namespace tolvarine::score_reader {
namespace {

TEST(StaffNamesMatch, AbbreviationsStandForTheNamesTheyShorten) {
  struct Case {
    const char* short_name;
    const char* long_name;
    bool match;
  };
  // A number must be found in the long name too, with II equal to 2, while words between may be
  // skipped, as in "Horn in F 2". Letters in the right order are not enough: v, l and n occur so
  // in "Violoncello", yet "Vln." must not match it.
  const Case cases[] = {
      {"Vln. 1", "Violin 1", true},   {"Vln. 2", "Violin 1", false}, {"Vc.", "Violoncello", true},
      {"Vc.", "Cello", true},         {"Vla.", "Viola", true},       {"Vla.", "Violoncello", false},
      {"Vln.", "Violoncello", false}, {"Hn. II", "Horn 2", true},    {"Hn. 2", "Horn in F 2", true},
      {"1", "Violin 1", false},       {"Piano", "Piano", true},      {"Pno.", "Piano", true},
      {"1 Vln.", "Violin 1", false},  {"", "Piano", false},          {"Vln. (I)", "Violin I", true},
      {"ФЛ.", "Флейта", true},        {"Ob. 1", "Oboe", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(staff_names_match(c.short_name, c.long_name), c.match) << c.short_name << " / " << c.long_name;
  // Roman numerals stay as written here, so treating II as 2 is left to the matching.
  EXPECT_EQ(name_tokens("Violin (II), Solo"), (std::vector<std::string>{"violin", "ii", "solo"}));
  // The escape takes exactly four hex digits, so this is a no-break space followed by the digit 1.
  EXPECT_EQ(name_tokens("CELLO\u00a01"), (std::vector<std::string>{"violoncello", "1"}));
}

TEST(GroupNameWords, CelloReadsAsVioloncello) {
  using W = std::vector<std::string>;
  EXPECT_EQ(group_name_words("solo cello"), (W{"solo", "violoncello"}));
  EXPECT_EQ(group_name_words("  violoncelli\u00A0\u2003ii "), (W{"violoncelli", "ii"}));
  // Just the whole word "cello" is replaced; plurals keep their spelling.
  EXPECT_EQ(group_name_words("cellos"), (W{"cellos"}));
  EXPECT_EQ(group_name_words(""), W{});
  // Each punctuation mark turns into one space and runs are not collapsed: ". (" leaves three
  // spaces and ")," two. Cello is expanded in the word step, not here.
  EXPECT_EQ(clean_group_name("Vc. (Solo),CELLO"), "vc   solo  cello");
  EXPECT_EQ(name_tokens("Vc. (Solo),CELLO"), (W{"vc", "solo", "violoncello"}));
}

TEST(GroupBracedStaves, BracesJoinTwoOrThreeStavesAndNeverOverlap) {
  // Four staves 40 points apart, each 16 high.
  const std::vector<std::pair<float, float>> bands = {{100, 116}, {140, 156}, {180, 196}, {220, 236}};
  struct Case {
    const char* name;
    std::vector<base::Rect> boxes;
    std::vector<float> centres;
    std::vector<Range> groups;
  };
  // Groups are half-open ranges of staves counted from 0, so {1, 3} holds staves 1 and 2. These
  // span 140 to 196, which puts a glyph's centre at 168. The box from 130 to 215 overshoots by 10
  // and 19 points, the one from 140 to 170 covers 30 of 56; both leave the staves single.
  const Case cases[] = {
      {"no brace", {}, {}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
      {"a brace box over staves 1 and 2", {{10, 139, 14, 197}}, {}, {{0, 1}, {1, 3}, {3, 4}}},
      {"a brace glyph centred on staves 1 and 2", {}, {168}, {{0, 1}, {1, 3}, {3, 4}}},
      {"an organ brace over three staves", {{10, 99, 14, 197}}, {}, {{0, 3}, {3, 4}}},
      {"a box reaching too far past the span", {{10, 130, 14, 215}}, {}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
      {"a box covering too little", {{10, 140, 14, 170}}, {}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(group_braced_staves(bands, c.boxes, c.centres, 4), c.groups);
  }
  EXPECT_TRUE(group_braced_staves({}, {}, {}, 4).empty());
}

// The staves of an engraved page as Staff records, `per_system` staves to a
// system.
std::vector<Staff> staff_records(const testing::EngravedPage& e, std::size_t per_system) {
  std::vector<Staff> out;
  for (std::size_t i = 0; i < e.staves.size(); ++i) {
    const StaffGeometry& g = e.staves[i];
    // Positions become fractions of the page. Integer division numbers the systems: with two
    // staves each, staves 0 and 1 get 0, staves 2 and 3 get 1. This relies on the staves being
    // listed system by system.
    out.push_back({g.top / e.height, g.bottom / e.height, g.x0 / e.width, g.x1 / e.width, i / per_system, {}});
  }
  return out;
}

TEST(PageStaffGroups, GrandStavesOfEngravedPagesAreBraced) {
  struct Case {
    const char* fixture;
    std::size_t per_system;
    std::size_t group_size;  // every system's staves in groups of this size
  };
  const Case cases[] = {
      {"ly_piano.pdf", 2, 2}, {"ms_cross.pdf", 2, 2}, {"ly_choir.pdf", 2, 1},  // a choir bracket, no brace
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const auto e = testing::engraved_page(c.fixture);
    ASSERT_EQ(e.staves.size() % c.per_system, 0u);
    // Zero staves would pass the remainder check above, and the comparison would then have no
    // groups to expect.
    ASSERT_FALSE(e.staves.empty());
    std::vector<Range> want;
    // With four staves and groups of two this gives {0, 2} and {2, 4}. No group crosses a system,
    // as each group size divides its staves per system.
    for (std::size_t i = 0; i < e.staves.size(); i += c.group_size) want.push_back({i, i + c.group_size});
    EXPECT_EQ(page_staff_groups(staff_records(e, c.per_system), e.page), want);
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
