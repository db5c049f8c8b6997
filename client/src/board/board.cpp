#include "tolvarine/client/board/board.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/page_stack.hpp"
#include "tolvarine/client/chrome/board_scroll.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/instrument_toolbars.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/pills/tip_pill.hpp"
#include "tolvarine/client/chrome/tool_settings/top_rows.hpp"
#include "tolvarine/client/paint/flash_spots.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/toolkit/touch.hpp"
#include "tolvarine/client/ui/texts.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/core/markup/doc/page_geometry.hpp"
#include "tolvarine/core/records/stored.hpp"

namespace tolvarine::client::board {
namespace {

constexpr const char* kScrollAreaId = "board_scroll";
constexpr const char* kInsetMemoryId = "board_chrome_inset";
constexpr const char* kScrollAreaMemoryId = "board_scroll_area";
constexpr const char* kDragMemoryId = "board_drag_scroll";
constexpr const char* kTopRowsMemoryId = "board_top_rows";
// The space between the chrome's rows and the pages below them.
constexpr float kChromeInsetGap = 12;

// The tallest the rows over the board can be, for the key it was laid out
// for, and the inset last given.
struct InsetRecord {
  std::optional<chrome::TopRowsKey> key;
  float tallest = 0;
  float inset = 0;
};

float viewport_top(const records::BoardRecord& b) { return b.board_viewport ? b.board_viewport->top : 0.0f; }

float max_scroll_y(const ImGuiWindow* area) { return std::max(area->ScrollMax.y, 0.0f); }

// The furthest a scroll set now can take `area`: the area measures its range
// as it begins, from the content laid out in it up to then (the last frame's
// before it begins, this frame's once it has), and clamps the scroll to it.
// Its `ScrollMax` lags a frame behind that, so a scroll set before the area
// begins, just after its first frame, would be clamped to nothing.
float scroll_limit_y(const ImGuiWindow* area) {
  const float content = std::floor(area->DC.CursorMaxPos.y - area->DC.CursorStartPos.y);
  return std::max(content + 2 * area->WindowPadding.y - area->InnerRect.GetHeight(), 0.0f);
}

// The offset the area will show next: a scroll asked for earlier in this
// frame, else the current one.
float next_scroll_y(const ImGuiWindow* area) {
  return area->ScrollTarget.y < FLT_MAX ? area->ScrollTarget.y : area->Scroll.y;
}

// Requested and keyboard scrolling of `area`, whose pages' tops (in its
// content) are `tops`: the pending scroll in viewport heights and the arrow
// keys, and Page Down and Page Up, which turn to the top of the next or
// previous page (the part view, a run of strips, moves by most of the view
// instead). The scroll set, in points.
float scroll_by_keys(records::BoardRecord& b, toolkit::Context& context, ImGuiWindow* area,
                     const std::vector<float>& tops, float inset) {
  const float viewport_height = b.viewport_size ? b.viewport_size->second : 0.0f;
  float delta = b.pending_scroll_viewports * viewport_height;
  b.pending_scroll_viewports = 0;
  const bool strips = !b.part_view_strips.empty();
  delta += key_scroll_delta(context, viewport_height, strips);
  const int page_steps = strips ? 0 : page_key_steps(context);
  if (page_steps != 0) {
    const float from = next_scroll_y(area);
    const float to = page_key_offset(tops, from + delta, inset, page_steps);
    delta = std::min(to, scroll_limit_y(area) + 1) - from;
  }
  if (delta != 0) {
    const float from = next_scroll_y(area);
    const float to = std::clamp(from + delta, 0.0f, scroll_limit_y(area));
    if (to != from) {
      ImGui::SetScrollY(area, to);
      context.request_repaint();
      return to - from;
    }
  }
  return 0;
}

// Turns a page-normalised position of the stored orientation into the view's.
base::Point to_view_rotation(base::Point p, std::uint8_t quarter_turns) {
  switch (quarter_turns) {
    case 1: return {1 - p.y, p.x};
    case 2: return {1 - p.x, 1 - p.y};
    case 3: return {p.y, 1 - p.x};
    default: return p;
  }
}

// Fits the zoom so that the span of a pending go-to fills the viewport's
// width; drops a go-to to a page that is not ready.
void fit_pending_go_to(app::AppState& state, float viewport_width) {
  auto& b = app::record_of<records::BoardRecord>(state);
  auto& d = state.document;
  if (b.pending_go_to.kind == records::GoToKind::None) return;
  // A follower's own zoom span wins over the presenter's.
  std::optional<float> span = registry::presentation_role(state).own_zoom_span;
  if (!span && b.pending_go_to.kind == records::GoToKind::PositionAndSpan) span = b.pending_go_to.span;
  const auto page = b.pending_go_to.page;
  if (span && std::isfinite(*span) && *span > 0 && viewport_width > 0 && page < d.page_sizes.size()) {
    const auto rotation = d.document_crop_cache.rotation_degrees;
    const float width = rotation == 90 || rotation == 270 ? d.page_sizes[page].second : d.page_sizes[page].first;
    if (std::isfinite(width) && width > 0) {
      const float zoom = std::clamp(viewport_width / (*span * width), 0.25f, 5.0f);
      // A new zoom is rendered again once it has settled, like any other.
      if (zoom != d.zoom) d.zoom_changed_at = toolkit::Clock::now();
      d.zoom = zoom;
    }
  }
  if (page >= b.page_textures.size()) b.pending_go_to.kind = records::GoToKind::None;
}

// How far into the view the chrome docked at its left edge reaches: the
// tool rail there, and the notation toolbar beside it, each with a gap.
float docked_chrome_width(toolkit::Context& context, const base::Rect& viewport) {
  constexpr float kGap = 8;
  float edge = viewport.left;
  for (const char* name : {"tool_rail", "notation_toolbar"}) {
    const std::optional<base::Rect> r = chrome::find_rect(context, name);
    if (!r || r->left > edge + 2 * kGap || r->bottom < viewport.top || r->top > viewport.bottom) continue;
    edge = std::max(edge, r->right + kGap);
  }
  return edge - viewport.left;
}

// The zoom at which the pages of the layout just chosen fill the board's
// free width side by side: the current page's spread in two pages, the page
// alone in one, between the chrome docked at the left and the view's right
// edge, a gap from each.
void fit_chosen_layout(app::AppState& state, const records::EffectiveLayout& layout, const base::Rect& viewport,
                       float left_space) {
  constexpr float kGap = 8;
  auto& b = app::record_of<records::BoardRecord>(state);
  if (!b.fit_layout) return;
  b.fit_layout = false;
  const auto& d = state.document;
  if (d.page_sizes.empty() || !b.part_view_selection.empty()) return;
  const auto width_of = [&](std::size_t page) {
    return displayed_page_size(d.page_sizes[page], d.document_crop_cache).first;
  };
  const std::size_t page = std::min<std::size_t>(d.current_page, d.page_sizes.size() - 1);
  float width = width_of(page), gaps = 0;
  if (layout.two_page()) {
    for (const core::Spread& spread : core::two_page_spreads(d.page_sizes.size(), layout.cover)) {
      if (spread.first != page && spread.second != page) continue;
      // A lone page keeps the left half of its row.
      width = width_of(spread.first) + width_of(spread.second.value_or(spread.first));
      gaps = kSpreadGap;
    }
  }
  const float room = viewport.width() - left_space - kGap - gaps;
  if (!(width > 0) || !(room > 0)) return;
  chrome::set_document_zoom(state, std::clamp(room / width, 0.25f, 5.0f));
}

void board_scroll_body(app::AppState& state, toolkit::Context& context, const records::EffectiveLayout& layout,
                       float inset, records::BoardFrameReport& report) {
  auto& b = app::record_of<records::BoardRecord>(state);
  ImGuiWindow* area = ImGui::GetCurrentWindow();
  const base::Rect viewport{area->InnerRect.Min.x, area->InnerRect.Min.y, area->InnerRect.Max.x, area->InnerRect.Max.y};
  b.board_viewport = viewport;
  b.viewport_size = std::pair{viewport.width(), viewport.height()};
  fit_pending_go_to(state, viewport.width());
  // Framing for an audience, the stack gets the viewfinder's margin above
  // and below, in even points.
  float margin = 0;
  const registry::BoardRoomPart& room = registry::registry().board_room_part();
  if (const float wanted = room.viewfinder_margin ? room.viewfinder_margin(state, viewport) : 0.0f; wanted > 0)
    margin = std::max(2 * std::round(wanted / 2), 0.0f);
  if (!b.viewfinder_margin || std::abs(*b.viewfinder_margin - margin) > 1.5f) b.viewfinder_margin = margin;
  if (std::abs(*b.viewfinder_margin - b.applied_top_space) > 0.5f) {
    ImGui::SetScrollY(area, next_scroll_y(area) + (*b.viewfinder_margin - b.applied_top_space));
    chrome::skip_board_scroll_motion(context);
    b.applied_top_space = *b.viewfinder_margin;
  }
  const float docked = docked_chrome_width(context, viewport);
  fit_chosen_layout(state, layout, viewport, docked);
  PageStackInput input{*b.viewfinder_margin + inset, *b.viewfinder_margin, docked, viewport, layout, &report};
  show_page_stack(state, context, input);
}

// A drag that starts on the board and that no widget takes moves the
// content with the pointer.
void drag_to_scroll(toolkit::Context& context, ImGuiWindow* area) {
  bool& dragging = context.memory().data<bool>(ImHashStr(kDragMemoryId), false);
  // A press on no widget holds the area's own id (ImGui's window grab).
  const ImGuiID active = GImGui->ActiveId;
  const bool free = active == 0 || active == area->MoveId;
  if (ImGui::IsMouseClicked(ImGuiMouseButton_Left))
    dragging = ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows) && free;
  if (!ImGui::IsMouseDown(ImGuiMouseButton_Left)) dragging = false;
  if (!dragging || !free) return;
  const ImVec2 delta = ImGui::GetIO().MouseDelta;
  if (delta.x != 0) ImGui::SetScrollX(area, area->Scroll.x - delta.x);
  if (delta.y != 0) ImGui::SetScrollY(area, next_scroll_y(area) - delta.y);
}

// The point of the pages between the fingers of this frame's pinch,
// measured before the pages are laid out at the pinch's zoom.
std::optional<records::ViewSpot>& pinch_spot(toolkit::Context& context) {
  return context.memory().data<std::optional<records::ViewSpot>>(ImHashStr("board_pinch_spot"));
}

// A change of zoom or of the board's size keeps the point the user looks at
// in its place: the one between the fingers for a pinch, under the pointer
// for Ctrl+scroll, the view's centre otherwise. `keyed` is the keys' scroll
// the area took as it began this frame, kept on top of the spot's. True
// when the content was moved back this frame.
bool keep_view_anchor(app::AppState& state, toolkit::Context& context, ImGuiWindow* area, bool requested, float keyed) {
  auto& b = app::record_of<records::BoardRecord>(state);
  if (!b.board_viewport) return false;
  const base::Rect viewport = *b.board_viewport;
  records::ViewAnchor& last = b.view_anchor;
  bool scrolled = false;
  for (const auto& event : context.input().events) scrolled |= std::holds_alternative<toolkit::ScrollEvent>(event);
  const float zoom = state.document.zoom;
  const bool resized = std::abs(last.viewport.width() - viewport.width()) > 0.5f ||
                       std::abs(last.viewport.height() - viewport.height()) > 0.5f;
  // A pinch's spot holds until its zoom has settled (the scroll bars that
  // come or go with it resize the view a frame later).
  const std::optional<records::ViewSpot> pinch = pinch_spot(context);
  if (last.zoom > 0 && (last.zoom != zoom || resized) && !requested) {
    const std::optional<records::ViewSpot>& spot = pinch                                         ? pinch
                                                   : (scrolled || last.scrolled) && last.pointer ? last.pointer
                                                                                                 : last.centre;
    if (spot) {
      if (const auto shift = records::view_spot_shift(*spot, b.page_rects, viewport)) {
        ImGui::SetScrollX(area, std::max(area->Scroll.x + shift->x, 0.0f));
        ImGui::SetScrollY(area, std::max(area->Scroll.y + shift->y + keyed, 0.0f));
        chrome::skip_board_scroll_motion(context);
        context.request_repaint();
        // The same spots, shown at the new zoom once the scroll is applied.
        last.zoom = zoom;
        last.viewport = viewport;
        last.scrolled = scrolled;
        return true;
      }
    }
  }
  pinch_spot(context).reset();
  last.zoom = zoom;
  last.viewport = viewport;
  last.scrolled = scrolled;
  const base::Point centre{(viewport.left + viewport.right) / 2, (viewport.top + viewport.bottom) / 2};
  last.centre = records::view_spot(b.page_rects, viewport, centre);
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  const base::Point pointer{mouse.x, mouse.y};
  last.pointer.reset();
  if (ImGui::IsMousePosValid(&mouse) && viewport.contains(pointer))
    last.pointer = records::view_spot(b.page_rects, viewport, pointer);
  return false;
}

}  // namespace

