// Which pages are drawn again as the view moves and the zoom changes, and
// which give their pictures back.
#include "tolvarine/client/board/page_plan.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/records/board_record.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace tolvarine;
using namespace tolvarine::client;
using render::PagePlan;

namespace tolvarine::client::board {

namespace {

// A score read on a screen of two pixels a point (one of one, as asked).
app::AppState score(std::size_t pages, float zoom, std::size_t page, float pixels_per_point = 2) {
  app::AppState s = app::construct_app_state(core::LoadedSettings{});
  app::record_of<records::BoardRecord>(s).pixels_per_point = pixels_per_point;
  s.document.zoom = zoom;
  s.document.current_page = page;
  s.document.page_sizes.assign(pages, {595, 842});
  app::record_of<records::BoardRecord>(s).page_scales.assign(pages, 0.0f);
  app::record_of<records::BoardRecord>(s).visible_pages = {page};
  return s;
}

std::vector<std::size_t> pages_at(const std::vector<float>& scales, float scale) {
  std::vector<std::size_t> out;
  for (std::size_t p = 0; p < scales.size(); ++p)
    if (scales[p] == scale) out.push_back(p);
  return out;
}

// What every page holds once the plan is drawn.
void draw_plan(app::AppState& s) {
  for (std::size_t page : board::pages_to_give_back(s)) app::record_of<records::BoardRecord>(s).page_scales[page] = 0;
  for (const PagePlan& p : board::pages_to_redraw(s))
    app::record_of<records::BoardRecord>(s).page_scales[p.page] = p.scale;
}

}  // namespace

TEST(PagePlan, ThePagesInViewThenThoseAboutItAsFarAsTheBudgetsGo) {
  // Page 50 of 104 read at 150 %: a sharp A4 picture is 18 MB. The page in
  // view, the one after it and the one before are sharp, nearest first; the
  // pages around them small as far as their budget goes, the rest
  // thumbnails.
  app::AppState s = score(104, 1.5f, 50);
  const auto plan = board::pages_to_redraw(s);
  ASSERT_GE(plan.size(), 4u);
  EXPECT_EQ(plan[0], (PagePlan{50, 3.0f}));
  EXPECT_EQ(plan[1], (PagePlan{51, 3.0f}));
  EXPECT_EQ(plan[2], (PagePlan{49, 3.0f}));
  const auto wanted = board::wanted_page_scales(s);
  EXPECT_EQ(pages_at(wanted, 3.0f), (std::vector<std::size_t>{49, 50, 51}));
  const auto small = pages_at(wanted, render::kOverviewScale);
  EXPECT_GT(small.size(), 20u);
  EXPECT_LE(small.size() * board::page_picture_bytes(s, 0, render::kOverviewScale), board::kSmallPictureBytes);
  // The pages that hold a picture are one run about the page read.
  std::vector<std::size_t> held = small;
  held.insert(held.end(), {49, 50, 51});
  std::sort(held.begin(), held.end());
  EXPECT_EQ(held.back() - held.front() + 1, held.size());
  EXPECT_LE(held.back() - 50, 50 - held.front() + 1);
  const float thumbnail = board::thumbnail_page_scale(s);
  EXPECT_FLOAT_EQ(thumbnail, board::kThumbnailScale) << "104 pages fit at the largest";
  EXPECT_EQ(wanted[0], thumbnail);
  EXPECT_EQ(wanted[103], thumbnail);
  EXPECT_EQ(pages_at(wanted, thumbnail).size(), 104 - held.size());
  // Drawn: nothing more to do.
  draw_plan(s);
  EXPECT_TRUE(board::pages_to_redraw(s).empty());
  EXPECT_TRUE(board::pages_to_give_back(s).empty());

  // Turned to page 60, a page far from it in view too (a spread, a small
  // zoom): the pages in view are sharp and come first; the old sharp ones
  // are drawn small, and the small ones that left the budget's reach become
  // thumbnails again.
  s.document.current_page = 60;
  app::record_of<records::BoardRecord>(s).visible_pages = {60, 61, 70};
  const auto turned = board::pages_to_redraw(s);
  ASSERT_FALSE(turned.empty());
  EXPECT_EQ(turned.front(), (PagePlan{60, 3.0f}));
  for (std::size_t page : {61u, 70u})
    EXPECT_NE(std::find(turned.begin(), turned.end(), PagePlan{page, 3.0f}), turned.end()) << page;
  // The old sharp ones are drawn small, or as thumbnails where the small
  // pictures' room (what is left of the budget beside three sharp pages in
  // view) does not reach them.
  for (std::size_t page : {49u, 50u, 51u}) {
    const auto it = std::find_if(turned.begin(), turned.end(), [&](const PagePlan& p) { return p.page == page; });
    ASSERT_NE(it, turned.end()) << page;
    EXPECT_TRUE(it->scale == render::kOverviewScale || it->scale == thumbnail) << page << ": " << it->scale;
  }
  EXPECT_NE(std::find(turned.begin(), turned.end(), PagePlan{small.front(), thumbnail}), turned.end());
  EXPECT_TRUE(board::pages_to_give_back(s).empty());
  // A page that could not be drawn is not asked for again.
  app::record_of<records::BoardRecord>(s).page_scales[70] = board::kPageNotDrawn;
  for (const auto& p : board::pages_to_redraw(s)) EXPECT_NE(p.page, 70u);
}

TEST(PagePlan, AtAnyZoomAndAfterAnyJumpAHundredPagesHoldTheirBudget) {
  // The pixels held once every page is drawn as the plan asks, through a
  // zoom and far jumps: the pages in view, then the two budgets, all within
  // the budget of every picture unless the pages in view alone exceed it.
  for (float zoom : {0.25f, 1.0f, 1.7f, 2.99f, 5.0f}) {
    SCOPED_TRACE(zoom);
    app::AppState s = score(100, zoom, 50);
    for (std::size_t page : {50u, 99u, 0u, 73u}) {
      s.document.current_page = page;
      app::record_of<records::BoardRecord>(s).visible_pages = {page, std::min<std::size_t>(page + 1, 99)};
      draw_plan(s);
      double bytes = 0, in_view = 0;
      for (std::size_t p = 0; p < 100; ++p)
        bytes += board::page_picture_bytes(s, p, app::record_of<records::BoardRecord>(s).page_scales[p]);
      for (std::uint64_t p : app::record_of<records::BoardRecord>(s).visible_pages)
        in_view += board::page_picture_bytes(s, p, board::sharp_page_scale(s));
      EXPECT_LE(bytes, in_view + board::kSharpPictureBytes + board::kSmallPictureBytes + board::kThumbnailPictureBytes)
          << page;
      EXPECT_LE(bytes, std::max(in_view + board::kThumbnailPictureBytes, board::kAllPictureBytes)) << page;
      EXPECT_EQ(app::record_of<records::BoardRecord>(s).page_scales[page], board::sharp_page_scale(s));
    }
  }
}

// Sharp is the zoom at the screen's pixels per point: on a screen of one a
// page at 150 % is drawn at 1.5 pixels a point; moved to a screen of two,
// the pages held are drawn again at 3.
TEST(PagePlan, SharpIsTheZoomAtTheScreensPixelsPerPoint) {
  app::AppState s = score(20, 1.5f, 5, 1);
  EXPECT_FLOAT_EQ(board::sharp_page_scale(s), 1.5f);
  EXPECT_EQ(board::pages_to_redraw(s).front(), (PagePlan{5, 1.5f}));
  draw_plan(s);
  EXPECT_TRUE(board::pages_to_redraw(s).empty());
  app::record_of<records::BoardRecord>(s).pixels_per_point = 2;
  const auto again = board::pages_to_redraw(s);
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again.front(), (PagePlan{5, 3.0f}));
}

