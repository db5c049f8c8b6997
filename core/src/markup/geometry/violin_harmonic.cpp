/*
 * Turns a violin harmonic record into drawable shapes, its sounding pitch text and a hit test. The
 * layout places a diamond, adds a dot below it for artificial harmonics, and asks for the pitch
 * text to label it. The page version scales the record's fractional position by the page size, and
 * the hit test measures that same layout, so what is drawn and what can be picked agree.
 */
#include "tolvarine/core/markup/geometry/violin_harmonic.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::core {

// Strings lie seven semitones apart from 55, so indices 0 to 3 give 55, 62, 69 and 76, which
// sharp_pitch_name spells G3, D4, A4 and E5.
std::uint8_t open_string_pitch(std::uint8_t string_index) { return static_cast<std::uint8_t>(55 + 7 * string_index); }

std::uint8_t touch_interval_semitones(TouchInterval interval) {
  // Indexed by the enumerator's value, as is the height table below, so both must keep the
  // enumeration's order.
  static constexpr std::uint8_t semitones[] = {12, 19, 24, 28};
  return semitones[static_cast<std::size_t>(interval)];
}

float touch_interval_height(TouchInterval interval) {
  static constexpr float heights[] = {22.75f, 13.0f, 9.75f, 6.5f};
  return heights[static_cast<std::size_t>(interval)];
}

std::string sharp_pitch_name(std::uint8_t pitch) {
  static constexpr const char* names[] = {"C",       "C\u266F", "D",       "D\u266F", "E",       "F",
                                          "F\u266F", "G",       "G\u266F", "A",       "A\u266F", "B"};
  // Integer division gives the octave: 60 becomes C4, and 0 becomes C-1.
  return std::string(names[pitch % 12]) + std::to_string(pitch / 12 - 1);
}

std::optional<std::string> sounding_pitch_text(const ViolinHarmonicData& record) {
  if (!record.show_sounding_pitch || !record.stopped_pitch) return std::nullopt;
  // The sum is an int, so it cannot wrap before the cap: 120 plus 28 is 148 and is shown as 127,
  // G9.
  const int p = std::min(*record.stopped_pitch + touch_interval_semitones(record.touch_interval), 127);
  return "(" + sharp_pitch_name(static_cast<std::uint8_t>(p)) + ")";
}

DiagramShapes layout_violin_harmonic(const ViolinHarmonicData& record, float x, float y, float s) {
  DiagramShapes out;
  float cx = x, cy = y;
  if (record.harmonic_type == HarmonicType::Artificial) {
    out.dots.push_back({x, y, 3.25f * s});
    cy = y - touch_interval_height(record.touch_interval) * s;
  }
  // The first corner is repeated at the end to close the diamond.
  out.lines.push_back(
      {{{cx - 4.2f * s, cy}, {cx, cy - 3.6f * s}, {cx + 4.2f * s, cy}, {cx, cy + 3.6f * s}, {cx - 4.2f * s, cy}},
       s,
       false});
  if (auto text = sounding_pitch_text(record))
    out.labels.push_back({std::move(*text), cx, cy - 3.6f * s - 6.5f * s, 7 * s});
  return out;
}

DiagramShapes harmonic_layout_in_page(const ViolinHarmonicData& record, float page_width, float page_height) {
  return layout_violin_harmonic(record, record.pos.x * page_width, record.pos.y * page_height, 1.0f);
}

bool harmonic_layout_hit(const ViolinHarmonicData& record, float page_width, float page_height, float px, float py,
                         float k) {
  const ShapeBounds b = piano_layout_bounds(harmonic_layout_in_page(record, page_width, page_height));
  // A zero, negative or non-finite k falls back to a margin of 6.
  const float m = k > 0 && std::isfinite(k) ? 6 * k : 6.0f;
  return b.min_x - m <= px && px <= b.max_x + m && b.min_y - m <= py && py <= b.max_y + m;
}

}  // namespace tolvarine::core
