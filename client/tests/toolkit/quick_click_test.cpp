// A press and its release in one frame's events, as a touchpad tap or a
// scripted click sends them, are still a click: the release waits for the
// next frame. So do keys and characters that come faster than the frames.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;

namespace tolvarine::client::toolkit {

TEST(QuickClick, APressAndItsReleaseInOneFrameAreAClick) {
  int clicks = 0;
  bool held = false;
  ui::WidgetRig rig([&](Context&) {
    const ui::Response r = ui::add_widget("button", {100, 40}, ui::Sense::Click);
    clicks += r.clicked;
    held = held || r.pressed;
  });
  rig.frame();
  const Point at{50, 20};
  rig.frame({PointerMoved{at}, PointerButtonEvent{at, PointerButton::Primary, true, {}},
             PointerButtonEvent{at, PointerButton::Primary, false, {}}});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(held) << "the press was seen";
  rig.frame();
  EXPECT_EQ(clicks, 1) << "the release came a frame later";
  rig.frame();
  EXPECT_EQ(clicks, 1);
}

// Two clicks in one frame's events are two clicks: neither press is lost.
TEST(QuickClick, TwoClicksInOneFrameAreTwoClicks) {
  int clicks = 0;
  ui::WidgetRig rig([&](Context&) { clicks += ui::add_widget("button", {100, 40}, ui::Sense::Click).clicked; });
  rig.frame();
  const Point at{50, 20};
  rig.frame({PointerMoved{at}, PointerButtonEvent{at, PointerButton::Primary, true, {}},
             PointerButtonEvent{at, PointerButton::Primary, false, {}},
             PointerButtonEvent{at, PointerButton::Primary, true, {}},
             PointerButtonEvent{at, PointerButton::Primary, false, {}}});
  for (int i = 0; i < 4; ++i) rig.frame();
  EXPECT_EQ(clicks, 2);
}

// A press and the moves after it, or moves and the release after them, in
// one frame's events (a drag faster than a loaded machine's frames): the
// press is taken where it was and the release after the last move, so a
// drag starts at the press and ends with its last moves.
TEST(QuickClick, APressOrAReleaseIsTakenWhereThePointerWasThen) {
  const Point a{100, 100}, b{150, 100}, c{200, 100};
  const auto button = [](Point at, bool down) { return PointerButtonEvent{at, PointerButton::Primary, down, {}}; };
  struct Case {
    const char* what;
    std::vector<std::vector<RawEvent>> frames;
  };
  const Case cases[] = {
      {"the moves after the press",
       {{PointerMoved{a}}, {button(a, true), PointerMoved{b}, PointerMoved{c}}, {button(c, false)}}},
      {"the moves before the release",
       {{PointerMoved{a}}, {button(a, true)}, {PointerMoved{b}, PointerMoved{c}, button(c, false)}}},
      {"the whole drag", {{PointerMoved{a}, button(a, true), PointerMoved{b}, PointerMoved{c}, button(c, false)}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::optional<ImVec2> pressed_at, released_at, last_held_at;
    ui::WidgetRig rig([&](Context&) {
      const ImGuiIO& io = ImGui::GetIO();
      if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) pressed_at = io.MouseClickedPos[0];
      if (ImGui::IsMouseDown(ImGuiMouseButton_Left)) last_held_at = io.MousePos;
      if (ImGui::IsMouseReleased(ImGuiMouseButton_Left)) released_at = io.MousePos;
    });
    rig.frame();
    for (const auto& events : k.frames) rig.frame(events);
    // What a frame held back comes in the next ones.
    for (int i = 0; i < 10 && !released_at; ++i) rig.frame();
    ASSERT_TRUE(pressed_at && released_at && last_held_at);
    EXPECT_EQ(pressed_at->x, a.x) << "the drag starts where the press was";
    EXPECT_EQ(last_held_at->x, c.x) << "the last move is seen with the button down";
    EXPECT_EQ(released_at->x, c.x);
  }
}

// Keys typed faster than the frames come, as a loaded display delivers them:
// however many land in one frame's events, a text field sees each key and
// character once and in the order typed.
TEST(QuickKeys, AFieldSeesEveryKeyOfOneFrameInOrder) {
  const auto down = [](Key k) { return KeyEvent{k, true, false, {}}; };
  const auto up = [](Key k) { return KeyEvent{k, false, false, {}}; };
  struct Case {
    const char* what;
    std::vector<RawEvent> events;
    const char* field;
    int entered;
  };
  const Case cases[] = {
      {"Enter, then a letter typed after the field closed",
       {TextEvent{"Allegro"}, down(Key::Enter), up(Key::Enter), down(Key::V), TextEvent{"v"}, up(Key::V)},
       "Allegro",
       1},
      {"Backspace twice",
       {TextEvent{"abc"}, down(Key::Backspace), up(Key::Backspace), down(Key::Backspace), up(Key::Backspace)},
       "a",
       0},
      {"a letter after the cursor went left",
       {TextEvent{"ab"}, down(Key::Left), up(Key::Left), TextEvent{"X"}},
       "aXb",
       0},
      {"a letter typed while Left is still down",
       {TextEvent{"ab"}, down(Key::Left), TextEvent{"X"}, up(Key::Left)},
       "aXb",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text;
    int entered = 0;
    bool focus = true;
    ui::WidgetRig rig([&](Context&) {
      if (focus) ImGui::SetKeyboardFocusHere();
      focus = false;
      entered += ImGui::InputText("##field", &text, ImGuiInputTextFlags_EnterReturnsTrue);
    });
    rig.frame();
    rig.frame();
    rig.frame(c.events);
    for (int i = 0; i < 8; ++i) rig.frame();
    EXPECT_EQ(text, c.field);
    EXPECT_EQ(entered, c.entered);
  }
}

// A key pressed as a button changes, in one frame's events: while the last
// frame's pointer was over an area that asked for it, the key waits for the
// next frame so that the area takes the button's change first; elsewhere
// the two are taken in one frame (Escape pressed with a dialog's button).
TEST(QuickKeys, AKeyWaitsBehindAButtonOnlyWhereAnAreaAsks) {
  const Point at{50, 20};
  const auto button = [&](bool down) { return PointerButtonEvent{at, PointerButton::Primary, down, {}}; };
  const KeyEvent key_down{Key::T, true, false, {}}, key_up{Key::T, false, false, {}};
  struct Case {
    const char* what;
    bool area_asks;
    std::vector<std::vector<RawEvent>> frames;  // after the pointer came over the area
    int key_after_change;                       // frames between the button's change and the key
  };
  const Case cases[] = {
      {"a release and a key, the area asks", true, {{button(true)}, {button(false), key_down, key_up}}, 1},
      {"a press and a key, the area asks", true, {{button(true), key_down, key_up}}, 1},
      {"a release and a key, no area asks", false, {{button(true)}, {button(false), key_down, key_up}}, 0},
      {"a press and a key, no area asks", false, {{button(true), key_down, key_up}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int frame = 0;
    std::optional<int> changed_at, key_at;
    ui::WidgetRig rig([&](Context& context) {
      ++frame;
      const ui::Response r = ui::add_widget("area", {200, 100}, ui::Sense::Click);
      if (c.area_asks && (r.hovered || r.pressed)) context.keys_wait_for_buttons();
      const ImGuiIO& io = ImGui::GetIO();
      if (io.MouseClicked[0] || io.MouseReleased[0]) changed_at = frame;
      if (key_pressed(context, Key::T)) key_at = frame;
    });
    rig.frame();
    rig.frame({PointerMoved{at}});
    for (const auto& events : c.frames) rig.frame(events);
    // What a frame held back comes in the next one.
    if (!key_at) rig.frame();
    ASSERT_TRUE(changed_at && key_at);
    EXPECT_EQ(*key_at - *changed_at, c.key_after_change);
  }
}

}  // namespace tolvarine::client::toolkit
