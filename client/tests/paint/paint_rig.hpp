#pragma once
// A markup document painted over one page in headless frames: the records
// a test stores, the page's place and zoom, and the shapes the frame kept.

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/records/stored.hpp"

namespace tolvarine::client::paint {

// A record id ending in a version-7 UUID made at `ms`.
inline std::string id_made_at(std::uint64_t ms, const char* prefix = "") {
  char text[64];
  std::snprintf(text, sizeof text, "%s%08llx-%04llx-7000-8000-000000000000", prefix,
                static_cast<unsigned long long>(ms >> 16), static_cast<unsigned long long>(ms & 0xFFFF));
  return text;
}

struct PaintRig {
  toolkit::HeadlessRunner runner{base::Rect{0, 0, 800, 600}};
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  paint::CanvasOutput output;
  paint::PagePaintInput input{{}, {100, 50, 500, 650}, {100, 50, 500, 650}, 1.0f, 0};
  std::uint8_t rotation = 0;

  template <class T>
  void put(const T& record) {
    constexpr auto map = [] {
#define TOLVARINE_X(Kind, Record, ...) \
  if constexpr (std::is_same_v<T, core::Record>) return core::record_kind_info(core::RecordKind::Kind).map;
      TOLVARINE_ANNOTATION_KINDS(TOLVARINE_X)
#undef TOLVARINE_X
    }();
    core::store_record_in_doc(*state.document.markup_doc, map, record.id, record);
  }
  // Paints the page in one frame and answers the frame's shapes.
  const toolkit::FrameShapes& paint() {
    runner.frame_of([&](toolkit::Context& context) {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(800, 600));
      ImGui::Begin("board", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
      core::ViewRotationScope turn(rotation);
      paint::paint_page_markup(state, context, output, input);
      ImGui::End();
    });
    return runner.context().shapes();
  }
  // Paints the page in one frame and answers the geometry it drew: per
  // draw command its clip rectangle, then the positions of its vertices in
  // index order.
  std::vector<float> paint_geometry() {
    ImDrawData* data = runner.frame_of([&](toolkit::Context& context) {
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(800, 600));
      ImGui::Begin("board", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
      core::ViewRotationScope turn(rotation);
      paint::paint_page_markup(state, context, output, input);
      ImGui::End();
    });
    std::vector<float> out;
    for (int l = 0; l < data->CmdListsCount; ++l) {
      const ImDrawList& list = *data->CmdLists[l];
      for (const ImDrawCmd& cmd : list.CmdBuffer) {
        if (cmd.ElemCount == 0) continue;
        out.insert(out.end(), {cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w});
        for (unsigned i = 0; i < cmd.ElemCount; ++i) {
          const ImDrawVert& v = list.VtxBuffer[static_cast<int>(cmd.VtxOffset + list.IdxBuffer[cmd.IdxOffset + i])];
          out.insert(out.end(), {v.pos.x, v.pos.y});
        }
      }
    }
    return out;
  }
  PaintRig(const PaintRig&) = delete;
  PaintRig() = default;
};

template <class T>
const T* shape_as(const toolkit::PaintedShape& painted) {
  return std::get_if<T>(&painted.shape.kind);
}

// The shapes of one kind, in painting order.
template <class T>
std::vector<T> all_of(const toolkit::FrameShapes& shapes) {
  std::vector<T> out;
  for (const toolkit::PaintedShape& s : shapes)
    if (const T* t = shape_as<T>(s)) out.push_back(*t);
  return out;
}

// The kinds of a frame's shapes, in painting order.
inline std::string kinds(const toolkit::FrameShapes& shapes) {
  std::string out;
  for (const auto& s : shapes) {
    static constexpr const char* names[] = {"line", "path",  "rect",     "circle", "text",
                                            "mesh", "group", "multiply", "curve"};
    if (!out.empty()) out += ' ';
    out += names[s.shape.kind.index()];
  }
  return out;
}

inline void expect_near(base::Point got, base::Point want, float tolerance = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
}

}  // namespace tolvarine::client::paint
