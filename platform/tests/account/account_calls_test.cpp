// The signed-in account's calls and moderation against the local test
// service.

#include <gtest/gtest.h>

#include <thread>

#include "service/test_service.hpp"
#include "tolvarine/core/account/account_calls.hpp"
#include "tolvarine/core/account/auth_jobs.hpp"
#include "tolvarine/core/account/moderation.hpp"
#include "tolvarine/core/audio_qr/audio_qr.hpp"
#include "tolvarine/core/audition/verdict_report.hpp"

namespace tolvarine::platform {
namespace {

using testing::TestService;

// The suite shares one service, created before its first test and deleted after its last. Each
// test begins from a reset service with the user gus, so the tests need no particular order, and
// token_ belongs to that fresh user.
class AccountCalls : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service_ = new TestService(); }
  static void TearDownTestSuite() { delete service_; }
  void SetUp() override {
    // The reset comes before add_user, because the user and token made here have to last through
    // the test body.
    service_->reset();
    token_ = service_->add_user("gus@example.test", "pw", "gus");
  }
  core::HttpTransport& http() { return service_->transport(); }
  const std::string& base() { return service_->base_url(); }
  static TestService* service_;
  std::string token_;
};
// A static member declared in the class still needs this one definition outside it.
TestService* AccountCalls::service_ = nullptr;

// Follows one account from a change of name to its deletion, then feeds the deletion calls
// scripted answers that the service would not give by itself. The first half depends on its order:
// the code must be requested before it can be read from the mail, and the account is gone
// afterwards.
TEST_F(AccountCalls, UserNameAndDeletion) {
  EXPECT_EQ(core::save_username(http(), base(), token_, "gus_new").value(), "gus_new");
  // This second user exists only to own the name that gus then asks for.
  service_->add_user("hal@example.test", "pw", "taken_name");
  EXPECT_EQ(core::save_username(http(), base(), token_, "taken_name").error(), "That user name is taken.");
  // No service: the user reads which and to try later, not libcurl's words.
  EXPECT_EQ(core::save_username(http(), "http://127.0.0.1:9", token_, "x").error(),
            "Could not reach the account service. Try again later.");

  auto asked = core::request_deletion_code(http(), base(), token_);
  ASSERT_TRUE(asked) << asked.error();
  EXPECT_EQ(std::get<core::DeletionByCode>(*asked).email, "gus@example.test");
  // A wrong code does not use up the request: the mailed one still works below.
  EXPECT_EQ(core::verify_deletion_code(http(), base(), token_, "nope").error(), "That code is not right.");
  std::string code = service_->mailed_code("gus@example.test");
  ASSERT_TRUE(core::verify_deletion_code(http(), base(), token_, code));
  // The same code serves twice, first to be verified and then to delete, so verifying must not
  // consume it.
  auto removed = core::delete_account(http(), base(), token_, core::MailedCode{code});
  ASSERT_TRUE(removed) << removed.error();
  EXPECT_EQ(*removed, (std::vector<std::string>{"Account and profile", "Blocked users"}));
  // The token dies with the account. The error is the bare word signed_out, not a sentence for the
  // user.
  EXPECT_EQ(core::fetch_account(http(), base(), token_).error(), "signed_out");

  // The account no longer exists, so the answers from here on come from the script. A method the
  // client does not know is treated like a service without the call, with the same text as the 404
  // below.
  service_->script("POST", "/api/account/delete/request", 200, R"({"method":"sms"})");
  EXPECT_EQ(core::request_deletion_code(http(), base(), token_).error(), core::kServerOutOfDate);
  service_->script("POST", "/api/account/delete/request", 200, R"({"method":"typed_email"})");
  EXPECT_TRUE(std::holds_alternative<core::DeletionByTypedEmail>(*core::request_deletion_code(http(), base(), token_)));
  // A refusal without the service's own words gets the deletion's.
  service_->script("POST", "/api/account/delete/request", 404, "");
  EXPECT_EQ(core::request_deletion_code(http(), base(), token_).error(), core::kServerOutOfDate);
  // A 400 with an empty body carries no words of the service, so the client's own text about the
  // address is expected.
  service_->script("DELETE", "/api/account", 400, "");
  EXPECT_EQ(core::delete_account(http(), base(), token_, core::TypedEmail{"x"}).error(),
            "That address does not match this account.");
  // An answer that does not list what was removed still counts as a deletion and gives the one
  // default entry.
  service_->script("DELETE", "/api/account", 200, "{}");
  EXPECT_EQ(*core::delete_account(http(), base(), token_, core::TypedEmail{"gus@example.test"}),
            std::vector<std::string>{"Account and profile"});
}

