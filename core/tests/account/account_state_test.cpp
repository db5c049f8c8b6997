// The account client's state under the jobs' events, and the texts the
// account menu and panel show.

#include "tolvarine/core/account/account_state.hpp"

#include <gtest/gtest.h>

#include "tolvarine/base/json_reader.hpp"

namespace tolvarine::core {
namespace {

namespace ev = auth_event;
namespace st = session_state;

SessionReply session(std::string email = "ana@example.test") {
  return {"tok", std::move(email), std::nullopt, "ana", true};
}

TEST(AccountState, EventsMoveTheSession) {
  AccountState state;
  auto t0 = AccountClock::now();
  EXPECT_FALSE(apply_auth_event(state, ev::VerificationNeeded{"ana@example.test"}, t0));
  EXPECT_EQ(std::get<st::AwaitingEmailCode>(state.session).email, "ana@example.test");
  EXPECT_EQ(resend_seconds_left(state, t0 + std::chrono::milliseconds(10500)), 50u);
  EXPECT_EQ(resend_seconds_left(state, t0 + std::chrono::seconds(75)), 0u);
  EXPECT_TRUE(apply_auth_event(state, ev::SignedIn{session()}, t0));
  ASSERT_NE(signed_in_session(state), nullptr);
  // A name saved while signed in clears the prompt and the need for a name.
  state.username_prompt_busy = true;
  EXPECT_TRUE(apply_auth_event(state, ev::UsernameSaved{"ana_01"}, t0));
  EXPECT_EQ(signed_in_session(state)->username, "ana_01");
  EXPECT_FALSE(signed_in_session(state)->needs_username);
  EXPECT_FALSE(state.username_prompt_busy);
  // A sign-in then a sign-out in one frame ends signed out.
  EXPECT_FALSE(apply_auth_event(state, ev::SignedOut{}, t0));
  EXPECT_EQ(signed_in_session(state), nullptr);
  state.username_prompt_busy = true;
  EXPECT_FALSE(apply_auth_event(state, ev::UsernameSaved{"x"}, t0));
  EXPECT_FALSE(state.username_prompt_busy);
  // A refresh signs in only when nobody was signed in.
  EXPECT_TRUE(apply_auth_event(state, ev::AccountRefreshed{session()}, t0));
  EXPECT_FALSE(apply_auth_event(state, ev::AccountRefreshed{session()}, t0));
}

// A code refused, expired or not sent keeps the code's screen with the
// reason and its way to a new code: only a sign-up mailed one, so only then
// does the new one wait 60 seconds.
TEST(AccountState, TheCodeWaitKeepsItsErrorsAndKnowsWhetherACodeWasSent) {
  AccountState state;
  auto t0 = AccountClock::now();
  apply_auth_event(state, ev::VerificationNeeded{"ana@example.test", true}, t0);
  apply_auth_event(state, ev::Failed{"That code is not right. Check the email and try again."}, t0);
  const auto* waiting = std::get_if<st::AwaitingEmailCode>(&state.session);
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->error, "That code is not right. Check the email and try again.");
  EXPECT_TRUE(waiting->code_sent);
  EXPECT_EQ(resend_seconds_left(state, t0 + std::chrono::seconds(1)), 59u);
  apply_auth_event(state, ev::CodeResent{}, t0 + std::chrono::seconds(61));
  EXPECT_EQ(std::get<st::AwaitingEmailCode>(state.session).error, std::nullopt);
  EXPECT_EQ(resend_seconds_left(state, t0 + std::chrono::seconds(62)), 59u);
  clear_account_error(state);
  EXPECT_TRUE(std::holds_alternative<st::SignedOut>(state.session));

