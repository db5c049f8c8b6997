// The sign-in and account calls against the local test service: its real
// flows, and its error replies scripted where a flow cannot reach them.

#include <gtest/gtest.h>

#include "service/test_service.hpp"
#include "tolvarine/core/account/account_calls.hpp"
#include "tolvarine/core/account/browser_sign_in.hpp"
#include "tolvarine/core/account/email_sign_in.hpp"

namespace tolvarine::platform {
namespace {

using testing::TestService;

// The tests in this suite share one service, started once and reset before each test. Users,
// mailed codes and scripted replies therefore have to be set up inside the test that needs them.
class SignInCalls : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service_ = new TestService(); }
  static void TearDownTestSuite() { delete service_; }
  void SetUp() override { service_->reset(); }
  core::HttpTransport& http() { return service_->transport(); }
  const std::string& base() { return service_->base_url(); }
  static TestService* service_;
};
// The pointer is static because gtest builds a new fixture object for each test while the suite
// set-up runs once.
TestService* SignInCalls::service_ = nullptr;

// The marker text keeps an outcome that is no failure apart from a failure whose text is empty,
// which one sign-up case below expects.
std::string failure(const core::EmailAuthOutcome& outcome) {
  const auto* failed = std::get_if<core::EmailAuthFailed>(&outcome);
  return failed ? failed->text : "<not a failure>";
}

// Follows one account from sign-up to a session. Signing in with the right password before
// verification yields VerificationNeeded, and the same call after it yields a SessionReply.
TEST_F(SignInCalls, SignUpVerifyAndSignInByEmail) {
  auto signed_up = core::email_sign_up(http(), base(), "ana@example.test", "ana_01", "correct horse", "correct horse");
  ASSERT_EQ(std::get<core::VerificationNeeded>(signed_up).email, "ana@example.test");
  // Not verified yet: the service says so and the typed address comes back.
  auto early = core::email_sign_in(http(), base(), "ana@example.test", "correct horse");
  EXPECT_EQ(std::get<core::VerificationNeeded>(early).email, "ana@example.test");

  auto wrong = core::verify_email_code(http(), base(), "ana@example.test", "000000x");
  EXPECT_EQ(wrong.error(), "That code is not right. Check the email and try again.");
  // The code is read from the service after this resend, so verification uses what was mailed by
  // then. The wrong attempt above must not block it.
  ASSERT_TRUE(core::resend_email_code(http(), base(), "ana@example.test"));
  auto verified = core::verify_email_code(http(), base(), "ana@example.test",
                                          service_->mailed_code("ana@example.test"));
  ASSERT_TRUE(verified) << verified.error();
  EXPECT_EQ(verified->email, "ana@example.test");
  EXPECT_EQ(verified->username, "ana_01");
  EXPECT_FALSE(verified->needs_username);

  auto session = core::email_sign_in(http(), base(), "ana@example.test", "correct horse");
  // Using get_if instead of get lets the assertion print the service's refusal when no session
  // came back.
  const auto* reply = std::get_if<core::SessionReply>(&session);
  ASSERT_NE(reply, nullptr) << failure(session);
  EXPECT_FALSE(reply->token.empty());
  auto account = core::fetch_account(http(), base(), reply->token);
  ASSERT_TRUE(account);
  EXPECT_EQ(account->token, reply->token);  // the reply has no token: the one sent stands
  // The body went out as sorted JSON text without a token.
  core::JsonValue login;
  // The loop keeps the last match. Two sign-ins have been sent by now, one before and one after
  // verification, so the later one is examined.
  for (const auto& request : service_->requests())
    if (testing::text_of(request, "path") == "/api/auth/email/login") login = request;
  EXPECT_EQ(testing::text_of(login, "body"), R"({"email":"ana@example.test","password":"correct horse"})");
  // The headers member has to exist, as its pointer is dereferenced; a null result from the outer
  // lookup means that no authorization header was sent.
  EXPECT_EQ(core::json_member(*core::json_member(login, "headers"), "authorization"), nullptr);
}

