/*
 * Lays the open document out in the current ImGui window, as single pages, as two-page spreads, or
 * as the strips of the chosen parts. The part view is tried first and, when it is on, replaces the
 * other two. Each page or strip takes its room from the layout cursor, paints its picture if on
 * screen, then hands its placement to the page canvas and the markup painter, so marks lie over
 * the picture. The board record carries results out: the visible share of each uncropped page
 * steers which pieces get drawn, and the part view leaves its strips and page rectangles there.
 */
#include "tolvarine/client/board/page_stack.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/board/page_canvas.hpp"
#include "tolvarine/client/board/page_plan.hpp"
#include "tolvarine/client/board/page_texture.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/ui/texts.hpp"
#include "tolvarine/core/markup/doc/page_geometry.hpp"

namespace tolvarine::client::board {
namespace {

// Compared with the rotation included, so a full-size crop turned by 90 degrees does not count as
// the whole page and takes the cropped paths.
constexpr core::DocumentCrop kWholePage{0, 0, 1, 1, 0};

// Rectangles that do not meet give one of zero size, never of negative width or height, because
// right and bottom are raised to left and top.
base::Rect intersection(base::Rect a, base::Rect b) {
  base::Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  return r;
}

// Size on screen in points at the current zoom. A page whose size is not known yet starts from 0
// by 0 rather than reading past the list.
std::pair<float, float> shown_size(const app::AppState& state, std::size_t page) {
  const auto& d = state.document;
  auto size = page < d.page_sizes.size() ? d.page_sizes[page] : std::pair<float, float>{0, 0};
  auto [w, h] = displayed_page_size(size, d.document_crop_cache);
  return {w * d.zoom, h * d.zoom};
}

// Moves the layout cursor so that an item this wide sits in the middle of
// the viewport, moved right to clear the chrome docked at the left: an item
// too wide for the view beside that chrome runs on past its right edge,
// where the view scrolls to it.
void centre_next(float width, const PageStackInput& input) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const float left = window->DC.CursorStartPos.x;
  // With a viewport 1000 wide and an item 600 wide this is 200; left chrome of 250 then wins and
  // the item starts at 250. An item 1200 wide gives 0, not -100, so its left edge stays reachable.
  const float centred = std::max(0.0f, (input.viewport.width() - width) / 2);
  window->DC.CursorPos.x = left + std::max(centred, input.left_space);
}

// Where the view piece lies when its page is shown whole in `shown`; none
// when the piece is not of this page at the zoom.
std::optional<base::Rect> view_piece_rect(const app::AppState& state, std::size_t page, base::Rect shown) {
  const auto& piece = app::record_of<records::BoardRecord>(state).view_piece;
  // The scale is compared exactly, so a piece drawn for another zoom or screen scale is left out
  // at once. The zero checks guard the divisions below.
  if (!piece || piece->page != page || piece->scale != sharp_page_scale(state) || piece->whole.width == 0 ||
      piece->whole.height == 0)
    return std::nullopt;
  // Points per pixel of the full picture. If that is 2000 pixels wide and shown 1000 points wide,
  // the factor is 0.5, and a part at x 400 with width 600 covers points 200 to 500 of the page.
  const float sx = shown.width() / static_cast<float>(piece->whole.width);
  const float sy = shown.height() / static_cast<float>(piece->whole.height);
  const render::PicturePart& p = piece->part;
  return base::Rect{shown.left + static_cast<float>(p.x) * sx, shown.top + static_cast<float>(p.y) * sy,
                    shown.left + static_cast<float>(p.x + p.width) * sx,
                    shown.top + static_cast<float>(p.y + p.height) * sy};
}

// The marks of the markup document over a shown page or strip.
void paint_marks(app::AppState& state, toolkit::Context& context, const records::PagePlacement& placement) {
  const auto& d = state.document;
  // The page index is narrowed to 16 bits further down, so a page beyond that range gets no marks
  // instead of those of a wrong page.
  if (placement.page >= d.page_sizes.size() || placement.page > 0xFFFF) return;
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // The innermost clip pushed on the draw list counts, so in the part view a strip is tested
  // against its own row; the window's clip stands in when none is pushed.
  const ImRect ui_clip = window->DrawList->_ClipRectStack.Size ? ImRect(window->DrawList->_ClipRectStack.back())
                                                               : window->ClipRect;
  const base::Rect ui{ui_clip.Min.x, ui_clip.Min.y, ui_clip.Max.x, ui_clip.Max.y};
  if (window->SkipItems || !placement.shown.intersects(ui)) return;
  paint::PagePaintInput input;
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  const base::Point pointer{mouse.x, mouse.y};
  // The pointer is passed on only while it is over this page or strip; otherwise the response
  // keeps its defaults. The hover flag lets a drag that holds an active item still count as
  // hovering the window.
  if (ImGui::IsMousePosValid(&mouse) && placement.shown.contains(pointer)) {
    input.response.hovered = ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
    input.response.pointer = pointer;
  }
  input.page_rect = placement.page_rect;
  input.clip_rect = placement.shown;
  const auto turns = core::quarter_turns_from_degrees(d.document_crop_cache.rotation_degrees);
  // The zoom is worked out from the full page's rectangle, not the visible cut, so marks keep
  // their size when the page is cropped or shown as a strip.
  input.zoom = paint::page_zoom(placement.page_rect, d.page_sizes[placement.page], turns);
  input.page_index = static_cast<std::uint16_t>(placement.page);
  paint::CanvasOutput output;
  paint::paint_page_markup(state, context, output, input);
  // Each registered handler sees the output of this page's painting, and one that returns true
  // asks for another frame.
  for (const registry::PageRequests& requests : registry::registry().page_requests())
    if (requests(state, output)) context.request_repaint();
}

// Reserves the page's room at the cursor whether or not it is on screen, since the scroll height
// depends on it; only the pictures are skipped when out of sight.
void show_page(app::AppState& state, toolkit::Context& context, std::size_t page, const PageStackInput& input) {
  auto [w, h] = shown_size(state, page);
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImVec2 at = window->DC.CursorPos;
  const ImRect bb(at, ImVec2(at.x + w, at.y + h));
  ImGui::ItemSize(bb);
  ImGui::ItemAdd(bb, 0);
  const base::Rect shown{bb.Min.x, bb.Min.y, bb.Max.x, bb.Max.y};
  const auto& crop = state.document.document_crop_cache;
  auto& b = app::record_of<records::BoardRecord>(state);
  // Only an uncropped, unturned page records its visible part, because the fractions are taken as
  // fractions of the whole page. The size checks keep the divisions below from dividing by zero.
  if (crop == kWholePage && shown.intersects(input.viewport) && shown.width() > 0 && shown.height() > 0) {
    const base::Rect seen = intersection(shown, input.viewport);
    // For a page 800 high with its top at -200 in a viewport from 0 to 600, the visible part runs
    // from 0.25 to 1.
    b.visible_parts[page] = {(seen.left - shown.left) / shown.width(), (seen.top - shown.top) / shown.height(),
                             (seen.right - shown.left) / shown.width(), (seen.bottom - shown.top) / shown.height()};
  }
  if (!window->SkipItems && ImGui::IsRectVisible(bb.Min, bb.Max)) {
    const toolkit::Color white = toolkit::rgb(255, 255, 255);
    context.paint({page_quad(b.page_textures[page].id(), shown, page_texture_uvs(crop), white)}, window->DrawList);
    // Painted after the page's own picture so that the sharp piece covers the softer one beneath
    // it. Its rectangle assumes the whole page is shown, hence the crop test.
    if (const auto rect = view_piece_rect(state, page, shown); rect && crop == kWholePage)
      context.paint({page_quad(b.view_piece->texture.id(), *rect, quarter_turn_uvs(0), white)}, window->DrawList);
    if (auto error = app::record_of<records::BoardRecord>(state).page_errors.find(page);
        error != app::record_of<records::BoardRecord>(state).page_errors.end())
      paint_page_error(context, window->DrawList, shown, page, error->second);
  }
  // No strip index marks this as a stacked page. The last rectangle is where the uncropped page
  // would lie, which reaches beyond the shown one when there is a crop.
  records::PagePlacement placement{std::nullopt, page, shown, full_page_rect(shown, crop)};
  page_canvas_ui(state, context, placement, input.viewport, *input.report);
  paint_marks(state, context, placement);
}

// Places both pages as one ImGui group, so the next row starts below the taller of the two.
void show_spread_row(app::AppState& state, toolkit::Context& context, const core::Spread& spread,
                     const PageStackInput& input) {
  auto [w1, h1] = shown_size(state, spread.first);
  // A lone page is paired with a blank of its own size, so the row is as wide as a full spread and
  // the page does not move to the middle.
  auto [w2, h2] = spread.second ? shown_size(state, *spread.second) : std::pair<float, float>{w1, h1};
  (void)h2;
  centre_next(w1 + kSpreadGap + w2, input);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, ImGui::GetStyle().ItemSpacing.y));
  ImGui::BeginGroup();
  show_page(state, context, spread.first, input);
  ImGui::SameLine(0, kSpreadGap);
  if (spread.second) {
    show_page(state, context, *spread.second, input);
  } else {
    // A lone page keeps the left half of its row.
    ImGui::Dummy(ImVec2(w2, h1));
  }
  ImGui::EndGroup();
  ImGui::PopStyleVar();
}

