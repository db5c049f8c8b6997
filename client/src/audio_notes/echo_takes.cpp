/*
 * Manages the takes that other users record under an audio pin, together with the notes and heard
 * marks the pin's side puts on them. Changes follow one order: load the record, check the lock and
 * the user's rights, write in one transaction, commit, then make the same change in the in-memory
 * markup. A recorded take passes from start_take_recording, which remembers the pin, to
 * finish_take_recording, which checks everything anew and stores it. For drawing, pin_panel_rows
 * keeps the last rows it read and reads again only when something they depend on has changed.
 */
#include "tolvarine/client/audio_notes/echo_takes.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <utility>

#include "tolvarine/base/uuid.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/audio_notes/audio_notes.hpp"
#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"

namespace tolvarine::client::audio_notes {

namespace maps = core::markup_maps;
namespace notes = platform::audio_notes;

namespace {

const std::string& local_user(const app::AppState& state) { return state.history.config.username; }

core::RoomRole standing(const app::AppState& state) { return app::room_role(state.document); }

// A take taken out of the document leaves the in-memory copy too, with its
// note.
void forget_take(core::SidecarState& markup, const std::string& key) {
  markup.audio_takes.erase(key);
  markup.audio_take_notes.erase(key);
}

}  // namespace

// Loads the whole record with its sound bytes, which is why the panel draws from pin_panel_rows
// and comes here when a clip is to be played.
std::optional<core::AudioData> load_audio_note(const app::AppState& state, std::string_view pin_id) {
  if (!state.document.markup_doc) return std::nullopt;
  return core::load_record_from_doc<core::AudioData>(*state.document.markup_doc, maps::audios, pin_id);
}

std::optional<core::EchoTake> load_echo_take(const app::AppState& state, std::string_view key) {
  if (!state.document.markup_doc) return std::nullopt;
  auto txn = state.document.markup_doc->read();
  return core::read_echo_take(txn, key);
}

// Two rights are kept apart: this one goes by the pin's author and covers notes on takes, while
// may_manage_take goes by the take's own author and covers deleting it.
bool may_manage_pin(const app::AppState& state, std::string_view pin_author) {
  return core::may_note_takes(pin_author, local_user(state), standing(state));
}

bool may_manage_take(const app::AppState& state, std::string_view take_author) {
  return core::may_delete_take(take_author, local_user(state), standing(state));
}

bool is_others_pin(const app::AppState& state, std::string_view pin_author) {
  return core::is_others_note(pin_author, local_user(state));
}

bool unheard_by_owner(const app::AppState& state, std::string_view pin_author,
                      const std::optional<core::EchoTakeNote>& note) {
  return core::take_needs_review(pin_author, local_user(state), standing(state), note);
}

// Minutes east of UTC: an offset of 19800 seconds gives 330. It is the offset of this moment,
// daylight saving included, and callers use it for older times too. A failed conversion falls back
// to 0, which is UTC.
std::int32_t local_utc_offset_minutes() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&now, &local) == nullptr) return 0;
  return static_cast<std::int32_t>(local.tm_gmtoff / 60);
}

// The time comes out of the pin's version-7 id, so no date needs to be stored beside the note.
std::optional<std::string> audio_pin_time_text(std::string_view pin_id) {
  return core::echo_time_text(base::uuid7_millis_from_id(pin_id), local_utc_offset_minutes());
}

std::vector<core::EchoTakeRow> list_pin_takes(const app::AppState& state, std::string_view pin_id) {
  const std::optional<core::AudioData> pin = load_audio_note(state, pin_id);
  // A loaded pin also proves that markup_doc is set, so it can be dereferenced below without
  // another check.
  if (!pin) return {};
  auto txn = state.document.markup_doc->read();
  return core::list_echo_takes(txn, pin_id, pin->author, local_user(state), standing(state),
                               local_utc_offset_minutes());
}

namespace {

// Counts how often pin_panel_rows had to read the document; calls answered from the kept rows do
// not add to it.
std::atomic<std::uint64_t> g_pin_row_reads{0};

}  // namespace

