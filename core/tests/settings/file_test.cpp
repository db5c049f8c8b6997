#include "tolvarine/core/settings/file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tolvarine::core {
namespace {
namespace fs = std::filesystem;

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
void write_file(const fs::path& p, std::string_view text) { std::ofstream(p, std::ios::binary) << text; }

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("settings_file_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }
  std::vector<fs::path> rejected_copies() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(".rejected-") != std::string::npos) out.push_back(e.path());
    return out;
  }
  fs::path dir;
};

TEST_F(SettingsFile, Location) {
  const std::string base = dir.string();
  struct Case {
    SettingsEnvironment env;
    fs::path expected;
  };
  const Case cases[] = {
      {{std::nullopt, std::nullopt, base + "/xdg", base + "/home"}, dir / "xdg/quillomet/history.json"},
      {{"", "", base + "/xdg", std::nullopt}, dir / "xdg/quillomet/history.json"},
      {{"work", std::nullopt, base + "/xdg", std::nullopt}, dir / "xdg/quillomet/history_work.json"},
      {{std::nullopt, std::nullopt, std::nullopt, base + "/home"}, dir / "home/.config/quillomet/history.json"},
      {{std::nullopt, std::nullopt, "", base + "/home"}, dir / "home/.config/quillomet/history.json"},
      {{std::nullopt, std::nullopt, "relative", base + "/home"}, dir / "home/.config/quillomet/history.json"},
      {{"p", base + "/given", base + "/xdg2", std::nullopt}, dir / "given/history_p.json"},
      {{std::nullopt, std::nullopt, std::nullopt, std::nullopt}, fs::path(".") / "history.json"},
  };
  for (const Case& c : cases) EXPECT_EQ(settings_path(c.env), c.expected);
  EXPECT_TRUE(fs::is_directory(dir / "xdg/quillomet"));
  EXPECT_TRUE(fs::is_directory(dir / "home/.config/quillomet"));
  // The default folder is made even when ZELK_HISTORY_DIR is given; that one is not.
  EXPECT_TRUE(fs::is_directory(dir / "xdg2/quillomet"));
  EXPECT_FALSE(fs::exists(dir / "given"));
}

TEST_F(SettingsFile, LocationFromTheProcessEnvironment) {
  ::setenv("XDG_CONFIG_HOME", (dir / "xdg").c_str(), 1);
  ::setenv("ZELK_PROFILE", "", 1);
  ::setenv("ZELK_HISTORY_DIR", (dir / "missing").c_str(), 1);
  LoadedSettings loaded = settings_path_and_load();
  EXPECT_EQ(loaded.path, dir / "missing/history.json");
  EXPECT_EQ(loaded.config, default_history_config());
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_TRUE(fs::is_directory(dir / "xdg/quillomet"));
  EXPECT_FALSE(save_history_config(loaded));  // the given folder does not exist
  ::setenv("ZELK_PROFILE", "b", 1);
  ::setenv("ZELK_HISTORY_DIR", "", 1);
  EXPECT_EQ(settings_path(SettingsEnvironment::from_process()), dir / "xdg/quillomet/history_b.json");
  ::setenv("ZELK_PROFILE", "\xFF", 1);  // not UTF-8: counts as unset
  EXPECT_EQ(settings_path(SettingsEnvironment::from_process()), dir / "xdg/quillomet/history.json");
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("ZELK_PROFILE");
  ::unsetenv("ZELK_HISTORY_DIR");
}

