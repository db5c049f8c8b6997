#pragma once
// The piano marks: stamps (fingers and pedals), guides, touch and harmony
// marks, and keyboard diagrams.
//
// Each record lists its fields in layout order with TOLVARINE_FIELDS; that
// list is the byte layout, shared with the markup document, the .zelk file,
// live rooms and the iOS app. Member defaults are the record's defaults where
// it has them (opaque black, size 20.0, ...); the binary form always carries
// every field. The codecs of the records and of their keyed collections are
// compiled once, in the source of the family.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::core {

struct PianoStampData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  PianoStampSymbol symbol = PianoStampSymbol::Finger1;
  PianoHand hand = PianoHand::None;
  bool editorial = false;
  Color color = kOpaqueBlack;
  float size = kDefaultStampSize;
  TOLVARINE_FIELDS(id, author, page_index, pos, symbol, hand, editorial, color, size)
  friend bool operator==(const PianoStampData&, const PianoStampData&) = default;
};

struct PianoGuideStyle {
  bool half_pedal = false;
  bool dashed = false;
  SubstitutionMark substitution = SubstitutionMark::Sub12;
  HandMark hand = HandMark::RightBracket;
  TOLVARINE_FIELDS(half_pedal, dashed, substitution, hand)
  friend bool operator==(const PianoGuideStyle&, const PianoGuideStyle&) = default;
};

struct PianoGuideData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  PianoGuideKind kind = PianoGuideKind::PedalLine;
  Point start;
  Point end;
  std::vector<float> notches;
  PianoGuideStyle style;
  Color color = kOpaqueBlack;
  float width = 0;
  TOLVARINE_FIELDS(id, author, page_index, kind, start, end, notches, style, color, width)
  friend bool operator==(const PianoGuideData&, const PianoGuideData&) = default;
};

struct HarmonyMark {
  RomanNumeral numeral = RomanNumeral::I;
  std::optional<FiguredBass> figure;
  VoicePart voice = VoicePart::None;
  TOLVARINE_FIELDS(numeral, figure, voice)
  friend bool operator==(const HarmonyMark&, const HarmonyMark&) = default;
};

// Variant 0 `Touch` carries a gesture, variant 1 `Harmony` a harmony mark.
using PianoMark = std::variant<TouchGesture, HarmonyMark>;

using PianoMarkKind = PianoMark;

struct PianoMarkData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  PianoMark mark;
  Color color = kOpaqueBlack;
  float size = kDefaultStampSize;
  TOLVARINE_FIELDS(id, author, page_index, pos, mark, color, size)
  friend bool operator==(const PianoMarkData&, const PianoMarkData&) = default;
};

struct KeyDot {
  std::uint8_t key = 0;
  std::uint8_t finger = 0;
  TOLVARINE_FIELDS(key, finger)
  friend bool operator==(const KeyDot&, const KeyDot&) = default;
};

struct PianoKeyboardData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  std::uint8_t octaves = 0;
  std::vector<KeyDot> keys;
  KeyboardLabels labels = KeyboardLabels::Fingers;
  KeyboardHand hand = KeyboardHand::Right;
  float scale = 0;
  Color color = kOpaqueBlack;
  TOLVARINE_FIELDS(id, author, page_index, pos, octaves, keys, labels, hand, scale, color)
  friend bool operator==(const PianoKeyboardData&, const PianoKeyboardData&) = default;
};

TOLVARINE_DECLARE_RECORD_CODEC(PianoStampData)
TOLVARINE_DECLARE_RECORD_CODEC(PianoGuideData)
TOLVARINE_DECLARE_RECORD_CODEC(PianoMarkData)
TOLVARINE_DECLARE_RECORD_CODEC(PianoKeyboardData)
TOLVARINE_DECLARE_CODEC(RecordMap<PianoStampData>)
TOLVARINE_DECLARE_CODEC(RecordMap<PianoGuideData>)
TOLVARINE_DECLARE_CODEC(RecordMap<PianoMarkData>)
TOLVARINE_DECLARE_CODEC(RecordMap<PianoKeyboardData>)

}  // namespace tolvarine::core
