#pragma once
// The violin marks: stamps, guides (shifts and bow rulers), harmonics and
// fingerboard diagrams, with the fingerboard record of older annotation files.
//
// Each record lists its fields in layout order with TOLVARINE_FIELDS; that
// list is the byte layout, shared with the markup document, the .zelk file,
// live rooms and the iOS app. Member defaults are the record's defaults where
// it has them (opaque black, size 20.0, ...); the binary form always carries
// every field. The codecs of the records and of their keyed collections are
// compiled once, in the source of the family.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::core {

struct ViolinStampData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  ViolinSymbol symbol = ViolinSymbol::DownBow;
  Color color = kOpaqueBlack;
  float size = kDefaultStampSize;
  TOLVARINE_FIELDS(id, author, page_index, pos, symbol, color, size)
  friend bool operator==(const ViolinStampData&, const ViolinStampData&) = default;
};

struct ViolinGuideStyle {
  GuideLineStyle line_style = GuideLineStyle::Dashed;
  std::optional<std::uint8_t> start_finger = 1;
  std::optional<std::uint8_t> end_finger = 1;
  bool show_guide_note = false;
  BowDivision division = BowDivision::WholeBow;
  ContactPoint contact_point = ContactPoint::Ordinario;
  std::uint8_t subdivisions = 4;
  TOLVARINE_FIELDS(line_style, start_finger, end_finger, show_guide_note, division, contact_point, subdivisions)
  friend bool operator==(const ViolinGuideStyle&, const ViolinGuideStyle&) = default;
};

struct ViolinGuideData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  ViolinGuideKind kind = ViolinGuideKind::Shift;
  Point start;
  Point end;
  ViolinGuideStyle style;
  Color color = kOpaqueBlack;
  float width = 0;
  TOLVARINE_FIELDS(id, author, page_index, kind, start, end, style, color, width)
  friend bool operator==(const ViolinGuideData&, const ViolinGuideData&) = default;
};

struct ViolinHarmonicData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  HarmonicType harmonic_type = HarmonicType::Natural;
  std::optional<std::uint8_t> stopped_pitch;
  TouchInterval touch_interval = TouchInterval::Octave;
  bool show_sounding_pitch = false;
  Color color = kOpaqueBlack;
  TOLVARINE_FIELDS(id, author, page_index, pos, harmonic_type, stopped_pitch, touch_interval, show_sounding_pitch,
                   color)
  friend bool operator==(const ViolinHarmonicData&, const ViolinHarmonicData&) = default;
};

struct FingerboardDot {
  std::uint8_t slot = 0;
  std::uint8_t finger = 0;
  TOLVARINE_FIELDS(slot, finger)
  friend bool operator==(const FingerboardDot&, const FingerboardDot&) = default;
};

struct HalfStepBracket {
  std::uint8_t string = 0;
  std::uint8_t lower_slot = 0;
  TOLVARINE_FIELDS(string, lower_slot)
  friend bool operator==(const HalfStepBracket&, const HalfStepBracket&) = default;
};

// One list of dots per string, string index 0 to 3, with no count in front.
using StringDots = std::array<std::vector<FingerboardDot>, 4>;

// `instrument` is the last field and may be missing or unreadable: the record
// then reads as a violin's.
struct ViolinFingerboardData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  StringDots string_dots;
  std::vector<HalfStepBracket> half_step_brackets;
  std::uint8_t position_window = 0;
  float scale = 0;
  Color color = kOpaqueBlack;
  FingerboardInstrument instrument = FingerboardInstrument::Violin;
  TOLVARINE_FIELDS(id, author, page_index, pos, string_dots, half_step_brackets, position_window, scale, color,
                   lenient(instrument))
  friend bool operator==(const ViolinFingerboardData&, const ViolinFingerboardData&) = default;
};

// The fingerboard record of older annotation files: the first nine fields.
struct ViolinFingerboardDataV1 {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  StringDots string_dots;
  std::vector<HalfStepBracket> half_step_brackets;
  std::uint8_t position_window = 0;
  float scale = 0;
  Color color = kOpaqueBlack;
  TOLVARINE_FIELDS(id, author, page_index, pos, string_dots, half_step_brackets, position_window, scale, color)
  friend bool operator==(const ViolinFingerboardDataV1&, const ViolinFingerboardDataV1&) = default;
};

TOLVARINE_DECLARE_RECORD_CODEC(ViolinStampData)
TOLVARINE_DECLARE_RECORD_CODEC(ViolinGuideData)
TOLVARINE_DECLARE_RECORD_CODEC(ViolinHarmonicData)
TOLVARINE_DECLARE_RECORD_CODEC(ViolinFingerboardData)
TOLVARINE_DECLARE_RECORD_CODEC(ViolinFingerboardDataV1)
TOLVARINE_DECLARE_CODEC(RecordMap<ViolinStampData>)
TOLVARINE_DECLARE_CODEC(RecordMap<ViolinGuideData>)
TOLVARINE_DECLARE_CODEC(RecordMap<ViolinHarmonicData>)
TOLVARINE_DECLARE_CODEC(RecordMap<ViolinFingerboardData>)
TOLVARINE_DECLARE_CODEC(RecordMap<ViolinFingerboardDataV1>)

}  // namespace tolvarine::core