std::uint64_t spread_of_page(const records::EffectiveLayout& layout, std::uint64_t page) {
  if (!layout.two_page()) return page;
  if (!layout.cover) return page / 2;
  return page == 0 ? 0 : (page - 1) / 2 + 1;
}

records::EffectiveLayout effective_layout(const app::AppState& state) {
  using Kind = chrome::PresentationRole::Kind;
  const chrome::PresentationRole role = chrome::presentation_role(state);
  const bool cover = app::record_of<records::ToolbarState>(state).two_page_cover_page;
  switch (role.kind) {
    case Kind::None: break;
    case Kind::Following: {
      // A follower shows the presenter's layout once it is known.
      if (!role.presenter_layout) return {core::PageViewMode::Single, cover};
      const auto& p = *role.presenter_layout;
      return {p.book       ? core::PageViewMode::Book
              : p.two_page ? core::PageViewMode::TwoPage
                           : core::PageViewMode::Single,
              p.cover_alone};
    }
    case Kind::Presenting: {
      return {
          role.presented_two_page && !role.two_page_blocked ? core::PageViewMode::TwoPage : core::PageViewMode::Single,
          cover};
    }
  }
  return {app::record_of<records::ToolbarState>(state).page_view_mode, cover};
}

float chrome_inset(app::AppState& state, toolkit::Context& context, base::Rect board) {
  InsetRecord& kept = context.memory().data<InsetRecord>(ImHashStr(kTopRowsMemoryId));
  if (state.document.room_read_only || registry::timeline_view(state).open) {
    kept.inset = 0;
    return 0;
  }
  chrome::TopRowsKey key = chrome::top_rows_key(state, context, board);
  if (!kept.key || *kept.key != key) {
    kept.tallest = chrome::tallest_top_rows(state, context, board);
    kept.key = std::move(key);
  }
  // Rows taller than any tool's (a selected item's section, a tip the
  // toolbar gained since) raise it once, and it stays raised at this width.
  kept.tallest = std::max(kept.tallest, chrome::drawn_top_rows(context, board));
  kept.inset = kept.tallest > 0 ? kept.tallest + kChromeInsetGap : 0.0f;
  return kept.inset;
}

