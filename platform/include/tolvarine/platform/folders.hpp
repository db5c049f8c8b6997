#pragma once
// Where the program keeps its files on Linux, after the XDG base directory
// rules, each folder with the program's own folder inside it:
//
//   config       $XDG_CONFIG_HOME/quillomet, else ~/.config/quillomet: the
//                settings file, the library folders and the session file
//                unless the environment moves them (below)
//   state        $XDG_STATE_HOME/quillomet, else ~/.local/state/quillomet:
//                the GUI toolkit's window and widget state
//   runtime      $XDG_RUNTIME_DIR/quillomet: what lives only while the user
//                is logged in, such as the meeting point of a second start
//                and the running program
//   temp         $TMPDIR, else /tmp: the system's temporary folder
//
// An XDG variable that is empty or not an absolute path is ignored, as the
// rules say. Without HOME the config and state folders are the current
// directory.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tolvarine::platform {

inline constexpr std::string_view kProgramFolder = "quillomet";

// One environment variable: its value when it is set and valid UTF-8.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;
EnvLookup process_environment();

// The variables the folders depend on. Unset variables are empty; a value
// that is not valid UTF-8 counts as unset.
struct FolderEnvironment {
  std::optional<std::string> home;            // HOME
  std::optional<std::string> config_home;     // XDG_CONFIG_HOME
  std::optional<std::string> state_home;      // XDG_STATE_HOME
  std::optional<std::string> runtime_dir;     // XDG_RUNTIME_DIR
  std::optional<std::string> tmpdir;          // TMPDIR
  std::optional<std::string> history_dir;     // ZELK_HISTORY_DIR
  std::optional<std::string> credential_dir;  // ZELK_CREDENTIAL_DIR
  static FolderEnvironment from_process();
  static FolderEnvironment from(const EnvLookup& env);
};

struct ProgramFolders {
  std::filesystem::path config;
  // The settings folder: ZELK_HISTORY_DIR when it is set and not empty
  // (taken as it is), else `config`. The settings file and the library
  // folders lie here.
  std::filesystem::path settings;
  // The credential folder: ZELK_CREDENTIAL_DIR when it is set and not empty
  // (taken as it is, untrimmed), else `config`. The session file lies here.
  std::filesystem::path credentials;
  std::filesystem::path state;
  // None when XDG_RUNTIME_DIR is unset, empty or relative.
  std::optional<std::filesystem::path> runtime;
  std::filesystem::path temp;

  bool operator==(const ProgramFolders&) const = default;
};

// Works the folders out; creates nothing.
ProgramFolders program_folders(const FolderEnvironment& env);

}  // namespace tolvarine::platform
