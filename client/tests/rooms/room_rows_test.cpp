// The live-room panel's rows in a headless window: an invitation's line by
// its status and its "Revoke" while pending, a request to present with its
// answers, and what a click puts in the panel's slot.
#include "tolvarine/client/rooms/room_rows.hpp"

#include <gtest/gtest.h>

#include <optional>

#include <imgui.h>

#include "../ui/widget_rig.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"

namespace tolvarine::client {
namespace rooms {
namespace {

using toolkit::TextShape;
using ui::PaletteRow;

// Finds the first text painted exactly as `text`, or null when the frame has none, which is how
// the tests prove a button is absent. The pointer leads into the caller's vector, so each test
// keeps its shapes in a local `texts` for as long as it reads from them; a temporary passed here
// would leave the pointer dangling.
const TextShape* text_of(const std::vector<TextShape>& texts, std::string_view text) {
  for (const auto& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

TEST(RoomRows, AnInvitationSaysHowItWentAndCanBeRevokedWhilePending) {
  const core::AppTheme theme = core::AppTheme::SonataGold;
  const struct {
    const char* status;
    const char* line;
    PaletteRow colour;
    bool revoke;
  } cases[] = {
      {"accepted", "cy joined", PaletteRow::Green, false},
      {"declined", "cy declined", PaletteRow::MutedText, false},
      {"pending", "cy \u2014 invited", PaletteRow::MutedText, true},
      {"Pending", "cy \u2014 invited", PaletteRow::MutedText, false},  // the status is compared exactly
  };
  // Each case gets a slot and a window of its own, so an action left by one click can't pass for
  // the next case's.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // Declared before the rig, whose drawing function holds it by reference and runs again on
    // every frame.
    std::optional<rooms::RoomPanelAction> pending;
    const core::RoomInvitation invitation{"cy", true, c.status};
    ui::WidgetRig rig([&](toolkit::Context& context) { rooms::invitation_status_row(context, invitation, pending); });
    rig.theme(theme);
    rig.frame();
    const auto texts = rig.shapes<TextShape>();
    const TextShape* line = text_of(texts, c.line);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->size, 12.5f);
    EXPECT_EQ(line->color, ui::palette(c.colour, theme));
    const TextShape* revoke = text_of(texts, "Revoke");
    // Checks both directions: a missing button fails the pending case, a stray one fails the other
    // three. Past it, a null `revoke` can only mean that none was expected.
    ASSERT_EQ(revoke != nullptr, c.revoke);
    if (!revoke) continue;
    EXPECT_EQ(revoke->size, 12.0f);
    EXPECT_GT(revoke->pos.x, line->pos.x + 200) << "at the row's right end";
    EXPECT_NEAR(revoke->pos.y, line->pos.y, 4) << "on the same line";
    // Drawing alone must leave the slot empty, so that the action found below can only come from
    // the click.
    EXPECT_FALSE(pending);
    // The 6 down is half the text size of 12 checked above, which puts the pointer on the label
    // instead of its edge.
    rig.click({revoke->pos.x + 4, revoke->pos.y + 6});
    ASSERT_TRUE(pending);
    EXPECT_EQ(*pending, (rooms::RoomPanelAction{rooms::RevokeInvitation{"cy"}}));
  }
}

TEST(RoomRows, ARequestToPresentIsApprovedOrDenied) {
  for (const bool approve : {true, false}) {
    std::optional<rooms::RoomPanelAction> pending;
    // The two strings differ so that the answer shows which one it carries: "ben" is expected in
    // it, not "u-7".
    const core::PresentRequest request{"u-7", "ben"};
    ui::WidgetRig rig([&](toolkit::Context& context) { rooms::presenter_request_row(context, request, pending); });
    rig.theme(core::AppTheme::SonataGold);
    rig.frame();
    const auto texts = rig.shapes<TextShape>();
    const TextShape* line = text_of(texts, "ben wants to present");
    const TextShape* yes = text_of(texts, "Approve");
    const TextShape* no = text_of(texts, "Deny");
    ASSERT_TRUE(line && yes && no);
    EXPECT_EQ(line->color, ui::palette(PaletteRow::StrongText, core::AppTheme::SonataGold));
    EXPECT_EQ(yes->color, ui::palette(PaletteRow::Green, core::AppTheme::SonataGold));
    EXPECT_LT(yes->pos.x, no->pos.x) << "Deny last, at the right end";
    const TextShape* pressed = approve ? yes : no;
    rig.click({pressed->pos.x + 4, pressed->pos.y + 6});
    ASSERT_TRUE(pending);
    // The whole action is compared, name and answer together: the first round expects {"ben",
    // true}, the second {"ben", false}.
    EXPECT_EQ(*pending, (rooms::RoomPanelAction{rooms::AnswerPresenterRequest{"ben", approve}}));
  }
}

TEST(RoomRows, AMembersRowShowsTheirDotNameAndBadgesWithTheButtonsAtItsEnd) {
  const toolkit::Color dot{10, 200, 30, 255};
  // No two of these colours are equal, nor is one equal to the dot's, so a part painted in another
  // part's colour fails its check.
  const rooms::MemberRowColours colours{{1, 1, 1, 255}, {2, 2, 2, 255}, {3, 3, 3, 255}, {4, 4, 4, 255}};
  const struct { bool local, presenting; } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "local " << c.local << ", presenting " << c.presenting);
    // These outlive the frames because the row is drawn anew in each one; a click shows in a
    // single frame's response, and later frames must not wipe it out.
    bool pressed = false, name_clicked = false;
    float after_row = 0;
    ui::WidgetRig rig([&](toolkit::Context& context) {
      // The row's height is taken as the distance the layout cursor moves down while it is drawn;
      // the check further down reads the last frame's value.
      const float top = ImGui::GetCursorScreenPos().y;
      const ui::Response name = rooms::room_member_row(context, "ben", dot, c.local, c.presenting, colours, [&] {
        if (ui::TextButton{"Act", {{}, {5, 5, 5, 255}, {}, 12, false}, 0, {}}.show(context).clicked) pressed = true;
      });
      name_clicked |= name.clicked;
      after_row = ImGui::GetCursorScreenPos().y - top;
    });
    rig.frame();
    rig.frame();  // the buttons take their place at the end once measured
    const auto texts = rig.shapes<TextShape>();
    const TextShape* shown = text_of(texts, "ben");
    ASSERT_NE(shown, nullptr);
    // The name's colour follows presenting alone: a local member who presents has the presenting
    // colour too.
    EXPECT_EQ(shown->color, c.presenting ? colours.presenting_name : colours.name);
    const TextShape* you = text_of(texts, "(You)");
    ASSERT_EQ(you != nullptr, c.local);
    if (you) {
      EXPECT_EQ(you->color, colours.secondary);
      EXPECT_GT(you->pos.x, shown->pos.x);
    }
    const TextShape* badge = text_of(texts, "\U0001F451 Presenter");
    ASSERT_EQ(badge != nullptr, c.presenting);
    if (badge) {
      EXPECT_EQ(badge->color, colours.presenter_badge);
    }
    EXPECT_GE(after_row, 22.0f) << "at least 22 tall";
    bool found_dot = false;
    // The dot carries no text to look up, so it is recognised by its fill among the circles
    // painted.
    for (const auto& circle : rig.shapes<toolkit::CircleShape>())
      if (circle.fill == dot) {
        found_dot = true;
        EXPECT_EQ(circle.radius, 3.0f);
        EXPECT_LT(circle.center.x, shown->pos.x);
      }
    EXPECT_TRUE(found_dot);
    const TextShape* act = text_of(texts, "Act");
    ASSERT_NE(act, nullptr);
    EXPECT_GT(act->pos.x, shown->pos.x + 250) << "at the row's right end";
    // The clicks reuse positions read after the second frame, once the button had settled at the
    // row's end; those of the first frame could miss it.
    rig.click({act->pos.x + 2, act->pos.y + 4});
    EXPECT_TRUE(pressed);
    rig.click({shown->pos.x + 2, shown->pos.y + 4});
    EXPECT_TRUE(name_clicked) << "the name senses clicks";
  }
}

}  // namespace
}  // namespace rooms
}  // namespace tolvarine::client