float chrome_inset(toolkit::Context& context) {
  const InsetRecord* kept = context.memory().find<InsetRecord>(ImHashStr(kTopRowsMemoryId));
  return kept ? kept->inset : 0.0f;
}

int page_key_steps(const toolkit::Context& context) {
  if (toolkit::widget_wants_keyboard(context)) return 0;
  int steps = 0;
  for (const auto& event : context.input().events) {
    const auto* key = std::get_if<toolkit::KeyEvent>(&event);
    if (!key || !key->pressed || !(key->modifiers == toolkit::Modifiers{})) continue;
    if (key->key == toolkit::Key::PageDown) ++steps;
    if (key->key == toolkit::Key::PageUp) --steps;
  }
  return steps;
}

float page_key_offset(const std::vector<float>& tops, float offset, float inset, int steps) {
  for (; steps > 0; --steps) {
    const auto next = std::find_if(tops.begin(), tops.end(), [&](float top) { return top - inset > offset + 1; });
    if (next == tops.end()) return std::numeric_limits<float>::infinity();  // past the last page: the end
    offset = *next - inset;
  }
  for (; steps < 0; ++steps) {
    const auto previous = std::find_if(tops.rbegin(), tops.rend(), [&](float top) { return top - inset < offset - 1; });
    offset = previous == tops.rend() ? 0.0f : *previous - inset;
  }
  return offset;
}

