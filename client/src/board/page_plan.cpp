#include "tolvarine/client/board/page_plan.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/records/board_record.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tolvarine::client::board {
namespace {

std::size_t distance(std::size_t a, std::size_t b) { return a > b ? a - b : b - a; }

// Nearer the page read first; of two as near, the later one (reading goes on).
bool nearer(std::size_t a, std::size_t b, std::size_t focus) {
  const std::size_t da = distance(a, focus), db = distance(b, focus);
  return da < db || (da == db && a > b);
}

std::size_t focus_page(const app::AppState& state, std::size_t pages) {
  return std::min<std::size_t>(state.document.current_page, pages == 0 ? 0 : pages - 1);
}

}  // namespace

float sharp_page_scale(const app::AppState& state) { return state.document.zoom * 2.0f; }

double page_picture_bytes(const app::AppState& state, std::size_t page, float scale) {
  const auto& sizes = state.document.page_sizes;
  if (page >= sizes.size() || !(scale > 0)) return 0;
  const auto size = render::render_target_size(sizes[page].first, sizes[page].second, scale);
  return size ? 4.0 * size->width * size->height : 0;
}

std::vector<float> wanted_page_scales(const app::AppState& state) {
  const auto& b = app::record_of<board::BoardRecord>(state);
  const std::size_t pages = b.page_scales.size();
  std::vector<float> wanted(pages, 0.0f);
  if (pages == 0) return wanted;
  const std::size_t focus = focus_page(state, pages);
  const float sharp = sharp_page_scale(state);
  const float small = std::min(sharp, render::kOverviewScale);
  // The pages in view are sharp whatever they hold.
  for (std::uint64_t page : b.visible_pages)
    if (page < pages) wanted[page] = sharp;
  // The others nearest the page being read first.
  std::vector<std::size_t> order(pages);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [focus](std::size_t x, std::size_t y) { return nearer(x, y, focus); });
  double sharp_room = kSharpPictureBytes, small_room = kSmallPictureBytes;
  for (std::size_t page : order) {
    if (wanted[page] > 0) continue;
    const bool near = page + render::kSharpPagesBefore >= focus && page <= focus + render::kSharpPagesAfter;
    const double sharp_bytes = page_picture_bytes(state, page, sharp);
    if (near && sharp_bytes <= sharp_room) {
      wanted[page] = sharp;
      sharp_room -= sharp_bytes;
      continue;
    }
    const double small_bytes = page_picture_bytes(state, page, small);
    if (small_bytes > small_room) continue;
    wanted[page] = small;
    small_room -= small_bytes;
  }
  return wanted;
}

std::vector<render::PagePlan> pages_to_redraw(const app::AppState& state) {
  const auto& b = app::record_of<board::BoardRecord>(state);
  const std::size_t focus = focus_page(state, b.page_scales.size());
  const std::vector<float> wanted = wanted_page_scales(state);
  std::vector<render::PagePlan> plan;
  for (std::size_t page = 0; page < wanted.size(); ++page) {
    const float have = b.page_scales[page];
    if (have == kPageNotDrawn || wanted[page] == 0) continue;
    if (!(std::abs(have - wanted[page]) <= 1e-3f * wanted[page])) plan.push_back({page, wanted[page]});
  }
  std::sort(plan.begin(), plan.end(),
            [focus](const render::PagePlan& a, const render::PagePlan& c) { return nearer(a.page, c.page, focus); });
  return plan;
}

std::vector<std::size_t> pages_to_give_back(const app::AppState& state) {
  const auto& b = app::record_of<board::BoardRecord>(state);
  const std::vector<float> wanted = wanted_page_scales(state);
  std::vector<std::size_t> out;
  for (std::size_t page = 0; page < wanted.size(); ++page)
    if (wanted[page] == 0 && b.page_scales[page] > 0) out.push_back(page);
  return out;
}

std::vector<render::PagePlan> first_pages_to_draw(const app::AppState& state) {
  const float sharp = sharp_page_scale(state);
  const std::size_t page = state.document.current_page;
  return {{page, sharp}, {page + 1, sharp}};
}

}  // namespace tolvarine::client::board