  // Signing in with an address not yet verified: nothing was mailed.
  apply_auth_event(state, ev::VerificationNeeded{"ana@example.test", false}, t0);
  EXPECT_FALSE(std::get<st::AwaitingEmailCode>(state.session).code_sent);
  EXPECT_EQ(resend_seconds_left(state, t0), 0u);
  // Outside a code's wait a failure is the failure screen.
  clear_account_error(state);
  apply_auth_event(state, ev::Failed{"Invalid e-mail or password."}, t0);
  EXPECT_EQ(std::get<st::Failed>(state.session).text, "Invalid e-mail or password.");
}

TEST(AccountState, RecoveryAndBrowserWaits) {
  AccountState state;
  auto t0 = AccountClock::now();
  apply_auth_event(state, ev::ResetFailed{"late"}, t0);  // not waiting: ignored
  EXPECT_TRUE(std::holds_alternative<st::SignedOut>(state.session));
  apply_auth_event(state, ev::RecoverySent{"eve@example.test"}, t0);
  apply_auth_event(state, ev::ResetFailed{"That code is not right."}, t0);
  EXPECT_EQ(std::get<st::AwaitingRecoveryCode>(state.session).error, "That code is not right.");
  apply_auth_event(state, ev::RecoveryResent{}, t0 + std::chrono::seconds(70));
  EXPECT_EQ(std::get<st::AwaitingRecoveryCode>(state.session).error, std::nullopt);
  EXPECT_EQ(resend_seconds_left(state, t0 + std::chrono::seconds(71)), 59u);
  clear_account_error(state);
  EXPECT_TRUE(std::holds_alternative<st::SignedOut>(state.session));

  ASSERT_TRUE(begin_browser_sign_in(state, "google", t0));
  EXPECT_FALSE(begin_browser_sign_in(state, "apple", t0));
  EXPECT_EQ(state.last_provider, "google");
  expire_browser_sign_in(state, t0 + std::chrono::seconds(299));
  EXPECT_TRUE(std::holds_alternative<st::BrowserSignIn>(state.session));
  expire_browser_sign_in(state, t0 + std::chrono::seconds(300));
  EXPECT_EQ(std::get<st::Failed>(state.session).text, "That took too long. Try signing in again.");
}

TEST(AccountState, PanelEvents) {
  AccountState state;
  auto now = AccountClock::now();
  state.panel_busy = true;
  apply_auth_event(state, ev::ProfileOpenFailed{"Could not open your browser: x"}, now);
  EXPECT_EQ(state.panel_notice->text, "Could not open your browser: x");
  EXPECT_TRUE(state.panel_notice->error);
  apply_auth_event(state, ev::ProfileOpened{}, now);
  EXPECT_EQ(state.panel_notice->text, "Your profile editor is open in your browser.");
  EXPECT_FALSE(state.panel_notice->error);
  apply_auth_event(state, ev::AccountDeleted{{"Account and profile"}}, now);
  EXPECT_TRUE(state.account_window_reset_pending);
  EXPECT_EQ(state.panel_notice, std::nullopt);
  apply_auth_event(state, ev::Providers{{true, false, true}}, now);
  EXPECT_EQ(state.providers, (SignInProviders{true, false, true}));
  // The credential store's refusal shows in the round it was asked in, and
  // leaves a deletion step under way waiting.
  state.panel_busy = true;
  apply_auth_event(state, ev::CredentialStoreFailed{"cannot", state.panel_round}, now);
  EXPECT_EQ(state.panel_notice->text, "cannot");
  EXPECT_TRUE(state.panel_notice->error);
  EXPECT_EQ(state.panel_notice->shown_at, now);
  EXPECT_TRUE(state.panel_busy);
  state.panel_notice.reset();
  const std::uint64_t asked_in = state.panel_round;
  end_account_panel_round(state);
  apply_auth_event(state, ev::CredentialStoreFailed{"late", asked_in}, now);
  EXPECT_FALSE(state.panel_notice);
}

// The replies of the deletion steps change the panel only in the round
// they were asked in; one from an ended round (the window closed, the
// confirmation given up) only ends the wait. The deletion itself applies
// whatever the round: the account is gone.
TEST(AccountState, DeletionRepliesOfAnEndedRoundOnlyEndTheWait) {
  const auto now = AccountClock::now();
  struct Case {
    const char* what;
    AuthEvent event;
  };
  const Case cases[] = {
      {"a code mailed", ev::DeletionCodeSent{DeletionByCode{"ana@example.test"}, 0}},
      {"an address to type", ev::DeletionCodeSent{DeletionByTypedEmail{}, 0}},
      {"the code accepted", ev::DeletionCodeVerified{0}},
      {"a refusal", ev::AccountActionFailed{"That code is not right.", 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AccountState live;
    live.panel_busy = true;
    apply_auth_event(live, c.event, now);
    EXPECT_FALSE(live.panel_busy);
    EXPECT_TRUE(live.deletion_status || live.deletion_code_sent || live.panel_notice) << "the live round's reply";

    AccountState late;
    late.panel_busy = true;
    end_account_panel_round(late);
    apply_auth_event(late, c.event, now);
    EXPECT_FALSE(late.panel_busy) << "the wait is over";
    EXPECT_FALSE(late.deletion_status);
    EXPECT_FALSE(late.deletion_code_sent);
    EXPECT_FALSE(late.deletion_confirm_requested);
    EXPECT_FALSE(late.pending_panel_message) << "a message would empty the code typed";
    EXPECT_FALSE(late.panel_wait_started);
    EXPECT_FALSE(late.panel_notice);
  }
  // A request of the new round is answered as usual.
  AccountState state;
  end_account_panel_round(state);
  apply_auth_event(state, ev::DeletionCodeSent{DeletionByCode{"ana@example.test"}, state.panel_round}, now);
  EXPECT_TRUE(state.deletion_status);
  EXPECT_EQ(state.panel_wait_started, now);
  // The deletion done, whatever the round.
  end_account_panel_round(state);
  apply_auth_event(state, ev::AccountDeleted{{"Account and profile"}}, now);
  EXPECT_TRUE(state.account_window_reset_pending);
  EXPECT_EQ(state.deletion_summary, (std::vector<std::string>{"Account and profile"}));
}

TEST(AccountTexts, MenuAvatarAndLists) {
  SessionReply plain{"t", "ana@example.test", "Ana P", "ana", false};
  EXPECT_EQ(user_display_name(plain), "Ana P");
  EXPECT_EQ(signed_in_as_text(plain), "Signed in as ana@example.test");
  EXPECT_EQ(account_menu_width(&plain), 8.0f * 29 + 182);
  EXPECT_EQ(account_menu_width(nullptr), 249);
  SessionReply relay{"t", "x7@PrivateRelay.AppleID.com", std::nullopt, "bo", false};
  EXPECT_EQ(account_menu_label(relay), "bo");
  EXPECT_EQ(user_display_name(SessionReply{"t", "c@x", std::nullopt, "", false}), "c") << "not the address";
  EXPECT_EQ(user_display_name(SessionReply{"t", "@x", " ", " ", false}), "Anonymous");
  EXPECT_EQ(user_display_name(SessionReply{"t", "c@x", " ", " dee ", false}), "dee");

  EXPECT_EQ(avatar_palette_row("abc"), 14);
  EXPECT_EQ(avatar_palette_row("Anonymous"), 8);
  EXPECT_EQ(avatar_palette_row(""), 14);

  EXPECT_EQ(blocked_users_without({"kim", "lee", "kim", "Kim"}, " @Kim "), (std::vector<std::string>{"lee", "Kim"}));
  EXPECT_EQ(account_deletion_status_text(204), std::nullopt);
  EXPECT_EQ(account_deletion_status_text(403), "Could not delete your account.");
  EXPECT_EQ(account_deletion_status_text(401), "Sign in again before deleting your account.");
  auto invitee = base::json::read_document<JsonValue>(R"({"id":4,"username":"lee","status":"pending","x":1})");
  EXPECT_EQ(read_room_invitee(*invitee), (RoomInvitee{"lee", "pending", 4}));
  auto bad = base::json::read_document<JsonValue>(R"({"id":1.5,"username":"lee","status":"pending"})");
  EXPECT_EQ(read_room_invitee(*bad), std::nullopt);
}

}  // namespace
}  // namespace tolvarine::core
