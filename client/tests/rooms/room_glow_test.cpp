// The room glow in headless frames: painted only in a room, over the board's
// rectangle or the screen, in the theme's amber at the pulse's level, gone
// after its fade; and lit by another member's new mark arriving through a
// room of the local test service, unless the flash style says otherwise.
#include "tolvarine/client/rooms/room_glow.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "../frame/frame_rig.hpp"
#include "room/peers.hpp"
#include "room_teacher.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/toasts.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using base::Rect;
using platform::testing::RoomService;
using platform::testing::wait_until;
using toolkit::Color;
using toolkit::MeshShape;

// The glow's bands in the last frame: how many, their extent, the edge colour.
struct Bands {
  int count = 0;
  Rect extent{1e9f, 1e9f, -1e9f, -1e9f};
  Color edge;
};

Bands glow_bands(frame::FrameRig& rig) {
  Bands out;
  const void* foreground = ImGui::GetForegroundDrawList();
  for (const auto& s : rig.runner.context().shapes()) {
    const auto* mesh = std::get_if<MeshShape>(&s.shape.kind);
    if (!mesh || s.layer != foreground || mesh->vertices.size() != 4) continue;
    const Color c = mesh->vertices[0].color;
    // Amber at the edge, clear inwards.
    if (!(c.r > c.g && c.g > c.b && mesh->vertices[2].color.a == 0)) continue;
    ++out.count;
    out.edge = c;
    for (const auto& v : mesh->vertices) {
      out.extent.left = std::min(out.extent.left, v.pos.x);
      out.extent.top = std::min(out.extent.top, v.pos.y);
      out.extent.right = std::max(out.extent.right, v.pos.x);
      out.extent.bottom = std::max(out.extent.bottom, v.pos.y);
    }
  }
  return out;
}

void frames(frame::FrameRig& rig, int n) {
  for (int i = 0; i < n; ++i) rig.frame();
}

// Another member's mark arriving now, on a page in view.
void mark_arrives(frame::FrameRig& rig) {
  const core::ReceivedArrivalFlash flash{"ben", "Pencil", 0.5f, 0.5f, 0};
  core::push_arrival_flash(app::record_of<room_link::RoomsState>(rig.state()).live.arrival_flashes, flash, true,
                           core::MarkupArrivalFlashStyle::vibrant, rooms::room_flash_ms(rig.runner.context()));
}

TEST(RoomGlow, TheFrameGlowsOnlyInARoomOverTheBoardAndFades) {
  frame::FrameRig rig({0, 0, 1000, 700});
  rig.frame();
  mark_arrives(rig);
  frames(rig, 10);
  EXPECT_EQ(glow_bands(rig).count, 0) << "outside a room";

  rig.state().document.source = app::RoomDocument{"GLOW12", std::string("Lesson"), 1};
  app::record_of<room_link::RoomsState>(rig.state()).live.link = {core::RoomPhase::Joined, "GLOW12", false, false};
  rig.frame();  // the room is entered, then a mark arrives
  mark_arrives(rig);
  frames(rig, 10);  // risen after 120 ms, the board not laid out: the screen
  Bands bands = glow_bands(rig);
  EXPECT_EQ(bands.count, 4);
  EXPECT_EQ(bands.extent, (Rect{0, 0, 1000, 700}));
  // The light theme's amber at 0.45 of a level within 5 % of 1.
  EXPECT_GE(bands.edge.a, 109);
  EXPECT_LE(bands.edge.a, 121);
  EXPECT_EQ(bands.edge, toolkit::premultiplied(245, 158, 11, bands.edge.a));

  // Over the board's rectangle once it has one.
  app::record_of<records::BoardRecord>(rig.state()).board_viewport = Rect{100, 100, 400, 140};
  mark_arrives(rig);
  frames(rig, 10);
  bands = glow_bands(rig);
  EXPECT_EQ(bands.count, 4);
  EXPECT_EQ(bands.extent, (Rect{100, 100, 400, 140}));

  // 320 ms held, 480 ms of fade: then nothing.
  frames(rig, 60);
  EXPECT_EQ(glow_bands(rig).count, 0);
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(rig.state()).live.arrival_flashes.pulse.active);
}

