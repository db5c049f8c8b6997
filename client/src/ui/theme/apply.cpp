#include "tolvarine/client/ui/theme/apply.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::ui {
namespace {

using core::AppTheme;
using toolkit::Color;
using toolkit::Stroke;

constexpr unsigned kKeptThemeId = 0x7F0A7502;
constexpr unsigned kVisualsId = 0x7F0A7503;
const std::string kThemeKey = "theme";

// The kept text and what it reads as, so that a restored entry is decoded
// once and later reads cost one lookup.
struct KeptTheme {
  std::string text;
  std::optional<AppTheme> theme;
};

constexpr Color grey(std::uint8_t v, std::uint8_t a = 255) { return {v, v, v, a}; }
constexpr Color kWhite = grey(255);
constexpr Color kBlack{0, 0, 0, 255};
constexpr Color shadow_black(std::uint8_t a) { return {0, 0, 0, a}; }

// `from` moved `amount`/255 of the way toward `to`, each channel rounded and
// kept in 0..255.
Color toward(Color from, Color to, int amount) {
  auto mix = [amount](std::uint8_t a, std::uint8_t b) {
    const double v = a + (static_cast<double>(b) - a) * amount / 255.0;
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
  };
  return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

// Premultiplied bytes as the straight-alpha colour the toolkit's style holds.
ImVec4 straight(Color c) {
  if (c.a == 0) return ImVec4(0, 0, 0, 0);
  const float a = c.a / 255.0f;
  return ImVec4(c.r / 255.0f / a, c.g / 255.0f / a, c.b / 255.0f / a, a);
}

void apply_light(ThemeVisuals& v, AppTheme t) {
  const bool spruce = t == AppTheme::Spruce;
  v.panel_fill = palette(PaletteRow::Window, t);
  v.window_fill = spruce ? Color{0xFA, 0xF5, 0xEC, 255} : palette(PaletteRow::CardSurface, t);
  v.window_outline = {1, palette(PaletteRow::Border, t)};
  v.window_rounding = 12;
  v.window_shadow = {{0, 8}, 20, 0, shadow_black(50)};
  v.popup_shadow = {{0, 6}, 18, 0, shadow_black(40)};
  v.menu_rounding = 10;
  v.deepest_fill = palette(PaletteRow::DeepPanel, t);
  v.static_widget.fill = palette(PaletteRow::Panel, t);
  v.static_widget.text = palette(PaletteRow::BodyText, t);
  v.idle.fill = palette(PaletteRow::CardSurface, t);
  v.idle.outline = {1, palette(spruce ? PaletteRow::StrongBorder : PaletteRow::Border, t)};
  v.idle.text = palette(PaletteRow::BodyText, t);
  v.hovered.fill = palette(PaletteRow::Panel, t);
  v.hovered.outline = {1, palette(PaletteRow::Accent, t)};
  v.hovered.text = palette(PaletteRow::Accent, t);
  v.pressed.fill = palette(PaletteRow::Accent, t);
  v.pressed.outline = {1, palette(PaletteRow::AccentHover, t)};
  v.pressed.text = spruce ? palette(PaletteRow::StrongText, t) : kWhite;
  for (WidgetVisuals* w : {&v.idle, &v.hovered, &v.pressed}) w->rounding = 6;
  if (spruce) {
    v.idle.button_fill = Color{0xEA, 0xDB, 0xC0, 255};
    v.hovered.button_fill = Color{0xF0, 0xE3, 0xCB, 255};
    v.pressed.button_fill = Color{0xDE, 0xCC, 0xAC, 255};
    v.open.button_fill = Color{0xDE, 0xCC, 0xAC, 255};
  }
  v.selection_fill = palette(PaletteRow::Accent, t);
  v.selection_outline = {1, kWhite};
  if (spruce) v.selection_fill = {0x93, 0x56, 0x18, 255};
  if (t == AppTheme::Nocturn) {
    v.selection_fill = toward(v.window_fill, palette(PaletteRow::Accent, t), 36);
    v.selection_outline = {1, palette(PaletteRow::StrongText, t)};
    v.link = palette(PaletteRow::Accent, t);
  }
}

void apply_dark(ThemeVisuals& v, AppTheme t) {
  v.panel_fill = {0x20, 0x1C, 0x18, 255};
  v.window_fill = {0x18, 0x15, 0x12, 255};
  v.window_outline = {1, palette(PaletteRow::Border, t)};
  v.popup_shadow = {{0, 6}, 18, 0, shadow_black(90)};
  v.menu_rounding = 10;
  v.deepest_fill = palette(PaletteRow::DeepPanel, t);
  v.static_widget.fill = {0x20, 0x1C, 0x18, 255};
  v.static_widget.text = palette(PaletteRow::StrongText, t);
  v.idle.fill = {0x2D, 0x28, 0x23, 255};
  v.idle.text = palette(PaletteRow::BodyText, t);
  v.hovered.fill = {0x41, 0x3A, 0x32, 255};
  v.hovered.text = palette(PaletteRow::AccentHover, t);
  v.pressed.fill = {0xB4, 0x8C, 0x55, 255};
  v.pressed.text = kWhite;
  for (WidgetVisuals* w : {&v.idle, &v.hovered, &v.pressed}) w->rounding = 6;
  v.selection_fill = {0xB4, 0x8C, 0x55, 255};
}

}  // namespace

ThemeVisuals stock_visuals(bool dark) {
  ThemeVisuals v;
  v.dark = dark;
  const Color panel = dark ? grey(27) : grey(248);
  const Color text = dark ? grey(140) : grey(80);
  v.panel_fill = panel;
  v.window_fill = panel;
  v.window_outline = {1, dark ? grey(60) : grey(190)};
  v.window_rounding = 6;
  v.window_shadow = {{10, 20}, 15, 0, shadow_black(dark ? 96 : 25)};
  v.popup_shadow = {{6, 10}, 8, 0, shadow_black(dark ? 96 : 25)};
  v.menu_rounding = 6;
  v.deepest_fill = dark ? grey(10) : kWhite;
  v.static_widget = {panel, {1, dark ? grey(60) : grey(190)}, text, 2, std::nullopt};
  v.idle = {dark ? grey(60) : grey(230), {0, {}}, dark ? grey(180) : grey(60), 2, std::nullopt};
  v.hovered = {
      dark ? grey(70) : grey(220), {1, dark ? grey(150) : grey(105)}, dark ? grey(240) : kBlack, 3, std::nullopt};
  v.pressed = {dark ? grey(55) : grey(165), {1, dark ? kWhite : kBlack}, dark ? kWhite : kBlack, 2, std::nullopt};
  v.open = {dark ? grey(45) : grey(220), {1, dark ? grey(30) : grey(160)}, dark ? grey(210) : kBlack, 2, std::nullopt};
  v.selection_fill = dark ? Color{0, 92, 128, 255} : Color{144, 209, 255, 255};
  v.selection_outline = {1, dark ? Color{0xC0, 0xDE, 0xFF, 255} : Color{0, 83, 125, 255}};
  return v;
}

ThemeVisuals theme_visuals(AppTheme theme) {
  const AppTheme t = static_cast<AppTheme>(theme_index(theme));
  ThemeVisuals v = stock_visuals(is_dark(t));
  if (is_dark(t)) apply_dark(v, t);
  else apply_light(v, t);
  return v;
}

const ThemeSpacing& theme_spacing() {
  static const ThemeSpacing spacing{
      {{{12, kProportional}, {18, kProportional}, {20, kProportional}, {32, kProportional}, {16, kMonospace}}},
      6,
      {10, 8},
      0.3f,
  };
  return spacing;
}

const TextStyleFont& text_style(TextStyle style) {
  return theme_spacing().text_styles[static_cast<std::size_t>(style)];
}

std::optional<AppTheme> current_app_theme(toolkit::Context& context) {
  auto& memory = context.memory();
  const std::string* text = memory.find_persisted(kThemeKey);
  if (!text) return std::nullopt;
  if (auto* kept = memory.find<KeptTheme>(kKeptThemeId); kept && kept->text == *text) return kept->theme;
  std::optional<AppTheme> theme = core::app_theme_from_spelling(*text);
  if (!theme)
    std::fprintf(stderr, "[Tolvarine] the kept theme \"%s\" is not a theme; using Sonata Gold\n", text->c_str());
  memory.data<KeptTheme>(kKeptThemeId) = {*text, theme};
  return theme;
}

AppTheme effective_app_theme(toolkit::Context& context) {
  return current_app_theme(context).value_or(AppTheme::SonataGold);
}

toolkit::Color palette(toolkit::Context& context, PaletteRow row) { return palette(row, effective_app_theme(context)); }

void store_app_theme(toolkit::Context& context, AppTheme theme) {
  const std::string name(core::enum_name(theme));
  context.memory().set_persisted(kThemeKey, name);
  context.memory().data<KeptTheme>(kKeptThemeId) = {name, theme};
}

void write_style(ImGuiStyle& style, const ThemeVisuals& v, const ThemeSpacing& spacing) {
  // Every colour starts again from the stock ones of the base, so nothing of
  // an earlier theme stays.
  ImGuiStyle stock;
  if (v.dark) ImGui::StyleColorsDark(&stock);
  else ImGui::StyleColorsLight(&stock);
  std::copy(std::begin(stock.Colors), std::end(stock.Colors), std::begin(style.Colors));
  auto set = [&style](ImGuiCol col, Color c) { style.Colors[col] = straight(c); };
  set(ImGuiCol_WindowBg, v.panel_fill);
  set(ImGuiCol_MenuBarBg, v.panel_fill);
  set(ImGuiCol_PopupBg, v.window_fill);
  set(ImGuiCol_Border, v.window_outline.color);
  for (ImGuiCol col : {ImGuiCol_FrameBg, ImGuiCol_FrameBgHovered, ImGuiCol_FrameBgActive, ImGuiCol_ScrollbarBg})
    set(col, v.deepest_fill);
  for (ImGuiCol col : {ImGuiCol_TitleBg, ImGuiCol_TitleBgActive, ImGuiCol_TitleBgCollapsed})
    set(col, v.static_widget.fill);
  set(ImGuiCol_Text, v.static_widget.text);
  if (v.idle.button_fill) set(ImGuiCol_Button, *v.idle.button_fill);
  if (v.hovered.button_fill) set(ImGuiCol_ButtonHovered, *v.hovered.button_fill);
  if (v.pressed.button_fill) set(ImGuiCol_ButtonActive, *v.pressed.button_fill);
  set(ImGuiCol_Header, v.selection_fill);
  set(ImGuiCol_HeaderHovered, v.hovered.fill);
  set(ImGuiCol_HeaderActive, v.pressed.fill);
  set(ImGuiCol_TextSelectedBg, v.selection_fill);
  style.WindowRounding = v.window_rounding;
  style.PopupRounding = v.menu_rounding;
  style.FrameRounding = v.idle.rounding;
  style.GrabRounding = v.idle.rounding;
  style.TabRounding = v.idle.rounding;
  style.WindowBorderSize = v.window_outline.width;
  style.PopupBorderSize = v.window_outline.width;
  style.FrameBorderSize = v.idle.outline.width;
  style.FramePadding = ImVec2(spacing.button_padding.x, spacing.button_padding.y);
}

void apply_app_theme(toolkit::Context& context, AppTheme theme) {
  store_app_theme(context, theme);
  install_font_definitions(context);
  const ThemeVisuals visuals = theme_visuals(theme);
  context.memory().data<ThemeVisuals>(kVisualsId) = visuals;
  context.make_current();
  ImGuiStyle style = ImGui::GetStyle();
  write_style(style, visuals, theme_spacing());
  ImGui::GetStyle() = style;
}

const ThemeVisuals& current_visuals(toolkit::Context& context) {
  if (auto* applied = context.memory().find<ThemeVisuals>(kVisualsId)) return *applied;
  return context.memory().data<ThemeVisuals>(kVisualsId, theme_visuals(effective_app_theme(context)));
}

}  // namespace tolvarine::client::ui
