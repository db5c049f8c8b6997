#pragma once
// The shapes a frame paints, kept as values so that a pass after the frame
// body (and a test) can read and rewrite them before they are drawn.
//
// Colours are four bytes with the alpha premultiplied: (255, 0, 0, 128) is a
// half-transparent red of full intensity 128.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "tolvarine/base/geometry.hpp"

namespace tolvarine::client::toolkit {

using base::Point;
using base::Rect;

struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Color&, const Color&) = default;
};
// An opaque colour from its RGB bytes, or a straight-alpha colour turned into
// the premultiplied form (each channel rounded).
constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b, 255}; }
Color premultiplied(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
// The hexadecimal "#RRGGBB" form of an opaque colour as a Color.
Color hex_color(std::uint32_t rrggbb);

struct Stroke {
  float width = 0;
  Color color;
  friend bool operator==(const Stroke&, const Stroke&) = default;
};

struct CornerRadius {
  float nw = 0, ne = 0, sw = 0, se = 0;
  friend bool operator==(const CornerRadius&, const CornerRadius&) = default;
};

struct LineShape {
  Point a, b;
  Stroke stroke;
  friend bool operator==(const LineShape&, const LineShape&) = default;
};
// A polyline (open) or polygon (closed, optionally filled).
struct PathShape {
  std::vector<Point> points;
  bool closed = false;
  Color fill;
  Stroke stroke;
  friend bool operator==(const PathShape&, const PathShape&) = default;
};
// A quadratic Bezier curve from `a` to `b` pulled towards `control`, open
// and stroked.
struct QuadraticShape {
  Point a, control, b;
  Stroke stroke;
  friend bool operator==(const QuadraticShape&, const QuadraticShape&) = default;
};
struct RectShape {
  Rect rect;
  CornerRadius rounding;
  Color fill;
  Stroke stroke;
  friend bool operator==(const RectShape&, const RectShape&) = default;
};
struct CircleShape {
  Point center;
  float radius = 0;
  Color fill;
  Stroke stroke;
  friend bool operator==(const CircleShape&, const CircleShape&) = default;
};
struct TextShape {
  Point pos;  // top-left corner
  std::string text;
  float size = 0;
  Color color;
  std::string family{};  // a font family of the context ("smufl"); empty: the default font
  friend bool operator==(const TextShape&, const TextShape&) = default;
};
// The toolkit's texture id (Dear ImGui's ImTextureID); none draws untextured.
using TextureId = void*;

struct MeshVertex {
  Point pos;
  Point uv;  // texture coordinates, 0 to 1 over the texture
  Color color;
  friend bool operator==(const MeshVertex&, const MeshVertex&) = default;
};
// Triangles over vertices, textured by `texture` multiplied by each vertex
// colour; without a texture the vertex colours alone fill them.
struct MeshShape {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  TextureId texture = nullptr;
  friend bool operator==(const MeshShape&, const MeshShape&) = default;
};
// A mesh whose colours multiply the colours already painted under it: the
// window's renderer blends it as source x destination + destination x (1 -
// source alpha), so white takes the mesh's colour and black stays black.
// Headless frames keep it like any mesh. The mesh is shared, not copied, so
// that a mesh kept between frames costs nothing to paint again.
struct MultiplyShape {
  std::shared_ptr<const MeshShape> mesh;
  friend bool operator==(const MultiplyShape& a, const MultiplyShape& b) {
    return a.mesh == b.mesh || (a.mesh && b.mesh && *a.mesh == *b.mesh);
  }
};
struct Shape;
// Shapes drawn first to last as one.
struct CompositeShape {
  std::vector<Shape> shapes;
  friend bool operator==(const CompositeShape&, const CompositeShape&) = default;
};
struct Shape {
  std::variant<LineShape, PathShape, RectShape, CircleShape, TextShape, MeshShape, CompositeShape, MultiplyShape,
               QuadraticShape>
      kind;
  friend bool operator==(const Shape&, const Shape&) = default;
};

// One painted shape with the clip rectangle it was painted under and the
// layer (draw list) it went to.
struct PaintedShape {
  Rect clip;
  const void* layer = nullptr;
  Shape shape;
};

// Every shape of a frame in painting order, each composite counted as one.
using FrameShapes = std::vector<PaintedShape>;

// Exchanges x and y in both points of a line, the three of a curve, every point of a path and of a
// mesh and both corners of a rectangle, inside composites too; circles and
// texts stay.
Shape transposed(Shape shape);
// Every point of the shape moved by `by`: circle centres and text positions
// too, inside composites and multiplying meshes.
Shape moved(Shape shape, Point by);
inline Rect moved(Rect r, Point by) { return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

}  // namespace tolvarine::client::toolkit
