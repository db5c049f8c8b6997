// The central board in headless frames: a real ImGui context, synthetic
// keys, and the page rectangles, meshes and texture corners of each frame.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <limits>

#include "board_rig.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/board/page_plan.hpp"
#include "tolvarine/client/board/page_stack.hpp"
#include "tolvarine/client/board/page_texture.hpp"
#include "tolvarine/client/chrome/board_scroll.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/pills/tip_pill.hpp"
#include "tolvarine/client/frame/shortcuts.hpp"
#include "tolvarine/client/hands_free/page_turn.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/board_turns.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/records/view_anchor.hpp"
#include "tolvarine/client/timeline/state.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/toolkit/touch.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using base::Point;
using tolvarine::client::board::BoardRig;

namespace tolvarine::client::board {

namespace {

constexpr core::DocumentCrop kWhole{0, 0, 1, 1, 0};

KeyEvent press(Key k, Modifiers m = {}) { return {k, true, false, m}; }

base::Rect sized(base::Rect r) { return {0, 0, r.width(), r.height()}; }

std::array<Point, 4> uvs_of(const MeshShape& mesh) {
  return {mesh.vertices[0].uv, mesh.vertices[1].uv, mesh.vertices[2].uv, mesh.vertices[3].uv};
}

}  // namespace

TEST(PageTextures, PlaceholdersThenImagesByPageIndex) {
  BoardRig rig;
  auto& store = rig.runner.context().textures();
  rig.pages(5);
  ASSERT_EQ(app::record_of<records::BoardRecord>(rig.state).page_textures.size(), 5u);
  const auto* placeholder = store.find(app::record_of<records::BoardRecord>(rig.state).page_textures[3].id());
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->name, "pdf_page_3");
  EXPECT_EQ(placeholder->width, 1u);
  EXPECT_EQ(placeholder->rgba, (std::vector<std::uint8_t>{255, 255, 255, 255}));
  EXPECT_EQ(placeholder->filter, TextureFilter::Linear);

  // An image for a page the document does not have changes nothing.
  EXPECT_FALSE(records::store_page_image(app::record_of<records::BoardRecord>(rig.state), store, 7,
                                         Image::solid(2, 2, rgb(0, 0, 0))));
  EXPECT_EQ(store.live_count(), 5u);

  // A short buffer is padded with zero bytes to width × height × 4.
  Image short_image{2, 1, {1, 2, 3, 4, 5}};
  ASSERT_TRUE(records::store_page_image(app::record_of<records::BoardRecord>(rig.state), store, 3, short_image));
  const auto* page = store.find(app::record_of<records::BoardRecord>(rig.state).page_textures[3].id());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->name, "pdf_page_3");
  EXPECT_EQ(page->width, 2u);
  EXPECT_EQ(page->rgba, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 0, 0, 0}));
  EXPECT_EQ(
      store.find(placeholder == page ? nullptr : app::record_of<records::BoardRecord>(rig.state).page_textures[2].id())
          ->width,
      1u);
  EXPECT_EQ(store.live_count(), 5u);  // the placeholder went with its replacement

  // New sizes drop every texture and start over with placeholders.
  records::reset_page_textures(app::record_of<records::BoardRecord>(rig.state), store, 2);
  EXPECT_EQ(store.live_count(), 2u);
  // An image the toolkit cannot hold is refused and the placeholder stays.
  EXPECT_FALSE(records::store_page_image(app::record_of<records::BoardRecord>(rig.state), store, 1,
                                         Image{kMaxTextureSide + 1, 1, {}}));
  EXPECT_FALSE(records::store_page_image(app::record_of<records::BoardRecord>(rig.state), store, 1, Image{}));
  EXPECT_EQ(store.find(app::record_of<records::BoardRecord>(rig.state).page_textures[1].id())->width, 1u);
}

// A page's picture given back leaves the placeholder; a large texture waits
// as a spare and is drawn over, under the new page's name, by the next
// picture of its size; a page drawn again at its size keeps its texture; the
// spares and the picture buffers go once nothing is drawn.
TEST(PageTextures, PicturesGivenBackWaitAsSparesUntilTheDrawingIsDone) {
  BoardRig rig;
  auto& store = rig.runner.context().textures();
  auto& b = app::record_of<records::BoardRecord>(rig.state);
  rig.pages(4);
  const Image large = Image::solid(1000, 1200, rgb(9, 9, 9)), small = Image::solid(30, 40, rgb(1, 1, 1));
  ASSERT_TRUE(records::store_page_image(b, store, 0, large));
  ASSERT_TRUE(records::store_page_image(b, store, 1, small));
  b.page_scales = {2, 0.5f, 0, 0};
  const TextureId drawn = b.page_textures[0].id();
  // Drawn again at its size: the same texture.
  ASSERT_TRUE(records::store_page_image(b, store, 0, Image::solid(1000, 1200, rgb(7, 7, 7))));
  EXPECT_EQ(b.page_textures[0].id(), drawn);
  EXPECT_EQ(store.find(drawn)->rgba[0], 7);

  records::give_back_page_picture(b, store, 0);
  records::give_back_page_picture(b, store, 1);
  EXPECT_EQ(b.page_textures[0].width(), 1u);
  EXPECT_EQ(b.page_textures[1].width(), 1u);
  EXPECT_EQ(b.page_scales, (std::vector<float>{0, 0, 0, 0}));
  ASSERT_EQ(b.spare_page_textures.size(), 1u) << "the small one is not kept";
  EXPECT_EQ(store.live_count(), 5u);

  ASSERT_TRUE(records::store_page_image(b, store, 3, large));
  EXPECT_EQ(b.page_textures[3].id(), drawn);
  EXPECT_EQ(store.find(drawn)->name, "pdf_page_3");
  EXPECT_EQ(store.find(drawn)->rgba[0], 9);
  EXPECT_TRUE(b.spare_page_textures.empty());
  EXPECT_EQ(store.live_count(), 4u);

  records::give_back_page_picture(b, store, 3);
  b.page_buffers->give(std::vector<std::uint8_t>(64));
  records::release_page_spares(b);
  EXPECT_TRUE(b.spare_page_textures.empty());
  EXPECT_EQ(b.page_buffers->kept_bytes(), 0u);
  EXPECT_EQ(store.live_count(), 4u);
}

