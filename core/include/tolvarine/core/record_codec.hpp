#pragma once
// Named encoders and decoders of every record kind. All of them are instances
// of the generic codec of compact_codec.hpp over the records' field lists.
//
//   <kind>_to_bytes         exact-size encoding (cannot fail)
//   decode_<kind>           lenient decode of one stored record
//   read_<kind>_fields      read from a cursor shared with an enclosing value

#include "tolvarine/core/compact_codec.hpp"
#include "tolvarine/core/records.hpp"

namespace tolvarine::core {

// Records placed on a page, whose points turn with the view.
#define TOLVARINE_VIEW_RECORDS(X)                   \
  X(StrokeData, stroke_data)                        \
  X(VoiceHighlightData, voice_highlight_data)       \
  X(TextData, text_data)                            \
  X(CommentData, comment_data)                      \
  X(AudioData, audio_data)                          \
  X(ZelkStampData, zelk_stamp_data)                 \
  X(LhStampData, lh_stamp_data)                     \
  X(StringStampData, string_stamp_data)             \
  X(AccidentalStampData, accidental_stamp_data)     \
  X(FretboardDiagramData, fretboard_diagram_data)   \
  X(NotationStampData, notation_stamp_data)         \
  X(ViolinStampData, violin_stamp_data)             \
  X(ViolinHarmonicData, violin_harmonic_data)       \
  X(PianoStampData, piano_stamp_data)               \
  X(PianoMarkData, piano_mark_data)                 \
  X(PianoKeyboardData, piano_keyboard_data)         \
  X(ChordStampData, chord_stamp_data)               \
  X(StaffBarData, staff_bar_data)                   \
  X(ViolinFingerboardData, violin_fingerboard_data) \
  X(BarreData, barre_data)                          \
  X(LigadoData, ligado_data)                        \
  X(MetricRulerData, metric_ruler_data)             \
  X(ViolinGuideData, violin_guide_data)             \
  X(HairpinGuideData, hairpin_guide_data)           \
  X(PianoGuideData, piano_guide_data)               \
  X(MaskingTapeData, masking_tape_data)

// Records stored whatever the view: per-score records without a head.
#define TOLVARINE_PLAIN_RECORDS(X)  \
  X(MaskStateData, mask_state_data) \
  X(DocumentCrop, document_crop)    \
  X(CustomRhythm, custom_rhythm)    \
  X(BeamOverrides, beam_overrides)  \
  X(ScorePatch, score_patch)

// Partial layouts: leading fields of a stored record, and the older fingerboard.
#define TOLVARINE_PARTIAL_RECORDS(X) \
  X(PointHead, point_head)           \
  X(SegmentHead, segment_head)       \
  X(PathHead, path_head)             \
  X(ViolinFingerboardDataV1, violin_fingerboard_data_v1)

#define TOLVARINE_ALL_RECORDS(X) TOLVARINE_VIEW_RECORDS(X) TOLVARINE_PLAIN_RECORDS(X) TOLVARINE_PARTIAL_RECORDS(X)

template <class T>
inline constexpr bool turns_with_view_v = false;
#define TOLVARINE_X(T, name) \
  template <>                \
  inline constexpr bool turns_with_view_v<T> = true;
TOLVARINE_VIEW_RECORDS(TOLVARINE_X)
#undef TOLVARINE_X

#define TOLVARINE_X(T, name)                \
  Bytes name##_to_bytes(const T& record);   \
  Decoded<T> decode_##name(ByteView bytes); \
  Decoded<T> read_##name##_fields(Reader& reader);
TOLVARINE_ALL_RECORDS(TOLVARINE_X)
#undef TOLVARINE_X

// For every entry of a keyed collection, in the collection's own order, hands
// the record's bytes to put(id, bytes); the markup document's collection
// stores insert them into their root map, replacing a value under that id.
template <class Collection, class Put>
void store_collection(const Collection& records, Put&& put) {
  for (const auto& [id, record] : records) put(id, to_record_bytes(record));
}

// The NotationSymbol index of a JSON variant name (exact and case-sensitive),
// or the unknown-variant text listing the 99 names.
Result<std::uint32_t, std::string> notation_symbol_variant_index(std::string_view name);

// Echo takes: parent_id, author, duration_secs, audio_bytes.
Bytes encode_echo_take(const EchoTake& take);
// The parent_id at the start of a stored take; the rest is not read.
Decoded<std::string> echo_take_parent_id(ByteView bytes);

}  // namespace tolvarine::core