// Checks how loosely written invitations are read. Entry 8 is dropped because its id is a string,
// not because its sender is missing: entry 9 has no sender either and is kept.
TEST_F(AccountCalls, Invitations) {
  service_->control("POST", "/_test/invitations", R"({"email":"gus@example.test","invitations":[
      {"id":7,"room_code":"ABC123","room_name":"","from":"Ida"},
      {"id":"8","room_code":"SKIPPED"},
      {"id":9,"room_code":"DEF456","room_name":"Duets"}]})");
  auto list = core::fetch_invitations(http(), base(), token_);
  ASSERT_TRUE(list) << list.error();
  ASSERT_EQ(list->size(), 2u);
  // An empty room name is read as none at all.
  EXPECT_EQ((*list)[0], (core::InvitationRecord{"ABC123", "Ida", std::nullopt, 7}));
  // A missing sender becomes "Someone", so the text shown still has a subject.
  EXPECT_EQ((*list)[1], (core::InvitationRecord{"DEF456", "Someone", "Duets", 9}));
  service_->script("GET", "/api/invitations", 503, "");
  EXPECT_EQ(core::fetch_invitations(http(), base(), token_).error(), "invitations: HTTP 503 Service Unavailable");
  // 299 lies in the success range, so the call gets past the status check and has to fail on the
  // empty body instead.
  service_->script("GET", "/api/invitations", 299, "");
  EXPECT_TRUE(core::fetch_invitations(http(), base(), token_).error().starts_with("error decoding response body"));
}

// Uses up two invitations, one by accepting and one by declining, and then repeats both calls. The
// repeats differ: a second accept is an error, a second decline is not.
TEST_F(AccountCalls, InvitationsAcceptedAndDeclined) {
  service_->control("POST", "/_test/invitations", R"({"email":"gus@example.test","invitations":[
      {"id":7,"room_code":"ABC123","from":"Ida"},{"id":9,"room_code":"DEF456","from":"Ida"}]})");
  // Accepting returns the code of the room to join, which the caller did not pass in.
  EXPECT_EQ(core::accept_invitation(http(), base(), token_, 7).value(), "ABC123");
  // Accepted once: the service no longer has it.
  EXPECT_EQ(core::accept_invitation(http(), base(), token_, 7).error(), core::kInvitationGone);
  EXPECT_TRUE(core::decline_invitation(http(), base(), token_, 9));
  // Both are gone now, so the list is empty but the call itself succeeds.
  EXPECT_TRUE(core::fetch_invitations(http(), base(), token_)->empty());
  // Any answer of the service counts for a decline.
  EXPECT_TRUE(core::decline_invitation(http(), base(), token_, 9));
  // A reply without a room code is no room to join.
  service_->script("POST", "/api/invitations/5/accept", 200, R"({"room":"X"})");
  // The status was 200, yet without room_code the result is the same error as for an invitation
  // that no longer exists.
  EXPECT_EQ(core::accept_invitation(http(), base(), token_, 5).error(), core::kInvitationGone);
}

