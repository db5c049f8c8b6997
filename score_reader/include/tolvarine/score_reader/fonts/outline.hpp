#pragma once
// Glyph outlines as the font readers produce them: path commands in glyph
// space plus the matrix from glyph space to text space.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "tolvarine/base/geometry.hpp"

namespace tolvarine::score_reader {

// A point in glyph space.
using OutlinePoint = base::Point;

enum class OutlineKind : std::uint8_t { MoveTo, LineTo, CurveTo, Close };

// One path element. MoveTo and LineTo use p[0]; CurveTo uses p[0] and p[1] as
// control points and p[2] as the end point.
struct OutlineCommand {
  OutlineKind kind = OutlineKind::Close;
  std::array<OutlinePoint, 3> p{};

  static OutlineCommand move(OutlinePoint a) { return {OutlineKind::MoveTo, {a, {}, {}}}; }
  static OutlineCommand line(OutlinePoint a) { return {OutlineKind::LineTo, {a, {}, {}}}; }
  static OutlineCommand curve(OutlinePoint a, OutlinePoint b, OutlinePoint c) {
    return {OutlineKind::CurveTo, {a, b, c}};
  }
  static OutlineCommand close() { return {}; }
  friend bool operator==(const OutlineCommand&, const OutlineCommand&) = default;
};

using OutlineCommands = std::vector<OutlineCommand>;

// Glyph space to text space: (x, y) -> (a x + c y + e, b x + d y + f).
using FontMatrix = std::array<float, 6>;
inline constexpr FontMatrix kDefaultFontMatrix{0.001f, 0, 0, 0.001f, 0, 0};

struct GlyphOutline {
  OutlineCommands commands;
  FontMatrix font_matrix = kDefaultFontMatrix;
};

using SharedOutline = std::shared_ptr<const GlyphOutline>;

// 64-bit FNV-1a over the command kinds and the coordinates mapped through the
// linear part of the font matrix, times 1000 and rounded (single precision).
std::uint64_t glyph_fingerprint(const GlyphOutline& outline);

inline constexpr std::uint64_t kEmptyOutlineFingerprint = 0xcbf29ce484222325ull;

}  // namespace tolvarine::score_reader