float key_scroll_delta(const toolkit::Context& context, float viewport_height, bool page_keys) {
  if (toolkit::widget_wants_keyboard(context)) return 0;
  const float step = std::clamp(0.12f * viewport_height, 48.0f, 120.0f);
  const float page = page_keys ? 0.85f * viewport_height : 0.0f;
  float delta = 0;
  for (const auto& event : context.input().events) {
    const auto* key = std::get_if<toolkit::KeyEvent>(&event);
    if (!key || !key->pressed || !(key->modifiers == toolkit::Modifiers{})) continue;
    switch (key->key) {
      case toolkit::Key::Down: delta += step; break;
      case toolkit::Key::Up: delta -= step; break;
      case toolkit::Key::PageDown: delta += page; break;
      case toolkit::Key::PageUp: delta -= page; break;
      default: break;
    }
  }
  return delta;
}

bool queue_location_flash(app::AppState& state, std::size_t ready_pages, toolkit::Clock::time_point now) {
  auto& b = app::record_of<records::BoardRecord>(state);
  if (ready_pages == 0 || b.scroll_to_page) return false;
  const records::GoToLocation request = b.go_to_location;
  b.go_to_location.pending = false;
  if (!request.pending || request.page >= ready_pages) return false;
  const auto turns = core::quarter_turns_from_degrees(state.document.document_crop_cache.rotation_degrees);
  const base::Point p = to_view_rotation(request.pos, turns);
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  b.page_flashes.push_back({state.history.config.username,
                            now,
                            request.page,
                            {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)},
                            kLocationFlashRadius,
                            true});
  return true;
}

