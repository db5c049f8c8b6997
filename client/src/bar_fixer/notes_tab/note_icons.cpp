/*
 * Builds icon shapes from fractions of the given rectangle or radius, so they scale with it while
 * stroke width and corner rounding stay fixed.
 */
#include "tolvarine/client/bar_fixer/notes_tab/note_icons.hpp"

namespace tolvarine::client::bar_fixer {

namespace {
constexpr toolkit::Color kNearWhite{251, 247, 238, 255};
}  // namespace

std::vector<toolkit::Shape> tick_icon(toolkit::Rect r, toolkit::Color color) {
  auto at = [&](float x, float y) { return toolkit::Point{r.left + x * r.width(), r.top + y * r.height()}; };
  return {{toolkit::PathShape{{at(0.18f, 0.52f), at(0.42f, 0.76f), at(0.84f, 0.26f)}, false, {}, {2, color}}}};
}

std::vector<toolkit::Shape> play_pause_icon(toolkit::Rect square, toolkit::Color fill, bool playing) {
  // The radius comes from the width alone, so the rectangle has to be square for the disc to fit
  // it.
  const float r = square.width() / 2;
  const float x = (square.left + square.right) / 2, y = (square.top + square.bottom) / 2;
  std::vector<toolkit::Shape> out{{toolkit::CircleShape{{x, y}, r, fill, {}}}};
  if (!playing) {
    out.push_back({toolkit::PathShape{
        {{x - 0.3f * r, y - 0.45f * r}, {x + 0.5f * r, y}, {x - 0.3f * r, y + 0.45f * r}}, true, kNearWhite, {}}});
    return out;
  }
  // At r = 10 each bar covers 1 to 3.4 from the middle, leaving a gap of 2 between them.
  for (const float cx : {x - 0.22f * r, x + 0.22f * r})
    out.push_back({toolkit::RectShape{
        {cx - 0.12f * r, y - 0.4f * r, cx + 0.12f * r, y + 0.4f * r}, {1, 1, 1, 1}, kNearWhite, {}}});
  return out;
}

}  // namespace tolvarine::client::bar_fixer
