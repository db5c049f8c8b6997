// The stored form of the system split and merge corrections.

#include "tolvarine/core/score_map/system_overrides.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

TEST(SystemOverrides, WrittenCompactlyAndReadBack) {
  const SystemOverride split{3, SystemSplit{1, 2}};
  // The page is the largest 64-bit unsigned number. A passage through a double would round it, so
  // it has to be written and read as an integer.
  const SystemOverride merge{18446744073709551615u, SystemMerge{0}};
  EXPECT_EQ(write_system_override(split), R"({"page":3,"edit":{"split":{"system":1,"after":2}}})");
  EXPECT_EQ(write_system_override(merge), R"({"page":18446744073709551615,"edit":{"merge":{"system":0}}})");
  for (const auto& r : {split, merge}) EXPECT_EQ(system_override_from_json(write_system_override(r)), r);
}

TEST(SystemOverrides, ReadingRules) {
  const std::optional<SystemOverride> none;
  const SystemOverride merge{4, SystemMerge{2}};
  struct Case {
    const char* text;
    std::optional<SystemOverride> record;
  };
  // A record is an object with its keys in any order, or a list of exactly two elements. Unknown
  // keys are skipped, so "after" does no harm inside a merge, but a repeated known key or a second
  // edit kind makes the record unreadable.
  const Case cases[] = {
      {R"({"edit":{"merge":{"system":2}},"page":4})", merge},
      {R"({"page":4,"note":[1,{"a":2}],"edit":{"merge":{"system":2,"after":9}}})", merge},
      {R"( [4, {"merge":{"system":2}}] )", merge},
      {R"([4, {"split":{"after":0,"system":2,"x":null}}])", SystemOverride{4, SystemSplit{2, 0}}},
      {R"([4])", none},
      {R"([4, {"merge":{"system":2}}, 5])", none},
      {R"({"page":-1,"edit":{"merge":{"system":2}}})", none},
      {R"({"page":1.5,"edit":{"merge":{"system":2}}})", none},
      {R"({"page":4,"edit":"merge"})", none},
      {R"({"page":4,"edit":{}})", none},
      {R"({"page":4,"edit":{"merge":{"system":2},"split":{"system":1,"after":1}}})", none},
      {R"({"page":4,"edit":{"join":{"system":2}}})", none},
      {R"({"page":4,"edit":{"merge":2}})", none},
      {R"({"page":4,"edit":{"split":{"system":2}}})", none},
      {R"({"page":4,"edit":{"merge":{"system":2,"system":3}}})", none},
      {R"({"page":4,"page":4,"edit":{"merge":{"system":2}}})", none},
      {R"({"edit":{"merge":{"system":2}}})", none},
      {R"("split")", none},
      {R"(7)", none},
  };
  for (const Case& c : cases) EXPECT_EQ(system_override_from_json(c.text), c.record) << c.text;
}

TEST(SystemOverrides, ListsKeepTheReadableRecords) {
  struct Case {
    const char* text;
    std::vector<SystemOverride> list;
  };
  // A record that is valid JSON but not readable, here the one with page "x", is left out and its
  // neighbours stay. A value that is no list gives an empty list and no error.
  const Case cases[] = {
      {R"([{"page":1,"edit":{"merge":{"system":0}}}, {"page":"x"}, [2,{"split":{"system":1,"after":3}}]])",
       {{1, SystemMerge{0}}, {2, SystemSplit{1, 3}}}},
      {R"({"page":1,"edit":{"merge":{"system":0}}})", {}},
      {R"([])", {}},
  };
  for (const Case& c : cases) {
    base::json::Reader r(c.text);
    auto list = read_system_override_list(r);
    ASSERT_TRUE(list) << c.text;
    EXPECT_EQ(*list, c.list) << c.text;
    // Shows that the reader stands at the end of the text, so skipped records and a skipped
    // non-list value were consumed whole and a caller can go on reading after them.
    EXPECT_TRUE(r.finish()) << c.text;
  }
  // Broken syntax is different from an unreadable record: there is no way to find the next
  // element, so the whole read fails.
  base::json::Reader broken(R"([{"page":1)");
  EXPECT_FALSE(read_system_override_list(broken));
}

}  // namespace
}  // namespace tolvarine::core
