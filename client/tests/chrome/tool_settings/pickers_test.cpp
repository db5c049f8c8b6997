// The tool settings pickers and the page colour swatches in headless frames:
// clicks, the chosen values, the colours per theme.
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"

#include <gtest/gtest.h>

#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/screen_pieces.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;

namespace tolvarine::client::chrome {
namespace {

// The rectangle painted with the given text inside it.
std::optional<Rect> box_of(WidgetRig& rig, std::string_view text) {
  // The text is matched to its box by position: the first rectangle in paint order that contains
  // the text's position. A text found outside every rectangle is passed over and the next equal
  // one is tried. Nothing comes back when no such pair exists, so the tests assert on the result
  // before they click its middle.
  for (const auto& t : rig.shapes<toolkit::TextShape>()) {
    if (t.text != text) continue;
    for (const auto& r : rig.shapes<toolkit::RectShape>())
      if (r.rect.contains(t.pos)) return r.rect;
  }
  return std::nullopt;
}

TEST(Pickers, OpacityText) {
  EXPECT_EQ(chrome::opacity_text(0.5f), "50%");
  // 26 / 255 is 10.196 percent, so the fraction of a percent is dropped from the text.
  EXPECT_EQ(chrome::opacity_text(26.0f / 255), "10%");
  EXPECT_EQ(chrome::opacity_text(1.0f), "100%");
}

// The widgets read voice, fraction and prefix by reference, and a click changes none of them. Each
// click is therefore judged against the same starting choice: "B" after "½" gives {"", "B"}, not
// {"½", "B"}.
TEST(Pickers, VoicesAndBarreChips) {
  std::uint8_t voice = 2;
  std::optional<std::uint8_t> voice_clicked;
  std::string fraction = "", prefix = "C";
  std::optional<std::pair<std::string, std::string>> chips;
  // The results are stored just when a widget returns one, so the frames painted after a click
  // don't wipe it before the test reads it.
  WidgetRig rig([&](toolkit::Context& c) {
    if (auto v = chrome::voice_picker(c, voice)) voice_clicked = v;
    if (auto b = chrome::barre_chips(c, fraction, prefix)) chips = b;
  });
  rig.frame();
  rig.frame();
  // The chosen voice is filled with its colour and written in black.
  bool bass_selected = false;
  for (const auto& t : rig.shapes<toolkit::TextShape>())
    if (t.text == "Bass") bass_selected = t.color == toolkit::Color{0, 0, 0, 255};
  EXPECT_TRUE(bass_selected);
  const auto bass = box_of(rig, "Bass");
  ASSERT_TRUE(bass);
  // Clicking the voice that is already chosen still returns it: the picker reports the click, not
  // a change.
  rig.click(middle(*bass));  // the chosen voice again
  EXPECT_EQ(voice_clicked, 2);
  const auto half = box_of(rig, "½");
  ASSERT_TRUE(half);
  rig.click(middle(*half));
  EXPECT_EQ(chips, (std::pair<std::string, std::string>{"½", "C"}));
  const auto b = box_of(rig, "B");
  ASSERT_TRUE(b);
  rig.click(middle(*b));
  EXPECT_EQ(chips, (std::pair<std::string, std::string>{"", "B"}));
}

// "1/2" is not the spelling "½" that the chips use, so it marks none of them, and "Full" then
// shows its unchosen fill instead of the chosen one that an empty fraction gives.
TEST(Pickers, FixedColoursOfDarkRosewood) {
  struct Case {
    core::AppTheme theme;
    std::string fraction;
    toolkit::Color full_fill;
  } cases[] = {
      {core::AppTheme::DarkRosewood, "", toolkit::Color{210, 160, 92, 255}},
      {core::AppTheme::DarkRosewood, "1/2", toolkit::Color{20, 17, 16, 255}},  // no chip chosen
      {core::AppTheme::IvoryWhite, "", ui::palette(ui::PaletteRow::Accent, core::AppTheme::IvoryWhite)},
  };
  for (const Case& c : cases) {
    WidgetRig rig([&](toolkit::Context& ctx) { chrome::barre_chips(ctx, c.fraction, "C"); });
    rig.theme(c.theme);
    rig.frame();
    rig.frame();
    toolkit::Color fill{};
    // With no early exit, the last rectangle painted around "Full" decides the fill, whereas
    // box_of takes the first.
    for (const auto& t : rig.shapes<toolkit::TextShape>())
      if (t.text == "Full")
        for (const auto& r : rig.shapes<toolkit::RectShape>())
          if (r.rect.contains(t.pos)) fill = r.fill;
    EXPECT_EQ(fill, c.full_fill) << c.fraction;
  }
}

// The "None" chip stands for the empty string, both as the current value and as the result of a
// click. "HP" equals no single chip, so nothing is filled for it.
TEST(Pickers, ArticulationChips) {
  struct Case {
    std::string articulation;
    const char* selected;  // the chip filled in the accent, if any
    const char* click;
    std::string chosen;
  } cases[] = {
      {"", "None", "H", "H"},
      {"H", "H", "None", ""},
      {"S", "S", "S", "S"},  // the chosen one again
      {"HP", nullptr, "P", "P"},
  };
  // No theme is set on this rig, so the expected accent relies on the rig starting in SonataGold.
  const toolkit::Color accent = ui::palette(ui::PaletteRow::Accent, core::AppTheme::SonataGold);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.articulation);
    std::optional<std::string> chosen;
    WidgetRig rig([&](toolkit::Context& ctx) {
      if (auto a = chrome::articulation_chips(ctx, c.articulation)) chosen = a;
    });
    rig.frame();
    rig.frame();
    std::vector<std::string> labels, filled;
    // Every painted text is collected, so a missing, extra or reordered chip fails the comparison
    // below.
    for (const auto& t : rig.shapes<toolkit::TextShape>()) {
      labels.push_back(t.text);
      EXPECT_EQ(t.size, 11) << t.text;
      for (const auto& r : rig.shapes<toolkit::RectShape>())
        if (r.rect.contains(t.pos) && r.fill == accent) filled.push_back(t.text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"None", "H", "P", "S"}));
    EXPECT_EQ(filled, c.selected ? std::vector<std::string>{c.selected} : std::vector<std::string>{});
    const auto box = box_of(rig, c.click);
    ASSERT_TRUE(box);
    rig.click(middle(*box));
    // An empty optional differs from an optional that holds "", so the click on "None" must really
    // return a value.
    EXPECT_EQ(chosen, c.chosen);
  }
}

