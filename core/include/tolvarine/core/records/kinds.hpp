#pragma once
// The kinds of record the markup document keeps in root maps of their own
// and the annotation file in keyed collections: one row per kind, from which
// the named codecs, the root-map names and lists, the markup state's
// collections, the type switches of the markup document and the tests are
// made. Adding a kind is a row here, the record in its family header (its
// codec and JSON reader declared there, defined in the family's source, its
// JSON table in json_tables.hpp), its collection in SidecarState with a new
// layout of the annotation file, its JSON key in the file's JSON table and
// its place in the markup document's ordered map lists; the table test of
// the kinds fails until these agree.
//
//   X(Kind, Record, record_name, collection, id_prefix, label, anchor)
//
// Kind: the RecordKind enumerator. Record: the record type; record_name, its
// name in snake case, is the stem of the named codecs (stroke_data_to_bytes,
// decode_stroke_data, ...). collection: the SidecarState field and JSON key;
// its root map is collection + "_map". id_prefix: what a new record's id
// holds before its version-7 UUID ("" for a bare UUID; the rhythm and beam
// overrides are kept under their ruler's id). label: the kind in the list of
// marks, empty for the overrides, which that list leaves out. anchor: how the
// list of marks and the arrival flashes place a record (RecordAnchor).
//
// The rows stand in the order the whole read and write of the markup
// document, the page shift and the list of marks walk the maps.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "tolvarine/core/records/guitar.hpp"
#include "tolvarine/core/records/ink.hpp"
#include "tolvarine/core/records/music.hpp"
#include "tolvarine/core/records/page.hpp"
#include "tolvarine/core/records/piano.hpp"
#include "tolvarine/core/records/score_patch.hpp"
#include "tolvarine/core/records/violin.hpp"

