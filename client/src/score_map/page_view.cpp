/*
 * Draws one page of a score map, turns drags on its lines into map edits and clicks into a band
 * selection, and builds the stepper and buttons that go with it. Each frame score_map_page_view
 * reserves the page rectangle, paints the image, reads the drags, then the click, and draws the
 * map last so that it shows this frame's result. A drag in progress changes only a preview; its
 * release reaches the editor. Map positions are fractions of the page, scaled to the screen for
 * drawing and back for input. system_drag_handles feeds both hit testing and drawing, so the lines
 * seen are the lines that can be grabbed.
 */
#include "tolvarine/client/score_map/page_view.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/board/page_texture.hpp"
#include "tolvarine/client/crop/crop_dialog.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/core/score_map/lookups.hpp"

namespace tolvarine::client::score_map {
namespace {

using base::Point;
using base::Rect;
using toolkit::Color;
using ui::PaletteRow;

constexpr float kMaxWidth = 520, kMaxHeight = 600;
constexpr float kGrab = 6;        // half the height of a line's hit zone
constexpr float kClipMargin = 6;  // the drawing may reach past the page
constexpr Color kHeaderFill{41, 41, 41, 30};
constexpr Color kBandLabel = toolkit::rgb(60, 50, 40);

// A drag on its way to the map. While final is false the edit shapes only the preview of this
// frame; once true it goes to the editor.
struct PendingEdit {
  core::ScoreMapEdit edit;
  bool final = false;
};

// Turns a handle and its new page fraction into the edit for its kind. SystemEdge breaks out of
// the switch so that the last return serves it and the function has a value on every path.
core::ScoreMapEdit handle_edit(const DragHandle& h, std::uint32_t page, float value) {
  switch (h.kind) {
    case DragHandle::Kind::BandBoundary: return core::MoveBandLine{page, h.system, h.boundary, value};
    case DragHandle::Kind::HeaderLine: return core::SetHeaderTop{page, h.system, value};
    case DragHandle::Kind::SystemEdge: break;
  }
  return core::MoveSystemEdge{page, h.system, h.edge, value};
}

// Scales the handle's fractions to the screen and widens the line by kGrab on both sides. On a
// page at top 0 and 600 high, a horizontal handle at 0.5 lies at y 300 and is hit from 294 to 306.
Rect hit_zone(const DragHandle& h, const Rect& page) {
  const float w = page.width(), ht = page.height();
  if (h.horizontal) {
    const float y = page.top + h.position * ht;
    return {page.left + h.span_start * w, y - kGrab, page.left + h.span_end * w, y + kGrab};
  }
  const float x = page.left + h.position * w;
  return {x - kGrab, page.top + h.span_start * ht, x + kGrab, page.top + h.span_end * ht};
}

// The same handle keeps its identity across frames while the map moves it.
ImGuiID handle_id(const DragHandle& h, std::uint32_t page) {
  // The position stays out of the key: an ID that changed with it would make ImGui lose the active
  // drag. Band lines share one edge value and differ by boundary.
  const std::string key = "score_map_handle/" + std::to_string(page) + "/" + std::to_string(static_cast<int>(h.kind)) +
                          "/" + std::to_string(static_cast<int>(h.edge)) + "/" + std::to_string(h.system) + "/" +
                          std::to_string(h.boundary);
  return ImGui::GetID(key.c_str());
}

// The drags of this frame over the page's lines; the last handle that
// yields an edit wins.
std::optional<PendingEdit> drag_handles(const core::PageMap& page_map, const Rect& page) {
  const ImGuiIO& io = ImGui::GetIO();
  std::optional<PendingEdit> pending;
  for (std::uint32_t s = 0; s < page_map.systems.size(); ++s)
    for (const DragHandle& h : system_drag_handles(s, page_map.systems[s])) {
      const Rect zone = hit_zone(h, page);
      const ImGuiID id = handle_id(h, page_map.index);
      // A horizontal handle whose span has shrunk to nothing still gets a box one pixel wide.
      const ImRect bb(ImVec2(zone.left, zone.top), ImVec2(std::max(zone.right, zone.left + 1), zone.bottom));
      // ItemAdd makes this handle the last item, which IsItemDeactivated below refers to. It
      // returns false for a box that is clipped away, which then takes no input.
      if (!ImGui::ItemAdd(bb, id)) continue;
      bool hovered = false, held = false;
      (void)ImGui::ButtonBehavior(bb, id, &hovered, &held);
      // On the frame of the release held is already false, so this check is what lets the drag
      // yield its last edit, the one marked final.
      const bool ended = ImGui::IsItemDeactivated();
      if (hovered || held) ImGui::SetMouseCursor(h.horizontal ? ImGuiMouseCursor_ResizeNS : ImGuiMouseCursor_ResizeEW);
      // Hovering alone changes only the cursor. ImGui marks a missing mouse by huge negative
      // coordinates, which would clamp to 0 and throw the line to the page's edge.
      if (!(held || ended) || !ImGui::IsMousePosValid(&io.MousePos)) continue;
      // The inverse of hit_zone: with the page at top 0 and 600 high, a mouse at y 450 gives 0.75.
      // The sides are at least 1 by score_map_page_size, so the division never meets zero.
      const float v = h.horizontal ? (io.MousePos.y - page.top) / page.height()
                                   : (io.MousePos.x - page.left) / page.width();
      pending = PendingEdit{handle_edit(h, page_map.index, std::clamp(v, 0.0f, 1.0f)), ended && !held};
    }
  return pending;
}

// The band under a click, searched system by system.
void pick_band(score_map::ScoreMapEditor& editor, const core::PageMap* page_map, const Rect& page, Point at) {
  // Cleared first, so that a click beside the bands, or on a page without a map, deselects.
  editor.has_selection = false;
  if (!page_map) return;
  const float x = (at.x - page.left) / page.width(), y = (at.y - page.top) / page.height();
  for (std::uint32_t s = 0; s < page_map->systems.size(); ++s) {
    const auto& system = page_map->systems[s];
    // The system's bounds give the left and right limits for its bands. All limits are inclusive,
    // so a click exactly on the line shared by two bands goes to the one listed first.
    if (!(system.bounds.left <= x && x <= system.bounds.right)) continue;
    for (std::uint32_t b = 0; b < system.bands.size(); ++b)
      if (system.bands[b].top <= y && y <= system.bands[b].bottom) {
        editor.has_selection = true;
        editor.selected_system = s;
        editor.selected_band = b;
        return;
      }
  }
}

Rect on_page(const Rect& page, float left, float top, float right, float bottom) {
  return {page.left + left * page.width(), page.top + top * page.height(), page.left + right * page.width(),
          page.top + bottom * page.height()};
}

// Paints header, markings, bands, frame and handles of a system in this order, so that later
// shapes lie over earlier ones and the handles stay visible. The page map must belong to the given
// map, whose instruments supply the band labels.
void draw_page_map(toolkit::Context& context, const score_map::ScoreMapEditor& editor, const core::ScoreMap& map,
                   const core::PageMap& page_map, const Rect& page, core::AppTheme theme) {
  const Color accent = ui::palette(PaletteRow::Accent, theme);
  for (std::uint32_t s = 0; s < page_map.systems.size(); ++s) {
    const auto& system = page_map.systems[s];
    // Red reaches the system's frame and handles; markings and the picked band keep the accent.
    const Color color = system.needs_review ? ui::palette(PaletteRow::Red, theme) : accent;
    const auto& bounds = system.bounds;
    if (system.header) {
      const auto& h = *system.header;
      context.paint({toolkit::RectShape{on_page(page, h.left, h.top, h.right, h.bottom), {}, kHeaderFill, {}}});
    }
    for (const auto& m : system.markings) {
      Rect r = on_page(page, m.rect.left, m.rect.top, m.rect.right, m.rect.bottom);
      // Widened after scaling, so the gap between mark and outline is the same at every page size.
      r = {r.left - 1.5f, r.top - 1.5f, r.right + 1.5f, r.bottom + 1.5f};
      context.paint({toolkit::RectShape{r, {2, 2, 2, 2}, {}, {1, accent}}});
    }
    for (std::uint32_t b = 0; b < system.bands.size(); ++b) {
      const auto& band = system.bands[b];
      const Rect r = on_page(page, bounds.left, band.top, bounds.right, band.bottom);
      const bool picked = editor.has_selection && editor.selected_system == s && editor.selected_band == b;
      context.paint({toolkit::RectShape{
          r, {}, instrument_band_color(band.instrument_id), picked ? toolkit::Stroke{2, accent} : toolkit::Stroke{}}});
      const core::Instrument* instrument = core::find_score_instrument(map, band.instrument_id);
      // A band whose ID matches no instrument shows a question mark, and an empty abbreviation
      // falls back to the name. The label's width is measured next so that it can end 4 pixels
      // before the band's right side.
      const std::string label = !instrument ? "?" : !instrument->abbrev.empty() ? instrument->abbrev : instrument->name;
      const float width = ui::text_extent(label, 10).x;
      context.paint({toolkit::TextShape{{r.right - 4 - width, r.top + 2}, label, 10, kBandLabel}});
    }
    context.paint({toolkit::RectShape{
        on_page(page, bounds.left, bounds.top, bounds.right, bounds.bottom), {}, {}, {1.5f, color}}});
    for (const DragHandle& h : system_drag_handles(s, system)) {
      Point a, b;
      if (h.horizontal) {
        const float y = page.top + h.position * page.height();
        a = {page.left + h.span_start * page.width(), y};
        b = {page.left + h.span_end * page.width(), y};
      } else {
        const float x = page.left + h.position * page.width();
        a = {x, page.top + h.span_start * page.height()};
        b = {x, page.top + h.span_end * page.height()};
      }
      context.paint({toolkit::LineShape{a, b, {1, color}}});
      const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
      // The grip in the middle of the line is 18 by 4 pixels, turned for vertical lines. The zone
      // that reacts is larger, as hit_zone covers the whole span.
      const Point half = h.horizontal ? Point{9, 2} : Point{2, 9};
      context.paint({toolkit::RectShape{
          {mid.x - half.x, mid.y - half.y, mid.x + half.x, mid.y + half.y}, {2, 2, 2, 2}, color, {}}});
    }
  }
}

}  // namespace

std::vector<DragHandle> system_drag_handles(std::uint32_t system, const core::SystemMap& map) {
  const auto& r = map.bounds;
  using K = DragHandle::Kind;
  // The edges come first because ImGui gives the mouse to the first item submitted under it: where
  // a band line or header line lies on a system edge, the edge is grabbed.
  std::vector<DragHandle> out = {
      {K::SystemEdge, core::SystemEdge::Top, system, 0, r.top, true, r.left, r.right},
      {K::SystemEdge, core::SystemEdge::Bottom, system, 0, r.bottom, true, r.left, r.right},
      {K::SystemEdge, core::SystemEdge::Left, system, 0, r.left, false, r.top, r.bottom},
      {K::SystemEdge, core::SystemEdge::Right, system, 0, r.right, false, r.top, r.bottom},
  };
  // Boundary b is the bottom of band b, with band b + 1 below it, so three bands give boundaries 0
  // and 1. Adding on the left keeps an empty list from wrapping, as size() - 1 would.
  for (std::size_t b = 0; b + 1 < map.bands.size(); ++b)
    out.push_back(DragHandle{K::BandBoundary, core::SystemEdge::Top, system, static_cast<std::uint32_t>(b),
                             map.bands[b].bottom, true, r.left, r.right});
  // Edge and boundary are mere fillers here; handle_edit ignores both for this kind.
  if (map.header)
    out.push_back({K::HeaderLine, core::SystemEdge::Top, system, 0, map.header->top, true, r.left, r.right});
  return out;
}

// The color depends on the ID alone, so an instrument keeps it across systems and pages. IDs that
// differ by a multiple of 8 share one: 3 and 11 both take 0xAB47BC.
toolkit::Color instrument_band_color(std::uint16_t id, std::uint8_t alpha) {
  static constexpr std::uint32_t kColors[] = {0xD69E2E, 0x4285F4, 0x34A853, 0xAB47BC,
                                              0xEA4335, 0x00ACC1, 0x7CB342, 0xFF7043};
  const std::uint32_t c = kColors[id % 8];
  // Each cast keeps the low byte of the shifted value: 0xD69E2E splits into 214, 158 and 46.
  return toolkit::premultiplied(static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                static_cast<std::uint8_t>(c), alpha);
}

// Takes the smaller ratio so that both limits hold and the proportions stay. A page of 600 by 800
// has the ratios 0.87 and 0.75 and becomes 450 by 600. Small pages grow too: 260 by 200 becomes
// 520 by 400. A side of zero or less gives scale 1 and a result of at least 1 by 1.
toolkit::Point score_map_page_size(float w, float h) {
  const float scale = w > 0 && h > 0 ? std::min(kMaxWidth / w, kMaxHeight / h) : 1.0f;
  return {std::max(w * scale, 1.0f), std::max(h * scale, 1.0f)};
}

void score_map_page_view(toolkit::Context& context, score_map::ScoreMapEditor& editor, const ScoreMapEditorView& view) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const Point size = score_map_page_size(view.page_width, view.page_height);
  // The rectangle itself senses nothing: the lines and the page's click
  // zone over it do.
  ImGui::Dummy(ImVec2(size.x, size.y));
  // Must follow the Dummy directly, since GetItemRectMin speaks of the last item submitted.
  const Rect page{ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y, ImGui::GetItemRectMin().x + size.x,
                  ImGui::GetItemRectMin().y + size.y};
  ImDrawList* layer = ImGui::GetWindowDrawList();
  // The last argument intersects this with the clip already in force, so the drawing stays inside
  // its window. The matching pop comes after the last paint.
  layer->PushClipRect(ImVec2(page.left - kClipMargin, page.top - kClipMargin),
                      ImVec2(page.right + kClipMargin, page.bottom + kClipMargin), true);
  if (view.page_image)
    context.paint({board::page_quad(*view.page_image, page, board::page_texture_uvs({0, 0, 1, 1, 0}),
                                    toolkit::rgb(255, 255, 255))});
  else context.paint({toolkit::RectShape{page, {}, toolkit::rgb(255, 255, 255), {}}});

