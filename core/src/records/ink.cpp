/*
 * Defines the binary codecs for the stroke, text, comment, audio, voice highlight and echo take
 * records, with map codecs and JSON readers for the first five.
 */
#include "tolvarine/core/records/ink.hpp"

#include "tolvarine/core/records/json_tables.hpp"

namespace tolvarine::core {

// EchoTake gets a record codec only, with no map or JSON line below.
TOLVARINE_DEFINE_RECORD_CODEC(StrokeData)
TOLVARINE_DEFINE_RECORD_CODEC(TextData)
TOLVARINE_DEFINE_RECORD_CODEC(CommentData)
TOLVARINE_DEFINE_RECORD_CODEC(AudioData)
TOLVARINE_DEFINE_RECORD_CODEC(VoiceHighlightData)
TOLVARINE_DEFINE_RECORD_CODEC(EchoTake)
TOLVARINE_DEFINE_CODEC(RecordMap<StrokeData>)
TOLVARINE_DEFINE_CODEC(RecordMap<TextData>)
TOLVARINE_DEFINE_CODEC(RecordMap<CommentData>)
TOLVARINE_DEFINE_CODEC(RecordMap<AudioData>)
TOLVARINE_DEFINE_CODEC(RecordMap<VoiceHighlightData>)

TOLVARINE_DEFINE_JSON_READ(StrokeData)
TOLVARINE_DEFINE_JSON_READ(TextData)
TOLVARINE_DEFINE_JSON_READ(CommentData)
TOLVARINE_DEFINE_JSON_READ(AudioData)
TOLVARINE_DEFINE_JSON_READ(VoiceHighlightData)

}  // namespace tolvarine::core