TEST_F(SignInCalls, RefusedSignInsShowTheServiceText) {
  service_->add_user("bo@example.test", "secret pass", "bo");
  EXPECT_EQ(failure(core::email_sign_in(http(), base(), "bo@example.test", "wrong")), "Invalid e-mail or password.");
  EXPECT_EQ(failure(core::email_sign_up(http(), base(), "bo@example.test", "bo", "12345678", "12345678")),
            "An account with that e-mail already exists.");
  // The address is new here, so the refusal can only come from the two differing passwords and not
  // from an existing account.
  EXPECT_EQ(failure(core::email_sign_up(http(), base(), "cy@example.test", "cy", "12345678", "87654321")),
            "The passwords do not match.");

  struct Case {
    int status;
    const char* body;
    const char* shown;
  };
  // An empty or blank 401 body falls back to the program's own words, while a body with text is
  // shown unchanged, leading space included. The email_not_verified error is not a failure but
  // leads to verification. A session_id that is a number counts as none, and an unknown one ends
  // in the text that fetch_account gives for a refused token.
  const Case cases[] = {
      {401, "", "Invalid credentials."},
      {401, " \n\t", "Invalid credentials."},
      {401, " Locked for now.", " Locked for now."},
      {401, R"({"error":"email_not_verified"})", "<not a failure>"},
      {200, R"({"session_id":5})", "Sign-in returned no session."},
      {200, R"({"session_id":"no-such-session"})", "signed_out"},
      {200, "<html>", "error decoding response body"},
  };
  for (const auto& c : cases) {
    service_->script("POST", "/api/auth/email/login", c.status, c.body);
    std::string shown = failure(core::email_sign_in(http(), base(), "bo@example.test", "secret pass"));
    // The match is on the beginning, which leaves room for detail after the decoding error. An
    // empty expected text would match anything, so no row has one.
    EXPECT_TRUE(shown.starts_with(c.shown)) << c.status << " " << c.body << ": " << shown;
  }
  // Sign-up has no fallback for an empty refusal: the failure text stays empty, unlike sign-in
  // above.
  service_->script("POST", "/api/auth/email/signup", 422, "");
  EXPECT_EQ(failure(core::email_sign_up(http(), base(), "dee@example.test", "dee", "12345678", "12345678")), "");
  // The reply names no address, so the one passed to the call has to come back.
  service_->script("POST", "/api/auth/email/signup", 200, R"({"verification_required":true})");
  EXPECT_EQ(std::get<core::VerificationNeeded>(
                core::email_sign_up(http(), base(), "dee@example.test", "dee", "12345678", "12345678"))
                .email,
            "dee@example.test");
}

TEST_F(SignInCalls, CodeChecksAndResetsReadTheirAnswers) {
  struct Case {
    const char* body;
    const char* verify_text;
    const char* reset_text;
  };
  // The same body is scripted for both calls to show where they differ. Surrounding white space is
  // ignored, so "too_many_attempts\n" is recognised, but the whole word must match, so
  // "too_many_attempts_later" is not. For an unknown word, verification says that the code is not
  // right, while the reset shows the word itself and uses its own sentence only for a blank body.
  // Each call knows just its own expiry word.
  const Case cases[] = {
      {"too_many_attempts\n", "Too many attempts on that code. Send yourself a new one.",
       "Too many attempts on that code. Send yourself a new one."},
      {"too_many_attempts_later", "That code is not right. Check the email and try again.", "too_many_attempts_later"},
      {"verification_expired", "That code has expired. Send yourself a new one.", "verification_expired"},
      {" reset_expired ", "That code is not right. Check the email and try again.",
       "That code has expired. Send yourself a new one."},
      {" ", "That code is not right. Check the email and try again.",
       "Could not reset your password. Please try again."},
  };
  for (const auto& c : cases) {
    service_->script("POST", "/api/auth/email/verify", 400, c.body, "text/plain");
    service_->script("POST", "/api/auth/email/reset-password/code", 400, c.body, "text/plain");
    EXPECT_EQ(core::verify_email_code(http(), base(), "a@b.test", "123456").error(), c.verify_text);
    EXPECT_EQ(core::reset_password_with_code(http(), base(), "a@b.test", "1", "p", "p").error(), c.reset_text);
  }
  // A resend reports success even when the service answers 500.
  service_->script("POST", "/api/auth/email/resend", 500, "");
  EXPECT_TRUE(core::resend_email_code(http(), base(), "a@b.test"));
}

// The wrong code is tried first and must leave the mailed one usable. A successful reset returns a
// session directly, and the later sign-in proves that the new password was stored.
TEST_F(SignInCalls, PasswordRecoveryMailsACodeThatSignsIn) {
  service_->add_user("eve@example.test", "old password", "eve");
  ASSERT_TRUE(core::send_password_recovery(http(), base(), "eve@example.test"));
  EXPECT_EQ(core::reset_password_with_code(http(), base(), "eve@example.test", "nope", "new one!", "new one!").error(),
            "That code is not right. Check the email and try again.");
  auto session = core::reset_password_with_code(http(), base(), "eve@example.test",
                                                service_->mailed_code("eve@example.test"), "new one!", "new one!");
  ASSERT_TRUE(session) << session.error();
  EXPECT_EQ(session->username, "eve");
  EXPECT_TRUE(
      std::holds_alternative<core::SessionReply>(core::email_sign_in(http(), base(), "eve@example.test", "new one!")));

  // A refusal with text is passed on untouched, here with its line break; an empty one gets the
  // program's sentence.
  service_->script("POST", "/api/auth/email/forgot-password", 429, "Slow down.\n", "text/plain");
  EXPECT_EQ(core::send_password_recovery(http(), base(), "eve@example.test").error(), "Slow down.\n");
  service_->script("POST", "/api/auth/email/forgot-password", 500, "");
  EXPECT_EQ(core::send_password_recovery(http(), base(), "eve@example.test").error(),
            "Could not send recovery instructions. Try again shortly.");
  service_->script("POST", "/api/auth/email/reset-password/code", 200, "{}");
  EXPECT_EQ(core::reset_password_with_code(http(), base(), "eve@example.test", "1", "p", "p").error(),
            "The reset returned no session.");
}

