/*
 * Reads a bar again with other note values when its first reading was DoesNotFill and it has heads
 * that can stand for two values. Both retries go through reread_changed, which copies the events,
 * changes the durations its callback picks and hands the copies to the caller's voice assignment.
 * Hollow diamonds are halved in a single attempt, while circled crosses are doubled in ever
 * smaller sets until one reading succeeds. A failed attempt leaves the music as it was, so the
 * first refusal survives when nothing fits.
 */
#include "staff/harmonics.hpp"

#include <algorithm>
#include <optional>

#include "tolvarine/base/sorting.hpp"

namespace tolvarine::score_reader {

bool is_harmonic_chord(const ChordEvent& e, std::span<const StaffSymbol> symbols) {
  if (e.up == Stem::None || e.is_rest()) return false;
  const GlyphSymbol diamond = GlyphSymbol::head_of(HeadKind::HollowDiamond);
  const bool all_diamonds = std::all_of(e.heads->begin(), e.heads->end(), [&](std::size_t h) {
    return h < symbols.size() && symbols[h].symbol == diamond;
  });
  // At least a half note: 1/2 gives 2 >= 2, 1/4 gives 2 >= 4 and fails.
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
  // Pointers are taken only once the copies are complete, as a growing vector could move them.
  // They keep the order of the events.
  std::vector<const ChordEvent*> refs;
  for (const ChordEvent& e : copies) refs.push_back(&e);
  // The music is replaced only by a reading; an error is dropped, which lets the caller test the
  // music and try another set.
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
    // A mark belongs to a head only when both coordinates are exactly equal, with no tolerance, so
    // the marks must carry the symbols' own centre values.
    return std::any_of(drums.begin(), drums.end(),
                       [&](const DrumMark& d) { return d.code == circled && d.x == s.centre_x() && d.y == s.y; });
  });
}

void retry_circled_crosses(MeasureOutcome& music, std::span<const ChordEvent* const> events,
                           std::span<const StaffSymbol> symbols, std::span<const DrumMark> drums, float bar_right,
                           const AssignBarVoices& assign) {
  if (music || music.error() != Culprit::DoesNotFill || drums.empty()) return;
  // The candidates with the room each leaves before the next event (or the
  // bar line): a half takes more room than a quarter.
  std::vector<std::pair<float, const ChordEvent*>> room;
  for (const ChordEvent* e : events) {
    if (!is_circled_cross_quarter(*e, symbols, drums)) continue;
    // Events at the same x do not limit the room, and the last column is measured to the bar line.
    float next = bar_right;
    for (const ChordEvent* o : events)
      if (o->x > e->x) next = std::min(next, o->x);
    room.emplace_back(next - e->x, e);
  }
  if (room.empty()) return;
  // Most room first, so that the first k entries are the set to double.
  base::sort_stable(room.begin(), room.end(), [](const auto& l, const auto& r) { return l.first > r.first; });
  // All of them as halves first, then the fewer that leave the most room,
  // where those stand apart from the rest (a tenth more room at least).
  for (std::size_t k = room.size(); k > 0 && !music; --k) {
    // Entry k is the first left out and k - 1 the last doubled; a set is skipped when it would
    // part two nearly equal rooms. With rooms 30, 28 and 10, all three are tried, then two (11
    // against 28), but not one (30.8 against 30).
    if (k < room.size() && room[k].first * 1.1f > room[k - 1].first) continue;
    reread_changed(music, events, assign, [&](const ChordEvent& e) {
      // Matching by address works because reread_changed passes the original event to the
      // callback, not its copy.
      const bool doubled = std::any_of(room.begin(), room.begin() + static_cast<std::ptrdiff_t>(k),
                                       [&](const auto& r) { return r.second == &e; });
      return doubled ? std::optional<Frac>(Frac{1, 2}) : std::nullopt;
    });
  }
}

}  // namespace tolvarine::score_reader
