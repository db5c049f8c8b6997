// The desktop's file dialogs: the arguments the GTK chooser is started with,
// the chooser itself run as a real program (a stand-in on the path that
// prints an answer), the portal's chooser over a private session bus, and
// answers queued by a scripted run.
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
  // Each element is one argument of the program, so the semicolon and the blanks in the title need
  // no quoting. The extensions pdf and zelk become the patterns "*.pdf *.zelk" after the filter's
  // name.
  EXPECT_EQ(gtk_dialog_arguments(false, "Open; rm -rf ~", {}, filter),
            (std::vector<std::string>{"zenity", "--file-selection", "--title=Open; rm -rf ~",
                                      "--file-filter=Supported Files | *.pdf *.zelk"}));
  // A filter without extensions adds no --file-filter at all, where an empty pattern list would
  // match nothing useful.
  EXPECT_EQ(gtk_dialog_arguments(true, "Save", "a b.zelk", {"x", {}}),
            (std::vector<std::string>{"zenity", "--file-selection", "--title=Save", "--save", "--confirm-overwrite",
                                      "--filename=a b.zelk"}));
  // The chooser starts in the score's folder; a save offers its name there.
  EXPECT_EQ(gtk_dialog_arguments(false, "Open", {}, {"x", {}}, "/home/me/my scores"),
            (std::vector<std::string>{"zenity", "--file-selection", "--title=Open", "--filename=/home/me/my scores/"}));
  // On a save the folder and the name join into one path, /scores/a.pdf. An open has no name, so
  // the folder goes out with a closing slash, which marks it as the place to start in and not as a
  // file to select.
  EXPECT_EQ(gtk_dialog_arguments(true, "Save", "a.pdf", {"x", {}}, "/scores"),
            (std::vector<std::string>{"zenity", "--file-selection", "--title=Save", "--save", "--confirm-overwrite",
                                      "--filename=/scores/a.pdf"}));
  // The folder chooser, started in a folder or not.
  EXPECT_EQ(gtk_folder_arguments("Link Folder Root"),
            (std::vector<std::string>{"zenity", "--file-selection", "--directory", "--title=Link Folder Root"}));
  // The folder chooser needs the closing slash for the same reason.
  EXPECT_EQ(gtk_folder_arguments("Link", "/home/me/my scores"),
            (std::vector<std::string>{"zenity", "--file-selection", "--directory", "--title=Link",
                                      "--filename=/home/me/my scores/"}));
}

