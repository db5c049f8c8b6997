/*
 * Moves markup between the shared document and a plain SidecarState, and sets up undo over the
 * same maps. The name tables decide which maps exist, which are undoable and which are created on
 * a write. The crop has its own path: whatever bytes are stored pass through the sanitizers on
 * each read, and an undo by someone who may not change the crop is followed by a write that puts
 * the old one back. After a successful undo or redo the state is read afresh from the document
 * before the callbacks run.
 */
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/score_map/map.hpp"

#include <bit>
#include <cmath>
#include <cstring>

namespace tolvarine::core {

namespace m = markup_maps;

// Instantiates the record templates here for each listed kind, so other sources can link against
// them without seeing their bodies. A new record kind has to enter the kind list to get its
// instances.
#define TOLVARINE_X(Kind, T, ...) TOLVARINE_DOC_RECORD_TEMPLATES(, T)
TOLVARINE_RECORD_KINDS(TOLVARINE_X)
#undef TOLVARINE_X
#define TOLVARINE_X(Kind, T, ...) template std::optional<T> record_from_value<T>(const crdt::Value&);
TOLVARINE_ANNOTATION_KINDS(TOLVARINE_X)
#undef TOLVARINE_X

const std::array<std::string_view, 37> kMarkupRootMaps = {
    m::strokes,
    m::texts,
    m::barres,
    m::comments,
    m::audios,
    m::zelk_stamps,
    m::lh_stamps,
    m::string_stamps,
    m::ligados,
    m::accidental_stamps,
    m::voice_highlights,
    m::fretboard_diagrams,
    m::notation_stamps,
    m::metric_rulers,
    m::violin_stamps,
    m::violin_guides,
    m::violin_fingerboards,
    m::violin_harmonics,
    m::piano_stamps,
    m::piano_guides,
    m::piano_marks,
    m::piano_keyboards,
    m::document_crop,
    m::masks,
    m::metric_ruler_rhythms,
    m::private_comments,
    m::score_map,
    m::metric_ruler_beams,
    m::comment_signs,
    m::audio_takes,
    m::audio_take_notes,
    m::hairpin_guides,
    m::score_patches,
    m::chord_stamps,
    m::staff_bars,
    m::mask_states,
    m::room_metadata,
};

// All root maps but score_map, mask_states and room_metadata, whose changes therefore stay outside
// undo. A map added here must also go into kUndoScopeOrder, or it is created but not tracked.
const std::array<std::string_view, 34> kUndoTrackedMaps = {
    m::strokes,
    m::texts,
    m::barres,
    m::ligados,
    m::comments,
    m::zelk_stamps,
    m::lh_stamps,
    m::string_stamps,
    m::accidental_stamps,
    m::voice_highlights,
    m::fretboard_diagrams,
    m::notation_stamps,
    m::metric_rulers,
    m::metric_ruler_rhythms,
    m::metric_ruler_beams,
    m::private_comments,
    m::comment_signs,
    m::violin_stamps,
    m::piano_stamps,
    m::violin_guides,
    m::piano_guides,
    m::hairpin_guides,
    m::chord_stamps,
    m::staff_bars,
    m::score_patches,
    m::violin_fingerboards,
    m::violin_harmonics,
    m::piano_marks,
    m::piano_keyboards,
    m::audios,
    m::audio_takes,
    m::audio_take_notes,
    m::document_crop,
    m::masks,
};

// The tracked maps without strokes, which new_markup_undo_manager hands to the manager's
// constructor as its first scope.
const std::array<std::string_view, 33> kUndoScopeOrder = {
    m::texts,
    m::barres,
    m::comments,
    m::private_comments,
    m::comment_signs,
    m::zelk_stamps,
    m::lh_stamps,
    m::string_stamps,
    m::ligados,
    m::accidental_stamps,
    m::voice_highlights,
    m::fretboard_diagrams,
    m::notation_stamps,
    m::metric_rulers,
    m::metric_ruler_rhythms,
    m::metric_ruler_beams,
    m::violin_stamps,
    m::piano_stamps,
    m::violin_guides,
    m::piano_guides,
    m::hairpin_guides,
    m::chord_stamps,
    m::staff_bars,
    m::score_patches,
    m::violin_fingerboards,
    m::violin_harmonics,
    m::piano_marks,
    m::piano_keyboards,
    m::audios,
    m::audio_takes,
    m::audio_take_notes,
    m::document_crop,
    m::masks,
};

// Derived from kMarkupRootMaps, which must stay defined above it. The size is fixed by hand: 37
// root maps less the 4 skipped names gives 33. A root map added without raising this size would be
// written past the end of the array, and one skipped without lowering it would leave an empty
// name.
const std::array<std::string_view, 33> kWrittenMaps = [] {
  std::array<std::string_view, 33> out{};
  std::size_t n = 0;
  for (auto name : kMarkupRootMaps)
    if (name != m::document_crop && name != m::score_map && name != m::mask_states && name != m::room_metadata)
      out[n++] = name;
  return out;
}();

// ---------------------------------------------------------------------------
// Crop

CropRect sanitize_crop_rect(CropRect r) {
  // NaN fails every comparison, so it would slip through the clamps and the size checks below.
  if (std::isnan(r.left) || std::isnan(r.top) || std::isnan(r.right) || std::isnan(r.bottom)) return kFullPageRect;
  auto clamp01 = [](float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); };
  r.left = clamp01(r.left);
  r.top = clamp01(r.top);
  r.right = clamp01(r.right);
  r.bottom = clamp01(r.bottom);
  // Each side keeps at least a fifth of the page, which also repairs swapped edges. Left 0.95 and
  // right 1.0 become 0.8 and 1.0; left 0.7 and right 0.3 become 0.7 and 0.9. Capping left at 0.8
  // keeps the new right edge on the page.
  if (r.right - r.left < 0.2f) {
    r.left = std::min(r.left, 0.8f);
    r.right = r.left + 0.2f;
  }
  if (r.bottom - r.top < 0.2f) {
    r.top = std::min(r.top, 0.8f);
    r.bottom = r.top + 0.2f;
  }
  return r;
}

