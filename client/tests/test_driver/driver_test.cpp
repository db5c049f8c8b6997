// The scripted test driver: its step rules, pacing, log and report, and a run
// on a headless test state up to the first step that needs a live room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include "first_run.hpp"
#include "test_paths.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/test_driver/driver.hpp"
#include "tolvarine/client/test_session/state.hpp"
#include "tolvarine/client/toolkit/app.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::test_driver;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace tolvarine::client::test_driver {

namespace {

// The folder name joins the process id with the name of the running test, so test processes
// running side by side do not meet in one folder. It must be created inside a running test,
// because current_test_info() is null outside one. Two of these in the same test would share a
// path, and the second would empty the first.
struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("tolvarine-driver-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  // A folder that cannot be removed is no reason to end the whole run.
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

// An unreadable file gives an empty string rather than an error, so a report that was never
// written shows up as a failed search in the caller. Binary mode keeps line ends as they were
// written.
std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A test application state on a headless runner, with a driver installed.
struct DriverRig {
  // Declared before the state because the state is built from this runner's context. Members are
  // destroyed in reverse, so the state also goes before the runner.
  toolkit::HeadlessRunner runner{base::Rect{0, 0, 1280, 800}};
  app::AppState state = test_session::build_test_app_state(runner.context());
  explicit DriverRig(platform::CrossTestConfig config) { install_test_driver(state, std::move(config)); }
  // The program leaves a run's folders behind; a test does not.
  ~DriverRig() {
    // Background work ends first, while the state still exists, so that it is not using the
    // folders removed below. The destructor body runs before the members are destroyed.
    app::end_background_work(state);
    std::error_code ec;
    fs::remove_all(*state.test_session_folder, ec);
    // This folder is named by process id alone, so the rigs built one after another in a process
    // share it. Each rig clears it so that the next does not find its files.
    fs::remove_all(fs::temp_directory_path() / ("quillomet_cross_pdf_" + std::to_string(::getpid())), ec);
  }
  // The driver belongs to a shared pointer kept in the state's records. Another
  // install_test_driver puts a different driver there, so fetch the reference again after one.
  CrossTestDriver& driver() { return *app::record_of<std::shared_ptr<test_driver::CrossTestDriver>>(state); }
  // The frame comes first because the step judges the colours found in the runner's shapes. In the
  // other order the step would see the previous frame, or nothing at all on the first call.
  StepResult frame_and_step() {
    runner.frame_of([&](toolkit::Context& c) { frame::frame_body(state, c); });
    return run_step(driver(), state, runner.context(), painted_stroke_colours(runner.context().shapes()));
  }
};

// Only the two paths are set. The time limits keep their defaults, and the 240s and 45s in the
// messages of StepRulesInOrder depend on that.
platform::CrossTestConfig config_in(const fs::path& dir) {
  platform::CrossTestConfig config;
  config.report_path = dir / "report.json";
  config.pdf_path = fs::path(TOLVARINE_SOURCE_DIR) / "render/tests/data/pages.pdf";
  return config;
}

}  // namespace

TEST(TestDriver, InstallKeepsTheRunAwayFromStoredSignIns) {
  TempDir dir;
  DriverRig rig(config_in(dir.path));
  EXPECT_EQ(rig.state.credentials->backend_name(), "memory");
  EXPECT_TRUE(rig.state.test_driver_active);
  EXPECT_EQ(rig.state.history.config.username, "DesktopTestHost");
  EXPECT_EQ(rig.driver().phase, CrossTestPhase::SigningIn);
  EXPECT_FALSE(rig.driver().painted_ios_stroke);
  // This copy keeps the first driver alive through the second install. Without it the first could
  // be freed and the new one placed at the same address, and comparing the pointers would prove
  // nothing.
  auto first = app::record_of<std::shared_ptr<test_driver::CrossTestDriver>>(rig.state);
  install_test_driver(rig.state, config_in(dir.path));
  EXPECT_NE(app::record_of<std::shared_ptr<test_driver::CrossTestDriver>>(rig.state), first)
      << "a second install replaces the driver";
}

TEST(TestDriver, StepRulesInOrder) {
  TempDir dir;
  struct Case {
    const char* what;
    CrossTestPhase phase;
    // How long ago the run and the phase are made to have started. Backdating both clocks reaches
    // the limits without waiting for them.
    std::chrono::seconds run_age, phase_age;
    StepResult result;
    const char* failure;  // the failure afterwards, "" for none
  };
  // The third case is past both limits, 241s of 240s and 46s of 45s, so its message shows which is
  // checked first. The two 999s cases show that a finished phase answers before either limit is
  // looked at. The last case stays one second under both limits, which leaves time for the frame
  // drawn before the step.
  const Case cases[] = {
      {"a passed run stays passed", CrossTestPhase::Completed, 999s, 999s, {true, 0}, ""},
      {"a failed run stays failed", CrossTestPhase::Failed, 999s, 999s, {true, 1}, ""},
      {"the whole-run limit is checked first",
       CrossTestPhase::Connecting,
       241s,
       46s,
       {true, 1},
       "Connecting: the whole run exceeded 240s"},
      {"then the phase limit", CrossTestPhase::Connecting, 100s, 46s, {true, 1}, "Connecting: stuck for 45s at step 0"},
      {"the drawing wait names the peer",
       CrossTestPhase::WaitingForIosDrawing,
       100s,
       46s,
       {true, 1},
       "WaitingForIosDrawing: no blue stroke from iOSClient within 45s"},
      {"the annotations wait lists what is missing",
       CrossTestPhase::WaitingForIosAnnotations,
       100s,
       46s,
       {true, 1},
       "WaitingForIosAnnotations: iOS annotations incomplete after 45s; missing [\"comment\", \"left-hand stamp\", "
       "\"ligado\", \"fretboard diagram\"]"},
      {"teardown names its step",
       CrossTestPhase::Teardown,
       100s,
       46s,
       {true, 1},
       "Teardown: teardown did not finish within 45s (step 0)"},
      {"inside both limits the phase runs", CrossTestPhase::SigningIn, 239s, 44s, {false, 0}, ""},
  };
  for (const auto& c : cases) {
    DriverRig rig(config_in(dir.path));
    auto& d = rig.driver();
    d.phase = c.phase;
    // Set after the rig is built, so that the time spent building it does not count towards the
    // ages.
    d.run_started_at = std::chrono::steady_clock::now() - c.run_age;
    d.phase_started_at = std::chrono::steady_clock::now() - c.phase_age;
    EXPECT_EQ(rig.frame_and_step(), c.result) << c.what;
    // The "stays failed" case sets the phase directly and never goes through a failure, so its
    // text is empty although the step reports exit code 1.
    EXPECT_EQ(d.failure.value_or(""), c.failure) << c.what;
    if (*c.failure) {
      EXPECT_EQ(d.phase, CrossTestPhase::Failed) << c.what;
    }
  }
}

TEST(TestDriver, PacedActionsAreNeverCloserThanTheInterval) {
  TempDir dir;
  DriverRig rig(config_in(dir.path));
  auto& d = rig.driver();
  using SteadyClock = std::chrono::steady_clock;
  // Each grant between the times read just before and just after the call
  // that gave it: a thread held up anywhere in the loop changes neither
  // property (never sooner than the interval, granted once it is due).
  std::vector<std::pair<SteadyClock::time_point, SteadyClock::time_point>> granted;
  // Bounds the loop. If pacing never grants three times, the count check after the loop fails
  // instead of the test hanging.
  const auto give_up = SteadyClock::now() + std::chrono::minutes(1);
  while (granted.size() < 3 && SteadyClock::now() < give_up) {
    const auto before = SteadyClock::now();
    const bool ready = pace_ready(d);
    const auto after = SteadyClock::now();
    if (ready) {
      granted.emplace_back(before, after);
    } else if (!granted.empty()) {
      // A refusal is wrong only if the interval had surely passed, so the latest possible time of
      // the last grant is compared with the earliest possible time of this call. With a grant read
      // between 10 and 12 ms, a refusal is an error once its call began at 612 ms or later. Before
      // the first grant there is nothing to measure from.
      EXPECT_LT(before, granted.back().second + 600ms) << "refused once its interval had passed";
    }
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(granted.size(), 3u);
  // Takes the widest gap the readings allow, from just before one grant to just after the next.
  // Grants read at 10 to 12 ms and 611 to 613 ms give 603 ms and pass. A gap below 600 ms even by
  // this measure was certainly too short.
  for (std::size_t i = 1; i < granted.size(); ++i) EXPECT_GE(granted[i].second - granted[i - 1].first, 600ms);
}

TEST(TestDriver, LogLinesAndTheReport) {
  TempDir dir;
  auto config = config_in(dir.path);
  // The report is read back below under exactly this name, so an extension added on writing would
  // make the key search fail.
  config.report_path = dir.path / "report";  // no extension
  DriverRig rig(config);
  auto& d = rig.driver();
  // Capturing starts after the driver is installed, because the output is compared whole below and
  // must hold just these two lines.
  testing::internal::CaptureStdout();
  log_line(d, "hello");
  enter_phase(d, CrossTestPhase::Connecting);
  std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(d.log.size(), 2u);
  EXPECT_TRUE(d.log[0].ends_with("ms SigningIn: hello")) << d.log[0];
  EXPECT_EQ(d.log[0].find("ms "), 6u) << "milliseconds right-aligned in six columns: " << d.log[0];
  // The line already names the new phase, so enter_phase must change the phase before it logs.
  EXPECT_TRUE(d.log[1].ends_with("ms Connecting: entered")) << d.log[1];
  EXPECT_EQ(out, "[CROSS_TEST] " + d.log[0] + "\n[CROSS_TEST] " + d.log[1] + "\n");

  d.room_code = "TESTCOLLABAB12CD";
  write_cross_report(d, "waiting_peer");
  std::string report = read_all(dir.path / "report");
  const std::string keys[] = {"\"elapsed_ms\"",
                              "\"failure\": null",
                              "\"log\"",
                              "\"metrics\"",
                              "\"framing_centre_matched\": false",
                              "\"handoff_granted\": false",
                              "\"painted_ios_stroke\": null",
                              "\"peer_connected\": false",
                              "\"received_ios_comments\": 0",
                              "\"received_ios_stamps\": 0",
                              "\"received_ios_strokes\": 0",
                              "\"phase\": \"Connecting\"",
                              "\"room_code\": \"TESTCOLLABAB12CD\"",
                              "\"status\": \"waiting_peer\""};
  // Each search starts where the last key was found, so a key that is present but out of order
  // fails as well as one that is absent.
  std::size_t at = 0;
  for (const auto& key : keys) {
    std::size_t found = report.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << " in order in\n" << report;
    at = found;
  }
  EXPECT_TRUE(report.starts_with("{\n  \"elapsed_ms\": ")) << "two-space indent";
  EXPECT_EQ(cross_report_text(d, "passed", CrossTestPhase::Completed).find("\"phase\": \"Completed\""),
            cross_report_text(d, "passed", CrossTestPhase::Completed).rfind("\"phase\": \"Completed\""));

  // A report that cannot be written does not stop the run.
  d.config.report_path = dir.path / "missing" / "report.json";
  testing::internal::CaptureStderr();
  // The folder "missing" is never created, so the report cannot be written. The exact match on
  // stderr shows that this adds no line of its own, and the failure and phase are still recorded.
  fail_with(d, "boom");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[CROSS_TEST_FAILURE] Connecting: boom\n");
  EXPECT_EQ(d.failure, "Connecting: boom");
  EXPECT_EQ(d.phase, CrossTestPhase::Failed);
}

// Without a relay to reach (the test session's dead address) the shared
// room never connects, and the run waits in InitRoom until its limit.
TEST(TestDriver, HeadlessRunOpensTheScoreAndSharesItInARoom) {
  TempDir dir;
  struct Case {
    const char* what;
    fs::path pdf;
    CrossTestPhase failed_in;
    const char* failure_start;
    bool open_before = false;  // a score is already open when the run starts
  };
  const fs::path pages = fs::path(TOLVARINE_SOURCE_DIR) / "render/tests/data/pages.pdf";
  // The third case names the same absent file as the second. Reaching InitRoom with it proves that
  // the configured path is not copied when a score is already open.
  const Case cases[] = {
      {"a real score opens and is shared", pages, CrossTestPhase::InitRoom, "InitRoom: stuck for 1s at step 0"},
      {"a missing score cannot be copied", dir.path / "absent.pdf", CrossTestPhase::Connecting,
       "Connecting: could not copy "},
      {"the score already open is used as it is", dir.path / "absent.pdf", CrossTestPhase::InitRoom,
       "InitRoom: stuck for 1s at step 0", true},
  };
  for (const auto& c : cases) {
    auto config = config_in(dir.path);
    config.pdf_path = c.pdf;
    // Shortens the wait in InitRoom, and the 1s appears in the expected messages. It limits the
    // earlier phases too, so those must pass within a second each.
    config.phase_timeout = 1s;
    DriverRig rig(config);
    if (c.open_before) {
      fs::copy_file(pages, dir.path / "mine.pdf", fs::copy_options::overwrite_existing);
      app::open_document(rig.state, rig.runner.context(), dir.path / "mine.pdf");
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    StepResult result;
    // A run that never finishes leaves the loop after 30s, and the comparison with {true, 1} then
    // reports it.
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (!result.finished && std::chrono::steady_clock::now() < until) result = rig.frame_and_step();
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, (StepResult{true, 1})) << c.what;
    ASSERT_TRUE(rig.driver().failure) << c.what;
    EXPECT_TRUE(rig.driver().failure->starts_with(c.failure_start)) << *rig.driver().failure;
    EXPECT_NE(out.find("SigningIn: no credentials: signing nothing in (local relay only)"), std::string::npos) << out;
    EXPECT_NE(err.find("[CROSS_TEST_FAILURE] " + *rig.driver().failure), std::string::npos) << err;
    EXPECT_EQ(out.find("using the score already open") != std::string::npos, c.open_before) << c.what;
    // A copy is recorded only when the driver made one: in the first case. In the second the
    // copying failed, and in the third the open score was used.
    EXPECT_EQ(rig.driver().opened_copy.has_value(), !c.open_before && c.failed_in == CrossTestPhase::InitRoom)
        << c.what;
    if (c.failed_in == CrossTestPhase::InitRoom) {
      // The room's code: "TESTCOLLAB" and six letters or digits.
      ASSERT_TRUE(rig.driver().room_code) << c.what;
      const std::string& code = *rig.driver().room_code;
      EXPECT_TRUE(code.starts_with("TESTCOLLAB") && code.size() == 16) << code;
      EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](char ch) { return std::isupper(ch) || std::isdigit(ch); }))
          << code;
      EXPECT_NE(out.find("InitRoom: sharing room " + code), std::string::npos) << out;
    }
    std::string report = read_all(config.report_path);
    EXPECT_NE(report.find("\"status\": \"failed\""), std::string::npos) << report;
    // The report names the phase in which the run failed, whereas the driver's own phase is Failed
    // by then.
    EXPECT_NE(report.find("\"phase\": \"" + std::string(phase_name(c.failed_in)) + "\""), std::string::npos) << report;
    EXPECT_EQ(rig.frame_and_step(), (StepResult{true, 1})) << "every later step says failed";
  }
}

