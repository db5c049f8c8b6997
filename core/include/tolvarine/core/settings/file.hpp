#pragma once
// The settings file on disk: where it lies, reading it once at start, writing
// it back whole after every change, and the list of recent items.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::core {

// The record with the path it was read from (or would have been); every save
// writes to this path.
struct LoadedSettings {
  LoadedSettings(HistoryConfig c = default_history_config(), std::filesystem::path p = {})
      : config(std::move(c)), path(std::move(p)) {}

  HistoryConfig config;
  std::filesystem::path path;
  // One line for the user about what loading found, empty when all went
  // well: a file that could not be used (and the name of its copy), or what
  // took its default (names of a newer version, values not understood).
  std::string notice;
  // The record as read from a file that held names of a newer version or
  // values not understood. Saves
  // leave that file as it is while every setting but the recent list equals
  // this; the first save after a setting changed (the program's own
  // migrations too) first keeps that file aside as "<name>.newer-<unix
  // seconds>" (base::keep_file_aside), then writes the file and clears it. A
  // file that cannot be kept aside is not written.
  std::optional<HistoryConfig> kept_file;
  // Where that file was kept.
  std::optional<std::filesystem::path> kept_aside;
};

// The largest settings file read.
inline constexpr std::uint64_t kMaxSettingsFileSize = std::uint64_t{64} << 20;

// A set environment variable's value when it is valid UTF-8; anything else
// (unset, or bytes that are no text) counts as unset.
std::optional<std::string> env_text(const char* name);
// A value that is set and not empty.
bool non_empty(const std::optional<std::string>& v);

// The environment that decides the location. Unset variables are empty
// optionals; a value that is not valid UTF-8 counts as unset.
struct SettingsEnvironment {
  std::optional<std::string> profile;      // ZELK_PROFILE
  std::optional<std::string> history_dir;  // ZELK_HISTORY_DIR
  std::optional<std::string> config_home;  // XDG_CONFIG_HOME
  std::optional<std::string> home;         // HOME
  static SettingsEnvironment from_process();
};

// "history.json", or "history_<profile>.json" for a non-empty ZELK_PROFILE.
std::string settings_file_name(const SettingsEnvironment& env);
// The settings path: the file name in ZELK_HISTORY_DIR when that is set and
// not empty (used as it is, never created), otherwise in the default folder:
// $XDG_CONFIG_HOME when it is absolute, else ~/.config, joined with
// "quillomet". The default folder is created in either case; without
// XDG_CONFIG_HOME and HOME it is "." and is not created.
std::filesystem::path settings_path(const SettingsEnvironment& env);

// Works out the path from the process environment and loads it.
LoadedSettings settings_path_and_load();

// Never fails. A missing file gives the record default. Only a regular file
// of at most kMaxSettingsFileSize bytes is read (a FIFO or a device fails at
// once and is left alone). A regular file that cannot be used is first kept
// as "<name>.rejected-<unix seconds>" (base::keep_file_aside; one line on
// stderr and the notice name the copy), then the record default is used. An
// accepted file whose recent rooms were never migrated is migrated and saved,
// unless it holds names of a newer version or values not understood (see
// kept_file). The part file of a killed save and temporary files
// "<name>.tmp-<pid>" left by killed saves of earlier versions are removed.
LoadedSettings load_history_config(const std::filesystem::path& path);

// Writes the whole record through base::save_file (beside a symlink's
// target); the old file stays intact when anything fails. Writes nothing
// while `kept_file` says the file is to be kept as it was.
Result<void> save_history_config(LoadedSettings& settings);

// Seconds since the Unix epoch, 0 before 1970.
std::uint64_t unix_seconds_now();

// Adds or refreshes the entry (id, item_type), sorts newest first (stable),
// applies the limits (10 documents, 10 rooms not hosted, hosted rooms all).
// Does not save.
void note_history_item(HistoryConfig& config, std::string_view id, HistoryItemType item_type, std::optional<float> zoom,
                       std::optional<std::string> owner, std::optional<std::string> name, std::uint64_t now_seconds);
// note_history_item at the current time, then a save.
Result<void> record_history_item(LoadedSettings& settings, std::string_view id, HistoryItemType item_type,
                                 std::optional<float> zoom, std::optional<std::string> owner,
                                 std::optional<std::string> name);
// Removes every entry with exactly this id and item type. Does not save.
void remove_history_item(HistoryConfig& config, std::string_view id, HistoryItemType item_type);

// Marks rooms owned by the signed-in user as hosted, once; true when the
// migration ran (the caller then saves).
bool migrate_hosted_rooms(HistoryConfig& config);

}  // namespace tolvarine::core
