/*
 * Turns what is still unclaimed on a staff into culprit marks placed by x. mark_leftovers makes
 * one Leftovers helper over the caller's input and mark list, then runs three passes in a fixed
 * order: symbols, ottava lines, chords. Marks are appended, so those already in the list stay in
 * front. The input is read through a reference, so it must outlive the helper.
 */
#include "staff/leftover_marks.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace tolvarine::score_reader {

namespace {

class Leftovers {
 public:
  Leftovers(const LeftoverInput& in, std::vector<CulpritMark>& marks) : in_(in), s_(in.geometry.space), marks_(marks) {}

  void symbol(const StaffSymbol& g) {
    const float c = g.centre_x();
    const PagePoint point{c, g.y};
    switch (g.symbol.kind) {
      case SymbolKind::Digit:
      case SymbolKind::TupletDigit:
      case SymbolKind::TupletColon: return add(c, Culprit::Tuplet);
      case SymbolKind::Ottava: return add(c, Culprit::Ottava);
      case SymbolKind::GraceHead:
        // Its small black head read as a cue-sized chord: a grace note.
        if (!std::any_of(in_.small_chords.begin(), in_.small_chords.end(),
                         [&](const ChordEvent& e) { return std::fabs(e.x - c) < 0.5f * s_; }))
          add(c, Culprit::GraceOrCue);
        return;
      case SymbolKind::XHead:
      case SymbolKind::LostHead: return add(c, Culprit::UnknownGlyph, point);
      case SymbolKind::SlashHead: return add(c, Culprit::Unpitched);
      // A parenthesis matters when the staff has short beamed stems, unless an accidental stands
      // within 0.6 space vertically and 1.5 spaces horizontally of it.
      case SymbolKind::Paren:
        if (in_.short_beamed_stems && !cautionary(g)) add(c, Culprit::UnknownGlyph, point);
        return;
      case SymbolKind::GraceSlash:
        if (!std::any_of(in_.small_chords.begin(), in_.small_chords.end(),
                         [&](const ChordEvent& e) { return std::fabs(e.x - c) < 2 * s_; }))
          add(c, Culprit::GraceOrCue, point);
        return;
      case SymbolKind::Unknown:
        // While partials are read, a glyph away from the notes of its bar is dropped first. After
        // that a glyph taller than 2.2 spaces counts at any height, a smaller one within two
        // spaces of the staff.
        if (in_.read_partials && !among_notes(c)) return;
        if (g.height > 2.2f * s_ || (in_.geometry.top - 2 * s_ <= g.y && g.y <= in_.geometry.bottom + 2 * s_))
          add(c, Culprit::UnknownGlyph, point);
        return;
      default: return;
    }
  }

  void ottava(const OttavaLine& line) {
    // A line with no extent may be a harmonic sign: a diamond head from one space before it to
    // four spaces after it explains it, and no mark is left.
    if (line.x0 >= line.x1) {
      const bool harmonic = std::any_of(in_.symbols.begin(), in_.symbols.end(), [&](const StaffSymbol& h) {
        const bool diamond = h.symbol.kind == SymbolKind::Head &&
                             (h.symbol.head == HeadKind::HollowDiamond || h.symbol.head == HeadKind::BlackDiamond);
        return diamond && line.x0 - s_ < h.centre_x() && h.centre_x() < line.x0 + 4 * s_;
      });
      if (harmonic) return;
    }
    add(std::isnan(in_.geometry.x0) ? line.x0 : std::max(line.x0, in_.geometry.x0), Culprit::Ottava);
    // Each bar line strictly inside the span gets a mark 0.01 past it, so the mark falls in the
    // bar it opens. A line from 10 to 50 over bar lines at 20 and 40 marks 10, 20.01 and 40.01.
    for (float b : in_.bar_xs)
      if (line.x0 < b && b < line.x1) add(b + 0.01f, Culprit::Ottava);
  }

  void cue_heads(const ChordEvent& e) {
    // Rests leave before the heads are dereferenced.
    if (e.is_rest()) return;
    const auto small = [&](std::size_t h) {
      return h < in_.symbols.size() && in_.symbols[h].height < 0.8f * in_.typical_head_height;
    };
    // One small head is enough to mark the whole chord: the marks share the chord's x, and each
    // has its own head's point.
    if (!std::any_of(e.heads->begin(), e.heads->end(), small)) return;
    for (std::size_t h : *e.heads)
      if (h < in_.symbols.size()) add(e.x, Culprit::GraceOrCue, PagePoint{in_.symbols[h].centre_x(), in_.symbols[h].y});
  }

 private:
  void add(float x, Culprit c, std::optional<PagePoint> point = std::nullopt) { marks_.push_back({x, c, point}); }

  bool cautionary(const StaffSymbol& p) const {
    return std::any_of(in_.symbols.begin(), in_.symbols.end(), [&](const StaffSymbol& a) {
      return a.symbol.kind == SymbolKind::Accidental && std::fabs(a.y - p.y) < 0.6f * s_ &&
             std::fabs(a.centre_x() - p.centre_x()) < 1.5f * s_;
    });
  }

  // The glyph stands between the first notehead of its bar (less 0.3 space)
  // and 2.5 spaces past the last one.
  bool among_notes(float c) const {
    std::optional<float> right, left;
    // The bar lines must ascend, because the search stops at the first one beyond c. A glyph after
    // the last bar line has no right edge and is not among notes.
    for (float b : in_.bar_xs) {
      if (b > c) {
        right = b;
        break;
      }
      left = b;
    }
    if (!right) return false;
    const float l = left.value_or(in_.geometry.x0);
    float lo = std::numeric_limits<float>::infinity(), hi = -std::numeric_limits<float>::infinity();
    for (const StaffSymbol& h : in_.symbols)
      if (is_notehead(h.symbol) && l <= h.x && h.x < *right) lo = std::fmin(lo, h.x), hi = std::fmax(hi, h.x);
    // With no notehead in the bar, lo is still infinite and hi minus infinity.
    if (lo > hi) return false;
    // With the voice option and a bar line on the left, the reach starts at that bar line instead
    // of just before the first head.
    const float lower = in_.voice_option && left ? l : lo - 0.3f * s_;
    return lower < c && c < hi + 2.5f * s_;
  }

  const LeftoverInput& in_;
  float s_;
  std::vector<CulpritMark>& marks_;
};

}  // namespace

void mark_leftovers(const LeftoverInput& in, std::vector<CulpritMark>& marks) {
  Leftovers l(in, marks);
  // A symbol past the end of the claimed list counts as unclaimed.
  for (std::size_t i = 0; i < in.symbols.size(); ++i)
    if (i >= in.claimed.size() || !in.claimed[i]) l.symbol(in.symbols[i]);
  for (const OttavaLine* line : in.ottava_lines)
    if (line && !line->resolved) l.ottava(*line);
  for (const ChordEvent& e : in.events) l.cue_heads(e);
}

}  // namespace tolvarine::score_reader