// Runs blocking, unblocking and reporting against the service first, then against scripted answers
// that are damaged or refused. The block list has to be in the order of the calls, since the whole
// vector is compared.
TEST_F(AccountCalls, BlocksReportsAndTheirFailures) {
  ASSERT_TRUE(core::post_user_block(http(), base(), token_, "troll_1"));
  ASSERT_TRUE(core::post_user_block(http(), base(), token_, "troll 2/x"));
  EXPECT_EQ(core::fetch_blocked_users(http(), base(), token_).value(),
            (std::vector<std::string>{"troll_1", "troll 2/x"}));
  // A name with a space and a slash reaches the service as one path segment.
  ASSERT_TRUE(core::remove_block(http(), base(), token_, "troll 2/x"));
  EXPECT_EQ(core::fetch_blocked_users(http(), base(), token_).value(), std::vector<std::string>{"troll_1"});
  // Failures come back as texts for the user, not dropped.
  EXPECT_EQ(core::remove_block(http(), base(), token_, "nobody").error(), "nobody is not blocked.");
  // The service never gave out this token, so the user is asked to sign in and no status number is
  // shown.
  EXPECT_EQ(core::post_user_block(http(), base(), "stale", "x").error(), "Sign in again.");
  EXPECT_EQ(core::post_user_block(http(), "http://127.0.0.1:9", token_, "x").error(), core::kCannotReachService);

  // Of the five entries only a and c have a username that is a non-empty string. The empty one,
  // the number and the entry with another key are skipped without failing the whole list.
  service_->script("GET", "/api/moderation/blocks", 200,
                   R"({"blocked":[{"username":"a"},{"username":""},{"username":3},{"name":"b"},{"username":"c"}]})");
  EXPECT_EQ(core::fetch_blocked_users(http(), base(), token_).value(), (std::vector<std::string>{"a", "c"}));
  // A null list is an error and not an empty list, so a broken answer cannot pass for an account
  // that blocks nobody.
  service_->script("GET", "/api/moderation/blocks", 200, R"({"blocked":null})");
  EXPECT_EQ(core::fetch_blocked_users(http(), base(), token_).error(), core::kCannotReachService);

  // The last field is three spaces and is expected to arrive as an empty note.
  core::ModerationReport report{"troll_1", "comment", "c-1", "ROOM42", core::ReportReason::Other, "rude", "   "};
  ASSERT_TRUE(core::send_moderation_report(http(), base(), token_, report));
  // The @ is written as %40 because the address stands in a query string.
  auto state = service_->control("GET", "/_test/state?email=gus%40example.test");
  const auto& stored = (*core::json_array(state, "reports"))[0];
  EXPECT_EQ(testing::text_of(stored, "reason"), "other");
  EXPECT_EQ(testing::text_of(stored, "note"), "");
  EXPECT_EQ(testing::text_of(stored, "client_platform"), "desktop");
  // With a JSON error the service's own sentence reaches the user. The HTML page below has none,
  // so the fixed text takes its place.
  service_->script("POST", "/api/moderation/report", 400, R"({"error":"Too many reports today."})");
  EXPECT_EQ(core::send_moderation_report(http(), base(), token_, report).error(), "Too many reports today.");
  service_->script("POST", "/api/moderation/report", 500, "<html>oops</html>", "text/html");
  EXPECT_EQ(core::send_moderation_report(http(), base(), token_, report).error(), core::kCannotReachService);
}

