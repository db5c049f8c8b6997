/*
 * Walks the heads of a bar from left to right and gives each a MIDI number from its step, the
 * octave shift at its place and the alteration that holds there. The alteration is the last
 * accidental met on the same step, or else what the context reports.
 */
#include "staff/heads_in_order.hpp"

#include <algorithm>
#include <limits>

#include "staff/pitch.hpp"
#include "tolvarine/base/flat_map.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

std::vector<std::pair<std::size_t, std::optional<std::uint8_t>>> pitch_heads_in_order(
    std::span<const StaffSymbol> symbols, std::vector<std::size_t> heads, const AlterationMap& accidentals,
    const HeadPitchContext& context) {
  // Must come before the sort, whose comparison indexes the symbols.
  std::erase_if(heads, [&](std::size_t h) { return h >= symbols.size(); });
  base::sort_stable(heads.begin(), heads.end(),
                    [&](std::size_t a, std::size_t b) { return base::total_less(symbols[a].x, symbols[b].x); });
  base::FlatMap<std::int32_t, std::int32_t> met;  // step -> alteration of the last accidental on it
  std::vector<std::pair<std::size_t, std::optional<std::uint8_t>>> out;
  for (std::size_t h : heads) {
    const StaffSymbol& head = symbols[h];
    const std::optional<std::int32_t> step = context.step(h);
    if (!step) {
      out.emplace_back(h, std::nullopt);
      continue;
    }
    // Stored before the lookup, so an accidental counts for its own head too and replaces an
    // earlier one on that step. An alteration of 0 is stored like any other and overrides the
    // context.
    if (auto a = accidentals.find(h); a != accidentals.end()) met[*step] = a->second;
    const auto m = met.find(*step);
    const std::int64_t alteration = m != met.end() ? m->second : context.alteration_in_force(head.x, *step);
    // Computed in 64 bits and clamped, so the narrowing cast below keeps the value.
    const std::int64_t shift = std::clamp<std::int64_t>(12 * std::int64_t{context.octave_shift(head.centre_x())},
                                                        std::numeric_limits<std::int32_t>::min(),
                                                        std::numeric_limits<std::int32_t>::max());
    ClefInForce clef;
    clef.octave_shift = static_cast<std::int32_t>(shift);
    const std::int64_t midi = std::int64_t{midi_of_step(clef, *step)} + alteration;
    out.emplace_back(
        h, midi >= 0 && midi <= 255 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(midi)) : std::nullopt);
  }
  return out;
}

}  // namespace tolvarine::score_reader
