/*
 * Finds what lies under or near a point on a page: a font's glyph, a line or an unrecognised sign.
 * The searches share the reach kPageHitReach, beyond which nothing is hit, and keep the earlier
 * candidate on a tie. Distances to boxes come from distance_to_box, while lines are judged by
 * their vertical gap alone.
 */
#include "tolvarine/core/bar_fixer/page_hits.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/core/symbol_overrides/page_inspection.hpp"

namespace tolvarine::core {

// Zero inside the box; beside it one of dx and dy is zero, and off a corner both count. A point 3
// right of and 4 below the box is 5 away.
float distance_to_box(const base::Rect& box, base::Point p) {
  const float dx = std::max({box.left - p.x, 0.0f, p.x - box.right});
  const float dy = std::max({box.top - p.y, 0.0f, p.y - box.bottom});
  return std::hypot(dx, dy);
}

std::optional<std::string> font_at_point(std::span<const FontGlyphBoxes> fonts, float x, float y) {
  const base::Point p{x, y};
  const std::string* inside = nullptr;
  float inside_area = 0;
  const std::string* nearest = nullptr;
  float nearest_distance = kPageHitReach;
  for (const FontGlyphBoxes& font : fonts)
    for (const base::Rect& box : font.boxes) {
      const float area = box.width() * box.height();
      if (box.contains(p)) {
        // Where boxes overlap, the smallest one wins, so a small glyph inside a large box can
        // still be hit. A box that holds the point beats any near one.
        if (!inside || area < inside_area) {
          inside = &font.font_name;
          inside_area = area;
        }
      } else if (const float d = distance_to_box(box, p); d <= nearest_distance && (!nearest || d < nearest_distance)) {
        nearest = &font.font_name;
        nearest_distance = d;
      }
    }
  if (inside) return *inside;
  if (nearest) return *nearest;
  return std::nullopt;
}

std::optional<std::size_t> line_at_point(std::span<const PageLine> lines, float x, float y) {
  std::optional<std::size_t> best;
  float best_gap = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const PageLine& line = lines[i];
    const float gap = std::fabs(line.y - y);
    // The ends may come in either order. The reach applies only vertically, so a point past either
    // end misses the line.
    if (x < std::min(line.x0, line.x1) || x > std::max(line.x0, line.x1) || gap > kPageHitReach) continue;
    if (!best || gap < best_gap) {
      best = i;
      best_gap = gap;
    }
  }
  return best;
}

std::vector<UnrecognisedGlyph> page_signs(std::span<const std::uint8_t> pdf, std::uint64_t page,
                                          const SymbolOverrides& overrides) {
  return unrecognised_glyph_overlay(pdf, page, score_glyph_overrides(overrides), effective_font_overrides(overrides));
}

// Takes a finished list, so several points can be tried without going through the PDF again, as
// sign_at_point does on each call.
std::optional<UnrecognisedGlyph> nearest_sign(std::span<const UnrecognisedGlyph> signs, float x, float y) {
  const UnrecognisedGlyph* best = nullptr;
  float best_distance = 0;
  for (const UnrecognisedGlyph& sign : signs) {
    const float d = distance_to_box(sign.box, {x, y});
    if (d > kPageHitReach || (best && d >= best_distance)) continue;
    best_distance = d;
    best = &sign;
  }
  if (!best) return std::nullopt;
  return *best;
}

std::optional<UnrecognisedGlyph> sign_at_point(std::span<const std::uint8_t> pdf, std::uint64_t page, float x, float y,
                                               const SymbolOverrides& overrides) {
  return nearest_sign(page_signs(pdf, page, overrides), x, y);
}

}  // namespace tolvarine::core
