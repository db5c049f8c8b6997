#include "tolvarine/client/tools/view_requests.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/records/stored.hpp"

namespace tolvarine::client::tools {
namespace {

// Scrolls the current scroll area by the given amounts (clamped by it).
void scroll_by(float dx, float dy) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  if (dx != 0) ImGui::SetScrollX(window, window->Scroll.x + dx);
  if (dy != 0) ImGui::SetScrollY(window, window->Scroll.y + dy);
}

// Brings the page's top to the top of the view until it stays there, or
// stops moving. A page whose top is above the view's is left to the board:
// it stays where it is when it is the page most in view (only the whole
// frame's pages tell), else it comes down to the top.
void serve_scroll_to_page(app::AppState& state, base::Rect page, base::Rect visible,
                          records::BoardFrameReport& report) {
  auto& b = app::record_of<records::BoardRecord>(state);
  const std::uint64_t target = *b.scroll_to_page;
  const bool settled = b.scroll_settle && b.scroll_settle->page == target &&
                       std::abs(page.top - b.scroll_settle->top) < 0.5f;
  if (settled || std::abs(page.top - visible.top) <= 1.0f) {
    b.scroll_to_page.reset();
    b.scroll_settle.reset();
    return;
  }
  if (page.top < visible.top) {
    report.page_above = records::BoardFrameReport::PageAbove{page.top - visible.top, page.top};
    return;
  }
  scroll_by(0, page.top - visible.top);
  b.scroll_settle = records::ScrollSettle{target, page.top};
}

}  // namespace

std::uint8_t view_turns(const app::AppState& state) {
  return core::quarter_turns_from_degrees(
      app::record_of<app::DocumentRecord>(state).document_crop_cache.rotation_degrees);
}

// A rectangle of the unturned page, turned as the view shows it and placed
// on the screen.
base::Rect on_screen(base::Rect r, std::uint8_t turns, base::Rect full) {
  const core::Point a = core::rotate_to_view({r.left, r.top}, turns),
                    b = core::rotate_to_view({r.right, r.bottom}, turns);
  return {full.left + std::min(a.x, b.x) * full.width(), full.top + std::min(a.y, b.y) * full.height(),
          full.left + std::max(a.x, b.x) * full.width(), full.top + std::max(a.y, b.y) * full.height()};
}

void show_centred(base::Rect r, base::Rect visible) {
  scroll_by((r.left + r.right) / 2 - (visible.left + visible.right) / 2,
            (r.top + r.bottom) / 2 - (visible.top + visible.bottom) / 2);
}

std::optional<base::Rect> rect_needing_scroll(base::Rect r, base::Rect visible) {
  constexpr float kMargin = 32;
  if (r.left >= visible.left + kMargin && r.right <= visible.right - kMargin && r.top >= visible.top + kMargin &&
      r.bottom <= visible.bottom - kMargin)
    return std::nullopt;
  return r;
}

// The time between two frames of the current match's pulse: smooth enough
// for its third of a second, and half the frames of a display's rate.
constexpr auto kMatchPulseFrame = std::chrono::milliseconds(33);

std::uint8_t current_match_alpha(double t) {
  return static_cast<std::uint8_t>(std::min(255.0, std::max(0.0, 150.0 * std::abs(std::sin(10.0 * t)))));
}

void search_highlights(app::AppState& state, toolkit::Context& context, std::uint64_t page, base::Rect full,
                       base::Rect visible) {
  auto& search = app::record_of<records::BoardRecord>(state).search;
  const std::uint8_t turns = view_turns(state);
  const toolkit::Color other{255, 255, 0, 100};
  const toolkit::Color current{255, 0, 0, current_match_alpha(ImGui::GetTime())};
  for (std::size_t i = 0; i < search.hits.size(); ++i) {
    const auto& hit = search.hits[i];
    if (hit.page_index != page) continue;
    const bool is_current = i == search.current;
    for (const base::Rect& r : hit.rects) {
      const base::Rect shown = on_screen(r, turns, full);
      context.paint({toolkit::RectShape{shown, {}, is_current ? current : other, {}}});
      if (is_current && search.scroll_to_current) show_centred(shown, visible);
    }
    if (is_current) {
      search.scroll_to_current = false;
      // The current match pulses: its next step is drawn without input.
      context.request_repaint_after(kMatchPulseFrame);
    }
  }
}

void serve_view_requests(app::AppState& state, std::uint64_t page, base::Rect page_rect, base::Rect full,
                         base::Rect visible, records::BoardFrameReport& report) {
  auto& b = app::record_of<records::BoardRecord>(state);
  if (b.scroll_to_page) {
    if (*b.scroll_to_page == page) serve_scroll_to_page(state, page_rect, visible, report);
    return;
  }
  if (b.scroll_to_rect) {
    if (b.scroll_to_rect->page != page) return;
    show_centred(on_screen(b.scroll_to_rect->rect, view_turns(state), full), visible);
    b.scroll_to_rect.reset();
    return;
  }
  if (b.scroll_to_point) {
    if (b.scroll_to_point->page != page) return;
    const base::Point p = b.scroll_to_point->point;
    const base::Point focus{page_rect.left + p.x * page_rect.width(), page_rect.top + p.y * page_rect.height()};
    if (std::getenv("ZELK_VIEWPORT_DEBUG") != nullptr) {
      std::printf(
          "[vp] follow page=%llu centre=(%.4f,%.4f) page_rect=y%.1f h%.1f focus_y=%.1f clip=y%.1f h%.1f zoom=%.3f\n",
          static_cast<unsigned long long>(page), p.x, p.y, page_rect.top, page_rect.height(), focus.y, visible.top,
          visible.height(), app::record_of<app::DocumentRecord>(state).zoom);
      std::fflush(stdout);
    }
    const float w = visible.width() / 2, h = visible.height() / 2;
    show_centred({focus.x - w, focus.y - h, focus.x + w, focus.y + h}, visible);
    b.scroll_to_point.reset();
    return;
  }
  if (const registry::PageFollow* follow = registry::registry().page_follow()) (*follow)(state, page, full, visible);
}

}  // namespace tolvarine::client::tools
