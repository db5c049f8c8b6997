/*
 * Draws and measures the small parts that the library's screens and dialogs share, from button
 * styles and pills to hint fields, title rows and rating stars. The style functions just fill in
 * values from the theme, while the drawing functions place widgets at the Dear ImGui cursor and
 * pop the styles they push. Some parts are measured by one function and drawn by another, and a
 * layout holds only while both use the same text size and padding. FlowRow is the one part that
 * keeps state, for the length of a row.
 */
#include "tolvarine/client/library/pieces.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/bidi/search_field.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/texts.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"
#include "tolvarine/client/ui/widgets/library_widgets.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::library {
using toolkit::Color;
using toolkit::Context;
using toolkit::Point;
using ui::PaletteRow;

// The size is 13 for current and other tabs alike, which is also the size at which the header
// measures them with button_width.
ui::ButtonStyle tab_style(core::AppTheme theme, bool current) {
  ui::ButtonStyle s;
  s.font_size = 13;
  if (current) {
    s.fill = ui::palette(PaletteRow::Accent, theme);
    s.text_color = ui::palette(PaletteRow::OnAccentText, theme);
    s.stroke_color = ui::palette(PaletteRow::AccentHover, theme);
    s.strong = true;
  } else {
    s.fill = ui::palette(PaletteRow::CardSurface, theme);
    s.text_color = ui::palette(PaletteRow::MutedText, theme);
    s.stroke_color = ui::palette(PaletteRow::Border, theme);
  }
  return s;
}

// The warning lies in the red text alone; fill and border are those of ordinary surfaces.
ui::ButtonStyle danger_style(core::AppTheme theme) {
  const bool rosewood = theme == core::AppTheme::DarkRosewood;
  ui::ButtonStyle s;
  s.fill = ui::palette(rosewood ? PaletteRow::DeepPanel : PaletteRow::CardSurface, theme);
  s.text_color = ui::palette(PaletteRow::Red, theme);
  s.stroke_color = ui::palette(rosewood ? PaletteRow::StrongBorder : PaletteRow::Border, theme);
  s.font_size = 14;
  return s;
}

ui::Response styled_button(Context& context, std::string_view label, const ui::ButtonStyle& style) {
  return ui::themed_text_button(label, style).show(context);
}

// The text size of 12, the side padding of 12 and the height of 27 are the figures that pill_width
// and the header's layout count on, so they have to change together.
ui::Response secondary_pill_button(Context& context, std::string_view label) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const bool spruce = theme == core::AppTheme::Spruce;
  ui::ButtonStyle style;
  style.fill = spruce ? toolkit::rgb(234, 219, 192) : ui::palette(PaletteRow::DeepPanel, theme);
  style.stroke_color = spruce ? toolkit::rgb(200, 182, 154) : ui::palette(PaletteRow::Border, theme);
  style.text_color = ui::palette(PaletteRow::BodyText, theme);
  style.font_size = 12;
  ImGui::PushID("child");
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(12, 2));
  const ui::Response r = ui::TextButton{std::string(label), style, 13.5f, {0, 27}}.show(context);
  ImGui::PopStyleVar();
  ImGui::PopID();
  return r;
}

bool secondary_pill(Context& context, std::string_view label) { return secondary_pill_button(context, label).clicked; }

ui::ButtonStyle archive_accent_style(core::AppTheme theme) {
  ui::ButtonStyle s;
  s.fill = theme == core::AppTheme::Spruce ? toolkit::rgb(147, 85, 24) : ui::palette(PaletteRow::Accent, theme);
  s.text_color = ui::palette(PaletteRow::OnAccentText, theme);
  s.stroke_color = theme == core::AppTheme::DarkRosewood ? Color{56, 56, 56, 56}
                                                         : ui::palette(PaletteRow::AccentHover, theme);
  s.font_size = 16;
  s.strong = true;
  return s;
}