TEST(TestDriver, PaintedStrokeColoursWalkIntoComposites) {
  using namespace toolkit;
  FrameShapes shapes;
  shapes.push_back({{}, nullptr, Shape{LineShape{{0, 0}, {1, 1}, Stroke{1, Color{0, 122, 255, 255}}}}});
  // Neither this rectangle's fill nor its outline may appear in the result, and the same goes for
  // the text in the group. Only the line and the path inside the composite count.
  shapes.push_back({{}, nullptr, Shape{RectShape{{}, {}, Color{1, 2, 3, 4}, Stroke{1, Color{9, 9, 9, 9}}}}});
  CompositeShape group;
  group.shapes.push_back(Shape{PathShape{{{0, 0}, {1, 0}}, false, {}, Stroke{2, Color{1, 2, 3, 255}}}});
  group.shapes.push_back(Shape{TextShape{{0, 0}, "x", 12, Color{5, 5, 5, 255}}});
  shapes.push_back({{}, nullptr, Shape{group}});
  // Colours are packed with red in the highest byte and alpha in the lowest, so {0, 122, 255, 255}
  // becomes 0x007AFFFF. They come in the order of the shapes.
  EXPECT_EQ(painted_stroke_colours(shapes), (std::vector<std::uint32_t>{0x007AFFFFu, 0x010203FFu}));
}