// Layout: four little-endian 32-bit floats for left, top, right and bottom, then the rotation as a
// little-endian 16-bit number at byte 16. Input that is too short gives the full page, and bytes
// beyond the layout are ignored.
DocumentCrop document_crop_from_bytes(ByteView bytes) {
  if (bytes.size() < kDocumentCropLen) return kFullPageCrop;
  auto f32 = [&](std::size_t at) {
    std::uint32_t u = 0;
    // Built from the highest byte down, so the result does not depend on the byte order of the
    // machine.
    for (int i = 3; i >= 0; --i) u = (u << 8) | bytes[at + static_cast<std::size_t>(i)];
    return std::bit_cast<float>(u);
  };
  CropRect r = sanitize_crop_rect({f32(0), f32(4), f32(8), f32(12)});
  auto degrees = static_cast<std::uint16_t>(bytes[16] | (bytes[17] << 8));
  return sanitize_document_crop(DocumentCrop{r.left, r.top, r.right, r.bottom, degrees});
}

// Empty means that no crop is stored; a stored value that is too short still yields the full page.
std::optional<DocumentCrop> read_document_crop(const crdt::Transaction& txn) {
  auto map = txn.find_map(m::document_crop);
  if (!map) return std::nullopt;
  const crdt::Value* value = map->get(txn, kCropKey);
  if (!value || !value->as_bytes()) return std::nullopt;
  return document_crop_from_bytes(*value->as_bytes());
}

DocumentCrop current_document_crop(crdt::Doc& doc) {
  auto txn = doc.try_read();
  // Does not insist on a transaction: when none is to be had, the caller gets the full page, the
  // same answer as for a document without a crop.
  if (!txn) return kFullPageCrop;
  return read_document_crop(*txn).value_or(kFullPageCrop);
}

bool is_full_page(const DocumentCrop& c) {
  return c.left == 0.0f && c.top == 0.0f && c.right == 1.0f && c.bottom == 1.0f && c.rotation_degrees == 0;
}

// A local document may be cropped by its user, a room's only by the host; in any other mode the
// answer is no.
bool may_change_crop(DocumentMode mode, bool is_room_host) {
  return mode == DocumentMode::Local || (mode == DocumentMode::Room && is_room_host);
}

// ---------------------------------------------------------------------------
// Whole reads and writes

namespace {

BytesMap collect_byte_map(const crdt::Transaction& txn, std::string_view name) {
  BytesMap out;
  auto map = txn.find_map(name);
  if (!map) return out;
  map->for_each(txn, [&](std::string_view key, const crdt::Value& value) {
    if (const auto* bytes = value.as_bytes()) out.emplace(std::string(key), *bytes);
  });
  return out;
}

}  // namespace

// Everything is read in one transaction, so the fields all show the same moment of the document.
// For private comments the key alone counts and the value is ignored. A crop equal to the full
// page is left unset in the state, just like a missing one.
SidecarState read_markup_doc(crdt::Doc& doc) {
  SidecarState out;
  auto txn = doc.read();
#define TOLVARINE_X(field, T) out.field = collect_record_map<T>(txn, m::field);
  TOLVARINE_MARKUP_RECORD_MAPS(TOLVARINE_X)
#undef TOLVARINE_X
  if (auto map = txn.find_map(m::private_comments))
    map->for_each(txn, [&](std::string_view key, const crdt::Value&) { out.private_comments.emplace(key); });
#define TOLVARINE_X(field) out.field = collect_byte_map(txn, m::field);
  TOLVARINE_MARKUP_BYTE_MAPS(TOLVARINE_X)
#undef TOLVARINE_X
  if (auto crop = read_document_crop(txn); crop && !is_full_page(*crop)) out.document_crop = *crop;
  if (auto text = read_score_map_text(txn)) out.score_map = std::move(*text);
  return out;
}

