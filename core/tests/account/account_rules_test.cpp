// The account's rules that need no service: the base address, PKCE, the
// callback query, typed names and codes, session replies and blocked names.

#include <gtest/gtest.h>

#include <map>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/account/account_calls.hpp"
#include "tolvarine/core/account/browser_sign_in.hpp"
#include "tolvarine/core/account/dev_sign_in.hpp"
#include "tolvarine/core/account/moderation.hpp"
#include "tolvarine/core/account/service.hpp"

namespace tolvarine::core {
namespace {

// Stands in for the process environment. The map is captured by copy, so the returned reader stays
// valid after the argument is gone. A missing name gives nullopt, which differs from a name set to
// an empty string.
EnvValue env_of(std::map<std::string, std::string> values) {
  return [values](std::string_view name) -> std::optional<std::string> {
    auto it = values.find(std::string(name));
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

// For valid JSON only: the result is unwrapped without a check of its own.
JsonValue json(std::string_view text) { return base::json::read_document<JsonValue>(text).value(); }

TEST(ServiceBaseUrl, OrdinaryAndTestSessions) {
  struct Case {
    // nullopt leaves the variable unset, so that case and the empty string are tested apart.
    std::optional<std::string> value;
    bool test_session;
    std::string base;
  };
  const std::string origin(kServiceApiOrigin);
  const Case cases[] = {
      {std::nullopt, false, origin},
      {"", false, origin},
      {"   ", false, origin},
      {"http://127.0.0.1:3000///", false, "http://127.0.0.1:3000"},
      {" http://x.test/ ", false, " http://x.test/ "},
      {"/", false, ""},
      {std::nullopt, true, "http://127.0.0.1:9"},
      {"http://127.0.0.1:4010/", true, "http://127.0.0.1:4010"},
      {"http://LOCALHOST:4010", true, "http://LOCALHOST:4010"},
      {"http://[::1]:4010", true, "http://[::1]:4010"},
      {"http://user@127.1.2.3:+4010/x", true, "http://user@127.1.2.3:+4010/x"},
      {"http://localhost:8081", true, "http://127.0.0.1:9"},
      {"http://localhost:5173", true, "http://127.0.0.1:9"},
      {"http://localhost", true, "http://127.0.0.1:9"},
      {"https://api.tolvarine.app:443", true, "http://127.0.0.1:9"},
      {"http://128.0.0.1:4010", true, "http://127.0.0.1:9"},
      {"http://localhost:70000", true, "http://127.0.0.1:9"},
  };
  for (const auto& c : cases) {
    std::map<std::string, std::string> env;
    if (c.value) env["AUTH_SERVER_URL"] = *c.value;
    EXPECT_EQ(service_base_url(env_of(env), c.test_session), c.base) << c.value.value_or("<unset>");
  }
}

TEST(DevSignIn, OnlyInBuildsThatHaveIt) {
  auto env = env_of({{"ZELK_DEV_PERSONA", "  teacher "}});
  // An ordinary build never reads the variable.
  EXPECT_EQ(dev_persona_from_env(env, false), std::nullopt);
  // The persona is trimmed, but the log line repeats the variable with its spaces as set.
  auto persona = dev_persona_from_env(env, true);
  ASSERT_TRUE(persona);
  EXPECT_EQ(persona->persona, "teacher");
  EXPECT_EQ(persona->log_line, "[auth] ZELK_DEV_PERSONA=  teacher  \u2014 signing in as a seeded dev account");
  // A value of blanks alone counts as unset.
  EXPECT_EQ(dev_persona_from_env(env_of({{"ZELK_DEV_PERSONA", " \t"}}), true), std::nullopt);
  EXPECT_EQ(dev_persona_from_env(env_of({}), true), std::nullopt);
#if !defined(TOLVARINE_DEV_SIGN_IN)
  // Without the second argument the build decides, so this holds only where the macro is not
  // defined.
  EXPECT_EQ(dev_persona_from_env(env), std::nullopt);
#endif
}

TEST(Pkce, ChallengeAndRandomStrings) {
  // As Python's hashlib and base64.urlsafe_b64encode give it (the test
  // service checks every exchange's verifier the same way).
  EXPECT_EQ(pkce_s256_challenge("dBjftJeZ4CVP-mJ92K0Ba6Ba3Iy8pNI2Gf6BSZHkLIU"),
            "On_jGEF16IfOKSQG0DK3Sc60DoRYFAXQQFuzqeQYgMA");
  EXPECT_EQ(pkce_s256_challenge(""), "47DEQpj8HBSa-_TImW-5JCeuQeRkm5NMpJWZG3hSuFU");
  auto random = secure_random_bytes();
  std::string verifier = pkce_random_string(random, 64);
  EXPECT_EQ(verifier.size(), 64u);
  // The alphabet has 66 characters: 52 letters, 10 digits and 4 marks, those PKCE allows in a
  // verifier.
  EXPECT_EQ(verifier.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~"),
            std::string::npos);
  // A SHA-256 digest is 32 bytes, or 256 bits. At 6 bits a character that takes 43 characters,
  // with no padding.
  EXPECT_EQ(pkce_s256_challenge(verifier).size(), 43u);
  // Bytes from 198 up are drawn again, so every character is equally likely.
  std::uint8_t next = 0;
  // Hands out 0, 1, 2 and so on in place of random bytes, which makes the spread of characters
  // exact.
  RandomBytes counting = [&](std::span<std::uint8_t> out) {
    for (auto& b : out) b = next++;
  };
  // 198 is 3 times 66, so the bytes 0 to 197 must yield each character three times. If the 58
  // bytes from 198 to 255 were used too, some characters would come up more often than others.
  std::string all = pkce_random_string(counting, 198);
  std::map<char, int> seen;
  for (char c : all) ++seen[c];
  EXPECT_EQ(seen.size(), 66u);
  for (const auto& [c, n] : seen) EXPECT_EQ(n, 3) << c;
  EXPECT_EQ(desktop_authorize_url("https://a.test", "google", 5001, "CH", "ST"),
            "https://a.test/api/auth/desktop/start?provider=google&port=5001&challenge=CH&state=ST");
}

TEST(CallbackQuery, ReadsCodeAndState) {
  using Pair = std::optional<std::pair<std::string, std::string>>;
  struct Case {
    std::string target;
    Pair result;
  };
  // A repeated key takes its last value, a plus sign becomes a space, and a name without a value
  // is passed over. A broken escape such as a lone percent sign stays as typed, while a byte that
  // is not valid UTF-8 becomes the replacement character. Both code and state must be present, and
  // their names are case-sensitive.
  const Case cases[] = {
      {"/callback?code=abc&state=S", Pair({"abc", "S"})},
      {"/callbacks?state=S&code=a+b%2Fc", Pair({"a b/c", "S"})},
      {"/callback?code=1&code=2&state=S&x", Pair({"2", "S"})},
      {"/callback?code=%&state=%4", Pair({"%", "%4"})},
      {"/callback?code=%zz1&state=%+4", Pair({"%zz1", "\x04"})},
      {"/callback?code=%FF&state=S", Pair({"\xEF\xBF\xBD", "S"})},
      {"/callback?code=abc", std::nullopt},
      {"/callback", std::nullopt},
      {"/other?code=a&state=b", std::nullopt},
      {"/callback?Code=a&state=b", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_callback_query(c.target), c.result) << c.target;

  // The host must match in full, port included. Port 50001 shows that 5000 as a mere prefix is not
  // enough.
  EXPECT_TRUE(is_expected_host("127.0.0.1:5000", 5000));
  EXPECT_TRUE(is_expected_host("localhost:5000", 5000));
  EXPECT_FALSE(is_expected_host("127.0.0.1", 5000));
  EXPECT_FALSE(is_expected_host("LOCALHOST:5000", 5000));
  EXPECT_FALSE(is_expected_host("127.0.0.1:50001", 5000));
  EXPECT_EQ(host_header_value("Host:   localhost:1 "), "localhost:1");
  EXPECT_EQ(host_header_value("host:  localhost:1 "), "localhost:1");
  EXPECT_EQ(host_header_value("HOST: localhost:1"), std::nullopt);
}

TEST(TypedNames, UserNamesAndCodes) {
  // Blanks, leading @ signs and capitals are tidied before the rule applies, so the first name
  // passes. 32 characters is the longest accepted, and accented letters are refused.
  const std::pair<std::string, bool> names[] = {
      {" @@Alice_01 ", true}, {"ab", false},       {std::string(32, 'a'), true}, {std::string(33, 'a'), false},
      {"alice-01", false},    {"alice 01", false}, {"\xC3\xA9lise", false},      {"@", false},
  };
  // validate_username returns the message to show, so no value means the name is good.
  for (const auto& [name, ok] : names) EXPECT_EQ(!validate_username(name).has_value(), ok) << name;
  EXPECT_EQ(validate_username("x").value(), "Use 3\u201332 lowercase letters, numbers or underscores.");
  // Counted in code points: the en dash is one, though it takes three bytes in UTF-8.
  EXPECT_EQ(base::count_scalars(kUsernameRule), 51u);

  // The fourth entry is six Arabic-Indic digits: only ASCII digits count. Blanks around a code are
  // dropped, but not one inside it.
  const std::pair<std::string, bool> codes[] = {
      {" 123456 ", true}, {"12345", false},
      {"1234567", false}, {"\xD9\xA1\xD9\xA2\xD9\xA3\xD9\xA4\xD9\xA5\xD9\xA6", false},
      {"12 345", false},
  };
  for (const auto& [code, ok] : codes) EXPECT_EQ(is_six_digit_code(code), ok) << code;

  EXPECT_EQ(trim_username_input("  @@AnA_1 "), "ana_1");
  EXPECT_EQ(trim_username_input("@"), "");
  // Seven characters are too short even when both entries agree; from eight on, the two are
  // compared.
  EXPECT_EQ(check_new_password("1234567", "1234567"), NewPassword::TooShort);
  EXPECT_EQ(check_new_password("12345678", "12345679"), NewPassword::Mismatch);
  EXPECT_EQ(check_new_password("\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
                               "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"),
            NewPassword::Ok);
  EXPECT_TRUE(is_room_code_syntax("ABC123"));
  EXPECT_FALSE(is_room_code_syntax("abc123"));
  EXPECT_FALSE(is_room_code_syntax(std::string(17, 'A')));
}

TEST(SessionReplies, EachFieldOnItsOwn) {
  // An empty token gives no session even with a fallback at hand, whereas a null or absent one
  // uses the fallback.
  EXPECT_EQ(session_reply_from_json(json(R"({"token":""})"), "fallback"), std::nullopt);
  EXPECT_EQ(session_reply_from_json(json(R"({"email":"a"})"), std::nullopt), std::nullopt);
  EXPECT_EQ(session_reply_from_json(json("[1]"), std::nullopt), std::nullopt);
  // A field of the wrong type reads as if absent and does not spoil the rest: the number 5 gives
  // an empty email, and 1 is not taken as true.
  auto fallback = session_reply_from_json(json(R"({"token":null,"email":5,"display_name":"","needs_username":1})"),
                                          "f");
  EXPECT_EQ(fallback, (SessionReply{"f", "", std::nullopt, "", false}));
  auto full = session_reply_from_json(
      json(R"({"token":"t","email":"a@b","display_name":"Ann","username":"ann","needs_username":true,"x":[]})"),
      std::nullopt);
  EXPECT_EQ(full, (SessionReply{"t", "a@b", "Ann", "ann", true}));
  EXPECT_EQ(session_reply_from_json(json("7"), "f"), (SessionReply{"f", "", std::nullopt, "", false}));
}

TEST(BlockedNames, AddAndMerge) {
  // Blanks are trimmed on both sides of the @ and the case is kept. The list comes back sorted
  // even when nothing is added, as the next check shows.
  EXPECT_EQ(add_blocked_name({"zed"}, "  @ Bob "), (std::vector<std::string>{"Bob", "zed"}));
  EXPECT_EQ(add_blocked_name({"zed", "amy"}, " @ "), (std::vector<std::string>{"amy", "zed"}));
  EXPECT_EQ(add_blocked_name({"amy"}, "amy"), (std::vector<std::string>{"amy"}));
  // The second result holds the names that only the first list has. Here amy is in both and bob
  // only in the second, so zed alone is to be sent.
  auto [merged, to_send] = merge_blocked_names({"zed", "amy"}, {" @bob", "", "amy"});
  EXPECT_EQ(merged, (std::vector<std::string>{"amy", "bob", "zed"}));
  EXPECT_EQ(to_send, std::vector<std::string>{"zed"});
  // With an empty second list, the first is kept as it stands and all of it is to be sent.
  auto [kept, all] = merge_blocked_names({"zed", "amy"}, {});
  EXPECT_EQ(kept, (std::vector<std::string>{"zed", "amy"}));  // not re-sorted
  EXPECT_EQ(all, (std::vector<std::string>{"zed", "amy"}));
  EXPECT_EQ(percent_encode_segment("a b/c~"), "a%20b%2Fc~");
}

TEST(ServiceBodies, ReportRecapAndJoin) {
  ModerationReport report{"u", "comment", "c1", "R", ReportReason::Impersonation, "ex", "  note \n"};
  // Compared as exact text, so key order counts: the keys come out alphabetically, and the note
  // loses its outer blanks.
  EXPECT_EQ(base::json::to_text(moderation_report_body(report)),
            R"({"client_platform":"desktop","excerpt":"ex","note":"note","reason":"impersonation",)"
            R"("reported_username":"u","room_code":"R","target_id":"c1","target_kind":"comment"})");
  LessonRecapBody recap;
  recap.recipient_email = "k@x";
  // Unlike the report, this body keeps its own field order, and the unset profile and snapshot are
  // written as null.
  EXPECT_EQ(write_lesson_recap_body(recap),
            R"({"student_profile_id":null,"recipient_email":"k@x","send_to_room":false,"room_code":"",)"
            R"("score_title":"","highlights_text":"","weekly_focus":"","join_url":"","pdf_snapshot_base64":null})");
  recap.send_to_room = true;
  const std::pair<std::string, std::string> labels[] = {
      {R"({"recipients":1})", "1 musician"},  {R"({"recipients":12})", "12 musicians"},
      {R"({"recipients":0})", "0 musicians"}, {R"({"recipients":"12"})", "k@x"},
      {R"({"recipients":-1})", "k@x"},        {"not json", "k@x"},
  };
  // Only a whole number from zero up is used as the count, with the singular for 1. A string, a
  // negative number or a reply that is not JSON falls back to the recipient's address.
  for (const auto& [reply, label] : labels) EXPECT_EQ(recipients_label(reply, recap), label) << reply;
  EXPECT_EQ(join_session_report_body({"s", "g", "R", "", 0, 0, false}),
            R"({"annotations_count":0,"audio_pins_count":0,"ended":false,"guest_token":"g","room_code":"R",)"
            R"("score_title":"","slug":"s"})");
  // With the flag false, the scheme decides: http is refused and https passes.
  EXPECT_EQ(profile_url_from_json(json(R"({"profile_url":"http://"})"), false), std::nullopt);
  EXPECT_EQ(profile_url_from_json(json(R"({"profile_url":"https://"})"), false), "https://");
}

}  // namespace
}  // namespace tolvarine::core