// The reference points into the kept rows, which a later call for another pin or a changed
// document replaces and which closing the panel drops. A caller must copy what it needs beyond
// that, as pin_panel_input does.
const PinPanelRows& pin_panel_rows(app::AppState& state, std::string_view pin_id, std::int32_t utc_offset_minutes) {
  std::optional<PinPanelRows>& kept = app::record_of<audio_notes::AudioNotesRecord>(state).pin_rows;
  const std::shared_ptr<crdt::Doc>& doc = state.document.markup_doc;
  const std::uint64_t changes = doc ? doc->read().change_count() : 0;
  const core::RoomRole role = standing(state);
  const std::string& user = local_user(state);
  // Every input of the rows is compared, so a new one must be added here and stored below or stale
  // rows would be shown. The document itself is compared because two documents can share a change
  // count, and it is held weakly so that the cache does not keep a closed one alive. With no
  // document both sides are null and the empty rows match too.
  if (kept && kept->doc.lock() == doc && kept->change_count == changes && kept->pin_id == pin_id &&
      kept->user == user && kept->role == role && kept->utc_offset_minutes == utc_offset_minutes)
    return *kept;
  ++g_pin_row_reads;
  PinPanelRows rows;
  rows.doc = doc;
  rows.change_count = changes;
  rows.pin_id = std::string(pin_id);
  rows.user = user;
  rows.role = role;
  rows.utc_offset_minutes = utc_offset_minutes;
  if (doc) {
    auto txn = doc->read();
    // The pin's own record, for its author: its clip is read only to play it.
    if (auto map = txn.find_map(maps::audios))
      if (const crdt::Value* value = map->get(txn, pin_id))
        if (auto pin = core::record_from_value<core::AudioData>(*value)) rows.author = std::move(pin->author);
    if (rows.author) {
      rows.time_text = core::echo_time_text(base::uuid7_millis_from_id(pin_id), utc_offset_minutes);
      rows.takes = core::list_echo_takes(txn, pin_id, *rows.author, user, role, utc_offset_minutes);
      // Rows only serve drawing, and playing loads the clip again by its key. Swapping with an
      // empty buffer gives the memory back, where clearing could keep the capacity.
      for (core::EchoTakeRow& row : rows.takes) core::Bytes().swap(row.take.audio_bytes);
    }
  }
  // Rows without an author are kept as well, so a pin that cannot be read is not looked up again
  // until something changes.
  kept = std::move(rows);
  return *kept;
}

std::uint64_t pin_panel_row_reads() { return g_pin_row_reads.load(); }

namespace {

// Needs just the key and author of each take, so it also works on rows whose sound bytes were
// dropped.
core::TakeSlot take_slot_of(const app::AppState& state, const std::vector<core::EchoTakeRow>& rows) {
  std::vector<std::pair<std::string, std::string>> takes;
  takes.reserve(rows.size());
  for (const auto& row : rows) takes.emplace_back(row.key, row.take.author);
  return core::take_slot(takes, local_user(state));
}

}  // namespace

core::TakeSlot pin_take_to_replace(const app::AppState& state, std::string_view pin_id) {
  return take_slot_of(state, list_pin_takes(state, pin_id));
}

// Takes the author and the rows the panel already holds, so asking on every frame loads no clips;
// the overload by pin id loads both for itself.
bool can_record_take(const app::AppState& state, std::string_view pin_author,
                     const std::vector<core::EchoTakeRow>& rows) {
  return !tools::editing_locked(state) && is_others_pin(state, pin_author) &&
         take_slot_of(state, rows).kind != core::TakeSlot::Kind::Full;
}

bool can_record_take(const app::AppState& state, std::string_view pin_id) {
  // Tested ahead of the loads, so a locked document costs no reading.
  if (tools::editing_locked(state)) return false;
  const std::optional<core::AudioData> pin = load_audio_note(state, pin_id);
  return pin && can_record_take(state, pin->author, list_pin_takes(state, pin_id));
}

bool delete_echo_take(app::AppState& state, std::string_view key) {
  const std::optional<core::EchoTake> take = load_echo_take(state, key);
  // The take is loaded first because the right to delete it depends on its author; having it also
  // proves that markup_doc is set.
  if (!take || tools::editing_locked(state) || !may_manage_take(state, take->author)) return false;
  auto& d = state.document;
  {
    auto txn = d.markup_doc->write();
    (void)core::take_out_take(txn, key);
    txn.commit();
  }
  const std::string k(key);
  forget_take(d.markup, k);
  auto& a = app::record_of<audio_notes::AudioNotesRecord>(state);
  // A deleted take must not play on, while any other clip is left running.
  if (a.now_playing == AudioItemRef{AudioItemRef::Kind::Take, k}) close_audio_player(state);
  return true;
}