TEST(TestDriver, PeerRecordsAreCountedByAuthorColourAndText) {
  app::AppState state = app::construct_app_state(tolvarine::client::test::picker_answered());
  auto stroke = [](std::string id, std::string author, core::Color color) {
    core::StrokeData s;
    s.id = std::move(id);
    s.author = std::move(author);
    s.color = color;
    s.points = {{0.1f, 0.1f}, {0.2f, 0.2f}};
    return s;
  };
  const core::StrokeData strokes[] = {
      stroke("s1", "iOSClient", {0, 122, 255, 255}),  // counts
      stroke("s2", "iOSClient", {0, 122, 255, 40}),   // counts: alpha does not matter
      stroke("s3", "iOSClient", {0, 122, 254, 255}),  // another blue
      stroke("s4", "DesktopTestHost", {0, 122, 255, 255}),
  };
  for (const auto& s : strokes) write_test_stroke(state, s.id, s);
  core::TextData text;
  text.author = "DesktopTestHost";
  text.text = "Desktop Note";
  write_test_text(state, "t1", text);
  auto& doc = *state.document.markup_doc;
  EXPECT_EQ(count_blue_strokes(snapshot_test_markup(doc), "iOSClient"), 2u);
  EXPECT_EQ(snapshot_test_markup(doc).texts.size(), 1u);
  EXPECT_EQ(state.document.markup.strokes.size(), 4u) << "the board sees what the driver wrote";

  IosAnnotations none = summarise_ios_annotations(snapshot_test_markup(doc), "iOSClient");
  // The same four names in the same order make up the "missing" list of the annotations wait in
  // StepRulesInOrder.
  EXPECT_EQ(missing_ios_kinds(none),
            (std::vector<std::string>{"comment", "left-hand stamp", "ligado", "fretboard diagram"}));
  EXPECT_EQ(debug_text(none), "IosAnnotations { comment_id: None, lh_stamps: 0, ligados: 0, fretboards: 0 }");

  core::SidecarState peer = core::new_markup_state();
  auto comment = [](std::string id, std::string author, std::string body) {
    core::CommentData c;
    c.id = std::move(id);
    c.author = std::move(author);
    c.text = std::move(body);
    return c;
  };
  // Each of these two comments fails one condition: the first has the right author but a small c,
  // the second has the right text from another author. A match needs both, as c3 shows further
  // down.
  peer.comments["c1"] = comment("c1", "iOSClient", "iOS comment");  // not exactly the text
  peer.comments["c2"] = comment("c2", "someone", "iOS Comment");
  core::LigadoData ligado;
  ligado.author = "iOSClient";
  peer.ligados["l1"] = ligado;
  core::FretboardDiagramData diagram;
  diagram.author = "iOSClient";
  peer.fretboard_diagrams["f1"] = diagram;
  peer.fretboard_diagrams["f2"] = diagram;
  core::write_markup_doc(peer, doc);
  IosAnnotations some = summarise_ios_annotations(snapshot_test_markup(doc), "iOSClient");
  EXPECT_EQ(missing_ios_kinds(some), (std::vector<std::string>{"comment", "left-hand stamp"}));
  EXPECT_EQ(some.fretboards, 2u);

  peer.comments["c3"] = comment("c3", "iOSClient", "iOS Comment");
  core::write_markup_doc(peer, doc);
  EXPECT_EQ(summarise_ios_annotations(snapshot_test_markup(doc), "iOSClient").comment_id, "c3");
}

