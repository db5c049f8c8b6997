/*
 * Checks the text form of HistoryConfig in both directions. The writer is held to a golden file,
 * to the key table and, where Python is installed, to the layout of its json module; the reader is
 * held to the object form, the positional array form and a limit on nesting. members_of takes a
 * text apart into keys and raw values, and as_array puts the values together again without keys,
 * so one golden file serves both forms.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "settings/test_record.hpp"
#include "test_paths.hpp"
#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::core {
namespace {

// An unreadable file gives an empty string, so a missing golden file shows up as a text mismatch.
std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::filesystem::path golden = std::filesystem::path(TOLVARINE_TEST_DATA) / "settings_every_field.json";

// The members of an object text, in order, as texts.
std::vector<std::pair<std::string, std::string>> members_of(std::string_view text) {
  base::json::Reader r(text);
  std::vector<std::pair<std::string, std::string>> out;
  EXPECT_TRUE(r.begin_object());
  base::json::Items items;
  for (;;) {
    auto key = r.next_key(items);
    // A read error ends the loop just like the closing brace does, so broken text yields a shorter
    // list. Callers notice by the count or by comparing the record.
    if (!key || !*key) break;
    std::string k(**key);
    EXPECT_TRUE(r.colon());
    out.emplace_back(k, std::string(*r.capture()));
  }
  return out;
}

std::string as_array(const std::vector<std::pair<std::string, std::string>>& members) {
  std::string out = "[";
  // The size is 1 while only the bracket is there, so the first value gets no comma: 1 and 2
  // become [1,2]. The keys are dropped, since position alone identifies a value in this form.
  for (const auto& [k, v] : members) out += (out.size() > 1 ? "," : "") + v;
  return out + "]";
}

TEST(SettingsWriter, GoldenLayoutAndRoundTrip) {
  const HistoryConfig full = testing::every_field_changed();
  const std::string text = serialize_history_config(full);
  EXPECT_EQ(text, read_file(golden));
  EXPECT_EQ(text.back(), '}');
  auto back = read_history_config(text);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, full);
  EXPECT_NE(full, default_history_config());

  const HistoryConfig d = default_history_config();
  auto d_back = read_history_config(serialize_history_config(d));
  ASSERT_TRUE(d_back) << d_back.error();
  EXPECT_EQ(*d_back, d);
}

TEST(SettingsWriter, EveryKeyInOrder) {
  const auto members = members_of(serialize_history_config(testing::every_field_changed()));
  // Has to stop the test on a mismatch, as the loop below indexes the key table by the member's
  // position.
  ASSERT_EQ(members.size(), history_config_key_count);
  for (std::size_t i = 0; i < members.size(); ++i) EXPECT_EQ(members[i].first, history_config_keys[i]) << i;
  EXPECT_EQ(history_config_keys[0], "username");
  // The fixed positions matter to the positional form: a key inserted in the middle would shift
  // the later values into the wrong fields.
  EXPECT_EQ(history_config_keys[57], "last_metric_ruler_config");
  EXPECT_EQ(history_config_keys[115], "room_comments_cache");
  EXPECT_EQ(history_config_keys[125], "instrument_onboarding_seen");
  EXPECT_EQ(history_config_keys[126], "send_error_reports");
}

// Python's json module reads the text, sees no repeated key, finds the keys in
// declaration order, and lays the value out exactly as we did.
TEST(SettingsWriter, PythonReadsTheSameLayout) {
  if (std::system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not available";
  const auto dir = std::filesystem::temp_directory_path() / ("settings_py_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "history.json";
  const auto keys = dir / "keys.txt";
  {
    // The block closes both streams, so the files are complete on disk before Python opens them.
    std::ofstream(file, std::ios::binary) << serialize_history_config(testing::every_field_changed());
    std::ofstream k(keys);
    for (auto key : history_config_keys) k << key << '\n';
  }
  const std::string script =
      "import json,sys\n"
      "t=open(sys.argv[1],encoding='utf-8').read()\n"
      "def hook(p):\n"
      "  ks=[k for k,_ in p]\n"
      "  assert len(ks)==len(set(ks)),'repeated key'\n"
      "  return dict(p)\n"
      "o=json.loads(t,object_pairs_hook=hook)\n"
      "assert list(o)==open(sys.argv[2]).read().split(),'key order'\n"
      "assert json.dumps(o,indent=2,ensure_ascii=False)==t,'layout'\n";
  const auto script_file = dir / "check.py";
  std::ofstream(script_file) << script;
  const std::string cmd = "python3 " + script_file.string() + " " + file.string() + " " + keys.string();
  // A failed assert makes Python exit with a non-zero status, which system passes on.
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  std::filesystem::remove_all(dir);
}

TEST(SettingsWriter, ShortestFloatsAndNonFiniteValues) {
  HistoryConfig c;
  // As a double this float is about 0.100000001490116. The writer has to give the shortest text
  // that reads back as the same float, and a whole number such as 16777216 still gets its .0.
  c.last_pen_thickness = 0.1f;
  c.last_text_size = 16777216.0f;
  c.audition_speed = std::numeric_limits<float>::quiet_NaN();
  c.last_zelk_size = std::numeric_limits<float>::infinity();
  // Only the coordinate that is not finite is replaced: x comes back as 0, while y keeps 1e-7.
  c.rail_positions["main"] = {std::numeric_limits<float>::quiet_NaN(), 1e-7f};
  const std::string text = serialize_history_config(c);
  EXPECT_NE(text.find("\"last_pen_thickness\": 0.1,"), std::string::npos);
  EXPECT_NE(text.find("\"last_text_size\": 16777216.0,"), std::string::npos);
  // Not finite floats are written as their defaults, so the file stays readable.
  EXPECT_NE(text.find("\"audition_speed\": 1.0,"), std::string::npos);
  EXPECT_NE(text.find("\"last_zelk_size\": 20.0,"), std::string::npos);
  auto back = read_history_config(text);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back->rail_positions.at("main"), (Point{0.0f, 1e-7f}));
}

TEST(SettingsReader, PositionalFormMatchesObjectForm) {
  const std::string text = read_file(golden);
  auto members = members_of(text);
  auto from_array = read_history_config(as_array(members));
  ASSERT_TRUE(from_array) << from_array.error();
  EXPECT_EQ(*from_array, testing::every_field_changed());

  members.emplace_back("extra", "0");
  EXPECT_FALSE(read_history_config(as_array(members)));  // 127 elements

  // A short array is accepted, and the fields past its end take the same values as keys missing
  // from an object.
  auto two = read_history_config(R"(["ann", []])");
  auto obj = read_history_config(R"({"username": "ann", "items": []})");
  ASSERT_TRUE(two && obj);
  EXPECT_EQ(*two, *obj);
  HistoryConfig expected = missing_key_history_config();
  expected.username = "ann";
  EXPECT_EQ(*two, expected);
  EXPECT_FALSE(two->hosted_migrated);
  EXPECT_FALSE(two->tip_ledger_migrated);
  EXPECT_TRUE(two->instrument_onboarding_seen);
}

TEST(SettingsReader, NestingBudget) {
  auto members = members_of(read_file(golden));
  const auto with_hands_free = [&](int depth) {
    auto m = members;
    // Depth 3 gives [[[]]]. The array around the record adds a level, so 126 makes 127 levels in
    // all, which passes, and 127 makes 128, which rejects the whole record.
    m[120].second = std::string(depth, '[') + std::string(depth, ']');
    return as_array(m);
  };
  auto shallow = read_history_config(with_hands_free(126));
  ASSERT_TRUE(shallow) << shallow.error();
  EXPECT_EQ(shallow->hands_free, HandsFreePrefs{});  // wrong shape: default only
  // Another field still has its value, so the reader got past the misshapen element and did not
  // lose its place.
  EXPECT_EQ(shallow->last_chord, testing::every_field_changed().last_chord);
  EXPECT_FALSE(read_history_config(with_hands_free(127)));
  // Unknown keys are skipped whatever their depth.
  std::string deep(500, '[');
  deep += std::string(500, ']');
  EXPECT_TRUE(read_history_config(R"({"username": "", "x": )" + deep + R"(, "items": []})"));
}

}  // namespace
}  // namespace tolvarine::core