ui::ButtonStyle archive_neutral_style(core::AppTheme theme) {
  const bool spruce = theme == core::AppTheme::Spruce;
  ui::ButtonStyle s;
  s.fill = spruce ? toolkit::rgb(234, 219, 192) : ui::palette(PaletteRow::DeepPanel, theme);
  s.text_color = ui::palette(PaletteRow::BodyText, theme);
  s.stroke_color = ui::palette(spruce ? PaletteRow::StrongBorder : PaletteRow::Border, theme);
  s.font_size = 15;
  return s;
}

bool archive_button(Context& context, std::string_view label, const ui::ButtonStyle& style) {
  const ui::Response r = ui::themed_dialog_button(label, style).show(context);
  return r.clicked || (r.hovered && ImGui::IsMouseReleased(ImGuiMouseButton_Left));
}

bool archive_dialog_title_row(Context& context, std::string_view title) {
  bool closed = false;
  // The callback runs inside archive_title_row, so closed is settled before it is returned. The 34
  // is the width kept for the cross at the right edge.
  archive_title_row(context, title, ui::palette(context, PaletteRow::StrongText), 34,
                    [&] { closed = ui::close_cross_button(context, "##archive_dialog_close").clicked; });
  return closed;
}

ui::Response single_line_label(Context& context, std::string_view text, float size, Color color, bool always_hover) {
  // Cut in reading order, so a right-to-left text keeps its start.
  const std::string cut = ui::truncate_to_width(text, size, std::max(1.0f, ImGui::GetContentRegionAvail().x));
  const ui::Response r = ui::text_label(context, ui::bidi_display_text(cut), size, color);
  if (always_hover || cut != text) (void)ui::hover_text(context, r, ui::bidi_display_text(text));
  return r;
}

bool glow_pill(Context& context, std::string_view label) { return ui::small_glow_pill(context, label).clicked; }

// The 12 on each side matches the padding that secondary_pill_button pushes. A label 40 wide gives
// a pill of 64.
float pill_width(std::string_view label) { return ui::text_extent(label, 12).x + 2 * 12; }

// Reads the frame padding in force at the time of the call, so the width is right only if the
// button is drawn under the same padding.
float button_width(std::string_view label, float font_size) {
  return ui::text_extent(label, font_size).x + 2 * ImGui::GetStyle().FramePadding.x;
}

// Hides the hint as soon as the field has the focus, unlike hint_field, which keeps it until there
// is text.
void field_hint(Context& context, const ui::Response& field, std::string_view text, std::string_view hint,
                Color color) {
  if (!text.empty() || field.focused) return;
  paint_field_hint(context, field.rect, 8, hint, color);
}

void paint_field_hint(Context& context, toolkit::Rect field, float margin_x, std::string_view hint,
                      std::optional<Color> color) {
  if (!ui::painter_visible()) return;
  ui::HintText look = ui::serif_hint_text(context, hint);
  if (color) look.color = *color;
  // The hint is laid out first to learn its height and then centred: in a field from 100 to 128, a
  // hint 14 high starts at 107. Clipping to the field cuts off a hint that is too long for it.
  const float height = context.lay_out_text(look.text, look.size, look.family).layout.height();
  context.paint_clipped({look.at({field.left + margin_x, (field.top + field.bottom - height) / 2})}, field);
}

ui::Response hint_field(Context& context, std::string_view id, float width, std::string_view hint, std::string& text) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  ui::SearchFieldInputs in;
  in.font = ui::serif_font(context, 12.5f).font;
  in.size = 12.5f;
  in.fixed_id = std::string(id);
  in.width = width;
  in.height = 28;
  in.margin_x = 8;
  // The two colours pushed by this callback are popped after bidi_search_field returns, so the
  // count given to PopStyleColor has to follow the number of pushes here.
  in.style = [&] {
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ui::style_color(ui::palette(PaletteRow::Field, theme)));
    ImGui::PushStyleColor(ImGuiCol_TextDisabled, ui::style_color(ui::palette(PaletteRow::MutedText, theme)));
  };
  // Taken before the field moves the cursor. With the width and the height of 28 it gives the
  // rectangle in which the hint is painted.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ui::SearchFieldResponse r = ui::bidi_search_field(context, in, text);
  ImGui::PopStyleColor(2);
  ui::Response out;
  out.rect = {at.x, at.y, at.x + width, at.y + 28};
  // The hint shows over the empty field, typed into or not.
  if (text.empty()) paint_field_hint(context, out.rect, 8, hint);
  out.changed = r.changed;
  out.focused = r.focused;
  out.hovered = r.hovered;
  return out;
}

