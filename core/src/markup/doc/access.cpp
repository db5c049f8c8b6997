#include "tolvarine/core/markup/doc/access.hpp"

#include <algorithm>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/base/uuid.hpp"

namespace tolvarine::core {

namespace m = markup_maps;

#define TOLVARINE_X(Kind, T, ...)                                                                    \
  template std::optional<T> load_record_from_doc<T>(crdt::Doc&, std::string_view, std::string_view); \
  template void store_record_in_doc<T>(crdt::Doc&, std::string_view, std::string_view, const T&,     \
                                       std::optional<std::string>);
TOLVARINE_ANNOTATION_KINDS(TOLVARINE_X)
#undef TOLVARINE_X

MarkupVariant offset_variant(MarkupVariant first, std::uint8_t part) {
  return static_cast<MarkupVariant>(static_cast<std::uint8_t>(first) + part);
}

std::string_view markup_kind_map(MarkupVariant v) { return record_kind_info(markup_variant_kind(v)).map; }

namespace {

// Every annotation record begins with id and author: read just those.
struct RecordHead {
  std::string id;
  std::string author;
  TOLVARINE_FIELDS(id, author)
};

}  // namespace

std::optional<std::string> markup_author(const crdt::Transaction& txn, const MarkupKind& ref) {
  auto map = txn.find_map(markup_kind_map(ref.variant));
  if (!map) return std::nullopt;
  const crdt::Value* value = map->get(txn, ref.id);
  if (!value || !value->as_bytes()) return std::nullopt;
  // The whole record must decode, as a record that does not decode has no author.
  const Bytes& bytes = *value->as_bytes();
  const bool ok = visit_record_kind(markup_variant_kind(ref.variant), [&](auto type) {
    return decode_lenient<typename decltype(type)::type>(bytes).has_value();
  });
  if (!ok) return std::nullopt;
  auto head = decode_lenient<RecordHead>(bytes);
  if (!head) return std::nullopt;
  return std::move(head->author);
}

// ---------------------------------------------------------------------------
// Rights

bool user_is_author(std::string_view author, std::string_view user) { return !base::is_blank(user) && author == user; }

EraseDecision erase_decision(std::string_view author, std::string_view user, RoomRole role, bool room_muted) {
  if (role == RoomRole::NotInRoom) return EraseDecision::Erase;
  if (user_is_author(author, user)) return EraseDecision::Erase;
  if (role == RoomRole::Host) return room_muted ? EraseDecision::Erase : EraseDecision::Confirm;
  return EraseDecision::Refuse;
}

// ---------------------------------------------------------------------------
// Takes

std::unordered_map<std::string, std::size_t> count_takes_per_note(const crdt::Transaction& txn) {
  std::unordered_map<std::string, std::size_t> counts;
  auto map = txn.find_map(m::audio_takes);
  if (!map) return counts;
  map->for_each(txn, [&](std::string_view, const crdt::Value& v) {
    if (const auto* bytes = v.as_bytes())
      if (auto parent = echo_take_parent_id(*bytes)) ++counts[*parent];
  });
  return counts;
}

std::optional<EchoTakeNote> read_take_note(const crdt::Transaction& txn, std::string_view take_id) {
  return stored_record_by_id<EchoTakeNote>(txn, m::audio_take_notes, take_id);
}

std::vector<std::pair<std::string, EchoTake>> read_all_takes(const crdt::Transaction& txn) {
  std::vector<std::pair<std::string, EchoTake>> out;
  auto map = txn.find_map(m::audio_takes);
  if (!map) return out;
  map->for_each(txn, [&](std::string_view key, const crdt::Value& v) {
    if (const auto* bytes = v.as_bytes())
      if (auto take = decode_echo_take(*bytes)) out.emplace_back(std::string(key), std::move(*take));
  });
  return out;
}

std::optional<RemovedTake> take_out_take(crdt::WriteTransaction& txn, std::string_view take_id) {
  auto takes = txn.find_map(m::audio_takes);
  if (!takes) return std::nullopt;
  const crdt::Value* v = takes->get(txn, take_id);
  if (!v) return std::nullopt;
  std::optional<Bytes> bytes;
  if (const auto* b = v->as_bytes()) bytes = *b;
  takes->remove(txn, take_id);
  if (!bytes) return std::nullopt;
  RemovedTake out{std::string(take_id), std::move(*bytes), std::nullopt};
  if (auto notes = txn.find_map(m::audio_take_notes)) {
    if (const crdt::Value* n = notes->get(txn, take_id); n && n->as_bytes()) out.note = *n->as_bytes();
    notes->remove(txn, take_id);
  }
  return out;
}

std::vector<RemovedTake> take_out_takes_of_note(crdt::WriteTransaction& txn, std::string_view note_id) {
  std::vector<RemovedTake> out;
  auto takes = txn.find_map(m::audio_takes);
  if (!takes) return out;
  std::vector<std::string> ids;
  takes->for_each(txn, [&](std::string_view key, const crdt::Value& v) {
    if (const auto* bytes = v.as_bytes())
      if (auto parent = echo_take_parent_id(*bytes); parent && *parent == note_id) ids.emplace_back(key);
  });
  for (const auto& id : ids)
    if (auto removed = take_out_take(txn, id)) out.push_back(std::move(*removed));
  return out;
}

int compare_ids_by_creation(std::string_view a, std::string_view b) {
  const auto ta = base::uuid7_millis_from_id(a), tb = base::uuid7_millis_from_id(b);
  if (ta != tb) return ta < tb ? -1 : 1;
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string take_label(std::size_t index, std::string_view author) {
  const std::string_view name = base::trim(author);
  const std::string n = std::to_string(index + 1);
  if (name.empty()) return "Take " + n;
  return std::string(name) + "'s Take " + n;
}

std::optional<std::string> normalize_take_note_text(std::string_view text) {
  const std::string_view t = base::trim(text);
  if (t.empty()) return std::nullopt;
  std::size_t pos = 0;
  for (std::size_t count = 0; pos < t.size() && count < kTakeNoteMaxChars; ++count) base::next_scalar(t, pos);
  return base::utf8_lossy(t.substr(0, pos));
}

bool may_note_takes(std::string_view note_author, std::string_view user, RoomRole role) {
  return role == RoomRole::Host || user_is_author(note_author, user);
}

bool may_delete_take(std::string_view take_author, std::string_view user, RoomRole role) {
  return role != RoomRole::Guest || user_is_author(take_author, user);
}

bool take_needs_review(std::string_view note_author, std::string_view user, RoomRole role,
                       const std::optional<EchoTakeNote>& note) {
  return may_note_takes(note_author, user, role) && (!note || !note->reviewed);
}

std::vector<std::string> voice_notes_with_open_takes(const crdt::Transaction& txn,
                                                     const std::unordered_map<std::string, std::string>& note_authors,
                                                     std::string_view user, RoomRole role) {
  std::vector<std::string> out;
  for (auto& [take_id, take] : read_all_takes(txn)) {
    auto note = note_authors.find(take.parent_id);
    if (note == note_authors.end()) continue;
    if (take_needs_review(note->second, user, role, read_take_note(txn, take_id))) out.push_back(take.parent_id);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

TakeSlot take_slot(const std::vector<std::pair<std::string, std::string>>& takes, std::string_view user) {
  if (takes.size() < kTakesPerNote) return {};
  const std::string* candidate = nullptr;
  for (const auto& [id, author] : takes) {
    if (!user_is_author(author, user)) continue;
    if (!candidate || compare_ids_by_creation(id, *candidate) < 0) candidate = &id;
  }
  if (!candidate) return {TakeSlot::Kind::Full, {}};
  return {TakeSlot::Kind::Replace, *candidate};
}

// ---------------------------------------------------------------------------
// Deleting

namespace {

void remove_from(crdt::WriteTransaction& txn, std::string_view map_name, std::string_view id) {
  if (auto map = txn.find_map(map_name)) map->remove(txn, id);
}

template <class Collection>
void erase_key(Collection& c, std::string_view id) {
  if (auto it = c.find(std::string(id)); it != c.end()) c.erase(it);
}

}  // namespace

void remove_audio_note_takes(crdt::WriteTransaction& txn, SidecarState& state, std::string_view note_id) {
  for (const auto& removed : take_out_takes_of_note(txn, note_id)) {
    erase_key(state.audio_takes, removed.take_id);
    erase_key(state.audio_take_notes, removed.take_id);
  }
}

bool delete_markup(crdt::WriteTransaction& txn, SidecarState& s, const MarkupKind& ref) {
  const std::string_view id = ref.id;
  const RecordKind kind = markup_variant_kind(ref.variant);
  remove_from(txn, record_kind_info(kind).map, id);
  visit_record_kind(kind, [&](auto type) { erase_key(collection_of<typename decltype(type)::type>(s), id); });
  // What the record takes with it.
  switch (kind) {
    case RecordKind::Comment:
      remove_from(txn, m::private_comments, id);
      remove_from(txn, m::comment_signs, id);
      erase_key(s.private_comments, id);
      erase_key(s.comment_signs, id);
      return true;
    case RecordKind::Audio: remove_audio_note_takes(txn, s, id); break;
    case RecordKind::MetricRuler:
      remove_from(txn, m::metric_ruler_rhythms, id);
      remove_from(txn, m::metric_ruler_beams, id);
      erase_key(collection_of<CustomRhythm>(s), id);
      erase_key(collection_of<BeamOverrides>(s), id);
      break;
    case RecordKind::MaskingTape: remove_from(txn, m::mask_states, id); break;
    default: break;
  }
  return false;
}

}  // namespace tolvarine::core

namespace tolvarine::core {

std::optional<PianoKeyboardData> get_piano_keyboard_item(const MarkupRefs& target, std::string_view id) {
  return load_record_from_doc<PianoKeyboardData>(target.doc, markup_maps::piano_keyboards, id);
}

std::optional<ViolinFingerboardData> get_violin_fingerboard_item(const MarkupRefs& target, std::string_view id) {
  return load_record_from_doc<ViolinFingerboardData>(target.doc, markup_maps::violin_fingerboards, id);
}

void update_piano_keyboard_item(const MarkupRefs& target, PianoKeyboardData record,
                                const std::function<PianoKeyboardData(PianoKeyboardData)>& normalize) {
  if (normalize) record = normalize(std::move(record));
  update_markup_item(target, markup_maps::piano_keyboards, target.markup_state.piano_keyboards, record);
}

void update_piano_stamp_item(const MarkupRefs& target, const PianoStampData& record) {
  update_markup_item(target, markup_maps::piano_stamps, target.markup_state.piano_stamps, record);
}

}  // namespace tolvarine::core