TEST(FileDialogs, TheChooserIsRunAndItsAnswerRead) {
  // This folder becomes the whole PATH below, so a zenity installed on the computer cannot be
  // found. The scripts still run, because they name /bin/sh in full and use only what the shell
  // has built in.
  const fs::path bin = fs::temp_directory_path() / ("tolvarine-dialogs-" + std::to_string(::getpid()));
  fs::create_directories(bin);
  const char* old_path = std::getenv("PATH");
  // Copied before PATH is changed, since setenv may invalidate the pointer getenv returned.
  const std::string saved = old_path ? old_path : "";
  ::setenv("PATH", bin.c_str(), 1);
  // Three outcomes are kept apart: exit 0 gives the printed path without its new line, exit 1 is a
  // cancel and so a success without a path, and another exit code or a missing program is an
  // error.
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
    // Removed on each round, so the row without a script does not find the previous row's.
    fs::remove(bin / "zenity");
    if (c.script) {
      // The temporary stream closes here; Linux refuses to run a program that is still open for
      // writing.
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
  // Each variable holds one answer per line, and the closing new line adds no empty answer. The
  // variable for saves is left unset.
  auto env = [](std::string_view name) -> std::optional<std::string> {
    if (name == "TOLVARINE_OPEN_DIALOG_ANSWERS") return "/a.pdf\n/b.pdf\n";
    if (name == "TOLVARINE_FOLDER_DIALOG_ANSWERS") return "/my scores\n";
    return std::nullopt;
  };
  auto dialogs = file_dialogs_from_env(env);
  EXPECT_EQ(*dialogs->open_file("Open", {}), fs::path("/a.pdf"));
  EXPECT_EQ(*dialogs->open_file("Open", {}), fs::path("/b.pdf"));
  EXPECT_EQ(*dialogs->open_file("Open", {}), std::nullopt) << "then cancelled";
  // With no answers queued for it, a save counts as cancelled, not as failed.
  EXPECT_EQ(*dialogs->save_file("Save", "x", {}), std::nullopt);
  // Folder answers have a queue of their own, so the three opens above used none of them.
  EXPECT_EQ(*dialogs->open_folder("Link"), fs::path("/my scores"));
  EXPECT_EQ(*dialogs->open_folder("Link"), std::nullopt);
}

TEST(FilePortal, NoBusOrNoPortalMeansNoPortalChooser) {
  auto env_with = [](std::optional<std::string> address) {
    // The inner function copies the address, as the parameter is gone once env_with returns.
    return [address](std::string_view name) -> std::optional<std::string> {
      if (name == "DBUS_SESSION_BUS_ADDRESS") return address;
      return std::nullopt;
    };
  };
  // Null, and not a chooser that fails on each call, tells the caller up front that there is no
  // portal; an address nobody listens on gives the same.
  EXPECT_EQ(portal_file_dialogs(env_with(std::nullopt)), nullptr);
  EXPECT_EQ(portal_file_dialogs(env_with("unix:path=/nonexistent/tolvarine-bus")), nullptr);
}

// Runs only under with_portal.sh (TOLVARINE_FAKE_PORTAL_DIR set): a private
// session bus with a stand-in portal that answers as the test says.
TEST(FilePortal, TheChooserIsAskedAndItsAnswerRead) {
  const char* folder = std::getenv("TOLVARINE_FAKE_PORTAL_DIR");
  if (folder == nullptr) GTEST_SKIP() << "runs under with_portal.sh";
  auto dialogs = portal_file_dialogs(process_environment());
  ASSERT_NE(dialogs, nullptr);
  // Set once on the object and sent with the requests that follow; the recorded current_folder
  // below shows it.
  dialogs->start_folder = "/home/me/my scores";
  // The file is replaced and closed before this returns, so the portal finds the new answer when
  // the next dialog asks.
  auto answer_with = [&](const std::string& answer) { std::ofstream(fs::path(folder) / "answer") << answer; };
  // Reads the record afresh on each call, so call it after the dialog whose request is meant.
  auto asked = [&] {
    std::ifstream in(fs::path(folder) / "asked.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  // The portal answers with a URI, so %20 must come back as a blank. A cancel is a success without
  // a path, while a refusal or a URI that is not file: is an error.
  const struct {
    const char* answer;
    bool ok;
    std::optional<fs::path> path;
  } cases[] = {
      {"file:///tmp/my%20score.pdf", true, fs::path("/tmp/my score.pdf")},
      {"cancel", true, std::nullopt},
      {"fail", false, std::nullopt},
      {"https://example.test/score.pdf", false, std::nullopt},  // not a file on this computer
  };
  for (const auto& c : cases) {
    answer_with(c.answer);
    const auto got = dialogs->open_file("Open File", {"Supported Files", {"pdf", "zelk"}});
    ASSERT_EQ(got.has_value(), c.ok) << c.answer;
    if (c.ok) {
      EXPECT_EQ(*got, c.path) << c.answer;
    }
  }
  // The rows all send the same request, so the record of the last one stands for them, although
  // its answer was refused.
  const std::string open_asked = asked();
  EXPECT_NE(open_asked.find(R"("method": "OpenFile")"), std::string::npos) << open_asked;
  EXPECT_NE(open_asked.find(R"("title": "Open File")"), std::string::npos) << open_asked;
  EXPECT_NE(open_asked.find(R"("current_folder": "/home/me/my scores")"), std::string::npos) << open_asked;
  // Each extension becomes a pair of a kind and a pattern; kind 0 tells the portal that the
  // pattern is a glob, not a MIME type.
  EXPECT_NE(open_asked.find(R"(["Supported Files", [[0, "*.pdf"], [0, "*.zelk"]]])"), std::string::npos) << open_asked;

  answer_with("file:///home/me/my%20scores/Etude%20(annotated).pdf");
  // The brackets arrive unescaped and the blanks as %20; both must end up as plain characters in
  // the path.
  const auto saved = dialogs->save_file("Export to PDF", "Etude (annotated).pdf", {"PDF", {"pdf"}});
  ASSERT_TRUE(saved.has_value()) << saved.error();
  EXPECT_EQ(*saved, fs::path("/home/me/my scores/Etude (annotated).pdf"));
  // The proposed name goes out as plain text; only the answer is a URI.
  EXPECT_NE(asked().find(R"("current_name": "Etude (annotated).pdf")"), std::string::npos) << asked();

  // The folder chooser is the file chooser asked for a directory.
  answer_with("file:///home/me/my%20scores");
  const auto folder_answer = dialogs->open_folder("Link Folder Root");
  ASSERT_TRUE(folder_answer.has_value()) << folder_answer.error();
  EXPECT_EQ(*folder_answer, fs::path("/home/me/my scores"));
  EXPECT_NE(asked().find(R"("directory": true)"), std::string::npos) << asked();
  EXPECT_NE(asked().find(R"("method": "OpenFile")"), std::string::npos) << asked();

  // A portal that leaves the bus without answering ends the wait with an error.
  answer_with("vanish");
  const auto gone = dialogs->open_file("Open File", {});
  // Stops here on a success, because the next line reads an error that would not exist.
  ASSERT_FALSE(gone.has_value());
  EXPECT_NE(gone.error().find("went away"), std::string::npos) << gone.error();
}