// The part layout for this frame's selection and page shapes, computed
// again only when either changed.
const core::PartViewLayout& part_view_layout(app::AppState& state) {
  auto& b = app::record_of<records::BoardRecord>(state);
  std::vector<float> ratios;
  ratios.reserve(state.document.page_sizes.size());
  // The ratios are height over width. A page without a width gives 0 instead of a division by
  // zero.
  for (auto [w, h] : state.document.page_sizes) ratios.push_back(w > 0 ? h / w : 0.0f);
  // Both inputs are compared by value, so a zoom or a scroll reuses the layout, while page sizes
  // that arrive or change cause a new one.
  if (!b.part_view_cache || b.part_view_cache->selection != b.part_view_selection ||
      b.part_view_cache->aspect_ratios != ratios) {
    // The score map must be present; the caller checks that first. The layout is made before the
    // ratios are moved into the cache.
    auto layout = core::layout_part_view(*b.score_map, b.part_view_selection, ratios, 0);
    b.part_view_cache = records::PartViewCache{b.part_view_selection, std::move(ratios), std::move(layout)};
  }
  // This refers into the cache, so it holds only until the cache is replaced.
  return b.part_view_cache->layout;
}

// Only right angles count as turns; another rotation value is treated as unturned.
std::uint8_t view_turns(std::uint16_t rotation_degrees) {
  switch (rotation_degrees) {
    case 90: return 1;
    case 180: return 2;
    case 270: return 3;
    default: return 0;
  }
}

