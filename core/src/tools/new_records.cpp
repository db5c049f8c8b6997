/*
 * Builds new markup records with their starting values worked out; positions are page fractions,
 * while slur lengths are judged in points.
 */
#include "tolvarine/core/tools/new_records.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/markup/geometry/violin_fingerboard.hpp"

namespace tolvarine::core {

LigadoData new_ligado(std::string id, std::string author, std::uint16_t page_index, Point start,
                      std::optional<Point> end, float page_width_pt, float page_height_pt, const LigadoStyle& style) {
  auto points_between = [&](Point a, Point b) {
    return std::hypot((b.x - a.x) * page_width_pt, (b.y - a.y) * page_height_pt);
  };
  // An end nearer than 10 points is treated as no drag. The default end lies 0.2 of the page width
  // to the right, capped at 0.95, so a start at 0.85 ends at 0.95.
  const Point to = end && points_between(start, *end) >= 10 ? *end : Point{std::min(start.x + 0.2f, 0.95f), start.y};
  std::string letter(base::trim(style.articulation));
  for (char& c : letter)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // Only a single known letter survives: h has become H and stays, while hp is cleared.
  if (!(letter.empty() || letter == "H" || letter == "P" || letter == "S")) letter.clear();
  // A 100 point slur bows by 22 points; a 20 point one would get 4.4 and is raised to 8.
  const float bow = std::clamp(0.22f * points_between(start, to), 8.0f, 60.0f);
  const bool downward = start.y * page_height_pt < to.y * page_height_pt;
  LigadoData l;
  l.id = std::move(id);
  l.author = std::move(author);
  l.page_index = page_index;
  l.start = start;
  l.end = to;
  // Kept as a fraction of the page height, and positive only when the end is lower on the page
  // than the start; a level slur gets a negative bow.
  l.bow = (downward ? bow : -bow) / page_height_pt;
  l.articulation = std::move(letter);
  l.color = style.color;
  l.thickness = style.thickness;
  l.text_size = style.text_size;
  return l;
}

ViolinFingerboardData new_violin_fingerboard(std::string id, std::string author, std::uint16_t page_index, Point pos,
                                             FingerboardPreset preset, float scale, Color color) {
  ViolinFingerboardData f;
  f.id = std::move(id);
  f.author = std::move(author);
  f.page_index = page_index;
  f.pos = pos;
  f.scale = scale;
  f.color = color;
  f.instrument = FingerboardInstrument::Violin;
  return apply_fingerboard_preset(f, preset);
}

}  // namespace tolvarine::core
