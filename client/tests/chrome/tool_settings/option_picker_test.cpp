// The option picker in headless frames: the chip opening and closing its
// list by pointer and Escape, the value of the option chosen, and one open
// popup at a time.
#include "tolvarine/client/chrome/tool_settings/option_picker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;

namespace tolvarine::client::chrome {
namespace {

// Draws two option pickers side by side in headless frames and gathers the values they return. The
// rig's callback passes both option lists on every frame and appends a returned value to chosen.
// Tests find a chip or an option by its text, click there, draw one more frame, then read shown or
// chosen. The last test checks the list of string instruments without a rig.
struct PickerRig {
  std::vector<chrome::PickerOption<int>> options{{"One", false, 1}, {"Two", true, 2}, {"Three", false, 3}};
  std::vector<chrome::PickerOption<int>> others{{"Red", false, 10}, {"Blue", false, 11}};
  std::vector<int> chosen;
  // Declared last because its callback uses the members above through this: they exist before the
  // first frame and outlive the rig.
  WidgetRig rig;

  PickerRig()
      : rig([this](toolkit::Context& c) {
          if (auto v = chrome::option_picker(c, "numbers", "Two ⏷", false, std::nullopt, options))
            chosen.push_back(*v);
          ImGui::SameLine();
          if (auto v = chrome::option_picker(c, "colours", "Colour ⏷", true, "A colour", others))
            chosen.push_back(*v);
        }) {
    rig.frame();
    rig.frame();
  }
  bool shown(std::string_view text) {
    const auto texts = rig.shapes<toolkit::TextShape>();
    return std::any_of(texts.begin(), texts.end(), [&](const toolkit::TextShape& t) { return t.text == text; });
  }
  // The whole text must match, so "Two" finds the option and "Two ⏷" the chip. A miss is reported
  // but does not stop the test: the click then goes to a default point.
  Point at(std::string_view text) {
    for (const auto& t : rig.shapes<toolkit::TextShape>())
      if (t.text == text) return {t.pos.x + 3, t.pos.y + 5};
    ADD_FAILURE() << "no text " << text;
    return {};
  }
  void click(Point p) {
    rig.click(p);
    rig.frame();
  }
  void click(std::string_view text) { click(at(text)); }
};

TEST(OptionPicker, PointerAndKeys) {
  struct Case {
    const char* name;
    std::function<void(PickerRig&)> then;  // once the numbers' list is open
    std::vector<int> chosen;
  } cases[] = {
      {"an option", [](PickerRig& p) { p.click("Three"); }, {3}},
      {"the selected option", [](PickerRig& p) { p.click("Two"); }, {2}},
      {"the chip again", [](PickerRig& p) { p.click("Two ⏷"); }, {}},
      {"Escape", [](PickerRig& p) { p.rig.key(toolkit::Key::Escape); }, {}},
      {"elsewhere",
       [](PickerRig& p) {
         p.click(Point{500, 400});
       },
       {}},
  };
  for (const Case& c : cases) {
    // A new rig for each case, so chosen starts empty and no list is open.
    PickerRig p;
    EXPECT_FALSE(p.shown("Three")) << c.name;
    p.click("Two ⏷");
    ASSERT_TRUE(p.shown("Three")) << c.name;
    EXPECT_TRUE(p.chosen.empty()) << c.name;
    c.then(p);
    EXPECT_EQ(p.chosen, c.chosen) << c.name;
    p.rig.frame();
    EXPECT_FALSE(p.shown("Three")) << c.name;
    EXPECT_TRUE(p.shown("Two ⏷")) << c.name;
  }
}

TEST(OptionPicker, ListBelowTheChipAtLeastAsWide) {
  PickerRig p;
  p.click("Two ⏷");
  std::optional<Rect> chip, one, three;
  // The last rectangle holding a text's position is kept, so an enclosing one listed earlier gives
  // way to the row itself.
  for (const auto& r : p.rig.shapes<toolkit::RectShape>()) {
    for (const auto& t : p.rig.shapes<toolkit::TextShape>()) {
      if (!r.rect.contains(t.pos)) continue;
      if (t.text == "Two ⏷") chip = r.rect;
      if (t.text == "One") one = r.rect;
      if (t.text == "Three") three = r.rect;
    }
  }
  ASSERT_TRUE(chip && one && three);
  EXPECT_GT(one->top, chip->bottom);
  // With rows 24 high, for example, the gap from "One" to "Three" is 3 + 24 + 3 = 30.
  EXPECT_NEAR(three->top - one->bottom, 3 + (three->height() + 3), 0.5f);  // "Two" between, 3 apart
  EXPECT_GE(one->width(), chip->width() - 0.5f);
  EXPECT_FLOAT_EQ(one->width(), three->width());
}

TEST(OptionPicker, OnePopupAtATimeAndAnEmptyList) {
  PickerRig p;
  p.click("Two ⏷");
  ASSERT_TRUE(p.shown("One"));
  p.click("Colour ⏷");
  EXPECT_FALSE(p.shown("One"));
  EXPECT_TRUE(p.shown("Blue"));
  p.click("Blue");
  EXPECT_EQ(p.chosen, std::vector<int>{11});

  // The callback passes the member itself, so the next frame already draws the picker without
  // options. Opening and leaving it must add nothing to chosen.
  p.others.clear();
  p.click("Colour ⏷");
  p.click(Point{500, 400});
  EXPECT_EQ(p.chosen, std::vector<int>{11});
}

TEST(OptionPicker, StringInstruments) {
  const auto options = chrome::string_instrument_options(core::FingerboardInstrument::Viola);
  ASSERT_EQ(options.size(), 3u);
  EXPECT_EQ(options[0].label, "Violin (G D A E)");
  EXPECT_EQ(options[1].label, "Viola (C G D A)");
  EXPECT_EQ(options[2].label, "Cello (C G D A)");
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(options[i].selected, i == 1);
    // Each option's value equals its place in the list, so a reordered list fails here.
    EXPECT_EQ(static_cast<std::size_t>(options[i].value), i);
  }
}

}  // namespace
}  // namespace tolvarine::client::chrome
