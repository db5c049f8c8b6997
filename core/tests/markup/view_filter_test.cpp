/*
 * Checks which markup a viewer sees, given its author, the time held in its id and the chosen
 * scope. Records carry no separate timestamp here: the tests write a millisecond time into a
 * version-7 UUID, and the filter reads it back from the id. Ids without such a time take their own
 * path through the recency and timeline rules.
 */
#include "tolvarine/core/markup/view_filter.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tolvarine::core {
namespace {

// A version-7 UUID made at the given Unix millisecond.
std::string uuid7(std::uint64_t ms, char version = '7') {
  static const char* hex = "0123456789abcdef";
  std::string u = "00000000-0000-7abc-8def-0123456789ab";
  // Writes 12 hex digits from the lowest up, walking left from index 12 and stepping over the dash
  // at 8. For 0x0123456789AB the id starts with 01234567-89ab.
  for (int i = 11, pos = 12; i >= 0; --i, --pos) {
    if (pos == 8) --pos;
    u[static_cast<std::size_t>(pos)] = hex[ms & 15];
    ms >>= 4;
  }
  // Index 14 holds the version digit, so passing '4' gives an id whose time must not be read.
  u[14] = version;
  return u;
}

constexpr std::uint64_t kNow = 1'800'000'000;  // seconds

TEST(MarkupViewFilter, VersionSevenTime) {
  const std::string u = uuid7(0x0123456789ABu);
  struct Case {
    std::string id;
    std::uint64_t ms;
  } cases[] = {
      {u, 0x0123456789ABu},
      {"piano-guide-" + u, 0x0123456789ABu},
      {"stroke_" + u, 0},
      {"stroke-" + uuid7(5, '4'), 0},
      {"01234567-89AB-7ABC-8DEF-0123456789AB", 0x0123456789ABu},
      {u.substr(1), 0},
      {"stroke-0123456g-89ab-7abc-8def-0123456789ab", 0},
  };
  // A result of 0 means no time was found. A prefix must end in a dash, so "stroke_" fails, while
  // upper-case hex digits are accepted.
  for (const Case& c : cases) EXPECT_EQ(uuid7_millis_from_id(c.id), c.ms) << c.id;
}

TEST(MarkupViewFilter, Ownership) {
  EXPECT_FALSE(is_own_record("   ", "   "));
  EXPECT_FALSE(is_own_record("", ""));
  // U+3000 is the ideographic space, so blank means more than ASCII spaces. Two equal blank names
  // still prove no ownership.
  EXPECT_FALSE(is_own_record("\u3000", "\u3000"));
  EXPECT_TRUE(is_own_record(" ann", " ann"));
  // Names are compared untrimmed: a leading space makes a different author.
  EXPECT_FALSE(is_own_record("ann", " ann"));
  EXPECT_TRUE(author_differs(true, "bob", "ann"));
  EXPECT_FALSE(author_differs(false, "bob", "ann"));
  EXPECT_TRUE(author_matches_or_unfiltered("bob", "ann", false));
  EXPECT_FALSE(author_matches_or_unfiltered("bob", "ann", true));
  EXPECT_TRUE(author_matches_or_unfiltered("ann", "ann", true));
}

TEST(MarkupViewFilter, Scopes) {
  auto shows = [](ScoreViewScope scope, std::string_view author, std::string_view user) {
    return markup_passes_view_filter({false, 0, scope, RecencyFilter::AllTime}, "x", author, user, kNow);
  };
  EXPECT_FALSE(shows(ScoreViewScope::Mine, "   ", "   "));
  // A record with a blank author is nobody's own, so it appears under Others even when the user
  // name is equally blank.
  EXPECT_TRUE(shows(ScoreViewScope::Others, "   ", "   "));
  EXPECT_TRUE(shows(ScoreViewScope::Mine, "ann", "ann"));
  EXPECT_FALSE(shows(ScoreViewScope::Others, "ann", "ann"));
  EXPECT_FALSE(shows(ScoreViewScope::Clean, "ann", "ann"));
  EXPECT_TRUE(shows(ScoreViewScope::All, "bob", "ann"));
}

TEST(MarkupViewFilter, RecencyAndTimeline) {
  const auto made = [](std::int64_t ago_secs) {
    // The subtraction is signed so that a negative age gives a time in the future; the result is
    // scaled from seconds to milliseconds.
    return "stroke-" + uuid7(static_cast<std::uint64_t>(static_cast<std::int64_t>(kNow) - ago_secs) * 1000);
  };
  const std::string v4 = "stroke-" + uuid7(5, '4');
  struct Case {
    RecencyFilter recency;
    std::string id;
    bool shown;
  } cases[] = {
      {RecencyFilter::Today, made(86'400), true},
      {RecencyFilter::Today, made(86'401), false},
      {RecencyFilter::SevenDays, made(604'800), true},
      {RecencyFilter::SevenDays, made(604'801), false},
      {RecencyFilter::Archive, "no-uuid", true},
      {RecencyFilter::Archive, made(29 * 86'400), false},
      {RecencyFilter::Archive, made(30 * 86'400), true},
      {RecencyFilter::Today, v4, false},
      {RecencyFilter::SevenDays, v4, false},
      {RecencyFilter::Archive, v4, true},
      {RecencyFilter::Today, made(-3600), true},
      {RecencyFilter::Archive, made(-3600), false},
  };
  // Today and SevenDays include their exact limit, and Archive starts at exactly 30 days. An id
  // without a time passes only Archive, and a future time counts as recent.
  for (const Case& c : cases)
    EXPECT_EQ(markup_passes_view_filter({false, 0, ScoreViewScope::All, c.recency}, c.id, "a", "a", kNow), c.shown)
        << recency_filter_text(c.recency) << " " << c.id;

  const MarkupViewFilter timeline{true, 5'000, ScoreViewScope::All, RecencyFilter::AllTime};
  EXPECT_TRUE(markup_passes_view_filter(timeline, "s-" + uuid7(5'000), "a", "a", kNow));
  EXPECT_FALSE(markup_passes_view_filter(timeline, "s-" + uuid7(5'001), "a", "a", kNow));
  // The timeline hides what was made after its cursor, 5'000 ms inclusive, but an undated id stays
  // visible.
  EXPECT_TRUE(markup_passes_view_filter(timeline, v4, "a", "a", kNow));
  EXPECT_EQ(score_view_scope_text(ScoreViewScope::Clean), "Clean Score");
}

}  // namespace
}  // namespace tolvarine::core