// Once nothing is drawn, the largest spare texture and the largest picture
// buffer stay for the next page turned to; the others go, and what stays
// stays when trimmed again.
TEST(PageTextures, TrimKeepsTheLargestSpareAndTheLargestBuffer) {
  BoardRig rig;
  auto& store = rig.runner.context().textures();
  auto& b = app::record_of<records::BoardRecord>(rig.state);
  rig.pages(3);
  ASSERT_TRUE(records::store_page_image(b, store, 0, Image::solid(900, 1200, rgb(2, 2, 2))));
  ASSERT_TRUE(records::store_page_image(b, store, 1, Image::solid(600, 800, rgb(1, 1, 1))));
  const TextureId larger = b.page_textures[0].id();
  records::give_back_page_picture(b, store, 0);
  records::give_back_page_picture(b, store, 1);
  ASSERT_EQ(b.spare_page_textures.size(), 2u);
  for (std::size_t bytes : {64u, 4096u, 512u}) b.page_buffers->give(std::vector<std::uint8_t>(bytes));
  ASSERT_EQ(b.page_buffers->kept_bytes(), 4096u + 512u);
  for (int trim = 0; trim < 2; ++trim) {
    SCOPED_TRACE(trim);
    records::trim_page_spares(b);
    ASSERT_EQ(b.spare_page_textures.size(), 1u);
    EXPECT_EQ(b.spare_page_textures[0].id(), larger);
    EXPECT_EQ(b.page_buffers->kept_bytes(), 4096u);
    EXPECT_EQ(store.live_count(), 4u) << "three placeholders and the spare";
  }
}

// The board notes the part of each page in view, and paints the view piece
// over its page where its part of the whole picture lies; not at another
// zoom, nor over a cropped page.
TEST(PageStack, TheViewPieceIsPaintedOverItsPartOfThePage) {
  BoardRig rig;
  auto& store = rig.runner.context().textures();
  auto& b = app::record_of<records::BoardRecord>(rig.state);
  rig.pages(3, {600, 800}, 3.0f);
  rig.settle();
  ASSERT_TRUE(b.visible_parts.contains(0));
  const base::Rect page = b.page_rects.at(0);
  const base::Rect part = b.visible_parts.at(0);
  EXPECT_NEAR(part.left, std::max(0.0f, (b.board_viewport->left - page.left) / page.width()), 1e-4);
  EXPECT_NEAR(part.top, std::max(0.0f, (b.board_viewport->top - page.top) / page.height()), 1e-4);
  EXPECT_NEAR(part.right, (b.board_viewport->right - page.left) / page.width(), 1e-4);
  EXPECT_FALSE(b.visible_parts.contains(2));
  // A piece of 360 x 480 pixels at 600, 800 of a picture of 3600 x 4800:
  // a tenth of the page's width and height from a sixth of them.
  const float sharp = board::sharp_page_scale(rig.state);
  ASSERT_TRUE(records::store_view_piece(b, store, 0, sharp, {600, 800, 360, 480}, {3600, 4800},
                                        Image::solid(360, 480, rgb(9, 9, 9))));
  EXPECT_FALSE(records::store_view_piece(b, store, 5, sharp, {0, 0, 1, 1}, {3600, 4800}, Image::solid(1, 1, {})));
  ASSERT_TRUE(b.view_piece.has_value()) << "a piece for no page leaves the last";
  const TextureId piece = b.view_piece->texture.id();
  const auto painted = [&] {
    rig.frame();
    for (const MeshShape& mesh : rig.meshes())
      if (mesh.texture == piece) return std::optional(mesh);
    return std::optional<MeshShape>();
  };
  const auto mesh = painted();
  ASSERT_TRUE(mesh.has_value());
  const base::Rect shown = b.page_rects.at(0);
  EXPECT_NEAR(mesh->vertices[0].pos.x, shown.left + shown.width() / 6, 1e-3);
  EXPECT_NEAR(mesh->vertices[0].pos.y, shown.top + shown.height() / 6, 1e-3);
  EXPECT_NEAR(mesh->vertices[2].pos.x, shown.left + shown.width() * 960 / 3600, 1e-3);
  EXPECT_NEAR(mesh->vertices[2].pos.y, shown.top + shown.height() * 1280 / 4800, 1e-3);
  EXPECT_EQ(uvs_of(*mesh), (std::array<Point, 4>{Point{0, 0}, Point{1, 0}, Point{1, 1}, Point{0, 1}}));
  rig.state.document.zoom = 2.0f;
  EXPECT_FALSE(painted().has_value()) << "another zoom";
  rig.state.document.zoom = 3.0f;
  rig.state.document.document_crop_cache = core::DocumentCrop{0.1f, 0.1f, 0.9f, 0.9f, 0};
  EXPECT_FALSE(painted().has_value()) << "a cropped page";
  EXPECT_TRUE(b.visible_parts.empty());
  rig.state.document.document_crop_cache = kWhole;
  EXPECT_TRUE(painted().has_value());
}

TEST(PageTexturePainter, QuarterTurnsTurnTheImageClockwise) {
  struct Case {
    std::uint8_t turns;
    std::array<Point, 4> uvs;  // at top-left, top-right, bottom-right, bottom-left
  };
  const Case cases[] = {
      {0, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}},
      {1, {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}},
      {2, {{{1, 1}, {0, 1}, {0, 0}, {1, 0}}}},
      {3, {{{1, 0}, {1, 1}, {0, 1}, {0, 0}}}},
  };
  HeadlessRunner runner;
  auto texture = runner.context().textures().load("page", Image::solid(4, 4, rgb(10, 20, 30)));
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.turns));
    const base::Rect target{100, 50, 300, 350};
    runner.frame_of([&](Context& context) {
      ImGui::Begin("painter");
      board::paint_page_texture(context, ImGui::GetForegroundDrawList(), texture.id(), {0, 0, 800, 600}, target,
                                c.turns, rgb(255, 255, 255));
      ImGui::End();
    });
    const auto& shapes = runner.context().shapes();
    ASSERT_EQ(shapes.size(), 1u);
    const auto& mesh = std::get<MeshShape>(shapes[0].shape.kind);
    EXPECT_EQ(mesh.texture, texture.id());
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(uvs_of(mesh), c.uvs);
    const std::array<Point, 4> corners{{{100, 50}, {300, 50}, {300, 350}, {100, 350}}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(mesh.vertices[i].pos, corners[i]);
      EXPECT_EQ(mesh.vertices[i].color, rgb(255, 255, 255));
    }
  }
}

