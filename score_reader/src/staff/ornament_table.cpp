/*
 * Attaches each ornament to a notehead in up to two tries: first a chord overlapping it
 * horizontally, then, for a turn, the chord before it. The table is keyed by symbol index, so it
 * is valid for this symbol list alone.
 */
#include "staff/ornament_table.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "staff/accidentals.hpp"

namespace tolvarine::score_reader {

OrnamentTable place_ornaments(std::span<const StaffSymbol> symbols, std::span<const ChordEvent> events,
                              std::span<const float> bar_xs, float s, std::span<std::uint8_t> claimed) {
  // Most staves hold no ornament: the chords are listed only for one.
  std::vector<const ChordEvent*> chords;
  if (std::any_of(symbols.begin(), symbols.end(),
                  [](const StaffSymbol& o) { return o.symbol.kind == SymbolKind::Ornament; })) {
    chords.reserve(events.size());
    for (const ChordEvent& e : events)
      if (!e.is_rest()) chords.push_back(&e);
  }
  OrnamentTable table;
  for (std::size_t o = 0; o < symbols.size(); ++o) {
    const StaffSymbol& orn = symbols[o];
    if (orn.symbol.kind != SymbolKind::Ornament) continue;
    // The claim comes before any attempt to place it, so an ornament that finds no head is claimed
    // too.
    if (o < claimed.size()) claimed[o] = 1;
    if (chords.empty()) continue;
    const float a = orn.x, b = orn.right(), c = orn.centre_x(), y = orn.y;
    const auto overlaps = [&](const ChordEvent& e) {
      // If none of the head indices is valid, the infinite bounds make the test below false.
      float left = std::numeric_limits<float>::infinity(), right = -std::numeric_limits<float>::infinity();
      for (std::size_t h : *e.heads) {
        if (h >= symbols.size()) continue;
        left = std::fmin(left, symbols[h].x);
        right = std::fmax(right, symbols[h].right());
      }
      return right + 0.3f * s > a && left - 0.3f * s < b;
    };
    std::optional<std::size_t> head;
    for (const ChordEvent* e : chords) {
      if (!overlaps(*e)) continue;
      const auto h = mark_head_of_chord(symbols, *e->heads, y, s);
      // Among overlapping chords the head nearest in height wins; on a tie the earlier chord keeps
      // it.
      if (h && (!head || std::fabs(symbols[*h].y - y) < std::fabs(symbols[*head].y - y))) head = h;
    }
    if (head) {
      table[*head] = {false, orn.symbol.ornament, o};
      continue;
    }
    const ChordEvent* before = nullptr;
    std::optional<std::size_t> before_head;
    for (const ChordEvent* e : chords) {
      // The second try looks less than five spaces back and takes the rightmost chord that offers
      // a head.
      if (!(e->x < c && c - e->x < 5 * s)) continue;
      const auto h = mark_head_of_chord(symbols, *e->heads, y, s);
      if (h && (!before || e->x >= before->x)) before = e, before_head = h;
    }
    if (!before || orn.symbol.ornament != OrnamentKind::Turn) continue;
    std::optional<float> next;
    // Rests count here as well, so a rest close behind the turn also takes its room.
    for (const ChordEvent& e : events)
      if (e.x > c && (!next || e.x < *next)) next = e.x;
    const bool room = !next || *next - c > 0.9f * s;
    const bool bar_between = std::any_of(bar_xs.begin(), bar_xs.end(), [&](float x) { return before->x < x && x < c; });
    // With a space of 10, a turn at 130 after a chord at 100 is 30 away, under 50. If the next
    // event is at 145, the gap of 15 exceeds 9, and the turn is placed as delayed unless a bar
    // line lies between. before_head is set together with before.
    if (room && !bar_between) table[*before_head] = {true, OrnamentKind::Turn, o};
  }
  return table;
}

}  // namespace tolvarine::score_reader
