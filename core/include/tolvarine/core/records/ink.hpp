#pragma once
// Pen strokes, texts, comments, audio notes with their recorded takes, and
// voice highlights.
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
#include <vector>

#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::core {

struct StrokeData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  std::vector<Point> points;
  Color color = kOpaqueBlack;
  float thickness = 0;
  TOLVARINE_FIELDS(id, author, page_index, points, color, thickness)
  friend bool operator==(const StrokeData&, const StrokeData&) = default;
};

struct TextData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  std::string text;
  Color color = kOpaqueBlack;
  float size = kDefaultStampSize;
  TOLVARINE_FIELDS(id, author, page_index, pos, text, color, size)
  friend bool operator==(const TextData&, const TextData&) = default;
};

struct CommentData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  std::string text;
  Color color = kOpaqueBlack;
  std::optional<std::int64_t> timestamp;
  TOLVARINE_FIELDS(id, author, page_index, pos, text, color, timestamp)
  friend bool operator==(const CommentData&, const CommentData&) = default;
};

struct AudioData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  Bytes wav_bytes;
  TOLVARINE_FIELDS(id, author, page_index, pos, wav_bytes)
  friend bool operator==(const AudioData&, const AudioData&) = default;
};

struct VoiceHighlightData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  std::vector<Point> points;
  std::uint8_t voice = 0;
  float size = 0;
  Color color = kOpaqueBlack;
  TOLVARINE_FIELDS(id, author, page_index, points, voice, size, color)
  friend bool operator==(const VoiceHighlightData&, const VoiceHighlightData&) = default;
};

struct EchoTake {
  std::string parent_id;
  std::string author;
  float duration_secs = 0;
  Bytes audio_bytes;
  TOLVARINE_FIELDS(parent_id, author, duration_secs, audio_bytes)
  friend bool operator==(const EchoTake&, const EchoTake&) = default;
};

TOLVARINE_DECLARE_RECORD_CODEC(StrokeData)
TOLVARINE_DECLARE_RECORD_CODEC(TextData)
TOLVARINE_DECLARE_RECORD_CODEC(CommentData)
TOLVARINE_DECLARE_RECORD_CODEC(AudioData)
TOLVARINE_DECLARE_RECORD_CODEC(VoiceHighlightData)
TOLVARINE_DECLARE_RECORD_CODEC(EchoTake)
TOLVARINE_DECLARE_CODEC(RecordMap<StrokeData>)
TOLVARINE_DECLARE_CODEC(RecordMap<TextData>)
TOLVARINE_DECLARE_CODEC(RecordMap<CommentData>)
TOLVARINE_DECLARE_CODEC(RecordMap<AudioData>)
TOLVARINE_DECLARE_CODEC(RecordMap<VoiceHighlightData>)

}  // namespace tolvarine::core