// Text and mark change independently: no text keeps the old note, and Keep leaves the mark.
// Playing a take passes no text with Heard and so touches the mark alone. True means that
// something was written.
bool set_take_note(app::AppState& state, std::string_view key, std::optional<std::string_view> note, HeardMark heard) {
  const std::optional<core::EchoTake> take = load_echo_take(state, key);
  if (!take) return false;
  // The right to write a note follows the author of the parent pin, not of the take, so a take
  // whose pin is gone cannot be given one.
  const std::optional<core::AudioData> pin = load_audio_note(state, take->parent_id);
  if (!pin || tools::editing_locked(state) || !may_manage_pin(state, pin->author)) return false;
  auto& d = state.document;
  core::EchoTakeNote current;
  {
    auto txn = d.markup_doc->read();
    current = core::read_take_note(txn, key).value_or(core::EchoTakeNote{});
  }
  core::EchoTakeNote next = current;
  if (note) next.note = core::normalize_take_note_text(*note);
  if (heard != HeardMark::Keep) next.reviewed = heard == HeardMark::Heard;
  // Compared after the text is normalized, so saving an unchanged note writes nothing and sends no
  // change to the room.
  if (next == current) return false;
  core::Bytes bytes = core::to_record_bytes(next);
  auto map = d.markup_doc->get_or_create_map(maps::audio_take_notes);
  {
    auto txn = d.markup_doc->write();
    map.insert(txn, key, crdt::Value::bytes(bytes));
    txn.commit();
  }
  d.markup.audio_take_notes.insert_or_assign(std::string(key), std::move(bytes));
  return true;
}

// The result tells whether the document changed, not whether sound started: a pin gives false even
// when it plays, and a take gives true only when playing it set its heard mark.
bool play_audio_item(app::AppState& state, const AudioItemRef& item) {
  if (item.kind == AudioItemRef::Kind::Pin) {
    if (auto pin = load_audio_note(state, item.key)) (void)play_audio_bytes(state, pin->wav_bytes, pin->author, item);
    return false;
  }
  const std::optional<core::EchoTake> take = load_echo_take(state, item.key);
  // A take that fails to play returns here and keeps its unheard state.
  if (!take || !play_audio_bytes(state, take->audio_bytes, take->author, item)) return false;
  const std::optional<core::AudioData> pin = load_audio_note(state, take->parent_id);
  if (!pin) return false;
  std::optional<core::EchoTakeNote> note;
  {
    // The block ends this read before set_take_note opens its own write transaction.
    auto txn = state.document.markup_doc->read();
    note = core::read_take_note(txn, item.key);
  }
  return unheard_by_owner(state, pin->author, note) && set_take_note(state, item.key, std::nullopt, HeardMark::Heard);
}

bool start_take_recording(app::AppState& state, std::string_view pin_id) {
  AudioNotesRecord& a = app::record_of<audio_notes::AudioNotesRecord>(state);
  if (a.recorder || !can_record_take(state, pin_id)) return false;
  close_audio_player(state);
  a.recorder = notes::start_audio_recording(state.audio_output_mode);
  // Mirrors start_audio_note_recording: a recording has either a pending place or a parent pin,
  // and setting one clears the other.
  a.pending_pin.reset();
  a.take_recording_pin = std::string(pin_id);
  return true;
}

bool finish_take_recording(app::AppState& state) {
  AudioNotesRecord& a = app::record_of<audio_notes::AudioNotesRecord>(state);
  const std::optional<std::string> pin_id = std::exchange(a.take_recording_pin, std::nullopt);
  if (!pin_id || !a.recorder) return false;
  // Must be read while the recorder is still in place, because the next call gives it away and the
  // time would then be 0.
  const float secs = audio_note_recording_secs(state);
  auto wav = notes::finish_audio_recording(std::move(a.recorder));
  if (!wav) {
    app::set_status_text(state, "\u26A0\uFE0F " + wav.error());
    return false;
  }
  // A room made read-only while the user recorded takes no more takes.
  if (tools::editing_locked(state)) return false;
  // Worked out again instead of trusting the check at the start: while the user recorded, takes
  // may have been added or the pin deleted.
  const core::TakeSlot slot = pin_take_to_replace(state, *pin_id);
  if (slot.kind == core::TakeSlot::Kind::Full || !load_audio_note(state, *pin_id)) return false;
  // The limit is checked once a frame, so the measured time can run slightly over; the stored
  // length is capped.
  const core::EchoTake take{*pin_id, local_user(state), std::min(secs, kAudioNoteLimitSecs), std::move(*wav)};
  const std::string key = base::new_uuid_v7().to_string();
  core::Bytes bytes = core::encode_echo_take(take);
  auto& d = state.document;
  auto takes = d.markup_doc->get_or_create_map(maps::audio_takes);
  (void)d.markup_doc->get_or_create_map(maps::audio_take_notes);
  {
    auto txn = d.markup_doc->write();
    // The old take leaves and the new one enters in the same transaction, so the two changes are
    // committed together.
    if (slot.kind == core::TakeSlot::Kind::Replace) (void)core::take_out_take(txn, slot.replace_id);
    takes.insert(txn, key, crdt::Value::bytes(bytes));
    txn.commit();
  }
  // The in-memory copy follows only after the commit, and it must drop the replaced take's note as
  // well as its sound.
  if (slot.kind == core::TakeSlot::Kind::Replace) forget_take(d.markup, slot.replace_id);
  d.markup.audio_takes.insert_or_assign(key, std::move(bytes));
  return true;
}

}  // namespace tolvarine::client::audio_notes
