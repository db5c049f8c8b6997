// The service's records read by the strict reader, and the update feed's
// manifest, versions and download rules.

#include <gtest/gtest.h>

#include "tolvarine/core/account/records.hpp"
#include "tolvarine/core/account/release.hpp"

namespace tolvarine::core {
namespace {

// The read's failure text, or "ok".
template <class T>
std::string outcome(std::string_view body) {
  // A successful read collapses to "ok" and its value is dropped, so a table row can hold either
  // "ok" or the failure text in one string.
  auto r = read_service_record<T>(body);
  return r ? "ok" : r.error();
}

TEST(ServiceRecords, RosterStudentsLessonsAndFolders) {
  // The keys `email` and `extra` belong to no field and are skipped, the nested object included.
  // Fields the body leaves out take defaults: `note` becomes "", the three counts 0 and the last
  // title nullopt.
  auto student = read_service_record<RosterStudent>(
      R"({"id":17,"student_name":"Kim","slug":"kim","join_url":"https://j","room_code":"R1","email":"x","extra":{"a":[1]}})");
  ASSERT_TRUE(student) << student.error();
  EXPECT_EQ(*student, (RosterStudent{17, "Kim", "", "kim", "https://j", "R1", false, 0, 0, 0, std::nullopt}));
  struct Case {
    std::string body;
    std::string starts;
  };
  // A default covers an absent field, not a null one, which is why `note` given as null fails.
  // 17.0 is refused although its value is whole. A repeated `id` is reported before the fields
  // that body also lacks. In the array form the length named is the position of the first required
  // field without a value: [5,"a"] fills positions 0 and 1, `note` at 2 has a default, and `slug`
  // at 3 is missing, hence "invalid length 3".
  const Case cases[] = {
      {R"({"id":1,"student_name":"a","join_url":"j","room_code":"r"})", "missing field `slug`"},
      {R"({"student_name":"a","join_url":"j","room_code":"r"})", "missing field `id`"},
      {R"({"id":1,"student_name":"a","slug":"s","join_url":"j","room_code":"r","note":null})", "invalid type: null"},
      {R"({"id":"17","student_name":"a","slug":"s","join_url":"j","room_code":"r"})", "invalid type: string"},
      {R"({"id":17.0,"student_name":"a","slug":"s","join_url":"j","room_code":"r"})", "invalid type: floating"},
      {R"({"id":1,"id":2})", "duplicate field `id`"},
      {R"([5,"a"])", "invalid length 3, expected struct RosterStudent with 11 elements"},
      {"[]", "invalid length 0, expected struct RosterStudent with 11 elements"},
      {"null", "invalid type: null, expected struct RosterStudent"},
      {R"({"id":1,"student_name":"a","slug":"s","join_url":"j","room_code":"r"} x)", "trailing characters"},
  };
  // The start of the text is compared, so a position that follows it does not matter here. The
  // full text is printed when a row fails.
  for (const auto& c : cases)
    EXPECT_TRUE(outcome<RosterStudent>(c.body).starts_with(c.starts))
        << c.body << ": " << outcome<RosterStudent>(c.body);
  // Six elements reach `room_code`, the last required field; the other five of the eleven take
  // their defaults. The blank after the bracket does not count as trailing characters.
  auto six = read_service_record<RosterStudent>(R"([5,"a","n","s","j","r"] )");
  ASSERT_TRUE(six);
  EXPECT_EQ(six->lessons_count, 0);
  // Counts are signed and not checked for range, so -1 passes through unchanged. Unlike `note`,
  // `last_score_title` accepts null.
  auto negative = read_service_record<RosterStudent>(
      R"({"id":1,"student_name":"a","slug":"s","join_url":"j","room_code":"r","lessons_count":-1,"last_score_title":null})");
  EXPECT_EQ(negative->lessons_count, -1);

  // The whole text is compared here, position included. Column 24 is the closing brace of this
  // 24-character body, the point at which the field is known to be absent.
  EXPECT_EQ(outcome<LessonRecord>(R"({"id":1,"room_code":"r"})"), "missing field `score_title` at line 1 column 24");
  EXPECT_EQ(read_service_record<LessonRecord>(R"({"id":1,"room_code":"r","score_title":"t"})")->started_at,
            std::nullopt);
  EXPECT_EQ(outcome<RosterBody>(R"({"students":[]})"), "ok");
  EXPECT_TRUE(outcome<RosterBody>("{}").starts_with("missing field `students`"));
  // The struct name inside the message is `Body`, not the C++ type's name, so renaming the type
  // must not change this text.
  EXPECT_TRUE(outcome<RosterBody>("[]").starts_with("invalid length 0, expected struct Body with 1 element"));
  const std::string folder_student =
      R"("student":{"id":1,"student_name":"a","slug":"s","join_url":"j","room_code":"r"})";
  // `lessons` must be a list: null is refused, an empty list is fine. A failure inside one lesson
  // fails the whole folder instead of dropping that lesson.
  EXPECT_TRUE(outcome<StudentFolder>("{" + folder_student + R"(,"lessons":null})").starts_with("invalid type: null"));
  EXPECT_TRUE(outcome<StudentFolder>("{" + folder_student + R"(,"lessons":[{"id":1}]})").starts_with("missing field"));
  EXPECT_EQ(outcome<StudentFolder>("{" + folder_student + R"(,"lessons":[]})"), "ok");
}

TEST(ServiceRecords, RoomInfo) {
  // No field of a room is required, so an empty object and an empty array both give a
  // default-constructed RoomInfo.
  EXPECT_EQ(read_service_record<RoomInfo>("{}").value(), RoomInfo{});
  EXPECT_EQ(read_service_record<RoomInfo>("[]").value(), RoomInfo{});
  auto two = read_service_record<RoomInfo>(R"(["Etude",true])");
  EXPECT_EQ(two->title, "Etude");
  EXPECT_TRUE(two->title_from_score);
  // Null is accepted for `key_signature`, `score_sha256` and `notes`, but not for `title`,
  // `difficulty` or `composers`, even though those may be left out. `difficulty` has the range of
  // one unsigned byte: 255 is read, while 256 and -1 are refused, not wrapped or clamped.
  const std::pair<std::string, bool> cases[] = {
      {R"({"key_signature":null,"score_sha256":null})", true},
      {R"({"title":null})", false},
      {R"({"notes":null})", true},
      {R"({"difficulty":null})", false},
      {R"({"composers":null})", false},
      {R"({"composers":[1]})", false},
      {R"({"composers":[null]})", false},
      {R"({"composers":[]})", true},
      {R"({"difficulty":255})", true},
      {R"({"difficulty":256})", false},
      {R"({"difficulty":-1})", false},
      {R"({"difficulty":2.5})", false},
      {R"({"difficulty":"3"})", false},
      {R"({"room_code":"X","owner":{"name":"n"}})", true},
      {R"(["t",false,0,null,[],[],[],[],"",null,"extra"])", false},
  };
  for (const auto& [body, ok] : cases) EXPECT_EQ(outcome<RoomInfo>(body) == "ok", ok) << body;
  EXPECT_TRUE(outcome<RoomInfo>(R"({"title":"a","title":"b"})").starts_with("duplicate field `title`"));
}

TEST(ReleaseManifest, ReadsTheFeed) {
  // The line break after the object is part of the test: white space at the end is allowed,
  // whereas a second value there is an error, as the failures below show.
  auto only_version = read_release_manifest(R"({"version":"0.1.86"})"
                                            "\n");
  ASSERT_TRUE(only_version);
  ReleaseManifest expected;
  expected.version = "0.1.86";
  EXPECT_EQ(*only_version, expected);
  auto full = read_release_manifest(
      R"({"version":"1.0.0","download_url":null,"url":"https://u","x":[{}],"sha256":"ab","signature":"c2ln"})");
  // `download_url` and `url` are separate fields: a null in the first reads as absent and is not
  // filled from the second.
  EXPECT_EQ(full->download_url, std::nullopt);
  EXPECT_EQ(full->url, "https://u");
  EXPECT_EQ(full->sha256, "ab");
  EXPECT_EQ(full->signature, "c2ln");
  // The array form needs all four elements, with null for what is absent. Three elements fail
  // below, although an object may simply leave the same fields out.
  EXPECT_TRUE(read_release_manifest(R"(["1.0.0",null,null,null])"));
  const std::pair<std::string, std::string> failures[] = {
      {R"({"url":"a","url":"b","version":"1"})", "duplicate field `url`"},
      {R"({"url":"a"})", "missing field `version`"},
      {R"({"version":"1"} {})", "trailing characters"},
      {R"(["1.0.0",null,null])", "invalid length 3, expected struct ReleaseManifest with 4 elements"},
      {R"({"version":1})", "invalid type: integer"},
  };
  // error() is taken without testing the result first, so a body added to this table has to be one
  // that fails.
  for (const auto& [body, text] : failures)
    EXPECT_TRUE(read_release_manifest(body).error().starts_with(text)) << read_release_manifest(body).error();
}

TEST(ReleaseManifest, OnlyANewerVersionIsAnUpdate) {
  struct Case {
    const char* candidate;
    bool newer;
  };
  // The installed version is 0.1.85 throughout. 0.1.86-beta.1 is newer because the patch number
  // decides before the pre-release part, and 0.1.85-rc.1 is older because a pre-release comes
  // before its own release. Build metadata counts here: 0.1.85+build.7 ranks above plain 0.1.85,
  // although Semantic Versioning ignores it for precedence.
  const Case cases[] = {
      {"0.1.86", true},
      {"0.1.85", false},
      {"0.1.84", false},
      {"0.1.86-beta.1", true},
      {"0.1.85-rc.1", false},
      {"0.1.85+build.7", true},
      {"0.2.0", true},
      {"1.0.0", true},
      // Texts that are not versions name no update (no downgrade offered, no room blocked).
      {"1.0", false},
      {"", false},
      {"latest", false},
      {"v0.1.86", false},
      {"0.1.086", false},
      {"0.0.1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_newer_version("0.1.85", c.candidate), c.newer) << c.candidate;
  // Pre-release identifiers are compared one by one: a number ranks below a word (1 before beta),
  // words go in text order, and numbers by value, so 2 comes before 11 where a text comparison
  // would reverse them.
  EXPECT_TRUE(is_newer_version("1.0.0-alpha.1", "1.0.0-alpha.beta"));
  EXPECT_TRUE(is_newer_version("1.0.0-alpha.beta", "1.0.0-beta.2"));
  EXPECT_TRUE(is_newer_version("1.0.0-beta.2", "1.0.0-beta.11"));
  // An installed version that cannot be read offers no update either, whatever the candidate.
  EXPECT_FALSE(is_newer_version("not a version", "0.1.86"));
}

TEST(ReleaseManifest, DownloadRules) {
  // The host comes back in lower case without its port, so callers can compare it directly.
  // Another scheme, a user part, a backslash or an empty host gives nullopt.
  EXPECT_EQ(https_host("https://Dl.Tolvarine.App:443/x"), "dl.tolvarine.app");
  EXPECT_EQ(https_host("http://tolvarine.app/x"), std::nullopt);
  EXPECT_EQ(https_host("https://u@tolvarine.app/x"), std::nullopt);
  EXPECT_EQ(https_host("https://a\\b/x"), std::nullopt);
  EXPECT_EQ(https_host("https:///x"), std::nullopt);
  // A host passes when it is an approved domain or ends in one after a dot. eviltolvarine.app has
  // the right ending but no dot before it, and tolvarine.app.evil.test has the domain at the wrong
  // end.
  const std::pair<std::string, bool> urls[] = {
      {"https://tolvarine.app/downloads/t.deb", true},  {"https://dl.tolvarine.com/t.deb", true},
      {"https://eviltolvarine.app/t.deb", false},       {"https://tolvarine.app.evil.test/t.deb", false},
      {"https://user@tolvarine.app/t.deb", false},      {"http://tolvarine.app/t.deb", false},
      {"http://127.0.0.1:4010/downloads/t.deb", false},
  };
  for (const auto& [url, ok] : urls) EXPECT_EQ(is_approved_download_url(url, false), ok) << url;
  // The flag admits this plain http loopback address, refused in the table above, but not loopback
  // addresses in general.
  EXPECT_TRUE(is_approved_download_url("http://127.0.0.1:4010/downloads/t.deb", true));
  EXPECT_FALSE(is_approved_download_url("http://127.0.0.1:8080/t.deb", true));

  // The query and fragment are cut off before the ending is compared, in any case of letters. That
  // is also why `.deb` inside a query does not make a usable installer below.
  EXPECT_EQ(installer_kind("https://a/T.DEB?x=1#f"), InstallerKind::Deb);
  EXPECT_EQ(installer_kind("https://a/t.rpm"), InstallerKind::Rpm);
  EXPECT_EQ(installer_kind("https://a/t.msi"), InstallerKind::Unusable);
  EXPECT_EQ(installer_kind("https://a/t?f=.deb"), InstallerKind::Unusable);
  // Slashes and spaces are removed, not replaced: "1.2/3 beta" becomes 1.23beta. Leading dots go
  // too, so "../../x" leaves x, and "..." leaves nothing, which drops the underscore as well, as
  // for an absent version.
  EXPECT_EQ(installer_file_name("1.2/3 beta", InstallerKind::Deb), "Tolvarine_Setup_1.23beta.deb");
  EXPECT_EQ(installer_file_name("...", InstallerKind::Deb), "Tolvarine_Setup.deb");
  EXPECT_EQ(installer_file_name(std::nullopt, InstallerKind::Rpm), "Tolvarine_Setup.rpm");
  EXPECT_EQ(installer_file_name("../../x", InstallerKind::Deb), "Tolvarine_Setup_x.deb");
}

}  // namespace
}  // namespace tolvarine::core
