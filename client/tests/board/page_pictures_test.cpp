// The pictures of an open score's pages in headless frames, drawn by the
// document's render worker: at the screen's own pixels per point, a page
// jumped to far from the one read shown at once from its thumbnail, and
// nothing of them left once the pages are gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "frame/frame_rig.hpp"
#include "test_paths.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/board/page_plan.hpp"
#include "tolvarine/client/board/page_renders.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/render/pages/page_copy.hpp"

namespace tolvarine::client::board {
namespace {

using namespace frame;

std::vector<std::uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `copies` pages, each the first page of the LilyPond piano piece.
std::vector<std::uint8_t> score_of(std::size_t copies) {
  const auto one = read_bytes(std::string(TOLVARINE_SOURCE_DIR) + "/score_reader/tests/data/ly_piano.pdf");
  std::vector<std::uint64_t> zeros(copies - 1, 0);
  auto copied = render::copy_pdf_pages(one, one, zeros, true);
  EXPECT_TRUE(copied);
  return std::get<render::Copied>(*copied).bytes;
}

records::BoardRecord& board_of(FrameRig& rig) { return app::record_of<records::BoardRecord>(rig.state()); }

bool drawn_at(FrameRig& rig, std::size_t page, float scale) {
  const auto& b = board_of(rig);
  return page < b.page_scales.size() && std::abs(b.page_scales[page] - scale) <= 1e-4f * scale;
}

// On a screen of one pixel a point a page at 150 % is drawn at 1.5 pixels a
// point, its picture as many pixels as it covers; moved to a screen of two
// it is drawn again at 3.
TEST(PagePictures, DrawnAtTheScreensPixelsPerPoint) {
  FrameRig rig;
  auto& d = rig.state().document;
  d.zoom = 1.5f;
  board::start_page_render_worker(rig.state(), rig.runner.context(), score_of(3));
  ASSERT_TRUE(rig.frames_until([&] { return drawn_at(rig, 0, 1.5f); }));
  const auto& size = d.page_sizes.at(0);
  const auto one = render::render_target_size(size.first, size.second, 1.5f);
  ASSERT_TRUE(one);
  EXPECT_EQ(board_of(rig).page_textures[0].width(), one->width);
  EXPECT_FLOAT_EQ(board::sharp_page_scale(rig.state()), 1.5f);

  rig.runner.next_input().pixels_per_point = 2;
  ASSERT_TRUE(rig.frames_until([&] { return drawn_at(rig, 0, 3.0f); }));
  const auto two = render::render_target_size(size.first, size.second, 3.0f);
  EXPECT_EQ(board_of(rig).page_textures[0].width(), two->width);
  EXPECT_FLOAT_EQ(board::sharp_page_scale(rig.state()), 3.0f);
}

// Every page of a long score holds a picture once the worker is done (the
// far ones a thumbnail): a jump from the first page to the last shows the
// last at once, never its blank placeholder, then sharp.
TEST(PagePictures, AFarJumpShowsThePagesThumbnailUntilItIsSharp) {
  FrameRig rig;
  // 100 pages of A5: the small pictures reach about 64 of them.
  constexpr std::size_t kPages = 100;
  board::start_page_render_worker(rig.state(), rig.runner.context(), score_of(kPages));
  auto& b = board_of(rig);
  ASSERT_TRUE(rig.frames_until([&] {
    return b.page_scales.size() == kPages && !rig.state().document.page_render_rx &&
           std::all_of(b.page_scales.begin(), b.page_scales.end(), [](float s) { return s > 0; });
  }));
  const float thumbnail = board::thumbnail_page_scale(rig.state());
  EXPECT_TRUE(drawn_at(rig, kPages - 1, thumbnail)) << "far from the page read: " << b.page_scales[kPages - 1];

  rig.state().document.current_page = kPages - 1;
  b.scroll_to_page = kPages - 1;
  const auto in_view = [&] {
    return std::find(b.visible_pages.begin(), b.visible_pages.end(), kPages - 1) != b.visible_pages.end();
  };
  ASSERT_TRUE(rig.frames_until(in_view));
  EXPECT_GT(b.page_textures[kPages - 1].width(), 1u) << "the thumbnail, not the placeholder";
  // The frame that shows it asks for its sharp picture, not the one after.
  const float sharp = board::sharp_page_scale(rig.state());
  EXPECT_TRUE(drawn_at(rig, kPages - 1, sharp) ||
              std::any_of(b.pages_drawing.begin(), b.pages_drawing.end(),
                          [&](const render::PagePlan& p) { return p.page == kPages - 1 && p.scale == sharp; }))
      << "pages being drawn: " << b.pages_drawing.size();
  ASSERT_TRUE(rig.frames_until([&] { return drawn_at(rig, kPages - 1, board::sharp_page_scale(rig.state())); }));
}

// The pages gone, whether the document closed or a room's score went
// before the next came, their pictures go: the worker, every page's texture
// and the spare texture and picture buffer kept for the next page.
TEST(PagePictures, PagesGoneLeaveNoPicturesNorKeptBuffers) {
  const struct {
    const char* how;
    void (*leave)(app::AppState&);
  } cases[] = {
      {"the document closed", [](app::AppState& s) { app::close_document(s); }},
      {"the room's score gone",
       [](app::AppState& s) {
         s.document.pdf_bytes.reset();
         s.document.page_sizes.clear();
         s.document.page_render_rx.reset();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    FrameRig rig;
    auto& store = rig.runner.context().textures();
    const std::size_t before = store.live_count();
    board::start_page_render_worker(rig.state(), rig.runner.context(), score_of(3));
    auto& b = board_of(rig);
    ASSERT_TRUE(rig.frames_until([&] {
      return b.page_scales.size() == 3 && !rig.state().document.page_render_rx &&
             std::all_of(b.page_scales.begin(), b.page_scales.end(), [](float s) { return s > 0; });
    }));
    ASSERT_GT(b.page_buffers->kept_bytes(), 0u) << "a buffer kept for the next page";
    c.leave(rig.state());
    rig.frame();
    EXPECT_EQ(b.render_worker, nullptr);
    EXPECT_TRUE(b.page_textures.empty());
    EXPECT_TRUE(b.spare_page_textures.empty());
    EXPECT_EQ(b.page_buffers->kept_bytes(), 0u);
    EXPECT_EQ(store.live_count(), before);
  }
}

}  // namespace
}  // namespace tolvarine::client::board
