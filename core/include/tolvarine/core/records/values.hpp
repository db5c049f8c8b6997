#pragma once
// The values every annotation record shares: points and rectangles in
// normalised page coordinates, colours, the rectangle of the live-room
// messages, and the keyed collections records are kept in.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/records/compact_codec.hpp"

namespace tolvarine::core {

// Normalised page coordinates, 0 to 1 across the unrotated page, y downwards:
// x then y, f32 each.
using Point = base::Point;

template <>
struct Codec<Point> {
  static constexpr std::size_t fixed = 8;
  static std::size_t size(const Point&) { return 8; }
  static void write(Writer& w, const Point& p) {
    w.raw(p.x);
    w.raw(p.y);
  }
  static bool read(Reader& r, Point& p) { return read_value(r, p.x) && read_value(r, p.y); }
};
template <>
inline constexpr bool is_raw_v<Point> = sizeof(Point) == 8;

// A rectangle in normalised page coordinates, as Point.
using NormRect = base::Rect;

// Red, green, blue, alpha; alpha 255 is opaque.
using Color = std::array<std::uint8_t, 4>;
inline constexpr Color kOpaqueBlack{0, 0, 0, 255};
inline constexpr float kDefaultStampSize = 20.0f;

// The rectangle of the live-room messages and of score patches: x, y,
// width, height.
struct RectF32 {
  float x = 0, y = 0, width = 0, height = 0;
  TOLVARINE_FIELDS(x, y, width, height)
  friend bool operator==(const RectF32&, const RectF32&) = default;
};

// Records of one kind keyed by record id, the raw byte values of a map, and
// a set of record ids.
template <class T>
using RecordMap = std::unordered_map<std::string, T>;
using BytesMap = std::unordered_map<std::string, Bytes>;
using TextSet = std::unordered_set<std::string>;

}  // namespace tolvarine::core
