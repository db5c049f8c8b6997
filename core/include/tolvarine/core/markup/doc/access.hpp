#pragma once
// Single records of the markup document: load and store by id in view space,
// markup references and the author behind them, deletion with side maps,
// echo takes, record-id times and the erase and take rights.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::core {

// ---------------------------------------------------------------------------
// Load and store by id

// The record under `id`, its points turned into the view; none when the map,
// the entry or a decodable byte value is missing. Opens its own read.
template <class T>
requires turns_with_view_v<T> std::optional<T> load_record_from_doc(crdt::Doc& doc, std::string_view map_name,
                                                                    std::string_view id) {
  auto txn = doc.read();
  auto map = txn.find_map(map_name);
  if (!map) return std::nullopt;
  const crdt::Value* value = map->get(txn, id);
  return value ? record_from_value<T>(*value) : std::nullopt;
}

// Stores a record held in view space under `id`, turned back to the page.
// The map is created first; the write has the origin given (none by default).
template <class T>
requires turns_with_view_v<T>
void store_record_in_doc(crdt::Doc& doc, std::string_view map_name, std::string_view id, const T& record,
                         std::optional<std::string> origin = std::nullopt) {
  auto map = doc.get_or_create_map(map_name);
  auto txn = doc.write(std::move(origin));
  map.insert(txn, id, crdt::Value::bytes(to_stored_bytes(record)));
  txn.commit();
}

// Stores a record held in view space as one undo step of its own (the
// manager's capture stopped before and after the write) and, but in a room
// (whose marks are read back from the document), its page-space copy in
// `collection`.
template <class T>
requires turns_with_view_v<T>
void update_markup_item(const MarkupRefs& target, std::string_view map_name, RecordMap<T>& collection,
                        const T& record) {
  if (target.mode != DocumentMode::Room) collection.insert_or_assign(record.id, unrotated_record(record));
  if (target.undo_manager) target.undo_manager->stop_capturing();
  store_record_in_doc(target.doc, map_name, record.id, record);
  if (target.undo_manager) target.undo_manager->stop_capturing();
}

// Compiled once per record kind (access.cpp).
#define TOLVARINE_X(Kind, T, ...)                                                                           \
  extern template std::optional<T> load_record_from_doc<T>(crdt::Doc&, std::string_view, std::string_view); \
  extern template void store_record_in_doc<T>(crdt::Doc&, std::string_view, std::string_view, const T&,     \
                                              std::optional<std::string>);
TOLVARINE_ANNOTATION_KINDS(TOLVARINE_X)
#undef TOLVARINE_X

// The 21 kinds the tool settings panel edits.
#define TOLVARINE_DOC_ACCESS_KINDS(X)          \
  X(ligado, LigadoData)                        \
  X(stroke, StrokeData)                        \
  X(lh_stamp, LhStampData)                     \
  X(zelk_stamp, ZelkStampData)                 \
  X(string_stamp, StringStampData)             \
  X(accidental_stamp, AccidentalStampData)     \
  X(text, TextData)                            \
  X(barre, BarreData)                          \
  X(piano_guide, PianoGuideData)               \
  X(piano_stamp, PianoStampData)               \
  X(chord_stamp, ChordStampData)               \
  X(metric_ruler, MetricRulerData)             \
  X(violin_guide, ViolinGuideData)             \
  X(violin_stamp, ViolinStampData)             \
  X(hairpin_guide, HairpinGuideData)           \
  X(notation_stamp, NotationStampData)         \
  X(piano_keyboard, PianoKeyboardData)         \
  X(violin_harmonic, ViolinHarmonicData)       \
  X(piano_mark, PianoMarkData)                 \
  X(violin_fingerboard, ViolinFingerboardData) \
  X(staff_bar, StaffBarData)

#define TOLVARINE_X(kind, T)                                                                                  \
  inline std::optional<T> load_##kind##_from_doc(crdt::Doc& doc, std::string_view map, std::string_view id) { \
    return load_record_from_doc<T>(doc, map, id);                                                             \
  }                                                                                                           \
  inline void store_##kind##_in_doc(crdt::Doc& doc, std::string_view map, std::string_view id, const T& r) {  \
    store_record_in_doc(doc, map, id, r);                                                                     \
  }
