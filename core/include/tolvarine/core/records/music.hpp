#pragma once
// The marks of the music toolbar: accidental and notation stamps, metric
// rulers with their rhythm and beam overrides, hairpin guides, chord symbols
// and staff bars.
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
#include <utility>
#include <vector>

#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::core {

struct AccidentalStampData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  AccidentalKind accidental = AccidentalKind::Sharp;
  Color color = kOpaqueBlack;
  float size = kDefaultStampSize;
  TOLVARINE_FIELDS(id, author, page_index, pos, accidental, color, size)
  friend bool operator==(const AccidentalStampData&, const AccidentalStampData&) = default;
};

struct NotationStampData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  NotationSymbol symbol = NotationSymbol::Fermata;
  Color color = kOpaqueBlack;
  float size = kDefaultStampSize;
  TOLVARINE_FIELDS(id, author, page_index, pos, symbol, color, size)
  friend bool operator==(const NotationStampData&, const NotationStampData&) = default;
};

struct PolyrhythmRatio {
  std::uint8_t top = 0;
  std::uint8_t bottom = 0;
  TOLVARINE_FIELDS(top, bottom)
  friend bool operator==(const PolyrhythmRatio&, const PolyrhythmRatio&) = default;
};

struct MetricRulerConfig {
  std::uint8_t num_beats = 0;
  Subdivision subdivision = Subdivision::Quarter;
  std::optional<PolyrhythmRatio> polyrhythm;
  bool show_labels = false;
  bool hemiola = false;
  std::optional<std::string> modulation_badge;
  TOLVARINE_FIELDS(num_beats, subdivision, polyrhythm, show_labels, hemiola, modulation_badge)
  friend bool operator==(const MetricRulerConfig&, const MetricRulerConfig&) = default;
};

struct MetricRulerData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point start;
  Point end;
  MetricRulerConfig config;
  float size = 0;
  Color color = kOpaqueBlack;
  TOLVARINE_FIELDS(id, author, page_index, start, end, config, size, color)
  friend bool operator==(const MetricRulerData&, const MetricRulerData&) = default;
};

struct RhythmNote {
  NoteValue value = NoteValue::Quarter;
  bool dotted = false;
  Tuplet tuplet = Tuplet::None;
  bool rest = false;
  TOLVARINE_FIELDS(value, dotted, tuplet, rest)
  friend bool operator==(const RhythmNote&, const RhythmNote&) = default;
};

struct CustomRhythm {
  std::vector<RhythmNote> notes;
  std::optional<std::vector<RhythmNote>> bottom;
  TOLVARINE_FIELDS(notes, bottom)
  friend bool operator==(const CustomRhythm&, const CustomRhythm&) = default;
};

// A u32 and a flag whose meaning belongs to the rhythm ruler; 5 bytes.
using BeamOverride = std::pair<std::uint32_t, bool>;

struct BeamOverrides {
  std::vector<BeamOverride> top;
  std::vector<BeamOverride> bottom;
  TOLVARINE_FIELDS(top, bottom)
  friend bool operator==(const BeamOverrides&, const BeamOverrides&) = default;
};

struct HairpinStyle {
  bool dashed = false;
  TOLVARINE_FIELDS(dashed)
  friend bool operator==(const HairpinStyle&, const HairpinStyle&) = default;
};

struct HairpinGuideData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  HairpinKind kind = HairpinKind::Crescendo;
  Point start;
  Point end;
  float aperture = 0;
  HairpinStyle style;
  Color color = kOpaqueBlack;
  float width = 0;
  TOLVARINE_FIELDS(id, author, page_index, kind, start, end, aperture, style, color, width)
  friend bool operator==(const HairpinGuideData&, const HairpinGuideData&) = default;
};

// The pitch of a chord symbol (not the score reader's pitch).
struct Pitch {
  NoteLetter letter = NoteLetter::C;
  PitchAccidental accidental = PitchAccidental::Natural;
  TOLVARINE_FIELDS(letter, accidental)
  friend bool operator==(const Pitch&, const Pitch&) = default;
};

struct Chord {
  Pitch root;
  ChordKind kind = ChordKind::Major;
  std::vector<ChordAlteration> alterations;
  std::optional<ChordMode> mode;
  std::optional<Pitch> bass;
  TOLVARINE_FIELDS(root, kind, alterations, mode, bass)
  friend bool operator==(const Chord&, const Chord&) = default;
};

struct ChordStampData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  Chord chord;
  ChordStyle style = ChordStyle::Standard;
  Color color = kOpaqueBlack;
  float size = kDefaultStampSize;
  TOLVARINE_FIELDS(id, author, page_index, pos, chord, style, color, size)
  friend bool operator==(const ChordStampData&, const ChordStampData&) = default;
};

struct TimeSig {
  std::uint8_t num = 0;
  std::uint8_t den = 0;
  TOLVARINE_FIELDS(num, den)
  friend bool operator==(const TimeSig&, const TimeSig&) = default;
};

struct StaffHead {
  std::int8_t step = 0;
  StaffAccidental accidental = StaffAccidental::None;
  TOLVARINE_FIELDS(step, accidental)
  friend bool operator==(const StaffHead&, const StaffHead&) = default;
};

struct StaffEvent {
  NoteValue value = NoteValue::Whole;
  bool dotted = false;
  std::vector<StaffHead> heads;
  TOLVARINE_FIELDS(value, dotted, heads)
  friend bool operator==(const StaffEvent&, const StaffEvent&) = default;
};

// `stems` is the last field and may be missing or unreadable: the record then
// reads with no stems.
struct StaffBarData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  float length = 0;
  float space = 0;
  StaffClef clef = StaffClef::Treble;
  std::optional<TimeSig> time;
  std::vector<StaffEvent> events;
  Color color = kOpaqueBlack;
  std::vector<StemDirection> stems;
  TOLVARINE_FIELDS(id, author, page_index, pos, length, space, clef, time, events, color, lenient(stems))
  friend bool operator==(const StaffBarData&, const StaffBarData&) = default;
};

TOLVARINE_DECLARE_RECORD_CODEC(AccidentalStampData)
TOLVARINE_DECLARE_RECORD_CODEC(NotationStampData)
TOLVARINE_DECLARE_RECORD_CODEC(MetricRulerData)
TOLVARINE_DECLARE_RECORD_CODEC(CustomRhythm)
TOLVARINE_DECLARE_RECORD_CODEC(BeamOverrides)
TOLVARINE_DECLARE_RECORD_CODEC(HairpinGuideData)
TOLVARINE_DECLARE_RECORD_CODEC(ChordStampData)
TOLVARINE_DECLARE_RECORD_CODEC(StaffBarData)
TOLVARINE_DECLARE_CODEC(RecordMap<AccidentalStampData>)
TOLVARINE_DECLARE_CODEC(RecordMap<NotationStampData>)
TOLVARINE_DECLARE_CODEC(RecordMap<MetricRulerData>)
TOLVARINE_DECLARE_CODEC(RecordMap<CustomRhythm>)
TOLVARINE_DECLARE_CODEC(RecordMap<BeamOverrides>)
TOLVARINE_DECLARE_CODEC(RecordMap<HairpinGuideData>)
TOLVARINE_DECLARE_CODEC(RecordMap<ChordStampData>)
TOLVARINE_DECLARE_CODEC(RecordMap<StaffBarData>)

}  // namespace tolvarine::core
