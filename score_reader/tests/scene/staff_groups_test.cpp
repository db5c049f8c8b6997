// Staff groups of a system and the matching of short staff names.

#include <gtest/gtest.h>

#include <vector>

#include "scene/staff_groups.hpp"

namespace tolvarine::score_reader {
namespace {

TEST(StaffNamesMatch, AbbreviationsStandForTheNamesTheyShorten) {
  struct Case {
    const char* short_name;
    const char* long_name;
    bool match;
  };
  const Case cases[] = {
      {"Vln. 1", "Violin 1", true},        {"Vln. 2", "Violin 1", false},
      {"Vc.", "Violoncello", true},        {"Vc.", "Cello", true},
      {"Vla.", "Viola", true},             {"Vla.", "Violoncello", false},
      {"Vln.", "Violoncello", false},      {"Hn. II", "Horn 2", true},
      {"Hn. 2", "Horn in F 2", true},      {"1", "Violin 1", false},
      {"Piano", "Piano", true},            {"Pno.", "Piano", true},
      {"1 Vln.", "Violin 1", false},       {"", "Piano", false},
      {"Vln. (I)", "Violin I", true},      {"ФЛ.", "Флейта", true},
      {"Ob. 1", "Oboe", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(staff_names_match(c.short_name, c.long_name), c.match) << c.short_name << " / " << c.long_name;
  EXPECT_EQ(name_tokens("Violin (II), Solo"), (std::vector<std::string>{"violin", "ii", "solo"}));
  EXPECT_EQ(name_tokens("CELLO\u00a01"), (std::vector<std::string>{"violoncello", "1"}));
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

}  // namespace
}  // namespace tolvarine::score_reader
