#include "voices/braces.hpp"

#include <cmath>

namespace tolvarine::score_reader {

std::vector<FracRect> braces_ending_at(const std::vector<FracRect>& boxes, float a) {
  std::vector<FracRect> out;
  for (const FracRect& b : boxes)
    if (b.x0 >= a - 0.1f && b.x1 <= a + 0.005f) out.push_back(b);
  return out;
}

std::vector<FracRect> joined_brace_halves(const std::vector<FracRect>& boxes, float a, float m) {
  std::vector<const FracRect*> usable;
  for (const FracRect& b : boxes)
    if (b.x0 >= a - 0.1f && b.x1 <= a + 2 * m && b.y1 - b.y0 > b.x1 - b.x0) usable.push_back(&b);
  std::vector<FracRect> out;
  for (const FracRect* p : usable)
    for (const FracRect* q : usable)
      if (std::fabs(p->y1 - q->y0) < 0.001f && std::fabs(p->x0 - q->x0) < 0.001f && std::fabs(p->x1 - q->x1) < 0.001f &&
          std::fabs((p->y1 - p->y0) - (q->y1 - q->y0)) < 0.001f)
        out.push_back({p->x0, p->y0, p->x1, q->y1});
  return out;
}

std::vector<float> brace_glyph_heights(const std::vector<TextGlyph>& glyphs, float a) {
  std::vector<float> out;
  for (const TextGlyph& g : glyphs)
    if (g.font.find("Brace") != std::string::npos && a - 0.1f <= g.x && g.x < a) out.push_back(g.y);
  return out;
}

}  // namespace tolvarine::score_reader
