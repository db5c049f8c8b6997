/*
 * Retries a bar whose chords do not fill its meter at shorter lengths suggested by repeat strokes,
 * dots and the pickup. Pickup lengths are tried first; if none reads, the bar may complete a half
 * left pending in the state, or become such a half itself. Each call settles the earlier pending
 * half, so bars must come in staff order, and a bar that bypasses the reading must go through
 * hand_over_cut_bar.
 */
#include "staff/repeat_cuts.hpp"

#include <algorithm>

#include "staff/stem_chords.hpp"

namespace tolvarine::score_reader {

namespace {

// A stroke spanning the staff with lo < x < hi.
bool second_stroke(const RepeatCutInput& in, float lo, float hi) {
  // A stroke may stop up to 0.3 of a space short of either outer line: with space 10 and a staff
  // from 100 to 140, one from 102 to 138 still counts.
  const StaffGeometry& g = in.geometry;
  const float s = g.space;
  return std::any_of(in.strokes.begin(), in.strokes.end(), [&](const StemLine& k) {
    return lo < k.x && k.x < hi && k.top <= g.top + 0.3f * s && k.bottom >= g.bottom - 0.3f * s;
  });
}

bool glyph_between(const RepeatCutInput& in, float lo, float hi) {
  return std::any_of(in.symbols.begin(), in.symbols.end(), [&](const StaffSymbol& y) {
    return y.symbol.kind == SymbolKind::RepeatDot && lo < y.centre_x() && y.centre_x() < hi;
  });
}

std::optional<MeasureMusic> first_fitting(std::span<const Frac> lengths, const ReadAtLength& read_at) {
  // Order decides: the first length that reads wins, and later ones are not tried.
  for (Frac l : lengths)
    if (auto r = read_at(l)) return r;
  return std::nullopt;
}

bool does_not_fill(const MeasureOutcome& m) { return !m && m.error() == Culprit::DoesNotFill; }

}  // namespace

bool repeat_dots_between(const RepeatCutInput& in, float lo, float hi, bool glyphs) {
  const DotContext dots{in.symbols, in.geometry, in.bar_xs, in.strokes};
  return std::any_of(in.symbols.begin(), in.symbols.end(), [&](const StaffSymbol& y) {
    if (!(lo < y.centre_x() && y.centre_x() < hi)) return false;
    if (y.symbol.kind == SymbolKind::Dot) return is_repeat_dot(dots, y);
    return glyphs && y.symbol.kind == SymbolKind::RepeatDot;
  });
}

std::optional<std::size_t> read_repeat_cut_bar(const RepeatCutInput& in, MeasureOutcome& music, CutBarState& state,
                                               const ReadAtLength& read_at) {
  bool first_half = false;
  if (does_not_fill(music)) {
    const float s = in.geometry.space, x0 = in.bar.left, x1 = in.bar.right;
    const bool left_stroke = x0 > in.geometry.x0 + s && second_stroke(in, x0 - 1.5f * s, x0 - 0.4f * s);
    const bool right_stroke = second_stroke(in, x1 - 1.5f * s, x1 - 0.4f * s);
    const bool start_repeat = left_stroke && repeat_dots_between(in, x0, x0 + 2 * s, true);
    const bool cue = std::any_of(in.small_chords.begin(), in.small_chords.end(),
                                 [&](const ChordEvent& e) { return in.bar.holds(e.x); });
    const bool end_repeat = right_stroke && !cue && repeat_dots_between(in, x1 - 2.5f * s, x1, false);

    // A pickup balances bars of the meter it opened only: after a change of
    // meter its length says nothing of a short bar's.
    const bool pickup_meter = in.meter && (in.pickup.meter.num == 0 || frac_ops::same(in.pickup.meter, *in.meter));
    if (pickup_meter && in.pickup.in_force()) {
      const Frac meter = *in.meter, p = in.pickup.length();
      std::vector<Frac> lengths;
      if (right_stroke || (start_repeat && !cue)) lengths.push_back(frac_ops::sub(meter, p));
      if (end_repeat) lengths.push_back(p);
      const bool dot_glyph = (start_repeat && glyph_between(in, x0, x0 + 2 * s)) ||
                             glyph_between(in, x0 - 2.5f * s, x0);
      // On a dot glyph, the pickup's own length is proposed only up to half the meter: in 4/4 a
      // pickup of 1/4 passes, one of 3/4 does not.
      if (!cue && !frac_ops::less(meter, frac_ops::add(p, p)) && dot_glyph) lengths.push_back(p);
      if (frac_ops::less(p, meter))
        if (auto r = first_fitting(lengths, read_at)) music = std::move(*r);
    }

    // Glyphs do not count here, though start_repeat accepted them: joining a pending half needs a
    // pair of plain dots.
    const bool second_half = start_repeat && !cue && repeat_dots_between(in, x0, x0 + 2 * s, false) && !music &&
                             state.pending;
    if (second_half) {
      if (auto r = read_at(state.remaining)) music = std::move(*r);
      // Clearing the flag keeps the hand-over below from reporting the matched first half.
      if (music) state.pending = false;
    } else if (end_repeat && !music && in.meter) {
      if (auto r = read_at(std::nullopt); r && r->length.num != 0 && frac_ops::less(r->length, *in.meter)) {
        // In 3/4, chords lasting 1/2 leave 1/4 for the next bar.
        state.remaining = frac_ops::sub(*in.meter, r->length);
        music = std::move(*r);
        first_half = true;
      }
    }
  }
  std::optional<std::size_t> handed = hand_over_cut_bar(state);
  // Set only after the hand-over, which would otherwise report this bar as an unmatched half.
  if (first_half) state = {true, in.measure, state.remaining};
  return handed;
}

std::optional<std::size_t> hand_over_cut_bar(CutBarState& state) {
  const std::optional<std::size_t> handed = state.pending ? std::optional(state.measure) : std::nullopt;
  state.pending = false;
  return handed;
}

}  // namespace tolvarine::score_reader