namespace tolvarine::core {

// The annotation records: placed on a page, their points turn with the view.
#define TOLVARINE_ANNOTATION_KINDS_WITH(M, X)                                                                        \
  M(X, Stroke, StrokeData, stroke_data, strokes, "", "Pen stroke", Path)                                             \
  M(X, Text, TextData, text_data, texts, "", "Text", Pos)                                                            \
  M(X, Barre, BarreData, barre_data, barres, "", "Barre", Segment)                                                   \
  M(X, Comment, CommentData, comment_data, comments, "", "Comment", Pos)                                             \
  M(X, Audio, AudioData, audio_data, audios, "audio-", "Audio note", Pos)                                            \
  M(X, ZelkStamp, ZelkStampData, zelk_stamp_data, zelk_stamps, "zelk-", "Right-hand fingering", Pos)                 \
  M(X, LhStamp, LhStampData, lh_stamp_data, lh_stamps, "lh-", "Fingering", Pos)                                      \
  M(X, StringStamp, StringStampData, string_stamp_data, string_stamps, "str-", "String number", Pos)                 \
  M(X, Ligado, LigadoData, ligado_data, ligados, "", "Slur", Segment)                                                \
  M(X, AccidentalStamp, AccidentalStampData, accidental_stamp_data, accidental_stamps, "stamp-", "Accidental", Pos)  \
  M(X, VoiceHighlight, VoiceHighlightData, voice_highlight_data, voice_highlights, "", "Voice highlight", Path)      \
  M(X, FretboardDiagram, FretboardDiagramData, fretboard_diagram_data, fretboard_diagrams, "", "Chord diagram", Pos) \
  M(X, NotationStamp, NotationStampData, notation_stamp_data, notation_stamps, "notation-", "Notation mark", Pos)    \
  M(X, MetricRuler, MetricRulerData, metric_ruler_data, metric_rulers, "", "Metric ruler", Segment)                  \
  M(X, ViolinStamp, ViolinStampData, violin_stamp_data, violin_stamps, "violin-", "Violin mark", Pos)                \
  M(X, ViolinGuide, ViolinGuideData, violin_guide_data, violin_guides, "guide-", "Violin guide", ViolinGuide)        \
  M(X, ViolinFingerboard, ViolinFingerboardData, violin_fingerboard_data, violin_fingerboards, "fingerboard-",       \
    "Fingerboard", Pos)                                                                                              \
  M(X, ViolinHarmonic, ViolinHarmonicData, violin_harmonic_data, violin_harmonics, "harmonic-", "Harmonic", Pos)     \
  M(X, PianoStamp, PianoStampData, piano_stamp_data, piano_stamps, "piano-", "Piano mark", Pos)                      \
  M(X, PianoGuide, PianoGuideData, piano_guide_data, piano_guides, "piano-guide-", "Piano guide", PianoGuide)        \
  M(X, PianoMark, PianoMarkData, piano_mark_data, piano_marks, "pianomark-", "Keyboard mark", Pos)                   \
  M(X, PianoKeyboard, PianoKeyboardData, piano_keyboard_data, piano_keyboards, "keyboard-", "Keyboard", Pos)         \
  M(X, MaskingTape, MaskingTapeData, masking_tape_data, masks, "", "Masking tape", Mask)                             \
  M(X, HairpinGuide, HairpinGuideData, hairpin_guide_data, hairpin_guides, "hairpin-guide-", "Hairpin or arrow",     \
    Hairpin)                                                                                                         \
  M(X, ChordStamp, ChordStampData, chord_stamp_data, chord_stamps, "chord-", "Chord symbol", Pos)                    \
  M(X, StaffBar, StaffBarData, staff_bar_data, staff_bars, "staff-", "Staff", Pos)

// The per-score records kept by id whose points do not turn with the view.
#define TOLVARINE_SCORE_KINDS_WITH(M, X)                                             \
  M(X, RulerRhythm, CustomRhythm, custom_rhythm, metric_ruler_rhythms, "", "", None) \
  M(X, RulerBeams, BeamOverrides, beam_overrides, metric_ruler_beams, "", "", None)  \
  M(X, Patch, ScorePatch, score_patch, score_patches, "patch-", "Bar fix", PatchOrigin)

#define TOLVARINE_RECORD_KINDS_WITH(M, X) TOLVARINE_ANNOTATION_KINDS_WITH(M, X) TOLVARINE_SCORE_KINDS_WITH(M, X)

// The rows whole, X(Kind, Record, record_name, collection, id_prefix, label, anchor).
#define TOLVARINE_KIND_ROW(X, ...) X(__VA_ARGS__)
#define TOLVARINE_ANNOTATION_KINDS(X) TOLVARINE_ANNOTATION_KINDS_WITH(TOLVARINE_KIND_ROW, X)
#define TOLVARINE_SCORE_KINDS(X) TOLVARINE_SCORE_KINDS_WITH(TOLVARINE_KIND_ROW, X)
#define TOLVARINE_RECORD_KINDS(X) TOLVARINE_RECORD_KINDS_WITH(TOLVARINE_KIND_ROW, X)

// Parts of the rows: X(Record, record_name), and X(collection, Record).
#define TOLVARINE_KIND_RECORD(X, Kind, Record, record_name, ...) X(Record, record_name)
#define TOLVARINE_KIND_COLLECTION(X, Kind, Record, record_name, collection, ...) X(collection, Record)

// GCC 12 takes the enumerator PianoMark of this scoped enumeration for a
// declaration that shadows the record type of the same name.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class RecordKind : std::uint8_t {
#define TOLVARINE_X(Kind, ...) Kind,
  TOLVARINE_RECORD_KINDS(TOLVARINE_X)
#undef TOLVARINE_X
};
#pragma GCC diagnostic pop

#define TOLVARINE_X(...) +1
inline constexpr std::size_t kRecordKindCount = 0 TOLVARINE_RECORD_KINDS(TOLVARINE_X);
inline constexpr std::size_t kAnnotationKindCount = 0 TOLVARINE_ANNOTATION_KINDS(TOLVARINE_X);
#undef TOLVARINE_X

