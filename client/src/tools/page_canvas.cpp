#include "tolvarine/client/tools/page_canvas.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

namespace tolvarine::client::tools {
namespace {

// The part of a page's height inside the visible rectangle; zero when they
// do not overlap.
float visible_height(base::Rect page, base::Rect visible) {
  if (page.right < visible.left || page.left > visible.right) return 0;
  return std::max(0.0f, std::min(page.bottom, visible.bottom) - std::max(page.top, visible.top));
}

// Brings the page's top to the top of the view until it stays there, or
// stops moving, or is at or above the top while this page is the most
// visible one.
void serve_scroll_to_page(app::AppState& state, base::Rect page, base::Rect visible, bool best) {
  auto& b = state.board;
  const std::uint64_t target = *b.scroll_to_page;
  const bool settled = b.scroll_settle && b.scroll_settle->page == target &&
                       std::abs(page.top - b.scroll_settle->top) < 0.5f;
  if (settled || std::abs(page.top - visible.top) <= 1.0f || (page.top <= visible.top && best)) {
    b.scroll_to_page.reset();
    b.scroll_settle.reset();
    return;
  }
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  ImGui::SetScrollY(window, window->Scroll.y + (page.top - visible.top));
  b.scroll_settle = board::ScrollSettle{target, page.top};
}

}  // namespace

void page_canvas_ui(app::AppState& state, toolkit::Context& context, const board::PagePlacement& placement,
                    base::Rect visible, board::BoardFrameReport& report) {
  (void)context;
  auto& b = state.board;
  const base::Rect shown = placement.shown;
  const bool plain = !placement.strip.has_value();
  if (plain) b.page_rects.push_back(shown);
  bool best = false;
  if (shown.intersects(visible)) {
    b.visible_pages.push_back(placement.page);
    const float h = visible_height(shown, visible);
    if (h > report.most_visible_height) {
      report.most_visible_height = h;
      report.most_visible_page = placement.page;
      best = true;
    }
  }
  if (plain && b.scroll_to_page && *b.scroll_to_page == placement.page)
    serve_scroll_to_page(state, shown, visible, best);
  // The pointer over the page, normalised to the whole page.
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  const base::Rect full = placement.page_rect;
  if (ImGui::IsMousePosValid(&mouse) && ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
      mouse.x >= shown.left && mouse.x < shown.right && mouse.y >= shown.top && mouse.y < shown.bottom &&
      full.width() > 0 && full.height() > 0) {
    report.has_pointer = true;
    report.pointer_page = placement.page;
    report.pointer_pos = {(mouse.x - full.left) / full.width(), (mouse.y - full.top) / full.height()};
  }
}

}  // namespace tolvarine::client::tools