TEST(Swatches, ChosenAndClicked) {
  std::optional<std::array<std::uint8_t, 3>> current = std::array<std::uint8_t, 3>{0xF4, 0xEC, 0xD8};
  bool custom = false;
  std::optional<std::array<std::uint8_t, 3>> chosen;
  WidgetRig rig([&](toolkit::Context& c) { ui::page_colour_swatches(c, current, custom, chosen); });
  rig.frame();
  rig.frame();
  // A swatch paints no name to look for, so the name is turned into its colour through the table
  // and the rectangle with that opaque fill is taken.
  const auto stroke_of = [&](std::string_view name) {
    for (const auto& r : rig.shapes<toolkit::RectShape>()) {
      const auto& rows = ui::kPageColourSwatches;
      for (const auto& s : rows)
        if (s.name == name && r.fill == toolkit::Color{s.rgb[0], s.rgb[1], s.rgb[2], 255}) return r.stroke;
    }
    return toolkit::Stroke{};
  };
  EXPECT_EQ(stroke_of("Parchment").width, 2);
  EXPECT_EQ(stroke_of("Pure White").width, 1);
  // The widget sees this flag by reference at the next frame. Parchment then loses its wide stroke
  // although current still holds its colour.
  custom = true;
  rig.frame();
  EXPECT_EQ(stroke_of("Parchment").width, 1);
  std::optional<Rect> parchment;
  for (const auto& r : rig.shapes<toolkit::RectShape>())
    if (r.fill == toolkit::Color{0xF4, 0xEC, 0xD8, 255}) parchment = r.rect;
  ASSERT_TRUE(parchment);
  rig.click(middle(*parchment));
  EXPECT_EQ(chosen, current);  // the chosen one again stores the same colour
}

}  // namespace
}  // namespace tolvarine::client::chrome
