// The texture store in headless frames: ids, sizes, updates, the handles'
// lifetime, and the draw commands of textured and untextured meshes.
#include <gtest/gtest.h>
#include <imgui.h>

#include "tolvarine/client/toolkit/app.hpp"

using namespace tolvarine;
using namespace tolvarine::client::toolkit;

namespace tolvarine::client::toolkit {

TEST(Textures, HandlesOwnTheirTexture) {
  HeadlessRunner runner;
  auto& store = runner.context().textures();
  Texture a = store.load("a", Image::solid(3, 2, rgb(1, 2, 3)), TextureFilter::Nearest);
  ASSERT_TRUE(a);
  EXPECT_EQ(a.width(), 3u);
  EXPECT_EQ(store.find(a.id())->filter, TextureFilter::Nearest);
  EXPECT_EQ(store.find(a.id())->rgba.size(), 24u);
  // An update may change the size; a refused one changes nothing.
  EXPECT_TRUE(a.update(Image{1, 1, {9, 9, 9, 9, 9}}));  // cut to one pixel
  EXPECT_EQ(store.find(a.id())->rgba, (std::vector<std::uint8_t>{9, 9, 9, 9}));
  EXPECT_FALSE(a.update(Image{0, 4, {}}));
  EXPECT_EQ(a.width(), 1u);
  // Moving hands the texture on; the moved-from handle is empty.
  Texture b = std::move(a);
  EXPECT_FALSE(a);
  EXPECT_EQ(store.live_count(), 1u);
  const TextureId id = b.id();
  b.reset();
  EXPECT_EQ(store.find(id), nullptr);
  EXPECT_EQ(store.live_count(), 0u);
  // After the renderer is gone, nothing more is made.
  Texture c = store.load("c", Image::solid(1, 1, rgb(0, 0, 0)));
  store.shut_down();
  EXPECT_FALSE(store.load("d", Image::solid(1, 1, rgb(0, 0, 0))));
  c.reset();
}

// An RGB image holds three bytes a pixel: padded or cut to that, updated
// to four channels and back; a count of channels other than three or four
// is refused, as is kept RGB whose byte count is not its size's.
TEST(Textures, RgbImagesHoldThreeBytesAPixel) {
  HeadlessRunner runner;
  auto& store = runner.context().textures();
  Texture t = store.load("rgb", Image{2, 1, {1, 2, 3, 4}, 3});
  ASSERT_TRUE(t);
  EXPECT_EQ(t.channels(), 3u);
  EXPECT_EQ(store.find(t.id())->channels, 3u);
  EXPECT_EQ(store.find(t.id())->rgba, (std::vector<std::uint8_t>{1, 2, 3, 4, 0, 0}));
  EXPECT_TRUE(t.update(Image::solid(1, 1, rgb(5, 6, 7))));
  EXPECT_EQ(t.channels(), 4u);
  EXPECT_EQ(store.find(t.id())->rgba, (std::vector<std::uint8_t>{5, 6, 7, 255}));
  EXPECT_TRUE(t.update_kept(Image{1, 2, {8, 8, 8, 9, 9, 9}, 3}));
  EXPECT_EQ(store.find(t.id())->channels, 3u);
  EXPECT_EQ(store.find(t.id())->rgba, (std::vector<std::uint8_t>{8, 8, 8, 9, 9, 9}));
  EXPECT_FALSE(t.update_kept(Image{1, 2, {8, 8, 8, 9}, 3}));
  for (std::uint8_t channels : {0, 1, 2, 5}) {
    SCOPED_TRACE(int{channels});
    EXPECT_FALSE(store.load("odd", Image{1, 1, {1, 2, 3, 4, 5}, channels}));
    EXPECT_FALSE(t.update(Image{1, 1, {1, 2, 3, 4, 5}, channels}));
  }
  EXPECT_EQ(store.find(t.id())->rgba.size(), 6u);
  EXPECT_EQ(store.live_count(), 1u);
}

TEST(Textures, MeshesBecomeDrawCommandsWithTheirTexture) {
  HeadlessRunner runner;
  auto texture = runner.context().textures().load("t", Image::solid(2, 2, rgb(255, 255, 255)));
  auto* draw = runner.frame_of([&](Context& context) {
    ImGui::Begin("m");
    MeshShape textured{{{{0, 0}, {0, 0}, rgb(255, 255, 255)},
                        {{10, 0}, {1, 0}, rgb(255, 255, 255)},
                        {{10, 10}, {1, 1}, rgb(255, 255, 255)}},
                       {0, 1, 2},
                       texture.id()};
    context.paint({textured}, ImGui::GetForegroundDrawList());
    MeshShape broken = textured;
    broken.indices = {0, 1, 3};  // names a vertex it lacks: nothing is drawn
    context.paint({broken}, ImGui::GetForegroundDrawList());
    MeshShape plain = textured;
    plain.texture = nullptr;
    context.paint({plain}, ImGui::GetForegroundDrawList());
    ImGui::End();
  });
  int with_texture = 0, elements = 0;
  const ImDrawList* foreground = nullptr;
  for (int l = 0; l < draw->CmdListsCount; ++l)
    for (const auto& cmd : draw->CmdLists[l]->CmdBuffer)
      if (cmd.TextureId == texture.id()) {
        ++with_texture;
        elements += static_cast<int>(cmd.ElemCount);
        foreground = draw->CmdLists[l];
      }
  EXPECT_EQ(with_texture, 1);
  EXPECT_EQ(elements, 3);
  ASSERT_NE(foreground, nullptr);
  // The untextured mesh follows on the atlas, with the atlas's white pixel.
  EXPECT_EQ(foreground->VtxBuffer.Size, 6);
  EXPECT_EQ(runner.context().shapes().size(), 3u);
}

}  // namespace tolvarine::client::toolkit
