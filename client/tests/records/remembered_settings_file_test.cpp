// The remembered tool styles against settings files as the settings writer
// wrote them: what a tool writes back keeps the file's keys and form.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "test_paths.hpp"
#include "tolvarine/client/records/remembered.hpp"
#include "tolvarine/client/records/remembered_styles.hpp"

namespace tolvarine::client::records {
namespace {

namespace fs = std::filesystem;
using S = ToolStyle;

constexpr ToolStyle kEveryStyle = static_cast<ToolStyle>(~0u);

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The written text of each top-level key (the file is pretty-printed: a key
// starts a line indented by two spaces).
std::map<std::string, std::string> values_by_key(const std::string& text) {
  std::map<std::string, std::string> out;
  std::string key;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  \"", 0) == 0) key = line.substr(3, line.find('"', 3) - 3);
    if (!key.empty()) out[key] += line;
  }
  return out;
}

std::vector<std::string> changed_keys(const std::string& before, const std::string& after) {
  const auto a = values_by_key(before);
  const auto b = values_by_key(after);
  std::vector<std::string> out;
  for (const auto& [key, value] : a)
    if (b.at(key) != value) out.push_back(key);
  return out;
}

TEST(RememberedToolsFile, EveryStyleWrittenBackLeavesTheFileByteForByte) {
  const std::string text = file_text(fs::path(TOLVARINE_TEST_DATA) / "settings_remembered_styles.json");
  auto read = core::read_history_config(text);
  ASSERT_TRUE(read) << read.error();
  // The file is in the settings writer's own form.
  ASSERT_EQ(core::serialize_history_config(*read), text);

  core::HistoryConfig settings = *read;
  EXPECT_FALSE(store_tool_style(settings, remembered_tools_from_settings(*read), kEveryStyle));
  EXPECT_EQ(core::serialize_history_config(settings), text);
}

// A file whose stored values are not all clean (out of range, the stamps'
// three pairs apart, the dial's tools out of order): each style rewrites
// only its own keys, and of them only those its sanitiser or its mirror
// changes.
TEST(RememberedToolsFile, EachStyleRewritesOnlyItsOwnKeys) {
  const std::string text = file_text(fs::path(TOLVARINE_SOURCE_DIR) / "core/tests/data/settings_every_field.json");
  auto read = core::read_history_config(text);
  ASSERT_TRUE(read) << read.error();
  const RememberedTools remembered = remembered_tools_from_settings(*read);

  struct Case {
    ToolStyle style;
    std::vector<std::string> keys;
  } cases[] = {
      {S::Pen, {}},
      {S::Highlighter, {}},
      {S::Text, {}},
      {S::Comment, {}},
      {S::Barre, {}},
      {S::Ligado, {}},
      {S::StampColours, {"last_lh_color", "last_string_color"}},
      {S::StampSizes, {"last_lh_size", "last_string_size"}},
      {S::LeftHandStamps, {"last_lh_color", "last_lh_size"}},
      {S::StringStamps, {"last_string_color", "last_string_size"}},
      {S::Voice, {}},
      {S::Fretboard, {"last_fretboard_size"}},
      {S::MetricRuler, {}},
      {S::RulerTempo, {}},
      {S::MaskingTape, {}},
      {S::ViolinGuide, {}},
      {S::HairpinGuide, {"last_hairpin_guide_aperture", "last_hairpin_guide_width"}},
      {S::PianoGuide, {"last_piano_guide_width"}},
      {S::Fingerboard, {"last_violin_fingerboard_scale"}},
      {S::FingerboardInstrument, {}},
      {S::Harmonic, {"last_violin_harmonic_style"}},
      {S::Keyboard, {"last_piano_keyboard_octaves"}},
      // The dial's tools are written in the dial's own order.
      {S::MagicPenDial, {"magic_pen_tools"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<std::uint32_t>(c.style));
    core::HistoryConfig settings = *read;
    EXPECT_EQ(store_tool_style(settings, remembered, c.style), !c.keys.empty());
    EXPECT_EQ(changed_keys(text, core::serialize_history_config(settings)), c.keys);
  }
}

// A changed remembered value reaches its own key, in the file's form.
TEST(RememberedToolsFile, AChangedStyleReachesItsKeys) {
  core::HistoryConfig settings = core::default_history_config();
  const std::string before = core::serialize_history_config(settings);
  RememberedTools t = remembered_tools_from_settings(settings);
  t.zelk_size = 44;
  t.magic_pen_tools = {core::Tool::Mover};
  t.fretboard_starting_fret = 7;  // never stored
  EXPECT_TRUE(store_tool_style(settings, t, kEveryStyle));
  const std::string after = core::serialize_history_config(settings);
  EXPECT_EQ(changed_keys(before, after),
            (std::vector<std::string>{"last_lh_size", "last_string_size", "last_zelk_size", "magic_pen_tools"}));
  EXPECT_NE(after.find("\"last_zelk_size\": 44.0,"), std::string::npos);
  EXPECT_NE(after.find("\"magic_pen_tools\": [\n    \"mover\"\n  ],"), std::string::npos);
}

}  // namespace
}  // namespace tolvarine::client::records