TEST(PageTexturePainter, TheClipCutsTheTarget) {
  HeadlessRunner runner;
  auto texture = runner.context().textures().load("page", Image::solid(4, 4, rgb(0, 0, 0)));
  auto* draw = runner.frame_of([&](Context& context) {
    ImGui::Begin("painter");
    ImDrawList* layer = ImGui::GetForegroundDrawList();
    board::paint_page_texture(context, layer, texture.id(), {150, 100, 250, 200}, {100, 50, 300, 350}, 0,
                              rgb(255, 255, 255));
    // Wholly outside the clip: the mesh is kept under a clip it does not reach.
    board::paint_page_texture(context, layer, texture.id(), {500, 400, 600, 500}, {100, 50, 300, 350}, 0,
                              rgb(255, 255, 255));
    ImGui::End();
  });
  const auto& shapes = runner.context().shapes();
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].clip, (base::Rect{150, 100, 250, 200}));
  EXPECT_FALSE(shapes[1].clip.intersects({100, 50, 300, 350}));
  // The draw command of the first mesh carries the texture and the cut clip.
  bool found = false;
  for (int l = 0; l < draw->CmdListsCount; ++l)
    for (const auto& cmd : draw->CmdLists[l]->CmdBuffer)
      if (cmd.TextureId == texture.id() && cmd.ElemCount == 6 && cmd.ClipRect.x == 150 && cmd.ClipRect.w == 200)
        found = true;
  EXPECT_TRUE(found);
}

TEST(PageStack, SizesUnderCropsAndQuarterTurns) {
  struct Case {
    core::DocumentCrop crop;
    base::Rect shown;  // size of the page at zoom 0.5
    std::array<Point, 4> uvs;
  };
  const Case cases[] = {
      {kWhole, {0, 0, 300, 400}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}},
      // A crop keeps the page's width: the cropped part is enlarged to it.
      {{0.1f, 0.1f, 0.9f, 0.9f, 0}, {0, 0, 300, 400}, {{{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}}}},
      {{0, 0, 1, 0.5f, 0}, {0, 0, 300, 200}, {{{0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}}}},
      {{0, 0, 1, 1, 90}, {0, 0, 400, 300}, {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}},
      {{0, 0, 1, 1, 180}, {0, 0, 300, 400}, {{{1, 1}, {0, 1}, {0, 0}, {1, 0}}}},
      {{0, 0, 1, 1, 270}, {0, 0, 400, 300}, {{{1, 0}, {1, 1}, {0, 1}, {0, 0}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.crop.left << "," << c.crop.bottom << " rot " << c.crop.rotation_degrees);
    BoardRig rig;
    rig.pages(2);
    rig.state.document.document_crop_cache = c.crop;
    rig.frame();
    ASSERT_EQ(app::record_of<records::BoardRecord>(rig.state).page_rects.size(), 2u);
    EXPECT_EQ(sized(app::record_of<records::BoardRecord>(rig.state).page_rects[0]), c.shown);
    // Pages are centred in the viewport.
    const auto viewport = *app::record_of<records::BoardRecord>(rig.state).board_viewport;
    EXPECT_FLOAT_EQ(app::record_of<records::BoardRecord>(rig.state).page_rects[0].left,
                    viewport.left + (viewport.width() - c.shown.width()) / 2);
    const auto meshes = rig.meshes();
    ASSERT_GE(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].texture, app::record_of<records::BoardRecord>(rig.state).page_textures[0].id());
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(uvs_of(meshes[0])[i].x, c.uvs[i].x, 1e-6);
      EXPECT_NEAR(uvs_of(meshes[0])[i].y, c.uvs[i].y, 1e-6);
    }
  }
}

TEST(PageStack, APageWithoutASizeTakesNoSpace) {
  BoardRig rig;
  rig.pages(3);
  rig.state.document.page_sizes.resize(1);  // pages 1 and 2 have no size yet
  rig.frame();
  const auto& rects = app::record_of<records::BoardRecord>(rig.state).page_rects;
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(sized(rects[0]), (base::Rect{0, 0, 300, 400}));
  EXPECT_EQ(sized(rects[1]), (base::Rect{}));
  EXPECT_EQ(sized(rects[2]), (base::Rect{}));
  EXPECT_GT(rects[1].top, rects[0].bottom);
}

TEST(PageStack, TheWholePageBehindACroppedOne) {
  const base::Rect shown{100, 0, 400, 400};
  EXPECT_EQ(board::full_page_rect(shown, kWhole), shown);
  const auto r = board::full_page_rect(shown, {0.1f, 0.1f, 0.9f, 0.9f, 0});
  EXPECT_FLOAT_EQ(r.left, 100 - 0.1f * 375);
  EXPECT_FLOAT_EQ(r.width(), 375);
  EXPECT_FLOAT_EQ(r.height(), 500);
  EXPECT_EQ(board::displayed_page_size({600, 800}, {0, 0, 1, 1, 90}), (std::pair<float, float>{800, 600}));
  EXPECT_EQ(board::displayed_page_size({0, 0}, {0, 0, 1, 0.5f, 0}), (std::pair<float, float>{0, 0}));
}

