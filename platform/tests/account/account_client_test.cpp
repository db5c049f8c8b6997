// The account client as the frame drives it: a new user signs up by e-mail,
// enters the mailed code and is signed in under their name, the session is
// kept in the store and restored by the next run, and signing out clears it.

#include "tolvarine/platform/account/account_client.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "service/test_service.hpp"
#include "tolvarine/base/worker_threads.hpp"

namespace tolvarine::platform {
namespace {

using testing::TestService;

class AccountClientFlow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service_ = new TestService(); }
  static void TearDownTestSuite() { delete service_; }
  void SetUp() override { service_->reset(); }
  AccountClientSetup setup() {
    return {service_->shared_transport(), [] { return service_->base_url(); }, [this] { ++repaints_; }, nullptr, true};
  }
  // The frames after the jobs ended: every event applied.
  bool settle(AccountClient& client, CredentialStore& store) {
    workers_.wait_idle();
    return client.poll(store, core::AccountClock::now());
  }
  static TestService* service_;
  base::WorkerThreads workers_;
  std::atomic<int> repaints_ = 0;
};
TestService* AccountClientFlow::service_ = nullptr;

TEST_F(AccountClientFlow, ANewUserSignsUpByEmailAndIsNamed) {
  MemoryCredentialStore store;
  AccountClient client(setup(), workers_);
  client.sign_up("newbie@example.test", "newbie", "long enough", "long enough");
  EXPECT_FALSE(settle(client, store));
  ASSERT_EQ(std::get<core::session_state::AwaitingEmailCode>(client.state().session).email, "newbie@example.test");
  client.verify_email_code("newbie@example.test", "000000");
  settle(client, store);
  // A wrong code stays on the code's wait, with the reason.
  EXPECT_EQ(std::get<core::session_state::AwaitingEmailCode>(client.state().session).error,
            "That code is not right. Check the email and try again.");
  client.verify_email_code("newbie@example.test", service_->mailed_code("newbie@example.test"));
  EXPECT_TRUE(settle(client, store));
  ASSERT_NE(client.session(), nullptr);
  EXPECT_EQ(core::signed_in_as_text(*client.session()), "Signed in as newbie@example.test");
  EXPECT_EQ(core::user_display_name(*client.session()), "newbie");
  EXPECT_GE(repaints_, 3);
  auto saved = store.load();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->email, "newbie@example.test");

  // The next run restores the session and learns the account again.
  AccountClient next_run(setup(), workers_);
  next_run.restore(store, core::AccountClock::now());
  ASSERT_NE(next_run.session(), nullptr);
  settle(next_run, store);
  EXPECT_EQ(next_run.session()->username, "newbie");

  next_run.sign_out(store);
  EXPECT_EQ(next_run.session(), nullptr);
  EXPECT_FALSE(store.load());
  // A session the service no longer accepts signs out at the next refresh.
  MemoryCredentialStore stale;
  ASSERT_TRUE(stale.save({"expired-token", "newbie@example.test"}));
  AccountClient stale_run(setup(), workers_);
  stale_run.restore(stale, core::AccountClock::now());
  settle(stale_run, stale);
  EXPECT_EQ(stale_run.session(), nullptr);
}

TEST_F(AccountClientFlow, RecoveryUserNameAndProviders) {
  service_->add_user("old@example.test", "forgotten!", "");
  MemoryCredentialStore store;
  AccountClient client(setup(), workers_);
  client.fetch_providers();
  client.send_recovery_code(" Old@Example.test ");
  settle(client, store);
  EXPECT_TRUE(client.state().providers.google);
  ASSERT_EQ(std::get<core::session_state::AwaitingRecoveryCode>(client.state().session).email, "old@example.test");
  client.reset_password("old@example.test", service_->mailed_code("old@example.test"), "remembered", "remembered");
  EXPECT_TRUE(settle(client, store));
  ASSERT_NE(client.session(), nullptr);
  EXPECT_TRUE(client.session()->needs_username);
  client.set_account_username("old_timer");
  EXPECT_TRUE(client.state().username_prompt_busy);
  settle(client, store);
  EXPECT_FALSE(client.state().username_prompt_busy);
  EXPECT_EQ(client.session()->username, "old_timer");
  EXPECT_FALSE(client.session()->needs_username);
}

}  // namespace
}  // namespace tolvarine::platform
