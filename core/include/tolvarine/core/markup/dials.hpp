#pragma once
// The sectors of the dials shown over the page while a mark waits for a
// choice: the barre's fret dial (I to XV) and its label, and the piano
// guide's style dial.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/core/records/piano.hpp"

namespace tolvarine::core {

// Clicks nearer the fret dial's centre than this pick nothing.
inline constexpr float kBarreDialDeadRadius = 10;
// Clicks farther than this from the centre close the dial without a fret.
inline constexpr float kBarreDialReach = 320;

// "½C.V": the fraction when it is exactly "½", "⅓" or "⅔" once trimmed, the
// prefix when it is exactly "C" or "B" (else "C"), ".", then the fret 1..15
// (0 counts as 1, more than 15 as 15) in Roman numerals.
std::string format_barre_label(std::string_view fraction, std::string_view prefix, unsigned fret);

// The parts of a barre label as `format_barre_label` writes them.
struct BarreLabelParts {
  std::string fraction;   // empty, "½", "⅓" or "⅔"
  std::string prefix;     // "B" or "C"
  std::uint8_t fret = 0;  // 1..15
  friend bool operator==(const BarreLabelParts&, const BarreLabelParts&) = default;
};
// The parts of "[½|⅓|⅔](B|C).<numeral>", byte for byte: the numeral one of
// the fifteen I..XV, no blank anywhere; none for any other text.
std::optional<BarreLabelParts> parse_barre_label(std::string_view label);

// The fret 1..15 pointed at by an offset from the dial's centre (screen
// points, y downwards): I straight up, 24-degree sectors clockwise; none
// within 10 points of the centre.
std::optional<unsigned> barre_fret_at(float dx, float dy);

// The piano guide dial's radius around the guide's end.
inline constexpr float kPianoGuideDialRadius = 84;

// The style sector an offset from the dial's anchor points at: 10 sectors
// for substitutions, 5 for hand distributions, none for pedal lines and
// within 14 points of the anchor. Sector 0 points left; they follow left,
// down, right, up.
std::optional<std::uint8_t> piano_guide_dial_sector(PianoGuideKind kind, float dx, float dy);

// The style with the sector chosen for the guide's kind: the substitution
// mark (sectors 0..9) or the hand mark (0..4); anything else leaves it.
PianoGuideStyle set_piano_guide_style_part(PianoGuideStyle style, PianoGuideKind kind, std::uint8_t sector);

}  // namespace tolvarine::core
