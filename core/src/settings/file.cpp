#include "tolvarine/core/settings/file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {
namespace fs = std::filesystem;
namespace {

// A set, valid UTF-8 environment value; anything else counts as unset.
std::optional<std::string> env_text(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || !base::is_valid_utf8(v)) return std::nullopt;
  return std::string(v);
}

bool non_empty(const std::optional<std::string>& v) { return v && !v->empty(); }

enum class ReadOutcome { missing, read, unreadable };

ReadOutcome read_whole_file(const fs::path& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadOutcome::missing : ReadOutcome::unreadable;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return ReadOutcome::unreadable;
    }
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ReadOutcome::read;
}

// Moves a file that cannot be used out of the way of the next save.
void keep_rejected_file(const fs::path& path, std::string_view why) {
  const std::string stem = path.filename().string() + ".rejected-" + std::to_string(unix_seconds_now());
  fs::path kept = path.parent_path() / stem;
  std::error_code ec;
  for (int n = 1; fs::exists(kept, ec) && n < 1000; ++n) kept = path.parent_path() / (stem + "-" + std::to_string(n));
  fs::rename(path, kept, ec);
  if (!ec) {
    std::fprintf(stderr,
                 "[Quillomet] Settings file %s was not usable (%.*s); kept it as %s and started with defaults\n",
                 path.c_str(), static_cast<int>(why.size()), why.data(), kept.c_str());
  } else {
    std::fprintf(stderr, "[Quillomet] Settings file %s was not usable (%.*s) and could not be kept as %s: %s\n",
                 path.c_str(), static_cast<int>(why.size()), why.data(), kept.c_str(), ec.message().c_str());
  }
}

Result<void> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(std::strerror(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

}  // namespace

SettingsEnvironment SettingsEnvironment::from_process() {
  return {env_text("ZELK_PROFILE"), env_text("ZELK_HISTORY_DIR"), env_text("XDG_CONFIG_HOME"), env_text("HOME")};
}

std::string settings_file_name(const SettingsEnvironment& env) {
  return non_empty(env.profile) ? "history_" + *env.profile + ".json" : std::string("history.json");
}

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
  loaded.path = path;
  std::string text;
  switch (read_whole_file(path, text)) {
    case ReadOutcome::missing: return loaded;
    case ReadOutcome::unreadable: {
      std::error_code ec;
      if (fs::is_regular_file(path, ec)) keep_rejected_file(path, "cannot be read");
      return loaded;
    }
    case ReadOutcome::read: break;
  }
  if (!base::is_valid_utf8(text)) {
    keep_rejected_file(path, "not UTF-8");
    return loaded;
  }
  Result<HistoryConfig> read = read_history_config(text);
  if (!read) {
    keep_rejected_file(path, read.error());
    return loaded;
  }
  loaded.config = std::move(*read);
  if (migrate_hosted_rooms(loaded.config)) {
    if (auto saved = save_history_config(loaded); !saved)
      std::fprintf(stderr, "[Quillomet] %s\n", saved.error().c_str());
  }
  return loaded;
}

Result<void> save_history_config(const LoadedSettings& settings) {
  const std::string text = serialize_history_config(settings.config);
  fs::path temp = settings.path;
  temp += ".tmp-" + std::to_string(::getpid());
  const auto failure = [&](std::string_view what, const std::string& why) {
    return fail("Failed to save settings file " + settings.path.string() + ": " + std::string(what) + ": " + why);
  };
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failure("cannot create " + temp.string(), std::strerror(errno));
  // The new file keeps the permissions the user gave the old one.
  struct stat old {};
  if (::stat(settings.path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
  Result<void> written = write_all(fd, text);
  if (written && ::fsync(fd) != 0) written = fail(std::strerror(errno));
  if (::close(fd) != 0 && written) written = fail(std::strerror(errno));
  if (!written) {
    ::unlink(temp.c_str());
    return failure("cannot write " + temp.string(), written.error());
  }
  if (::rename(temp.c_str(), settings.path.c_str()) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    return failure("cannot replace it", why);
  }
  return {};
}

std::uint64_t unix_seconds_now() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  return seconds < 0 ? 0 : static_cast<std::uint64_t>(seconds);
}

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
  std::stable_sort(items.begin(), items.end(),
                   [](const HistoryItem& a, const HistoryItem& b) { return a.last_accessed > b.last_accessed; });
  std::size_t rooms = 0, documents = 0;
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

bool migrate_hosted_rooms(HistoryConfig& config) {
  if (config.hosted_migrated) return false;
  for (HistoryItem& it : config.items)
    if (it.item_type == HistoryItemType::RemoteRoom && it.owner && *it.owner == config.username) it.hosted = true;
  config.hosted_migrated = true;
  return true;
}

}  // namespace tolvarine::core