bool prune_page_flashes(std::vector<records::PageFlash>& flashes, toolkit::Clock::time_point now) {
  std::erase_if(flashes, [&](const records::PageFlash& f) {
    return paint::ms_since(f.start, now) > (f.double_pulse ? paint::kDoublePulseMs : paint::kSinglePulseMs);
  });
  return !flashes.empty();
}

std::vector<float> page_tops(const std::vector<base::Rect>& page_rects, float viewport_top, float offset) {
  std::vector<float> tops;
  for (const auto& rect : page_rects) {
    const float top = rect.top - viewport_top + offset;
    if (tops.empty() || std::abs(top - tops.back()) >= 0.5f) tops.push_back(top);
  }
  return tops;
}

ScrollStep step_hands_free_scroll(records::HandsFreeScrollAnimation& a, const records::ScrollSnapInfo& info,
                                  const std::vector<records::HandsFreeScrollAction>& actions, double now) {
  if (a.last_set && std::abs(info.offset - *a.last_set) > 0.5f) a.active = false;
  a.last_set.reset();
  if (!actions.empty()) {
    const auto& newest = actions.back();
    const float target = records::hands_free_scroll_target(info, newest.kind, newest.amount);
    a.active = std::abs(target - info.offset) > 0.5f;
    a.start_time = now;
    a.from = info.offset;
    a.to = target;
    if (!a.active) return {};
  } else if (!a.active) {
    return {};
  }
  const double t = std::max((now - a.start_time) / kHandsFreeScrollSeconds, 0.0);
  if (t >= 0.999999999) {
    a.active = false;
    return {true, a.to};
  }
  const auto f = static_cast<float>(std::min(t, 1.0));
  const float offset = a.from + (a.to - a.from) * f * (2 - f);
  a.last_set = offset;
  return {true, offset};
}

void show_waiting_screen(toolkit::Context& context, const WaitingScreen& screen) {
  const ImVec2 avail = ImGui::GetContentRegionAvail();
  const ImVec2 start = ImGui::GetCursorScreenPos();
  float y = start.y + screen.space * avail.y;
  const float centre_x = start.x + avail.x / 2;
  if (screen.spinner > 0) {
    ui::paint_spinner(context, {centre_x, y + screen.spinner / 2}, screen.spinner, {232, 182, 101, 255},
                      ImGui::GetTime());
    y += screen.spinner + screen.gap;
  }
  constexpr float kTextSize = 15;
  const float width = ui::text_width(screen.text, kTextSize);
  // The theme's strong text, which reads on the board's fill of every theme.
  context.paint({toolkit::TextShape{
      {centre_x - width / 2, y}, screen.text, kTextSize, ui::palette(context, ui::PaletteRow::StrongText)}});
  ImGui::Dummy(ImVec2(avail.x, y + kTextSize - start.y));
  // The spinner turns at its pace, not at every frame the screen can take.
  if (screen.spinner > 0) context.request_repaint_after(ui::kSpinnerPace);
}

void show_opening_score(toolkit::Context& context) { show_waiting_screen(context, {0.4f, 22, 8, kOpeningScoreText}); }

toolkit::Color board_fill(toolkit::Context& context) { return ui::palette(context, ui::PaletteRow::Field); }

