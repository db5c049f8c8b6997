#include "staff/harmonics.hpp"

#include <algorithm>

namespace tolvarine::score_reader {

bool is_harmonic_chord(const ChordEvent& e, std::span<const StaffSymbol> symbols) {
  if (e.up == Stem::None || e.is_rest()) return false;
  const GlyphSymbol diamond = GlyphSymbol::head_of(HeadKind::HollowDiamond);
  const bool all_diamonds = std::all_of(e.heads->begin(), e.heads->end(), [&](std::size_t h) {
    return h < symbols.size() && symbols[h].symbol == diamond;
  });
  return all_diamonds && 2 * std::uint64_t{e.dur.num} >= e.dur.den;
}

std::vector<ChordEvent> halve_hollow_diamond_chords(std::span<const ChordEvent* const> events,
                                                    std::span<const StaffSymbol> symbols) {
  std::vector<ChordEvent> out;
  out.reserve(events.size());
  for (const ChordEvent* e : events) {
    out.push_back(*e);
    if (is_harmonic_chord(*e, symbols)) out.back().dur = frac_ops::div(e->dur, 2);
  }
  return out;
}

void retry_hollow_diamonds(MeasureOutcome& music, std::span<const ChordEvent* const> events,
                           std::span<const StaffSymbol> symbols, const AssignBarVoices& assign) {
  if (music || music.error() != Culprit::DoesNotFill) return;
  if (std::none_of(events.begin(), events.end(), [&](const ChordEvent* e) { return is_harmonic_chord(*e, symbols); }))
    return;
  const std::vector<ChordEvent> halved = halve_hollow_diamond_chords(events, symbols);
  std::vector<const ChordEvent*> refs;
  for (const ChordEvent& e : halved) refs.push_back(&e);
  if (MeasureOutcome r = assign(refs)) music = std::move(r);
}

}  // namespace tolvarine::score_reader