TOLVARINE_DOC_ACCESS_KINDS(TOLVARINE_X)
#undef TOLVARINE_X

// ---------------------------------------------------------------------------
// Markup references

// Every variant with the kind of record it names, in variant order.
#define TOLVARINE_MARKUP_VARIANTS(X)      \
  X(Stroke, Stroke)                       \
  X(Text, Text)                           \
  X(BarreStart, Barre)                    \
  X(BarreEnd, Barre)                      \
  X(Barre, Barre)                         \
  X(LigadoStart, Ligado)                  \
  X(LigadoEnd, Ligado)                    \
  X(LigadoBow, Ligado)                    \
  X(Ligado, Ligado)                       \
  X(Comment, Comment)                     \
  X(Audio, Audio)                         \
  X(ZelkStamp, ZelkStamp)                 \
  X(LhStamp, LhStamp)                     \
  X(StringStamp, StringStamp)             \
  X(AccidentalStamp, AccidentalStamp)     \
  X(VoiceHighlight, VoiceHighlight)       \
  X(FretboardDiagram, FretboardDiagram)   \
  X(NotationStamp, NotationStamp)         \
  X(MetricRulerStart, MetricRuler)        \
  X(MetricRulerEnd, MetricRuler)          \
  X(MetricRuler, MetricRuler)             \
  X(MaskingTapeStart, MaskingTape)        \
  X(MaskingTapeEnd, MaskingTape)          \
  X(MaskingTape, MaskingTape)             \
  X(ViolinStamp, ViolinStamp)             \
  X(ViolinGuideStart, ViolinGuide)        \
  X(ViolinGuideEnd, ViolinGuide)          \
  X(ViolinGuide, ViolinGuide)             \
  X(ViolinFingerboard, ViolinFingerboard) \
  X(ViolinHarmonic, ViolinHarmonic)       \
  X(ChordStamp, ChordStamp)               \
  X(StaffBar, StaffBar)                   \
  X(PianoStamp, PianoStamp)               \
  X(HairpinGuideStart, HairpinGuide)      \
  X(HairpinGuideEnd, HairpinGuide)        \
  X(HairpinGuideOpening, HairpinGuide)    \
  X(HairpinGuide, HairpinGuide)           \
  X(PianoGuideStart, PianoGuide)          \
  X(PianoGuideEnd, PianoGuide)            \
  X(PianoGuide, PianoGuide)               \
  X(PianoGuideNotch, PianoGuide)          \
  X(PianoMark, PianoMark)                 \
  X(PianoKeyboard, PianoKeyboard)

// GCC 12 takes the enumerator PianoMark of this scoped enumeration for a
// declaration that shadows the record type of the same name.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class MarkupVariant : std::uint8_t {
#define TOLVARINE_X(Variant, Kind) Variant,
  TOLVARINE_MARKUP_VARIANTS(TOLVARINE_X)
#undef TOLVARINE_X
};
#pragma GCC diagnostic pop
inline constexpr std::size_t kMarkupVariantCount = 43;

// The kind of record a variant names.
constexpr RecordKind markup_variant_kind(MarkupVariant variant) {
  constexpr RecordKind kinds[] = {
#define TOLVARINE_X(Variant, Kind) RecordKind::Kind,
      TOLVARINE_MARKUP_VARIANTS(TOLVARINE_X)
#undef TOLVARINE_X
  };
  static_assert(sizeof kinds / sizeof kinds[0] == kMarkupVariantCount);
  return kinds[static_cast<std::size_t>(variant)];
}

// One record of the document and the part of it that is meant.
struct MarkupKind {
  MarkupVariant variant = MarkupVariant::Stroke;
  std::string id;
  std::uint8_t notch = 0;  // PianoGuideNotch only
  friend bool operator==(const MarkupKind&, const MarkupKind&) = default;
};

// A part index added to the first variant of its kind (tapes, violin and
// hairpin guides count their parts from their *Start variant).
MarkupVariant offset_variant(MarkupVariant first, std::uint8_t part);

// The root map a variant selects.
std::string_view markup_kind_map(MarkupVariant variant);
// The author of the record a reference names; the part is ignored, nothing
// is created and no rotation is applied.
std::optional<std::string> markup_author(const crdt::Transaction& txn, const MarkupKind& ref);