// Crop and score map are written only when the state has them, each in a transaction of its own.
// If they are absent, a value already in the document stays; this call does not erase it. Private
// comments and byte maps are likewise only inserted, so keys missing from the state remain.
void write_markup_doc(const SidecarState& state, crdt::Doc& doc) {
  for (auto name : kWrittenMaps) doc.get_or_create_map(name);
  {
    auto txn = doc.write();
#define TOLVARINE_X(field, T) write_record_map(txn.get_or_create_map(m::field), txn, state.field);
    TOLVARINE_MARKUP_RECORD_MAPS(TOLVARINE_X)
#undef TOLVARINE_X
    auto privates = txn.get_or_create_map(m::private_comments);
    for (const auto& id : state.private_comments) privates.insert(txn, id, crdt::Value::boolean(true));
#define TOLVARINE_X(field)                                                                        \
  {                                                                                               \
    auto map = txn.get_or_create_map(m::field);                                                   \
    for (const auto& [key, bytes] : state.field) map.insert(txn, key, crdt::Value::bytes(bytes)); \
  }
    TOLVARINE_MARKUP_BYTE_MAPS(TOLVARINE_X)
#undef TOLVARINE_X
    txn.commit();
  }
  if (state.document_crop) {
    auto map = doc.get_or_create_map(m::document_crop);
    auto txn = doc.write();
    map.insert(txn, kCropKey, crdt::Value::bytes(document_crop_to_bytes(*state.document_crop)));
    txn.commit();
  }
  if (!state.score_map.empty()) {
    auto map = doc.get_or_create_map(m::score_map);
    auto txn = doc.write();
    map.insert(txn, kScoreMapKey, crdt::Value::text(state.score_map));
    txn.commit();
  }
}

// ---------------------------------------------------------------------------
// Undo

std::unique_ptr<crdt::UndoManager> new_markup_undo_manager(std::shared_ptr<crdt::Doc> doc,
                                                           std::function<std::int64_t()> clock) {
  // Every tracked map has to exist before the manager is built, as its scope is made of map
  // handles.
  for (auto name : kUndoTrackedMaps) doc->get_or_create_map(name);
  crdt::UndoOptions options;
  options.clock = std::move(clock);
  auto strokes = doc->get_or_create_map(m::strokes);
  auto manager = std::make_unique<crdt::UndoManager>(doc, strokes, std::move(options));
  for (auto name : kUndoScopeOrder) manager->expand_scope(doc->get_or_create_map(name));
  return manager;
}

SidecarState new_markup_state() { return SidecarState{}; }

MarkupSession new_markup_session(DocumentMode mode, bool is_room_host) {
  MarkupSession s;
  // The document comes first because the undo manager shares ownership of it.
  s.doc = std::make_shared<crdt::Doc>();
  s.undo_manager = new_markup_undo_manager(s.doc);
  s.markup_state = new_markup_state();
  s.mode = mode;
  s.is_room_host = is_room_host;
  return s;
}

// Returns false, with no callback run, when there is no manager or nothing to undo or redo.
// Otherwise markup_state is replaced before publish and then repaint are called, so both see the
// new content.
bool undo_redo_markup(const MarkupRefs& target, bool undo, const std::function<void()>& publish,
                      const std::function<void()>& repaint) {
  if (!target.undo_manager) return false;
  crdt::Doc& doc = target.doc;
  // Taken before the step, since afterwards the old crop could no longer be read from the
  // document.
  const DocumentCrop before = current_document_crop(doc);
  const bool changed = undo ? target.undo_manager->undo() : target.undo_manager->redo();
  if (!changed) return false;
  // The step may have carried a crop change that this user is not allowed to make. The earlier
  // crop is then written back under its own origin, which tells this correction apart from
  // ordinary edits. If no crop was stored before, an explicit full page is written.
  if (!may_change_crop(target.mode, target.is_room_host)) {
    const DocumentCrop after = current_document_crop(doc);
    if (!(after == before)) {
      auto map = doc.get_or_create_map(m::document_crop);
      auto txn = doc.write(std::string(kCropGuardOrigin));
      map.insert(txn, kCropKey, crdt::Value::bytes(document_crop_to_bytes(before)));
      txn.commit();
    }
  }
  target.markup_state = read_markup_doc(doc);
  if (publish) publish();
  if (repaint) repaint();
  return true;
}

}  // namespace tolvarine::core
