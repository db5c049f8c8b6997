/*
 * Checks how a library manifest is written to JSON and read back, both against golden files and
 * with small texts that break one rule at a time. every_field supplies the full manifest for the
 * round trips. For the refusals, score_with changes one field of a minimal score and
 * manifest_with_score wraps the result in a manifest. The reader takes objects and positional
 * arrays, and its errors are compared by how they begin.
 */
#include "tolvarine/core/library/records.hpp"

#include <gtest/gtest.h>

#include "test_paths.hpp"
#include "tolvarine/base/json_reader.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tolvarine::core::library {
namespace {

namespace json = base::json;

std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::filesystem::path data = std::filesystem::path(TOLVARINE_TEST_DATA) / "library";

// A manifest with every field of every record set, optional ones both ways.
UserLibraryManifest every_field() {
  // A field added to the records has to be set here and in both golden files, or its round trip
  // stays unchecked.
  UserLibraryManifest m = new_user_library_manifest("local_default");
  // The new manifest already holds the default library, so this is the second one.
  m.libraries.push_back({"lib_duos", "Duos \"and\" Trios", false, 1767225600});
  m.watched_roots.push_back({"root_0123456789ab", "/home/ann/Scores", "Scores", true, false, 1767225601, 2});
  m.watched_roots.push_back({"root_ba9876543210", "/srv/Noten", "Noten", false, true, std::nullopt, 0});
  ScoreRecord s;
  s.id = "score_1";
  s.file_path = "/home/ann/Scores/Verel/Suite No. 2.pdf";
  s.root_id = "root_0123456789ab";
  s.relative_path = "Verel/Suite No. 2.pdf";
  s.virtual_folder_path = "Repertoire/Chamber";
  s.sha256_hash = std::string(64, 'a');
  s.title = "Suite No. 2 \u2013 Gigue";
  s.composers = {"Tomas Anton Verel"};
  s.arrangers = {"Ann"};
  s.genres = {"Baroque"};
  s.tags = {"#cello", "solo"};
  s.rating = 4;
  // 255 here and 4294967295 below are the largest values of their 8-bit and 32-bit fields.
  s.difficulty = 255;
  s.key_signature = "D minor";
  s.duration_seconds = 4294967295u;
  s.page_count = 6;
  s.library_ids = {"default", "lib_duos"};
  s.bookmarks = {{"bm_1", "Gigue", 5, 2, 1767225602}, {"bm_2", "Tab\there", 0, std::nullopt, 0}};
  // A line break, a backslash and a control character must be escaped in JSON, as must the tab in
  // the second bookmark title.
  s.notes = "line one\nline two \\ \u0001";
  s.confidence = MetadataConfidence::UserVerified;
  // The largest 64-bit value; a reader that went through a double could not return it exactly.
  s.date_added = 18446744073709551615ull;
  s.last_opened = 1767225603;
  s.blank_color = Rgb{250, 245, 237};
  s.file_size = 123456;
  s.file_mtime = 1767225604;
  s.missing = true;
  s.annotated = true;
  s.is_sample = true;
  m.scores.push_back(s);
  // The second score leaves its optional fields unset, so their empty form is written and read as
  // well.
  ScoreRecord plain;
  plain.id = "score_2";
  plain.file_path = "relative/x.pdf";
  plain.sha256_hash = "";
  plain.title = "";
  plain.confidence = MetadataConfidence::Inferred;
  m.scores.push_back(plain);
  m.setlists.push_back(
      {"set_1767225605_0",
       "Spring",
       "lib_duos",
       {{"score_1", "bm_1", "Opening", "slow", 0}, {"score_2", std::nullopt, std::nullopt, std::nullopt, 1}},
       1767225605,
       1767225606});
  m.setlists.push_back({"set_2", "Empty", std::nullopt, {}, 0, 0});
  m.virtual_folders = {"Repertoire/Chamber", "Études"};
  m.samples_seeded = true;
  return m;
}

TEST(LibraryFile, WritesTheGoldenTextsAndReadsThemBack) {
  const UserLibraryManifest m = every_field();
  const std::string pretty = library_manifest_to_json(m, json::Layout::pretty);
  const std::string compact = library_manifest_to_json(m, json::Layout::compact);
  // The comparison is byte for byte, so the order of fields and the spacing are part of the
  // format.
  EXPECT_EQ(pretty, read_text(data / "every_field_pretty.json"));
  EXPECT_EQ(compact, read_text(data / "every_field_compact.json"));
  EXPECT_EQ(library_manifest_from_json(pretty).value(), m);
  EXPECT_EQ(library_manifest_from_json(compact).value(), m);
  // Reading from an already parsed tree is a second way in and must give the same manifest as
  // reading the text.
  json::Value tree;
  json::Reader r(compact);
  ASSERT_TRUE(json::read_value(r, tree));
  EXPECT_EQ(library_manifest_from_json_value(tree).value(), m);
}

TEST(LibraryFile, NewManifestIsOneCompactLine) {
  // Empty lists and false flags are written out, not left away, although the reader can do without
  // the last two fields.
  EXPECT_EQ(library_manifest_to_json(new_user_library_manifest("k"), json::Layout::compact),
            R"({"version":1,"user_key":"k","libraries":[{"id":"default","name":"All Scores","is_default":true,)"
            R"("created_at":0}],"watched_roots":[],"scores":[],"setlists":[],"virtual_folders":[],)"
            R"("samples_seeded":false})");
}

// Holds the fields a score cannot do without. Those left out, such as file_size and root_id, have
// defaults or are optional.
constexpr std::string_view kMinimalScore =
    R"({"id":"s","file_path":"/a.pdf","sha256_hash":"","title":"T","composers":[],"arrangers":[],"genres":[],)"
    R"("tags":[],"rating":1,"difficulty":2,"page_count":3,"library_ids":[],"bookmarks":[],"notes":"",)"
    R"("confidence":"High","date_added":4,"last_opened":5})";

std::string manifest_with_score(std::string_view score) {
  return std::string(R"({"version":1,"user_key":"u","libraries":[],"watched_roots":[],"scores":[)") +
         std::string(score) + R"(],"setlists":[]})";
}

// `score` with `key` given `value` (the key added at the end when absent).
std::string score_with(std::string_view key, std::string_view value) {
  // Finds where the old value starts and ends and puts the new one in its place. For "rating" and
  // "255" the scan begins at 1, stops at the next comma, and "rating":1 becomes "rating":255. The
  // value is inserted as raw text, so it may hold broken JSON or even further fields.
  std::string s(kMinimalScore);
  const std::string quoted = "\"" + std::string(key) + "\":";
  if (const auto at = s.find(quoted); at != std::string::npos) {
    const auto start = at + quoted.size();
    auto end = start;
    int depth = 0;
    for (bool in_string = false; end < s.size(); ++end) {
      const char c = s[end];
      // Commas and brackets inside a string do not end the value. Backslashes are not looked at,
      // which is enough because kMinimalScore has no escaped quotes.
      if (in_string) {
        if (c == '"') in_string = false;
        continue;
      }
      if (c == '"') in_string = true;
      else if (c == '[' || c == '{') ++depth;
      else if (c == ']' || c == '}') {
        // A closing bracket at depth 0 belongs to the score object, not to the value; this ends
        // the last field, which no comma follows.
        if (depth == 0) break;
        --depth;
      } else if (c == ',' && depth == 0) break;
    }
    s.replace(start, end - start, value);
  } else {
    // Inserted just before the closing brace, with a comma in front because the score already has
    // fields.
    s.insert(s.size() - 1, "," + quoted + std::string(value));
  }
  return s;
}

TEST(LibraryFile, ReadsDefaultsAndOptionalsOfAScore) {
  const auto m = library_manifest_from_json(manifest_with_score(kMinimalScore)).value();
  ASSERT_EQ(m.scores.size(), 1u);
  const ScoreRecord& s = m.scores[0];
  EXPECT_EQ(s.file_size, 0u);
  EXPECT_FALSE(s.missing || s.annotated || s.is_sample);
  EXPECT_FALSE(s.root_id || s.relative_path || s.virtual_folder_path || s.key_signature || s.duration_seconds ||
               s.blank_color);
  // manifest_with_score leaves out both of these manifest fields, so they take their defaults.
  EXPECT_TRUE(m.virtual_folders.empty());
  EXPECT_FALSE(m.samples_seeded);
}

// Each case: a field of the one score replaced, and the start of the error
// (empty when the read succeeds).
TEST(LibraryFile, RefusesScoresThatBreakTheRules) {
  struct Case {
    std::string_view key, value, error;
  };
  // Null suits an optional field such as root_id but not title. Numbers are tried on both sides of
  // their limits, as with 255 and 256 for rating, and 2.0 is refused where an integer is due. An
  // unknown field is skipped whatever it holds. The last value smuggles in a second title to make
  // a duplicate.
  const Case cases[] = {
      {"root_id", "null", ""},
      {"title", "null", "invalid type: null, expected a string"},
      {"rating", "255", ""},
      {"rating", "256", "invalid value: integer `256`, expected u8"},
      {"duration_seconds", "4294967296", "invalid value: integer `4294967296`, expected u32"},
      {"page_count", "-1", "invalid value: integer `-1`, expected u64"},
      {"page_count", "2.0", "invalid type: floating point `2.0`, expected u64"},
      {"confidence", "\"UserVerified\"", ""},
      {"confidence", "{\"Inferred\":null}", ""},
      {"confidence", "\"inferred\"",
       "unknown variant `inferred`, expected one of `High`, `Inferred`, `Uncertain`, `UserVerified`"},
      {"confidence", "{\"Inferred\":1}", "invalid type"},
      {"blank_color", "[10,20,30]", ""},
      {"blank_color", "[10,20]", "invalid length 2, expected an array of length 3"},
      {"blank_color", "[10,20,300]", "invalid value"},
      {"blank_color", "[10,20,30,40]", "trailing characters"},
      {"file_path", "7", "invalid type: integer `7`, expected path string"},
      {"later_field", "{\"any\":[1,2,{\"deep\":null}]}", ""},
      {"title", "\"A\",\"title\":\"B\"", "duplicate field `title`"},
  };
  for (const Case& c : cases) {
    const auto m = library_manifest_from_json(manifest_with_score(score_with(c.key, c.value)));
    // Any text starts with an empty one, so the cases that should succeed need a branch of their
    // own.
    if (c.error.empty()) {
      // The streamed text is evaluated only when the check fails, so error() is not called on a
      // result that holds a value.
      EXPECT_TRUE(m.has_value()) << c.key << " " << c.value << ": " << m.error();
    } else {
      ASSERT_FALSE(m.has_value()) << c.key << " " << c.value;
      EXPECT_TRUE(m.error().starts_with(c.error)) << m.error();
      EXPECT_NE(m.error().find(" at line 1 column "), std::string::npos) << m.error();
    }
  }
}

TEST(LibraryFile, RefusesBrokenManifests) {
  struct Case {
    std::string_view text, error;
  };
  // Required fields are reported in order, so "{}" names version first. samples_seeded may be
  // absent but not null. Positional arrays fail both when too short and when too long, and text
  // after the manifest is refused, as is a byte order mark before it.
  const Case cases[] = {
      {"", "EOF while parsing a value"},
      {"{}", "missing field `version`"},
      {R"({"version":1,"user_key":"u","libraries":[],"watched_roots":[],"scores":[]})", "missing field `setlists`"},
      {R"({"version":4294967296,"user_key":"u","libraries":[],"watched_roots":[],"scores":[],"setlists":[]})",
       "invalid value"},
      {R"({"version":"1","user_key":"u","libraries":[],"watched_roots":[],"scores":[],"setlists":[]})", "invalid type"},
      {R"({"version":1e3,"user_key":"u","libraries":[],"watched_roots":[],"scores":[],"setlists":[]})", "invalid type"},
      {R"({"version":1,"user_key":"u","libraries":[],"watched_roots":[],"scores":[],"setlists":[],)"
       R"("samples_seeded":null})",
       "invalid type: null, expected a boolean"},
      {R"([1,"u",[],[],[]])", "invalid length 5, expected struct UserLibraryManifest with 8 elements"},
      {R"([1,"u",[],[],[],[],[],false,1])", "trailing characters"},
      {R"({"version":1,"user_key":"u","libraries":[],"watched_roots":[],"scores":[],"setlists":[]} {})",
       "trailing characters"},
      {"\xEF\xBB\xBF{}", "expected value"},
      {R"({"version":1,"user_key":"u","libraries":[],"watched_roots":[],"scores":[],)"
       R"("setlists":[{"id":"s","name":"n","library_id":null,"items":[["a","b"]],"created_at":0,"updated_at":0}]})",
       "invalid length 2, expected struct SetlistItem with 5 elements"},
      {"\"text\"", "invalid type: string \"text\", expected struct UserLibraryManifest"},
  };
  for (const Case& c : cases) {
    const auto m = library_manifest_from_json(c.text);
    ASSERT_FALSE(m.has_value()) << c.text;
    EXPECT_TRUE(m.error().starts_with(c.error)) << c.text << ": " << m.error();
  }
  // The positional forms that are complete.
  EXPECT_TRUE(library_manifest_from_json(R"([1,"u",[],[],[],[]])").has_value());
  // A setlist item may be positional too, but needs all five values, with null for the optional
  // ones.
  EXPECT_TRUE(library_manifest_from_json(R"({"version":1,"user_key":"u","libraries":[],"watched_roots":[],)"
                                         R"("scores":[],"setlists":[{"id":"s","name":"n","library_id":null,)"
                                         R"("items":[["a",null,null,null,0]],"created_at":0,"updated_at":0}]})")
                  .has_value());
}

TEST(LibraryFile, PathsWithBytesThatAreNotUtf8AreNotStorable) {
  EXPECT_TRUE(path_is_storable("/home/ann/Études/Air.pdf"));
  // The byte E9 opens a three-byte sequence in UTF-8, and the "tu" after it does not continue one,
  // so the path is not valid text for JSON.
  EXPECT_FALSE(path_is_storable("/home/ann/\xE9tudes/Air.pdf"));
}

}  // namespace
}  // namespace tolvarine::core::library