  // Null when the map has no entry for this page; then there are no drags and a click only clears
  // the selection.
  const core::PageMap* page_map = core::find_page_map(editor.map, editor.page);
  std::optional<PendingEdit> pending;
  if (page_map) pending = drag_handles(*page_map, page);

  // The page takes clicks; the lines over it only drags.
  const ImGuiID page_id = ImGui::GetID("score_map_page");
  const ImRect bb(ImVec2(page.left, page.top), ImVec2(page.right, page.bottom));
  // Submitted after the handles on purpose: a press on a line already belongs to that line and
  // does not count as a click on the page.
  if (ImGui::ItemAdd(bb, page_id)) {
    bool hovered = false, held = false;
    const ImGuiIO& io = ImGui::GetIO();
    if (ImGui::ButtonBehavior(bb, page_id, &hovered, &held) && ImGui::IsMousePosValid(&io.MousePos))
      pick_band(editor, page_map, page, {io.MousePos.x, io.MousePos.y});
  }

  std::optional<core::ScoreMap> preview;
  // Each frame of a drag applies its edit to the unchanged editor map, so moves do not add up and
  // a whole drag ends in one edit. If the edit yields no map, the editor's own is drawn.
  if (pending && !pending->final) {
    if (auto moved = core::apply_score_map_edit(editor.map, pending->edit)) preview = std::move(*moved);
  } else if (pending) {
    (void)score_map::apply_score_map_edit(editor, pending->edit);
  }
  const core::ScoreMap& shown = preview ? *preview : editor.map;
  // Looked up again, because shown may be the preview and a final edit may have changed what
  // page_map pointed into.
  if (const core::PageMap* p = core::find_page_map(shown, editor.page))
    draw_page_map(context, editor, shown, *p, page, theme);
  layer->PopClipRect();
}

