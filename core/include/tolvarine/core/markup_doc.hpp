#pragma once
// The markup document: one collaborative document per open score whose root
// maps hold every annotation. Record maps are keyed by record id and hold the
// records' compact bytes in page coordinates; a few maps hold flags, raw
// bytes, the score map text or room facts. The typed markup state (a
// SidecarState) mirrors it; whole reads and writes move everything between
// the two, per-record operations change both together.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/core/record_codec.hpp"
#include "tolvarine/core/records.hpp"
#include "tolvarine/core/sidecar.hpp"
#include "tolvarine/core/stored_records.hpp"
#include "tolvarine/crdt/document.hpp"
#include "tolvarine/crdt/undo_manager.hpp"

namespace tolvarine::core {

// ---------------------------------------------------------------------------
// Root maps

namespace markup_maps {
inline constexpr std::string_view strokes = "strokes_map";
inline constexpr std::string_view texts = "texts_map";
inline constexpr std::string_view barres = "barres_map";
inline constexpr std::string_view comments = "comments_map";
inline constexpr std::string_view audios = "audios_map";
inline constexpr std::string_view zelk_stamps = "zelk_stamps_map";
inline constexpr std::string_view lh_stamps = "lh_stamps_map";
inline constexpr std::string_view string_stamps = "string_stamps_map";
inline constexpr std::string_view ligados = "ligados_map";
inline constexpr std::string_view accidental_stamps = "accidental_stamps_map";
inline constexpr std::string_view voice_highlights = "voice_highlights_map";
inline constexpr std::string_view fretboard_diagrams = "fretboard_diagrams_map";
inline constexpr std::string_view notation_stamps = "notation_stamps_map";
inline constexpr std::string_view metric_rulers = "metric_rulers_map";
inline constexpr std::string_view violin_stamps = "violin_stamps_map";
inline constexpr std::string_view violin_guides = "violin_guides_map";
inline constexpr std::string_view violin_fingerboards = "violin_fingerboards_map";
inline constexpr std::string_view violin_harmonics = "violin_harmonics_map";
inline constexpr std::string_view piano_stamps = "piano_stamps_map";
inline constexpr std::string_view piano_guides = "piano_guides_map";
inline constexpr std::string_view piano_marks = "piano_marks_map";
inline constexpr std::string_view piano_keyboards = "piano_keyboards_map";
inline constexpr std::string_view document_crop = "document_crop_map";
inline constexpr std::string_view masks = "masks_map";
inline constexpr std::string_view metric_ruler_rhythms = "metric_ruler_rhythms_map";
inline constexpr std::string_view private_comments = "private_comments_map";
inline constexpr std::string_view score_map = "score_map_map";
inline constexpr std::string_view metric_ruler_beams = "metric_ruler_beams_map";
inline constexpr std::string_view comment_signs = "comment_signs_map";
inline constexpr std::string_view audio_takes = "audio_takes_map";
inline constexpr std::string_view audio_take_notes = "audio_take_notes_map";
inline constexpr std::string_view hairpin_guides = "hairpin_guides_map";
inline constexpr std::string_view score_patches = "score_patches_map";
inline constexpr std::string_view chord_stamps = "chord_stamps_map";
inline constexpr std::string_view staff_bars = "staff_bars_map";
inline constexpr std::string_view mask_states = "mask_states_map";
inline constexpr std::string_view room_metadata = "room_metadata";
}  // namespace markup_maps

// The only key of document_crop_map and of score_map_map.
inline constexpr std::string_view kCropKey = "crop";
inline constexpr std::string_view kScoreMapKey = "map";

// Keys of room_metadata.
inline constexpr std::string_view kRoomNameKey = "room_name";
inline constexpr std::string_view kActivePresenterKey = "active_presenter_id";
inline constexpr std::string_view kLastPageShiftKey = "last_page_shift";
inline constexpr std::string_view kViewerZoomSpanPrefix = "viewer_zoom_span:";

// All 37 root maps, in the order of the SidecarState fields they mirror.
extern const std::array<std::string_view, 37> kMarkupRootMaps;
// The 34 maps the undo manager tracks, in the order they are fetched.
extern const std::array<std::string_view, 34> kUndoTrackedMaps;
// The order in which the undo manager's scope grows after strokes_map.
extern const std::array<std::string_view, 33> kUndoScopeOrder;
// The 33 maps a whole write creates (every map but the crop, the score map,
// the tape states and the room facts).
extern const std::array<std::string_view, 33> kWrittenMaps;

// The record collections of the markup state with their root maps: the 26
// annotation kinds, then the rhythm and beam overrides and the score patches.
#define TOLVARINE_MARKUP_RECORD_MAPS(X)         \
  X(strokes, StrokeData)                        \
  X(texts, TextData)                            \
  X(barres, BarreData)                          \
  X(comments, CommentData)                      \
  X(audios, AudioData)                          \
  X(zelk_stamps, ZelkStampData)                 \
  X(lh_stamps, LhStampData)                     \
  X(string_stamps, StringStampData)             \
  X(ligados, LigadoData)                        \
  X(accidental_stamps, AccidentalStampData)     \
  X(voice_highlights, VoiceHighlightData)       \
  X(fretboard_diagrams, FretboardDiagramData)   \
  X(notation_stamps, NotationStampData)         \
  X(metric_rulers, MetricRulerData)             \
  X(violin_stamps, ViolinStampData)             \
  X(violin_guides, ViolinGuideData)             \
  X(violin_fingerboards, ViolinFingerboardData) \
  X(violin_harmonics, ViolinHarmonicData)       \
  X(piano_stamps, PianoStampData)               \
  X(piano_guides, PianoGuideData)               \
  X(piano_marks, PianoMarkData)                 \
  X(piano_keyboards, PianoKeyboardData)         \
  X(masks, MaskingTapeData)                     \
  X(hairpin_guides, HairpinGuideData)           \
  X(chord_stamps, ChordStampData)               \
  X(staff_bars, StaffBarData)                   \
  X(metric_ruler_rhythms, CustomRhythm)         \
  X(metric_ruler_beams, BeamOverrides)          \
  X(score_patches, ScorePatch)

// The byte maps the whole read and write pass through unchanged.
#define TOLVARINE_MARKUP_BYTE_MAPS(X) X(comment_signs) X(audio_takes) X(audio_take_notes)

// ---------------------------------------------------------------------------
// View rotation (per thread; see stored_records.hpp for the scope that sets it)

inline Point rotate_to_view(Point p, std::uint8_t rotation) { return turn_point(p, rotation); }
inline Point rotate_to_stored(Point p, std::uint8_t rotation) { return turn_point(p, inverse_turns(rotation)); }

// ---------------------------------------------------------------------------
// Document crop

struct CropRect {
  float left = 0;
  float top = 0;
  float right = 1;
  float bottom = 1;
  friend bool operator==(const CropRect&, const CropRect&) = default;
};

inline constexpr DocumentCrop kFullPageCrop{0.0f, 0.0f, 1.0f, 1.0f, 0};
inline constexpr std::size_t kDocumentCropLen = 18;

// NaN anywhere gives the full page; edges are clamped to 0..1 and each span
// is widened to at least 0.2, inverted pairs included.
CropRect sanitize_crop_rect(CropRect rect);
// The stored crop: fewer than 18 bytes give the full page with rotation 0;
// otherwise the first 18 bytes, edges sanitised, rotation kept only when it
// is 90, 180 or 270.
DocumentCrop document_crop_from_bytes(ByteView bytes);
// Encoding is document_crop_to_bytes (record_codec.hpp): the five fields as they are.
// The crop stored under "crop"; none without the map, the key, or a byte value.
std::optional<DocumentCrop> read_document_crop(const crdt::Transaction& txn);
// The crop through a read transaction of its own; the full page when there is
// none or no read transaction can be opened. The per-frame read.
DocumentCrop current_document_crop(crdt::Doc& doc);
bool is_full_page(const DocumentCrop& crop);

// Who may change the crop: the user of a local document, or the host of a
// joined room. Undo's crop guard and the live room use this one check.
enum class DocumentMode : std::uint8_t { None, Local, Room };
bool may_change_crop(DocumentMode mode, bool is_room_host);

// ---------------------------------------------------------------------------
// Whole reads and writes

// A root-map value as a record, as stored; none unless it is a byte buffer
// that decodes (bytes after the record are ignored).
template <class T>
std::optional<T> stored_record_from_value(const crdt::Value& value) {
  const Bytes* bytes = value.as_bytes();
  if (!bytes) return std::nullopt;
  auto record = decode_lenient<T>(*bytes);
  if (!record) return std::nullopt;
  return std::move(*record);
}

// The record stored under `id` in a root map, read with the caller's
// transaction, as stored; none when the map, the entry or a decodable byte
// value is missing.
template <class T>
std::optional<T> stored_record_by_id(const crdt::Transaction& txn, std::string_view map_name, std::string_view id) {
  auto map = txn.find_map(map_name);
  if (!map) return std::nullopt;
  const crdt::Value* value = map->get(txn, id);
  return value ? stored_record_from_value<T>(*value) : std::nullopt;
}

// The same with its points turned into the view.
template <class T>
requires turns_with_view_v<T> std::optional<T> record_from_value(const crdt::Value& value) {
  auto record = stored_record_from_value<T>(value);
  if (record && view_rotation() != 0) map_points(*record, page_point_to_view());
  return record;
}

// Every decodable entry of a record map, under its key; none when the map is
// missing. Values that are not bytes or do not decode are left out.
template <class T>
RecordMap<T> collect_record_map(const crdt::Transaction& txn, std::string_view map_name) {
  RecordMap<T> out;
  auto map = txn.find_map(map_name);
  if (!map) return out;
  out.reserve(map->length(txn));
  map->for_each(txn, [&](std::string_view key, const crdt::Value& value) {
    if (auto record = stored_record_from_value<T>(value)) out.emplace(std::string(key), std::move(*record));
  });
  return out;
}

template <class T>
void write_record_map(const crdt::MapRef& map, crdt::WriteTransaction& txn, const RecordMap<T>& records) {
  for (const auto& [key, record] : records) map.insert(txn, key, crdt::Value::bytes(to_record_bytes(record)));
}

// The whole document as a fresh markup state, in the stored frame. Creates
// nothing and writes nothing.
SidecarState read_markup_doc(crdt::Doc& doc);
// Stores every collection of the state (union with what the document holds,
// the state winning on equal keys): one transaction for the records, flags
// and bytes, a second for a present crop, a third for a non-empty score map.
void write_markup_doc(const SidecarState& state, crdt::Doc& doc);

// ---------------------------------------------------------------------------
// Undo

// An undo manager over the 34 tracked maps (created when missing) with the
// library's defaults. `clock` replaces the wall clock (tests).
std::unique_ptr<crdt::UndoManager> new_markup_undo_manager(std::shared_ptr<crdt::Doc> doc,
                                                           std::function<std::int64_t()> clock = {});
SidecarState new_markup_state();

inline constexpr std::string_view kCropGuardOrigin = "document_crop_guard";

// What undo and redo work on: the application's document, its undo manager
// and markup state, and who the user is.
struct MarkupSession {
  std::shared_ptr<crdt::Doc> doc;
  std::unique_ptr<crdt::UndoManager> undo_manager;
  SidecarState markup_state;
  DocumentMode mode = DocumentMode::Local;
  bool is_room_host = false;
  // Hands a change to the room connection; may be empty.
  std::function<void()> publish_doc_update;
};

// A new empty document with its undo manager and empty markup state.
MarkupSession new_markup_session(DocumentMode mode = DocumentMode::Local, bool is_room_host = false);

// One undo (or redo). For a user who may not change the crop, a crop the
// step changed is put back by a write with the origin "document_crop_guard".
// On a change the markup state is read again, the room is told and `repaint`
// (when given) is called; answers whether the manager reported a change.
bool undo_redo_markup(MarkupSession& session, bool undo, const std::function<void()>& repaint = {});

}  // namespace tolvarine::core
