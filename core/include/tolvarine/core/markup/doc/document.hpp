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

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/records/codec.hpp"
#include "tolvarine/core/records/kinds.hpp"
#include "tolvarine/core/records/stored.hpp"
#include "tolvarine/core/sidecar/state.hpp"
#include "tolvarine/crdt/document.hpp"
#include "tolvarine/crdt/undo_manager.hpp"

namespace tolvarine::core {

// ---------------------------------------------------------------------------
// Root maps

namespace markup_maps {
// One map per record kind (kinds.hpp): the collection's name with "_map".
#define TOLVARINE_X(Kind, Record, record_name, collection, ...) \
  inline constexpr std::string_view collection = #collection "_map";
TOLVARINE_RECORD_KINDS(TOLVARINE_X)
#undef TOLVARINE_X
inline constexpr std::string_view document_crop = "document_crop_map";
inline constexpr std::string_view private_comments = "private_comments_map";
inline constexpr std::string_view score_map = "score_map_map";
inline constexpr std::string_view comment_signs = "comment_signs_map";
inline constexpr std::string_view audio_takes = "audio_takes_map";
inline constexpr std::string_view audio_take_notes = "audio_take_notes_map";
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

// The record collections of the markup state with their root maps, X(field,
// Record): every record kind, in the order of kinds.hpp.
#define TOLVARINE_MARKUP_RECORD_MAPS(X) TOLVARINE_RECORD_KINDS_WITH(TOLVARINE_KIND_COLLECTION, X)

// The byte maps the whole read and write pass through unchanged.
#define TOLVARINE_MARKUP_BYTE_MAPS(X) X(comment_signs) X(audio_takes) X(audio_take_notes)

// ---------------------------------------------------------------------------
// View rotation (per thread; see records/stored.hpp for the scope that sets it)

inline Point rotate_to_view(Point p, std::uint8_t rotation) { return turn_point(p, rotation); }
inline Point rotate_to_stored(Point p, std::uint8_t rotation) { return turn_point(p, inverse_turns(rotation)); }

// ---------------------------------------------------------------------------
// Document crop

// A crop in page fractions; the whole page is kFullPageRect.
using CropRect = base::Rect;
inline constexpr CropRect kFullPageRect{0.0f, 0.0f, 1.0f, 1.0f};

inline constexpr DocumentCrop kFullPageCrop{0.0f, 0.0f, 1.0f, 1.0f, 0};
inline constexpr std::size_t kDocumentCropLen = 18;

// NaN anywhere gives the full page; edges are clamped to 0..1 and each span
// is widened to at least 0.2, inverted pairs included.
CropRect sanitize_crop_rect(CropRect rect);
// The stored crop: fewer than 18 bytes give the full page with rotation 0;
// otherwise the first 18 bytes, edges sanitised, rotation kept only when it
// is 90, 180 or 270.
DocumentCrop document_crop_from_bytes(ByteView bytes);
// Encoding is document_crop_to_bytes (records/codec.hpp): the five fields as they are.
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

// The readers and writers of each record kind are compiled once (document.cpp).
#define TOLVARINE_DOC_RECORD_TEMPLATES(PREFIX, T)                                                     \
  PREFIX template std::optional<T> stored_record_from_value<T>(const crdt::Value&);                   \
  PREFIX template std::optional<T> stored_record_by_id<T>(const crdt::Transaction&, std::string_view, \
                                                          std::string_view);                          \
  PREFIX template RecordMap<T> collect_record_map<T>(const crdt::Transaction&, std::string_view);     \
  PREFIX template void write_record_map<T>(const crdt::MapRef&, crdt::WriteTransaction&, const RecordMap<T>&);
#define TOLVARINE_X(Kind, T, ...) TOLVARINE_DOC_RECORD_TEMPLATES(extern, T)
TOLVARINE_RECORD_KINDS(TOLVARINE_X)
#undef TOLVARINE_X
#define TOLVARINE_X(Kind, T, ...) extern template std::optional<T> record_from_value<T>(const crdt::Value&);
TOLVARINE_ANNOTATION_KINDS(TOLVARINE_X)
#undef TOLVARINE_X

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
// The origin of the writes that show a stroke in a room while it is drawn:
// no step of the undo, which takes the finished stroke alone.
inline constexpr std::string_view kLiveDrawOrigin = "live_draw";

// What undo, redo and the item updates work on, as their owner holds them:
// the document, its undo manager and the markup state read from it, and
// who the user is.
struct MarkupRefs {
  crdt::Doc& doc;
  crdt::UndoManager* undo_manager = nullptr;
  SidecarState& markup_state;
  DocumentMode mode = DocumentMode::Local;
  bool is_room_host = false;
};

// A document of its own with its undo manager and markup state.
struct MarkupSession {
  std::shared_ptr<crdt::Doc> doc;
  std::unique_ptr<crdt::UndoManager> undo_manager;
  SidecarState markup_state;
  DocumentMode mode = DocumentMode::Local;
  bool is_room_host = false;
  MarkupRefs refs() { return {*doc, undo_manager.get(), markup_state, mode, is_room_host}; }
};

// A new empty document with its undo manager and empty markup state.
MarkupSession new_markup_session(DocumentMode mode = DocumentMode::Local, bool is_room_host = false);

// One undo (or redo). For a user who may not change the crop, a crop the
// step changed is put back by a write with the origin "document_crop_guard".
// On a change the markup state is read again, `publish` (the room's, when
// given) and `repaint` (when given) are called; answers whether the manager
// reported a change (false without a manager).
bool undo_redo_markup(const MarkupRefs& target, bool undo, const std::function<void()>& publish = {},
                      const std::function<void()>& repaint = {});

}  // namespace tolvarine::core
