// The board's part view in headless frames: strips cut out of the pages for
// the chosen instruments, their sizes under quarter turns, the page places
// rebuilt from them, and the scrolls they serve.
#include <gtest/gtest.h>

#include "board_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/page_stack.hpp"
#include "tolvarine/client/board/page_texture.hpp"
#include "tolvarine/client/records/board_record.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using tolvarine::client::board::BoardRig;

namespace tolvarine::client::board {

namespace {

// Three systems on each listed page; system j spans 0.05 + 0.3 j to 0.3 j +
// 0.3 with a header over its first 0.05 on the first system only, then the
// band of instrument 0 (0.1 high) and that of instrument 1 (0.1 high).
core::ScoreMap two_parts(const std::vector<std::uint32_t>& pages) {
  core::ScoreMap map;
  map.instruments = {{10, "Flute", "", 1}, {20, "Oboe", "", 1}};
  for (auto index : pages) {
    core::PageMap page{index, {}};
    for (int j = 0; j < 3; ++j) {
      const float top = 0.05f + 0.3f * j;
      core::SystemMap system;
      system.bounds = {0.1f, top + 0.05f, 0.9f, top + 0.25f};
      if (j == 0) system.header = core::NormRect{0.1f, top, 0.9f, top + 0.05f};
      system.bands = {{10, top + 0.05f, top + 0.15f}, {20, top + 0.15f, top + 0.25f}};
      page.systems.push_back(system);
    }
    map.pages.push_back(page);
  }
  return map;
}

void part_view(BoardRig& rig, std::vector<std::uint32_t> map_pages, std::vector<std::uint16_t> chosen) {
  app::record_of<records::BoardRecord>(rig.state).score_map = two_parts(map_pages);
  app::record_of<records::BoardRecord>(rig.state).part_view_selection = std::move(chosen);
}

// Three pages of 600 by 800 at zoom 1 showing both instruments: strips of
// 200 points, the first of a page with a 50-point header; pages 0 and 2
// have strips, 1300 points in all.
void tall_part_view(BoardRig& rig) {
  rig.pages(3, {600, 800}, 1.0f);
  part_view(rig, {0, 2}, {0, 1});
  rig.settle(2);
  ASSERT_EQ(app::record_of<records::BoardRecord>(rig.state).part_view_strips.size(), 6u);
}

}  // namespace

TEST(PartView, StripsPlacedAndSizedForEachQuarterTurn) {
  // The flute's first band (0.1, 0.1, 0.9, 0.2) of a 600 by 800 page at
  // zoom 0.5, with its header (0.1, 0.05, 0.9, 0.1) above it.
  struct Case {
    std::uint16_t degrees;
    float width, band_height, header_height;
    base::Rect page_rect;    // relative to the band row's top-left
    base::Rect header_page;  // the same for the header row
  };
  const Case cases[] = {
      {0, 300, 50, 25, {-37.5f, -50, 337.5f, 450}, {-37.5f, -25, 337.5f, 475}},
      {90, 400, 2400, 2400, {-3200, -300, 800, 2700}, {-7200, -600, 800, 5400}},
      {180, 300, 50, 25, {-37.5f, -400, 337.5f, 100}, {-37.5f, -450, 337.5f, 50}},
      {270, 400, 2400, 2400, {-400, -300, 3600, 2700}, {-400, -600, 7600, 5400}},
  };
  auto expect_near = [](base::Rect r, base::Point origin, base::Rect expected) {
    EXPECT_NEAR(r.left - origin.x, expected.left, 1e-2);
    EXPECT_NEAR(r.top - origin.y, expected.top, 1e-2);
    EXPECT_NEAR(r.right - origin.x, expected.right, 1e-2);
    EXPECT_NEAR(r.bottom - origin.y, expected.bottom, 1e-2);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    BoardRig rig;
    rig.pages(1);
    rig.state.document.document_crop_cache = {0, 0, 1, 1, c.degrees};
    part_view(rig, {0}, {0});
    rig.frame();
    const auto& strips = app::record_of<records::BoardRecord>(rig.state).part_view_strips;
    ASSERT_EQ(strips.size(), 3u);
    const auto& s = strips[0];
    const auto viewport = *app::record_of<records::BoardRecord>(rig.state).board_viewport;
    EXPECT_FLOAT_EQ(s.shown.width(), c.width);
    EXPECT_FLOAT_EQ(s.shown.left, viewport.left + std::max(0.0f, (viewport.width() - c.width) / 2));
    EXPECT_NEAR(s.shown.height(), c.band_height, 1e-2);
    EXPECT_NEAR(s.bottom - s.top, c.band_height + c.header_height, 1e-2);
    EXPECT_FLOAT_EQ(s.top, viewport.top);
    EXPECT_EQ(s.page, 0u);
    expect_near(s.page_rect, {s.shown.left, s.shown.top}, c.page_rect);
    // Strips follow one another with no space between them.
    EXPECT_FLOAT_EQ(strips[1].top, s.bottom);
    EXPECT_FLOAT_EQ(strips[2].top, strips[1].bottom);
    // The header and the band are drawn from the page image turned with the
    // view, each clipped to its row.
    const auto meshes = rig.meshes();
    const bool band_on_screen = s.shown.top < viewport.bottom;
    ASSERT_EQ(meshes.size(), band_on_screen ? 4u : 1u);  // the later strips' bands too, when on screen
    const auto turned = board::quarter_turn_uvs(static_cast<std::uint8_t>(c.degrees / 90));
    std::vector<base::Rect> clips;  // of the meshes
    for (const auto& shape : rig.runner.context().shapes())
      if (std::holds_alternative<toolkit::MeshShape>(shape.shape.kind)) clips.push_back(shape.clip);
    for (std::size_t m = 0; m < (band_on_screen ? 2u : 1u); ++m) {
      EXPECT_EQ(meshes[m].texture, app::record_of<records::BoardRecord>(rig.state).page_textures[0].id());
      for (int i = 0; i < 4; ++i) EXPECT_EQ(meshes[m].vertices[i].uv, turned[i]);
      const base::Rect target{meshes[m].vertices[0].pos.x, meshes[m].vertices[0].pos.y, meshes[m].vertices[2].pos.x,
                              meshes[m].vertices[2].pos.y};
      if (m == 0) {
        expect_near(target, {s.shown.left, s.top}, c.header_page);
        // The scroll area's own clip keeps a point off its edges.
        EXPECT_NEAR(clips[0].top, s.top, 1);
        EXPECT_NEAR(clips[0].bottom, std::min(s.shown.top, viewport.bottom), 1);
      } else {
        EXPECT_EQ(target, s.page_rect);
        EXPECT_EQ(clips[1], s.shown);
      }
    }
    // The page's place is the union of its strips.
    ASSERT_EQ(app::record_of<records::BoardRecord>(rig.state).page_rects.size(), 1u);
    EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state).page_rects[0],
              (base::Rect{s.left, s.top, s.right, strips[2].bottom}));
  }
}