// Allocates a row of the part view at the cursor, centred; its screen
// rectangle, and whether it is on screen.
std::pair<base::Rect, bool> allocate_row(float width, float height, const PageStackInput& input) {
  // This moves the cursor sideways, so it has to come before the position is read.
  centre_next(width, input);
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImVec2 at = window->DC.CursorPos;
  const ImRect bb(at, ImVec2(at.x + width, at.y + height));
  ImGui::ItemSize(bb);
  ImGui::ItemAdd(bb, 0);
  // Strips abut: the next row starts where this one ends, not at a whole point.
  window->DC.CursorPos.y = bb.Max.y;
  return {{bb.Min.x, bb.Min.y, bb.Max.x, bb.Max.y}, !window->SkipItems && ImGui::IsRectVisible(bb.Min, bb.Max)};
}

base::Rect clip_of_window() {
  const ImRect clip = ImGui::GetCurrentWindow()->ClipRect;
  return {clip.Min.x, clip.Min.y, clip.Max.x, clip.Max.y};
}

// Where the whole page lies so that `part` (page-normalised, in the view's
// orientation) fills the row; `aspect` is the page's height over its width.
base::Rect page_rect_behind(base::Rect row, base::Rect part, float aspect) {
  constexpr float kSmallestWidth = 0.0001f;
  // The width of the whole page in points. A row 600 wide showing a part 0.75 wide gives 800; with
  // a part left of 0.125 the page starts 100 left of the row, and with an aspect of 1.5 it is 1200
  // high.
  const float s = row.width() / std::max(part.width(), kSmallestWidth);
  const float left = row.left - part.left * s, top = row.top - part.top * s * aspect;
  return {left, top, left + s, top + s * aspect};
}