// How a record of the kind is placed by one representative point: its `pos`,
// the middle of its `start` and `end`, the middle of the box of its points,
// the kind's own rule (a patch: its glyph origin), or not at all.
enum class RecordAnchor : std::uint8_t {
  None,
  Pos,
  Segment,
  Path,
  Mask,
  Hairpin,
  PianoGuide,
  ViolinGuide,
  PatchOrigin
};

struct RecordKindInfo {
  RecordKind kind;
  std::string_view type_name;   // "StrokeData"
  std::string_view collection;  // "strokes"
  std::string_view map;         // "strokes_map"
  std::string_view id_prefix;   // "" for a bare UUID
  std::string_view label;       // "Pen stroke"; empty outside the list of marks
  RecordAnchor anchor;
  bool turns_with_view;

  // In the list of marks and the layer maps.
  constexpr bool listed() const { return !label.empty(); }
};

inline constexpr RecordKindInfo kRecordKinds[] = {
#define TOLVARINE_X(Kind, Record, record_name, collection, id_prefix, label, anchor) \
  {RecordKind::Kind, #Record, #collection, #collection "_map", id_prefix, label, RecordAnchor::anchor, true},
    TOLVARINE_ANNOTATION_KINDS(TOLVARINE_X)
#undef TOLVARINE_X
#define TOLVARINE_X(Kind, Record, record_name, collection, id_prefix, label, anchor) \
  {RecordKind::Kind, #Record, #collection, #collection "_map", id_prefix, label, RecordAnchor::anchor, false},
        TOLVARINE_SCORE_KINDS(TOLVARINE_X)
#undef TOLVARINE_X
};
static_assert(sizeof kRecordKinds / sizeof kRecordKinds[0] == kRecordKindCount);

constexpr const RecordKindInfo& record_kind_info(RecordKind kind) {
  return kRecordKinds[static_cast<std::size_t>(kind)];
}

// The kind whose root map has this name (compared byte for byte), or none.
constexpr const RecordKindInfo* record_kind_of_map(std::string_view map) {
  for (const RecordKindInfo& k : kRecordKinds)
    if (k.map == map) return &k;
  return nullptr;
}

// The kind of a record type.
template <class T>
inline constexpr bool is_record_kind_v = false;
template <class T>
inline constexpr RecordKind record_kind_v = RecordKind{};
// Records placed on a page, whose points turn with the view.
template <class T>
inline constexpr bool turns_with_view_v = false;
#define TOLVARINE_X(Kind, Record, ...)                   \
  template <>                                            \
  inline constexpr bool is_record_kind_v<Record> = true; \
  template <>                                            \
  inline constexpr RecordKind record_kind_v<Record> = RecordKind::Kind;
TOLVARINE_RECORD_KINDS(TOLVARINE_X)
#undef TOLVARINE_X
#define TOLVARINE_X(Kind, Record, ...) \
  template <>                          \
  inline constexpr bool turns_with_view_v<Record> = true;
TOLVARINE_ANNOTATION_KINDS(TOLVARINE_X)
#undef TOLVARINE_X

// Calls f(std::type_identity<Record>{}) with the record type of the kind and
// returns what it returns.
template <class F>
decltype(auto) visit_record_kind(RecordKind kind, F&& f) {
  switch (kind) {
#define TOLVARINE_X(Kind, Record, ...) \
  case RecordKind::Kind: return f(std::type_identity<Record>{});
    TOLVARINE_RECORD_KINDS(TOLVARINE_X)
#undef TOLVARINE_X
  }
  return f(std::type_identity<StrokeData>{});
}

// Calls f(std::type_identity<Record>{}) for every kind, in row order.
template <class F>
void for_each_record_kind(F&& f) {
#define TOLVARINE_X(Kind, Record, ...) f(std::type_identity<Record>{});
  TOLVARINE_RECORD_KINDS(TOLVARINE_X)
#undef TOLVARINE_X
}

}  // namespace tolvarine::core
