// The GUI toolkit works without a window: a context builds its font atlas
// with the FreeType rasteriser, runs a frame and lays out a widget.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_freetype.h>

#include "tolvarine/client/toolkit/context.hpp"

TEST(ImGuiHeadless, RunsAFrameAndLaysOutAButton) {
  IMGUI_CHECKVERSION();
  ImGuiContext* ctx = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.DisplaySize = ImVec2(640, 480);
  io.DeltaTime = 1.0f / 60.0f;
  io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  ASSERT_NE(pixels, nullptr);
  ASSERT_GT(w, 0);

  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(10, 10));
  ImGui::SetNextWindowSize(ImVec2(200, 100));
  ImGui::Begin("probe");
  ImGui::Button("Open File...");
  ImVec2 size = ImGui::GetItemRectSize();
  bool hovered = ImGui::IsItemHovered();
  ImGui::End();
  ImGui::Render();

  ImDrawData* draw = ImGui::GetDrawData();
  ASSERT_NE(draw, nullptr);
  EXPECT_GT(draw->TotalVtxCount, 0);
  EXPECT_GT(size.x, ImGui::CalcTextSize("Open File...").x);
  EXPECT_FALSE(hovered);
  ImGui::DestroyContext(ctx);
}

// Every toolkit context leaves the state file to `Storage`, the second one
// made in a process too (ImGui makes a new context current only when none
// is): parallel tests once shared an "imgui.ini" in their working folder and
// read each other's half-written file.
TEST(ImGuiHeadless, EveryContextLeavesTheStateFileToStorage) {
  tolvarine::client::toolkit::Context first;
  tolvarine::client::toolkit::Context second;
  for (const auto* context : {&first, &second}) {
    context->make_current();
    EXPECT_EQ(ImGui::GetIO().IniFilename, nullptr);
    EXPECT_EQ(ImGui::GetIO().LogFilename, nullptr);
  }
}
