// A room joined by a link or a code whose score cannot come: the room's
// server is down, drops every connection, or its certificate is refused.
// The board says so, with what to do, instead of turning its spinner for
// ever, and the program asks for frames at a bounded pace while it waits.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "../frame/frame_rig.hpp"
#include "room/peers.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/joining_screen.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/core/room/pump.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using namespace std::chrono_literals;

// A loopback port bound and not listening: every connection is refused.
struct ClosedPort {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int port = 0;
  ClosedPort() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof address;
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), len), 0);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &len);
    port = ntohs(address.sin_port);
  }
  ~ClosedPort() { ::close(fd); }
};

struct Joining : ::testing::Test {
  frame::FrameRig rig;
  void SetUp() override {
    auto& s = rig.state();
    s.history.config.username = "ana";
    s.test_session = true;
    s.headless = true;
    app::record_of<room_link::RoomsState>(s).command_line_read = true;
  }
  void TearDown() override {
    rooms::leave_room(rig.state());
    ::unsetenv("CRDT_SERVER_URL");
  }
  void join(const std::string& url) {
    ::setenv("CRDT_SERVER_URL", url.c_str(), 1);
    rooms::join_room(rig.state(), rig.runner.context(), "WAITROOM1");
    rig.frame();
  }
  bool shows(std::string_view text) {
    for (const auto& t : rig.texts())
      if (t.find(text) != std::string::npos) return true;
    return false;
  }
  // How long after the start of a frame it asks for the next one (no frame
  // asks for one sooner than that after its start).
  std::chrono::steady_clock::duration next_frame_after_one() {
    auto& repaint = *rig.runner.context().repaint_signal();
    (void)repaint.take();
    const auto start = toolkit::Clock::now();
    rig.frame();
    const auto due = repaint.take();
    return due ? *due - start : std::chrono::hours(1);
  }
};

TEST_F(Joining, AServerThatCannotBeReachedIsSaidAndTheProgramIdles) {
  ClosedPort closed;
  join("ws://127.0.0.1:" + std::to_string(closed.port) + "/ws/");
  EXPECT_TRUE(shows(board::kOpeningScoreText));
  // The spinner turns at its pace, not at every frame the screen can take
  // (nor does anything else ask for frames faster than 30 a second).
  EXPECT_GE(next_frame_after_one(), 25ms);

  ASSERT_TRUE(rig.frames_until([&] { return shows(rooms::kRoomUnreachable); }));
  EXPECT_TRUE(shows("Check your internet connection."));
  EXPECT_FALSE(shows(board::kOpeningScoreText));
  // Frames at a bounded pace (the chrome's own pulses ask for 30 a
  // second), not one after the other.
  EXPECT_GE(next_frame_after_one(), 25ms);
  // Still trying: the room stays joined until the user goes back.
  auto& s = rig.state();
  EXPECT_TRUE(app::record_of<room_link::RoomsState>(s).live.link.joined());
  const auto at = rig.text_at(rooms::kBackToHome);
  ASSERT_TRUE(at);
  rig.click(frame::nudge(*at));
  EXPECT_TRUE(std::holds_alternative<app::NoDocument>(s.document.source));
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).has_connection());
}

// A service that takes each connection and closes it before it answers:
// the connections are made, and the room is as unreachable as above.
TEST_F(Joining, AServerThatDropsEveryConnectionIsSaidAsUnreachable) {
  platform::testing::RawServer dropping([](int fd) { (void)platform::testing::accept_websocket(fd); });
  join("ws://127.0.0.1:" + std::to_string(dropping.port()) + "/ws/");
  EXPECT_TRUE(shows(board::kOpeningScoreText));
  ASSERT_TRUE(rig.frames_until([&] { return shows(rooms::kRoomUnreachable); }));
  EXPECT_GE(dropping.accepted().size(), std::size_t{rooms::kUnreachableAttempts}) << "connections were made";
  EXPECT_TRUE(shows("Check your internet connection."));
  EXPECT_GE(next_frame_after_one(), 25ms);
}

TEST_F(Joining, ARefusedCertificateIsSaidWithWhatToDo) {
  platform::testing::SelfSigned cert;
  platform::testing::RoomService service({"--tls", (cert.dir / "cert.pem").string(), (cert.dir / "key.pem").string()});
  ::unsetenv("SSL_CERT_FILE");
  join(service.url("wss", "localhost"));
  ASSERT_TRUE(rig.frames_until([&] { return shows(core::kUntrustedRoomServer); }));
  EXPECT_TRUE(shows("date and time"));
  EXPECT_FALSE(shows(board::kOpeningScoreText));
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(rig.state()).live.link.joined());
  EXPECT_GE(next_frame_after_one(), 25ms);
}

}  // namespace
}  // namespace tolvarine::client::rooms