TEST(PartView, PagesWithoutAStripAndStripsWithoutATexture) {
  BoardRig rig;
  rig.pages(4);
  // The map has strips on pages 0, 2 and 4, but only pages 0 to 3 are ready.
  part_view(rig, {0, 2, 4}, {1});
  rig.frame();
  const auto& b = app::record_of<records::BoardRecord>(rig.state);
  ASSERT_EQ(b.part_view_cache->layout.strips.size(), 9u);
  ASSERT_EQ(b.part_view_strips.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(b.part_view_strips[i].page, i < 3 ? 0u : 2u);
  ASSERT_EQ(b.page_rects.size(), 4u);
  const float left = b.board_viewport->left;
  // Page 1 sits with no size at page 2's top; the last page after the last strip.
  EXPECT_EQ(b.page_rects[1], (base::Rect{left, b.part_view_strips[3].top, left, b.part_view_strips[3].top}));
  const float end = b.part_view_strips[5].bottom;
  EXPECT_EQ(b.page_rects[3], (base::Rect{left, end, left, end}));
  EXPECT_FLOAT_EQ(b.page_rects[2].top, b.part_view_strips[3].top);
  EXPECT_FLOAT_EQ(b.page_rects[2].bottom, end);
  // The header of a page's first system lies above the oboe's band too:
  // 0.05 of the page, 25 points over the 300-point width.
  EXPECT_NEAR(b.part_view_strips[0].bottom - b.part_view_strips[0].top - b.part_view_strips[0].shown.height(), 25,
              1e-3);
  EXPECT_EQ(b.part_view_strips[1].bottom - b.part_view_strips[1].top, b.part_view_strips[1].shown.height());
  // Two header rows and six band rows are drawn; nothing of page 4.
  EXPECT_EQ(rig.meshes().size(), 8u);
}

TEST(PartView, TheLayoutIsKeptUntilTheSelectionOrAPageShapeChanges) {
  BoardRig rig;
  rig.pages(2);
  part_view(rig, {0, 1}, {0});
  rig.frame();
  auto& b = app::record_of<records::BoardRecord>(rig.state);
  ASSERT_TRUE(b.part_view_cache);
  EXPECT_EQ(b.part_view_cache->aspect_ratios, (std::vector<float>{800.0f / 600, 800.0f / 600}));
  // A map changed behind the cache is not seen while the key stands.
  b.score_map = two_parts({0});
  rig.frame();
  EXPECT_EQ(b.part_view_strips.size(), 6u);
  // A new selection, or a page of another shape, lays the strips out again.
  b.part_view_selection = {0, 1};
  rig.frame();
  EXPECT_EQ(b.part_view_strips.size(), 3u);
  EXPECT_FLOAT_EQ(b.part_view_strips[0].shown.height(), 100);
  b.score_map = two_parts({0, 1});
  rig.state.document.page_sizes[1] = {600, 900};
  rig.frame();
  EXPECT_EQ(b.part_view_strips.size(), 6u);
  // Without a score map, or with nothing chosen, the pages are shown whole.
  for (int off = 0; off < 2; ++off) {
    if (off == 0) b.score_map.reset();
    else {
      b.score_map = two_parts({0, 1});
      b.part_view_selection.clear();
    }
    rig.frame();
    EXPECT_TRUE(b.part_view_strips.empty());
    ASSERT_EQ(b.page_rects.size(), 2u);
    EXPECT_EQ(b.page_rects[0].height(), 400);
  }
}

TEST(PartView, AScrollToAPageGoesToItsFirstStripOrTheNextPagesOne) {
  BoardRig rig;
  tall_part_view(rig);
  auto& b = app::record_of<records::BoardRecord>(rig.state);
  b.scroll_to_page = 1;
  rig.frame();
  EXPECT_FALSE(b.scroll_to_page);
  rig.settle(2);
  EXPECT_NEAR(b.part_view_strips[3].top, b.board_viewport->top, 1);  // the scroll keeps whole points
  EXPECT_EQ(b.part_view_strips[3].page, 2u);
  EXPECT_EQ(rig.state.document.current_page, 2u);
}

TEST(PartView, AGoToCentresTheNearestBandAndIsConsumedEvenWithoutAStrip) {
  BoardRig rig;
  tall_part_view(rig);
  auto& b = app::record_of<records::BoardRecord>(rig.state);
  const auto viewport = *b.board_viewport;
  // Page 1 has no strip: nothing moves, and the request is gone.
  b.pending_go_to = {1, {0.5f, 0.5f}, records::GoToKind::Position, 0};
  rig.settle(2);
  EXPECT_EQ(b.pending_go_to.kind, records::GoToKind::None);
  EXPECT_FLOAT_EQ(b.part_view_strips[0].top, viewport.top);
  // A point nearest the second system of page 0 (its band 0.4 to 0.6 of the page).
  b.pending_go_to = {0, {0.5f, 0.62f}, records::GoToKind::Position, 0};
  rig.settle(3);
  EXPECT_EQ(b.pending_go_to.kind, records::GoToKind::None);
  const auto band = b.part_view_strips[1].shown;
  EXPECT_NEAR((band.top + band.bottom) / 2, (viewport.top + viewport.bottom) / 2, 0.5f);
}

TEST(PartView, APointOverTheShownPageOnTheWholeUnturnedPage) {
  struct Case {
    core::DocumentCrop crop;
    base::Point expected;  // of the point (0.25, 0.5)
  };
  const Case cases[] = {
      {{0, 0, 1, 1, 0}, {0.25f, 0.5f}},   {{0.5f, 0, 1, 0.5f, 0}, {0.625f, 0.25f}}, {{0, 0, 1, 1, 90}, {0.5f, 0.75f}},
      {{0, 0, 1, 1, 180}, {0.75f, 0.5f}}, {{0, 0, 1, 1, 270}, {0.5f, 0.25f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.crop.rotation_degrees);
    EXPECT_EQ(board::crop_point_to_page(c.crop, 0.25f, 0.5f), c.expected);
  }
}

}  // namespace tolvarine::client::board