toolkit::Rect stat_tile(Context& context, std::string_view text) {
  constexpr float kSize = 11.5f, kMarginX = 8, kMarginY = 3, kRadius = 10;
  // The text size stands in for the text's height, so a tile is 11.5 + 2 * 3 = 17.5 high. The
  // widget is added before the visibility test, so a tile that is not painted still takes its
  // place in the layout.
  const ui::Response r = ui::add_widget(text, {ui::text_width(text, kSize) + 2 * kMarginX, kSize + 2 * kMarginY},
                                        ui::Sense::Hover);
  if (!ui::painter_visible()) return r.rect;
  context.paint({toolkit::RectShape{r.rect,
                                    {kRadius, kRadius, kRadius, kRadius},
                                    ui::palette(context, PaletteRow::Panel),
                                    {1, ui::palette(context, PaletteRow::Border)}}});
  ui::paint_text(context, {r.rect.left + kMarginX, r.rect.top + kMarginY}, text, kSize,
                 ui::palette(context, PaletteRow::StrongText));
  return r.rect;
}

namespace {
constexpr float kProgressGap = 8, kProgressText = 13;
}  // namespace

// Has to add up the same spinner, gap and text that progress_row draws, since the import dialog
// centres the row by this width.
float progress_row_width(std::string_view text) {
  return ui::kSpinnerSize + kProgressGap + ui::text_width(text, kProgressText);
}

void progress_row(Context& context, std::string_view text, Color color) {
  const float top = ImGui::GetCursorPosY();
  (void)ui::spinner(context);
  ImGui::SameLine(0, kProgressGap);
  // The text is lower than the spinner, so it is moved down by half the difference to stand level
  // with its middle.
  ImGui::SetCursorPosY(top + (ui::kSpinnerSize - kProgressText) / 2);
  (void)ui::text_label(context, text, kProgressText, color);
}

void archive_title_row(Context& context, std::string_view title, Color color, float controls_width,
                       const std::function<void()>& controls) {
  constexpr float kTitle = 17, kRow = 34;
  const float left = ImGui::GetCursorPosX(), top = ImGui::GetCursorPosY();
  ImGui::SetCursorPosY(top + (kRow - kTitle) / 2);
  (void)ui::text_label(context, title, kTitle, color);
  ImGui::SameLine(0, 12);
  // The controls end at the row's right edge.
  const float right = ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x;
  // With the cursor at 120 after the title, the right edge at 440 and controls 34 wide, they start
  // at 406. If the edge is at 140, they start at 120 and not at 106, so they do not cover the
  // title.
  ImGui::SetCursorPos(ImVec2(std::max(ImGui::GetCursorPosX(), right - controls_width), top));
  controls();
  // Whatever height the controls took, the row counts as 34 high: the cursor returns to its start
  // and an empty item reserves the space.
  ImGui::SetCursorPos(ImVec2(left, top));
  ImGui::Dummy(ImVec2(0, kRow));
}

// The edges are fixed once, from the cursor at construction, so the object has to be made where
// the row begins.
FlowRow::FlowRow(float spacing)
    : spacing_(spacing),
      left_(ImGui::GetCursorPosX()),
      right_(ImGui::GetCursorPosX() + std::max(1.0f, ImGui::GetContentRegionAvail().x)) {}

// To be called before each item is drawn, with that item's width. With spacing 8 and the right
// edge at 210, an item after one that ends at 150 would start at 158; 50 wide it stays, 60 wide it
// wraps. The first item is not moved, however wide it is.
void FlowRow::item(float width) {
  if (first_) {
    first_ = false;
    return;
  }
  ImGui::SameLine(0, spacing_);
  if (ImGui::GetCursorPosX() + width > right_) {
    ImGui::NewLine();
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + spacing_);
    ImGui::SetCursorPosX(left_);
  }
}