TEST(PageStack, SpreadsWithAndWithoutCover) {
  struct Case {
    bool cover;
    std::vector<std::vector<std::size_t>> rows;
  };
  const Case cases[] = {{true, {{0}, {1, 2}}}, {false, {{0, 1}, {2}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cover);
    BoardRig rig;
    app::record_of<records::ToolbarState>(rig.state).page_view_mode = core::PageViewMode::TwoPage;
    app::record_of<records::ToolbarState>(rig.state).two_page_cover_page = c.cover;
    rig.pages(3, {600, 800}, 0.5f);
    rig.frame();
    const auto& rects = app::record_of<records::BoardRecord>(rig.state).page_rects;
    ASSERT_EQ(rects.size(), 3u);
    // Each row is 300 + 12 + 300 wide and centred; a lone page keeps the left half.
    const auto viewport = *app::record_of<records::BoardRecord>(rig.state).board_viewport;
    const float left = viewport.left + (viewport.width() - 612) / 2.0f;
    for (const auto& row : c.rows) {
      EXPECT_FLOAT_EQ(rects[row[0]].left, left);
      if (row.size() == 2) {
        EXPECT_FLOAT_EQ(rects[row[1]].left, left + 312);
        EXPECT_FLOAT_EQ(rects[row[1]].top, rects[row[0]].top);
      }
    }
    EXPECT_GT(rects[c.rows[1][0]].top, rects[c.rows[0][0]].top + 399);
  }
}

TEST(Board, OnlyTheWaitingStateWithoutPages) {
  BoardRig rig;
  rig.frame();
  std::vector<TextShape> texts;
  bool spinner = false;
  for (const auto& s : rig.runner.context().shapes()) {
    if (const auto* t = std::get_if<TextShape>(&s.shape.kind)) texts.push_back(*t);
    if (const auto* p = std::get_if<PathShape>(&s.shape.kind)) spinner = p->stroke.color == Color{232, 182, 101, 255};
  }
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Opening score\u2026");
  EXPECT_EQ(texts[0].size, 15);
  // The theme's strong text, which reads on the board's light fill.
  EXPECT_EQ(texts[0].color, ui::palette(ui::PaletteRow::StrongText, core::AppTheme::SonataGold));
  EXPECT_FLOAT_EQ(texts[0].pos.y, 0.4f * 600 + 22 + 8);
  EXPECT_TRUE(spinner);
  EXPECT_TRUE(app::record_of<records::BoardRecord>(rig.state).page_rects.empty());
}

TEST(Board, TheSpinnerTurnsOnlyWhileThePagesMayStillCome) {
  struct Case {
    const char* name;
    bool failed;
    bool rendering;
    const char* text;
    bool spinner;
  };
  const Case cases[] = {
      {"opening", false, true, "Opening score\u2026", true},
      {"the PDF did not open", true, false, "This score could not be opened", false},
      {"a PDF of no pages", false, false, "This score has no pages", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardRig rig;
    auto& d = rig.state.document;
    d.pdf_bytes = std::vector<std::uint8_t>{'%', 'P', 'D', 'F'};
    d.render_failed = c.failed;
    std::optional<base::Sender<app::PdfRenderMsg>> tx;
    if (c.rendering) {
      auto [sender, receiver] = base::make_channel<app::PdfRenderMsg>();
      tx.emplace(std::move(sender));
      d.page_render_rx = std::move(receiver);
    }
    rig.frame();
    std::vector<std::string> texts;
    bool spinner = false;
    for (const auto& s : rig.runner.context().shapes()) {
      if (const auto* t = std::get_if<TextShape>(&s.shape.kind)) texts.push_back(t->text);
      if (const auto* p = std::get_if<PathShape>(&s.shape.kind))
        spinner |= p->stroke.color == Color{232, 182, 101, 255};
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], c.text);
    EXPECT_EQ(spinner, c.spinner);
  }
}

TEST(Board, ZoomKeepsThePlaceTheUserLooksAt) {
  struct Case {
    const char* name;
    float from, to;
    std::uint64_t page;
    bool wheel;  // Ctrl+scroll: the point under the pointer stays
  };
  const Case cases[] = {
      {"zoom in once on page 40", 1.0f, 1.2f, 39, false},   {"six times in on page 50", 1.0f, 2.986f, 49, false},
      {"reset zoom on page 90", 1.7f, 1.0f, 89, false},     {"zoom out near the end", 1.0f, 0.25f, 97, false},
      {"ctrl+scroll at the pointer", 1.0f, 1.1f, 29, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardRig rig;
    rig.pages(104, {600, 800}, c.from);
    rig.settle();
    app::record_of<records::BoardRecord>(rig.state).scroll_to_page = c.page;
    rig.settle();
    const base::Rect view = *app::record_of<records::BoardRecord>(rig.state).board_viewport;
    const base::Point at = c.wheel ? base::Point{view.left + 150, view.top + 120}
                                   : base::Point{(view.left + view.right) / 2, (view.top + view.bottom) / 2};
    rig.frame({toolkit::PointerMoved{at}});
    const auto before = records::view_spot(app::record_of<records::BoardRecord>(rig.state).page_rects, view, at);
    ASSERT_TRUE(before);
    rig.state.document.zoom = c.to;
    if (c.wheel) rig.frame({toolkit::ScrollEvent{{0, 1}}});
    rig.settle();
    const auto after = records::view_spot(app::record_of<records::BoardRecord>(rig.state).page_rects,
                                          *app::record_of<records::BoardRecord>(rig.state).board_viewport, at);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->page, before->page);
    EXPECT_NEAR(after->page_y, before->page_y, 0.02f);
    // Across, the place is kept where the page is wider than the view (a
    // narrower page stays centred).
    if (c.to >= c.from && !c.wheel) {
      EXPECT_NEAR(after->page_x, before->page_x, 0.02f);
    }
    if (c.to >= c.from) {
      EXPECT_EQ(rig.state.document.current_page, before->page);
    }
  }
}

// A pinch zooms by its factor and keeps the place between the fingers where
// it is; Ctrl+scroll in the same frame gives way to it; the zoom stays
// within its limits.
TEST(Board, APinchZoomsAboutThePlaceBetweenTheFingers) {
  struct Case {
    const char* name;
    float from;
    std::vector<float> scales;  // one frame each
    float to;
  };
  const Case cases[] = {
      {"fingers apart", 1.0f, {1.5f}, 1.5f},
      {"fingers together over three frames", 2.0f, {0.8f, 0.8f, 0.5f}, 0.64f},
      {"beyond the largest zoom", 4.0f, {2.0f}, chrome::kMaxZoom},
      {"below the smallest zoom", 0.3f, {0.5f}, chrome::kMinZoom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardRig rig;
    rig.before_board = [&](toolkit::Context& context) {
      frame::handle_keyboard_commands(rig.state, context, false, toolkit::Clock::now());
    };
    rig.pages(60, {600, 800}, c.from);
    rig.settle();
    app::record_of<records::BoardRecord>(rig.state).scroll_to_page = 20;
    rig.settle();
    const base::Rect view = *app::record_of<records::BoardRecord>(rig.state).board_viewport;
    const base::Point at{view.left + 170, view.top + 140};
    // The pointer is elsewhere: the fingers' place counts.
    rig.frame({toolkit::PointerMoved{{view.right - 20, view.bottom - 20}}});
    const auto before = records::view_spot(app::record_of<records::BoardRecord>(rig.state).page_rects, view, at);
    ASSERT_TRUE(before);
    for (float s : c.scales) {
      rig.runner.next_input().modifiers = {.ctrl = true, .command = true};
      toolkit::queue_touch_input(rig.runner.context(), {toolkit::PinchEvent{toolkit::GesturePhase::Update, at, s}});
      rig.frame({toolkit::ScrollEvent{{0, 1}}});
    }
    rig.runner.next_input().modifiers = {};
    EXPECT_NEAR(rig.state.document.zoom, c.to, 1e-4);
    EXPECT_TRUE(rig.state.document.zoom_changed_at);
    rig.settle();
    const auto after = records::view_spot(app::record_of<records::BoardRecord>(rig.state).page_rects,
                                          *app::record_of<records::BoardRecord>(rig.state).board_viewport, at);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->page, before->page);
    EXPECT_NEAR(after->page_y, before->page_y, 0.02f);
  }
}

TEST(Board, KeysScrollByStepsAndPagesWithinTheContent) {
  BoardRig rig;
  rig.pages(4, {600, 800}, 1.0f);  // 4 pages of 800 points in a 600-point viewport
  rig.frame();
  ASSERT_TRUE(app::record_of<records::BoardRecord>(rig.state).viewport_size);
  const float viewport = app::record_of<records::BoardRecord>(rig.state).viewport_size->second;
  EXPECT_FLOAT_EQ(viewport, 600);
  EXPECT_FLOAT_EQ(rig.offset(), 0);
  struct Step {
    std::vector<RawEvent> keys;
    float expected;
  };
  const float step = std::clamp(0.12f * viewport, 48.0f, 120.0f);
  // Page Down turns to the top of the next page, as a musician expects.
  const float second = app::record_of<records::BoardRecord>(rig.state).page_rects.at(1).top -
                       app::record_of<records::BoardRecord>(rig.state).page_rects.at(0).top;
  const Step steps[] = {
      {{press(Key::Down)}, step},
      {{press(Key::Down, {.ctrl = true, .command = true})}, step},  // a modifier: no scroll
      {{press(Key::Down, {.shift = true})}, step},
      {{press(Key::PageDown)}, second},
      {{press(Key::Up), press(Key::Up)}, second - 2 * step},
      {{press(Key::PageUp)}, 0},
      {{press(Key::PageDown), press(Key::PageDown)}, 2 * second},
      {{press(Key::PageUp), press(Key::PageUp), press(Key::PageUp)}, 0},  // clamped at the top
  };
  for (const auto& s : steps) {
    rig.frame(s.keys);
    rig.settle(1);
    EXPECT_NEAR(rig.offset(), s.expected, 0.5f);
  }
  // Clamped at the bottom: the content's height less the viewport's.
  for (int i = 0; i < 8; ++i) rig.frame({press(Key::PageDown)});
  rig.settle(1);
  const auto& rects = app::record_of<records::BoardRecord>(rig.state).page_rects;
  EXPECT_NEAR(rects.back().bottom, app::record_of<records::BoardRecord>(rig.state).board_viewport->bottom, 0.5f);
  // A pending scroll in viewport heights goes the same way and is consumed.
  app::record_of<records::BoardRecord>(rig.state).pending_scroll_viewports = -0.5f;
  const float before = rig.offset();
  rig.settle(2);
  EXPECT_NEAR(rig.offset(), before - 300, 0.5f);
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state).pending_scroll_viewports, 0);
}