TEST_F(SettingsFile, MissingFileGivesDefaultsAndWritesNothing) {
  LoadedSettings loaded = load_history_config(dir / "history.json");
  EXPECT_EQ(loaded.config, default_history_config());
  EXPECT_EQ(loaded.path, dir / "history.json");
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(SettingsFile, SaveWritesTheWholeRecordAndLeavesNoTemporary) {
  LoadedSettings s{default_history_config(), dir / "history.json"};
  s.config.username = "ann";
  ASSERT_TRUE(save_history_config(s));
  const std::string text = read_file(s.path);
  EXPECT_EQ(text, serialize_history_config(s.config));
  EXPECT_EQ(text.back(), '}');
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  LoadedSettings again = load_history_config(s.path);
  EXPECT_EQ(again.config, s.config);

  fs::permissions(s.path, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(save_history_config(s));
  EXPECT_EQ(fs::status(s.path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SettingsFile, MigratedFileIsNotWrittenAtStart) {
  const fs::path path = dir / "history.json";
  const std::string compact = R"({"username":"Ann","items":[],"hosted_migrated":true})";
  write_file(path, compact);
  LoadedSettings loaded = load_history_config(path);
  EXPECT_EQ(loaded.config.username, "Ann");
  EXPECT_EQ(read_file(path), compact);
}

TEST_F(SettingsFile, HostedRoomsAreMigratedOnceAndSaved) {
  const fs::path path = dir / "history.json";
  write_file(path, R"({"username": "Ann", "items": [
    {"id": "R1", "item_type": "RemoteRoom", "last_accessed": 2, "tags": [], "owner": "Ann"},
    {"id": "R2", "item_type": "RemoteRoom", "last_accessed": 1, "tags": [], "owner": "ann"}]})");
  LoadedSettings loaded = load_history_config(path);
  EXPECT_TRUE(loaded.config.items.at(0).hosted);
  EXPECT_FALSE(loaded.config.items.at(1).hosted);
  EXPECT_TRUE(loaded.config.hosted_migrated);
  EXPECT_EQ(read_file(path), serialize_history_config(loaded.config));
}

TEST_F(SettingsFile, RejectedFileIsKeptBesideAndDefaultsAreUsed) {
  const std::string good = serialize_history_config(default_history_config());
  const std::string cases[] = {
      R"({"username": "", "items": [], "show_tip_bar": 1})",   // one bad strict value
      "\xEF\xBB\xBF" + good,                                   // byte-order mark
      good.substr(0, good.size() / 2),                         // half written
      std::string("{\"username\": \"\xFF\", \"items\": []}"),  // not UTF-8
  };
  std::size_t kept = 0;
  for (const std::string& text : cases) {
    const fs::path path = dir / "history.json";
    write_file(path, text);
    LoadedSettings loaded = load_history_config(path);
    EXPECT_EQ(loaded.config, default_history_config());
    EXPECT_FALSE(fs::exists(path));
    // Every rejected file is kept, also several within one second.
    auto copies = rejected_copies();
    ASSERT_EQ(copies.size(), ++kept);
    const auto mine = std::find_if(copies.begin(), copies.end(),
                                   [&](const fs::path& p) { return read_file(p) == text; });
    ASSERT_NE(mine, copies.end());
    EXPECT_EQ(mine->filename().string().rfind("history.json.rejected-", 0), 0u);
    // The next save cannot touch the kept copy.
    ASSERT_TRUE(save_history_config(loaded));
    EXPECT_EQ(read_file(*mine), text);
  }
}

TEST_F(SettingsFile, FailedSaveReportsAndKeepsTheOldFile) {
  LoadedSettings s{default_history_config(), dir / "history.json"};
  ASSERT_TRUE(save_history_config(s));
  const std::string before = read_file(s.path);
  s.config.username = "changed";
  // The temporary file's name is taken by a folder: creating it fails.
  const fs::path blocker = dir / ("history.json.tmp-" + std::to_string(::getpid()));
  fs::create_directories(blocker / "inside");
  auto saved = save_history_config(s);
  ASSERT_FALSE(saved);
  EXPECT_NE(saved.error().find("history.json"), std::string::npos);
  EXPECT_EQ(read_file(s.path), before);
  fs::remove_all(blocker);

  // A settings path whose parent is a regular file.
  write_file(dir / "plain", "x");
  EXPECT_FALSE(save_history_config({default_history_config(), dir / "plain" / "history.json"}));
}

TEST_F(SettingsFile, SaveIntoReadOnlyFolderFails) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  LoadedSettings s{default_history_config(), dir / "history.json"};
  ASSERT_TRUE(save_history_config(s));
  const std::string before = read_file(s.path);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  s.config.username = "changed";
  EXPECT_FALSE(save_history_config(s));
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(read_file(s.path), before);
}

TEST_F(SettingsFile, RecordingSaves) {
  LoadedSettings s{default_history_config(), dir / "history.json"};
  ASSERT_TRUE(record_history_item(s, "/a.pdf", HistoryItemType::LocalPdf, 1.5f, std::nullopt, std::nullopt));
  LoadedSettings again = load_history_config(s.path);
  ASSERT_EQ(again.config.items.size(), 1u);
  EXPECT_EQ(again.config.items[0].id, "/a.pdf");
  EXPECT_EQ(again.config.items[0].zoom_factor, 1.5f);
  EXPECT_GT(again.config.items[0].last_accessed, 1600000000u);
}

}  // namespace
}  // namespace tolvarine::core
