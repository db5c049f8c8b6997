// The search field with a leading icon at its two sizes, in headless
// frames: the icon's square and colour, the hint where the text begins and
// only while the field is empty, and typing reaching the bound text.
#include "tolvarine/client/ui/widgets/icon_search_field.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tolvarine/client/ui/theme/palette.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;

namespace tolvarine::client::ui {

// Both variants run through the same checks, the room variant differing from the plain one only in
// the call and in the expected numbers. Each pass builds its own rig and text, so the second field
// also starts empty.
TEST(IconSearchField, EachSizePlacesItsIconAndHintAndTypingReachesTheText) {
  struct Case {
    bool rooms;
    float height, text_left, icon_side, icon_centre_x;
  };
  // Positions count from the field's left edge. The plain field's icon is 15 wide and centred at
  // 17, so it spans 9.5 to 24.5 and leaves 7.5 before the text at 32; the room field's spans 7 to
  // 19 and leaves 5 before 24.
  const Case cases[] = {{false, 44, 32, 15, 17}, {true, 28, 24, 12, 13}};
  for (const Case& c : cases) {
    ui::WidgetRig rig;
    rig.theme(core::AppTheme::Nocturn);
    std::string text;
    std::optional<toolkit::Rect> square;
    toolkit::Color painted{};
    ui::Response field;
    // Paints nothing and only records what the field hands over. If the field never calls it,
    // square stays empty and the ASSERT below stops the test before the dereferences.
    const auto icon = [&](toolkit::Context&, toolkit::Rect r, toolkit::Color colour) {
      square = r;
      painted = colour;
    };
    rig.body = [&](toolkit::Context& context) {
      field = c.rooms ? ui::room_search_field(context, "rooms_search", 280, text, "Find", icon)
                      : ui::icon_search_field(context, 280, text, "Find", icon);
    };
    rig.frame();
    ASSERT_TRUE(square) << c.rooms;
    EXPECT_NEAR(field.rect.right - field.rect.left, 280, 0.5f);
    EXPECT_NEAR(field.rect.bottom - field.rect.top, c.height, 0.5f);
    EXPECT_NEAR(square->right - square->left, c.icon_side, 0.01f);
    EXPECT_NEAR(square->bottom - square->top, c.icon_side, 0.01f);
    EXPECT_NEAR((square->left + square->right) / 2, field.rect.left + c.icon_centre_x, 0.01f);
    EXPECT_NEAR((square->top + square->bottom) / 2, (field.rect.top + field.rect.bottom) / 2, 0.01f);
    const toolkit::Color muted = ui::palette(ui::PaletteRow::MutedText, core::AppTheme::Nocturn);
    EXPECT_EQ(painted, c.rooms ? muted : ui::kSearchIconColor);
    // Looks through the shapes anew on each call, so the same lambda serves for the empty field
    // and for the filled one.
    auto hint = [&]() -> std::optional<toolkit::TextShape> {
      for (const auto& t : rig.shapes<toolkit::TextShape>())
        if (t.text == "Find") return t;
      return std::nullopt;
    };
    ASSERT_TRUE(hint());
    EXPECT_NEAR(hint()->pos.x, field.rect.left + c.text_left, 0.5f);
    EXPECT_EQ(hint()->color, muted);

    // The click has to come first: it gives the field the keyboard focus, and the text event of
    // the next frame goes to the focused field.
    rig.click(ui::middle(field.rect));
    rig.frame({toolkit::TextEvent{"Trio"}});
    EXPECT_EQ(text, "Trio");
    EXPECT_TRUE(field.changed || field.focused);
    rig.frame();
    EXPECT_FALSE(hint()) << "no hint over a text";
  }
}

}  // namespace tolvarine::client::ui