// A page turn shows in the frame of its key, as a plain viewer's does: the
// frame that took the key once drew the pages where they were and left the
// turn to the next one, a frame's time later.
TEST(Board, AKeysScrollShowsInTheFrameOfTheKey) {
  BoardRig rig;
  rig.pages(4, {600, 800}, 1.0f);
  rig.settle(2);
  const auto& b = app::record_of<records::BoardRecord>(rig.state);
  const float second = b.page_rects.at(1).top - b.page_rects.at(0).top;
  const float step = std::clamp(0.12f * b.viewport_size->second, 48.0f, 120.0f);
  struct Step {
    Key key;
    float expected;
  };
  const Step steps[] = {{Key::PageDown, second},
                        {Key::PageDown, 2 * second},
                        {Key::Up, 2 * second - step},
                        {Key::PageUp, second},
                        {Key::Down, second + step}};
  for (const auto& s : steps) {
    rig.frame({press(s.key)});
    EXPECT_NEAR(rig.offset(), s.expected, 0.5f) << "after key " << static_cast<int>(s.key);
  }
}

TEST(Board, ADragOnTheContentScrollsIt) {
  BoardRig rig;
  rig.pages(4, {600, 800}, 1.0f);
  rig.settle(2);
  rig.frame({PointerMoved{{400, 400}}});
  rig.frame({PointerButtonEvent{{400, 400}, PointerButton::Primary, true, {}}});
  rig.frame({PointerMoved{{400, 300}}});
  rig.frame({PointerMoved{{400, 250}}});
  rig.frame({PointerButtonEvent{{400, 250}, PointerButton::Primary, false, {}}});
  rig.settle(1);
  EXPECT_NEAR(rig.offset(), 150, 0.5f);
  // Only the pages on screen get their image drawn.
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state).visible_pages, (std::vector<std::uint64_t>{0}));
  EXPECT_EQ(rig.meshes().size(), 1u);
}

