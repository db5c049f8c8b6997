#pragma once
// Value types that the settings file shares with the annotation records:
// colours, points, the comment pin and the style records nested both in
// remembered tool styles and in annotation records. Kept small and plain.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/core/json_enums.hpp"

namespace tolvarine::core {

// Red, green, blue, straight alpha; alpha 255 is opaque.
using Color = std::array<std::uint8_t, 4>;
using Rgba = Color;
using Rgb = std::array<std::uint8_t, 3>;

// A position: normalised page coordinates in records, screen points for
// toolbar places. JSON: an array of two numbers, x then y.
struct Point {
  float x = 0;
  float y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};
base::json::Result<void> json_read(base::json::Reader& r, Point& p);
// A coordinate that is not finite is written as 0 so that the text stays readable.
void json_write(base::json::Writer& w, const Point& p);

// A comment pin; the cached comments of a room keep these.
struct CommentData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  std::string text;
  Rgba color{0, 0, 0, 255};
  std::optional<std::int64_t> timestamp;
  bool operator==(const CommentData&) const = default;
};

struct PolyrhythmRatio {
  std::uint8_t top = 0;
  std::uint8_t bottom = 0;
  bool operator==(const PolyrhythmRatio&) const = default;
};

struct MetricRulerConfig {
  std::uint8_t num_beats = 0;
  BeatSubdivision subdivision = BeatSubdivision::Quarter;
  std::optional<PolyrhythmRatio> polyrhythm;
  bool show_labels = false;
  bool hemiola = false;
  std::optional<std::string> modulation_badge;
  bool operator==(const MetricRulerConfig&) const = default;
};

struct ViolinGuideStyle {
  GuideLineStyle line_style = GuideLineStyle::Dashed;
  std::optional<std::uint8_t> start_finger = 1;
  std::optional<std::uint8_t> end_finger = 1;
  bool show_guide_note = false;
  BowDivision division = BowDivision::WholeBow;
  ContactPoint contact_point = ContactPoint::Ordinario;
  std::uint8_t subdivisions = 4;
  bool operator==(const ViolinGuideStyle&) const = default;
};

struct PianoGuideStyle {
  bool half_pedal = false;
  bool dashed = false;
  SubstitutionMark substitution = SubstitutionMark::Sub12;
  HandMark hand = HandMark::RightBracket;
  bool operator==(const PianoGuideStyle&) const = default;
};

struct HairpinStyle {
  bool dashed = false;
  bool operator==(const HairpinStyle&) const = default;
};

struct TimeSig {
  std::uint8_t num = 0;
  std::uint8_t den = 0;
  bool operator==(const TimeSig&) const = default;
};

struct Pitch {
  NoteLetter letter = NoteLetter::C;
  PitchAccidental accidental = PitchAccidental::Natural;
  bool operator==(const Pitch&) const = default;
};

struct Chord {
  Pitch root;
  ChordKind kind = ChordKind::Major;
  std::vector<ChordAlteration> alterations;
  std::optional<ChordMode> mode;
  std::optional<Pitch> bass;
  bool operator==(const Chord&) const = default;
};

}  // namespace tolvarine::core
