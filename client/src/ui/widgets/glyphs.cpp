/*
 * Draws small vector pieces of the interface (glyphs, arrows, separators, a spinner and an
 * ornamental emblem) by handing shapes to the toolkit's context. The paint functions take a place
 * and a colour and keep no state. The functions that lay out an item of their own first claim its
 * rectangle and then paint into it, provided that the item and the painter are visible. Only the
 * collapsing toggle remembers anything about its use between frames: whether to show its keyboard
 * ring, and a hand-over of the focus shared by the toggles of one window, which therefore depends
 * on the order they are drawn in.
 */
#include "tolvarine/client/ui/widgets/glyphs.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {

using toolkit::Color;
using toolkit::Point;
using toolkit::Rect;

namespace {

// The line width follows the glyph's width within 1.2 to 1.8: a glyph 20 wide gets 1.6, while one
// of 15 or less stays at 1.2 so that its lines do not thin out.
toolkit::Stroke glyph_stroke(const Rect& r, Color color) { return {std::clamp(0.08f * r.width(), 1.2f, 1.8f), color}; }

// The sRGB transfer curve and, below it, its inverse, both on the range 0 to 1. Near black each
// has a straight piece in place of the power curve.
double to_linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double to_srgb(double l) { return l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055; }

}  // namespace

// A ring for the head over a half circle for the shoulders. All sizes come from h, half the width,
// so the glyph does not stretch in a rectangle that is not square.
void paint_person_glyph(toolkit::Context& context, Rect r, Color color) {
  const toolkit::Stroke stroke = glyph_stroke(r, color);
  const float cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2, h = r.width() / 2;
  context.paint({toolkit::CircleShape{{cx, cy - 0.34f * h}, 0.28f * h, {}, stroke}});
  std::vector<Point> arc;
  // Twenty steps from pi to 2 pi. With y growing downwards the sine is negative there, so the
  // points run from left to right over the top of the circle. Its highest point is at cy + 0.16 h,
  // a little below the head's lowest at cy - 0.06 h.
  for (int i = 0; i <= 20; ++i) {
    const double a = std::numbers::pi + std::numbers::pi * i / 20;
    arc.push_back({cx + 0.56f * h * static_cast<float>(std::cos(a)),
                   cy + 0.72f * h + 0.56f * h * static_cast<float>(std::sin(a))});
  }
  context.paint({toolkit::PathShape{std::move(arc), false, {}, stroke}});
}

void paint_document_glyph(toolkit::Context& context, Rect r, Color color) {
  const toolkit::Stroke stroke = glyph_stroke(r, color);
  const float g = 0.18f * r.width();
  // f is the side of the folded corner, a share of the page's width. In a square of 20, g is 3.6,
  // the page is 12.8 wide and f is about 4.35.
  const float l = r.left + g, t = r.top + g, right = r.right - g, b = r.bottom - g, f = 0.34f * (right - l);
  context.paint({toolkit::PathShape{{{l, t}, {right - f, t}, {right, t + f}, {right, b}, {l, b}}, true, {}, stroke}});
  // The fold is an open line: its ends meet the ends of the outline's slanted edge, which already
  // closes the triangle.
  context.paint({toolkit::PathShape{{{right - f, t}, {right - f, t + f}, {right, t + f}}, false, {}, stroke}});
}

// The size is fixed: 8 by 5.6 pointing down, or 5.6 by 8 pointing right. The closed points are the
// open ones with x and y swapped, so a change to one set belongs in the other too.
void paint_disclosure_triangle(toolkit::Context& context, Point c, bool expanded, Color color) {
  std::vector<Point> points =
      expanded ? std::vector<Point>{{c.x - 4.0f, c.y - 2.4f}, {c.x + 4.0f, c.y - 2.4f}, {c.x, c.y + 3.2f}}
               : std::vector<Point>{{c.x - 2.4f, c.y - 4.0f}, {c.x - 2.4f, c.y + 4.0f}, {c.x + 3.2f, c.y}};
  context.paint({toolkit::PathShape{std::move(points), true, color, {}}});
}

