#pragma once
// Masking tape: the rectangle a drag makes, the shapes that draw a tape in
// its three styles, the allowed flash durations, when a tap flashes, when a
// running flash ends, and the order tapes are painted, printed and hit in.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/page.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::core {

// Rectangle in page pixels.
using PixelRect = base::Rect;

// The tape of a drag from `start` to `current` (normalised points) on a page
// of the given pixel size: a box, or a level strip 14 pixels high.
NormRect masking_tape_rect(MaskShape shape, Point start, Point current, float page_width, float page_height);

enum class TapeShapeKind : std::uint8_t { Fill, Outline, DashedOutline };

// One element of a tape's drawing; the painter scales it with the zoom.
struct TapeShapeItem {
  float x = 0, y = 0, width = 0, height = 0;
  float radius = 0;
  float stroke = 0;  // 0 for filled shapes
  Color color{};
  TapeShapeKind kind = TapeShapeKind::Fill;
  friend bool operator==(const TapeShapeItem&, const TapeShapeItem&) = default;
};

// The drawing of one tape in drawing order. `uncovered` is the fraction lifted
// from the left, `coverage` the opacity of the covered part.
std::vector<TapeShapeItem> masking_tape_shapes(TapeStyle style, PixelRect rect, float coverage, float uncovered,
                                               bool hovered);
std::vector<TapeShapeItem> masking_tape_print_shapes(TapeStyle style, PixelRect rect, float coverage, bool hovered);

// 1000, 2000 and 3000 ms stay; anything else is 0 (no flash).
std::uint32_t valid_mask_flash_ms(std::uint32_t ms);

// The flash a tap starts, if any; role 0 outside rooms, 1 for the host, 2 for a guest.
std::optional<std::uint32_t> tape_tap_flash(std::optional<std::uint32_t> flash_ms, std::uint8_t role);

// True when `a` is painted before `b`: earlier created_at, then smaller id.
bool tape_paints_before(const MaskingTapeData& a, const MaskingTapeData& b);
// Indexes of the tapes in painting order (a stable sort).
std::vector<std::size_t> tape_order(std::span<const MaskingTapeData> tapes);

// The part of a tape under `pointer` (a page fraction), with the page
// `page_width` by `page_height` and the corner radius in one unit: 0 within
// the radius of `start` (strictly), else 1 within it of `end`, else 2 inside
// the rectangle of the two corners grown by 4 (edges included), else kTapeMiss.
inline constexpr std::uint8_t kTapeStart = 0, kTapeEnd = 1, kTapeBody = 2, kTapeMiss = 255;
std::uint8_t mask_rect_hit(const MaskingTapeData& tape, Point pointer, float page_width, float page_height,
                           float radius);

}  // namespace tolvarine::core
