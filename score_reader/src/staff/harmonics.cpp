#include "staff/harmonics.hpp"

#include <algorithm>
#include <optional>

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

namespace {

// The bar read again with the events `changed` picks given the value it
// returns; a reading replaces the music.
template <class Change>
void reread_changed(MeasureOutcome& music, std::span<const ChordEvent* const> events, const AssignBarVoices& assign,
                    Change changed) {
  std::vector<ChordEvent> copies;
  copies.reserve(events.size());
  for (const ChordEvent* e : events) {
    copies.push_back(*e);
    if (auto dur = changed(*e)) copies.back().dur = *dur;
  }
  std::vector<const ChordEvent*> refs;
  for (const ChordEvent& e : copies) refs.push_back(&e);
  if (MeasureOutcome r = assign(refs)) music = std::move(r);
}

}  // namespace

void retry_hollow_diamonds(MeasureOutcome& music, std::span<const ChordEvent* const> events,
                           std::span<const StaffSymbol> symbols, const AssignBarVoices& assign) {
  if (music || music.error() != Culprit::DoesNotFill) return;
  if (std::none_of(events.begin(), events.end(), [&](const ChordEvent* e) { return is_harmonic_chord(*e, symbols); }))
    return;
  reread_changed(music, events, assign, [&](const ChordEvent& e) {
    return is_harmonic_chord(e, symbols) ? std::optional<Frac>(frac_ops::div(e.dur, 2)) : std::nullopt;
  });
}

bool is_circled_cross_quarter(const ChordEvent& e, std::span<const StaffSymbol> symbols,
                              std::span<const DrumMark> drums) {
  if (e.up == Stem::None || e.is_rest() || e.heads->empty() || e.flags || e.beams || e.dots ||
      !frac_ops::same(e.dur, Frac{1, 4}))
    return false;
  const auto circled = static_cast<std::uint8_t>(DrumShape::CircleX);
  return std::all_of(e.heads->begin(), e.heads->end(), [&](std::size_t h) {
    if (h >= symbols.size()) return false;
    const StaffSymbol& s = symbols[h];
    return std::any_of(drums.begin(), drums.end(),
                       [&](const DrumMark& d) { return d.code == circled && d.x == s.centre_x() && d.y == s.y; });
  });
}

void retry_circled_crosses(MeasureOutcome& music, std::span<const ChordEvent* const> events,
                           std::span<const StaffSymbol> symbols, std::span<const DrumMark> drums,
                           const AssignBarVoices& assign) {
  if (music || music.error() != Culprit::DoesNotFill || drums.empty()) return;
  const auto quarter = [&](const ChordEvent& e) { return is_circled_cross_quarter(e, symbols, drums); };
  if (std::none_of(events.begin(), events.end(), [&](const ChordEvent* e) { return quarter(*e); })) return;
  reread_changed(music, events, assign, [&](const ChordEvent& e) {
    return quarter(e) ? std::optional<Frac>(Frac{1, 2}) : std::nullopt;
  });
}

}  // namespace tolvarine::score_reader
