// The pages' part in bringing the score into view, in headless frames of the
// board: the text search's marks, turned with the view, the current match
// pulsing and scrolled to; the scroll requests to a rectangle and a point.

#include "tolvarine/client/tools/view_requests.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/board_record.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <numbers>

#include "../board/board_rig.hpp"

namespace tolvarine::client::tools {
namespace {

using base::Rect;

std::vector<toolkit::RectShape> filled_rects(const toolkit::Context& context, toolkit::Color colour_rgb) {
  std::vector<toolkit::RectShape> out;
  for (const auto& s : context.shapes())
    if (const auto* r = std::get_if<toolkit::RectShape>(&s.shape.kind);
        r && r->fill.r == colour_rgb.r && r->fill.g == colour_rgb.g && r->fill.b == colour_rgb.b && r->fill.a > 0 &&
        r->stroke.width == 0)
      out.push_back(*r);
  return out;
}

TEST(ViewRequests, SearchMarksTurnWithTheView) {
  struct Case {
    std::uint16_t rotation;
    Rect want;  // the first match, normalised to the page as shown
  };
  const Case cases[] = {{0, {0.1f, 0.1f, 0.2f, 0.15f}}, {90, {0.85f, 0.1f, 0.9f, 0.2f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    board::BoardRig rig;
    rig.pages(2, {600, 800}, 0.5f);
    rig.state.document.document_crop_cache = {0, 0, 1, 1, c.rotation};
    rig.settle(2);
    auto& search = app::record_of<records::BoardRecord>(rig.state).search;
    search.hits = {{{{0.1f, 0.1f, 0.2f, 0.15f}}, 0}, {{{0.5f, 0.5f, 0.6f, 0.55f}}, 0}};
    search.current = 1;
    rig.frame();
    const Rect page = app::record_of<records::BoardRecord>(rig.state).page_rects.at(0);
    const auto others = filled_rects(rig.runner.context(), {255, 255, 0, 100});
    ASSERT_EQ(others.size(), 1u);
    const Rect& got = others[0].rect;
    EXPECT_NEAR(got.left, page.left + c.want.left * page.width(), 0.5f);
    EXPECT_NEAR(got.top, page.top + c.want.top * page.height(), 0.5f);
    EXPECT_NEAR(got.right, page.left + c.want.right * page.width(), 0.5f);
    EXPECT_NEAR(got.bottom, page.top + c.want.bottom * page.height(), 0.5f);
    EXPECT_EQ(others[0].fill.a, 100);
    EXPECT_EQ(filled_rects(rig.runner.context(), {255, 0, 0, 0}).size(), 1u) << "the current match";
  }
  EXPECT_EQ(current_match_alpha(0), 0);
  EXPECT_EQ(current_match_alpha(std::numbers::pi / 20), 150);
  EXPECT_EQ(current_match_alpha(std::numbers::pi / 10), 0);
}

// The current match pulses by itself: each frame that draws it asks for
// the next step of the pulse, so an idle window keeps it moving; once no
// match is current no such frame is asked for.
TEST(ViewRequests, TheCurrentMatchAsksForTheNextStepOfItsPulse) {
  board::BoardRig rig;
  rig.pages(2, {600, 800}, 0.5f);
  rig.settle(2);
  auto& signal = *rig.runner.context().repaint_signal();
  const auto soon = [&] {
    const auto due = signal.peek();
    return due && *due - toolkit::Clock::now() < std::chrono::milliseconds(100);
  };
  auto& search = app::record_of<records::BoardRecord>(rig.state).search;
  (void)signal.take();
  rig.frame();
  EXPECT_FALSE(soon()) << "no match, no pulse";
  search.hits = {{{{0.1f, 0.1f, 0.2f, 0.15f}}, 1}, {{{0.5f, 0.5f, 0.6f, 0.55f}}, 0}};
  search.current = 1;
  for (int i = 0; i < 3; ++i) {
    (void)signal.take();
    rig.frame();
    EXPECT_TRUE(soon()) << i;
  }
  search.hits.clear();
  (void)signal.take();
  rig.frame();
  EXPECT_FALSE(soon());
}

TEST(ViewRequests, ScrollsBringTheirTargetToTheCentre) {
  struct Case {
    const char* name;
    std::optional<records::ScrollToRect> rect;
    std::optional<records::ScrollToPoint> point;
    std::uint64_t page;
    base::Point target;  // normalised on that page
  };
  const Case cases[] = {
      {"a rectangle", records::ScrollToRect{2, {0.4f, 0.5f, 0.6f, 0.7f}}, std::nullopt, 2, {0.5f, 0.6f}},
      {"a point", std::nullopt, records::ScrollToPoint{1, {0.5f, 0.25f}}, 1, {0.5f, 0.25f}},
      {"the current match", std::nullopt, std::nullopt, 3, {0.5f, 0.8f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board::BoardRig rig;
    rig.pages(5, {600, 800}, 1.0f);
    rig.settle(2);
    app::record_of<records::BoardRecord>(rig.state).scroll_to_rect = c.rect;
    app::record_of<records::BoardRecord>(rig.state).scroll_to_point = c.point;
    if (!c.rect && !c.point) {
      app::record_of<records::BoardRecord>(rig.state).search.hits = {{{{0.45f, 0.78f, 0.55f, 0.82f}}, 3}};
      app::record_of<records::BoardRecord>(rig.state).search.scroll_to_current = true;
    }
    rig.settle(4);
    EXPECT_FALSE(app::record_of<records::BoardRecord>(rig.state).scroll_to_rect);
    EXPECT_FALSE(app::record_of<records::BoardRecord>(rig.state).scroll_to_point);
    EXPECT_FALSE(app::record_of<records::BoardRecord>(rig.state).search.scroll_to_current);
    const Rect page = app::record_of<records::BoardRecord>(rig.state).page_rects.at(c.page);
    const Rect view = *app::record_of<records::BoardRecord>(rig.state).board_viewport;
    EXPECT_NEAR(page.top + c.target.y * page.height(), (view.top + view.bottom) / 2, 1.5f);
  }
}

}  // namespace
}  // namespace tolvarine::client::tools
