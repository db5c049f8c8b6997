// A stretch of painting recorded in one frame and added again in the next:
// the same vertices and indices reach the draw list (rebased after what the
// list already holds) and the same shapes are kept.
#include <gtest/gtest.h>
#include <imgui.h>

#include <vector>

#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"

using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;

namespace tolvarine::client::toolkit {

namespace {

struct Drawn {
  std::vector<ImDrawVert> vertices;
  std::vector<ImDrawIdx> indices;  // from the first vertex drawn
};

// What the list holds from the given sizes on.
Drawn drawn_since(const ImDrawList& list, int vertices, int indices) {
  Drawn out;
  for (int i = vertices; i < list.VtxBuffer.Size; ++i) out.vertices.push_back(list.VtxBuffer[i]);
  for (int i = indices; i < list.IdxBuffer.Size; ++i)
    out.indices.push_back(static_cast<ImDrawIdx>(list.IdxBuffer[i] - vertices));
  return out;
}

void paint_some(Context& context) {
  context.paint({LineShape{{10, 10}, {90, 40}, {2, {200, 0, 0, 255}}}});
  context.paint({CircleShape{{50, 50}, 12, {0, 0, 255, 255}, {1.5f, {0, 0, 0, 255}}}});
  context.paint({TextShape{{20, 70}, "p dolce", 14, {0, 0, 0, 255}}});
  context.paint({PathShape{{{5, 5}, {30, 8}, {60, 2}}, false, {}, {3, {0, 128, 0, 255}}}});
}

}  // namespace

TEST(DrawRecording, ReplaysTheSameGeometryAndShapes) {
  HeadlessRunner runner{tolvarine::base::Rect{0, 0, 400, 300}};
  ui::install_font_definitions(runner.context());
  DrawRecording recording;
  Drawn first, second;
  std::size_t first_shapes = 0;
  runner.frame_of([&](Context& context) {
    ImGui::Begin("w");
    ImDrawList* list = ImGui::GetWindowDrawList();
    const int v = list->VtxBuffer.Size, i = list->IdxBuffer.Size;
    const RecordingStart start = context.start_recording();
    paint_some(context);
    recording = context.finish_recording(start);
    first = drawn_since(*list, v, i);
    first_shapes = context.shapes().size();
    ImGui::End();
  });
  ASSERT_TRUE(recording.replayable());
  ASSERT_FALSE(first.vertices.empty());
  const FrameShapes kept = runner.context().shapes();
  runner.frame_of([&](Context& context) {
    ImGui::Begin("w");
    // Something else first, so the replay lands after it.
    context.paint({RectShape{{0, 0, 5, 5}, {}, {9, 9, 9, 255}, {}}});
    ImDrawList* list = ImGui::GetWindowDrawList();
    const int v = list->VtxBuffer.Size, i = list->IdxBuffer.Size;
    context.replay(recording);
    second = drawn_since(*list, v, i);
    ImGui::End();
  });
  ASSERT_EQ(second.vertices.size(), first.vertices.size());
  for (std::size_t k = 0; k < first.vertices.size(); ++k) {
    EXPECT_EQ(second.vertices[k].pos.x, first.vertices[k].pos.x);
    EXPECT_EQ(second.vertices[k].uv.y, first.vertices[k].uv.y);
    EXPECT_EQ(second.vertices[k].col, first.vertices[k].col);
  }
  EXPECT_EQ(second.indices, first.indices);
  const FrameShapes& again = runner.context().shapes();
  ASSERT_EQ(again.size(), first_shapes + 1);
  for (std::size_t k = 0; k < first_shapes; ++k) EXPECT_EQ(again[k + 1].shape, kept[k].shape);
}

}  // namespace tolvarine::client::toolkit
