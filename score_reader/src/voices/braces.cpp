/*
 * Three stateless filters over the lists passed in, each giving an empty list when nothing fits;
 * boxes and glyphs keep their input order.
 */
#include "voices/braces.hpp"

#include <cmath>

namespace tolvarine::score_reader {

std::vector<FracRect> braces_ending_at(const std::vector<FracRect>& boxes, float a) {
  std::vector<FracRect> out;
  for (const FracRect& b : boxes)
    if (b.left >= a - 0.1f && b.right <= a + 0.005f) out.push_back(b);
  return out;
}

std::vector<FracRect> joined_brace_halves(const std::vector<FracRect>& boxes, float a, float m) {
  // Pointers into `boxes`, which stays unchanged during the call; the result holds copies.
  std::vector<const FracRect*> usable;
  for (const FracRect& b : boxes)
    if (b.left >= a - 0.1f && b.right <= a + 2 * m && b.bottom - b.top > b.right - b.left) usable.push_back(&b);
  std::vector<FracRect> out;
  // Pairs are tried both ways round, so the halves may be listed in either order: heights 10 to 30
  // and 30 to 50 give one box, 10 to 50.
  for (const FracRect* p : usable)
    for (const FracRect* q : usable)
      if (std::fabs(p->bottom - q->top) < 0.001f && std::fabs(p->left - q->left) < 0.001f &&
          std::fabs(p->right - q->right) < 0.001f && std::fabs((p->bottom - p->top) - (q->bottom - q->top)) < 0.001f)
        out.push_back({p->left, p->top, p->right, q->bottom});
  return out;
}

std::vector<float> brace_glyph_heights(const std::vector<TextGlyph>& glyphs, float a) {
  std::vector<float> out;
  for (const TextGlyph& g : glyphs)
    if (g.font.find("Brace") != std::string::npos && a - 0.1f <= g.x && g.x < a) out.push_back(g.y);
  return out;
}

}  // namespace tolvarine::score_reader
