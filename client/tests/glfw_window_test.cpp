// A real window with an OpenGL 3 context: clear it with a colour, draw an
// ImGui frame through the GLFW and OpenGL 3 backends and read a pixel back.
// Runs under Xvfb in CI; skipped where no display exists.
#include <GLFW/glfw3.h>
// After GLFW's <GL/gl.h>: the enums of OpenGL 3.3.
#include <GL/glext.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>

#include <dirent.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"

TEST(GlfwWindow, ClearsAndReadsBackAPixel) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  ASSERT_TRUE(glfwInit());
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  GLFWwindow* window = glfwCreateWindow(64, 48, "Tolvarine", nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  glfwMakeContextCurrent(window);

  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  ASSERT_TRUE(ImGui_ImplGlfw_InitForOpenGL(window, false));
  ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 330"));

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplGlfw_NewFrame();
  ImGui::NewFrame();
  ImGui::Render();
  glViewport(0, 0, 64, 48);
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  glFinish();

  unsigned char px[4] = {0, 0, 0, 0};
  glReadPixels(32, 24, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);
  EXPECT_EQ(px[2], 0);

  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplGlfw_Shutdown();
  ImGui::DestroyContext();
  glfwDestroyWindow(window);
  // glfwTerminate() is left to process exit: it unloads the GL driver, whose own
  // allocations the leak checker then cannot attribute or suppress.
}

namespace {

using namespace tolvarine;
using namespace tolvarine::client;

// A white block on black; its first frame needs a glyph the atlas does not
// hold yet, so the atlas grows before the second frame.
struct GrowingAtlasApp : toolkit::App {
  explicit GrowingAtlasApp(toolkit::Context& context) { ui::install_font_definitions(context); }
  int frames = 0;
  void update(toolkit::Context& context) override {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(120, 90));
    ImGui::Begin("grow", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground);
    context.paint({toolkit::RectShape{{20, 20, 100, 70}, {}, toolkit::rgb(255, 255, 255), {}}});
    if (frames++ == 0)
      context.paint({toolkit::TextShape{{0, 80}, "\U0001D11E", 10, toolkit::rgb(0, 0, 0), std::string(ui::kSmufl)}});
    ImGui::End();
  }
  void save(toolkit::Storage&) override {}
  std::array<float, 4> clear_color() const override { return {0, 0, 0, 1}; }
};

}  // namespace

// The frame in which the atlas has grown is drawn with the grown atlas's
// texture: its fills are not left to a stale texture's black.
TEST(GlfwWindow, AFrameAfterTheAtlasGrowsDrawsItsFills) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  auto shot = toolkit::capture_frames(
      120, 90, [](toolkit::CreationContext& c) { return std::make_unique<GrowingAtlasApp>(c.context); }, 2);
  ASSERT_TRUE(shot) << shot.error();
  const std::size_t centre = (std::size_t{45} * shot->width + 60) * 4;
  EXPECT_GT(shot->rgba[centre], 240);
  EXPECT_GT(shot->rgba[centre + 1], 240);
  EXPECT_GT(shot->rgba[centre + 2], 240);
}

namespace {

// The names of this process's threads that the OpenGL driver started (its
// rasterizer's and its shader cache's).
std::vector<std::string> driver_threads() {
  std::vector<std::string> names;
  if (DIR* tasks = ::opendir("/proc/self/task")) {
    while (const dirent* e = ::readdir(tasks)) {
      if (e->d_name[0] == '.') continue;
      std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
      std::string name;
      std::getline(comm, name);
      if (name.starts_with("llvmpipe") || name.find("disk$") != std::string::npos) names.push_back(name);
    }
    ::closedir(tasks);
  }
  return names;
}

}  // namespace

// The tests draw with a driver that starts no thread of its own: none is
// running when a test process exits and the leak checker stops every thread.
TEST(GlfwWindow, TheDriverStartsNoThreadOfItsOwn) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  auto shot = toolkit::capture_frames(
      120, 90, [](toolkit::CreationContext& c) { return std::make_unique<GrowingAtlasApp>(c.context); }, 1);
  ASSERT_TRUE(shot) << shot.error();
  EXPECT_EQ(driver_threads(), std::vector<std::string>{});
}

