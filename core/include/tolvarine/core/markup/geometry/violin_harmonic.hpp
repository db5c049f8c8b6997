#pragma once
// Violin harmonic marks: pitch rules, the conversion between a mark and the
// harmonic tool's style, the mark's shapes and its hit test.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "tolvarine/core/markup/geometry/diagram_shapes.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/violin.hpp"

namespace tolvarine::core {

// 55 + 7 times the string index (G 0, D 1, A 2, E 3).
std::uint8_t open_string_pitch(std::uint8_t string_index);
// Semitones from the stopped note to the sounding pitch: 12, 19, 24, 28.
std::uint8_t touch_interval_semitones(TouchInterval interval);
// Height of the touch diamond above the stopped note, in units of the scale.
float touch_interval_height(TouchInterval interval);

inline std::uint8_t clamp_harmonic_pitch(std::uint8_t pitch) { return std::clamp<std::uint8_t>(pitch, 55, 96); }

// The harmonic tool's settings record (`HarmonicStyle`, kept with the settings)
// enters as a template parameter: its fields harmonic_type, touch_interval,
// string (G, D, A, E), stopped_pitch and show_sounding_pitch.
template <class Style>
concept HarmonicStyleLike = requires(Style s) {
  s.harmonic_type;
  s.touch_interval;
  s.string;
  s.stopped_pitch;
  s.show_sounding_pitch;
};

// The style with its stopped pitch clamped to 55..96.
template <HarmonicStyleLike Style>
Style clamp_violin_midi(Style style) {
  style.stopped_pitch = clamp_harmonic_pitch(style.stopped_pitch);
  return style;
}

// The record with the style's type, interval and badge; the stopped pitch is
// the style's (clamped) for an artificial harmonic, else the open string's.
template <HarmonicStyleLike Style>
ViolinHarmonicData harmonic_from_style(const ViolinHarmonicData& record, const Style& style) {
  ViolinHarmonicData out = record;
  out.harmonic_type = style.harmonic_type;
  out.touch_interval = style.touch_interval;
  out.show_sounding_pitch = style.show_sounding_pitch;
  out.stopped_pitch = style.harmonic_type == HarmonicType::Artificial
                          ? clamp_harmonic_pitch(style.stopped_pitch)
                          : open_string_pitch(static_cast<std::uint8_t>(style.string));
  return out;
}

template <HarmonicStyleLike Style>
Style harmonic_style_from_record(const ViolinHarmonicData& record, Style current) {
  current.harmonic_type = record.harmonic_type;
  current.touch_interval = record.touch_interval;
  current.show_sounding_pitch = record.show_sounding_pitch;
  if (!record.stopped_pitch) return current;
  const std::uint8_t p = *record.stopped_pitch;
  if (record.harmonic_type != HarmonicType::Natural) {
    current.stopped_pitch = clamp_harmonic_pitch(p);
  } else if (p >= 55 && p <= 76 && (p - 55) % 7 == 0) {
    current.string = static_cast<decltype(current.string)>((p - 55) / 7);
  }
  return current;
}

// "A4" for 69, "C♯5" for 73: the sharp name of the pitch class and the octave.
std::string sharp_pitch_name(std::uint8_t pitch);
// "(A6)": the sounding pitch's name and octave, when the badge is shown.
std::optional<std::string> sounding_pitch_text(const ViolinHarmonicData& record);

DiagramShapes layout_violin_harmonic(const ViolinHarmonicData& record, float x, float y, float scale);
DiagramShapes harmonic_layout_in_page(const ViolinHarmonicData& record, float page_width, float page_height);
// The pointer lies within 6 k (6 when k is not a positive number) of the mark's shapes.
bool harmonic_layout_hit(const ViolinHarmonicData& record, float page_width, float page_height, float px, float py,
                         float k);

}  // namespace tolvarine::core
