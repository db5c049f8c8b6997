// The account's synced lists over frames, against the local test service.

#include "tolvarine/core/account/account_sync.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "service/test_service.hpp"
#include "tolvarine/core/account/moderation.hpp"
#include "tolvarine/core/tools/favorites.hpp"

namespace tolvarine::platform {
namespace {

using testing::TestService;
using Clock = std::chrono::steady_clock;

class AccountSyncing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service_ = new TestService(); }
  static void TearDownTestSuite() { delete service_; }
  void SetUp() override {
    service_->reset();
    token_ = service_->add_user("kai@example.test", "pw", "kai");
    account_ = core::SessionReply{token_, "kai@example.test", std::nullopt, "kai", false};
  }
  // The jobs run on worker threads as in the program; each step waits for
  // the ones it started, so the next step sees their answers.
  core::AccountSync make_sync() {
    return core::AccountSync(service_->shared_transport(),
                             [this](std::function<void()> job) { jobs_.emplace_back(std::move(job)); });
  }
  core::SyncEffects step(core::AccountSync& sync, core::HistoryConfig& config, Clock::time_point now,
                         bool signed_in = true) {
    auto effects = sync.step(config, signed_in ? &account_ : nullptr, service_->base_url(), now);
    for (auto& job : jobs_) job.join();
    jobs_.clear();
    return effects;
  }
  core::JsonValue stored() { return service_->control("GET", "/_test/state?email=kai%40example.test"); }
  static TestService* service_;
  std::string token_;
  core::SessionReply account_;
  std::vector<std::thread> jobs_;
};
TestService* AccountSyncing::service_ = nullptr;

TEST_F(AccountSyncing, FavouritesFollowTheAccount) {
  ASSERT_TRUE(core::push_remote_favorites(service_->transport(), service_->base_url(), token_, {"pen", "eraser"}, 500));
  core::HistoryConfig config;  // a new device: the default list
  auto sync = make_sync();
  auto t = Clock::now();
  step(sync, config, t);                 // fetch
  auto effects = step(sync, config, t);  // decision: the stored list
  EXPECT_TRUE(effects.favorites_changed);
  EXPECT_EQ(config.favorite_tools, (std::vector<std::string>{"pen", "eraser"}));
  EXPECT_EQ(config.favorite_tools_account, "kai@example.test");

  // A local change is pushed; the echo clears the dirty mark.
  config.favorite_tools = {"pen"};
  config.favorite_tools_changed_at_ms = core::next_favorites_change_time(config.favorite_tools_changed_at_ms, 900);
  config.favorite_tools_dirty = true;
  sync.favorites_changed();
  step(sync, config, t);
  step(sync, config, t);
  EXPECT_FALSE(config.favorite_tools_dirty);
  EXPECT_EQ(*core::json_member(stored(), "favorites"),
            base::json::read_document<core::JsonValue>(R"({"tools":["pen"],"changed_at_ms":900})").value());

  // A failed push waits 30 seconds before the next.
  service_->script("PUT", "/api/user/favorite-tools", 500, "");
  config.favorite_tools = {"pen", "ruler"};
  config.favorite_tools_changed_at_ms = 901;
  config.favorite_tools_dirty = true;
  sync.favorites_changed();
  step(sync, config, t);  // the push fails
  step(sync, config, t);  // its failure read
  auto before = service_->requests().size();
  step(sync, config, t + std::chrono::seconds(29));
  EXPECT_EQ(service_->requests().size(), before);
  step(sync, config, t + std::chrono::seconds(31));
  step(sync, config, t + std::chrono::seconds(31));
  EXPECT_FALSE(config.favorite_tools_dirty);
}