TEST(Board, NoKeyScrollWhileATextFieldHasTheKeyboard) {
  BoardRig rig;
  rig.pages(4, {600, 800}, 1.0f);
  std::string text;
  auto frame = [&](std::vector<RawEvent> events) {
    rig.runner.frame_of(
        [&](Context& context) {
          ImGui::SetNextWindowPos(ImVec2(0, 0));
          ImGui::SetNextWindowSize(ImVec2(800, 600));
          ImGui::Begin("central", nullptr, ImGuiWindowFlags_NoDecoration);
          static char buffer[32] = "";
          ImGui::SetKeyboardFocusHere();
          ImGui::InputText("field", buffer, sizeof buffer);
          board::show_board(rig.state, context);
          ImGui::End();
        },
        std::move(events));
  };
  frame({});
  frame({});
  const float top = app::record_of<records::BoardRecord>(rig.state).page_rects.at(0).top;
  frame({press(Key::PageDown)});
  frame({});
  EXPECT_FLOAT_EQ(app::record_of<records::BoardRecord>(rig.state).page_rects.at(0).top, top);
}

TEST(Board, TheChromeInsetKeepsThePageInPlace) {
  BoardRig rig;
  rig.pages(4, {600, 800}, 1.0f);
  auto& context = rig.runner.context();
  rig.frame();
  EXPECT_FLOAT_EQ(board::chrome_inset(context), 0);
  // The tip row counts while a tip shows on the toolbar, the settings row
  // above it takes more.
  app::record_of<records::ToolbarState>(rig.state).show_tip_bar = true;
  ASSERT_TRUE(chrome::toolbar_tips_due(rig.state));
  rig.frame();
  const float tips = board::chrome_inset(context);
  EXPECT_GT(tips, 34);
  app::record_of<records::ToolbarState>(rig.state).show_tool_settings = true;
  rig.frame();
  EXPECT_GT(board::chrome_inset(context), tips + 20);
  app::record_of<records::ToolbarState>(rig.state).show_tip_bar = false;
  app::record_of<records::ToolbarState>(rig.state).show_tool_settings = false;
  rig.settle(2);
  rig.frame({press(Key::PageDown)});
  rig.settle(1);
  const float top = app::record_of<records::BoardRecord>(rig.state).page_rects.at(0).top;
  app::record_of<records::ToolbarState>(rig.state).show_tool_settings = true;
  rig.settle(2);
  const float settings = board::chrome_inset(context);
  EXPECT_GT(settings, 34);
  EXPECT_NEAR(app::record_of<records::BoardRecord>(rig.state).page_rects.at(0).top, top, 0.5f);
  // Page Down turned to the second page's top.
  const float second = app::record_of<records::BoardRecord>(rig.state).page_rects.at(1).top -
                       app::record_of<records::BoardRecord>(rig.state).page_rects.at(0).top;
  EXPECT_NEAR(rig.offset(settings), second + settings, 0.5f);
  // Full screen hides the rows; so do a view-only room and the marks' timeline.
  rig.state.shell.fullscreen = true;
  rig.settle(2);
  EXPECT_FLOAT_EQ(board::chrome_inset(context), 0);
  EXPECT_NEAR(app::record_of<records::BoardRecord>(rig.state).page_rects.at(0).top, top, 0.5f);
  rig.state.shell.fullscreen = false;
  app::record_of<timeline::TimelineState>(rig.state).open = true;
  rig.frame();
  EXPECT_FLOAT_EQ(board::chrome_inset(context), 0);
  app::record_of<timeline::TimelineState>(rig.state).open = false;
  rig.state.document.room_read_only = true;
  rig.frame();
  EXPECT_FLOAT_EQ(board::chrome_inset(context), 0);
}

// A score reopened at the page it was left on: frames come only when asked
// for, as in the program, and the page the pill names ends on screen
// without any input (it once stayed on the first page until the mouse
// moved).
TEST(Board, AScrollToAPageAsksForTheFramesThatShowIt) {
  BoardRig rig;
  rig.pages(4, {600, 800}, 1.0f);
  rig.state.document.current_page = 2;
  app::record_of<records::BoardRecord>(rig.state).scroll_to_page = 2;
  auto& repaint = *rig.runner.context().repaint_signal();
  (void)repaint.take();
  int frames = 0;
  do {
    rig.frame();
  } while (repaint.take() && ++frames < 30);
  EXPECT_LT(frames, 30) << "the frames stop once it is shown";
  ASSERT_GE(app::record_of<records::BoardRecord>(rig.state).page_rects.size(), 3u);
  EXPECT_NEAR(app::record_of<records::BoardRecord>(rig.state).page_rects[2].top,
              app::record_of<records::BoardRecord>(rig.state).board_viewport->top, 1.5f);
  EXPECT_EQ(rig.state.document.current_page, 2u);
}

TEST(Board, AScrollToAPageBringsItsTopUpAndSetsTheCurrentPage) {
  BoardRig rig;
  rig.pages(5, {600, 800}, 0.5f);
  rig.frame();
  rig.settle();
  EXPECT_FALSE(app::record_of<records::BoardRecord>(rig.state).scroll_to_page);
  app::record_of<records::BoardRecord>(rig.state).scroll_to_page = 3;
  rig.settle(6);
  EXPECT_FALSE(app::record_of<records::BoardRecord>(rig.state).scroll_to_page);
  EXPECT_NEAR(app::record_of<records::BoardRecord>(rig.state).page_rects[3].top,
              app::record_of<records::BoardRecord>(rig.state).board_viewport->top, 1.0f);
  EXPECT_EQ(rig.state.document.current_page, 3u);
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state).render_page_hint->load(), 3u);
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state).visible_pages, (std::vector<std::uint64_t>{3, 4}));
  // Switching to spreads keeps the current page in view.
  app::record_of<records::ToolbarState>(rig.state).page_view_mode = core::PageViewMode::TwoPage;
  rig.settle(6);
  EXPECT_FALSE(app::record_of<records::BoardRecord>(rig.state).scroll_to_page);
  EXPECT_EQ(rig.state.document.current_page, 2u);  // the spread (2, 3) is at the top
  EXPECT_NEAR(app::record_of<records::BoardRecord>(rig.state).page_rects[3].top,
              app::record_of<records::BoardRecord>(rig.state).board_viewport->top, 1.0f);
}

