/*
 * Runs the settings file's path lookup, load, save and recording against real files, in a folder
 * made afresh for each test. A typical test puts a history.json in place, by hand or with
 * save_history_config, loads it, and compares the record, the notice and the bytes left on disk.
 * LoadedSettings carries state from a load to later saves: whether the file was kept as it was,
 * and where a copy was put aside. Tests about the first write over a kept file therefore pass on
 * the very object that load_history_config returned.
 */
#include "tolvarine/core/settings/file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../unprivileged.hpp"

namespace tolvarine::core {
namespace {
namespace fs = std::filesystem;

// Binary mode keeps the bytes exact, so layout and line ends count in comparisons. A file that
// cannot be opened reads as an empty string, which differs from any non-empty text a test expects.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
// Replaces what the file held. The unnamed stream is closed at the end of the statement, so the
// text is on disk before the next line loads it.
void write_file(const fs::path& p, std::string_view text) { std::ofstream(p, std::ios::binary) << text; }

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test processes that run side by side out of each
    // other's folder.
    dir = fs::temp_directory_path() / ("settings_file_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A killed run can leave its folder behind and its process id can come round again, so
    // leftovers go first; several tests count the entries.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    // A test may end while its folder is read-only, and then the files inside could not be
    // deleted. The error_code forms keep a failed cleanup from throwing.
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }
  // Directory order is unspecified, so a caller that wants one particular copy has to search the
  // result by content.
  std::vector<fs::path> rejected_copies() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(".rejected-") != std::string::npos) out.push_back(e.path());
    return out;
  }
  fs::path dir;
};

