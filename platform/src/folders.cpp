/*
 * Works out the program's folders from environment values, without looking at the disk or creating
 * anything. The two factories gather the values into a FolderEnvironment, from a lookup or from
 * the process, and program_folders derives the paths from that alone.
 */
#include "tolvarine/platform/folders.hpp"

#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::platform {
namespace fs = std::filesystem;
namespace {

using core::env_text;
using core::non_empty;

// A relative path counts as unset, so user_folder then moves on to HOME.
bool absolute(const std::optional<std::string>& v) { return non_empty(v) && fs::path(*v).is_absolute(); }

// The XDG folder `variable`, else `fallback` under HOME, with the program's
// folder inside; the current directory without either.
fs::path user_folder(const std::optional<std::string>& variable, const std::optional<std::string>& home,
                     const char* fallback) {
  if (absolute(variable)) return fs::path(*variable) / kProgramFolder;
  // With HOME=/home/u and ".local/state" this gives /home/u/.local/state and the program's folder
  // below it.
  if (non_empty(home)) return fs::path(*home) / fallback / kProgramFolder;
  return ".";
}

}  // namespace

FolderEnvironment FolderEnvironment::from(const EnvLookup& env) {
  // The values are placed by position, so their order must match the fields and the list in
  // from_process.
  return {env("HOME"),   env("XDG_CONFIG_HOME"),  env("XDG_STATE_HOME"),     env("XDG_RUNTIME_DIR"),
          env("TMPDIR"), env("ZELK_HISTORY_DIR"), env("ZELK_CREDENTIAL_DIR")};
}

FolderEnvironment FolderEnvironment::from_process() {
  return {env_text("HOME"),   env_text("XDG_CONFIG_HOME"),  env_text("XDG_STATE_HOME"),     env_text("XDG_RUNTIME_DIR"),
          env_text("TMPDIR"), env_text("ZELK_HISTORY_DIR"), env_text("ZELK_CREDENTIAL_DIR")};
}

ProgramFolders program_folders(const FolderEnvironment& env) {
  ProgramFolders f;
  f.config = user_folder(env.config_home, env.home, ".config");
  // The two ZELK_ folders are used as given: nothing is appended, and a relative path is accepted.
  f.settings = non_empty(env.history_dir) ? fs::path(*env.history_dir) : f.config;
  f.credentials = non_empty(env.credential_dir) ? fs::path(*env.credential_dir) : f.config;
  f.state = user_folder(env.state_home, env.home, ".local/state");
  // Runtime has no fallback: without an absolute XDG_RUNTIME_DIR the field keeps its initial
  // value.
  if (absolute(env.runtime_dir)) f.runtime = fs::path(*env.runtime_dir) / kProgramFolder;
  f.temp = absolute(env.tmpdir) ? fs::path(*env.tmpdir) : fs::path("/tmp");
  return f;
}

}  // namespace tolvarine::platform
