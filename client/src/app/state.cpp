#include "tolvarine/client/app/state.hpp"

#include <filesystem>
#include <random>
#include <tuple>

#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::client::app {
namespace fs = std::filesystem;

namespace {

// Every record of the state that `record_of` hands out, each of its own type.
template <class State>
auto state_records(State& s) {
  return std::tie(s.history, s.document, s.page_additions, s.score_map, s.transposition, s.shell, s.account, s.tools,
                  s.overlays, s.toolbars, s.menus, s.timeline, s.board, s.pdf_search, s.paint, s.comment_pins,
                  s.bar_fixer, s.bar_inspector, s.playback, s.metronome, s.ruler_playback, s.audition, s.hidden_tape,
                  s.note_players, s.audio_notes, s.hands_free, s.windows, s.library, s.rooms, s.preferences,
                  s.pdf_export);
}

}  // namespace

template <class Record>
Record& record_of(AppState& state) {
  return std::get<Record&>(state_records(state));
}

template <class Record>
const Record& record_of(const AppState& state) {
  return std::get<const Record&>(state_records(state));
}

#define TOLVARINE_STATE_RECORD(Record)                  \
  template Record& record_of<Record>(AppState & state); \
  template const Record& record_of<Record>(const AppState& state);
TOLVARINE_STATE_RECORD(core::LoadedSettings)
TOLVARINE_STATE_RECORD(DocumentRecord)
TOLVARINE_STATE_RECORD(PageAdditionsRecord)
TOLVARINE_STATE_RECORD(ScoreMapRecord)
TOLVARINE_STATE_RECORD(TranspositionState)
TOLVARINE_STATE_RECORD(ShellRecord)
TOLVARINE_STATE_RECORD(account::AccountUiState)
TOLVARINE_STATE_RECORD(tools::ToolState)
TOLVARINE_STATE_RECORD(overlays::OverlayState)
TOLVARINE_STATE_RECORD(chrome::ToolbarState)
TOLVARINE_STATE_RECORD(chrome::MenuRecord)
TOLVARINE_STATE_RECORD(TimelineState)
TOLVARINE_STATE_RECORD(board::BoardRecord)
TOLVARINE_STATE_RECORD(frame::PdfSearchRecord)
TOLVARINE_STATE_RECORD(paint::PaintState)
TOLVARINE_STATE_RECORD(paint::CommentPinState)
TOLVARINE_STATE_RECORD(BarFixerRecord)
TOLVARINE_STATE_RECORD(bar_fixer::InspectorRecord)
TOLVARINE_STATE_RECORD(ScorePlaybackRecord)
TOLVARINE_STATE_RECORD(MetronomeRuntime)
TOLVARINE_STATE_RECORD(RulerPlaybackRecord)
TOLVARINE_STATE_RECORD(AuditionRecord)
TOLVARINE_STATE_RECORD(HiddenTapePlayback)
TOLVARINE_STATE_RECORD(NotePlayersRecord)
TOLVARINE_STATE_RECORD(AudioNotesRecord)
TOLVARINE_STATE_RECORD(hands_free::HandsFreeState)
TOLVARINE_STATE_RECORD(frame::FrameWindowsRecord)
TOLVARINE_STATE_RECORD(library::LibraryState)
TOLVARINE_STATE_RECORD(rooms::RoomsState)
TOLVARINE_STATE_RECORD(preferences::PreferencesState)
TOLVARINE_STATE_RECORD(screens::PdfExportRecord)
#undef TOLVARINE_STATE_RECORD

fs::path settings_folder(const fs::path& settings_file) {
  fs::path parent = settings_file.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

DocumentRecord new_document_record() {
  DocumentRecord d;
  reset_markup(d);
  return d;
}

void reset_markup(DocumentRecord& d) {
  d.markup_doc = std::make_shared<crdt::Doc>();
  d.markup_undo = core::new_markup_undo_manager(d.markup_doc);
  d.markup = core::new_markup_state();
  d.mask_flash_tracker = {};
}

bool is_local(const DocumentRecord& d) { return std::holds_alternative<LocalDocument>(d.source); }
bool is_room(const DocumentRecord& d) { return std::holds_alternative<RoomDocument>(d.source); }

core::RoomRole room_role(const DocumentRecord& d) {
  const auto* room = std::get_if<RoomDocument>(&d.source);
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
  state.tools.remembered = tools::remembered_tools_from_settings(state.history.config);
  state.toolbars.favorites = chrome::favorites_from_settings(state.history.config);
  return state;
}

void apply_layout_prefs(AppState& state) {
  const auto& config = state.history.config;
  chrome::apply_toolbar_prefs(state.toolbars, config);
  state.toolbars.show_tool_settings = config.show_tool_settings;
  state.toolbars.show_bottom_bar = config.show_bottom_bar;
  state.toolbars.two_page_cover_page = config.two_page_cover_page;
  state.toolbars.page_view_mode = config.page_view_mode;
}

void set_status_text(AppState& state, std::string text) {
  state.document.status_text = std::move(text);
  state.document.status_time = toolkit::Clock::now();
}

}  // namespace tolvarine::client::app