namespace {

// The OpenGL texture names alive among the first few hundred.
int live_textures() {
  int live = 0;
  for (GLuint name = 1; name < 512; ++name) live += glIsTexture(name) == GL_TRUE ? 1 : 0;
  return live;
}

// An atlas built before the first frame. In the third frame: the textures
// alive, and whether the atlas still holds its own copies of its pixels.
struct TextureCountApp : toolkit::App {
  TextureCountApp(toolkit::Context& context, int& live_out, bool& copies_out) : live(live_out), copies(copies_out) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.AddFontDefault();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
    context.fonts_dirty = true;
  }
  int& live;
  bool& copies;
  int frames = 0;
  void update(toolkit::Context&) override {
    if (++frames != 3) return;
    live = live_textures();
    copies = ImGui::GetIO().Fonts->TexPixelsRGBA32 != nullptr || ImGui::GetIO().Fonts->TexPixelsAlpha8 != nullptr;
  }
  void save(toolkit::Storage&) override {}
};

}  // namespace

// The window's first frame makes one texture of the atlas built before it
// (none left behind, unnamed), and the atlas's own copies of its pixels go
// once the texture holds them.
TEST(GlfwWindow, TheFirstFrameMakesOneTextureOfTheAtlas) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  int live = -1;
  bool copies = true;
  auto shot = toolkit::capture_frames(
      64, 48, [&](toolkit::CreationContext& c) { return std::make_unique<TextureCountApp>(c.context, live, copies); },
      3);
  ASSERT_TRUE(shot) << shot.error();
  EXPECT_EQ(live, 1);
  EXPECT_FALSE(copies);
}

namespace {

constexpr int kAtlasShown = 256;  // the atlas's corner drawn, in pixels a side

// An atlas built before the first frame, its top left corner drawn pixel
// for pixel over the black window; its coverage kept as it was built, and
// the texture's format in the last frame.
struct AtlasCornerApp : toolkit::App {
  AtlasCornerApp(toolkit::Context& context, std::vector<std::uint8_t>& coverage_out, GLint& format_out)
      : coverage(coverage_out), format(format_out) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.AddFontDefault();
    unsigned char* pixels = nullptr;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    coverage.clear();
    for (int y = 0; y < std::min(height, kAtlasShown); ++y)
      for (int x = 0; x < kAtlasShown; ++x) coverage.push_back(atlas.TexPixelsAlpha8[y * width + x]);
    context.fonts_dirty = true;
  }
  std::vector<std::uint8_t>& coverage;
  GLint& format;
  int width = 0, height = 0;
  void update(toolkit::Context&) override {
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const float w = kAtlasShown, h = static_cast<float>(std::min(height, kAtlasShown));
    ImGui::GetForegroundDrawList()->AddImage(atlas.TexID, {0, 0}, {w, h}, {0, 0},
                                             {w / static_cast<float>(width), h / static_cast<float>(height)});
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(atlas.TexID)));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  }
  void save(toolkit::Storage&) override {}
};

}  // namespace

// The atlas's texture keeps one channel, its coverage, and draws as the
// four-channel atlas did: white glyphs, the coverage their alpha, every
// pixel of them where it was built.
TEST(GlfwWindow, TheAtlasTextureHoldsItsCoverageAndDrawsWhiteWithIt) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  std::vector<std::uint8_t> coverage;
  GLint format = 0;
  auto shot = toolkit::capture_frames(
      kAtlasShown, kAtlasShown,
      [&](toolkit::CreationContext& c) { return std::make_unique<AtlasCornerApp>(c.context, coverage, format); }, 3);
  ASSERT_TRUE(shot) << shot.error();
  EXPECT_EQ(format, GL_R8);
  ASSERT_EQ(shot->width, static_cast<std::uint32_t>(kAtlasShown));
  const std::size_t rows = coverage.size() / kAtlasShown;
  ASSERT_GT(rows, 16u);
  int inked = 0, wrong = 0;
  for (std::size_t y = 0; y < rows; ++y)
    for (std::size_t x = 0; x < static_cast<std::size_t>(kAtlasShown); ++x) {
      const std::uint8_t a = coverage[y * kAtlasShown + x];
      const std::uint8_t* px = &shot->rgba[(y * shot->width + x) * 4];
      inked += a > 0;
      wrong += px[0] != a || px[1] != a || px[2] != a;
    }
  EXPECT_GT(inked, 1000);
  EXPECT_EQ(wrong, 0);
}
