// A room whose connection is lost, with a tool's bar and the tip bar at the
// board's top: the badge "Disconnected — reconnecting…" stands clear of them
// (they once covered it), and the room key's dot is not green meanwhile.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <memory>

#include "../frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/pills/tip_pill.hpp"
#include "tolvarine/client/frame/overlay_cards.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;

// The fill of the room key's dot, as this frame painted it.
std::optional<toolkit::Color> room_dot(toolkit::Context& context) {
  // Without a rect for the key there is nowhere to look, so the result is empty; callers assert
  // that it holds a value before they dereference it.
  const auto key = chrome::find_rect(context, "room_key");
  if (!key) return std::nullopt;
  // The first circle in the frame's shape list that passes all three tests wins: not fully
  // transparent, centred inside the key, and with a radius under 6, so a circle of radius 6 is
  // already passed over.
  for (const auto& s : context.shapes())
    if (const auto* c = std::get_if<toolkit::CircleShape>(&s.shape.kind);
        c && c->fill.a > 0 && key->contains(c->center) && c->radius < 6)
      return c->fill;
  return std::nullopt;
}

TEST(DisconnectedBadge, StandsClearOfTheBarsAtTheTopAndTheDotIsNotGreen) {
  for (const toolkit::Rect screen : {toolkit::Rect{0, 0, 800, 600}, toolkit::Rect{0, 0, 1280, 1024}}) {
    SCOPED_TRACE(screen.right);
    // Each screen size gets a rig of its own, so nothing set for the 800-wide pass carries over to
    // the 1280-wide one.
    frame::FrameRig rig(screen);
    auto& s = rig.state();
    s.document.source = app::RoomDocument{"ROOM42", std::nullopt, 2};
    s.document.page_sizes.assign(3, {595, 842});
    s.document.zoom = 1;
    // The count of 3 matches the three page sizes assigned above; change them together.
    records::reset_page_textures(app::record_of<records::BoardRecord>(s), rig.runner.context().textures(), 3);
    app::record_of<records::ToolState>(s).active_tool = core::tool_byte(core::Tool::Pen);
    app::record_of<records::ToolbarState>(s).show_tool_settings = true;
    app::record_of<records::ToolbarState>(s).show_tip_bar = true;
    ASSERT_TRUE(chrome::toolbar_tips_due(s));
    auto& rooms = app::record_of<room_link::RoomsState>(s);
    // The link says joined while the new handles do not yet report a connection; that pairing is
    // what brings up the badge.
    rooms.live.link = {core::RoomPhase::Joined, "ROOM42", false, false};
    rooms.connection.handles = std::make_shared<platform::LiveConnectionHandles>();
    // The badge stands below the rows the board kept clear in the frame before.
    ASSERT_TRUE(rig.frames_until_settled());

    // ImGui keeps a window findable by name after it stops being drawn, so Active is checked as
    // well.
    const ImGuiWindow* badge = ImGui::FindWindowByName("disconnected_badge");
    ASSERT_TRUE(badge && badge->Active);
    ASSERT_TRUE(rig.text_at(frame::kDisconnectedText));
    const toolkit::Rect shown{badge->Pos.x, badge->Pos.y, badge->Pos.x + badge->Size.x, badge->Pos.y + badge->Size.y};
    int bars = 0;
    for (const char* bar : {"settings_pill", "tip_pill"}) {
      const auto r = chrome::find_rect(rig.runner.context(), bar);
      if (!r) continue;
      ++bars;
      // The comparisons are strict, so touching edges do not count: a bar ending at 60 above a
      // badge starting at 60 gives 60 > 60, which is false.
      const bool over = r->left < shown.right && r->right > shown.left && r->top < shown.bottom &&
                        r->bottom > shown.top;
      EXPECT_FALSE(over) << bar << " " << r->top << "-" << r->bottom << " over the badge at " << shown.top;
    }
    // A bar that was not found is skipped in the loop, so without this count the overlap check
    // could pass with nothing compared.
    EXPECT_EQ(bars, 2) << "the tool bar and the tip bar showed";

    const toolkit::Color green = ui::palette(rig.runner.context(), ui::PaletteRow::Green);
    ASSERT_TRUE(room_dot(rig.runner.context()));
    EXPECT_NE(*room_dot(rig.runner.context()), green) << "green while disconnected";
    // Only this flag changes between the two halves, so the vanished text and the green dot both
    // follow from it within one frame.
    rooms.connection.handles->connected = true;
    rig.frame();
    EXPECT_FALSE(rig.text_at(frame::kDisconnectedText));
    ASSERT_TRUE(room_dot(rig.runner.context()));
    EXPECT_EQ(*room_dot(rig.runner.context()), green);
    rooms.connection.handles.reset();
  }
}

}  // namespace
}  // namespace tolvarine::client::rooms