void paint_collapsing_arrow(toolkit::Context& context, Rect r, bool open, float grow, Color color) {
  const Point c = center(r);
  // grow is added to both half sizes, so the arrow swells about its centre: in a box of 12 by 18
  // they are 4.5 and 6.75, and with a grow of 1 they are 5.5 and 7.75.
  const float hw = 0.375f * r.width() + grow, hh = 0.375f * r.height() + grow;
  // Open: the top corners and the bottom middle. Closed: the same turned a
  // quarter about the centre so that it points right, (x, y) to (y, -x)
  // from it.
  std::vector<Point> points = open ? std::vector<Point>{{c.x - hw, c.y - hh}, {c.x + hw, c.y - hh}, {c.x, c.y + hh}}
                                   : std::vector<Point>{{c.x - hh, c.y + hw}, {c.x - hh, c.y - hw}, {c.x + hh, c.y}};
  context.paint({toolkit::PathShape{std::move(points), true, color, {}}});
}

// Reports clicked for a mouse click or, while it has the keyboard's focus, for Space or Enter.
// open only chooses the arrow that is drawn; the caller has to flip its own state.
Response collapsing_toggle(toolkit::Context& context, std::string_view key, bool open) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImGuiID id = window->GetID(key.data(), key.data() + key.size());
  const ImVec2 at = window->DC.CursorPos;
  const ImRect bb(at, ImVec2(at.x + 12, at.y + 18));
  // The layout moves on before the visibility test, so a clipped toggle still takes up its space.
  ImGui::ItemSize(bb);
  Response r;
  r.id = id;
  r.rect = {bb.Min.x, bb.Min.y, bb.Max.x, bb.Max.y};
  // A tab stop like a text field: Tab gives it the keyboard's focus.
  r.visible = ImGui::ItemAdd(bb, id, nullptr, ImGuiItemFlags_Inputable);
  if (!r.visible) return r;
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  // Set when the focus arrives by keyboard, and read at the end to draw the ring. A mouse press or
  // the loss of the focus clears it.
  bool& by_keyboard = context.memory().data<bool>(id ^ 0x5bd1e995u);
  // The toggle that Tab left, kept for the window until another takes the
  // focus (the first of the next frame when it was the last).
  unsigned& passed = context.memory().data<unsigned>(window->ID ^ 0x27d4eb2du);
  // Read before the focus can be taken below. A toggle that receives the focus in this frame is
  // thus not yet focused here and ignores the Tab press that brought it; otherwise one press would
  // run on through the toggles that follow.
  const bool focused = g.NavId == id && ImGui::IsWindowFocused() && g.ActiveId == 0;
  // A toggle that finds its own id here was reached again with no other toggle drawn in between.
  // It does not hand the focus to itself, and the request is dropped.
  const bool handed = passed != 0 && passed != id;
  if (passed != 0) passed = 0;
  if ((ImGui::GetItemStatusFlags() & ImGuiItemStatusFlags_FocusedByTabbing) || g.NavActivateInputId == id || handed) {
    ImGui::SetFocusID(id, window);
    by_keyboard = true;
  }
  r.clicked = ImGui::ButtonBehavior(bb, id, &r.hovered, &r.pressed);
  if (r.pressed) by_keyboard = false;
  if (focused && !ImGui::GetIO().WantTextInput) {
    if (toolkit::key_pressed(context, toolkit::Key::Space) || toolkit::key_pressed(context, toolkit::Key::Enter))
      r.clicked = true;
    // Tab hands the focus on to the next toggle of the window, in place of
    // the toolkit's Tab, which goes back to the window's first item while
    // nothing is typed into.
    const toolkit::Modifiers& held = toolkit::held_modifiers(context);
    if (toolkit::key_pressed(context, toolkit::Key::Tab) && !held.shift && !held.ctrl && !held.alt) {
      ImGui::NavMoveRequestCancel();
      passed = id;
      by_keyboard = false;
    }
  } else if (!focused && g.NavId != id) {
    // g refers to the live context, so a toggle that has just taken the focus finds its own id in
    // NavId and keeps its ring.
    by_keyboard = false;
  }
  hand_cursor_if(r.hovered);
  // Input is handled before this return, so clicks and keys count even when nothing is painted.
  if (!painter_visible()) return r;
  const PaletteRow row = r.pressed ? PaletteRow::StrongText : r.hovered ? PaletteRow::BodyText : PaletteRow::MutedText;
  paint_collapsing_arrow(context, r.rect, open, r.hovered || r.pressed ? 1.0f : 0.0f, palette(context, row));
  if (by_keyboard)
    context.paint({toolkit::RectShape{r.rect, {3, 3, 3, 3}, {}, {1, palette(context, PaletteRow::Accent)}}});
  return r;
}

