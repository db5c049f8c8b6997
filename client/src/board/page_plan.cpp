#include "tolvarine/client/board/page_plan.hpp"
#include "tolvarine/client/app/state.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::client::board {

float sharp_page_scale(const app::AppState& state) { return state.document.zoom * 2.0f; }

std::vector<render::PagePlan> pages_to_redraw(const app::AppState& state) {
  const auto& b = state.board;
  const std::size_t pages = b.page_scales.size();
  const std::size_t focus = std::min<std::size_t>(state.document.current_page, pages == 0 ? 0 : pages - 1);
  const float sharp = sharp_page_scale(state);
  std::vector<render::PagePlan> plan;
  for (std::size_t page = 0; page < pages; ++page) {
    float wanted = render::page_render_scale(page, focus, sharp);
    if (std::find(b.visible_pages.begin(), b.visible_pages.end(), page) != b.visible_pages.end()) wanted = sharp;
    const float have = b.page_scales[page];
    if (have == kPageNotDrawn) continue;
    if (!(std::abs(have - wanted) <= 1e-3f * wanted)) plan.push_back({page, wanted});
  }
  std::stable_sort(plan.begin(), plan.end(), [focus](const render::PagePlan& a, const render::PagePlan& c) {
    const auto distance = [focus](std::size_t p) { return p > focus ? p - focus : focus - p; };
    return distance(a.page) < distance(c.page);
  });
  return plan;
}

}  // namespace tolvarine::client::board