std::string page_label(const score_map::ScoreMapEditor& editor) {
  const std::uint32_t count = std::max<std::uint32_t>(editor.map.page_count, 1);
  const core::PageMap* page_map = core::find_page_map(editor.map, editor.page);
  const std::size_t n = page_map ? page_map->systems.size() : 0;
  const bool check = page_map && std::any_of(page_map->systems.begin(), page_map->systems.end(),
                                             [](const core::SystemMap& s) { return s.needs_review; });
  // Pages count from 0 inside and from 1 on screen; the sum is widened so that the highest index
  // does not wrap. Page 2 of 12 with one doubtful system reads "Page 3 of 12 · 1 system · check
  // this page". That ending must stay last, as page_stepper looks for it.
  return "Page " + std::to_string(std::uint64_t{editor.page} + 1) + " of " + std::to_string(count) + " \u00B7 " +
         std::to_string(n) + " system" + (n == 1 ? "" : "s") + (check ? " \u00B7 check this page" : "");
}

void page_stepper(toolkit::Context& context, score_map::ScoreMapEditor& editor) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const ui::ButtonStyle secondary = about::secondary_button_style(theme);
  const std::uint32_t count = std::max<std::uint32_t>(editor.map.page_count, 1);
  const std::uint32_t last = editor.map.page_count == 0 ? 0 : editor.map.page_count - 1;
  const ui::Response back = score_map_button(context, crop::kPreviousPage, secondary, editor.page > 0, {44, 34});
  ui::hover_text(context, back, "Previous page");
  if (back.clicked) {
    // The button is enabled only above page 0, so the subtraction cannot wrap. The minimum brings
    // back a page beyond the end: from page 9 of a map with 5 pages it goes to 4.
    editor.page = std::min(editor.page - 1, last);
    // The selection is a pair of indices into the old page's systems and bands, which would point
    // at something else on the new page.
    editor.has_selection = false;
  }
  ImGui::SameLine();
  // Read after the click of this frame.
  const std::string label = page_label(editor);
  const bool check = label.ends_with("check this page");
  const Point extent = ui::text_extent(label, 12.5f);
  // Read before the Dummy, which moves the cursor on.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(extent.x + 8, 34));
  context.paint({toolkit::TextShape{{at.x + 4, at.y + (34 - extent.y) / 2},
                                    label,
                                    12.5f,
                                    ui::palette(check ? PaletteRow::Red : PaletteRow::BodyText, theme)}});
  ImGui::SameLine();
  const ui::Response next = score_map_button(context, crop::kNextPage, secondary,
                                             std::uint64_t{editor.page} + 1 < count, {44, 34});
  ui::hover_text(context, next, "Next page");
  if (next.clicked) {
    editor.page = std::min(editor.page + 1, last);
    editor.has_selection = false;
  }
}

