// The texture store in headless frames: ids, sizes, updates, the handles'
// lifetime, and the draw commands of textured and untextured meshes.
#include <gtest/gtest.h>
#include <imgui.h>

#include "tolvarine/client/toolkit/app.hpp"

using namespace tolvarine;
using namespace tolvarine::client::toolkit;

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