// Four columns of a top and a bottom vertex, clear at both ends and in full colour from 18 to 82
// percent of the width; blending between the vertices makes the fade. In a band 100 wide the
// columns stand at 0, 18, 82 and 100.
toolkit::MeshShape fade_band_mesh(Rect r, Color c) {
  const float w = r.width();
  const float xs[4] = {r.left, r.left + 0.18f * w, r.left + 0.82f * w, r.right};
  const Color cs[4] = {{}, c, c, {}};
  toolkit::MeshShape mesh;
  for (int k = 0; k < 4; ++k) {
    mesh.vertices.push_back({{xs[k], r.top}, {}, cs[k]});
    mesh.vertices.push_back({{xs[k], r.bottom}, {}, cs[k]});
  }
  // Each of the three quads becomes two triangles. Vertex 2k is the top of column k and 2k + 1 its
  // bottom, so the first quad gives 0, 1, 2 and 1, 3, 2.
  for (std::uint32_t k = 0; k < 3; ++k)
    mesh.indices.insert(mesh.indices.end(), {2 * k, 2 * k + 1, 2 * k + 2, 2 * k + 1, 2 * k + 3, 2 * k + 2});
  return mesh;
}

void paint_fade_band(toolkit::Context& context, Rect r, Color c) { context.paint({fade_band_mesh(r, c)}); }

Rect hairline_separator(toolkit::Context& context) {
  // #5A491228, a translucent brown in every theme (straight alpha: taken as
  // premultiplied as it stands it would lighten, and vanish on light cards).
  static const Color kHairline = toolkit::premultiplied(0x5A, 0x49, 0x12, 0x28);
  const Response r = add_widget("##hairline", {ImGui::GetContentRegionAvail().x, 1}, Sense::Hover);
  if (r.visible && painter_visible()) context.paint({toolkit::RectShape{r.rect, {}, kHairline, {}}});
  return r.rect;
}

// Scales the border colour by its alpha of 150 in linear light and then turns it back to sRGB. A
// channel of 255 becomes 202, where scaling the stored value directly would give 150.
Color fading_rule_color(core::AppTheme theme) {
  const Color b = palette(PaletteRow::Border, theme);
  const auto ch = [](std::uint8_t v) {
    const double l = to_linear(v / 255.0) * (150.0 / 255.0);
    return static_cast<std::uint8_t>(std::clamp(std::lround(to_srgb(l) * 255), 0L, 255L));
  };
  return {ch(b.r), ch(b.g), ch(b.b), 150};
}

Rect fading_rule(toolkit::Context& context) {
  const Response r = add_widget("##fading_rule", {ImGui::GetContentRegionAvail().x, 13}, Sense::Hover);
  if (!r.visible || !painter_visible()) return r.rect;
  const Color c = fading_rule_color(effective_app_theme(context));
  // Each pair is a band's offset and height. The bands start 2.2 apart and each is 0.18 thinner
  // than the one above; the last ends at 1 + 11 + 0.6 = 12.6, inside the item's height of 13.
  static constexpr float kBands[6][2] = {{0, 1.5f},     {2.2f, 1.32f}, {4.4f, 1.14f},
                                         {6.6f, 0.96f}, {8.8f, 0.78f}, {11.0f, 0.6f}};
  for (const auto& band : kBands) {
    const float top = r.rect.top + 1 + band[0];
    paint_fade_band(context, {r.rect.left, top, r.rect.right, top + band[1]}, c);
  }
  return r.rect;
}

void paint_spinner(toolkit::Context& context, base::Point centre, float size, toolkit::Color color, double time) {
  const float radius = size / 2 - 1;
  const double start = time * 2.5;
  // The arc's length swings between 0.3 pi and 1.7 pi, so it neither vanishes nor closes into a
  // full circle, while its start turns by 2.5 radians a second. Both follow from time alone, so
  // nothing has to be stored between frames.
  const double sweep = std::numbers::pi * (1.0 + 0.7 * std::sin(time * 1.3));
  toolkit::PathShape arc;
  for (int i = 0; i <= 24; ++i) {
    const double a = start + sweep * i / 24.0;
    arc.points.push_back(
        {centre.x + radius * static_cast<float>(std::cos(a)), centre.y + radius * static_cast<float>(std::sin(a))});
  }
  arc.stroke = {3, color};
  context.paint({std::move(arc)});
}

Response spinner(toolkit::Context& context) {
  const Response r = add_widget("##spinner", {kSpinnerSize, kSpinnerSize}, Sense::Hover);
  if (!r.visible || !painter_visible()) return r;
  paint_spinner(context, center(r.rect), kSpinnerSize, faded(current_visuals(context).static_widget.text),
                context.input().time);
  // Asks for the next step of the animation. A spinner out of sight has returned above and
  // requests no frames.
  context.request_repaint_after(kSpinnerPace);
  return r;
}

