// The keys of confirmed bars and notes and of bar verdicts: one form is
// written, document key first, and keys stored in the form with the score's
// identity in front are still read, and taken out when a confirmation is
// taken back.
#include <gtest/gtest.h>

#include "patch_engine/lilypond_score.hpp"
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

TEST(BarKeys, AConfirmedPageListsOnlyItsDoubtfulBarsTheUserSaidAreCorrect) {
  // A bar of the LilyPond score's first page refused and said correct, one
  // of the second page refused only; a bar read without doubt is never
  // listed, even with its key in the set.
  auto carried = std::make_shared<score_reader::Carried>();
  carried->pages = patch_test::score().pages;
  ASSERT_GE(carried->pages.size(), 2u);
  auto& measures = carried->pages[0].measures;
  const std::size_t read = patch_test::measure_with(carried->pages[0], 4);
  const std::size_t refused = patch_test::measure_with(carried->pages[0], 1);
  measures.at(refused).music = tl::unexpected(score_reader::Culprit::UnknownGlyph);
  ASSERT_FALSE(carried->pages[1].measures.empty());
  carried->pages[1].measures[0].music = tl::unexpected(score_reader::Culprit::Tuplet);
  const HostReading reading{carried, std::make_shared<const std::string>("abc")};
  const auto doubt = bar_doubt(*carried, 0, refused);
  ASSERT_TRUE(doubt);
  const auto staff = static_cast<std::uint32_t>(measures[read].staff);
  std::uint32_t read_place = 1;
  for (std::size_t m = 0; m < read; ++m) read_place += measures[m].staff == staff ? 1 : 0;

  std::set<std::string> bars = {bar_key_text("abc", 0, doubt->staff, doubt->bar_on_staff),
                                bar_key_text("abc", 0, staff, read_place)};
  std::set<std::string> notes;
  const ConfirmationSets sets{"ana", bars, notes};
  using Bars = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  EXPECT_EQ(page_confirmed_bars(reading, sets, 0), (Bars{{doubt->staff, doubt->bar_on_staff}}));
  EXPECT_TRUE(page_confirmed_bars(reading, sets, 1).empty()) << "its refused bar was not said correct";
  EXPECT_TRUE(page_confirmed_bars(reading, sets, carried->pages.size()).empty()) << "past the last page";
  EXPECT_TRUE(page_confirmed_bars({carried, nullptr}, sets, 0).empty()) << "a score without its key";
  std::set<std::string> none;
  EXPECT_TRUE(page_confirmed_bars(reading, {"ana", none, notes}, 0).empty());
}

}  // namespace
}  // namespace tolvarine::core