void show_central_panel(app::AppState& state, toolkit::Context& context, base::Rect area) {
  ImGui::SetNextWindowPos(ImVec2(area.left, area.top));
  ImGui::SetNextWindowSize(ImVec2(area.width(), area.height()));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::Begin("central_board", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus);
  ImGui::PopStyleVar();
  // The board's own fill under the pages, the space kept above them for the
  // chrome's rows and the page controls' bar below included.
  base::Rect fill = area;
  fill.bottom = std::max(fill.bottom, context.input().screen.bottom);
  context.paint({toolkit::RectShape{fill, {}, board_fill(context), {}}}, ImGui::GetBackgroundDrawList());
  show_board(state, context);
  ImGui::End();
}

void show_board(app::AppState& state, toolkit::Context& context) {
  auto& b = app::record_of<records::BoardRecord>(state);
  // The place between the fingers of a pinch, measured on the pages as they
  // are still laid out when the pinch starts; while its zoom goes on
  // changing it stays the same place and follows the fingers.
  if (const auto pinch = toolkit::frame_pinch(context);
      pinch && b.board_viewport && b.board_viewport->contains(pinch->centre)) {
    std::optional<records::ViewSpot>& spot = pinch_spot(context);
    const base::Rect view = *b.board_viewport;
    if (!spot) spot = records::view_spot(b.page_rects, view, pinch->centre);
    else
      spot->view_x = (pinch->centre.x - view.left) / view.width(),
      spot->view_y = (pinch->centre.y - view.top) / view.height();
  }
  // The scroll area as the last frame left it, and its pages' tops then.
  const ImGuiID last_area_id = context.memory().data<ImGuiID>(ImHashStr(kScrollAreaMemoryId), 0);
  ImGuiWindow* last_area = last_area_id != 0 ? ImGui::FindWindowByID(last_area_id) : nullptr;
  if (last_area && !last_area->WasActive) last_area = nullptr;
  const std::vector<float> last_tops = last_area ? page_tops(b.page_rects, viewport_top(b), last_area->Scroll.y)
                                                 : std::vector<float>{};
  b.page_rects.clear();
  const std::vector<std::uint64_t> were_visible = std::exchange(b.visible_pages, {});
  b.visible_parts.clear();
  const registry::BoardRoomPart& room = registry::registry().board_room_part();
  if (room.before_pages)
    room.before_pages(state, static_cast<std::uint64_t>(std::max(context.input().time, 0.0) * 1000.0));
  const records::EffectiveLayout layout = effective_layout(state);
  if (b.effective_layout_cache != layout) {
    b.effective_layout_cache = layout;
    if (b.pending_go_to.kind == records::GoToKind::None) b.scroll_to_page = state.document.current_page;
  }
  if (b.page_textures.empty()) {
    // The spinner turns only while the pages may still come.
    const auto& d = state.document;
    if (d.render_failed) show_waiting_screen(context, {0.4f, 0, 0, kScoreNotOpenedText});
    else if (d.pdf_bytes && !d.page_render_rx && d.page_sizes.empty())
      show_waiting_screen(context, {0.4f, 0, 0, kScoreWithoutPagesText});
    // A room whose score has not come says what it waits for.
    else if (!room.waiting_screen || !room.waiting_screen(state, context)) show_opening_score(context);
    return;
  }

  // A jump to a page is the board's own move, not scrolling: the pills do
  // not fade for it.
  if (b.scroll_to_page) chrome::skip_board_scroll_motion(context);
  // A scroll asked for goes where it was asked, not back to the old place.
  const bool requested = b.scroll_to_page || b.scroll_to_rect || b.scroll_to_point ||
                         b.pending_go_to.kind != records::GoToKind::None || !b.part_view_selection.empty();
  const ImGuiWindow* panel = ImGui::GetCurrentWindow();
  const float inset = chrome_inset(
      state, context, {panel->InnerRect.Min.x, panel->InnerRect.Min.y, panel->InnerRect.Max.x, panel->InnerRect.Max.y});
  records::BoardFrameReport report;
  report.most_visible_page = state.document.current_page;
  // The keys move the pages in the frame they come in: a scroll set before
  // the area begins is applied as it begins (one set inside it shows a frame
  // later, a page turn's frame drawn unturned).
  const bool scrolled_before = last_area != nullptr;
  const float keyed = scrolled_before ? scroll_by_keys(b, context, last_area, last_tops, inset) : 0.0f;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::BeginChild(kScrollAreaId, ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
  ImGuiWindow* area = ImGui::GetCurrentWindow();
  context.memory().data<ImGuiID>(ImHashStr(kScrollAreaMemoryId), 0) = area->ID;
  board_scroll_body(state, context, layout, inset, report);
  report.pointer_double_clicked = report.has_pointer && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left) &&
                                  !ImGui::IsAnyItemHovered();
  // A page turned to above the view: the page most in view is being read
  // and stays as it is; another comes down to the top.
  if (report.page_above && b.scroll_to_page) {
    if (report.most_visible_area > 0 && report.most_visible_page == *b.scroll_to_page) {
      b.scroll_to_page.reset();
      b.scroll_settle.reset();
    } else {
      ImGui::SetScrollY(area, area->Scroll.y + report.page_above->rise);
      b.scroll_settle = records::ScrollSettle{*b.scroll_to_page, report.page_above->top};
    }
  }
  drag_to_scroll(context, area);
  // What features paint over the pages (the beat glow), under the floating
  // chrome.
  for (const registry::BoardPainter& painter : registry::registry().board_painters())
    painter(state, context,
            {area->InnerRect.Min.x, area->InnerRect.Min.y, area->InnerRect.Max.x, area->InnerRect.Max.y});
  ImGui::EndChild();
  ImGui::PopStyleVar();
  // A scroll the pages asked for this frame (a page, a place, a followed
  // note) is applied by the next one: that frame is drawn without waiting
  // for input, so the pages shown match the page the pill names.
  if (area->ScrollTarget.x != FLT_MAX || area->ScrollTarget.y != FLT_MAX) context.request_repaint();

  const float viewport_height = b.viewport_size ? b.viewport_size->second : 0.0f;
  // The chrome inset moves the offset with it, so the pages stay in place.
  float& stored_inset = context.memory().data<float>(ImHashStr(kInsetMemoryId), 0.0f);
  if (std::abs(inset - stored_inset) > 0.5f) {
    ImGui::SetScrollY(area, std::clamp(next_scroll_y(area) + inset - stored_inset, 0.0f, max_scroll_y(area)));
    chrome::skip_board_scroll_motion(context);
    stored_inset = inset;
    context.request_repaint();
  }
  const bool anchored = keep_view_anchor(state, context, area, requested, keyed);

  // The first frame scrolls here, once the area has its pages.
  if (!scrolled_before)
    scroll_by_keys(b, context, area, page_tops(b.page_rects, viewport_top(b), area->Scroll.y), inset);

  // Hands-free scrolling, snapping to the page tops.
  records::ScrollSnapInfo snap{page_tops(b.page_rects, viewport_top(b), area->Scroll.y), area->Scroll.y,
                               viewport_height, area->ContentSize.y};
  const auto step = step_hands_free_scroll(b.hands_free_scroll, snap,
                                           records::take_hands_free_actions(*b.hands_free_shared), ImGui::GetTime());
  if (step.changed) {
    ImGui::SetScrollY(area, step.offset);
    // The scroll area keeps whole points: that is the offset to expect back.
    if (b.hands_free_scroll.last_set) b.hands_free_scroll.last_set = std::floor(*b.hands_free_scroll.last_set);
  }
  if (b.hands_free_scroll.active) context.request_repaint();

  // The chrome sees the board move.
  const base::Point view_top_left{b.board_viewport ? b.board_viewport->left : 0.0f, viewport_top(b)};
  const base::Point first = b.page_rects.empty() ? view_top_left
                                                 : base::Point{b.page_rects[0].left, b.page_rects[0].top};
  const base::Point position{view_top_left.x - first.x, view_top_left.y - first.y};
  chrome::note_board_scroll(context, position);
  if (room.scrolled) room.scrolled(state, context, position, context.input().time);

  // A frame moved back to its place counts its pages in the next.
  if (report.most_visible_area > 0 && !b.scroll_to_page && !anchored)
    state.document.current_page = report.most_visible_page;
  const toolkit::Clock::time_point now = toolkit::Clock::now();
  queue_location_flash(state, b.page_textures.size(), now);
  // The page painter draws the flashes while they last.
  if (prune_page_flashes(b.page_flashes, now)) context.request_repaint();
  b.render_page_hint->store(state.document.current_page, std::memory_order_relaxed);
  // Pages come into view are asked for by the next frame's render watch:
  // it runs without waiting for input.
  if (b.visible_pages != were_visible) context.request_repaint();
  if (room.after_pages) room.after_pages(state, context, report);
}

}  // namespace tolvarine::client::board