// Builds the shapes in painting order without painting them: three rings, 24 spokes and, from a
// radius of 22, six upright strings. Line widths grow with the radius up to a cap; the outer
// ring's 0.06 r reaches its 6 at a radius of 100.
std::vector<toolkit::Shape> rosette_emblem_shapes(toolkit::Point c, float r, float opacity, core::AppTheme theme) {
  using Rgb = std::array<std::uint8_t, 3>;
  // By theme, in the order DarkRosewood, IvoryWhite, SonataGold, Spruce, Nocturn.
  static constexpr Rgb kOuter[] = {{210, 160, 92}, {18, 18, 20}, {28, 21, 13}, {28, 21, 13}, {14, 26, 42}};
  static constexpr Rgb kMiddle[] = {{232, 182, 101}, {86, 86, 90}, {148, 85, 23}, {148, 85, 23}, {28, 105, 196}};
  static constexpr Rgb kInner[] = {{180, 118, 58}, {88, 88, 93}, {99, 85, 70}, {99, 85, 70}, {74, 94, 118}};
  static constexpr Rgb kSpokes[] = {{232, 182, 101}, {116, 116, 122}, {125, 109, 92}, {125, 109, 92}, {110, 130, 156}};
  static constexpr Rgb kStrings[] = {{237, 228, 214}, {46, 46, 50}, {60, 48, 36}, {60, 48, 36}, {36, 54, 78}};
  // The theme's number picks the entry in all five tables, so their order must follow the enum,
  // and a new theme needs an entry in each.
  const auto t = static_cast<std::size_t>(theme);
  const long a = std::clamp(std::lround(opacity * 255.0f), 0L, 255L);
  std::vector<toolkit::Shape> out;
  // The negated test also turns away a NaN radius. An opacity too small for one step of alpha,
  // such as 0.001, rounds to 0 and gives an empty list as well.
  if (a == 0 || !(r > 0)) return out;
  // share weakens one part against the whole emblem: at an opacity of 0.5, a is 128, and a spoke's
  // 0.55 of that gives an alpha of 70.
  const auto color = [&](const Rgb& rgb, double share) {
    return toolkit::Color{rgb[0], rgb[1], rgb[2], static_cast<std::uint8_t>(std::lround(share * a))};
  };
  const auto ring = [&](float radius, float width, toolkit::Color col) {
    out.push_back({toolkit::CircleShape{c, radius, {}, {width, col}}});
  };
  ring(r, std::min(0.06f * r, 6.0f), color(kOuter[t], 1));
  ring(0.8f * r, std::min(0.03f * r, 3.5f), color(kMiddle[t], 0.8));
  ring(0.52f * r, std::min(0.04f * r, 4.5f), color(kInner[t], 0.9));
  for (int i = 0; i < 24; ++i) {
    const double angle = i * 2 * std::numbers::pi / 24;
    const auto at = [&](float d) {
      return toolkit::Point{c.x + d * static_cast<float>(std::cos(angle)),
                            c.y + d * static_cast<float>(std::sin(angle))};
    };
    // Running from 0.56 r to 0.78 r keeps the spokes between the inner ring at 0.52 r and the
    // middle one at 0.8 r.
    out.push_back(
        {toolkit::LineShape{at(0.56f * r), at(0.78f * r), {std::min(0.02f * r, 2.0f), color(kSpokes[t], 0.55)}}});
  }
  if (r >= 22) {
    static constexpr float kAt[] = {-0.55f, -0.33f, -0.11f, 0.11f, 0.33f, 0.55f};
    static constexpr float kWidth[] = {0.03f, 0.026f, 0.022f, 0.018f, 0.014f, 0.010f};
    // The strings stand 0.22 r apart, evenly about the centre, and reach a little past the outer
    // ring. Below the cap they get thinner from left to right.
    for (int k = 0; k < 6; ++k) {
      const float x = c.x + kAt[k] * r;
      out.push_back({toolkit::LineShape{
          {x, c.y - 1.05f * r}, {x, c.y + 1.05f * r}, {std::min(kWidth[k] * r, 2.2f), color(kStrings[t], 0.3)}}});
    }
  }
  return out;
}

void paint_rosette_emblem(toolkit::Context& context, toolkit::Point centre, float radius, float opacity,
                          core::AppTheme theme) {
  if (!painter_visible()) return;
  for (auto& shape : rosette_emblem_shapes(centre, radius, opacity, theme)) context.paint(std::move(shape));
}

}  // namespace tolvarine::client::ui
