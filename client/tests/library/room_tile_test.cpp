// The room tile of the activity lists: its texts, the green count, and the
// click that stops short of the label at its right end.
#include "tolvarine/client/library/room_tile.hpp"

#include <gtest/gtest.h>

#include "tolvarine/client/ui/theme/palette.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::test;

TEST(ActivityRoomTile, TextsCountAndWhereItTakesClicks) {
  std::uint64_t number = 3;
  ui::Response first, second;
  int clicks = 0;
  const library::RoomTileTexts texts{"Cello Suite", "DUO7 \u00b7 3 comments", "Open"};
  WidgetRig rig([&](Context& c) {
    first = library::activity_room_tile(c, "DUO7", number, texts);
    clicks += first.clicked ? 1 : 0;
    second = library::activity_room_tile(c, "TRIO9", 0, {"Trio", "", ""});
  });
  rig.theme(core::AppTheme::SonataGold);
  rig.frame();
  rig.frame();
  std::optional<TextShape> open, count;
  std::vector<std::string> shown;
  for (const auto& t : rig.shapes<TextShape>()) {
    shown.push_back(t.text);
    if (t.text == "Open") open = t;
    if (t.text == "3") count = t;
  }
  for (const char* text : {"Cello Suite", "DUO7 \u00b7 3 comments", "Trio"})
    EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
  ASSERT_TRUE(open);
  ASSERT_TRUE(count);
  EXPECT_EQ(count->color, ui::palette(rig.context(), ui::PaletteRow::Green));
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "0"), 0) << "no count for no comments";
  // The click area ends 4 points before the label; a tile without one
  // takes its whole card.
  EXPECT_FLOAT_EQ(first.rect.right, open->pos.x - 4);
  EXPECT_GT(second.rect.right, first.rect.right);
  EXPECT_NE(first.id, second.id);
  rig.click({open->pos.x + 2, open->pos.y + 3});
  EXPECT_EQ(clicks, 0) << "the label keeps its own clicks";
  rig.click(middle(first.rect));
  EXPECT_EQ(clicks, 1);
}
