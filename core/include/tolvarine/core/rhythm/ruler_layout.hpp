#pragma once
// A metric ruler as a drawing in ruler coordinates: x along the ruler from
// its start (0) to its length, y across it, 0 on the ruler line (the bottom
// rail when there are two), negative above. The consumers place it at the
// ruler's origin and multiply by their zoom.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/core/records/music.hpp"

namespace tolvarine::core {

enum class PulseKind : std::uint8_t { Beat = 0, HalfBeat = 1, Pulse = 2, TopOnly = 3, BottomOnly = 4, Both = 5 };

// A pulse at the fraction num / den of the ruler.
struct RulerPulse {
  std::uint32_t num = 0;
  std::uint32_t den = 1;
  PulseKind kind = PulseKind::Beat;
  friend bool operator==(const RulerPulse&, const RulerPulse&) = default;
};

// Tints: 0 the ruler's own colour, 1 grey, 2 the top rail (blue), 3 the
// bottom rail (orange), 4 both rails (crimson).
struct RulerSegment {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float width = 0;
  std::uint8_t tint = 0;
  friend bool operator==(const RulerSegment&, const RulerSegment&) = default;
};
// A text anchored at its centre-top, or at its left-bottom corner when
// `at_start` is set.
struct RulerLabel {
  std::string text;
  float x = 0, y = 0, size = 0;
  bool at_start = false;
  bool badge = false;
  std::uint8_t tint = 0;
  friend bool operator==(const RulerLabel&, const RulerLabel&) = default;
};
// Music-font characters standing on their point (centre-bottom), or hanging
// from it (centre-top) when `hangs_below` is set.
struct NoteGlyph {
  std::string text;
  float x = 0, y = 0, size = 0;
  bool hangs_below = false;
  std::uint8_t tint = 0;
  friend bool operator==(const NoteGlyph&, const NoteGlyph&) = default;
};

struct RulerLayout {
  std::vector<RulerSegment> segments;
  std::vector<RulerLabel> labels;
  float top = 0;     // the smallest y used
  float bottom = 0;  // the largest y used
  std::vector<NoteGlyph> glyphs;
};

// The size and length a ruler is laid out at: the size clamped to 6..36 (12
// when not a finite number), the length's absolute value (0 when not
// finite).
float ruler_size(float size);
float ruler_length(float length);

// The pulses of one rail (beats, then the closing pulse), and with a
// polyrhythm the two rails' pulses merged by position.
std::vector<RulerPulse> plain_pulses(std::uint32_t beats, Subdivision subdivision);
std::vector<RulerPulse> ruler_pulses(std::uint32_t beats, Subdivision subdivision,
                                     const std::optional<PolyrhythmRatio>& polyrhythm);
// The onsets of a custom rhythm's two rails (rests left out), merged, then
// the bar's end.
std::vector<RulerPulse> rhythm_onsets(const MetricRulerConfig& config, const CustomRhythm& rhythm);

// A ruler without a custom rhythm: the pulse grid, its syllables, the
// badges. The glyph list is empty.
RulerLayout layout_metric_ruler(const MetricRulerConfig& config, float length, float size);
// A ruler with a custom rhythm: two rails, the notes as glyphs with their
// tuplet brackets, the badges; no beams.
RulerLayout layout_rhythm_ruler(const MetricRulerConfig& config, const CustomRhythm& rhythm, float length, float size);

}  // namespace tolvarine::core
