#pragma once
// Remembered tool styles kept in the settings file, and the normalising that
// a tool applies when it takes a stored value over. The stored values stay as
// read; only the tools' live copies are normalised.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/music.hpp"
#include "tolvarine/core/records/violin.hpp"
#include "tolvarine/core/settings/values.hpp"

namespace tolvarine::core {

// What the staff tool places next.
struct StaffArmed {
  StaffClef clef = StaffClef::Treble;
  std::optional<TimeSig> time;
  NoteValue value = NoteValue::Quarter;
  bool dotted = false;
  bool rest = false;
  bool chord = false;
  StaffAccidental accidental = StaffAccidental::None;
  Rgba color{58, 58, 60, 255};
  float space = 6.0f;
  bool operator==(const StaffArmed&) const = default;
};

// Style of new violin harmonics.
struct HarmonicStyle {
  HarmonicType harmonic_type = HarmonicType::Natural;
  TouchInterval touch_interval = TouchInterval::Fourth;
  ViolinString string = ViolinString::A;
  std::uint8_t stopped_pitch = 69;
  bool show_sounding_pitch = true;
  bool operator==(const HarmonicStyle&) const = default;
};

// Tempo of rulers, audition and count-ins: 30 to 240 beats per minute
// (defined with the score dial, markup/score_dial.hpp).
std::uint16_t clamp_bpm(std::uint16_t bpm);
// Passage-audition speed factor: 0.25 to 3.0, not finite gives 1.0.
float clamp_playback_speed(float speed);

// Ruler beats and polyrhythm 1 to 12, the badge only one of the four texts.
MetricRulerConfig effective_ruler_config(const MetricRulerConfig& config);
// NaN gives 12, otherwise 6 to 36.
float clamp_metric_ruler_size(float size);
// 1000, 2000 and 3000 are kept, anything else gives 0 (defined with the tape
// geometry, markup/geometry/tape.hpp).
std::uint32_t valid_mask_flash_ms(std::uint32_t ms);
// Fingers 5 or more become none; subdivisions 1 to 8.
ViolinGuideStyle normalize_violin_guide_style(const ViolinGuideStyle& style);
// NaN gives 1.5, otherwise 0.5 to 6.
float clamp_stamp_scale(float scale);
// NaN gives 1.5, otherwise 1 to 8.
float clamp_stroke_width(float width);
// NaN gives 12, otherwise 6 to 32.
float clamp_text_size(float size);
// Not finite gives 1.0, otherwise 0.5 to 1.5 (defined with the fingerboard
// stamps, markup/geometry/violin_fingerboard.hpp).
float clamp_unit_scale(float scale);
// The size step of the keyboard and fingerboard diagrams: the first of 0.6,
// 0.8, 1.0, 1.2 and 1.5 above the scale (by more than 0.001), and 0.6 after
// the last or for a scale that is not a number.
float next_size_preset(float scale);
// "120%": clamp_unit_scale of the scale in percent, rounded.
std::string scale_percent_label(float scale);
// 2 or fewer give 2, more give 3.
std::uint8_t normalize_keyboard_octaves(std::uint8_t octaves);
// Stopped pitch of a harmonic: 55 to 96.
std::uint8_t clamp_violin_midi(std::uint8_t midi);
HarmonicStyle normalize_harmonic_style(const HarmonicStyle& style);
// Voice kinds 1 (melody), 2 (bass) and 3 (inner); anything else gives 1.
std::uint8_t normalize_voice_kind(std::uint8_t kind);
// The colour of a voice kind (normalised) with the given alpha.
Rgba voice_highlight_color(std::uint8_t kind, std::uint8_t alpha);
// Fretboard diagram size: 24 to 160 (NaN gives 24).
float clamp_fretboard_size(float size);
// Fret count of a fretboard diagram: below 5 gives 4, otherwise 5.
std::uint8_t map_style_code(std::uint8_t frets);
// Ligado letter: trimmed, kept when empty or exactly "H", "P" or "S".
std::string normalize_ligado_articulation(std::string_view text);
// Barre label letter: trimmed, "C" or "B", anything else "C".
std::string normalize_barre_prefix(std::string_view text);
// Barre label fraction: trimmed, one of "½", "⅓", "⅔", anything else empty.
std::string normalize_barre_fraction(std::string_view text);
// Size stored with a chord stamp style: finite and above zero, else 20.
float normalize_chord_size(float size);
// Printed-fingering switches: a stored value above 7 covers nothing.
std::uint8_t effective_fingering_filter(std::uint8_t stored);
// Magic pen hold time: 160, 220 or 300 ms, anything else 220.
std::uint32_t normalize_hold_duration_ms(std::uint32_t ms);

}  // namespace tolvarine::core
