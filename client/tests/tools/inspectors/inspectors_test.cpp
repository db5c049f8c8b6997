// The keyboard and fingerboard panels in headless frames: clicks on keys,
// cells, buttons and "Done" change the editor copy as they should.

#include "tolvarine/client/tools/inspectors/inspectors.hpp"

#include <gtest/gtest.h>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/core/markup/geometry/keyboard_diagram.hpp"
#include "tolvarine/core/markup/geometry/violin_fingerboard.hpp"
#include "ui/widget_rig.hpp"

namespace tolvarine::client::tools {
namespace {

using ui::WidgetRig;

// Each test draws an inspector through a WidgetRig callback that works directly on the test's own
// diagram data and keeps the returned response. The response's rect then turns diagram coordinates
// into screen points, so a frame must have run before a click is aimed. Clicks go through the rig,
// and the expectations read the data and the done flag afterwards. The same kScale goes to the
// inspector and to the hit tests, since a difference would aim clicks at the wrong key or cell.
constexpr float kScale = 2.0f;
constexpr base::Point kSize{300, 200};

// The callback captures this and uses the members above it, so rig stays declared last: members
// are built in declaration order.
struct KeyboardRig {
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  core::PianoKeyboardData keyboard;
  bool done = false;
  InspectorResponse last;
  WidgetRig rig{
      [this](toolkit::Context& c) { last = piano_keyboard_inspector(state, c, kSize, keyboard, kScale, done); }};
  KeyboardRig() {
    keyboard.octaves = 2;
    keyboard.scale = 1;
    // Fills last.rect, which key() adds to its result.
    rig.frame();
  }
  // The screen point of a key's lower part (a white key) or its middle.
  base::Point key(std::uint8_t k) {
    // Walks row by row from the top and stops at the first point the hit test gives to k. The
    // diagram begins 14 in from the panel's corner, and the extra 1 steps past the first matching
    // point.
    for (float y = 0; y < 100; y += 1)
      for (float x = 0; x < 300; x += 1)
        if (core::keyboard_key_at(keyboard.octaves, kScale, x, y) == k)
          return {last.rect.left + 14 + x + 1, last.rect.top + 14 + y + 1};
    ADD_FAILURE() << "no key " << int(k);
    return {};
  }
  void click(base::Point p) { rig.click(p); }
  std::vector<core::KeyDot> keys() const { return keyboard.keys; }
};

TEST(KeyboardInspector, KeysCycleThroughTheFingers) {
  KeyboardRig k;
  const base::Point e = k.key(4);
  std::vector<std::uint8_t> fingers;
  // The first click adds the dot with finger 1, the next four raise it to 5, and the sixth removes
  // it, recorded as 0.
  for (int i = 0; i < 6; ++i) {
    k.click(e);
    fingers.push_back(k.keys().empty() ? 0 : k.keys()[0].finger);
  }
  EXPECT_EQ(fingers, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 0}));
  // A black key and the keys kept in order.
  k.click(k.key(6));
  // Clicked after key 6 yet expected before it, so insertion order would fail here.
  k.click(k.key(1));
  ASSERT_EQ(k.keys().size(), 2u);
  EXPECT_EQ(k.keys()[0].key, 1);
  EXPECT_EQ(k.keys()[1].key, 6);
  EXPECT_FALSE(k.done);
}

TEST(KeyboardInspector, ButtonsAndDone) {
  struct Case {
    const char* name;
    std::uint8_t octaves;
    std::vector<core::KeyDot> keys;
    int button;  // -1: Done
    std::uint8_t octaves_after;
    std::vector<core::KeyDot> keys_after;
  };
  // Flat and sharp move every dot by one key: 5 becomes 4 and 20 becomes 21, while 0 and 24 would
  // leave the two-octave range and are dropped.
  const Case cases[] = {
      {"flat down drops key 0", 2, {{0, 1}, {5, 2}}, 0, 2, {{4, 2}}},
      {"sharp up drops the top key", 2, {{20, 1}, {24, 3}}, 1, 2, {{21, 1}}},
      {"three octaves to two drops the keys above 24", 3, {{10, 1}, {30, 2}}, 2, 2, {{10, 1}}},
      {"two octaves to three", 2, {{10, 1}}, 2, 3, {{10, 1}}},
      {"labels", 2, {{10, 1}}, 3, 2, {{10, 1}}},
      {"hand", 2, {{10, 1}}, 4, 2, {{10, 1}}},
      {"done", 2, {{10, 1}}, -1, 2, {{10, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyboardRig k;
    k.keyboard.octaves = c.octaves;
    k.keyboard.keys = c.keys;
    // Lays the panel out again with this case's octaves before its rect is read.
    k.rig.frame();
    const base::Rect r = k.last.rect;
    // Five buttons share the width equally; in a rect 300 wide, button 2 is clicked at 60 * 2.5 =
    // 150.
    const float w = r.width() / 5;
    const base::Point at = c.button < 0 ? base::Point{r.left + r.width() / 2, r.bottom - 15}
                                        : base::Point{r.left + w * (c.button + 0.5f), r.bottom - 30 - 14};
    k.click(at);
    EXPECT_EQ(k.keyboard.octaves, c.octaves_after);
    EXPECT_EQ(k.keys(), c.keys_after);
    EXPECT_EQ(k.done, c.button < 0);
    // Checked in every case, so a button that also changes another's setting fails.
    EXPECT_EQ(k.keyboard.labels == core::KeyboardLabels::Pitches, c.button == 3);
    EXPECT_EQ(k.keyboard.hand == core::KeyboardHand::Left, c.button == 4);
  }
}

TEST(FingerboardInspector, CellsTakeFourFingersThenEmpty) {
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  core::ViolinFingerboardData board;
  // Fingers 1 and 2 are already on the string, so the empty slot 5 is expected to start at 3, then
  // run 4, 1, 2 and empty.
  board.string_dots[0] = {{2, 1}, {3, 2}};
  bool done = false;
  InspectorResponse last;
  WidgetRig rig([&](toolkit::Context& c) {
    last = violin_fingerboard_inspector(state, c, {200, 300}, board, kScale, done);
  });
  rig.frame();
  // The screen point of the cell (string 0, slot 5).
  std::optional<base::Point> cell;
  for (float y = 0; y < 250 && !cell; y += 1)
    for (float x = 0; x < 150 && !cell; x += 1) {
      const core::FingerboardHit h = core::fingerboard_hit_test(0, 0, kScale, x, y);
      if (h.kind == core::FingerboardHit::Kind::Cell && h.string == 0 && h.slot == 5)
        cell = base::Point{last.rect.left + 14 + x + 1, last.rect.top + 14 + y + 1};
    }
  ASSERT_TRUE(cell);
  std::vector<int> fingers;
  for (int i = 0; i < 5; ++i) {
    rig.click(*cell);
    // Stays 0 when no dot is left at slot 5.
    int f = 0;
    for (const auto& d : board.string_dots[0])
      if (d.slot == 5) f = d.finger;
    fingers.push_back(f);
  }
  EXPECT_EQ(fingers, (std::vector<int>{3, 4, 1, 2, 0}));
  // A click off the diagram changes nothing; "Done" ends it.
  const auto before = board;
  rig.click({last.rect.right - 3, last.rect.top + 3});
  EXPECT_EQ(board, before);
  rig.click({last.rect.left + 100, last.rect.bottom - 10});
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace tolvarine::client::tools
