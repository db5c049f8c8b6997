// The scripted cross-device test run headless against the local test
// service, with a scripted second client (a real Yjs document) in the place
// of the other device: it joins the shared room, draws, annotates, asks for
// the floor, presents, undoes its comment and leaves when told.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <thread>

#include "room/peers.hpp"
#include "service/test_service.hpp"
#include "test_paths.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/test_driver/driver.hpp"
#include "tolvarine/client/test_session/state.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/core/records/compact_codec.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::test_driver;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using platform::testing::RoomService;
using platform::testing::TestService;
using platform::testing::YjsMember;

namespace tolvarine::client::test_driver {

namespace {

// A put line is plain text split by spaces, so the record's compact bytes travel as hex, which has
// no spaces and stays one word.
template <class T>
std::string record_hex(const T& record) {
  return platform::testing::hex_of(core::to_record_bytes(record));
}

// Sets just the id and the author; the other fields keep their defaults, so a caller that needs a
// text, points or a colour fills them in before encoding.
template <class T>
T peer_record(std::string id) {
  T r;
  r.id = std::move(id);
  r.author = "iOSClient";
  return r;
}

// The other device's side of the script, one move per phase of the desktop.
struct ScriptedPeer {
  // Must be set before the first move, because joining the room uses it.
  std::string url;
  // Empty until the peer joins and again once it has left. put and send dereference it unchecked,
  // so the phases that use them must come after WaitingForIosPeer and before the reset in
  // Teardown.
  std::optional<YjsMember> member;
  // Phases already met. A phase lasts for many frames, and this set lets its one-time moves run on
  // the first of them.
  std::set<CrossTestPhase> done;
  // DeletionSync needs its own flag: step may reach 1 some frames after the phase began, when
  // first is already false.
  bool undone = false;
  // The strokes the device still had when it left.
  std::string last_strokes;

  // ASSERT_EQ needs a function returning void, and on failure it leaves put alone: move carries on
  // with its next line.
  void put(std::string_view map, std::string_view key, const std::string& hex) {
    ASSERT_EQ(member->ask("put " + std::string(map) + " " + std::string(key) + " " + hex, "ok"), "ok");
  }
  void send(const std::string& line) { ASSERT_EQ(member->ask("send " + line, "ok"), "ok"); }

