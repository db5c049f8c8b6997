/*
 * Finds, loads and saves the settings file and maintains its list of recent items. A load clears
 * leftovers, then reads and parses; a regular file that cannot be used is set aside and defaults
 * take over, with a notice. If a read left something out, the config as read is remembered in
 * kept_file, and saving writes nothing until a setting differs from it. Before that first write
 * the old file is kept under another name.
 */
#include "tolvarine/core/settings/file.hpp"

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {
namespace fs = std::filesystem;
namespace {

// Moves a file that cannot be used out of the way of the next save (and of
// the next start). Returns the line for the user.
std::string keep_rejected_file(const fs::path& path, std::string_view why) {
  const std::string what = "The settings file " + path.string() + " was not usable (" + std::string(why) + ")";
  auto kept = base::keep_file_aside(path, "rejected", unix_seconds_now());
  // The original goes only once it has been kept under the new name; if that failed it stays in
  // place and the notice says so.
  if (kept) ::unlink(base::save_target(path).c_str());
  const std::string notice = kept ? what + "; kept it as " + kept->string() + " and started with defaults"
                                  : what + " and could not be kept: " + kept.error();
  std::fprintf(stderr, "[Quillomet] %s\n", notice.c_str());
  return notice;
}

// Removes "<name>.tmp-<pid>" files that saves of earlier versions left behind
// when they were killed; a file whose process still runs is left alone.
void remove_stale_temporaries(const fs::path& path) {
  const std::string prefix = path.filename().string() + ".tmp-";
  fs::path folder = path.parent_path();
  // A bare file name has an empty parent path, which cannot be opened as a folder.
  if (folder.empty()) folder = ".";
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
    const std::string pid_text = name.substr(prefix.size());
    // At most nine digits means at most 999999999, so std::stol does not overflow and the value
    // fits a 32-bit pid_t.
    if (pid_text.size() > 9 ||
        !std::all_of(pid_text.begin(), pid_text.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const pid_t pid = static_cast<pid_t>(std::stol(pid_text));
    // Signal 0 delivers nothing and just tests whether the process exists. ESRCH means it does
    // not; EPERM would mean it runs under another user, so that file stays. A pid of 0 would
    // address the caller's own process group and is excluded.
    if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

// Every setting but the recent list is as it was read.
bool same_settings(const HistoryConfig& now, const HistoryConfig& read) {
  HistoryConfig compared = now;
  // With the lists made equal, opening a document does not count as a change, so it alone never
  // replaces a kept file.
  compared.items = read.items;
  return compared == read;
}

// The quoted texts, joined by commas.
std::string quoted_list(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += (out.empty() ? "\"" : ", \"") + t + "\"";
  return out;
}

// The line for the user about what a read left out.
std::string left_out_notice(const fs::path& path, const SettingsReadNotes& notes) {
  std::string what;
  if (!notes.unknown_names.empty())
    what = "the names " + quoted_list(notes.unknown_names) +
           " are not known here (a newer version may have written them)";
  if (!notes.values_not_understood.empty())
    what += (what.empty() ? "the values of " : "; the values of ") + quoted_list(notes.values_not_understood) +
            " were not understood";
  return "The settings file " + path.string() + " was read with what it holds, except: " + what +
         ". Those settings took their defaults, and the file is kept as it is until a setting changes";
}

}  // namespace

// An unset variable and one that is not UTF-8 both give nullopt, while a variable set to nothing
// gives an empty string; non_empty() then treats all three alike.
std::optional<std::string> env_text(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || !base::is_valid_utf8(v)) return std::nullopt;
  return std::string(v);
}

bool non_empty(const std::optional<std::string>& v) { return v && !v->empty(); }

SettingsEnvironment SettingsEnvironment::from_process() {
  return {env_text("ZELK_PROFILE"), env_text("ZELK_HISTORY_DIR"), env_text("XDG_CONFIG_HOME"), env_text("HOME")};
}

// A profile "a" gives history_a.json; an unset or empty one gives history.json.
std::string settings_file_name(const SettingsEnvironment& env) {
  return non_empty(env.profile) ? "history_" + *env.profile + ".json" : std::string("history.json");
}

// The folder is history_dir if given, else "quillomet" under an absolute config_home, else
// .config/quillomet under home, else the current folder. history_dir is used as it stands, with no
// "quillomet" added.
fs::path settings_path(const SettingsEnvironment& env) {
  fs::path default_dir = ".";
  // A relative XDG_CONFIG_HOME is not valid and is ignored, as the XDG rules say.
  if (non_empty(env.config_home) && fs::path(*env.config_home).is_absolute())
    default_dir = fs::path(*env.config_home) / "quillomet";
  else if (non_empty(env.home)) default_dir = fs::path(*env.home) / ".config" / "quillomet";
  if (default_dir != ".") {
    std::error_code ec;
    fs::create_directories(default_dir, ec);  // a failure shows later as a failed save
  }
  const fs::path dir = non_empty(env.history_dir) ? fs::path(*env.history_dir) : default_dir;
  return dir / settings_file_name(env);
}

LoadedSettings settings_path_and_load() {
  return load_history_config(settings_path(SettingsEnvironment::from_process()));
}

LoadedSettings load_history_config(const fs::path& path) {
  LoadedSettings loaded;
  // Set before anything can fail, so that a later save knows its target even when defaults were
  // taken.
  loaded.path = path;
  remove_stale_temporaries(path);
  base::remove_stale_part_file(path);
  auto bytes = base::read_regular_file(path, kMaxSettingsFileSize);
  if (!bytes) {
    // No file is the ordinary first start: defaults, and no notice.
    if (bytes.error().missing) return loaded;
    std::error_code ec;
    // Something else under that name, such as a folder, is reported but not moved.
    if (fs::is_regular_file(path, ec)) {
      loaded.notice = keep_rejected_file(path, bytes.error().reason);
    } else {
      loaded.notice = "The settings file " + path.string() + " was not usable (" + bytes.error().reason +
                      "); started with defaults";
      std::fprintf(stderr, "[Quillomet] %s\n", loaded.notice.c_str());
    }
    return loaded;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (!base::is_valid_utf8(text)) {
    loaded.notice = keep_rejected_file(path, "not UTF-8");
    return loaded;
  }
  SettingsReadNotes notes;
  Result<HistoryConfig> read = read_history_config(text, &notes);
  if (!read) {
    loaded.notice = keep_rejected_file(path, read.error());
    return loaded;
  }
  loaded.config = std::move(*read);
  // Migrating before kept_file is copied below puts the migrated marks in both configs, so the
  // migration alone does not look like a changed setting.
  const bool migrated = migrate_hosted_rooms(loaded.config);
  if (!notes.empty()) {
    // Written by a newer version, or partly not understood: nothing of it is
    // lost, the file stays as it is until a setting changes.
    loaded.notice = left_out_notice(path, notes);
    std::fprintf(stderr, "[Quillomet] %s\n", loaded.notice.c_str());
    loaded.kept_file = loaded.config;
    return loaded;
  }
  if (migrated) {
    // A failed save is only logged; the config in memory stays migrated and usable.
    if (auto saved = save_history_config(loaded); !saved)
      std::fprintf(stderr, "[Quillomet] %s\n", saved.error().c_str());
  }
  return loaded;
}

// Success also covers the case where nothing was written because the settings still equal
// kept_file.
Result<void> save_history_config(LoadedSettings& settings) {
  if (settings.kept_file && same_settings(settings.config, *settings.kept_file)) return {};
  if (settings.kept_file) {
    // What this version could not read is in that file alone: it is kept
    // under a name of its own before the first write replaces it.
    auto kept = base::keep_file_aside(settings.path, "newer", unix_seconds_now());
    // Without a kept copy the write is refused, since it would destroy the settings that were not
    // read.
    if (!kept)
      return fail("The settings file " + settings.path.string() +
                  " holds settings this version does not know and could not be kept aside (" + kept.error() +
                  "), so it was not saved");
    std::fprintf(stderr, "[Quillomet] The settings file %s held settings this version does not know: kept as %s\n",
                 settings.path.string().c_str(), kept->string().c_str());
    settings.kept_aside = *kept;
  }
  const std::string text = serialize_history_config(settings.config);
  if (auto saved = base::save_file(settings.path, text); !saved)
    return fail("Failed to save settings file " + settings.path.string() + ": " + saved.error());
  // Cleared only after the write succeeded: after a failure the next save still sees kept_file and
  // sets the old file aside before trying again.
  settings.kept_file.reset();
  return {};
}

std::uint64_t unix_seconds_now() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  // A clock set before 1970 gives 0 instead of wrapping to a huge unsigned number.
  return seconds < 0 ? 0 : static_cast<std::uint64_t>(seconds);
}

// An item is identified by id and type together. For a known one, an absent zoom, owner or name
// leaves the stored value alone, and the item leaves the archive.
void note_history_item(HistoryConfig& config, std::string_view id, HistoryItemType item_type, std::optional<float> zoom,
                       std::optional<std::string> owner, std::optional<std::string> name, std::uint64_t now_seconds) {
  auto& items = config.items;
  auto found = std::find_if(items.begin(), items.end(),
                            [&](const HistoryItem& it) { return it.id == id && it.item_type == item_type; });
  if (found != items.end()) {
    found->last_accessed = now_seconds;
    found->archived = false;
    if (zoom) found->zoom_factor = zoom;
    if (owner) found->owner = std::move(owner);
    if (name) found->name = std::move(name);
  } else {
    HistoryItem item;
    item.id = std::string(id);
    item.item_type = item_type;
    item.last_accessed = now_seconds;
    item.zoom_factor = zoom;
    item.owner = std::move(owner);
    item.name = std::move(name);
    items.push_back(std::move(item));
  }
  // Newest first, which the trimming below depends on. Items of the same second keep their order.
  std::stable_sort(items.begin(), items.end(),
                   [](const HistoryItem& a, const HistoryItem& b) { return a.last_accessed > b.last_accessed; });
  std::size_t rooms = 0, documents = 0;
  // Counting from the newest, the eleventh and later entries go, with separate limits for rooms
  // and for everything else. A hosted room is neither removed nor counted, because the test stops
  // before ++rooms. The counters are captured by reference, so copies of the predicate inside the
  // algorithm share them.
  std::erase_if(items, [&](const HistoryItem& it) {
    if (it.item_type == HistoryItemType::RemoteRoom) return !it.hosted && ++rooms > 10;
    return ++documents > 10;
  });
}

Result<void> record_history_item(LoadedSettings& settings, std::string_view id, HistoryItemType item_type,
                                 std::optional<float> zoom, std::optional<std::string> owner,
                                 std::optional<std::string> name) {
  note_history_item(settings.config, id, item_type, zoom, std::move(owner), std::move(name), unix_seconds_now());
  return save_history_config(settings);
}

void remove_history_item(HistoryConfig& config, std::string_view id, HistoryItemType item_type) {
  std::erase_if(config.items, [&](const HistoryItem& it) { return it.id == id && it.item_type == item_type; });
}

// Returns true even when no room was marked, because the flag itself changed and has to be saved.
// A room without an owner is left as it is.
bool migrate_hosted_rooms(HistoryConfig& config) {
  if (config.hosted_migrated) return false;
  for (HistoryItem& it : config.items)
    if (it.item_type == HistoryItemType::RemoteRoom && it.owner && *it.owner == config.username) it.hosted = true;
  config.hosted_migrated = true;
  return true;
}

}  // namespace tolvarine::core