ui::ButtonStyle score_map_danger_style(core::AppTheme theme) {
  struct Row {
    std::uint32_t fill, text, border;
  };
  static constexpr Row kRows[] = {
      {0x141110, 0xD66A54, 0x2E2721},  // DarkRosewood
      {0xFFFFFF, 0xC03222, 0xD2D2D7},  // IvoryWhite
      {0xFAF5ED, 0xB82E1E, 0xD8C8B0},  // SonataGold
      {0xFAF5ED, 0xB82E1E, 0xD8C8B0},  // Spruce
      {0xF8FBFF, 0xCC3434, 0xCCDAEA},  // Nocturn
  };
  // The rows must stand in the order of ui::theme_index, and a further theme needs a row of its
  // own.
  const Row& row = kRows[ui::theme_index(theme)];
  ui::ButtonStyle style;
  style.fill = toolkit::hex_color(row.fill);
  style.text_color = toolkit::hex_color(row.text);
  style.stroke_color = toolkit::hex_color(row.border);
  style.font_size = 14;
  return style;
}

ui::Response score_map_button(toolkit::Context& context, std::string_view label, const ui::ButtonStyle& style,
                              bool enabled, toolkit::Point min_size) {
  ui::ButtonStyle shown = style;
  if (!enabled) {
    shown.fill = ui::with_alpha(style.fill, 0x66);
    shown.text_color = ui::with_alpha(style.text_color, 0x66);
    shown.stroke_color = ui::with_alpha(style.stroke_color, 0x66);
  }
  ui::TextButton button = ui::themed_text_button(label, shown);
  button.min_size = {min_size.x, std::max(min_size.y, 34.0f)};
  // Begin and End must be paired even for an enabled button, as ImGui keeps a stack of these
  // states.
  ImGui::BeginDisabled(!enabled);
  ui::Response r = button.show(context);
  ImGui::EndDisabled();
  // Callers such as page_stepper act on clicked without testing the range again, so a disabled
  // button must never report one.
  r.clicked = r.clicked && enabled;
  return r;
}

}  // namespace tolvarine::client::score_map
