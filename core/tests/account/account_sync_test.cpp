// Which side wins when the account's lists are reconciled, and the bodies
// that carry them.

#include "tolvarine/core/account/account_sync.hpp"

#include <gtest/gtest.h>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/core/tools/favorites.hpp"

namespace tolvarine::core {
namespace {

TEST(AccountSyncRules, FavouritesDecision) {
  const std::vector<std::string> defaults = effective_favorite_names(HistoryConfig{});
  struct Case {
    std::vector<std::string> local;
    std::int64_t local_ms;
    bool dirty;
    std::optional<std::string> local_account;
    RemoteFavorites remote;
    SyncDecision decision;
  };
  const Case cases[] = {
      // A new device with the default list takes the stored one.
      {{}, 0, false, std::nullopt, {{"pen"}, 50}, SyncDecision::TakeRemote},
      // Changed offline, newer than the service's: kept and sent.
      {{"pen", "eraser"}, 90, true, "a@x", {{"pen"}, 50}, SyncDecision::KeepLocal},
      // The same list, not dirty: in step.
      {{"pen"}, 10, false, "a@x", {{"pen"}, 50}, SyncDecision::InStep},
      // Dirty but not newer: the service's wins.
      {{"eraser"}, 40, true, "a@x", {{"pen"}, 50}, SyncDecision::TakeRemote},
      // Another account's list is replaced even when dirty.
      {{"eraser"}, 90, true, "b@x", {{"pen"}, 50}, SyncDecision::TakeRemote},
      // The defaults on both sides.
      {{}, 0, false, "a@x", {{}, 0}, SyncDecision::InStep},
      {defaults, 5, false, "a@x", {{}, 0}, SyncDecision::InStep},
      // A dirty list the service never stored stays.
      {{"pen"}, 0, true, "a@x", {{}, 0}, SyncDecision::InStep},
  };
  int index = 0;
  for (const auto& c : cases) {
    HistoryConfig config;
    config.favorite_tools = c.local;
    config.favorite_tools_changed_at_ms = c.local_ms;
    config.favorite_tools_dirty = c.dirty;
    config.favorite_tools_account = c.local_account;
    EXPECT_EQ(favorites_sync_decision(config, "a@x", c.remote), c.decision) << "case " << index++;
  }
  HistoryConfig config;
  std::vector<std::string> many;
  for (int i = 0; i < 70; ++i) many.push_back("t" + std::to_string(i % 66));
  adopt_remote_favorites(config, "a@x", {many, 7});
  EXPECT_EQ(config.favorite_tools.size(), 64u);
  EXPECT_EQ(config.favorite_tools_account, "a@x");
  adopt_remote_favorites(config, "a@x", {{}, 0});
  EXPECT_EQ(config.favorite_tools, defaults);
}

TEST(AccountSyncRules, OverridesDecisionAndBody) {
  struct Case {
    std::string text;
    OverrideSyncMark mark;
    std::int64_t remote_ms;
    SyncDecision decision;
  };
  const Case cases[] = {
      {"", {10, true}, 5, SyncDecision::KeepLocal},
      {"", {10, false}, 5, SyncDecision::InStep},
      {"", {10, true}, 20, SyncDecision::TakeRemote},
      {"", {10, false}, 10, SyncDecision::InStep},
      {"", {0, true}, 0, SyncDecision::KeepLocal},
      {R"({"glyphs":[1]})", {0, false}, 0, SyncDecision::KeepLocal},
      {R"({"glyphs":[],"fonts":{},"x":null})", {0, false}, 0, SyncDecision::InStep},
      {"[1]", {0, false}, 0, SyncDecision::InStep},
  };
  for (const auto& c : cases)
    EXPECT_EQ(override_sync_decision(c.text, c.mark, {JsonValue{}, c.remote_ms}), c.decision) << c.text;

  EXPECT_EQ(base::json::to_text(override_sync_body("", 3)), R"({"changed_at_ms":3,"overrides":{}})");
  EXPECT_EQ(base::json::to_text(override_sync_body("[1,2]", 3)), R"({"changed_at_ms":3,"overrides":{}})");
  EXPECT_EQ(base::json::to_text(override_sync_body(R"({"glyphs":[],"fonts":[]})", 4)),
            R"({"changed_at_ms":4,"overrides":{"fonts":[],"glyphs":[]}})");

  HistoryConfig config;
  config.score_overrides["a@x"] = "{\"fonts\":[1]}";
  apply_remote_overrides(config, "a@x", {base::json::read_document<JsonValue>("{}").value(), 9});
  EXPECT_FALSE(config.score_overrides.contains("a@x"));
  EXPECT_EQ(config.score_overrides_sync["a@x"], (OverrideSyncMark{9, false}));
  apply_remote_overrides(config, "a@x", {base::json::read_document<JsonValue>(R"({"b":1,"a":2})").value(), 10});
  EXPECT_EQ(config.score_overrides["a@x"], R"({"a":2,"b":1})");
}

}  // namespace
}  // namespace tolvarine::core
