// The room tile of the activity lists: one click target for the card, but
// for the control its content placed at its right end.
#include "tolvarine/client/library/room_tile.hpp"

#include <gtest/gtest.h>

#include <imgui.h>

#include "tolvarine/client/ui/widgets/widget.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;

namespace tolvarine::client::library {

TEST(ActivityRoomTile, TheClickStopsShortOfTheControlAtItsRightEnd) {
  ui::Response first, second, open;
  int clicks = 0, open_clicks = 0;
  WidgetRig rig([&](toolkit::Context& c) {
    first = library::activity_room_tile(c, "DUO7", false, [&]() -> std::optional<float> {
      ImGui::Dummy(ImVec2(120, 20));
      ImGui::SameLine();
      open = ui::add_widget("open", {30, 20}, ui::Sense::Click);
      open_clicks += open.clicked ? 1 : 0;
      return open.rect.left;
    });
    clicks += first.clicked ? 1 : 0;
    second = library::activity_room_tile(c, "TRIO9", false, [] {
      ImGui::Dummy(ImVec2(150, 20));
      return std::optional<float>();
    });
  });
  rig.frame();
  rig.frame();
  // The click area ends 4 points before the control; a tile without one
  // takes its whole card.
  EXPECT_FLOAT_EQ(first.rect.right, open.rect.left - 4);
  EXPECT_GT(second.rect.right, first.rect.right);
  EXPECT_NE(first.id, second.id);
  rig.click(middle(open.rect));
  EXPECT_EQ(clicks, 0) << "the control keeps its own clicks";
  EXPECT_EQ(open_clicks, 1);
  rig.click(middle(first.rect));
  EXPECT_EQ(clicks, 1);
}

}  // namespace tolvarine::client::library