// The four values of a case are, in order, the profile, the given folder, the XDG config folder
// and the home folder. Empty counts as unset, and a relative XDG path gives way to home/.config. A
// given folder is used directly, without a quillomet subfolder: "p" with base/given yields
// given/history_p.json. With nothing set, the file lies in the current folder.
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
  // settings_path also creates the default folder, so the folder checks below hold only after this
  // loop has run.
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
  // The given folder is missing all the way through: neither finding the path nor loading creates
  // it, and the save below fails rather than make it.
  LoadedSettings loaded = settings_path_and_load();
  EXPECT_EQ(loaded.path, dir / "missing/history.json");
  EXPECT_EQ(loaded.config, default_history_config());
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_TRUE(fs::is_directory(dir / "xdg/quillomet"));
  EXPECT_FALSE(save_history_config(loaded));  // the given folder does not exist
  ::setenv("ZELK_PROFILE", "b", 1);
  ::setenv("ZELK_HISTORY_DIR", "", 1);
  // An empty ZELK_HISTORY_DIR counts as unset, so the path returns to the XDG folder while the
  // profile "b" still goes into the file name.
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
  // An empty folder rules out a written default file as well as a rejected copy or a leftover
  // temporary.
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(SettingsFile, SaveWritesTheWholeRecordAndLeavesNoTemporary) {
  LoadedSettings s{default_history_config(), dir / "history.json"};
  s.config.username = "ann";
  ASSERT_TRUE(save_history_config(s));
  const std::string text = read_file(s.path);
  EXPECT_EQ(text, serialize_history_config(s.config));
  EXPECT_EQ(text.back(), '}');
  // Counting all entries finds a leftover whatever its name: only history.json may be there.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  LoadedSettings again = load_history_config(s.path);
  EXPECT_EQ(again.config, s.config);

  // A save that swaps in a new file has to carry the old mode over. With a usual umask of 022 a
  // fresh file would get 0644, and other users could then read what the owner had closed to 0600.
  fs::permissions(s.path, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(save_history_config(s));
  EXPECT_EQ(fs::status(s.path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SettingsFile, MigratedFileIsNotWrittenAtStart) {
  const fs::path path = dir / "history.json";
  // One line without spaces is not the layout serialize_history_config writes, so a rewrite during
  // the load would show in the bytes. With hosted_migrated already true there is no migration to
  // save.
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
  // The text has no hosted_migrated key, which reads as false, so the load runs the migration. The
  // username "Ann" equals R1's owner but not "ann" of R2, as case counts.
  LoadedSettings loaded = load_history_config(path);
  EXPECT_TRUE(loaded.config.items.at(0).hosted);
  EXPECT_FALSE(loaded.config.items.at(1).hosted);
  EXPECT_TRUE(loaded.config.hosted_migrated);
  // No save was called here: the load itself wrote the migrated record, so the next start finds
  // the flag set.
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
  // Copies pile up in the one folder over the rounds: one after the first text, four after the
  // last.
  std::size_t kept = 0;
  for (const std::string& text : cases) {
    const fs::path path = dir / "history.json";
    write_file(path, text);
    LoadedSettings loaded = load_history_config(path);
    EXPECT_EQ(loaded.config, default_history_config());
    // The bad file is moved away, not copied, so the name is free for the save further down.
    EXPECT_FALSE(fs::exists(path));
    // Every rejected file is kept, also several within one second.
    auto copies = rejected_copies();
    ASSERT_EQ(copies.size(), ++kept);
    // The copies' names do not tell which round they came from, but the four texts differ, so the
    // content finds the right one.
    const auto mine = std::find_if(copies.begin(), copies.end(),
                                   [&](const fs::path& p) { return read_file(p) == text; });
    ASSERT_NE(mine, copies.end());
    // rfind with position 0 can match only at the start, so this is a prefix test.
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
  const fs::path blocker = dir / "history.json.part";
  // The folder inside makes the blocker non-empty. A plain remove fails on it, so clearing away a
  // leftover .part file cannot free the name either.
  fs::create_directories(blocker / "inside");
  auto saved = save_history_config(s);
  ASSERT_FALSE(saved);
  // The error text has to name the file, since it is what the caller gets to tell why nothing was
  // saved.
  EXPECT_NE(saved.error().find("history.json"), std::string::npos);
  // The failure comes before the settings file is touched, so the record saved first is still
  // whole.
  EXPECT_EQ(read_file(s.path), before);
  fs::remove_all(blocker);

  // A settings path whose parent is a regular file.
  write_file(dir / "plain", "x");
  LoadedSettings under_file{default_history_config(), dir / "plain" / "history.json"};
  EXPECT_FALSE(save_history_config(under_file));
}

TEST_F(SettingsFile, SaveIntoReadOnlyFolderFails) {
  LoadedSettings s{default_history_config(), dir / "history.json"};
  ASSERT_TRUE(save_history_config(s));
  const std::string before = read_file(s.path);
  // Permission bits do not hold root back, and the save would succeed in a test run as root; hence
  // the detour through as_unprivileged_user.
  testing::as_unprivileged_user(dir, [&] {
    // Read and execute still let history.json be opened, but no new entry can be made in the
    // folder. A save that wrote into the existing file in place would get through here and fail
    // the test.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    s.config.username = "changed";
    EXPECT_FALSE(save_history_config(s));
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(read_file(s.path), before);
  });
}

TEST_F(SettingsFile, RecordingSaves) {
  LoadedSettings s{default_history_config(), dir / "history.json"};
  ASSERT_TRUE(record_history_item(s, "/a.pdf", HistoryItemType::LocalPdf, 1.5f, std::nullopt, std::nullopt));
  LoadedSettings again = load_history_config(s.path);
  ASSERT_EQ(again.config.items.size(), 1u);
  EXPECT_EQ(again.config.items[0].id, "/a.pdf");
  EXPECT_EQ(again.config.items[0].zoom_factor, 1.5f);
  // The call is given no time, so record_history_item has to take it from the clock; a value left
  // at 0 fails this floor.
  EXPECT_GT(again.config.items[0].last_accessed, 1600000000u);
}

TEST_F(SettingsFile, WhatIsNotAFileFailsAtOnceAndIsLeftAlone) {
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
  // Both entries would hang a loader that simply reads: opening a FIFO for reading waits for a
  // writer, and /dev/zero never ends. The file type has to be checked before the open, and through
  // the symlink.
  fs::create_symlink("/dev/zero", dir / "zero.json");
  for (const char* name : {"fifo.json", "zero.json"}) {
    LoadedSettings loaded = load_history_config(dir / name);
    EXPECT_EQ(loaded.config, default_history_config()) << name;
    EXPECT_NE(loaded.notice.find("not a regular file"), std::string::npos) << loaded.notice;
  }
  EXPECT_TRUE(fs::is_fifo(dir / "fifo.json"));
  EXPECT_TRUE(fs::is_symlink(dir / "zero.json"));
  // Unlike a regular file with bad content, these are not moved aside; the notice is all that
  // happens.
  EXPECT_TRUE(rejected_copies().empty());
}

TEST_F(SettingsFile, NamesOfANewerVersionCostOnlyTheirFieldsAndTheFileIsKept) {
  const fs::path path = dir / "history.json";
  // No hosted_migrated: the migration runs, but is not written at start.
  const std::string text = R"({"username": "Ann", "items": [
    {"id": "R1", "item_type": "RemoteRoom", "last_accessed": 2, "tags": [], "owner": "Ann"}],
    "theme": "Midnight", "show_tip_bar": false, "page_view_mode": {"Carousel": null},
    "metronome": {"bpm": 90, "sound": "Cowbell"}, "last_pen_thickness": 3.5, "a_newer_key": [1]})";
  write_file(path, text);
  LoadedSettings loaded = load_history_config(path);
  EXPECT_EQ(loaded.config.username, "Ann");
  // The migration takes effect in memory, although the file still lacks its result.
  EXPECT_TRUE(loaded.config.items.at(0).hosted);
  // The three unknown names cost theme, page_view_mode and the metronome's sound only. The bpm of
  // 90 beside "Cowbell" survives, so a nested record is not dropped as a whole.
  EXPECT_EQ(loaded.config.theme, AppTheme::SonataGold);
  EXPECT_FALSE(loaded.config.show_tip_bar);
  EXPECT_EQ(loaded.config.page_view_mode, PageViewMode::Single);
  EXPECT_EQ(loaded.config.metronome.bpm, 90);
  EXPECT_EQ(loaded.config.metronome.sound, MetronomeConfig{}.sound);
  EXPECT_EQ(loaded.config.last_pen_thickness, 3.5f);
  // The notice lists the unknown names in the order in which they stand in the file.
  EXPECT_NE(loaded.notice.find(R"("Midnight", "Carousel", "Cowbell")"), std::string::npos) << loaded.notice;
  EXPECT_EQ(read_file(path), text);

  // Recording a recent item changes no setting: the file stays as it was.
  ASSERT_TRUE(record_history_item(loaded, "/a.pdf", HistoryItemType::LocalPdf, 1.0f, std::nullopt, std::nullopt));
  // The recording reported success, yet the new item lives only in memory. A true result does not
  // prove that the file was written.
  EXPECT_EQ(read_file(path), text);
  // The first changed setting writes the whole record, and every save after it.
  loaded.config.show_tip_bar = true;
  ASSERT_TRUE(save_history_config(loaded));
  EXPECT_EQ(read_file(path), serialize_history_config(loaded.config));
  // This puts show_tip_bar back to the value it was loaded with. Once the file has been written, a
  // save must no longer compare with the loaded settings, or it would skip this change and leave
  // true on disk.
  loaded.config.show_tip_bar = false;
  ASSERT_TRUE(save_history_config(loaded));
  EXPECT_EQ(load_history_config(path).config, loaded.config);

  // A value of the wrong type still sets the whole file aside.
  write_file(path, R"({"username": "", "items": [], "theme": 42})");
  // An unknown string in theme costs one field, but a number there rejects the record, and the
  // file goes to a .rejected- copy.
  EXPECT_EQ(load_history_config(path).config, default_history_config());
  EXPECT_EQ(rejected_copies().size(), 1u);
}

// An unknown pedal action costs its binding alone, a lenient value that does
// not convert its own field; the notice names both, and the file is kept.
TEST_F(SettingsFile, WhatIsNotUnderstoodIsNamedAndNothingElseIsLost) {
  const fs::path path = dir / "history.json";
  const std::string text =
      R"({"username": "", "items": [], "export_format": 5, "show_tip_bar": false, "pedal": {"enabled": false,)"
      R"( "debounce_ms": 400, "key_bindings": [["Space", "NextPage"], ["Enter", "Rewind"]]}})";
  write_file(path, text);
  LoadedSettings loaded = load_history_config(path);
  EXPECT_FALSE(loaded.config.show_tip_bar);
  EXPECT_FALSE(loaded.config.pedal.enabled);
  EXPECT_EQ(loaded.config.pedal.debounce_ms, 400u);
  // The pair of Enter and "Rewind" is dropped, while Space with "NextPage" stays, as do the
  // pedal's other two values.
  EXPECT_EQ(loaded.config.pedal.key_bindings.size(), 1u);
  // The whole notice is compared, so a change of wording has to be made here as well. Unknown
  // names and values that did not convert are listed in separate parts.
  EXPECT_EQ(loaded.notice, "The settings file " + path.string() +
                               " was read with what it holds, except: the names \"Rewind\" are not known here (a "
                               "newer version may have written them); the values of \"export_format\" were not "
                               "understood. Those settings took their defaults, and the file is kept as it is until a "
                               "setting changes");
  ASSERT_TRUE(record_history_item(loaded, "/a.pdf", HistoryItemType::LocalPdf, 1.0f, std::nullopt, std::nullopt));
  EXPECT_EQ(read_file(path), text);
  loaded.config.show_tip_bar = true;
  ASSERT_TRUE(save_history_config(loaded));
  EXPECT_EQ(load_history_config(path).config, loaded.config);
}

// A newer version's file loses nothing to the first write: a setting the
// user changes, or the tip bar's one-time migration at the first start,
// first keeps the file as it was beside the new one.
TEST_F(SettingsFile, TheFirstWriteOverANewerFileKeepsItAside) {
  const fs::path path = dir / "history.json";
  const std::string text = R"({"username": "", "items": [], "tip_ledger_migrated": false, "show_tip_bar": false,)"
                           R"( "pedal": {"enabled": true, "debounce_ms": 300, "key_bindings": [["Enter", "Rewind"]]}})";
  write_file(path, text);
  LoadedSettings loaded = load_history_config(path);
  // kept_file marks a record whose file holds more than was understood; the first save that
  // changes a setting looks after that file before writing.
  ASSERT_TRUE(loaded.kept_file);
  // These two changes stand for the tip bar's migration at the first start; show_tip_bar was false
  // in the file.
  loaded.config.tip_ledger_migrated = true;
  loaded.config.show_tip_bar = true;
  ASSERT_TRUE(save_history_config(loaded));
  ASSERT_TRUE(loaded.kept_aside);
  EXPECT_EQ(loaded.kept_aside->parent_path(), dir);
  EXPECT_TRUE(loaded.kept_aside->filename().string().starts_with("history.json.newer-"));
  // The copy has to hold the original bytes. The record in memory has already lost the "Rewind"
  // binding, so writing that out would not bring it back.
  EXPECT_EQ(read_file(*loaded.kept_aside), text) << "the unknown action is kept in the copy";
  EXPECT_TRUE(load_history_config(path).config.show_tip_bar);
  // Later saves write the file alone: one copy is kept.
  loaded.config.username = "ann";
  ASSERT_TRUE(save_history_config(loaded));
  std::size_t copies = 0;
  // Each name that contains .newer- adds 1, as the bool converts to a number.
  for (const auto& e : fs::directory_iterator(dir))
    copies += e.path().filename().string().find(".newer-") != std::string::npos;
  EXPECT_EQ(copies, 1u);
}

TEST_F(SettingsFile, StaleTemporariesOfKilledSavesAreRemoved) {
  const fs::path path = dir / "history.json";
  // A pid above any pid_max belongs to no process; this process's own is alive.
  const fs::path stale = dir / "history.json.tmp-999999999";
  const fs::path alive = dir / ("history.json.tmp-" + std::to_string(::getpid()));
  // The temporary of another profile's file: its process is gone too, but loading history.json
  // clears only names that begin with its own file name.
  const fs::path other = dir / "history_b.json.tmp-999999999";
  const fs::path part = dir / "history.json.part";  // what a killed save of this version leaves
  for (const fs::path& p : {stale, alive, other, part}) write_file(p, "{");
  LoadedSettings loaded = load_history_config(path);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_FALSE(fs::exists(part));
  EXPECT_TRUE(fs::exists(alive));
  EXPECT_TRUE(fs::exists(other));
  // Saves use one fixed name and leave nothing behind.
  ASSERT_TRUE(save_history_config(loaded));
  ASSERT_TRUE(save_history_config(loaded));
  // The three are history.json and the two temporaries that had to stay, alive and other.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST_F(SettingsFile, ASymlinkedFileIsSavedBesideItsTarget) {
  fs::create_directories(dir / "dotfiles");
  LoadedSettings first{default_history_config(), dir / "dotfiles" / "history.json"};
  ASSERT_TRUE(save_history_config(first));
  // A relative link target is resolved from the link's own folder, so this points to
  // dir/dotfiles/history.json.
  fs::create_symlink("dotfiles/history.json", dir / "history.json");
  LoadedSettings loaded = load_history_config(dir / "history.json");
  loaded.config.username = "ann";
  ASSERT_TRUE(save_history_config(loaded));
  // Renaming a temporary over the link's path would replace the link with a regular file and leave
  // the target at its old content. The save therefore has to follow the link first.
  EXPECT_TRUE(fs::is_symlink(dir / "history.json"));
  EXPECT_EQ(load_history_config(dir / "dotfiles" / "history.json").config.username, "ann");
}

}  // namespace
}  // namespace tolvarine::core