// At the end of a score its last page cannot come up to the top, and the
// page before it shows above it; turning back from there goes a page at a
// time (it once took the page above for the one being read, and stayed).
TEST(Board, PagesTurnBackFromTheEndOfALongScore) {
  BoardRig rig;
  rig.pages(100, {600, 800}, 0.5f);
  rig.settle();
  rig.state.document.current_page = 99;
  app::record_of<records::BoardRecord>(rig.state).scroll_to_page = 99;
  rig.settle(6);
  hands_free::turn_page(rig.state, true);  // at the end already
  rig.settle(6);
  ASSERT_EQ(rig.state.document.current_page, 99u);
  const auto& b = app::record_of<records::BoardRecord>(rig.state);
  ASSERT_GT(b.page_rects[99].top, b.board_viewport->top + 1) << "the last page stays below the top";
  for (const std::uint64_t page : {98u, 97u}) {
    SCOPED_TRACE(page);
    hands_free::turn_page(rig.state, false);
    rig.settle(6);
    EXPECT_EQ(rig.state.document.current_page, page);
    EXPECT_NEAR(b.page_rects[page].top, b.board_viewport->top, 1.0f);
  }
  // A page partly above the view that is the one most in view stays put.
  rig.frame({toolkit::KeyEvent{toolkit::Key::Down, true, false, {}}});
  rig.frame({toolkit::KeyEvent{toolkit::Key::Down, false, false, {}}});
  rig.settle();
  const float top = b.page_rects[97].top;
  ASSERT_LT(top, b.board_viewport->top - 20);
  app::record_of<records::BoardRecord>(rig.state).scroll_to_page = 97;
  rig.settle(6);
  EXPECT_NEAR(b.page_rects[97].top, top, 0.5f);
}

TEST(Board, ALocationRequestBecomesAFlashInTheViewsRotation) {
  struct Case {
    std::uint16_t rotation;
    Point pos;
    std::uint64_t page;
    std::optional<Point> flash;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {0, {0.2f, 0.3f}, 1, Point{0.2f, 0.3f}},   {90, {0.2f, 0.3f}, 1, Point{0.7f, 0.2f}},
      {180, {0.2f, 0.3f}, 1, Point{0.8f, 0.7f}}, {270, {0.2f, 0.3f}, 1, Point{0.3f, 0.8f}},
      {0, {1.5f, -0.25f}, 0, Point{1, 0}},  // clamped into the page
      {0, {nan, 0.5f}, 0, std::nullopt},    // dropped
      {0, {0.5f, 0.5f}, 2, std::nullopt},   // no such ready page: consumed without a flash
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rotation << " page " << c.page);
    BoardRig rig;
    rig.state.history.config.username = "Ana";
    rig.pages(2);
    rig.state.document.document_crop_cache = {0, 0, 1, 1, c.rotation};
    app::record_of<records::BoardRecord>(rig.state).go_to_location = {true, c.page, c.pos};
    const auto now = Clock::now();
    EXPECT_EQ(board::queue_location_flash(rig.state, 2, now), c.flash.has_value());
    EXPECT_FALSE(app::record_of<records::BoardRecord>(rig.state).go_to_location.pending);
    if (!c.flash) {
      EXPECT_TRUE(app::record_of<records::BoardRecord>(rig.state).page_flashes.empty());
      continue;
    }
    ASSERT_EQ(app::record_of<records::BoardRecord>(rig.state).page_flashes.size(), 1u);
    const auto& flash = app::record_of<records::BoardRecord>(rig.state).page_flashes[0];
    EXPECT_EQ(flash.author, "Ana");
    EXPECT_EQ(flash.page, c.page);
    EXPECT_EQ(flash.start, now);
    EXPECT_NEAR(flash.pos.x, c.flash->x, 1e-6);
    EXPECT_NEAR(flash.pos.y, c.flash->y, 1e-6);
    EXPECT_FLOAT_EQ(flash.radius, 28.3465f);
    EXPECT_TRUE(flash.double_pulse);
  }
}

TEST(Board, ALocationRequestWaitsForAScrollAndForPages) {
  BoardRig rig;
  app::record_of<records::BoardRecord>(rig.state).go_to_location = {true, 0, {0.5f, 0.5f}};
  EXPECT_FALSE(board::queue_location_flash(rig.state, 0, Clock::now()));
  EXPECT_TRUE(app::record_of<records::BoardRecord>(rig.state).go_to_location.pending);
  rig.pages(3);
  app::record_of<records::BoardRecord>(rig.state).scroll_to_page = 2;
  EXPECT_FALSE(board::queue_location_flash(rig.state, 3, Clock::now()));
  EXPECT_TRUE(app::record_of<records::BoardRecord>(rig.state).go_to_location.pending);
  // The board's own frames flash it once the scroll is done.
  rig.settle(8);
  EXPECT_FALSE(app::record_of<records::BoardRecord>(rig.state).go_to_location.pending);
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state).page_flashes.size(), 1u);
}

TEST(Board, AFitRequestSetsTheZoomWithinItsLimits) {
  struct Case {
    float span;
    std::uint16_t rotation;
    float zoom;
  };
  // The viewport is 800 points wide; the page is 600 by 800 points.
  const Case cases[] = {{0.5f, 0, 800 / 300.0f}, {0.1f, 0, 5}, {20, 0, 0.25f}, {1, 90, 1}, {0, 0, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.span);
    BoardRig rig;
    rig.pages(2);
    rig.state.document.document_crop_cache = {0, 0, 1, 1, c.rotation};
    app::record_of<records::BoardRecord>(rig.state).pending_go_to = {
        1, {0.5f, 0.5f}, records::GoToKind::PositionAndSpan, c.span};
    rig.frame();
    EXPECT_NEAR(rig.state.document.zoom, c.zoom, 1e-4);
    EXPECT_EQ(rig.state.document.zoom_changed_at.has_value(), c.zoom != 0.5f);
  }
  // A go-to to a page that is not ready is dropped.
  BoardRig rig;
  rig.pages(2);
  app::record_of<records::BoardRecord>(rig.state).pending_go_to = {5, {0.5f, 0.5f}, records::GoToKind::Position, 0};
  rig.frame();
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state).pending_go_to.kind, records::GoToKind::None);
}

