#pragma once
// The guitar marks: right-hand, left-hand and string-number stamps, barres,
// ligados and fretboard (chord) diagrams.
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

struct ZelkStampData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  RightHandFinger finger = RightHandFinger::P;
  Color color = kOpaqueBlack;
  float size = kDefaultStampSize;
  TOLVARINE_FIELDS(id, author, page_index, pos, finger, color, size)
  friend bool operator==(const ZelkStampData&, const ZelkStampData&) = default;
};

struct LhStampData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  LeftHandFinger finger = LeftHandFinger::F1;
  Color color = kOpaqueBlack;
  float size = kDefaultStampSize;
  TOLVARINE_FIELDS(id, author, page_index, pos, finger, color, size)
  friend bool operator==(const LhStampData&, const LhStampData&) = default;
};

struct StringStampData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  StringNumber number = StringNumber::S1;
  Color color = kOpaqueBlack;
  float size = kDefaultStampSize;
  TOLVARINE_FIELDS(id, author, page_index, pos, number, color, size)
  friend bool operator==(const StringStampData&, const StringStampData&) = default;
};

struct BarreData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point start;
  Point end;
  std::string label;
  Color color = kOpaqueBlack;
  float thickness = 0;
  TOLVARINE_FIELDS(id, author, page_index, start, end, label, color, thickness)
  friend bool operator==(const BarreData&, const BarreData&) = default;
};

struct LigadoData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point start;
  Point end;
  float bow = 0;
  std::string articulation;
  Color color = kOpaqueBlack;
  float thickness = 0;
  float text_size = 0;
  TOLVARINE_FIELDS(id, author, page_index, start, end, bow, articulation, color, thickness, text_size)
  friend bool operator==(const LigadoData&, const LigadoData&) = default;
};

// Three bytes whose meaning belongs to the fretboard painter and editor.
using FretTriple = std::array<std::uint8_t, 3>;

struct FretboardDiagramData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  std::uint8_t starting_fret = 0;
  std::uint8_t num_frets = 0;
  std::vector<FretTriple> dots;
  std::array<std::uint8_t, 6> open_mute{};
  std::optional<FretTriple> barre;
  std::vector<std::string> tuning;
  float size = kDefaultStampSize;
  Color color = kOpaqueBlack;
  TOLVARINE_FIELDS(id, author, page_index, pos, starting_fret, num_frets, dots, open_mute, barre, tuning, size, color)
  friend bool operator==(const FretboardDiagramData&, const FretboardDiagramData&) = default;
};

TOLVARINE_DECLARE_RECORD_CODEC(ZelkStampData)
TOLVARINE_DECLARE_RECORD_CODEC(LhStampData)
TOLVARINE_DECLARE_RECORD_CODEC(StringStampData)
TOLVARINE_DECLARE_RECORD_CODEC(BarreData)
TOLVARINE_DECLARE_RECORD_CODEC(LigadoData)
TOLVARINE_DECLARE_RECORD_CODEC(FretboardDiagramData)
TOLVARINE_DECLARE_CODEC(RecordMap<ZelkStampData>)
TOLVARINE_DECLARE_CODEC(RecordMap<LhStampData>)
TOLVARINE_DECLARE_CODEC(RecordMap<StringStampData>)
TOLVARINE_DECLARE_CODEC(RecordMap<BarreData>)
TOLVARINE_DECLARE_CODEC(RecordMap<LigadoData>)
TOLVARINE_DECLARE_CODEC(RecordMap<FretboardDiagramData>)

}  // namespace tolvarine::core