// The peer's stroke as the page paints it: a stroke stored with an alpha
// below 255 is painted premultiplied, and the drawing check still finds it.
TEST(TestDriver, ThePeersBlueStrokeIsFoundAmongThePaintedColoursWhateverItsAlpha) {
  TempDir dir;
  DriverRig rig(config_in(dir.path));
  fs::copy_file(fs::path(TOLVARINE_SOURCE_DIR) / "render/tests/data/pages.pdf", dir.path / "score.pdf");
  app::open_document(rig.state, rig.runner.context(), dir.path / "score.pdf");
  auto stroke_of = [](std::string id, std::string author, core::Color color) {
    core::StrokeData s;
    s.id = std::move(id);
    s.author = std::move(author);
    s.points = {{0.2f, 0.7f}, {0.5f, 0.72f}, {0.8f, 0.7f}};
    s.color = color;
    s.thickness = 4.0f;
    return s;
  };
  // Frames until a painted colour passes the test, at most `frames`.
  auto painted_within = [&](int frames, auto&& test) {
    // Counting frames suits a colour that should stay absent, since the wait is then short. The
    // pause gives the render worker time between frames.
    for (int i = 0; i < frames; ++i) {
      rig.runner.frame_of([&](toolkit::Context& ctx) { frame::frame_body(rig.state, ctx); });
      const auto colours = painted_stroke_colours(rig.runner.context().shapes());
      if (std::any_of(colours.begin(), colours.end(), test)) return true;
      std::this_thread::sleep_for(5ms);
    }
    return false;
  };
  // Frames until a painted colour passes the test, a minute at most: the
  // page comes from the render worker.
  auto painted_until = [&](auto&& test) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < give_up)
      if (painted_within(1, test)) return true;
    return false;
  };
  // The page shows the desktop's own opaque green stroke first.
  const auto own = stroke_of("own", "DesktopTestHost", {0, 200, 0, 255});
  write_test_stroke(rig.state, own.id, own);
  // Once this colour is seen, the page is known to be painting strokes. Otherwise a peer stroke
  // that is not found below could simply mean that the page had not arrived yet.
  ASSERT_TRUE(painted_until([](std::uint32_t c) { return c == 0x00C800FFu; })) << "the page's strokes are painted";

  struct Case {
    core::Color color;
    bool found;
  };
  // Premultiplying scales the channels by alpha / 255. At alpha 40 the peer's blue paints as
  // roughly 0, 19, 40. At alpha 200 a stored blue of 255 gives 200 and one of 254 about 199, so
  // the near miss is a single step away.
  const Case cases[] = {
      {{0, 122, 255, 255}, true},  {{0, 122, 255, 200}, true}, {{0, 122, 255, 40}, true},
      {{0, 122, 254, 200}, false}, {{0, 255, 0, 255}, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    // The previous peer stroke goes first, or its blue would still be painted and answer for this
    // case.
    if (n > 0) erase_test_stroke(rig.state, "peer-" + std::to_string(n));
    const auto stroke = stroke_of("peer-" + std::to_string(++n), "iOSClient", c.color);
    write_test_stroke(rig.state, stroke.id, stroke);
    // An expected colour gets up to a minute because it returns as soon as it appears. An
    // unexpected one would use up that whole minute, so it gets five frames.
    EXPECT_EQ(c.found ? painted_until(painted_in_ios_blue) : painted_within(5, painted_in_ios_blue), c.found)
        << "alpha " << int{c.color[3]} << ", blue " << int{c.color[2]};
  }
  EXPECT_FALSE(painted_in_ios_blue(0x007AFF00u)) << "fully transparent ink is not seen";
  // Alpha here is 0xC8, or 200, and no premultiplied channel can exceed its alpha, yet blue is
  // 255.
  EXPECT_FALSE(painted_in_ios_blue(0x007AFFC8u)) << "the stored bytes are not what a translucent stroke paints";
}

}  // namespace tolvarine::client::test_driver
