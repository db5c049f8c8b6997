#include "tolvarine/base/boxed_optional.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/base/json_writer.hpp"

namespace tolvarine::base {
namespace {

// A copy holds a value of its own; the value reads and writes as an
// optional's does.
TEST(BoxedOptional, CopiesItsValueAndReadsAsAnOptional) {
  BoxedOptional<std::vector<int>> a = std::vector<int>{1, 2};
  BoxedOptional<std::vector<int>> b = a;
  b->push_back(3);
  EXPECT_EQ(a->size(), 2u);
  EXPECT_FALSE(a == b);
  b = std::nullopt;
  EXPECT_FALSE(b);
  EXPECT_TRUE(b == std::nullopt);
  b = std::optional<std::vector<int>>(std::vector<int>{1, 2});
  EXPECT_TRUE(a == b);
  EXPECT_EQ(json::to_text(a), "[1,2]");
  EXPECT_EQ(json::to_text(BoxedOptional<int>{}), "null");
  const auto read = json::read_document<BoxedOptional<std::vector<int>>>("[4]");
  ASSERT_TRUE(read);
  EXPECT_EQ(**read, std::vector<int>{4});
  EXPECT_FALSE(*json::read_document<BoxedOptional<int>>("null"));
}

}  // namespace
}  // namespace tolvarine::base
