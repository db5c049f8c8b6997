/*
 * Pins the colours and style values of the five app themes, first as plain data and then as what
 * reaches ImGui. The palette and the visuals are read straight from their functions, while the
 * apply tests go through a headless runner's context: applying a theme stores its name under
 * "theme" in the context's memory and writes ImGui's live style. The text widgets are then drawn
 * inside a frame and their painted shapes read back from the context. Order matters within a test,
 * because a later apply changes the same context and style that the following checks read.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstring>
#include <functional>

#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using core::AppTheme;
using ui::PaletteRow;

namespace tolvarine::client::ui {

namespace {

// Serves only to visit each theme once; lookups use the enumerator's own value, so the order here
// is free.
constexpr AppTheme kThemes[] = {AppTheme::DarkRosewood, AppTheme::IvoryWhite, AppTheme::SonataGold, AppTheme::Spruce,
                                AppTheme::Nocturn};

Color hex(std::uint32_t rrggbb) { return hex_color(rrggbb); }

// ImGui keeps channels as floats from 0 to 1, so each byte is divided by 255 first: 0xF0 becomes
// 240 / 255 = 0.9412. The tolerance of 1e-6 absorbs float rounding but is far below one byte step,
// about 0.0039, so a channel off by one still fails. Alpha is compared too.
void expect_color(const ImVec4& got, Color want, const char* what) {
  EXPECT_NEAR(got.x, want.r / 255.0f, 1e-6) << what;
  EXPECT_NEAR(got.y, want.g / 255.0f, 1e-6) << what;
  EXPECT_NEAR(got.z, want.b / 255.0f, 1e-6) << what;
  EXPECT_NEAR(got.w, want.a / 255.0f, 1e-6) << what;
}

}  // namespace

// The table has no Spruce column because the loop over all rows further down holds Spruce equal to
// Sonata Gold.
TEST(ThemePalette, ValuesPerTheme) {
  struct Case {
    PaletteRow row;
    std::uint32_t dark, ivory, gold, nocturn;  // #RRGGBB
  };
  const Case cases[] = {
      {PaletteRow::Window, 0x120F0C, 0xF2F2F4, 0xF4EEE4, 0xF0F5FA},
      {PaletteRow::CardSurface, 0x1A1613, 0xFFFFFF, 0xFAF5ED, 0xF8FBFF},
      {PaletteRow::Accent, 0xD2A05C, 0x56565A, 0x945517, 0x1C69C4},
      {PaletteRow::OnAccentText, 0x261A0E, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
      {PaletteRow::MutedText, 0x968E84, 0x58585D, 0x635546, 0x4A5E76},
      {PaletteRow::StrongBorder, 0x2E2721, 0xDEDEE3, 0xC8B69A, 0xBCCEE2},
      {PaletteRow::Red, 0xD66A54, 0xC03222, 0xB82E1E, 0xCC3434},
      {PaletteRow::Field, 0x141210, 0xE4E4E8, 0xE8DFD0, 0xE2ECF6},
  };
  for (const Case& c : cases) {
    const auto r = static_cast<int>(c.row);
    EXPECT_EQ(ui::palette(c.row, AppTheme::DarkRosewood), hex(c.dark)) << r;
    EXPECT_EQ(ui::palette(c.row, AppTheme::IvoryWhite), hex(c.ivory)) << r;
    EXPECT_EQ(ui::palette(c.row, AppTheme::SonataGold), hex(c.gold)) << r;
    EXPECT_EQ(ui::palette(c.row, AppTheme::Nocturn), hex(c.nocturn)) << r;
  }
  // The accent tint is the one translucent row, its bytes as stored.
  const Color tint[] = {{0x56, 0x46, 0x11, 36},
                        {0x1E, 0x1E, 0x20, 36},
                        {0x3A, 0x1E, 0x04, 36},
                        {0x3A, 0x1E, 0x04, 36},
                        {0x05, 0x27, 0x4F, 36}};
  // Runs over the whole palette, not just the rows in the table, so a new row has to be opaque and
  // the same in Spruce and Sonata Gold to pass.
  for (std::size_t r = 0; r < ui::kPaletteRows; ++r)
    for (AppTheme t : kThemes) {
      // The tint list is indexed by the theme's integer value, so its entries must stay in
      // enumeration order, with values 0 to 4.
      const Color c = ui::palette(static_cast<PaletteRow>(r), t);
      if (r == static_cast<std::size_t>(PaletteRow::AccentTint)) EXPECT_EQ(c, tint[static_cast<int>(t)]);
      else EXPECT_EQ(c.a, 255) << r;
      // Sonata Gold and Spruce share every colour.
      EXPECT_EQ(ui::palette(static_cast<PaletteRow>(r), AppTheme::Spruce),
                ui::palette(static_cast<PaletteRow>(r), AppTheme::SonataGold));
    }
  // A value outside the enumeration reads as Sonata Gold.
  EXPECT_EQ(ui::palette(PaletteRow::Accent, static_cast<AppTheme>(9)), hex(0x945517));
  EXPECT_EQ(ui::theme_texts(AppTheme::Nocturn).tagline, "Pale azure paper & sapphire");
  EXPECT_TRUE(ui::is_dark(AppTheme::DarkRosewood));
  EXPECT_FALSE(ui::is_dark(AppTheme::Spruce));
}

TEST(ThemeVisuals, ValuesPerTheme) {
  struct Case {
    AppTheme theme;
    Color panel, window;
    float window_rounding;
    Stroke idle_outline;
    Color pressed_text, selection;
    Stroke selection_outline;
    // Empty means the visuals carry no colour of their own here, which is not the same as carrying
    // a transparent one.
    std::optional<Color> idle_button, link;
    std::uint8_t popup_shadow_alpha;
  };
  const Case cases[] = {
      {AppTheme::DarkRosewood,
       hex(0x201C18),
       hex(0x181512),
       6,
       {0, {}},
       hex(0xFFFFFF),
       hex(0xB48C55),
       {1, hex(0xC0DEFF)},
       std::nullopt,
       std::nullopt,
       90},
      {AppTheme::IvoryWhite,
       hex(0xF2F2F4),
       hex(0xFFFFFF),
       12,
       {1, hex(0xD2D2D7)},
       hex(0xFFFFFF),
       hex(0x56565A),
       {1, hex(0xFFFFFF)},
       std::nullopt,
       std::nullopt,
       40},
      {AppTheme::SonataGold,
       hex(0xF4EEE4),
       hex(0xFAF5ED),
       12,
       {1, hex(0xD8C8B0)},
       hex(0xFFFFFF),
       hex(0x945517),
       {1, hex(0xFFFFFF)},
       std::nullopt,
       std::nullopt,
       40},
      {AppTheme::Spruce,
       hex(0xF4EEE4),
       hex(0xFAF5EC),
       12,
       {1, hex(0xC8B69A)},
       hex(0x1C150D),
       hex(0x935618),
       {1, hex(0xFFFFFF)},
       hex(0xEADBC0),
       std::nullopt,
       40},
      // The selection is the window fill 36/255 of the way toward the accent.
      {AppTheme::Nocturn,
       hex(0xF0F5FA),
       hex(0xF8FBFF),
       12,
       {1, hex(0xCCDAEA)},
       hex(0xFFFFFF),
       hex(0xD9E6F7),
       {1, hex(0x0E1A2A)},
       std::nullopt,
       hex(0x1C69C4),
       40},
  };
  for (const Case& c : cases) {
    const auto v = ui::theme_visuals(c.theme);
    SCOPED_TRACE(ui::theme_texts(c.theme).name);
    EXPECT_EQ(v.dark, c.theme == AppTheme::DarkRosewood);
    EXPECT_EQ(v.panel_fill, c.panel);
    EXPECT_EQ(v.window_fill, c.window);
    EXPECT_EQ(v.window_rounding, c.window_rounding);
    EXPECT_EQ(v.menu_rounding, 10);
    EXPECT_EQ(v.idle.outline, c.idle_outline);
    EXPECT_EQ(v.pressed.text, c.pressed_text);
    // Nocturn's red byte, worked through: 248 + (28 - 248) x 36/255 = 216.9, which rounds to 217,
    // or 0xD9.
    EXPECT_EQ(v.selection_fill, c.selection);
    EXPECT_EQ(v.selection_outline, c.selection_outline);
    EXPECT_EQ(v.idle.button_fill, c.idle_button);
    EXPECT_EQ(v.link, c.link);
    // The popup shadow has one shape for all themes; only its alpha changes, 90 in Dark Rosewood
    // and 40 in the light ones.
    EXPECT_EQ(v.popup_shadow, (ui::ShadowVisuals{{0, 6}, 18, 0, {0, 0, 0, c.popup_shadow_alpha}}));
    EXPECT_EQ(v.deepest_fill, ui::palette(PaletteRow::DeepPanel, c.theme));
    // The corner radius of the three widget states is independent of the window's, which is 6 or
    // 12 by theme.
    for (const auto* w : {&v.idle, &v.hovered, &v.pressed}) EXPECT_EQ(w->rounding, 6);
  }
  // Dark Rosewood keeps the stock dark window and hover outline; the light
  // themes keep the stock button fill except Spruce.
  const auto stock = ui::stock_visuals(true);
  const auto dark = ui::theme_visuals(AppTheme::DarkRosewood);
  EXPECT_EQ(dark.window_shadow, stock.window_shadow);
  EXPECT_EQ(dark.window_shadow, (ui::ShadowVisuals{{10, 20}, 15, 0, {0, 0, 0, 96}}));
  EXPECT_EQ(dark.hovered.outline, (Stroke{1, {150, 150, 150, 255}}));
  EXPECT_EQ(ui::theme_visuals(AppTheme::SonataGold).window_shadow, (ui::ShadowVisuals{{0, 8}, 20, 0, {0, 0, 0, 50}}));
}

TEST(ApplyAppTheme, SetsTheToolkitsStyleAndKeepsTheTheme) {
  HeadlessRunner runner;
  Context& context = runner.context();
  // Has to run before the first apply: the current theme is still empty, while the effective one
  // already falls back to a usable default.
  EXPECT_EQ(ui::current_app_theme(context), std::nullopt);
  EXPECT_EQ(ui::effective_app_theme(context), AppTheme::SonataGold);

  ui::apply_app_theme(context, AppTheme::Nocturn);
  EXPECT_EQ(ui::current_app_theme(context), AppTheme::Nocturn);
  EXPECT_EQ(context.memory().persisted("theme"), "Nocturn");
  EXPECT_EQ(ui::current_visuals(context), ui::theme_visuals(AppTheme::Nocturn));
  ImGuiStyle seen;
  // The style is copied out from inside a frame, so the checks see what a widget drawn there would
  // see.
  runner.frame_of([&](Context&) { seen = ImGui::GetStyle(); });
  // The names cross over here: ImGui's window background takes the panel fill, and its popup
  // background takes the window fill.
  expect_color(seen.Colors[ImGuiCol_WindowBg], hex(0xF0F5FA), "panel");
  expect_color(seen.Colors[ImGuiCol_PopupBg], hex(0xF8FBFF), "popup");
  expect_color(seen.Colors[ImGuiCol_Border], hex(0xCCDAEA), "border");
  // This is not the palette's Field row, which is 0xE2ECF6 in Nocturn.
  expect_color(seen.Colors[ImGuiCol_FrameBg], hex(0xDEE8F2), "field");
  expect_color(seen.Colors[ImGuiCol_Text], hex(0x142234), "text");
  expect_color(seen.Colors[ImGuiCol_TextSelectedBg], hex(0xD9E6F7), "selection");
  EXPECT_EQ(seen.WindowRounding, 12);
  EXPECT_EQ(seen.PopupRounding, 10);
  EXPECT_EQ(seen.FrameRounding, 6);
  // The border size follows the width of the idle outline: 1 in Nocturn, 0 in Dark Rosewood below.
  EXPECT_EQ(seen.FrameBorderSize, 1);
  EXPECT_EQ(seen.FramePadding.x, 10);
  EXPECT_EQ(seen.FramePadding.y, 8);
  ASSERT_NE(context.family("proportional"), nullptr);  // the fonts are installed with the theme

  // Spruce's own button fills replace the stock ones.
  ui::apply_app_theme(context, AppTheme::Spruce);
  // Read with no frame in between, so applying a theme has to write the live style at once.
  expect_color(ImGui::GetStyle().Colors[ImGuiCol_Button], hex(0xEADBC0), "button");
  expect_color(ImGui::GetStyle().Colors[ImGuiCol_ButtonActive], hex(0xDECCAC), "pressed button");

  // Dark, light and dark again: every style value of the dark base returns.
  ui::apply_app_theme(context, AppTheme::DarkRosewood);
  // Must be a copy: GetStyle returns a reference to the live style, and a reference kept here
  // would later be compared with itself.
  const ImGuiStyle first = ImGui::GetStyle();
  EXPECT_EQ(first.FrameBorderSize, 0);
  expect_color(first.Colors[ImGuiCol_HeaderActive], hex(0xB48C55), "pressed");
  ImGuiStyle stock;
  ImGui::StyleColorsDark(&stock);
  // Dark Rosewood has no idle button fill of its own, so ImGui's stock dark value must still be
  // there, byte for byte, after Spruce has set its own.
  EXPECT_EQ(std::memcmp(&first.Colors[ImGuiCol_Button], &stock.Colors[ImGuiCol_Button], sizeof(ImVec4)), 0);
  // Ivory White changes the rounding from 6 to 12 and the border from 0 to 1, so any value that
  // the dark theme failed to write again would show up below.
  ui::apply_app_theme(context, AppTheme::IvoryWhite);
  ui::apply_app_theme(context, AppTheme::DarkRosewood);
  const ImGuiStyle& again = ImGui::GetStyle();
  EXPECT_EQ(std::memcmp(first.Colors, again.Colors, sizeof(first.Colors)), 0);
  EXPECT_EQ(again.WindowRounding, first.WindowRounding);
  EXPECT_EQ(again.FrameBorderSize, first.FrameBorderSize);
  EXPECT_EQ(again.PopupRounding, first.PopupRounding);
}

TEST(ApplyAppTheme, TheKeptCopyIsReadByItsAcceptedNames) {
  struct Case {
    const char* kept;
    std::optional<AppTheme> read;
  };
  // Some themes are read under more than one name. Matching is exact about case, as the lower-case
  // "darkrosewood" shows, and neither a number nor an empty text is taken for a theme.
  const Case cases[] = {
      {"Spruce", AppTheme::Spruce},
      {"TexturedSpruce", AppTheme::Spruce},
      {"Soundboard", AppTheme::SonataGold},
      {"cyanotype", AppTheme::Nocturn},
      {"darkrosewood", std::nullopt},
      {"2", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    // A new context for each case, so no earlier read can influence the result.
    Context context;
    context.memory().set_persisted("theme", c.kept);
    EXPECT_EQ(ui::current_app_theme(context), c.read) << c.kept;
    // The second read must agree with the first even when the name was refused, whether or not the
    // result is remembered in between.
    EXPECT_EQ(ui::current_app_theme(context), c.read) << c.kept << " (read again)";
  }
  // A copy replaced after it was read is read afresh.
  HeadlessRunner runner;
  Context& context = runner.context();
  ui::apply_app_theme(context, AppTheme::IvoryWhite);
  EXPECT_EQ(ui::current_app_theme(context), AppTheme::IvoryWhite);
  // The stored text is changed behind the theme's back, without an apply. Ivory White was read
  // just before, so a remembered result has to be dropped once the text differs. "Nocturne" is one
  // more accepted name.
  context.memory().set_persisted("theme", "Nocturne");
  EXPECT_EQ(ui::current_app_theme(context), AppTheme::Nocturn);
}

TEST(ThemedTextWidgets, CodeCharacters) {
  struct Case {
    std::string_view text;
    std::size_t limit;
    std::string_view kept;
    bool ran_out;
  };
  // Collecting stops only when the kept characters exceed the limit, so a cut text holds limit + 1
  // of them: limit 15 keeps the 16 letters A to P. For "abc" with limit 2 the result is false
  // although nothing is left, because the third letter already went over.
  const Case cases[] = {
      {"ab-12 cd", 15, "AB12CD", true},
      {"room \u0661\u0662 \u00E9x", 15, "ROOMX", true},  // Arabic-Indic digits and é are dropped
      {"abcdefghijklmnopqrstu", 15, "ABCDEFGHIJKLMNOP", false},
      {"abc", 2, "ABC", false},
      {"", 0, "", true},
  };
  for (const Case& c : cases) {
    // The text already in the output must survive and must not count toward the limit, or "abc"
    // with limit 2 would stop at two letters.
    std::string out = "#";
    EXPECT_EQ(ui::collect_code_chars(c.text, out, c.limit), c.ran_out) << c.text;
    EXPECT_EQ(out, "#" + std::string(c.kept)) << c.text;
  }
}

TEST(ThemedTextWidgets, ThemedColoursInAFrame) {
  HeadlessRunner runner;
  Context& context = runner.context();
  // No theme is applied at first, so the fonts have to be installed separately before text can be
  // drawn.
  ui::install_font_definitions(context);
  // Draws one frame with a single window and returns the shapes by value, so a result stays valid
  // after later frames.
  auto shapes_of = [&](const std::function<void(Context&)>& body) {
    runner.frame_of([&](Context& c) {
      ImGui::Begin("w");
      body(c);
      ImGui::End();
    });
    return context.shapes();
  };
  // No theme yet: Sonata Gold's accent.
  auto label = shapes_of([](Context& c) { ui::small_accent_label(c, "New"); });
  // The label's text is the only entry, so the window's own background is not among the context's
  // shapes.
  ASSERT_EQ(label.size(), 1u);
  EXPECT_EQ(std::get<TextShape>(label[0].shape.kind).color, hex(0x945517));
  EXPECT_EQ(std::get<TextShape>(label[0].shape.kind).size, 11);

  for (AppTheme t : {AppTheme::DarkRosewood, AppTheme::Nocturn}) {
    ui::apply_app_theme(context, t);
    auto tag = shapes_of([](Context& c) { ui::themed_text_block(c, "Violin", {1, 2, 3, 255}); });
    ASSERT_EQ(tag.size(), 2u);
    const auto& frame = std::get<RectShape>(tag[0].shape.kind);
    const bool dark = t == AppTheme::DarkRosewood;
    EXPECT_EQ(frame.fill, dark ? hex(0x141110) : hex(0xF8FBFF));
    EXPECT_EQ(frame.stroke, (Stroke{1, dark ? hex(0x2E2721) : hex(0xCCDAEA)}));
    // The text sits 8 in from the left and 3 down from the top of its frame, which is painted
    // first so that it lies beneath.
    EXPECT_EQ(std::get<TextShape>(tag[1].shape.kind).pos, (Point{frame.rect.left + 8, frame.rect.top + 3}));
  }

  // The badge stays dark and translucent in a light theme, 6 in from the corner.
  ui::apply_app_theme(context, AppTheme::IvoryWhite);
  auto badge = shapes_of([](Context& c) { ui::paint_resume_badge(c, {100, 50, 300, 200}); });
  ASSERT_EQ(badge.size(), 2u);
  const auto& pill = std::get<RectShape>(badge[0].shape.kind);
  EXPECT_EQ(pill.fill, (Color{0, 0, 0, 168}));
  // From the given rectangle's top right corner at (300, 50): 300 - 6 = 294 and 50 + 6 = 56.
  EXPECT_FLOAT_EQ(pill.rect.right, 294);
  EXPECT_FLOAT_EQ(pill.rect.top, 56);
  // Half the height as corner radius gives fully round ends whatever the text height is.
  EXPECT_FLOAT_EQ(pill.rounding.nw, pill.rect.height() / 2);
  const auto& text = std::get<TextShape>(badge[1].shape.kind);
  EXPECT_EQ(text.text, "Resume");
  EXPECT_EQ(text.color, hex(0xEDE4D6));
  EXPECT_EQ(text.pos, (Point{pill.rect.left + 6, pill.rect.top + 2}));
}

}  // namespace tolvarine::client::ui