// A score too long for every page's thumbnail at the largest scale has them
// smaller; one too long even at the smallest has the pages nearest the one
// read, within the budget, and gives the far ones' pictures back.
TEST(PagePlan, ThumbnailsOfALongScoreStayWithinTheirBudget) {
  struct Case {
    std::size_t pages;
    float scale;
    bool all;
    std::size_t held;  // a page far from the one read that holds one
  } cases[] = {{100, board::kThumbnailScale, true, 99},
               {1000, 0.0547f, true, 999},
               {5000, board::kSmallestThumbnailScale, false, 3000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pages);
    app::AppState s = score(c.pages, 1.0f, c.pages / 2);
    const float thumbnail = board::thumbnail_page_scale(s);
    EXPECT_NEAR(thumbnail, c.scale, 1e-3f);
    const auto wanted = board::wanted_page_scales(s);
    double bytes = 0;
    for (std::size_t p = 0; p < c.pages; ++p)
      if (wanted[p] == thumbnail) bytes += board::page_picture_bytes(s, p, thumbnail);
    EXPECT_LE(bytes, board::kThumbnailPictureBytes);
    EXPECT_EQ(wanted.front() > 0, c.all);
    EXPECT_EQ(wanted.back() > 0, c.all);
    EXPECT_GT(wanted[c.held], 0.0f);
    if (!c.all) {
      // Drawn, then a jump to the start: the far pages give theirs back.
      draw_plan(s);
      s.document.current_page = 0;
      app::record_of<records::BoardRecord>(s).visible_pages = {0};
      const auto back = board::pages_to_give_back(s);
      ASSERT_FALSE(back.empty());
      EXPECT_GT(back.front(), 1000u);
    }
  }
}

