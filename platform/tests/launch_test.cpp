/*
 * Start-up decisions are checked here without starting the program: which arguments are files or
 * links, whether a test run is selected and with what settings, which sync address is used, and
 * where a test session keeps its folders. Environment variables mostly come in through a lookup
 * function, so cases can set them without touching the process. Files, the current folder and the
 * test session state are real, however, and belong to the whole process, so tests that change the
 * folder or the environment put them back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <thread>

#include "tolvarine/platform/instance/launch_arguments.hpp"
#include "tolvarine/platform/instance/single_instance.hpp"
#include "tolvarine/platform/links/service.hpp"
#include "tolvarine/platform/test_run/config.hpp"
#include "tolvarine/platform/test_run/session.hpp"

using namespace tolvarine::platform;
namespace fs = std::filesystem;

namespace {

// A folder for one test, removed with its contents at the end of the scope. The process id and
// test name keep parallel runs apart, and anything left under the same name is cleared first. A
// second TempDir in the same test would get the same path and wipe the first.
struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("tolvarine-launch-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path file(const std::string& name) const {
    // The stream is a temporary, so the file is written and closed before its path is returned.
    std::ofstream(path / name) << "%PDF";
    return path / name;
  }
};

// The returned lookup owns the map and can outlive this call. An absent name gives nullopt, which
// differs from a name set to an empty string; several cases below depend on that difference.
EnvLookup env_of(std::map<std::string, std::string> values) {
  return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
    auto it = values.find(std::string(name));
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

}  // namespace

TEST(LaunchArguments, PercentDecoding) {
  EXPECT_EQ(percent_decode_text("My%20Song%2fA.pdf"), "My Song/A.pdf");
  // A percent sign without two hex digits after it stays as it is. Decoded bytes that are not
  // valid UTF-8, such as a lone FF, become the replacement character.
  EXPECT_EQ(percent_decode_text("100%"), "100%");
  EXPECT_EQ(percent_decode_text("%2"), "%2");
  EXPECT_EQ(percent_decode_text("%zz%4"), "%zz%4");
  EXPECT_EQ(percent_decode_text("%C3%A9"), "\u00e9");
  EXPECT_EQ(percent_decode_text("%FF"), "\uFFFD");
}

TEST(LaunchArguments, KeepsExistingFilesAndRoomLinksInOrder) {
  TempDir dir;
  fs::path song = dir.file("My Song.pdf");
  fs::path psn = dir.file("-psn_0_12345");
  fs::path short_psn = dir.file("-psn");
  fs::path other = dir.file("b.pdf");
  std::string encoded = "file://" + dir.path.string() + "/My%20Song.pdf";
  std::vector<std::string> args = {"tolvarine",
                                   encoded,
                                   dir.path.string(),
                                   (dir.path / "missing.pdf").string(),
                                   psn.string(),
                                   short_psn.string(),
                                   "tolvarine://join/ABC123",
                                   "https://example.com/join/ABC123",
                                   "Tolvarine://join/AB",
                                   "tolvarine://play/ABC123",
                                   "ABCDEF",
                                   other.string(),
                                   "file://" + dir.path.string() + "/My%2"};
  // "-psn_..." is refused even though the file exists; "-psn" is tested as a path.
  fs::current_path(dir.path);
  // These two are relative, so they are found only because the current folder is now the test's.
  // Both files exist there, which shows that the refusal of the first comes from its name and not
  // from a missing file.
  args.push_back("-psn_0_12345");
  args.push_back("-psn");
  EXPECT_EQ(collect_command_line_files(args), (std::vector<fs::path>{song, psn, short_psn, other, "-psn"}));
  EXPECT_EQ(collect_command_line_links(args), std::vector<std::string>{"tolvarine://join/ABC123"});
  // The program's own links that lead nowhere are told apart, to be reported.
  EXPECT_EQ(collect_unreadable_command_line_links(args),
            (std::vector<std::string>{"Tolvarine://join/AB", "tolvarine://play/ABC123"}));
  // Five files and one link make six items, with the link after the files although it came before
  // b.pdf in the arguments.
  EXPECT_EQ(hand_off_items(args).size(), 6u);
  EXPECT_EQ(hand_off_items(args).back(), "tolvarine://join/ABC123");
  // Leave the folder before TempDir removes it, or the process would go on with a current folder
  // that no longer exists.
  fs::current_path(fs::temp_directory_path());
}

TEST(TestRunConfig, SelectionHeadlessCredentialsAndTimeouts) {
  const std::vector<std::string> none = {"tolvarine"};
  const std::string local = "ws://127.0.0.1:8787/?p=windows";
  const std::string production = std::string(kDefaultSyncUrl);
  auto choose = [&](std::map<std::string, std::string> env, std::vector<std::string> args = {"tolvarine"},
                    std::string url = "ws://127.0.0.1:8787/") {
    return test_driver_config_from_env(env_of(env), args, url);
  };

  // Asking for headless does not select a test run by itself. The variable is trimmed and compared
  // without regard to case, while the argument must match exactly: " Cross-Prod " selects the run
  // as a variable, "--test-driver=Cross-Prod" does not.
  EXPECT_TRUE(
      std::holds_alternative<std::monostate>(choose({{"ZELK_TEST_HEADLESS", "1"}}, {"tolvarine", "--headless"})));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(choose({}, {"tolvarine", "--test-driver=Cross-Prod"})));
  auto selected = choose({{"ZELK_TEST_DRIVER", " Cross-Prod "}});
  ASSERT_TRUE(std::holds_alternative<CrossTestConfig>(selected));
  EXPECT_FALSE(std::get<CrossTestConfig>(selected).headless);
  EXPECT_EQ(std::get<CrossTestConfig>(selected).phase_timeout, std::chrono::seconds(45));
  EXPECT_TRUE(std::holds_alternative<CrossTestConfig>(choose({}, {"tolvarine", "--test-driver=cross-prod"})));

  struct Headless {
    std::optional<std::string> variable;
    bool argument;
    bool expected;
  };
  // Only an empty value or exactly "0" means off; "00", "false" and " 0" all mean on. The argument
  // turns headless on even when the variable says "0".
  for (auto h : {Headless{"0", false, false}, Headless{"00", false, true}, Headless{"false", false, true},
                 Headless{" 0", false, true}, Headless{"", false, false}, Headless{"0", true, true},
                 Headless{std::nullopt, false, false}}) {
    std::map<std::string, std::string> env = {{"ZELK_TEST_DRIVER", "cross_prod"}};
    if (h.variable) env["ZELK_TEST_HEADLESS"] = *h.variable;
    std::vector<std::string> args = {"tolvarine"};
    if (h.argument) args.push_back("--headless");
    EXPECT_EQ(std::get<CrossTestConfig>(choose(env, args)).headless, h.expected) << h.variable.value_or("unset");
  }

  // std::get throws when the choice holds something other than an error text, so an unexpected
  // success fails the test.
  auto error_of = [](const TestRunChoice& c) { return std::get<std::string>(c); };
  EXPECT_EQ(error_of(choose({{"ZELK_TEST_DRIVER", "cross_prod"}, {"ZELK_CROSS_DESKTOP_PASSWORD", "pw"}})),
            "set both ZELK_CROSS_DESKTOP_EMAIL and ZELK_CROSS_DESKTOP_PASSWORD, or neither");
  // An email of blanks counts as unset. With no password either, the pair passes the
  // both-or-neither rule and the production check is the one that answers.
  EXPECT_TRUE(
      error_of(choose({{"ZELK_TEST_DRIVER", "cross_prod"}, {"ZELK_CROSS_DESKTOP_EMAIL", "   "}}, none, production))
          .starts_with(production + " is production, which has no dev login"));
  auto signed_in = choose({{"ZELK_TEST_DRIVER", "cross_prod"},
                           {"ZELK_CROSS_DESKTOP_EMAIL", " a@b.c "},
                           {"ZELK_CROSS_DESKTOP_PASSWORD", " pw "},
                           {"ZELK_CROSS_HOST_NAME", ""},
                           {"ZELK_CROSS_TOTAL_TIMEOUT_SECS", " +300 "}},
                          none, production);
  ASSERT_TRUE(std::holds_alternative<CrossTestConfig>(signed_in));
  auto config = std::get<CrossTestConfig>(signed_in);
  // The email is trimmed but the password keeps its spaces, since they may be part of it. An empty
  // host name is kept as given, and " +300 " is read as 300 seconds.
  EXPECT_EQ(config.credentials, (CrossTestCredentials{"a@b.c", " pw "}));
  EXPECT_EQ(config.host_name, "");
  EXPECT_EQ(config.total_timeout, std::chrono::seconds(300));
  EXPECT_EQ(config.action_interval, std::chrono::milliseconds(600));

  // A variable that is set but empty is an error, not a request for the default. The last value is
  // 2 to the power 64, one more than an unsigned 64-bit integer holds.
  for (const char* bad : {"-5", "1.5", "300s", "", "+", "18446744073709551616"})
    EXPECT_EQ(error_of(choose({{"ZELK_TEST_DRIVER", "cross_prod"}, {"ZELK_CROSS_PHASE_TIMEOUT_SECS", bad}})),
              std::string("ZELK_CROSS_PHASE_TIMEOUT_SECS must be a whole number of seconds, got \"") + bad + "\"");
  EXPECT_EQ(error_of(choose({{"ZELK_TEST_DRIVER", "cross_prod"}, {"ZELK_CROSS_PHASE_TIMEOUT_SECS", "a\"b\\"}})),
            "ZELK_CROSS_PHASE_TIMEOUT_SECS must be a whole number of seconds, got \"a\\\"b\\\\\"");
}

// The expected address follows test_session_active(), so the test holds whether or not a session
// has already begun in this process.
TEST(TestRunConfig, SyncAddressFromTheEnvironment) {
  // An unencrypted address is a test server's, used only in a test session.
  EXPECT_EQ(sync_server_url(env_of({{"CRDT_SERVER_URL", "ws://127.0.0.1:8787"}})),
            test_session_active() ? "ws://127.0.0.1:8787/?p=windows&v=0.1.85" : "ws://127.0.0.1:9/?p=windows&v=0.1.85");
  EXPECT_EQ(
      sync_server_url(env_of({{"CRDT_SERVER_URL", "not a url"}})),
      test_session_active() ? "ws://127.0.0.1:9/?p=windows&v=0.1.85" : "wss://tolvarine.app/ws/?p=windows&v=0.1.85");
}

TEST(TestRunConfig, LiveRoomAddressRules) {
  const std::string_view dead = "ws://127.0.0.1:9/?p=windows&v=0.1.85";
  struct Case {
    std::optional<std::string> set;
    bool test_session;
    std::string_view url;  // empty: refused
  } cases[] = {
      {std::nullopt, true, dead},
      {"ws://127.0.0.1:8787", true, "ws://127.0.0.1:8787/?p=windows&v=0.1.85"},
      {"ws://localhost:8787/ws/", true, "ws://localhost:8787/ws/?p=windows&v=0.1.85"},
      {"ws://[::1]:8787/ws/", true, "ws://[::1]:8787/ws/?p=windows&v=0.1.85"},
      {"ws://127.0.0.1/ws/", true, dead},       // no explicit port
      {"ws://127.0.0.1:8080/ws/", true, dead},  // a developer tool's port
      {"ws://127.0.0.1:5173/ws/", true, dead},
      {"wss://tolvarine.app/ws/", true, dead},  // never the live service from a test
      {"ws://192.168.1.4:8787/ws/", true, dead},
      {std::nullopt, false, "wss://tolvarine.app/ws/?p=windows&v=0.1.85"},
      {"wss://rooms.example.org/ws/", false, "wss://rooms.example.org/ws/?p=windows&v=0.1.85"},
      {"not a url", false, "wss://tolvarine.app/ws/?p=windows&v=0.1.85"},
      {"ws://127.0.0.1:8787/ws/", false, ""},
      {"WS://rooms.example.org/ws/", false, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::string, std::string>> vars;
    if (c.set) vars.emplace_back("CRDT_SERVER_URL", *c.set);
    auto env = [&](std::string_view name) -> std::optional<std::string> {
      for (const auto& [k, v] : vars)
        if (k == name) return v;
      return std::nullopt;
    };
    auto url = live_room_url(env, c.test_session);
    if (c.url.empty()) {
      ASSERT_FALSE(url) << *c.set;
      EXPECT_NE(url.error().find("wss://"), std::string::npos);
    } else {
      EXPECT_EQ(url.value_or("refused"), c.url) << c.set.value_or("unset") << " " << c.test_session;
    }
  }
  EXPECT_TRUE(is_loopback_host("127.3.0.1"));
  EXPECT_FALSE(is_loopback_host("127.0.0.256"));
  EXPECT_FALSE(is_loopback_host("127.0.0.1.example.org"));
}

TEST(TestSession, FoldersPerRunAndThread) {
  TempDir dir;
  EXPECT_EQ(test_run_id(env_of({})), "adhoc-" + std::to_string(::getpid()));
  EXPECT_EQ(test_run_id(env_of({{"ZELK_TEST_RUN_ID", "  "}})), "adhoc-" + std::to_string(::getpid()));
  EXPECT_EQ(test_run_id(env_of({{"ZELK_TEST_RUN_ID", " r1 "}})), " r1 ");
  // Replacement goes by character, not by byte: é takes two bytes in UTF-8 but gives one
  // underscore. Hyphens are kept.
  EXPECT_EQ(sanitized_thread_name("a b/c-d_é"), "a_b_c-d__");
  EXPECT_EQ(sanitized_thread_name(""), "unnamed");
  EXPECT_EQ(sanitized_thread_name(std::string(100, 'x')).size(), 80u);

  fs::path a = test_session_dir(dir.path, env_of({{"ZELK_TEST_RUN_ID", "run"}}));
  // The same run and thread again, yet the folder must be a new one.
  fs::path b = test_session_dir(dir.path, env_of({{"ZELK_TEST_RUN_ID", "run"}}));
  EXPECT_TRUE(test_session_active());
  EXPECT_NE(a, b);
  EXPECT_TRUE(fs::is_directory(a));
  EXPECT_EQ(a.parent_path(), dir.path / "quillomet_tests" / "run");
  EXPECT_EQ(sync_server_url(env_of({})), "ws://127.0.0.1:9/?p=windows&v=0.1.85");

  fs::path cross = apply_dir_overrides(dir.path);
  EXPECT_EQ(cross, dir.path / ("quillomet_cross_" + std::to_string(::getpid())));
  EXPECT_TRUE(fs::is_directory(cross));
  // The overrides are written to the real environment. They are removed at the end of the test,
  // because the folder they name goes away with dir.
  EXPECT_EQ(std::string(std::getenv("ZELK_HISTORY_DIR")), cross.string());
  EXPECT_EQ(std::string(std::getenv("ZELK_CREDENTIAL_DIR")), cross.string());
  ::unsetenv("ZELK_HISTORY_DIR");
  ::unsetenv("ZELK_CREDENTIAL_DIR");
}

TEST(TestSession, ThreadsOfOneRunGetFoldersOfTheirOwn) {
  TempDir dir;
  const auto env = env_of({{"ZELK_TEST_RUN_ID", "threads"}});
  // Each thread writes only its own element and the array is read after both joins, so no lock is
  // needed.
  fs::path folders[2];
  const char* names[2] = {"worker a/1", "worker-b_2"};
  std::thread threads[2];
  for (int i = 0; i < 2; ++i)
    threads[i] = std::thread([&, i] {
      ::pthread_setname_np(::pthread_self(), names[i]);
      folders[i] = test_session_dir(dir.path, env);
    });
  for (auto& t : threads) t.join();
  EXPECT_TRUE(folders[0].filename().string().starts_with("worker_a_1-")) << folders[0];
  EXPECT_TRUE(folders[1].filename().string().starts_with("worker-b_2-")) << folders[1];
  for (const auto& f : folders) {
    EXPECT_TRUE(fs::is_directory(f));
    EXPECT_EQ(f.parent_path(), dir.path / "quillomet_tests" / "threads");
    // The search starts at 7 to skip the hyphen at index 6 of "worker-b_2-". In both names the
    // separator is then found at 10, leaving one hyphen and the 36 characters of the UUID.
    EXPECT_EQ(f.filename().string().size() - f.filename().string().find('-', 7), 37u) << "a hyphenated UUID";
  }
}
