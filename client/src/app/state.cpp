/*
 * Builds the application state and manages its parts. Settings, document and shell are plain
 * members returned by record_of, while a RecordStore holds others under slot numbers given out at
 * run time. construct_app_state fills the members first and runs compose_state_records last. The
 * remaining functions reset the markup, answer questions about the document's source and set the
 * status text.
 */
#include "tolvarine/client/app/state.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::client::app {
namespace fs = std::filesystem;

namespace detail {

// The counter is atomic, so two threads asking at once still get different slots.
std::size_t new_record_slot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void* record_at(const AppState& state, std::size_t slot) {
  void* record = state.records.find(slot);
  if (!record) {
    std::fprintf(stderr, "the application state has no record in slot %zu: it was not made by construct_app_state\n",
                 slot);
    std::abort();
  }
  return record;
}

}  // namespace detail

template <>
core::LoadedSettings& record_of<core::LoadedSettings>(AppState& state) {
  return state.history;
}
template <>
const core::LoadedSettings& record_of<core::LoadedSettings>(const AppState& state) {
  return state.history;
}
template <>
DocumentRecord& record_of<DocumentRecord>(AppState& state) {
  return state.document;
}
template <>
const DocumentRecord& record_of<DocumentRecord>(const AppState& state) {
  return state.document;
}
template <>
ShellRecord& record_of<ShellRecord>(AppState& state) {
  return state.shell;
}
template <>
const ShellRecord& record_of<ShellRecord>(const AppState& state) {
  return state.shell;
}

// made_ holds raw pointers with their destroy functions, so the source is emptied to make sure
// that one store alone destroys a record.
RecordStore::RecordStore(RecordStore&& other) noexcept
    : slots_(std::move(other.slots_)), made_(std::move(other.made_)) {
  other.slots_.clear();
  other.made_.clear();
}

RecordStore& RecordStore::operator=(RecordStore&& other) noexcept {
  if (this != &other) {
    clear();
    slots_ = std::move(other.slots_);
    made_ = std::move(other.made_);
    other.slots_.clear();
    other.made_.clear();
  }
  return *this;
}

RecordStore::~RecordStore() { clear(); }

void RecordStore::put(std::size_t slot, void* record, void (*destroy)(void*)) {
  // Slots may be filled in any order: putting slot 5 into a store of size 2 grows it to 6, with
  // null in the gaps.
  if (slot >= slots_.size()) slots_.resize(slot + 1, nullptr);
  if (slots_[slot]) {
    std::fprintf(stderr, "the application state's record in slot %zu was made twice\n", slot);
    std::abort();
  }
  slots_[slot] = record;
  made_.emplace_back(record, destroy);
}

void RecordStore::clear() {
  // Records end in the reverse of the order they were put in, so a later one can still use an
  // earlier one while it ends.
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) it->second(it->first);
  made_.clear();
  slots_.clear();
}

fs::path settings_folder(const fs::path& settings_file) {
  fs::path parent = settings_file.parent_path();
  // A bare "settings.json" has no parent and gives "."; "a/settings.json" gives "a".
  return parent.empty() ? fs::path(".") : parent;
}

DocumentRecord new_document_record() {
  DocumentRecord d;
  reset_markup(d);
  return d;
}

void reset_markup(DocumentRecord& d) {
  d.markup_doc = std::make_shared<crdt::Doc>();
  // The undo manager is tied to the document made just above, so the two are replaced together and
  // in this order.
  d.markup_undo = core::new_markup_undo_manager(d.markup_doc);
  d.markup = core::new_markup_state();
  d.mask_flash_tracker = {};
}

bool is_local(const DocumentRecord& d) { return std::holds_alternative<LocalDocument>(d.source); }
bool is_room(const DocumentRecord& d) { return std::holds_alternative<RoomDocument>(d.source); }

core::RoomRole room_role(const DocumentRecord& d) {
  const auto* room = std::get_if<RoomDocument>(&d.source);
  // Role 1 is the host; any other number in a room counts as guest.
  return !room ? core::RoomRole::NotInRoom : room->role == 1 ? core::RoomRole::Host : core::RoomRole::Guest;
}

bool hosts_room(const DocumentRecord& d) {
  const auto* room = std::get_if<RoomDocument>(&d.source);
  return room && !room->room_code.empty() && d.room_host;
}

AppState::AppState() = default;
AppState::AppState(AppState&&) = default;
AppState& AppState::operator=(AppState&&) = default;
AppState::~AppState() = default;

AppState construct_app_state(core::LoadedSettings settings, std::unique_ptr<platform::CredentialStore> credentials) {
  AppState state;
  state.credentials = credentials ? std::move(credentials) : std::make_unique<platform::MemoryCredentialStore>();
  state.document = new_document_record();
  thread_local std::mt19937_64 random{std::random_device{}()};
  state.tip_index = std::uniform_int_distribution<std::uint64_t>(0, 7)(random);
  state.shell.created = toolkit::Clock::now();
  state.history = std::move(settings);
  compose_state_records(state);
  return state;
}

void set_status_text(AppState& state, std::string text) {
  state.document.status_text = std::move(text);
  // The time is renewed even for an equal text, so the status line shows it for its full time
  // again.
  state.document.status_time = toolkit::Clock::now();
}

}  // namespace tolvarine::client::app