TEST_F(AccountSyncing, OverridesFollowTheAccount) {
  core::HistoryConfig config;
  config.score_overrides["kai@example.test"] = R"({"glyphs":[{"font":"F","print":"p","score":"s","target":"t"}]})";
  config.score_overrides_sync["kai@example.test"] = {700, true};
  auto sync = make_sync();
  auto t = Clock::now();
  step(sync, config, t);  // fetch: the service has none
  step(sync, config, t);  // keep the local set, push
  step(sync, config, t);  // the echo
  EXPECT_FALSE(config.score_overrides_sync["kai@example.test"].dirty);
  EXPECT_EQ(core::json_integer(*core::json_member(stored(), "overrides"), "changed_at_ms"), 700);

  // Another device stores a newer set; the next sign-in takes it.
  ASSERT_TRUE(core::push_score_overrides(service_->transport(), service_->base_url(), token_, "{}", 800));
  auto next_run = make_sync();
  step(next_run, config, t);
  step(next_run, config, t);
  EXPECT_FALSE(config.score_overrides.contains("kai@example.test"));
  EXPECT_EQ(config.score_overrides_sync["kai@example.test"], (core::OverrideSyncMark{800, false}));
  // Signed out nothing is asked.
  auto before = service_->requests().size();
  auto signed_out = make_sync();
  step(signed_out, config, t, false);
  EXPECT_EQ(service_->requests().size(), before);
}

TEST_F(AccountSyncing, BlockedUsersMergeAndRefusalsShow) {
  ASSERT_TRUE(core::post_user_block(service_->transport(), service_->base_url(), token_, "remote_one"));
  core::HistoryConfig config;
  config.blocked_users = {"local_one"};
  auto sync = make_sync();
  auto t = Clock::now();
  step(sync, config, t);                 // fetch
  auto effects = step(sync, config, t);  // merge, send the local name
  EXPECT_TRUE(effects.save_settings);
  EXPECT_EQ(config.blocked_users, (std::vector<std::string>{"local_one", "remote_one"}));
  EXPECT_EQ(core::json_array(stored(), "blocks")->size(), 2u);

  EXPECT_TRUE(sync.block_user(config, " @new_one ", &account_, service_->base_url()));
  EXPECT_EQ(config.blocked_users.back(), "remote_one");
  step(sync, config, t);
  EXPECT_EQ(core::json_array(stored(), "blocks")->size(), 3u);

  // The service refuses an unblock: the user is told, and the list is the service's.
  service_->script("DELETE", "/api/moderation/blocks/remote_one", 503, R"({"error":"Moderation is down."})");
  sync.unblock_user(config, "Remote_One", &account_, service_->base_url());
  EXPECT_EQ(config.blocked_users, (std::vector<std::string>{"local_one", "new_one"}));
  step(sync, config, t);
  effects = step(sync, config, t);
  EXPECT_EQ(effects.block_error, "Moderation is down.");
  EXPECT_EQ(config.blocked_users, (std::vector<std::string>{"local_one", "new_one", "remote_one"}));
  // Signed out, blocking still works locally.
  EXPECT_TRUE(sync.block_user(config, "offline_one", nullptr, service_->base_url()));
  EXPECT_EQ(config.blocked_users.size(), 4u);
  // A block the service alone holds is lifted there too; a blank name asks nothing.
  ASSERT_TRUE(core::post_user_block(service_->transport(), service_->base_url(), token_, "service_only"));
  const std::size_t held = core::json_array(stored(), "blocks")->size();
  const auto finish_jobs = [&] {
    for (auto& job : jobs_) job.join();
    jobs_.clear();
  };
  sync.unblock_user(config, "  @Service_Only ", &account_, service_->base_url());
  finish_jobs();
  EXPECT_EQ(core::json_array(stored(), "blocks")->size(), held - 1);
  EXPECT_EQ(config.blocked_users.size(), 4u);
  const std::size_t requests = service_->requests().size();
  sync.unblock_user(config, " @ ", &account_, service_->base_url());
  finish_jobs();
  EXPECT_EQ(service_->requests().size(), requests);
}

}  // namespace
}  // namespace tolvarine::platform