// ---------------------------------------------------------------------------
// Record-id times and rights

enum class RoomRole : std::uint8_t { NotInRoom = 0, Host = 1, Guest = 2 };
enum class EraseDecision : std::uint8_t { Erase = 0, Refuse = 1, Confirm = 2 };

// The one check of whether `user` owns a record by `author`: a user name that
// is blank (white space only) owns nothing; otherwise bytes compare exactly.
bool user_is_author(std::string_view author, std::string_view user);
EraseDecision erase_decision(std::string_view author, std::string_view user, RoomRole role, bool room_muted);

// ---------------------------------------------------------------------------
// Echo takes

struct EchoTakeNote {
  bool reviewed = false;
  std::optional<std::string> note;
  TOLVARINE_FIELDS(reviewed, note)
  friend bool operator==(const EchoTakeNote&, const EchoTakeNote&) = default;
};
inline constexpr std::size_t kTakesPerNote = 3;
inline constexpr std::size_t kTakeNoteMaxChars = 140;

struct RemovedTake {
  std::string take_id;
  Bytes take;
  std::optional<Bytes> note;
  friend bool operator==(const RemovedTake&, const RemovedTake&) = default;
};

std::unordered_map<std::string, std::size_t> count_takes_per_note(const crdt::Transaction& txn);
std::optional<EchoTakeNote> read_take_note(const crdt::Transaction& txn, std::string_view take_id);
std::vector<std::pair<std::string, EchoTake>> read_all_takes(const crdt::Transaction& txn);
std::optional<RemovedTake> take_out_take(crdt::WriteTransaction& txn, std::string_view take_id);
std::vector<RemovedTake> take_out_takes_of_note(crdt::WriteTransaction& txn, std::string_view note_id);

// By creation time, then byte-wise; ids without a time come first.
int compare_ids_by_creation(std::string_view a, std::string_view b);
std::string take_label(std::size_t index, std::string_view author);
std::optional<std::string> normalize_take_note_text(std::string_view text);
bool may_note_takes(std::string_view note_author, std::string_view user, RoomRole role);
bool may_delete_take(std::string_view take_author, std::string_view user, RoomRole role);
bool take_needs_review(std::string_view note_author, std::string_view user, RoomRole role,
                       const std::optional<EchoTakeNote>& note);

struct TakeSlot {
  enum class Kind : std::uint8_t { Free, Replace, Full } kind = Kind::Free;
  std::string replace_id;  // Replace only
  friend bool operator==(const TakeSlot&, const TakeSlot&) = default;
};
// The takes of one pin as (take id, author).
TakeSlot take_slot(const std::vector<std::pair<std::string, std::string>>& takes, std::string_view user);

// The voice notes (ids of `note_authors`, note id -> author) with a take the
// user still has to review, sorted byte-wise without repeats.
std::vector<std::string> voice_notes_with_open_takes(const crdt::Transaction& txn,
                                                     const std::unordered_map<std::string, std::string>& note_authors,
                                                     std::string_view user, RoomRole role);

// ---------------------------------------------------------------------------
// Deleting

// Removes the record a reference names from its map and side maps and from
// the markup state, audio notes with their takes; the caller commits. True
// for a comment.
bool delete_markup(crdt::WriteTransaction& txn, SidecarState& state, const MarkupKind& ref);
void remove_audio_note_takes(crdt::WriteTransaction& txn, SidecarState& state, std::string_view note_id);

}  // namespace tolvarine::core

namespace tolvarine::core {

// ---------------------------------------------------------------------------
// Diagram and piano stamp items (view space), each update one undo step

std::optional<PianoKeyboardData> get_piano_keyboard_item(const MarkupRefs& target, std::string_view id);
std::optional<ViolinFingerboardData> get_violin_fingerboard_item(const MarkupRefs& target, std::string_view id);
// `normalize` rebuilds the keyboard's key list and sizes before it is stored
// (the piano tool's rule); the stored record also replaces the markup state's.
void update_piano_keyboard_item(const MarkupRefs& target, PianoKeyboardData record,
                                const std::function<PianoKeyboardData(PianoKeyboardData)>& normalize = {});
void update_piano_stamp_item(const MarkupRefs& target, const PianoStampData& record);

}  // namespace tolvarine::core
