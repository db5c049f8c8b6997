#include "toolkit/tessellate.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <limits>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::toolkit {
namespace {

ImVec2 v(Point p) { return {p.x, p.y}; }

ImDrawFlags corner_flags(const CornerRadius&) { return ImDrawFlags_RoundCornersAll; }

}  // namespace

void tessellate_mesh(ImDrawList& list, const MeshShape& mesh, bool premultiplied_out) {
  const auto vertex_count = mesh.vertices.size();
  if (vertex_count == 0 || mesh.indices.empty() || mesh.indices.size() % 3 != 0) return;
  for (auto i : mesh.indices)
    if (i >= vertex_count) return;  // a mesh naming a vertex it lacks draws nothing
  const bool textured = mesh.texture != nullptr;
  if (textured) list.PushTextureID(mesh.texture);
  // Untextured meshes sample the atlas's white pixel.
  const ImVec2 white = list._Data->TexUvWhitePixel;
  auto color_of = [&](Color c) { return premultiplied_out ? IM_COL32(c.r, c.g, c.b, c.a) : im_color(c); };
  auto write_vertex = [&](const MeshVertex& vertex) {
    list.PrimWriteVtx(v(vertex.pos), textured ? v(vertex.uv) : white, color_of(vertex.color));
  };
  // Draw-list indices are 16 bits: a large mesh goes in pieces of whole
  // triangles, each with its own vertices.
  constexpr std::size_t kPieceVertices = 60000;
  if (vertex_count <= kPieceVertices) {
    list.PrimReserve(static_cast<int>(mesh.indices.size()), static_cast<int>(vertex_count));
    const auto base = static_cast<unsigned>(list._VtxCurrentIdx);
    for (const auto& vertex : mesh.vertices) write_vertex(vertex);
    for (auto i : mesh.indices) list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
  } else {
    constexpr auto kUnset = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> remap(vertex_count, kUnset);
    std::vector<std::uint32_t> used, piece;
    auto flush = [&] {
      if (piece.empty()) return;
      list.PrimReserve(static_cast<int>(piece.size()), static_cast<int>(used.size()));
      const auto base = static_cast<unsigned>(list._VtxCurrentIdx);
      for (auto u : used) write_vertex(mesh.vertices[u]);
      for (auto i : piece) list.PrimWriteIdx(static_cast<ImDrawIdx>(base + remap[i]));
      for (auto u : used) remap[u] = kUnset;
      used.clear();
      piece.clear();
    };
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      if (used.size() + 3 > kPieceVertices) flush();
      for (std::size_t k = 0; k < 3; ++k) {
        const auto i = mesh.indices[t + k];
        if (remap[i] == kUnset) {
          remap[i] = static_cast<std::uint32_t>(used.size());
          used.push_back(i);
        }
        piece.push_back(i);
      }
    }
    flush();
  }
  if (textured) list.PopTextureID();
}

ImU32 im_color(Color c) {
  if (c.a == 0) return 0;
  auto un = [&](std::uint8_t ch) { return static_cast<unsigned>(std::min(255, (ch * 255 + c.a / 2) / c.a)); };
  return IM_COL32(un(c.r), un(c.g), un(c.b), c.a);
}

void tessellate(ImDrawList& list, const Shape& shape, const Context* fonts) {
  std::visit(
      [&](const auto& s) {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, LineShape>) {
          if (s.stroke.width > 0 && s.stroke.color.a > 0)
            list.AddLine(v(s.a), v(s.b), im_color(s.stroke.color), s.stroke.width);
        } else if constexpr (std::is_same_v<T, PathShape>) {
          if (s.points.size() < 2) return;
          std::vector<ImVec2> pts;
          pts.reserve(s.points.size());
          for (auto p : s.points) pts.push_back(v(p));
          if (s.closed && s.fill.a > 0)
            list.AddConvexPolyFilled(pts.data(), static_cast<int>(pts.size()), im_color(s.fill));
          if (s.stroke.width > 0 && s.stroke.color.a > 0)
            list.AddPolyline(pts.data(), static_cast<int>(pts.size()), im_color(s.stroke.color),
                             s.closed ? ImDrawFlags_Closed : ImDrawFlags_None, s.stroke.width);
        } else if constexpr (std::is_same_v<T, QuadraticShape>) {
          if (s.stroke.width > 0 && s.stroke.color.a > 0)
            list.AddBezierQuadratic(v(s.a), v(s.control), v(s.b), im_color(s.stroke.color), s.stroke.width);
        } else if constexpr (std::is_same_v<T, RectShape>) {
          // ImGui rounds all corners alike: the top-left radius stands for all four.
          float r = s.rounding.nw;
          ImVec2 a{s.rect.left, s.rect.top}, b{s.rect.right, s.rect.bottom};
          if (s.fill.a > 0) list.AddRectFilled(a, b, im_color(s.fill), r, corner_flags(s.rounding));
          if (s.stroke.width > 0 && s.stroke.color.a > 0)
            list.AddRect(a, b, im_color(s.stroke.color), r, corner_flags(s.rounding), s.stroke.width);
        } else if constexpr (std::is_same_v<T, CircleShape>) {
          if (s.fill.a > 0) list.AddCircleFilled(v(s.center), s.radius, im_color(s.fill));
          if (s.stroke.width > 0 && s.stroke.color.a > 0)
            list.AddCircle(v(s.center), s.radius, im_color(s.stroke.color), 0, s.stroke.width);
        } else if constexpr (std::is_same_v<T, TextShape>) {
          ImFont* font = fonts && !s.family.empty() ? fonts->family(s.family) : nullptr;
          std::string buffer;
          const std::string_view text = fonts ? fonts->imgui_text(s.text, buffer) : std::string_view(s.text);
          list.AddText(font, s.size, v(s.pos), im_color(s.color), text.data(), text.data() + text.size());
        } else if constexpr (std::is_same_v<T, MeshShape>) {
          tessellate_mesh(list, s);
        } else if constexpr (std::is_same_v<T, CompositeShape>) {
          for (const auto& inner : s.shapes) tessellate(list, inner, fonts);
        } else if constexpr (std::is_same_v<T, MultiplyShape>) {
          if (!s.mesh || s.mesh->vertices.empty() || s.mesh->indices.empty()) return;
          list.AddCallback(begin_multiply_blend, nullptr);
          tessellate_mesh(list, *s.mesh, true);
          list.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
        }
      },
      shape.kind);
}

}  // namespace tolvarine::client::toolkit
