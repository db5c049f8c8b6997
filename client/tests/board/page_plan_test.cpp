// Which pages are drawn again as the view moves and the zoom changes.
#include "tolvarine/client/board/page_plan.hpp"
#include "tolvarine/client/app/state.hpp"

#include <gtest/gtest.h>

using namespace tolvarine;
using namespace tolvarine::client;
using render::PagePlan;

namespace {

app::AppState score(std::size_t pages, float zoom, std::size_t page) {
  app::AppState s = app::construct_app_state(core::LoadedSettings{});
  s.document.zoom = zoom;
  s.document.current_page = page;
  s.document.page_sizes.assign(pages, {595, 842});
  s.board.page_scales.assign(pages, render::kOverviewScale);
  return s;
}

}  // namespace

TEST(PagePlan, OnlyThePagesAboutTheViewAreSharp) {
  // Page 50 of 104 read at 150 %: 49 to 52 are drawn sharp, nearest first.
  app::AppState s = score(104, 1.5f, 50);
  EXPECT_EQ(board::pages_to_redraw(s), (std::vector<PagePlan>{{50, 3.0f}, {49, 3.0f}, {51, 3.0f}, {52, 3.0f}}));
  // Drawn: nothing more to do.
  for (std::size_t p = 49; p <= 52; ++p) s.board.page_scales[p] = 3.0f;
  EXPECT_TRUE(board::pages_to_redraw(s).empty());
  // Turned to page 60: the old sharp ones go small, the new ones sharp; a
  // page in view far from it (a spread, a small zoom) is sharp too.
  s.document.current_page = 60;
  s.board.visible_pages = {60, 61, 70};
  const auto plan = board::pages_to_redraw(s);
  std::vector<PagePlan> sorted = plan;
  std::sort(sorted.begin(), sorted.end(), [](const PagePlan& a, const PagePlan& b) { return a.page < b.page; });
  EXPECT_EQ(sorted, (std::vector<PagePlan>{{49, render::kOverviewScale},
                                           {50, render::kOverviewScale},
                                           {51, render::kOverviewScale},
                                           {52, render::kOverviewScale},
                                           {59, 3.0f},
                                           {60, 3.0f},
                                           {61, 3.0f},
                                           {62, 3.0f},
                                           {70, 3.0f}}));
  EXPECT_EQ(plan.front().page, 60u);
  // A page that could not be drawn is not asked for again.
  s.board.page_scales[70] = board::kPageNotDrawn;
  for (const auto& p : board::pages_to_redraw(s)) EXPECT_NE(p.page, 70u);
}

TEST(PagePlan, AtAnyZoomAHundredPagesHoldAFewLargePictures) {
  // The pixels held once every page is drawn as the plan asks, A4 pages,
  // four bytes a pixel: far below a picture per page at the zoom.
  for (float zoom : {0.25f, 1.0f, 1.7f, 3.0f, 5.0f}) {
    SCOPED_TRACE(zoom);
    app::AppState s = score(100, zoom, 50);
    s.board.page_scales.assign(100, 0.0f);
    s.board.visible_pages = {50, 51};
    double bytes = 0;
    for (const auto& p : board::pages_to_redraw(s)) {
      const auto size = render::render_target_size(595, 842, p.scale);
      ASSERT_TRUE(size);
      bytes += 4.0 * size->width * size->height;
    }
    EXPECT_LT(bytes, 300e6);
  }
}