// Checks which profile addresses may go to the browser. The opener only records what it is given,
// so no browser is started. The last argument says whether this is a test session, and the first
// two calls differ only in that.
TEST_F(AccountCalls, ProfileHandOffOpensOnlySafeAddresses) {
  std::vector<std::string> opened;
  core::BrowserOpener opener = [&](const std::string& url) -> Result<void, std::string> {
    opened.push_back(url);
    return {};
  };
  // The test service answers with its own http address: taken only in a test session.
  EXPECT_TRUE(std::holds_alternative<core::auth_event::ProfileOpened>(
      core::open_public_profile(http(), base(), token_, opener, true)));
  ASSERT_EQ(opened.size(), 1u);
  // Only the start is compared, because the handoff value at the end is made by the service.
  EXPECT_TRUE(opened[0].starts_with(base() + "/u/gus?handoff="));
  auto refused = core::open_public_profile(http(), base(), token_, opener, false);
  EXPECT_EQ(std::get<core::auth_event::ProfileOpenFailed>(refused).text, "The server returned no profile address.");

  struct Case {
    int status;
    const char* body;
    const char* text;
  };
  // These run with the test session flag on, so it does not admit plain http on a foreign host.
  // The scheme must be lowercase, and a 401 is refused although its address is good. The script
  // case needs the j delimiter because its text contains a parenthesis followed by a quote, which
  // would end a plain raw string.
  const Case cases[] = {
      {200, R"({"profile_url":"http://example.test/u/gus"})", "The server returned no profile address."},
      {200, R"({"profile_url":"HTTPS://example.test/u/gus"})", "The server returned no profile address."},
      {200, R"j({"profile_url":"javascript:alert(1)"})j", "The server returned no profile address."},
      {401, R"({"profile_url":"https://example.test/u/gus"})", "Could not open your profile just now. Try again."},
  };
  for (const auto& c : cases) {
    service_->script("POST", "/api/auth/handoff/create", c.status, c.body);
    EXPECT_EQ(core::create_profile_handoff(http(), base(), token_, true).error(), c.text) << c.body;
  }
  // An https address passes without the test flag, so the failure here comes from the opener alone
  // and its words are added to the message.
  service_->script("POST", "/api/auth/handoff/create", 200, R"({"profile_url":"https://tolvarine.app/u/gus"})");
  auto no_browser = core::open_public_profile(
      http(), base(), token_,
      [](const std::string&) -> Result<void, std::string> { return tl::unexpected(std::string("no display")); }, false);
  EXPECT_EQ(std::get<core::auth_event::ProfileOpenFailed>(no_browser).text, "Could not open your browser: no display");
  EXPECT_EQ(core::create_profile_handoff(http(), "http://127.0.0.1:9", token_, false).error(),
            "Could not reach tolvarine.app. Try again later.");
}

// Covers two calls around a lesson: the report about a joined session, which goes out without
// token_, and the recap, which needs it.
TEST_F(AccountCalls, JoinReportAndRecap) {
  // The empty title, the zero count and the false flag are ordinary values and are looked up in
  // the stored report below.
  core::JoinSessionReport joined{"blue-fox", "guest-1", "ROOM42", "", 0, 0, false};
  ASSERT_TRUE(core::report_join_session(http(), base(), joined));
  auto state = service_->control("GET", "/_test/state");
  const auto& stored = (*core::json_array(state, "join_reports"))[0];
  EXPECT_EQ(testing::text_of(stored, "score_title"), "");
  EXPECT_EQ(core::json_integer(stored, "annotations_count"), 0);
  EXPECT_EQ(core::json_bool(stored, "ended"), false);
  // Without the guest token the service itself refuses the report. The 502 after it has no body,
  // so the text is built from the status number.
  joined.guest_token.clear();
  EXPECT_EQ(core::report_join_session(http(), base(), joined).error(), "That guest pass is not valid.");
  service_->script("POST", "/api/join/session", 502, "");
  EXPECT_EQ(core::report_join_session(http(), base(), joined).error(), "The server answered 502");

  core::LessonRecapBody recap;
  recap.send_to_room = true;
  recap.recipient_email = "kid@example.test";
  // The request is put together by hand here, with only its body and header coming from core,
  // because the label needs the raw answer.
  core::HttpRequest request;
  request.method = "POST";
  request.url = base() + "/api/teacher/lesson-recap/send";
  request.headers.push_back(core::bearer_header(token_));
  request.json_body = core::write_lesson_recap_body(recap);
  auto answer = http().send(request);
  ASSERT_TRUE(answer);
  // Nothing in the recap says three, so that number has to come from the service's answer.
  EXPECT_EQ(core::recipients_label(answer->body, recap), "3 musicians");
  // The same answer is read again with the room switched off: the label now names the single
  // recipient, which shows that it depends on what was sent as well as on the reply.
  recap.send_to_room = false;
  EXPECT_EQ(core::recipients_label(answer->body, recap), "kid@example.test");
}

// Sends two clips and expects one link for each, found by the clip's id. The failure cases reuse
// the same body, so that only the answer differs between them.
TEST_F(AccountCalls, AudioQrTokens) {
  std::vector<core::AudioQrClip> clips = {{"note-1", {'R', 'I', 'F', 'F'}, 2.0f, 0.5f, 0.5f, 0},
                                          {"note-2", {1, 2, 3}, std::nullopt, 0.5f, 0.7f, 1}};
  std::string body = core::audio_qr_request_body("ROOM42", "Etude", clips);
  auto links = core::fetch_audio_qr_tokens(http(), base(), token_, body);
  ASSERT_TRUE(links) << links.error();
  ASSERT_EQ(links->size(), 2u);
  EXPECT_TRUE(links->at("note-1").starts_with(base() + "/a/"));
  // Joins the clips with their links again; both clips have one, so none is left out.
  EXPECT_EQ(core::audio_qr_items(clips, *links).size(), 2u);

  struct Case {
    int status;
    const char* body;
    const char* reason;
  };
  // The 413 has a message and its words are used. The 404 and the 500 have none that can be read,
  // so the client picks a reason by status.
  const Case cases[] = {
      // A service without the call has its own text, not the account-deletion one.
      {404, "", "this server is out of date and cannot make audio QR codes yet"},
      {413, R"({"message":"The recordings are too long."})", "The recordings are too long."},
      {500, "<html>", "the service refused them"},
  };
  for (const auto& c : cases) {
    service_->script("POST", "/api/export/qr-tokens", c.status, c.body);
    EXPECT_EQ(core::fetch_audio_qr_tokens(http(), base(), token_, body).error(), c.reason);
  }
  // A success that cannot be parsed gives an empty map and no error, unlike the invitations, where
  // a body like this is a decoding error.
  service_->script("POST", "/api/export/qr-tokens", 200, "not json");
  EXPECT_TRUE(core::fetch_audio_qr_tokens(http(), base(), token_, body)->empty());
  // The part in parentheses is not compared, only the fixed words before it.
  EXPECT_TRUE(core::fetch_audio_qr_tokens(http(), "http://127.0.0.1:9", token_, body)
                  .error()
                  .starts_with("could not reach the service ("));
}

// Sends a verdict the way the program does, as a job on its own thread with the result coming back
// through a channel. After that the posting function is called directly to check its error texts.
TEST_F(AccountCalls, BarVerdictsReachTheService) {
  using namespace core::audition;
  BarVerdictReport report;
  report.reporter_id = "0192f3a4-7b1c-7d2e-8f90-123456789abc";
  report.verdict = BarVerdict::Down;
  report.issues = {BarIssue::WrongPitch};
  // The two ends part here: the receiver goes into the pending record that is polled, the sender
  // into the job that runs on the thread.
  auto [sender, receiver] = base::make_channel<VerdictResult>();
  PendingVerdictSend pending{std::move(receiver), "key", 0, 3, BarVerdict::Down};
  // The picture is supplied by a function, not as ready bytes. Four bytes are enough to check the
  // encoding.
  BarVerdictJob job{report,
                    [] {
                      return std::optional<std::vector<std::uint8_t>>({0x89, 'P', 'N', 'G'});
                    },
                    service_->shared_transport(),
                    base(),
                    token_,
                    std::move(sender)};
  // Joined before the poll, so the job has finished and its result must already be there. Without
  // the join the poll could come too early and find nothing.
  std::thread(run_bar_verdict_job, std::move(job)).join();
  auto outcome = poll_verdict_send(pending);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->error, std::nullopt);
  auto state = service_->control("GET", "/_test/state");
  const auto& stored = core::json_array(state, "verdicts")->at(0);
  // The four bytes 89 50 4E 47 in base64: the first three give iVBO, the last one gives Rw and two
  // padding signs.
  EXPECT_EQ(testing::text_of(stored, "crop_png_b64"), "iVBORw==");
  EXPECT_EQ(testing::text_of(stored, "verdict"), "down");

  service_->script("POST", "/api/reader/bar-verdict", 422, R"({"error":"unknown reporter"})");
  EXPECT_EQ(post_bar_verdict(http(), base(), std::nullopt, serialize_bar_verdict_report(report)).error(),
            "unknown reporter");
  // The plain text "busy" is not shown to the user; only a JSON error, as in the 422 above,
  // supplies the words.
  service_->script("POST", "/api/reader/bar-verdict", 503, "busy", "text/plain");
  EXPECT_EQ(post_bar_verdict(http(), base(), std::nullopt, serialize_bar_verdict_report(report)).error(),
            "the server answered 503");
}

}  // namespace
}  // namespace tolvarine::platform
