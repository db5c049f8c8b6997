// The keys of confirmed bars and notes and of bar verdicts: one form is
// written, document key first, and keys stored in the form with the score's
// identity in front are still read, and taken out when a confirmation is
// taken back.
#include <gtest/gtest.h>

#include "tolvarine/core/audition/verdict_report.hpp"
#include "tolvarine/core/bar_fixer/doubts.hpp"

namespace tolvarine::core {
namespace {

TEST(BarKeys, OneFormWrittenBothRead) {
  // The verdicts and the confirmations write the same text for one bar.
  EXPECT_EQ(bar_key_text("abc123", 2, 1, 7), "abc123|2|1|7|0.1.0");
  EXPECT_EQ(audition::bar_verdict_key("abc123", 2, 1, 7), bar_key_text("abc123", 2, 1, 7));
  const auto named = std::make_shared<const std::string>("abc123");
  const HostReading reading{nullptr, named};
  EXPECT_EQ(bar_confirmation_key(reading, 2, 1, 7), "abc123|2|1|7|0.1.0");
  EXPECT_EQ(note_confirmation_key(reading, 3, 0, 4, {0.5f, 0.25f}), "abc123|3|0|4|0.1.0|0.5000|0.2500");

  const std::set<std::string> stored = {"abc123|2|1|7|0.1.0", "ana|abc123|3|0|4|0.1.0",
                                        "ana|abc123|3|0|5|0.1.0|0.5000|0.2500"};
  struct Case {
    const char* what;
    const char* identity;
    const char* document;
    std::uint64_t page, staff, bar;
    const char* suffix;
    bool held;
  };
  const Case cases[] = {
      {"the one form", "ana", "abc123", 2, 1, 7, "", true},
      {"the one form, whatever the identity", "bo", "abc123", 2, 1, 7, "", true},
      {"the identity form", "ana", "abc123", 3, 0, 4, "", true},
      {"a note of the identity form", "ana", "abc123", 3, 0, 5, "|0.5000|0.2500", true},
      {"the identity form of another identity", "bo", "abc123", 3, 0, 4, "", false},
      {"no document key", "ana", "", 2, 1, 7, "", false},
      {"another bar", "ana", "abc123", 2, 1, 8, "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(holds_bar_key(stored, c.identity, c.document, c.page, c.staff, c.bar, c.suffix), c.held) << c.what;

  std::map<std::string, AuditionVerdict> verdicts = {{"abc123|0|0|3|0.1.0", AuditionVerdict::down},
                                                     {"ana|abc123|0|0|4|0.1.0", AuditionVerdict::up}};
  EXPECT_EQ(stored_bar_verdict(verdicts, "ana", "abc123", 0, 0, 3), AuditionVerdict::down);
  EXPECT_EQ(stored_bar_verdict(verdicts, "ana", "abc123", 0, 0, 4), AuditionVerdict::up);
  EXPECT_FALSE(stored_bar_verdict(verdicts, "ana", "abc123", 0, 0, 5));
  EXPECT_FALSE(stored_bar_verdict(verdicts, "ana", "", 0, 0, 3));

  // The audition's look-up reads both; a new verdict goes in the one form and
  // is the one read from then on.
  audition::AuditionPassage passage;
  passage.page_index = 0;
  EXPECT_EQ(audition::bar_verdict_for(verdicts, "abc123", &passage, 0, 4, "ana"), 0);
  EXPECT_EQ(audition::bar_verdict_for(verdicts, "abc123", &passage, 0, 3, "ana"), 1);
  audition::record_bar_verdict(verdicts, audition::bar_verdict_key("abc123", 0, 0, 4), audition::BarVerdict::Down);
  EXPECT_TRUE(verdicts.contains("abc123|0|0|4|0.1.0"));
  EXPECT_EQ(audition::bar_verdict_for(verdicts, "abc123", &passage, 0, 4, "ana"), 1);
}

TEST(BarKeys, TakingBackRemovesBothForms) {
  const std::vector<std::string> keys = {"abc123|0|1|2|0.1.0"};
  EXPECT_EQ(keys_in_both_forms("ana", keys),
            (std::vector<std::string>{"abc123|0|1|2|0.1.0", "ana|abc123|0|1|2|0.1.0"}));
  EXPECT_TRUE(keys_in_both_forms("ana", {}).empty());
}

}  // namespace
}  // namespace tolvarine::core
