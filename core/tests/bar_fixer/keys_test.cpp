// The keys of confirmed bars and notes and of bar verdicts: one form is
// written, and keys stored in the older form without the identity are still
// read.
#include <gtest/gtest.h>

#include "tolvarine/core/bar_fixer/doubts.hpp"

namespace tolvarine::core {
namespace {

TEST(BarKeys, OneFormWrittenBothRead) {
  EXPECT_EQ(bar_key_text("ana", "abc123", 2, 1, 7), "ana|abc123|2|1|7|0.1.0");
  const std::set<std::string> stored = {"ana|abc123|2|1|7|0.1.0", "abc123|3|0|4|0.1.0",
                                        "abc123|3|0|4|0.1.0|0.5000|0.2500"};
  EXPECT_TRUE(holds_bar_key(stored, "ana", "abc123", 2, 1, 7));
  EXPECT_TRUE(holds_bar_key(stored, "ana", "abc123", 3, 0, 4)) << "the older form";
  EXPECT_TRUE(holds_bar_key(stored, "ana", "abc123", 3, 0, 4, "|0.5000|0.2500")) << "a note of the older form";
  EXPECT_FALSE(holds_bar_key(stored, "bo", "abc123", 2, 1, 7)) << "another identity";
  EXPECT_FALSE(holds_bar_key(stored, "ana", "", 2, 1, 7));
  EXPECT_FALSE(holds_bar_key(stored, "ana", "abc123", 2, 1, 8));

  const std::map<std::string, AuditionVerdict> verdicts = {{"abc123|0|0|3|0.1.0", AuditionVerdict::down},
                                                           {"ana|abc123|0|0|4|0.1.0", AuditionVerdict::up}};
  EXPECT_EQ(stored_bar_verdict(verdicts, "ana", "abc123", 0, 0, 3), AuditionVerdict::down);
  EXPECT_EQ(stored_bar_verdict(verdicts, "ana", "abc123", 0, 0, 4), AuditionVerdict::up);
  EXPECT_FALSE(stored_bar_verdict(verdicts, "ana", "abc123", 0, 0, 5));
  EXPECT_FALSE(stored_bar_verdict(verdicts, "ana", "", 0, 0, 3));
}

}  // namespace
}  // namespace tolvarine::core