TEST(HandsFreeScroll, TargetsSnapToPageTops) {
  const records::ScrollSnapInfo info{{0, 810, 1620}, 810, 600, 2430};
  struct Case {
    records::HandsFreeScrollKind kind;
    float amount;
    float offset;
    float target;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {records::HandsFreeScrollKind::Down, 0.5f, 810, 1110},
      {records::HandsFreeScrollKind::Down, 0.33f, 810, 810 + 0.35f * 600},  // to the nearest twentieth
      {records::HandsFreeScrollKind::Down, nan, 810, 810 + 0.3f * 600},
      {records::HandsFreeScrollKind::Down, 3, 1700, 1830},        // clamped at the end
      {records::HandsFreeScrollKind::Up, 0.01f, 810, 780},        // at least a twentieth
      {records::HandsFreeScrollKind::NextPageTop, 0, 805, 1620},  // within 8 points of a top: the next one
      {records::HandsFreeScrollKind::NextPageTop, 0, 1625, 1830},
      {records::HandsFreeScrollKind::PreviousPageTop, 0, 815, 0},
      {records::HandsFreeScrollKind::PreviousPageTop, 0, 900, 810},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " from " << c.offset);
    auto at = info;
    at.offset = c.offset;
    EXPECT_NEAR(records::hands_free_scroll_target(at, c.kind, c.amount), c.target, 1e-3);
  }
  // Two pages of one spread give one snap point.
  EXPECT_EQ(board::page_tops({{0, 10, 100, 110}, {112, 10.2f, 200, 110}, {0, 130, 100, 230}}, 10, 0),
            (std::vector<float>{0, 120}));
}

TEST(HandsFreeScroll, EasesOutAndStopsWhenTheUserScrolls) {
  records::HandsFreeScrollAnimation a;
  records::ScrollSnapInfo info{{0, 810}, 0, 600, 1620};
  auto step = board::step_hands_free_scroll(a, info, {{records::HandsFreeScrollKind::NextPageTop, 0}}, 10.0);
  EXPECT_TRUE(a.active);
  EXPECT_TRUE(step.changed);
  EXPECT_FLOAT_EQ(step.offset, 0);
  info.offset = 0;
  step = board::step_hands_free_scroll(a, info, {}, 10.14);
  EXPECT_NEAR(step.offset, 810 * 0.75f, 1e-2);  // half the time, three quarters of the way
  info.offset = step.offset;
  step = board::step_hands_free_scroll(a, info, {}, 10.3);
  EXPECT_TRUE(step.changed);
  EXPECT_FLOAT_EQ(step.offset, 810);
  EXPECT_FALSE(a.active);
  // A new action, then a wheel scroll elsewhere: the animation lets go.
  info.offset = 0;
  board::step_hands_free_scroll(a, info, {{records::HandsFreeScrollKind::Down, 0.5f}}, 20.0);
  step = board::step_hands_free_scroll(a, info, {}, 20.1);
  info.offset = step.offset + 40;
  step = board::step_hands_free_scroll(a, info, {}, 20.15);
  EXPECT_FALSE(step.changed);
  EXPECT_FALSE(a.active);
}

TEST(HandsFreeScroll, TheBoardTakesTheQueueAndScrollsToTheNextPage) {
  BoardRig rig;
  rig.pages(4, {600, 800}, 1.0f);
  rig.settle(2);
  {
    std::lock_guard lock(app::record_of<records::BoardRecord>(rig.state).hands_free_shared->mutex);
    app::record_of<records::BoardRecord>(rig.state).hands_free_shared->scroll_actions.push_back(
        {records::HandsFreeScrollKind::NextPageTop, 0});
  }
  for (int i = 0; i < 30; ++i) rig.frame();
  EXPECT_TRUE(app::record_of<records::BoardRecord>(rig.state).hands_free_shared->scroll_actions.empty());
  EXPECT_FALSE(app::record_of<records::BoardRecord>(rig.state).hands_free_scroll.active);
  EXPECT_NEAR(app::record_of<records::BoardRecord>(rig.state).page_rects[1].top,
              app::record_of<records::BoardRecord>(rig.state).board_viewport->top, 1.0f);
  EXPECT_EQ(rig.state.document.current_page, 1u);
}

TEST(Board, TheChromeSeesTheBoardMoveButNotItsOwnShifts) {
  BoardRig rig;
  rig.pages(4, {600, 800}, 1.0f);
  auto& record = chrome::board_scroll_record(rig.runner.context());
  rig.frame();
  EXPECT_TRUE(record.offset);
  EXPECT_FALSE(record.last_motion);  // the first position never counts
  // Once the scroll bar has settled in, frames that do not move are not motion.
  rig.settle(3);
  record.last_motion.reset();
  rig.settle(3);
  EXPECT_FALSE(record.last_motion);
  rig.frame({press(Key::PageDown)});
  rig.settle(1);
  ASSERT_TRUE(record.last_motion);
  const double moved = *record.last_motion;
  // Page Down turned to the second page's top.
  EXPECT_NEAR(record.offset->y,
              app::record_of<records::BoardRecord>(rig.state).page_rects.at(1).top -
                  app::record_of<records::BoardRecord>(rig.state).page_rects.at(0).top,
              0.5f);
  // The inset shift keeps the page in place and is not motion.
  app::record_of<records::ToolbarState>(rig.state).show_tool_settings = true;
  rig.settle(3);
  EXPECT_EQ(*record.last_motion, moved);
  // A jump to a page (the page pill's) is not scrolling: the pills stay.
  const float before = record.offset->y;
  app::record_of<records::BoardRecord>(rig.state).scroll_to_page = 3;
  rig.settle(4);
  EXPECT_GT(record.offset->y, before + 100);
  EXPECT_EQ(*record.last_motion, moved);
}

}  // namespace tolvarine::client::board