// The pages without a strip sit, with no size, at the top of the next page
// that has one (after the last strip for the last pages).
std::vector<base::Rect> part_view_page_rects(const std::vector<records::PartViewStripPlaced>& placed, std::size_t ready,
                                             float viewport_left, float end) {
  std::vector<std::optional<base::Rect>> unions(ready);
  for (const auto& p : placed) {
    const base::Rect r{p.left, p.top, p.right, p.bottom};
    // Several strips of one page merge into one rectangle. Indexing is in range because strips of
    // pages without a texture slot are never placed.
    auto& u = unions[p.page];
    u = u ? u->united(r) : r;
  }
  std::vector<base::Rect> rects(ready);
  float next_top = placed.empty() ? end : placed.back().bottom;
  // Walking backwards lets a page without strips take the top of the one after it. With strips on
  // pages 1 and 3 of five, page 4 sits at the last strip's bottom, page 2 at the top of page 3,
  // and page 0 at the top of page 1.
  for (std::size_t page = ready; page-- > 0;) {
    if (unions[page]) {
      rects[page] = *unions[page];
      next_top = unions[page]->top;
    } else {
      rects[page] = {viewport_left, next_top, viewport_left, next_top};
    }
  }
  return rects;
}

// Serves a pending scroll to a page, else a pending go-to, from the strips
// placed this frame.
void scroll_part_view(app::AppState& state, const core::PartViewLayout& layout,
                      const std::vector<records::PartViewStripPlaced>& placed,
                      const std::vector<std::size_t>& placed_from, const PageStackInput& input) {
  auto& b = app::record_of<records::BoardRecord>(state);
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // A page scroll wins over a go-to, which stays pending for a later frame because this branch
  // returns.
  if (b.scroll_to_page) {
    const auto target = *b.scroll_to_page;
    b.scroll_to_page.reset();
    b.scroll_settle.reset();
    for (const auto& p : placed) {
      // A target page without a strip scrolls to the next page that has one; past the last strip
      // nothing moves.
      if (p.page < target) continue;
      // Placed positions are on screen, so the offset from the viewport's top is added to the
      // current scroll: scroll 300, strip top 450 and viewport top 50 give 700.
      ImGui::SetScrollY(window, window->Scroll.y + (p.top - input.viewport.top));
      break;
    }
    return;
  }
  if (b.pending_go_to.kind == records::GoToKind::None) return;
  const records::PendingGoTo go_to = b.pending_go_to;
  // Cleared before the checks below, so a go-to that cannot be served is dropped rather than tried
  // again each frame.
  b.pending_go_to.kind = records::GoToKind::None;
  // The go-to position is relative to the crop as viewed, while the strips are looked up by height
  // on the unturned page.
  const base::Point at = crop_point_to_page(state.document.document_crop_cache, go_to.pos.x, go_to.pos.y);
  if (go_to.page > std::numeric_limits<std::uint32_t>::max() || !std::isfinite(at.y)) return;
  const auto nearest = core::nearest_part_view_strip(layout.strips, static_cast<std::uint32_t>(go_to.page), at.y);
  if (!nearest) return;
  // The search yields an index into the layout, but strips may have been skipped when placing, so
  // it is translated to an index into the placed ones.
  const auto it = std::find(placed_from.begin(), placed_from.end(), *nearest);
  if (it == placed_from.end()) return;
  const base::Rect band = placed[static_cast<std::size_t>(it - placed_from.begin())].shown;
  const float centre = (input.viewport.top + input.viewport.bottom) / 2;
  // Centres the strip's band without its header, unlike the page scroll above, which brings the
  // header's top into view.
  ImGui::SetScrollY(window, window->Scroll.y + ((band.top + band.bottom) / 2 - centre));
}

