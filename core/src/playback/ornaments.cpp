/*
 * Turns written notes into the notes to be played, replacing an ornamented note by a run of
 * shorter ones. Each run is laid end to end from the written onset in exact fractions of a whole
 * note, so its lengths add up to the written length without drift. Octave lowering is applied to
 * the main pitch and both neighbours before the run is built.
 */
#include "tolvarine/core/playback/ornaments.hpp"

#include <algorithm>

namespace tolvarine::core {
namespace sr = score_reader;
namespace {

using sr::Frac;
namespace fo = sr::frac_ops;

// A zero denominator is read as 1, so the fraction arithmetic never divides by it.
Frac fixed(Frac f) { return f.den == 0 ? Frac{f.num, 1} : sr::reduce_frac(f.num, f.den); }

// Pitches below 12 become 0 instead of wrapping round in the unsigned type.
std::uint8_t octave_down(std::uint8_t midi) { return midi >= 12 ? static_cast<std::uint8_t>(midi - 12) : 0; }

}  // namespace

std::vector<std::pair<std::uint8_t, Frac>> realise_ornament(std::uint8_t m, Frac length, const sr::Ornamentation& o) {
  const Frac d = fixed(length);
  const std::uint8_t u = o.upper, l = o.lower;
  std::vector<std::pair<std::uint8_t, Frac>> out;
  switch (o.kind) {
    case sr::OrnamentKind::Trill: {
      // Lengths above 1/16 alternate in 1/32 steps, shorter ones in 1/64.
      const Frac step = fo::less(Frac{1, 16}, d) ? Frac{1, 32} : Frac{1, 64};
      // The small addition keeps a quotient just under a whole number from losing a step when
      // truncated.
      const auto n = static_cast<std::uint32_t>(fo::value_of(fo::div(d, step)) + 1e-12L);
      const Frac rest = fo::sub(d, fo::mul(step, Frac{n, 1}));
      for (std::uint32_t i = 0; i < n; ++i) out.emplace_back(i % 2 == 0 ? m : u, step);
      const bool no_rest = rest.num == 0;
      // An odd count already ends on the main note, which absorbs the remainder. With an even
      // count the remainder becomes a closing main note; if there is none, the last upper note is
      // dropped and its step given to the main note before it. A quarter makes 8 steps, hence 7
      // notes, the last 1/16 long.
      if (n % 2 == 1) {
        out.back().second = fo::add(out.back().second, rest);
      } else if (!no_rest) {
        out.emplace_back(m, rest);
      } else if (n > 0) {
        out.pop_back();  // the trill ends on the main note
        out.back().second = fo::add(out.back().second, step);
      }
      break;
    }
    case sr::OrnamentKind::Turn:
    case sr::OrnamentKind::ReverseTurn: {
      const bool reverse = o.kind == sr::OrnamentKind::ReverseTurn;
      const std::uint8_t first = reverse ? l : u, second = reverse ? u : l;
      if (o.delayed) {
        const Frac eighth = fo::div(d, 8);
        out = {{m, fo::div(d, 2)}, {first, eighth}, {m, eighth}, {second, eighth}, {m, eighth}};
      } else {
        // A quarter gives three notes of 1/32 and a final main note of 5/32.
        const Frac e = fo::div(fo::less(d, Frac{1, 8}) ? d : Frac{1, 8}, 4);
        out = {{first, e}, {m, e}, {second, e}, {m, fo::sub(d, fo::mul(e, Frac{3, 1}))}};
      }
      break;
    }
    case sr::OrnamentKind::Prall:
    case sr::OrnamentKind::Mordent:
    default: {
      const Frac quarter = fo::div(d, 4);
      // A quarter gives 1/32, 1/32 and 3/16; a sixteenth gives 1/64, 1/64 and 1/32.
      const Frac step = fo::less(quarter, Frac{1, 32}) ? quarter : Frac{1, 32};
      const std::uint8_t neighbour = o.kind == sr::OrnamentKind::Prall ? u : l;
      out = {{m, step}, {neighbour, step}, {m, fo::sub(d, fo::mul(step, Frac{2, 1}))}};
      break;
    }
  }
  return out;
}

std::vector<sr::ScoreNote> played_notes(std::span<const OrnamentedNote> notes, std::span<const sr::ScoreNote> extra,
                                        bool keep_octave) {
  std::vector<sr::ScoreNote> out;
  const auto push = [&](std::uint8_t midi, Frac onset, Frac length, const OrnamentedNote& n) {
    out.push_back({midi, onset.num, onset.den, length.num, length.den, false, n.slur_in, n.slur_out});
  };
  for (const OrnamentedNote& n : notes) {
    const bool lower = n.transposition == 0 && !keep_octave;
    const auto pitch = [&](std::uint8_t p) { return lower ? octave_down(p) : p; };
    const Frac onset = fixed(n.onset);
    if (!n.ornament) {
      push(pitch(n.midi), onset, fixed(n.length), n);
      continue;
    }
    sr::Ornamentation o = *n.ornament;
    o.upper = pitch(o.upper);
    o.lower = pitch(o.lower);
    Frac at = onset;
    for (const auto& [p, length] : realise_ornament(pitch(n.midi), n.length, o)) {
      push(p, at, length, n);
      at = fo::add(at, length);
    }
  }
  // The extra notes are appended as they are, with no octave change and no sorting by onset.
  out.insert(out.end(), extra.begin(), extra.end());
  return out;
}

}  // namespace tolvarine::core
