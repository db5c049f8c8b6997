// The desktop's file dialogs: the arguments the GTK chooser is started with,
// the chooser itself run as a real program (a stand-in on the path that
// prints an answer), and answers queued by a scripted run.
#include "tolvarine/platform/desktop/file_dialogs.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace tolvarine::platform;
namespace fs = std::filesystem;

TEST(FileDialogs, ArgumentsAreHandedOverAsTheyAre) {
  const FileFilter filter{"Supported Files", {"pdf", "zelk"}};
  EXPECT_EQ(gtk_dialog_arguments(false, "Open; rm -rf ~", {}, filter),
            (std::vector<std::string>{"zenity", "--file-selection", "--title=Open; rm -rf ~",
                                      "--file-filter=Supported Files | *.pdf *.zelk"}));
  EXPECT_EQ(gtk_dialog_arguments(true, "Save", "a b.zelk", {"x", {}}),
            (std::vector<std::string>{"zenity", "--file-selection", "--title=Save", "--save", "--confirm-overwrite",
                                      "--filename=a b.zelk"}));
}

TEST(FileDialogs, TheChooserIsRunAndItsAnswerRead) {
  const fs::path bin = fs::temp_directory_path() / ("tolvarine-dialogs-" + std::to_string(::getpid()));
  fs::create_directories(bin);
  const char* old_path = std::getenv("PATH");
  const std::string saved = old_path ? old_path : "";
  ::setenv("PATH", bin.c_str(), 1);
  const struct {
    const char* script;
    bool ok;
    std::optional<fs::path> answer;
  } cases[] = {
      {"#!/bin/sh\necho \"/tmp/my score.pdf\"\n", true, fs::path("/tmp/my score.pdf")},
      {"#!/bin/sh\nexit 1\n", true, std::nullopt},  // cancelled
      {"#!/bin/sh\nexit 5\n", false, std::nullopt},
      {nullptr, false, std::nullopt},  // no chooser at all
  };
  for (const auto& c : cases) {
    fs::remove(bin / "zenity");
    if (c.script) {
      std::ofstream(bin / "zenity") << c.script;
      fs::permissions(bin / "zenity", fs::perms::owner_all);
    }
    const auto got = gtk_file_dialogs()->open_file("Open", {"Supported Files", {"pdf"}});
    ASSERT_EQ(got.has_value(), c.ok) << (c.script ? c.script : "none");
    if (c.ok) {
      EXPECT_EQ(*got, c.answer);
    }
  }
  ::setenv("PATH", saved.c_str(), 1);
  fs::remove_all(bin);
}

TEST(FileDialogs, QueuedAnswersFromTheEnvironment) {
  auto env = [](std::string_view name) -> std::optional<std::string> {
    if (name == "TOLVARINE_OPEN_DIALOG_ANSWERS") return "/a.pdf\n/b.pdf\n";
    return std::nullopt;
  };
  auto dialogs = file_dialogs_from_env(env);
  EXPECT_EQ(*dialogs->open_file("Open", {}), fs::path("/a.pdf"));
  EXPECT_EQ(*dialogs->open_file("Open", {}), fs::path("/b.pdf"));
  EXPECT_EQ(*dialogs->open_file("Open", {}), std::nullopt) << "then cancelled";
  EXPECT_EQ(*dialogs->save_file("Save", "x", {}), std::nullopt);
}