// The part view; false when it is off (nothing chosen, or no score map).
bool show_part_view(app::AppState& state, toolkit::Context& context, const PageStackInput& input) {
  auto& b = app::record_of<records::BoardRecord>(state);
  if (b.part_view_selection.empty() || !b.score_map) return false;
  const auto& layout = part_view_layout(state);
  const auto& d = state.document;
  const auto turns = view_turns(d.document_crop_cache.rotation_degrees);
  const bool turned = turns % 2 == 1;
  const ImVec2 spacing = ImGui::GetStyle().ItemSpacing;
  // Vertical spacing is zero so that a header and its band, and one strip and the next, touch. The
  // earlier spacing is kept to be put back for the canvas.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(spacing.x, 0));
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const toolkit::Color white = toolkit::rgb(255, 255, 255);
  std::vector<records::PartViewStripPlaced> placed;
  std::vector<std::size_t> placed_from;  // the layout strip of each placed one
  for (std::size_t i = 0; i < layout.strips.size(); ++i) {
    const auto& strip = layout.strips[i];
    // The layout may name a page that has no texture slot or size yet; it is skipped, which is why
    // the layout index is recorded for each placed strip.
    if (strip.page >= b.page_textures.size() || strip.page >= d.page_sizes.size()) continue;
    const auto [w, h] = d.page_sizes[strip.page];
    const float width = displayed_page_size(d.page_sizes[strip.page], d.document_crop_cache).first * d.zoom;
    // Height over width as the reader sees the page, so the two sides swap after an odd number of
    // quarter turns.
    const float aspect = turned ? w / std::max(h, 0.0001f) : h / std::max(w, 0.0001f);
    const base::Rect header = turn_norm_rect(strip.header, turns);
    const base::Rect band = turn_norm_rect(strip.band, turns);
    const float band_width = std::max(band.width(), 0.0001f);
    const toolkit::TextureId texture = b.page_textures[strip.page].id();
    // Taken before the header is allocated, so the placed strip's extent covers header and band
    // together.
    const float top = window->DC.CursorPos.y;
    if (strip.has_header) {
      const auto [row, on_screen] = allocate_row(width, width / band_width * header.height() * aspect, input);
      if (on_screen)
        paint_page_texture(context, window->DrawList, texture, intersection(row, clip_of_window()),
                           page_rect_behind(row, header, aspect), turns, white);
    }
    // The band fills the row's width and its height follows at the same scale: a row 600 wide and
    // a band 0.75 wide mean a page 800 wide, at aspect 1.5 it is 1200 high, and a band 0.1 high
    // takes 120.
    const auto [row, on_screen] = allocate_row(width, band.height() * width / band_width * aspect, input);
    const base::Rect page_rect = page_rect_behind(row, band, aspect);
    const base::Rect clip = intersection(row, clip_of_window());
    if (on_screen) paint_page_texture(context, window->DrawList, texture, clip, page_rect, turns, white);
    // The page canvas works over the row alone, at the board's spacing.
    const ImVec2 after = window->DC.CursorPos;
    ImGui::PushClipRect(ImVec2(clip.left, clip.top), ImVec2(clip.right, clip.bottom), true);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, spacing);
    ImGui::SetCursorScreenPos(ImVec2(row.left, row.top));
    ImGui::BeginGroup();
    const records::PagePlacement placement{static_cast<std::uint32_t>(i), strip.page, row, page_rect};
    page_canvas_ui(state, context, placement, input.viewport, *input.report);
    paint_marks(state, context, placement);
    ImGui::EndGroup();
    ImGui::PopStyleVar();
    ImGui::PopClipRect();
    // Undoes whatever the canvas did to the cursor, so the next strip still starts at this row's
    // bottom.
    window->DC.CursorPos = after;
    placed.push_back({row.left, top, row.right, row.bottom, row, page_rect, strip.page});
    placed_from.push_back(i);
  }
  ImGui::PopStyleVar();
  b.page_rects = part_view_page_rects(placed, b.page_textures.size(), input.viewport.left, window->DC.CursorPos.y);
  // Must run before the placed strips are moved into the record on the next line.
  scroll_part_view(state, layout, placed, placed_from, input);
  b.part_view_strips = std::move(placed);
  return true;
}

}  // namespace

// Maps a point given as fractions of the crop to fractions of the unturned page: the crop offset
// first, then the rotation undone. Uncropped at 90 degrees, (0.25, 0.5) becomes (0.5, 0.75), which
// one quarter turn in turn_norm_rect takes back.
base::Point crop_point_to_page(const core::DocumentCrop& crop, float x, float y) {
  const float px = crop.left + x * (crop.right - crop.left), py = crop.top + y * (crop.bottom - crop.top);
  switch (crop.rotation_degrees) {
    case 180: return {1 - px, 1 - py};
    case 90: return {py, 1 - px};
    case 270: return {1 - py, px};
    default: return {px, py};
  }
}

