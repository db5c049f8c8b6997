/*
 * Merges the content boxes of a document's leading pages into one crop rectangle in page
 * fractions, and limits the move of a single edge of such a rectangle. Both jobs work against the
 * same least span, kMinSpan.
 */
#include "tolvarine/core/score_map/crop_box.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::core {
namespace {

constexpr float kMinSpan = 0.2f;

// An axis narrower than the least span starts at most 0.2 from the end.
void widen(float& start, float& end) {
  if (end - start >= kMinSpan) return;
  // The start moves back only when there is no room after it: 0.5 to 0.6 becomes 0.5 to 0.7, while
  // 0.95 to 1 becomes 0.8 to 1.
  start = std::min(start, 1.0f - kMinSpan);
  end = start + kMinSpan;
}

bool finite(const NormRect& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

NormRect clamped(NormRect r) {
  return {std::clamp(r.left, 0.0f, 1.0f), std::clamp(r.top, 0.0f, 1.0f), std::clamp(r.right, 0.0f, 1.0f),
          std::clamp(r.bottom, 0.0f, 1.0f)};
}

}  // namespace

NormRect document_crop_box(std::span<const std::optional<NormRect>> boxes,
                           std::span<const std::pair<float, float>> page_sizes) {
  std::optional<NormRect> all;
  for (std::size_t i = 0; i < std::min(boxes.size(), kCropBoxPages); ++i) {
    if (!boxes[i]) continue;
    const auto [w, h] = i < page_sizes.size() ? page_sizes[i] : std::pair{612.0f, 792.0f};
    const float mx = w > 0 ? kCropBoxMargin / w : 0;
    const float my = h > 0 ? kCropBoxMargin / h : 0;
    const NormRect& b = *boxes[i];
    const NormRect grown = clamped({b.left - mx, b.top - my, b.right + mx, b.bottom + my});
    all = all ? all->united(grown) : grown;
  }
  // Clamping turns an infinity into 0 or 1 but lets a NaN through, so a NaN left in the union ends
  // here as the full page.
  if (!all || !finite(*all)) return {0, 0, 1, 1};
  NormRect r = clamped(*all);
  widen(r.left, r.right);
  widen(r.top, r.bottom);
  return r;
}

NormRect clamp_crop_edge(NormRect crop, std::uint8_t edge, float value) {
  if (!std::isfinite(value)) return crop;
  value = std::max(value, 0.0f);
  switch (edge) {
    // With the right edge at 0.7 the left one stops at 0.5. The inner max keeps that limit from
    // falling below 0 when the right edge is under 0.2.
    case 0: crop.left = std::min(value, std::max(crop.right - kMinSpan, 0.0f)); break;
    case 1: crop.top = std::min(value, std::max(crop.bottom - kMinSpan, 0.0f)); break;
    case 2: crop.right = std::min(std::max(value, std::min(crop.left + kMinSpan, 1.0f)), 1.0f); break;
    case 3: crop.bottom = std::min(std::max(value, std::min(crop.top + kMinSpan, 1.0f)), 1.0f); break;
    default: break;
  }
  return crop;
}

}  // namespace tolvarine::core