TEST_F(SignInCalls, TheAccountFetchChecksTheStatus) {
  std::string token = service_->add_user("fay@example.test", "pw", "fay");
  auto account = core::fetch_account(http(), base(), token);
  ASSERT_TRUE(account);
  EXPECT_EQ(account->email, "fay@example.test");
  EXPECT_EQ(core::fetch_account(http(), base(), "not-a-session").error(), "signed_out");

  // With status 200 this body would describe a signed-in account. Pairing it with 401 and 500
  // proves that the status is checked before the body.
  const std::string authenticated = R"({"authenticated":true,"email":"fay@example.test","token":"t"})";
  struct Case {
    int status;
    std::string body;
    std::string text;
  };
  // With status 200 the body decides: authenticated must be a real boolean, so the string "true"
  // reads as signed out, and an empty token makes the reply malformed. The 503 row reports the
  // status even though its body says false.
  const Case cases[] = {
      // A refused or failing answer never gives a session, whatever its body says.
      {401, authenticated, "signed_out"},
      {500, authenticated, "The account service answered 500 Internal Server Error"},
      {503, R"({"authenticated":false})", "The account service answered 503 Service Unavailable"},
      {200, R"({"authenticated":"true"})", "signed_out"},
      {200, R"({"authenticated":true,"token":""})", "Malformed account response."},
      {200, "<!doctype html>", "error decoding response body"},
  };
  for (const auto& c : cases) {
    service_->script("GET", "/api/user/me", c.status, c.body);
    auto result = core::fetch_account(http(), base(), token);
    ASSERT_FALSE(result) << c.status << " " << c.body;
    EXPECT_TRUE(result.error().starts_with(c.text)) << result.error();
  }
  // The test counts on nothing listening on this loopback port, so the transport itself fails and
  // no status exists to report.
  auto unreachable = core::fetch_account(http(), "http://127.0.0.1:9", token);
  EXPECT_EQ(unreachable.error(), "Could not reach the account service. Try again later.");
}

TEST_F(SignInCalls, ProvidersAndTheDevelopmentSignIn) {
  EXPECT_EQ(core::fetch_sign_in_providers(http(), base()), (core::SignInProviders{true, true, false}));
  // The string "yes" does not turn a provider on, and the first flag stays true although the reply
  // does not mention it.
  service_->script("GET", "/api/auth/providers", 200, R"({"google":false,"apple_web":"yes"})");
  EXPECT_EQ(core::fetch_sign_in_providers(http(), base()), (core::SignInProviders{true, false, false}));
  // A failed or unreachable lookup gives a default-made SignInProviders instead of an error, so
  // the caller always has something to offer.
  service_->script("GET", "/api/auth/providers", 500, R"({"google":false})");
  EXPECT_EQ(core::fetch_sign_in_providers(http(), base()), (core::SignInProviders{}));
  EXPECT_EQ(core::fetch_sign_in_providers(http(), "http://127.0.0.1:9"), (core::SignInProviders{}));

  auto dev = core::dev_sign_in(http(), base(), "teacher");
  ASSERT_TRUE(dev) << dev.error();
  EXPECT_EQ(dev->email, "teacher@dev.test");
  // The status and its reason phrase go into the message; the 200 reply further down fails because
  // it carries an email but no token.
  service_->script("GET", "/api/auth/dev", 403, "");
  EXPECT_EQ(core::dev_sign_in(http(), base(), "teacher").error(),
            "Dev login refused (403 Forbidden). Is ALLOW_DEV_LOGIN set on auth_server?");
  service_->script("GET", "/api/auth/dev", 200, R"({"email":"x"})");
  EXPECT_EQ(core::dev_sign_in(http(), base(), "teacher").error(), "Dev login returned no session.");
}

TEST_F(SignInCalls, TheCodeExchangeReadsItsAnswer) {
  struct Case {
    int status;
    const char* body;
    const char* text;
  };
  // A token in a 401 reply is ignored. The body 7 is valid JSON without a session, so it is told
  // apart from text that cannot be decoded at all.
  const Case cases[] = {
      {401, R"({"token":"t"})", "Sign-in could not be completed."},
      {200, "7", "Sign-in returned no session."},
      {200, "<html>", "error decoding response body"},
  };
  for (const auto& c : cases) {
    service_->script("POST", "/api/auth/desktop/exchange", c.status, c.body);
    auto result = core::exchange_desktop_code(http(), base(), "abc", "verifier");
    EXPECT_TRUE(result.error().starts_with(c.text)) << result.error();
  }
  EXPECT_EQ(core::exchange_desktop_code(http(), "http://127.0.0.1:9", "abc", "v").error(),
            "Could not reach the sign-in service. Try again later.");
}

}  // namespace
}  // namespace tolvarine::platform
