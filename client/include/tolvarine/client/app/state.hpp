#pragma once
// The application state: one record per feature, each declared beside the
// code that uses it, owned by the UI thread.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "tolvarine/client/account/state.hpp"
#include "tolvarine/client/app/audio_notes/record.hpp"
#include "tolvarine/client/app/audition/audition.hpp"
#include "tolvarine/client/app/bar_fixer/record.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/hidden_bars/tape_playback.hpp"
#include "tolvarine/client/app/metronome/engine.hpp"
#include "tolvarine/client/app/page_additions/record.hpp"
#include "tolvarine/client/app/playback/note_players.hpp"
#include "tolvarine/client/app/playback/score_playback.hpp"
#include "tolvarine/client/app/ruler_playback/click_track.hpp"
#include "tolvarine/client/app/score_map/score_map.hpp"
#include "tolvarine/client/app/shell_record.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/app/timeline/state.hpp"
#include "tolvarine/client/app/transposition/state.hpp"
#include "tolvarine/client/bar_fixer/inspector/record.hpp"
#include "tolvarine/client/board/record.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/chrome/toolbars.hpp"
#include "tolvarine/client/frame/pdf_search/record.hpp"
#include "tolvarine/client/frame/window_state.hpp"
#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/overlays/overlay_state.hpp"
#include "tolvarine/client/paint/marks/comment_pins.hpp"
#include "tolvarine/client/paint/paint_state.hpp"
#include "tolvarine/client/preferences/state.hpp"
#include "tolvarine/client/rooms/state.hpp"
#include "tolvarine/client/screens/export/annotated_pdf/options_dialog.hpp"
#include "tolvarine/client/tools/tool_state.hpp"
#include "tolvarine/core/playback/output_mode.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/platform/credentials/store.hpp"

namespace tolvarine::client::test_driver {
struct CrossTestDriver;
}
namespace tolvarine::client::screens {
struct ExportDialogState;
}
namespace tolvarine::client::lessons {
struct LessonsState;
}

namespace tolvarine::client::app {

struct AppState {
  // Made, moved and destroyed in state.cpp, so the records' own constructors
  // and destructors are compiled there once and not in every source that
  // makes, hands over or drops a state.
  AppState();
  AppState(AppState&&);
  AppState& operator=(AppState&&);
  ~AppState();

  core::LoadedSettings history;
  DocumentRecord document;
  PageAdditionsRecord page_additions;
  ScoreMapRecord score_map;
  TranspositionState transposition;
  ShellRecord shell;
  account::AccountUiState account;
  tools::ToolState tools;
  overlays::OverlayState overlays;
  chrome::ToolbarState toolbars;
  chrome::MenuRecord menus;
  TimelineState timeline;
  board::BoardRecord board;
  frame::PdfSearchRecord pdf_search;
  paint::PaintState paint;
  paint::CommentPinState comment_pins;
  BarFixerRecord bar_fixer;
  bar_fixer::InspectorRecord bar_inspector;
  ScorePlaybackRecord playback;
  MetronomeRuntime metronome;
  RulerPlaybackRecord ruler_playback;
  AuditionRecord audition;
  HiddenTapePlayback hidden_tape;
  NotePlayersRecord note_players;
  AudioNotesRecord audio_notes;
  hands_free::HandsFreeState hands_free;
  frame::FrameWindowsRecord windows;
  library::LibraryState library;
  rooms::RoomsState rooms;
  preferences::PreferencesState preferences;
  // The teaching screens' record (workshops, roster, recap), made on first use.
  std::shared_ptr<lessons::LessonsState> lessons;
  std::uint64_t tip_index = 0;  // where the board pills start among their entries
  // What sound may use, read by every sound, player and recorder as it starts:
  // 0 the default devices, 1 no device with players on a simulated clock
  // (core::kAudioSimulatedClock), any other value no device at all.
  std::uint8_t audio_output_mode = core::kAudioDefaultDevices;
  // The score export dialog while it is up; the path a scripted run exports to.
  std::shared_ptr<screens::ExportDialogState> musicxml_dialog;
  std::optional<std::filesystem::path> scripted_export_path;
  screens::PdfExportRecord pdf_export;
  // The latest version the update feed named (the About window shows it).
  std::optional<std::string> latest_known_version;
  // Where the signed-in session is kept between runs (shared with a worker
  // that carries out a request of the account window on it).
  std::shared_ptr<platform::CredentialStore> credentials;
  // The scripted test driver, stepped once per frame after the frame body;
  // the flag keeps the start-up service request from being made.
  std::shared_ptr<test_driver::CrossTestDriver> test_driver;
  bool test_driver_active = false;
  // A scripted test session: its folder, kept for the life of the state.
  std::shared_ptr<const std::filesystem::path> test_session_folder;
  bool test_session = false;
  // The windowless scripted test state: no prompt ever opens.
  bool headless = false;
};

// Builds the state from the settings and the credential store (memory only
// when none is given); touches no GUI and starts no thread.
AppState construct_app_state(core::LoadedSettings settings,
                             std::unique_ptr<platform::CredentialStore> credentials = nullptr);

// Copies the remembered layout of the bars and pages from the settings into
// the state, as a start does.
void apply_layout_prefs(AppState& state);

// The settings folder: the settings file's folder, "." for a bare name.
std::filesystem::path settings_folder(const std::filesystem::path& settings_file);

}  // namespace tolvarine::client::app