  // Called once per frame, after the driver's own step, and picks the move from the phase the
  // driver is in by then. Phases without a case leave the peer idle.
  void move(const CrossTestDriver& d) {
    const CrossTestPhase phase = d.phase;
    const bool first = done.insert(phase).second;
    const std::string room = d.room_code.value_or("");
    switch (phase) {
      case CrossTestPhase::WaitingForIosPeer:
        if (first) member.emplace(url, room, "iOSClient");
        break;
      case CrossTestPhase::WaitingForIosDrawing:
        if (first) {
          auto stroke = peer_record<core::StrokeData>("ios-stroke");
          stroke.points = {{0.2f, 0.7f}, {0.5f, 0.72f}, {0.8f, 0.7f}};
          stroke.color = {0, 122, 255, 200};
          stroke.thickness = 4.0f;
          put("strokes_map", stroke.id, record_hex(stroke));
        }
        break;
      case CrossTestPhase::WaitingForIosAnnotations:
        if (first) {
          auto comment = peer_record<core::CommentData>("ios-comment");
          comment.text = "iOS Comment";
          put("comments_map", comment.id, record_hex(comment));
          put("lh_stamps_map", "ios-lh", record_hex(peer_record<core::LhStampData>("ios-lh")));
          put("ligados_map", "ios-ligado", record_hex(peer_record<core::LigadoData>("ios-ligado")));
          put("fretboard_diagrams_map", "ios-fret", record_hex(peer_record<core::FretboardDiagramData>("ios-fret")));
        }
        break;
      case CrossTestPhase::WaitingForIosPresenterRequest:
        if (first)
          send("RequestToPresent {\"room_code\":\"" + room +
               "\",\"from_user_id\":\"iOSClient\",\"from_username\":\"iOSClient\"}");
        break;
      // Unlike the other cases this one has no first check, so an update goes out on every frame
      // the phase lasts.
      case CrossTestPhase::WaitingForIosPresenterMoves:
        // The presenter's view, as a presenting device keeps sending it.
        send("ViewportUpdate {\"room_code\":\"" + room +
             "\",\"user\":\"iOSClient\",\"page_index\":1,\"cursor_pos\":null,\"viewport_page\":1,"
             "\"viewport_center\":[0.35,0.6],\"viewport_span\":null,\"client_screen_width\":null,"
             "\"client_screen_height\":null}");
        break;
      case CrossTestPhase::DeletionSync:
        // Once the desktop erased its stroke, the device undoes its comment.
        if (d.step == 1 && !undone) {
          // Set before the request, so a failed answer, which returns from move here, does not
          // lead to a second delete on the next frame.
          undone = true;
          ASSERT_EQ(member->ask("del comments_map ios-comment", "ok"), "ok");
        }
        break;
      // The phase goes on after the peer has left, so member is tested before it is used.
      case CrossTestPhase::Teardown:
        // Told it is done (the desktop's text arrived): the device leaves.
        if (d.step == 1 && member && member->keys("texts_map").find(',') != std::string::npos) {
          // The keys must be read before the reset, since the peer's document goes away with the
          // member.
          last_strokes = member->keys("strokes_map");
          member.reset();
        }
        break;
      default: break;
    }
  }
};

// A file that cannot be opened gives an empty string, so a missing report shows up as failed
// searches in the test.
std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// Each turn of the loop paints a frame, lets the driver take one step and then lets the peer
// answer the phase reached. The checks afterwards read the captured output, the driver's record,
// the peer's last keys, the service's request log and the report file.
TEST(CrossRun, TheWholeScriptPassesWithAScriptedSecondDevice) {
  TestService api;
  RoomService rooms;
  ::setenv("CRDT_SERVER_URL", rooms.url().c_str(), 1);
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("tolvarine-cross-run-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The address and password must equal the credentials in the config below; the name desk is what
  // the sign-in line is searched for.
  api.add_user("desk@example.test", "long enough", "desk");

  platform::CrossTestConfig config;
  config.report_path = dir / "report.json";
  config.pdf_path = fs::path(TOLVARINE_SOURCE_DIR) / "render/tests/data/pages.pdf";
  config.credentials = platform::CrossTestCredentials{"desk@example.test", "long enough"};
  toolkit::HeadlessRunner runner{base::Rect{0, 0, 1280, 800}};
  app::AppState state = test_session::build_test_app_state(runner.context());
  account::ui_state(state).transport = api.shared_transport();
  // The lambda holds a reference to api, so api is declared before state and outlives it.
  account::ui_state(state).base_url = [&api] { return api.base_url(); };
  install_test_driver(state, config);

  ScriptedPeer peer;
  peer.url = rooms.url();
  // Assertion failures inside the loop are printed to stdout too and land in this capture, which
  // is why the result check prints the whole text.
  testing::internal::CaptureStdout();
  StepResult result;
  // A script that stalls ends here with an unfinished result, so the check for {true, 0} fails
  // instead of the test hanging.
  const auto until = std::chrono::steady_clock::now() + 120s;
  while (!result.finished && std::chrono::steady_clock::now() < until) {
    // The frame comes before the step because painted_stroke_colours reads the shapes it left in
    // the context.
    runner.frame_of([&](toolkit::Context& c) { frame::frame_body(state, c); });
    result = run_step(*app::record_of<std::shared_ptr<test_driver::CrossTestDriver>>(state), state, runner.context(),
                      painted_stroke_colours(runner.context().shapes()));
    peer.move(*app::record_of<std::shared_ptr<test_driver::CrossTestDriver>>(state));
    // With at least 16 ms a turn, the 120 s limit allows at most 7500 turns.
    std::this_thread::sleep_for(16ms);
  }
  const std::string out = testing::internal::GetCapturedStdout();
  const CrossTestDriver& d = *app::record_of<std::shared_ptr<test_driver::CrossTestDriver>>(state);
  EXPECT_EQ(result, (StepResult{true, 0})) << d.failure.value_or("") << "\n" << out;
  EXPECT_NE(out.find("SigningIn: signed in as desk"), std::string::npos) << out;
  EXPECT_NE(out.find("[CROSS_TEST_PASS] desktop"), std::string::npos);
  EXPECT_NE(out.find("Teardown: room deleted"), std::string::npos);
  EXPECT_EQ(d.outbound_strokes.size(), 3u);
  EXPECT_EQ(d.painted_ios_stroke, true) << "the peer's blue stroke was painted";
  EXPECT_TRUE(d.handoff_granted && d.framing_centre_matched && d.peer_connected);
  EXPECT_EQ(d.received_ios_stamps, 2u) << "the left-hand stamp and the fretboard; ligados are not counted";
  // The erased stroke left the other device's document; the other two stayed.
  ASSERT_FALSE(d.outbound_strokes.empty());
  // This also holds for an empty string, as when the peer did not leave; the search for the second
  // stroke below catches that case.
  EXPECT_EQ(peer.last_strokes.find(d.outbound_strokes[0]), std::string::npos) << peer.last_strokes;
  EXPECT_NE(peer.last_strokes.find(d.outbound_strokes[1]), std::string::npos) << peer.last_strokes;
  // The room was shared open to its code with full access, and the service
  // no longer knows it.
  const std::string room_path = "/api/rooms/" + d.room_code.value_or("?");
  // Overwritten by each matching request, so the checks see the last access setting sent.
  std::string access;
  bool deleted = false;
  for (const auto& r : api.requests()) {
    const std::string method = platform::testing::text_of(r, "method"), path = platform::testing::text_of(r, "path");
    if (method == "POST" && path == room_path + "/access") access = platform::testing::text_of(r, "body");
    if (method == "DELETE" && path == room_path) deleted = true;
  }
  EXPECT_NE(access.find("\"invite_only\":false"), std::string::npos) << access;
  EXPECT_NE(access.find("\"read_only_code\":false"), std::string::npos) << access;
  EXPECT_TRUE(deleted);
  const std::string report = read_all(config.report_path);
  EXPECT_NE(report.find("\"status\": \"passed\""), std::string::npos) << report;
  EXPECT_NE(report.find("\"phase\": \"Completed\""), std::string::npos) << report;
  EXPECT_NE(report.find("\"failure\": null"), std::string::npos) << report;

  ::unsetenv("CRDT_SERVER_URL");
  // Background work ends before the folders are removed from under it.
  app::end_background_work(state);
  // With an error code remove_all reports a failed removal there instead of throwing, so a
  // leftover folder does not fail the test.
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::remove_all(*state.test_session_folder, ec);
  fs::remove_all(fs::temp_directory_path() / ("quillomet_cross_pdf_" + std::to_string(::getpid())), ec);
}

}  // namespace tolvarine::client::test_driver
