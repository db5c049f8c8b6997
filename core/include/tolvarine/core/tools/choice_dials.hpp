#pragma once
// The choice rules of the dials a held stamp tool shows round its press
// point: which ring item a pointer offset picks, which violin position, and
// the texts the piano guide dial offers. Offsets are pointer minus centre in
// screen points, y growing downwards; angles run clockwise from straight up.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::core {

// Closer than this to the centre a ring dial picks nothing.
inline constexpr float kRingDialDeadZone = 14.0f;
// Closer than this to the centre the position dial picks nothing.
inline constexpr float kPositionDialDeadZone = 10.0f;

// The ring item of n under the offset: sectors centred on their labels, item
// 0 straight up; nothing for n = 0, inside the dead zone or off a finite offset.
std::optional<std::size_t> radial_sector_at(std::size_t n, float dx, float dy);

// The violin position 1 to 15 under the offset, each within 12 degrees of its
// numeral; nothing inside the dead zone.
std::optional<std::uint8_t> position_dial_pick(float dx, float dy);

// "I" to "XV" for 1 to 15; empty otherwise.
std::string_view position_numeral(std::uint8_t position);

struct PositionDialLabel {
  std::string_view label;
  base::Point offset;  // from the centre
};
// The 15 numerals on a circle of radius r, "I" straight above the centre.
std::array<PositionDialLabel, 15> position_dial_labels(float r);

// The ten finger substitution texts, in `SubstitutionMark` order; empty past them.
std::string_view substitution_text(std::size_t index);
// The dial's text of a guide choice; empty for a pedal line and past the list.
std::string_view piano_guide_choice_text(PianoGuideKind kind, std::size_t index);
// How many choices the guide's dial offers (0, 10 or 5).
std::size_t piano_guide_choice_count(PianoGuideKind kind);

// The fingering stamp tools (right hand, left hand, string number): the value
// a tap places, the cross a secondary click places, and the flick's dead zone.
struct FingeringGesture {
  std::uint8_t tap = 0;
  std::uint8_t cross = 0;
  float dead_zone = 0;
};
std::optional<FingeringGesture> fingering_gesture(Tool tool);
// The value a flick by (dx, dy) chooses. Right and left hand: up, right, down,
// left are 0 to 3; inside the dead zone the right hand chooses nothing and the
// left hand the open string (4). Strings: six 60-degree sectors clockwise
// from straight up, string 1 inside the dead zone. Nothing for other tools.
std::optional<std::uint8_t> fingering_choice(Tool tool, float dx, float dy);

// The harmonic voicing dial: a degree on the inner ring (eight, within 76 px),
// then a figure on the outer ring (seven). Inside the dead zone, or off a
// finite offset, the choice stays as it was.
struct RomanPick {
  std::optional<std::uint8_t> degree;  // 0..7
  std::optional<std::uint8_t> figure;  // 0..6
  friend bool operator==(const RomanPick&, const RomanPick&) = default;
};
inline constexpr float kRomanInnerRing = 76.0f;
RomanPick pick_roman_choice(RomanPick choice, float dx, float dy);
// "I" "ii" "iii" "IV" "V" "V7" "vi" "vii°" and "6" "6/4" "7" "6/5" "4/3" "4/2" "Cad.".
std::string_view roman_degree_label(std::size_t degree);
std::string_view roman_figure_label(std::size_t figure);

}  // namespace tolvarine::core
