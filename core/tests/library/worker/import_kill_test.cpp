// A ZIP, library archive or forScore import killed with SIGKILL at many
// moments, in a child process of its own (this test program run again for
// the child's part alone): the next start finds the library file whole and
// leaves no file without a record, no record without its file and no
// temporary file; importing again then places each score once. Also: a ZIP
// of scores the library holds places nothing, and a large library killed
// while it is saved is found whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

#include "tolvarine/base/worker_threads.hpp"
#include "tolvarine/core/containers/zip.hpp"
#include "tolvarine/core/library/archive/archive.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/library_file.hpp"
#include "tolvarine/core/library/worker/controller.hpp"
#include "worker_bound.hpp"

extern char** environ;

namespace tolvarine::core::library {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kScores = 240;
// The forScore import writes each copy and its journal step through to the
// disk, so it kills fewer.
constexpr std::size_t kForscoreScores = 60;

std::string pdf_text(std::size_t i) {
  return "%PDF-1.4\n% score " + std::to_string(i) + "\n1 0 obj << /Type /Page >> endobj\n" +
         std::string(4096 + i % 97, 'x') + "\n%%EOF\n";
}

// Polls until the library holds everything its worker answered, is saved,
// and the imports' journals are settled.
void settle(LibraryController& c) {
  const auto until = Clock::now() + kWorkerBound;
  for (;;) {
    poll_library_results(c, Clock::now());
    const bool idle = (!c.worker || c.worker->pending == 0) && c.applying.empty() && c.journals_to_settle.empty() &&
                      library_saved(c);
    if (idle || Clock::now() > until) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Imports `source` of the kind ("zip", "tvlib" or "forscore": a folder
// opened as a forScore container, its whole collection imported) and
// settles the library.
void import_and_settle(LibraryController& c, const fs::path& source, std::string_view kind) {
  if (kind == "zip") {
    ASSERT_TRUE(send_library_import_request(c, source));
  } else if (kind == "tvlib") {
    ASSERT_TRUE(send_archive_import_request(c, source, false));
  } else {
    ASSERT_TRUE(open_forscore_container(c, source));
    std::optional<ForscoreImport> opened;
    const auto until = Clock::now() + kWorkerBound;
    while (!opened && Clock::now() < until) {
      for (auto& event : poll_library_results(c, Clock::now()).forscore_events)
        if (auto* o = std::get_if<ForscoreOpenedEvent>(&event)) {
          ASSERT_TRUE(o->import) << o->import.error();
          opened = std::move(*o->import);
        }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(opened) << "the container was not opened within five minutes";
    ASSERT_TRUE(import_forscore_selection(c, source, std::move(*opened), {}));
  }
  settle(c);
}

// The child's part: one import into the library at TOLVARINE_KILL_ROOT,
// then a file "done" when all of it is saved and settled. Of the kind
// "save": a library of TOLVARINE_KILL_SOURCE scores, changed and saved over
// and over.
TEST(LibraryImportKill, DISABLED_Child) {
  const char* root = std::getenv("TOLVARINE_KILL_ROOT");
  const char* source = std::getenv("TOLVARINE_KILL_SOURCE");
  const char* kind = std::getenv("TOLVARINE_KILL_KIND");
  ASSERT_TRUE(root && source && kind);
  LibraryController c = new_library_controller(root, std::nullopt, std::nullopt);
  settle(c);
  if (std::string_view(kind) == "save") {
    const std::size_t count = std::stoul(source);
    for (std::size_t i = 0; i < count; ++i) {
      ScoreRecord r = new_score_record("score_" + std::to_string(i), fs::path(root) / ("Piece " + std::to_string(i)),
                                       std::string(64, "0123456789abcdef"[i % 16]));
      r.title = "Piece " + std::to_string(i);
      r.composers = {"Composer " + std::to_string(i % 500)};
      c.manifest.scores.push_back(std::move(r));
    }
    for (int round = 0; round < 20; ++round) {
      c.manifest.virtual_folders = {"Round " + std::to_string(round)};
      mark_library_changed(c);
      (void)poll_library_results(c, Clock::now() + std::chrono::seconds(2 * (round + 1)));
      settle(c);
    }
  } else {
    import_and_settle(c, source, kind);
  }
  close_library(c, Clock::now());
  std::ofstream(fs::path(root) / "done") << "done";
}

class ImportKill : public ::testing::Test {
 protected:
  void SetUp() override {
    base = fs::temp_directory_path() / ("import_kill_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    fs::create_directories(base / "scores");
    auto zip = containers::ZipWriter::create_in_memory();
    ASSERT_TRUE(zip);
    UserLibraryManifest source = new_user_library_manifest("source");
    for (std::size_t i = 0; i < kScores; ++i) {
      const std::string text = pdf_text(i);
      const std::string name = "Set " + std::to_string(i % 4) + "/Piece " + std::to_string(i) + ".pdf";
      ASSERT_TRUE(zip->add_bytes(name, std::vector<std::uint8_t>(text.begin(), text.end()), i % 2 == 0));
      const fs::path file = base / "scores" / ("Piece " + std::to_string(i) + ".pdf");
      std::ofstream(file, std::ios::binary) << text;
      ScoreRecord r = new_score_record("score_" + std::to_string(i), file, sha256_bytes_hex(base::byte_span(text)));
      r.title = "Piece " + std::to_string(i);
      source.scores.push_back(std::move(r));
    }
    auto bytes = zip->finish_to_bytes();
    ASSERT_TRUE(bytes);
    std::ofstream(base / "scores.zip", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    ArchiveExportOptions options;
    options.created_at = 1;
    ASSERT_TRUE(export_library_archive(source, base / "scores.tvlib", options, {}));
    // The same scores as a folder opened as a forScore container.
    fs::create_directories(base / "forscore");
    for (std::size_t i = 0; i < kForscoreScores; ++i)
      std::ofstream(base / "forscore" / ("Piece " + std::to_string(i) + ".pdf"), std::ios::binary) << pdf_text(i);
  }
  void TearDown() override {
    library_worker_threads().wait_idle();
    fs::remove_all(base);
  }

  pid_t start_child(const fs::path& root, const fs::path& source, const char* kind) {
    std::vector<std::string> env;
    bool asan_options = false;
    for (char** e = environ; *e; ++e) {
      env.emplace_back(*e);
      // The child is there to be killed, not to be checked for leaks: the
      // import's threads may still hold what they work on when it ends.
      if (env.back().starts_with("ASAN_OPTIONS=")) {
        env.back() += ":detect_leaks=0";
        asan_options = true;
      }
    }
    if (!asan_options) env.push_back("ASAN_OPTIONS=detect_leaks=0");
    env.push_back("TOLVARINE_KILL_ROOT=" + root.string());
    env.push_back("TOLVARINE_KILL_SOURCE=" + source.string());
    env.push_back(std::string("TOLVARINE_KILL_KIND=") + kind);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=LibraryImportKill.DISABLED_Child";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {exe.data(), filter.data(), disabled.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    fs::create_directories(root);
    posix_spawn_file_actions_addopen(&actions, 2, (root / "child.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(failed, 0);
    return pid;
  }

  // What a start after the kill finds, once it settled what was left.
  void expect_nothing_orphaned(const fs::path& root, const std::string& moment) {
    SCOPED_TRACE(moment);
    LibraryController c = new_library_controller(root, std::nullopt, std::nullopt);
    EXPECT_TRUE(c.reports.empty()) << "the library file is whole: " << c.reports.front();
    settle(c);
    std::set<std::string> named;
    for (const ScoreRecord& s : c.manifest.scores) {
      named.insert(s.file_path.native());
      EXPECT_TRUE(fs::is_regular_file(s.file_path)) << "a record without its file: " << s.file_path;
    }
    const fs::path imports = library_imports_dir(root, c.manifest.user_key);
    std::error_code ec;
    for (fs::recursive_directory_iterator it(imports, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->is_directory()) continue;
      EXPECT_TRUE(named.contains(it->path().native())) << "a file without a record: " << it->path();
    }
    close_library(c, Clock::now());
  }

  void kill_at_many_moments(const fs::path& source, const char* kind, std::size_t scores = kScores) {
    // One whole run first, for how long an import takes here.
    const fs::path whole = base / "whole";
    const auto started = Clock::now();
    const pid_t pid = start_child(whole, source, kind);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "status " << status << ": " << std::ifstream(whole / "child.err").rdbuf();
    const auto took = Clock::now() - started;
    ASSERT_TRUE(fs::exists(whole / "done"));
    expect_nothing_orphaned(whole, "after a whole run");

    constexpr int kMoments = 24;
    int cut_short = 0;
    for (int k = 0; k < kMoments; ++k) {
      const fs::path root = base / ("kill_" + std::to_string(k));
      const pid_t child = start_child(root, source, kind);
      // The moment of the kill, spread over the whole run and a little past it.
      std::this_thread::sleep_for(took * k / (kMoments - 4));
      ::kill(child, SIGKILL);
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      if (!fs::exists(root / "done")) ++cut_short;
      expect_nothing_orphaned(root, "killed after " + std::to_string(k) + "/" + std::to_string(kMoments - 4));
      // Importing again places each score once.
      LibraryController c = new_library_controller(root, std::nullopt, std::nullopt);
      settle(c);
      import_and_settle(c, source, kind);
      EXPECT_EQ(c.manifest.scores.size(), scores);
      std::size_t files = 0;
      std::error_code ec;
      const fs::path imports = library_imports_dir(root, c.manifest.user_key);
      for (fs::recursive_directory_iterator it(imports, ec), end; !ec && it != end; it.increment(ec))
        files += it->is_regular_file();
      EXPECT_EQ(files, scores) << "no copies beside the records";
      close_library(c, Clock::now());
      fs::remove_all(root);
    }
    EXPECT_GT(cut_short, 0) << "some kills came before the import was whole";
  }

  fs::path base;
};

TEST_F(ImportKill, AZipImportKilledAtAnyMomentLeavesNothingOrphaned) {
  kill_at_many_moments(base / "scores.zip", "zip");
}

TEST_F(ImportKill, ALibraryArchiveImportKilledAtAnyMomentLeavesNothingOrphaned) {
  kill_at_many_moments(base / "scores.tvlib", "tvlib");
}

TEST_F(ImportKill, AForscoreImportKilledAtAnyMomentLeavesNothingOrphaned) {
  kill_at_many_moments(base / "forscore", "forscore", kForscoreScores);
}

// A library of 5,000 scores saved over and over, killed at many moments:
// the next start reads it whole, one of the states it was saved in.
TEST_F(ImportKill, ALibraryKilledWhileItIsSavedIsFoundWhole) {
  constexpr std::size_t kLibrary = 5000;
  const std::string count = std::to_string(kLibrary);
  const fs::path whole = base / "whole";
  const auto started = Clock::now();
  const pid_t pid = start_child(whole, count, "save");
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "status " << status << ": " << std::ifstream(whole / "child.err").rdbuf();
  const auto took = Clock::now() - started;
  constexpr int kMoments = 16;
  for (int k = 0; k < kMoments; ++k) {
    const fs::path root = base / ("kill_" + std::to_string(k));
    const pid_t child = start_child(root, count, "save");
    std::this_thread::sleep_for(took * (k + 1) / (kMoments + 1));
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    SCOPED_TRACE("killed after " + std::to_string(k + 1) + "/" + std::to_string(kMoments + 1));
    const LoadedLibrary loaded = load_library_file(root, "local_default", 0);
    EXPECT_FALSE(loaded.notice) << *loaded.notice;
    if (!loaded.manifest.scores.empty()) {
      EXPECT_EQ(loaded.manifest.scores.size(), kLibrary);
      ASSERT_EQ(loaded.manifest.virtual_folders.size(), 1u);
      EXPECT_TRUE(loaded.manifest.virtual_folders[0].starts_with("Round "));
    }
    fs::remove_all(root);
  }
}

// The same ZIP twice: the second import finds every score in the library
// and leaves no copy of its own.
TEST_F(ImportKill, AZipOfScoresTheLibraryHoldsPlacesNothing) {
  const fs::path root = base / "twice";
  LibraryController c = new_library_controller(root, std::nullopt, std::nullopt);
  ASSERT_TRUE(send_library_import_request(c, base / "scores.zip"));
  settle(c);
  ASSERT_EQ(c.manifest.scores.size(), kScores);
  ASSERT_TRUE(send_library_import_request(c, base / "scores.zip"));
  settle(c);
  EXPECT_EQ(c.manifest.scores.size(), kScores);
  std::size_t files = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(library_imports_dir(root, c.manifest.user_key), ec), end; !ec && it != end;
       it.increment(ec))
    files += it->is_regular_file();
  EXPECT_EQ(files, kScores);
  close_library(c, Clock::now());
}

}  // namespace
}  // namespace tolvarine::core::library