TEST(RoomGlow, TheFramesColourAndDepthFollowTheThemeTheLevelAndTheRectangle) {
  struct Case {
    Rect rect;
    float level;
    bool dark;
    Color edge;
    float depth;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {{0, 0, 800, 600}, 1, true, toolkit::premultiplied(251, 191, 36, 140), 28},
      {{0, 0, 800, 600}, 1, false, toolkit::premultiplied(245, 158, 11, 115), 28},
      {{0, 0, 800, 600}, 3, true, toolkit::premultiplied(251, 191, 36, 168), 28},  // the level stops at 1.2
      {{0, 0, 800, 600}, 0.5f, false, toolkit::premultiplied(245, 158, 11, 57), 28},
      {{100, 100, 400, 140}, 1, false, toolkit::premultiplied(245, 158, 11, 115), 20},  // half the height
      {{100, 100, 130, 400}, 1, false, toolkit::premultiplied(245, 158, 11, 115), 15},  // half the width
  };
  for (const auto& c : cases) {
    const auto shapes = rooms::glow_frame(c.rect, c.level, c.dark);
    ASSERT_EQ(shapes.size(), 4u);
    const auto& top = std::get<MeshShape>(shapes[0].kind);
    EXPECT_EQ(top.vertices[0].color, c.edge) << c.level;
    EXPECT_EQ(top.vertices[2].color.a, 0);
    EXPECT_EQ(top.vertices[2].pos.y - c.rect.top, c.depth);
    // Each side is a trapezoid meeting the inner rectangle at its corners.
    EXPECT_EQ(top.vertices[2].pos.x, c.rect.right - c.depth);
    EXPECT_EQ(top.vertices[3].pos.x, c.rect.left + c.depth);
    const auto& left = std::get<MeshShape>(shapes[2].kind);
    EXPECT_EQ(left.vertices[2].pos, (toolkit::Point{c.rect.left + c.depth, c.rect.top + c.depth}));
  }
  for (float dark_level : {0.0f, -1.0f, nan})
    EXPECT_TRUE(rooms::glow_frame({0, 0, 800, 600}, dark_level, true).empty());
  EXPECT_TRUE(rooms::glow_frame({0, 0, 0, 0}, 1, true).empty());
  EXPECT_NEAR(rooms::glow_frame_opacity(std::numeric_limits<float>::infinity(), false), 0.54f, 1e-6);
}

// The room service's address for the program while it lives.
struct ServiceAddress {
  explicit ServiceAddress(const std::string& url) { ::setenv("CRDT_SERVER_URL", url.c_str(), 1); }
  ~ServiceAddress() { ::unsetenv("CRDT_SERVER_URL"); }
  ServiceAddress(const ServiceAddress&) = delete;
  ServiceAddress& operator=(const ServiceAddress&) = delete;
};

TEST(RoomGlow, AnotherMembersNewMarkLightsItUnlessFlashesAreSubtle) {
  RoomService service;
  ServiceAddress address(service.url());
  frame::FrameRig rig({0, 0, 1000, 700});
  rig.state().test_session = true;
  rooms::Teacher teacher(service.url(), "GLOWING1");
  ASSERT_TRUE(wait_until([&] { return teacher.connected(); }));
  rooms::join_room(rig.state(), rig.runner.context(), "GLOWING1");
  ASSERT_TRUE(rig.frames_until([&] {
    return app::record_of<room_link::RoomsState>(rig.state()).connected() && rig.state().document.pdf_bytes &&
           app::record_of<records::BoardRecord>(rig.state()).board_viewport;
  }));
  frames(rig, 5);
  EXPECT_EQ(glow_bands(rig).count, 0);

  const auto flash = [&] {
    (void)teacher.connection.commands.send(
        core::msg::MarkupArrivalFlash{"GLOWING1", "teacher", 0, {0.4f, 0.3f}, "Pencil"});
  };
  flash();
  ASSERT_TRUE(rig.frames_until([&] { return glow_bands(rig).count == 4; }));
  EXPECT_EQ(glow_bands(rig).extent, *app::record_of<records::BoardRecord>(rig.state()).board_viewport);
  ASSERT_TRUE(rig.frames_until([&] { return glow_bands(rig).count == 0; }));

  // Subtle flashes mark the page (or name it) but leave the window unlit.
  rig.state().history.config.markup_arrival_flash_style = core::MarkupArrivalFlashStyle::subtle;
  flash();
  ASSERT_TRUE(rig.frames_until([&] {
    const auto& board = app::record_of<room_link::RoomsState>(rig.state()).live.arrival_flashes;
    return !board.markers.empty() || board.notice.has_value();
  }));
  frames(rig, 10);
  EXPECT_EQ(glow_bands(rig).count, 0);
}

}  // namespace
}  // namespace tolvarine::client::rooms
