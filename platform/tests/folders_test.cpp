/*
 * Checks how the program's folders follow from a set of environment values, first as a pure
 * function over a table, then once through the real process environment. Program folders get a
 * quillomet subfolder, while the overrides and the temporary folder are used as given.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "tolvarine/platform/folders.hpp"

using namespace tolvarine::platform;
namespace fs = std::filesystem;

TEST(Folders, FollowTheXdgRulesAndTheProgramsOverrides) {
  struct Case {
    const char* what;
    FolderEnvironment env;
    ProgramFolders expected;
  };
  // Relative paths are treated in two ways: "state" from XDG is ignored for the default under
  // HOME, while the override " creds " is kept, blanks included. The runtime folder has no default
  // and becomes nullopt, where the temporary folder falls back to /tmp.
  const Case cases[] = {
      {"only HOME",
       {"/home/ann", {}, {}, {}, {}, {}, {}},
       {"/home/ann/.config/quillomet", "/home/ann/.config/quillomet", "/home/ann/.config/quillomet",
        "/home/ann/.local/state/quillomet", std::nullopt, "/tmp"}},
      {"XDG folders",
       {"/home/ann", "/cfg", "/st", "/run/user/1000", "/var/tmp", {}, {}},
       {"/cfg/quillomet", "/cfg/quillomet", "/cfg/quillomet", "/st/quillomet", "/run/user/1000/quillomet", "/var/tmp"}},
      {"empty and relative XDG folders are ignored",
       {"/home/ann", "", "state", "run", "tmp", {}, {}},
       {"/home/ann/.config/quillomet", "/home/ann/.config/quillomet", "/home/ann/.config/quillomet",
        "/home/ann/.local/state/quillomet", std::nullopt, "/tmp"}},
      {"the settings and the session moved, taken as they are",
       {"/home/ann", {}, {}, {}, {}, "/tmp/run 1", " creds "},
       {"/home/ann/.config/quillomet", "/tmp/run 1", " creds ", "/home/ann/.local/state/quillomet", std::nullopt,
        "/tmp"}},
      {"empty overrides count as unset",
       {"/home/ann", {}, {}, {}, {}, "", ""},
       {"/home/ann/.config/quillomet", "/home/ann/.config/quillomet", "/home/ann/.config/quillomet",
        "/home/ann/.local/state/quillomet", std::nullopt, "/tmp"}},
      {"no HOME: the current directory", {{}, {}, {}, {}, {}, {}, {}}, {".", ".", ".", ".", std::nullopt, "/tmp"}},
  };
  for (const auto& c : cases) EXPECT_EQ(program_folders(c.env), c.expected) << c.what;
}

TEST(Folders, ReadTheProcessEnvironment) {
  ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
  ::setenv("ZELK_HISTORY_DIR", "\xFF", 1);  // not UTF-8: counts as unset
  ::setenv("ZELK_CREDENTIAL_DIR", "/creds", 1);
  // The byte 0xFF is never valid UTF-8, so the settings fall back to the config folder. State,
  // runtime and temporary folders go unchecked, as they depend on who runs the test.
  const ProgramFolders f = program_folders(FolderEnvironment::from_process());
  EXPECT_EQ(f.config, fs::path("/cfg/quillomet"));
  EXPECT_EQ(f.settings, fs::path("/cfg/quillomet"));
  EXPECT_EQ(f.credentials, fs::path("/creds"));
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("ZELK_HISTORY_DIR");
  ::unsetenv("ZELK_CREDENTIAL_DIR");
}