std::array<Point, 10> star_points(float x, float y, float radius) {
  std::array<Point, 10> out;
  for (int i = 0; i < 10; ++i) {
    // Starts straight up, as y grows downwards, and goes clockwise in steps of 36 degrees. For a
    // star at (10, 10) with radius 10, point 0 is the tip at (10, 0) and point 1 the notch at
    // about (12.6, 6.4).
    const double angle = i * std::numbers::pi / 5 - std::numbers::pi / 2;
    const float r = i % 2 == 0 ? radius : 0.45f * radius;
    out[static_cast<std::size_t>(i)] = {x + static_cast<float>(std::cos(angle)) * r,
                                        y + static_cast<float>(std::sin(angle)) * r};
  }
  return out;
}

void paint_star(Context& context, Point centre, float radius, bool filled, Color color) {
  const auto p = star_points(centre.x, centre.y, radius);
  if (filled) {
    // A star is not convex, so the filled one is put together from convex pieces: a pentagon
    // through the five notches and one triangle for each tip.
    toolkit::PathShape inner;
    for (std::size_t i = 1; i < 10; i += 2) inner.points.push_back(p[i]);
    inner.closed = true;
    inner.fill = color;
    context.paint({std::move(inner)});
    for (std::size_t k = 0; k < 5; ++k) {
      toolkit::PathShape tip;
      // Each tip takes the notches on its two sides, so k = 2 uses points 3, 4 and 5. For k = 0
      // the left notch is point 9, as 2 * k - 1 would wrap round in unsigned arithmetic.
      tip.points = {p[k == 0 ? 9 : 2 * k - 1], p[2 * k], p[2 * k + 1]};
      tip.closed = true;
      tip.fill = color;
      context.paint({std::move(tip)});
    }
    return;
  }
  toolkit::PathShape outline;
  outline.points.assign(p.begin(), p.end());
  // The outline is not marked as closed, so the first point is repeated to draw the last edge.
  outline.points.push_back(p[0]);
  outline.stroke = {1.1f, color};
  context.paint({std::move(outline)});
}

ui::Response rating_stars(Context& context, std::uint8_t rating, float size) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  // Room for five stars and four gaps of 2. At size 12 that is 68, and the last star, centred at
  // 62, ends exactly there.
  const ui::Response r = ui::add_widget("rating_stars", {5 * size + 8, size}, ui::Sense::Hover);
  if (!r.visible) return r;
  const float cy = (r.rect.top + r.rect.bottom) / 2;
  for (int i = 0; i < 5; ++i) {
    // Stars count from 0 here, so a rating of 3 lights stars 0, 1 and 2.
    const bool lit = rating > i;
    paint_star(context, {r.rect.left + size / 2 + static_cast<float>(i) * (size + 2), cy}, size / 2, lit,
               ui::palette(lit ? PaletteRow::Accent : PaletteRow::FaintText, theme));
  }
  return r;
}

bool rating_star_editor(Context& context, float size, std::uint8_t& rating, Color filled, Color empty) {
  bool changed = false;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, ImGui::GetStyle().ItemSpacing.y));
  for (std::uint8_t i = 1; i <= 5; ++i) {
    if (i > 1) ImGui::SameLine();
    // The five widgets share the name "star", so the pushed number is what tells their ids apart.
    ImGui::PushID(i);
    const ui::Response r = ui::add_widget("star", {size, size}, ui::Sense::Click);
    ImGui::PopID();
    const bool lit = i <= rating;
    // A star under the pointer takes the filled colour but stays an outline unless it is lit.
    paint_star(context, ui::center(r.rect), size / 2 - 1, lit, lit || r.hovered ? filled : empty);
    (void)ui::hover_text(context, r, std::to_string(i) + (i == 1 ? " star" : " stars"));
    if (r.clicked) {
      // A click on the star of the present rating clears it to 0. Stars further right are drawn
      // with the new value in this same frame: going from 4 to 2 already shows the third and
      // fourth empty.
      rating = rating == i ? 0 : i;
      changed = true;
    }
  }
  ImGui::PopStyleVar();
  return changed;
}

}  // namespace tolvarine::client::library
