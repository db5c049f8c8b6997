#include "toolkit/tessellate.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::toolkit {
namespace {

ImVec2 v(Point p) { return {p.x, p.y}; }

ImDrawFlags corner_flags(const CornerRadius&) { return ImDrawFlags_RoundCornersAll; }

// The text at `pos`. ImGui leaves out every line whose line box ends above
// the clip, yet a font whose glyphs reach below their line box (a music
// font, sized by its em, hangs its glyphs from a line metric four ems tall)
// can still have ink inside: such lines are drawn glyph by glyph, and the
// draw command's clip cuts them where they pass it.
void add_text(ImDrawList& list, ImFont* font, float size, ImVec2 pos, ImU32 color, std::string_view text) {
  const char* s = text.data();
  const char* const end = s + text.size();
  if (!(size > 0)) {
    list.AddText(font, size, pos, color, s, end);
    return;
  }
  const float scale = size / font->FontSize;
  const float reach = std::max(size, (font->Ascent - font->Descent) * scale);
  const float clip_top = list._CmdHeader.ClipRect.y;
  float y = std::floor(pos.y);  // as ImGui places the lines
  for (; s < end && y + size < clip_top; y += size) {
    const char* line_end = static_cast<const char*>(std::memchr(s, '\n', static_cast<std::size_t>(end - s)));
    if (line_end == nullptr) line_end = end;
    if (y + reach >= clip_top) {
      float x = pos.x;
      for (const char* c = s; c < line_end;) {
        unsigned int code = 0;
        c += ImTextCharFromUtf8(&code, c, line_end);
        if (code == '\r' || code == 0) continue;
        const ImFontGlyph* glyph = font->FindGlyph(static_cast<ImWchar>(code));
        if (glyph == nullptr) continue;
        if (glyph->Visible) font->RenderChar(&list, size, ImVec2(x, y), color, static_cast<ImWchar>(code));
        x += glyph->AdvanceX * scale;
      }
    }
    s = line_end < end ? line_end + 1 : end;
  }
  if (s < end) list.AddText(font, size, ImVec2(pos.x, y), color, s, end);
}

}  // namespace

namespace {

// Whether a triangle of the mesh fades out to nothing: one of its vertices
// fully transparent, another of some colour.
bool fades_to_nothing(const MeshShape& mesh) {
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    bool clear = false, coloured = false;
    for (std::size_t k = 0; k < 3; ++k) {
      const Color c = mesh.vertices[mesh.indices[t + k]].color;
      clear = clear || c.a == 0;
      coloured = coloured || (c.a > 0 && (c.r | c.g | c.b) != 0);
    }
    if (clear && coloured) return true;
  }
  return false;
}

// The mesh with three vertices of its own for each triangle, and their
// straight colours: a fully transparent vertex takes the colour of its
// triangle's most opaque vertex at alpha 0.
MeshShape split_fades(const MeshShape& mesh, std::vector<ImU32>& colors) {
  MeshShape out;
  out.texture = mesh.texture;
  out.vertices.reserve(mesh.indices.size());
  out.indices.reserve(mesh.indices.size());
  colors.reserve(mesh.indices.size());
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    std::uint32_t opaque = mesh.indices[t];
    for (std::size_t k = 1; k < 3; ++k)
      if (mesh.vertices[mesh.indices[t + k]].color.a > mesh.vertices[opaque].color.a) opaque = mesh.indices[t + k];
    const ImU32 hue = im_color(mesh.vertices[opaque].color) & ~IM_COL32_A_MASK;
    for (std::size_t k = 0; k < 3; ++k) {
      const MeshVertex& vertex = mesh.vertices[mesh.indices[t + k]];
      out.indices.push_back(static_cast<std::uint32_t>(out.vertices.size()));
      out.vertices.push_back(vertex);
      colors.push_back(vertex.color.a == 0 ? hue : im_color(vertex.color));
    }
  }
  return out;
}

}  // namespace

void tessellate_mesh(ImDrawList& list, const MeshShape& source, bool premultiplied_out) {
  if (source.vertices.empty() || source.indices.empty() || source.indices.size() % 3 != 0) return;
  for (auto i : source.indices)
    if (i >= source.vertices.size()) return;  // a mesh naming a vertex it lacks draws nothing
  // ImGui interpolates straight colours across a triangle, where a fully
  // transparent vertex is black: a fade to nothing would darken on its way
  // out. Such a fade keeps its own colour instead, as premultiplied colours
  // interpolate.
  std::vector<ImU32> split_colors;
  MeshShape split;
  const bool splits = !premultiplied_out && fades_to_nothing(source);
  if (splits) split = split_fades(source, split_colors);
  const MeshShape& mesh = splits ? split : source;
  const auto vertex_count = mesh.vertices.size();
  const bool textured = mesh.texture != nullptr;
  if (textured) list.PushTextureID(mesh.texture);
  // Untextured meshes sample the atlas's white pixel.
  const ImVec2 white = list._Data->TexUvWhitePixel;
  auto color_of = [&](std::uint32_t i) {
    const Color c = mesh.vertices[i].color;
    if (splits) return split_colors[i];
    return premultiplied_out ? IM_COL32(c.r, c.g, c.b, c.a) : im_color(c);
  };
  auto write_vertex = [&](std::uint32_t i) {
    const MeshVertex& vertex = mesh.vertices[i];
    list.PrimWriteVtx(v(vertex.pos), textured ? v(vertex.uv) : white, color_of(i));
  };
  // Draw-list indices are 16 bits: a large mesh goes in pieces of whole
  // triangles, each with its own vertices.
  constexpr std::size_t kPieceVertices = 60000;
  if (vertex_count <= kPieceVertices) {
    list.PrimReserve(static_cast<int>(mesh.indices.size()), static_cast<int>(vertex_count));
    const auto base = static_cast<unsigned>(list._VtxCurrentIdx);
    for (std::uint32_t i = 0; i < vertex_count; ++i) write_vertex(i);
    for (auto i : mesh.indices) list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
  } else {
    constexpr auto kUnset = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> remap(vertex_count, kUnset);
    std::vector<std::uint32_t> used, piece;
    auto flush = [&] {
      if (piece.empty()) return;
      list.PrimReserve(static_cast<int>(piece.size()), static_cast<int>(used.size()));
      const auto base = static_cast<unsigned>(list._VtxCurrentIdx);
      for (auto u : used) write_vertex(u);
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
          std::string buffer;
          const std::string_view text = fonts ? fonts->imgui_text(s.text, buffer) : std::string_view(s.text);
          // The family's font, or the one the layer draws with; at the size
          // of its own glyphs when it has some rasterised at it.
          ImFont* font = fonts && !s.family.empty() ? fonts->family(s.family) : nullptr;
          if (font == nullptr) font = list._Data->Font;
          if (fonts && font) font = fonts->font_for_text(font, s.size, text);
          if (font) add_text(list, font, s.size, v(s.pos), im_color(s.color), text);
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
