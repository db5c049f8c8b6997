// The chord symbols over redrawn bars, written again in the new key at the
// place and size of their print.

#include <algorithm>
#include <cmath>

#include "tolvarine/score_reader/keys/transposition.hpp"
#include "transpose/render_steps.hpp"

namespace tolvarine::core::transpose {
namespace {

namespace sr = score_reader;

// Rewrites each chord symbol that falls inside a redrawn bar, using that bar's shift. The printed
// text is located among the page's text pieces to learn its size and extent, then whited out and
// replaced at the chord's own position. A chord with no redrawn bar or no matching print is left
// alone.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

void redraw_chord_symbols(const sr::PageNotation& page, const PageGeometry& geometry,
                          const std::vector<RedrawnMeasure>& redrawn, TransposedOverlay& overlay) {
  for (const sr::ChordSymbol& c : page.chords) {
    const RedrawnMeasure* bar = nullptr;
    for (const RedrawnMeasure& r : redrawn) {
      const sr::Measure& m = page.measures[r.measure];
      // The right edge is excluded, so a chord exactly on the line between two bars goes to the
      // later one.
      if (m.staff == c.staff && m.x0 - 0.0001f <= c.x && c.x < m.x1) {
        bar = &r;
        break;
      }
    }
    if (!bar) continue;
    std::string text = sr::format_chord_symbol(sr::transpose_chord_symbol(bar->shift, c.chord));
    replace_all(text, "b", "\xE2\x99\xAD");
    replace_all(text, "#", "\xE2\x99\xAF");

    std::vector<const sr::PageText*> candidates;
    for (const sr::PageText& t : geometry.texts)
      if (std::fabs(t.box.bottom - c.y) < 0.35f * std::max(t.size, 0.000001f) && t.box.right > c.x)
        candidates.push_back(&t);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const sr::PageText* a, const sr::PageText* b) { return a->box.left < b->box.left; });
    const auto head = std::find_if(candidates.begin(), candidates.end(), [&](const sr::PageText* t) {
      return std::fabs(t->box.left - c.x) < 0.3f * t->size;
    });
    if (head == candidates.end()) continue;
    const float D = (*head)->box.left, C = (*head)->size;
    float right = (*head)->box.right, top = (*head)->box.top;
    for (const sr::PageText* t : candidates) {
      if (t->box.left < D) continue;
      // Relies on the left-to-right order: with C = 0.02 and right = 0.30, a piece starting at
      // 0.31 joins the symbol, while one at 0.35 ends the search.
      if (t->box.left > right + 0.6f * C) break;
      right = std::max(right, t->box.right);
      top = std::min(top, t->box.top);
    }
    // Reaches at least one text size above the chord's y, even where the printed boxes are lower.
    overlay.whiteouts.push_back(
        {c.x - 0.05f * C, std::min(top, c.y - C) - 0.05f * C, right + 0.15f * C, c.y + 0.3f * C});
    overlay.texts.push_back({text, c.x, c.y, C});
  }
}

}  // namespace tolvarine::core::transpose
