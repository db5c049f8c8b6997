// The instrument profile's small operations.

#include "tolvarine/core/settings/instrument_profile.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tolvarine::core {
namespace {

using K = InstrumentKind;

// Toggling adds a kind that is absent and takes out one that is present. Piano is added after
// Voice, yet the result equals {Piano, Voice}: the order of adding does not count in the
// comparison.
TEST(InstrumentProfile, ATogglePairLeavesTheProfileAsItWas) {
  InstrumentProfile profile{K::Voice};
  toggle_instrument_profile(profile, K::Piano);
  EXPECT_TRUE(instrument_set_contains(profile, K::Piano));
  EXPECT_EQ(profile, (InstrumentProfile{K::Piano, K::Voice}));
  toggle_instrument_profile(profile, K::Piano);
  EXPECT_EQ(profile, InstrumentProfile{K::Voice});
  EXPECT_FALSE(instrument_set_contains(profile, K::Piano));
}

// Neither case nor blanks are forgiven: "piano" and "Piano " with a trailing space give no kind,
// as do the empty and the unknown name.
TEST(InstrumentProfile, NamesAreExact) {
  const struct {
    const char* name;
    std::optional<K> kind;
  } cases[] = {{"Piano", K::Piano},     {"Guitar", K::Guitar},    {"Strings", K::Strings}, {"Voice", K::Voice},
               {"piano", std::nullopt}, {"Piano ", std::nullopt}, {"", std::nullopt},      {"Violin", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(instrument_family_from_name(c.name), c.kind) << c.name;
}

// With the filter off everything matches, even an empty profile or list. With it on, one shared
// name is enough, and an empty side never matches.
TEST(InstrumentProfile, NameListsMatchTheProfileOnlyWhileTheFilterIsOn) {
  const std::vector<std::string> guitar_and_voice{"Guitar", "Voice"};
  const std::vector<std::string> none;
  const struct {
    const char* what;
    InstrumentProfile profile;
    // Points at the two vectors above, which have to outlive the table.
    const std::vector<std::string>* names;
    bool filter_on;
    bool matches;
  } cases[] = {
      {"filter off, empty profile", {}, &guitar_and_voice, false, true},
      {"filter off, empty list", {K::Piano}, &none, false, true},
      {"filter on, empty profile", {}, &guitar_and_voice, true, false},
      {"filter on, empty list", {K::Guitar}, &none, true, false},
      {"filter on, a shared name", {K::Piano, K::Voice}, &guitar_and_voice, true, true},
      {"filter on, no shared name", {K::Piano, K::Strings}, &guitar_and_voice, true, false},
  };
  for (const auto& c : cases) EXPECT_EQ(profile_matches_names(c.profile, *c.names, c.filter_on), c.matches) << c.what;
}

}  // namespace
}  // namespace tolvarine::core
