/*
 * Takes the accidentals of a staff in symbol order and gives each one to a head beside it, to a
 * head over or under it, to a culprit mark, or to nothing. The tests in place run from the surest
 * to the loosest, and each return ends the search for that accidental. Heights grow downwards, so
 * a smaller y is higher on the page.
 */
#include "staff/accidental_maps.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "staff/accidentals.hpp"

namespace tolvarine::score_reader {

namespace {

// The last bar line left of x, else the staff's start.
float bar_start_before(std::span<const float> bar_xs, float x, float x0) {
  float start = x0;
  // The last match wins, so the bar lines must come in ascending order.
  for (float b : bar_xs)
    if (b < x) start = b;
  return start;
}

class Placement {
 public:
  Placement(const AccidentalPlacementInput& in, std::vector<CulpritMark>& marks)
      : in_(in), s_(in.geometry.space), marks_(marks), heads_(notehead_indices(in.symbols)) {}

  void place(std::size_t i, AccidentalMaps& maps) {
    const StaffSymbol& a = in_.symbols[i];
    const std::int32_t alter = alteration_of(a.symbol.accidental);
    if (const auto h = head_of_accidental(in_.symbols, heads_, i, s_, in_.first_note_x, false)) {
      const StaffSymbol& head = in_.symbols[*h];
      // Heads drawn on almost the same spot, within 0.1 spaces both ways, share the alteration, so
      // that each of them is altered and not just the one found.
      for (const std::size_t j : heads_) {
        const StaffSymbol& n = in_.symbols[j];
        if (std::fabs(n.x - head.x) < 0.1f * s_ && std::fabs(n.y - head.y) < 0.1f * s_) maps.beside[j] = alter;
      }
      return;
    }
    // Before the first note an accidental without a head is passed over without a mark.
    if (a.x < in_.first_note_x) return;
    const float cx = a.centre_x();
    // Size decides what is refused or ignored here. With a typical head height of 10, an
    // accidental 7.5 high is marked at once without the option; with it, 7.5 counts as small and
    // is dropped unless a head or rest came earlier in its bar. The negated comparison makes a NaN
    // height count as small.
    if (!in_.accidental_option) {
      if (a.height >= 0.7f * in_.typical_head_height) return stray(cx, a.y);
    } else if (!(a.height >= 0.8f * in_.typical_head_height) && !note_since_bar_line(a.x)) {
      return;
    }
    // Under a head and below the staff, an accidental is dropped unless an ornament stands at its
    // x. The limits match those of the search further down, so one that passes without such a head
    // ends as a stray.
    if (a.y > in_.geometry.bottom + 0.4f * s_ && under_a_head(cx, a.y) && !ornament_over(cx)) return;
    if (!in_.accidental_option) return stray(cx, a.y);
    const float top = in_.geometry.top - 0.4f * s_, bottom = in_.geometry.bottom + 0.4f * s_;
    if (a.y >= top && a.y < bottom) return stray(cx, a.y);
    const bool above = a.y < top;
    std::optional<std::size_t> best;
    float best_d = 0;
    for (std::size_t j = 0; j < in_.symbols.size(); ++j) {
      const StaffSymbol& n = in_.symbols[j];
      if (!is_notehead(n.symbol) || !(std::fabs(n.centre_x() - cx) < 0.6f * s_)) continue;
      // The distance is taken towards the staff, so heads on the far side of the accidental come
      // out negative and are skipped. With a space of 5, an accidental above at y 10 and heads at
      // 30 and 40, the distances are 20 and 30 and the head at 30 wins.
      const float d = above ? n.y - a.y : a.y - n.y;
      if (!(d > 0 && d < 8 * s_)) continue;
      if (!best || d < best_d) best = j, best_d = d;
    }
    if (!best) return stray(cx, a.y);
    maps.outside[*best] = alter;
  }

 private:
  void stray(float cx, float y) { marks_.push_back({cx, Culprit::StrayAccidental, PagePoint{cx, y}}); }

  bool note_since_bar_line(float x) const {
    const float start = bar_start_before(in_.bar_xs, x, in_.geometry.x0);
    // A rest counts as well as a head, and a symbol exactly at the bar's start is included.
    return std::any_of(in_.symbols.begin(), in_.symbols.end(), [&](const StaffSymbol& n) {
      return (n.symbol.kind == SymbolKind::Head || n.symbol.kind == SymbolKind::Rest) && n.x >= start && n.x < x;
    });
  }

  bool under_a_head(float cx, float y) const {
    return std::any_of(in_.symbols.begin(), in_.symbols.end(), [&](const StaffSymbol& n) {
      return is_notehead(n.symbol) && std::fabs(n.centre_x() - cx) < 0.6f * s_ && y - n.y > 0 && y - n.y < 8 * s_;
    });
  }

  bool ornament_over(float cx) const {
    return std::any_of(in_.symbols.begin(), in_.symbols.end(), [&](const StaffSymbol& o) {
      return o.symbol.kind == SymbolKind::Ornament && std::fabs(o.centre_x() - cx) < 0.6f * s_;
    });
  }

  // The input and the marks are held by reference and must outlive this object.
  const AccidentalPlacementInput& in_;
  float s_;
  std::vector<CulpritMark>& marks_;
  std::vector<std::size_t> heads_;  // the noteheads, in the symbols' order
};

}  // namespace

AccidentalMaps place_accidentals(const AccidentalPlacementInput& in, std::span<std::uint8_t> claimed,
                                 std::vector<CulpritMark>& marks) {
  AccidentalMaps maps;
  // An accidental alters one head beside it, or a few heads drawn as one:
  // room for one each, made at once.
  maps.beside.reserve(
      static_cast<std::size_t>(std::count_if(in.symbols.begin(), in.symbols.end(), [](const StaffSymbol& s) {
        return s.symbol.kind == SymbolKind::Accidental;
      })));
  Placement placement(in, marks);
  for (std::size_t i = 0; i < in.symbols.size(); ++i) {
    if (in.symbols[i].symbol.kind != SymbolKind::Accidental) continue;
    // The claim comes before the test for taken ones, so accidentals of signatures and ornaments
    // are claimed too. A shorter claimed span leaves the symbols past its end unclaimed.
    if (i < claimed.size()) claimed[i] = 1;
    if (in.taken.contains(i)) continue;
    placement.place(i, maps);
  }
  return maps;
}

}  // namespace tolvarine::score_reader