TEST(PagePlan, TheFirstRenderDrawsThePageReadAndTheNext) {
  app::AppState s = score(10, 1.0f, 4);
  EXPECT_EQ(board::first_pages_to_draw(s), (std::vector<PagePlan>{{4, 2.0f}, {5, 2.0f}}));
}

TEST(PagePlan, AtAHighZoomThePartInViewComesFirstAndThePagesBesideGiveWay) {
  // Page 1 of 100 at 299 % after a jump, its top left corner in view: its
  // sharp picture is 47 MB. The part in view is drawn first, then the whole
  // page; the page after it at the view's scale, its sharp picture beyond
  // the budget; every picture together within the budget.
  app::AppState s = score(100, 2.99f, 0);
  auto& b = app::record_of<records::BoardRecord>(s);
  b.visible_parts[0] = {0.0f, 0.0f, 0.45f, 0.24f};
  const float sharp = board::sharp_page_scale(s);
  const auto whole = render::render_target_size(595, 842, sharp);
  ASSERT_TRUE(whole.has_value());
  EXPECT_GE(whole->height, 4095u) << "the longest side";
  const auto part = board::view_part_to_draw(s, 0, sharp);
  ASSERT_TRUE(part.has_value());
  EXPECT_EQ(part->x, 0u);
  EXPECT_EQ(part->y, 0u);
  EXPECT_EQ(part->width, static_cast<std::uint32_t>(std::ceil(0.45f * static_cast<float>(whole->width))));
  EXPECT_EQ(part->height, static_cast<std::uint32_t>(std::ceil(0.24f * static_cast<float>(whole->height))));
  const auto plan = board::pages_to_redraw(s);
  ASSERT_GE(plan.size(), 3u);
  EXPECT_EQ(plan[0], (PagePlan{0, sharp, part}));
  EXPECT_EQ(plan[1], (PagePlan{0, sharp, std::nullopt}));
  EXPECT_EQ(plan[2], (PagePlan{1, sharp / 2, std::nullopt}));
  const auto wanted = board::wanted_page_scales(s);
  double bytes = 0;
  for (std::size_t p = 0; p < 100; ++p) bytes += board::page_picture_bytes(s, p, wanted[p]);
  EXPECT_LE(bytes, board::kAllPictureBytes);
  EXPECT_GE(pages_at(wanted, render::kOverviewScale).size(), 1u) << "a small picture still";
  EXPECT_GT(pages_at(wanted, board::thumbnail_page_scale(s)).size(), 90u) << "the others thumbnails";

  // The piece drawn: not asked for again while it covers the view; the
  // whole page still is. It stays once the page is sharp, while it covers
  // what is in view.
  b.view_piece = records::ViewPiece{0, sharp, *part, *whole, {}};
  EXPECT_EQ(board::pages_to_redraw(s).front(), (PagePlan{0, sharp, std::nullopt}));
  EXPECT_TRUE(board::view_piece_wanted(s));
  b.visible_parts[0] = {0.0f, 0.1f, 0.45f, 0.34f};
  EXPECT_TRUE(board::view_piece_wanted(s)) << "the page is not sharp yet";
  EXPECT_EQ(board::pages_to_redraw(s).front().part, board::view_part_to_draw(s, 0, sharp)) << "a new piece";
  b.page_scales[0] = sharp;
  EXPECT_FALSE(board::view_piece_wanted(s));
  b.visible_parts[0] = {0.01f, 0.01f, 0.44f, 0.23f};
  EXPECT_TRUE(board::view_piece_wanted(s));
  // Another zoom, or the page out of view: it goes.
  s.document.zoom = 2.5f;
  EXPECT_FALSE(board::view_piece_wanted(s));
  s.document.zoom = 2.99f;
  b.visible_parts.clear();
  EXPECT_FALSE(board::view_piece_wanted(s));
}

TEST(PagePlan, NoPartFirstForAPageMostlyInViewOrShownTurnedOrCropped) {
  // At 100 % most of an A4 page is in an 800 x 600 view: drawn whole at once.
  // A page without a part in view (cropped, turned, the part view) has none.
  app::AppState s = score(10, 1.0f, 4);
  app::record_of<records::BoardRecord>(s).visible_parts[4] = {0.0f, 0.0f, 1.0f, 0.6f};
  EXPECT_FALSE(board::view_part_to_draw(s, 4, 2.0f).has_value());
  EXPECT_EQ(board::pages_to_redraw(s).front(), (PagePlan{4, 2.0f, std::nullopt}));
  s.document.zoom = 3.0f;
  app::record_of<records::BoardRecord>(s).visible_parts[4] = {0.2f, 0.3f, 0.6f, 0.5f};
  EXPECT_FALSE(board::view_part_to_draw(s, 5, 6.0f).has_value());
  EXPECT_TRUE(board::view_part_to_draw(s, 4, 6.0f).has_value());
}

}  // namespace tolvarine::client::board