base::Rect turn_norm_rect(base::Rect r, std::uint8_t quarter_turns) {
  auto turn = [&](base::Point p) -> base::Point {
    switch (quarter_turns % 4) {
      case 1: return {1 - p.y, p.x};
      case 2: return {1 - p.x, 1 - p.y};
      case 3: return {p.y, 1 - p.x};
      default: return p;
    }
  };
  const base::Point a = turn({r.left, r.top}), c = turn({r.right, r.bottom});
  // Turning can swap which corner is the upper left, so the edges are sorted again. One quarter
  // turn takes left 0, top 0.1, right 1, bottom 0.3 to left 0.7, top 0, right 0.9, bottom 1.
  return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

void paint_page_error(toolkit::Context& context, ImDrawList* layer, base::Rect shown, std::uint64_t page,
                      const std::string& reason) {
  constexpr float kTextSize = 14, kMargin = 12;
  const std::string text = page_error_text(page, reason);
  const float width = ui::text_width(text, kTextSize);
  // Text wider than the page starts at the left margin and runs on to the right, so its beginning
  // stays readable.
  const float left = std::max(shown.left + kMargin, (shown.left + shown.right - width) / 2);
  const float top = shown.top + std::max(kMargin, shown.height() * 0.4f);
  context.paint({toolkit::TextShape{{left, top}, text, kTextSize, toolkit::rgb(176, 32, 32)}}, layer);
}

// Page indices count from zero, the text from one.
std::string page_error_text(std::uint64_t page, const std::string& reason) {
  return "Page " + std::to_string(page + 1) + " could not be shown: " + reason;
}

// A crop is enlarged to the full page's width, or to its height when turned sideways, and its
// height follows from the crop's aspect ratio: 600 wide at a ratio of 1.5 is 400 high.
std::pair<float, float> displayed_page_size(std::pair<float, float> size, const core::DocumentCrop& crop) {
  if (crop == kWholePage) return size;
  const bool turned = crop.rotation_degrees == 90 || crop.rotation_degrees == 270;
  const float width = turned ? size.second : size.first;
  return {width, width / core::page_aspect_ratio(crop, size.first, size.second)};
}

base::Rect full_page_rect(base::Rect shown, const core::DocumentCrop& crop) {
  const float cw = crop.right - crop.left, ch = crop.bottom - crop.top;
  // Written as negations so that NaN is caught along with empty and reversed crops.
  if (!(cw > 0) || !(ch > 0)) return shown;
  // A crop from 0.1 to 0.9 shown 600 wide means a full page 750 wide, starting 75 left of the
  // shown rectangle.
  const float gx = shown.width() / cw, gy = shown.height() / ch;
  const float left = shown.left - crop.left * gx, top = shown.top - crop.top * gy;
  return {left, top, left + gx, top + gy};
}

void show_page_stack(app::AppState& state, toolkit::Context& context, const PageStackInput& input) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  if (input.top_space > 0) window->DC.CursorPos.y += input.top_space;
  const std::size_t ready = app::record_of<records::BoardRecord>(state).page_textures.size();
  if (show_part_view(state, context, input)) {
    // Raising the cursor maximum lengthens the scrollable content without adding an item. No
    // spacing is taken off here because the strips were laid out with none.
    if (input.bottom_space > 0)
      window->DC.CursorMaxPos.y = std::max(window->DC.CursorMaxPos.y, window->DC.CursorPos.y + input.bottom_space);
    return;
  }
  // Without this, strips from an earlier frame would remain in the record after the part view is
  // turned off.
  app::record_of<records::BoardRecord>(state).part_view_strips.clear();
  if (input.layout.two_page()) {
    for (const auto& spread : core::two_page_spreads(ready, input.layout.cover))
      show_spread_row(state, context, spread, input);
  } else {
    for (std::size_t page = 0; page < ready; ++page) {
      centre_next(shown_size(state, page).first, input);
      show_page(state, context, page, input);
    }
  }
  if (input.bottom_space > 0) {
    // The space ends the content; the spacing after the last row is not added to it.
    const float end = window->DC.CursorPos.y - (ready > 0 ? ImGui::GetStyle().ItemSpacing.y : 0.0f);
    window->DC.CursorMaxPos.y = std::max(window->DC.CursorMaxPos.y, end + input.bottom_space);
  }
}

}  // namespace tolvarine::client::board
