// The one place that puts every feature's record together: a new state gets
// each record here, in this order (they are destroyed in the reverse one),
// with its first values from the state's settings. A feature with a record
// of its own adds one line here.
#include <memory>

#include "tolvarine/client/account/state.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/bar_fixer/inspector/record.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/chrome/rail/favorites.hpp"
#include "tolvarine/client/comments/comment_pins.hpp"
#include "tolvarine/client/exports/annotated_pdf/options_dialog.hpp"
#include "tolvarine/client/frame/window_state.hpp"
#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/metronome/engine.hpp"
#include "tolvarine/client/page_additions/record.hpp"
#include "tolvarine/client/pdf_search/record.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/playback/tape_playback.hpp"
#include "tolvarine/client/preferences/state.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/ruler_playback/click_track.hpp"
#include "tolvarine/client/score_map/score_map.hpp"
#include "tolvarine/client/timeline/state.hpp"
#include "tolvarine/client/transposition/state.hpp"

namespace tolvarine::client {
namespace test_driver {
struct CrossTestDriver;
}
namespace exports {
struct ExportDialogState;
}
namespace lessons {
struct LessonsState;
}

void app::compose_state_records(app::AppState& state) {
  auto& r = state.records;
  const auto& config = state.history.config;
  r.add<page_additions::PageAdditionsRecord>();
  r.add<score_map::ScoreMapRecord>();
  r.add<transposition::TranspositionState>();
  r.add<account::AccountUiState>();
  r.add<records::ToolState>().remembered = records::remembered_tools_from_settings(config);
  r.add<records::OverlayState>();
  r.add<records::ToolbarState>().favorites = chrome::favorites_from_settings(config);
  r.add<chrome::MenuRecord>();
  r.add<timeline::TimelineState>();
  r.add<records::BoardRecord>();
  r.add<pdf_search::PdfSearchRecord>();
  r.add<records::PaintState>();
  r.add<comments::CommentPinState>();
  r.add<bar_fixer::BarFixerRecord>();
  r.add<bar_fixer::InspectorRecord>();
  r.add<playback::ScorePlaybackRecord>();
  r.add<metronome::MetronomeRuntime>();
  r.add<ruler_playback::RulerPlaybackRecord>();
  r.add<audition::AuditionRecord>();
  r.add<playback::HiddenTapePlayback>();
  r.add<playback::NotePlayersRecord>();
  r.add<audio_notes::AudioNotesRecord>();
  r.add<hands_free::HandsFreeState>();
  r.add<frame::FrameWindowsRecord>();
  r.add<library::LibraryState>();
  r.add<room_link::RoomsState>();
  r.add<preferences::PreferencesState>();
  // The teaching screens' record (workshops, roster, recap), made on first use.
  r.add<std::shared_ptr<lessons::LessonsState>>();
  // The score export dialog while it is up.
  r.add<std::shared_ptr<exports::ExportDialogState>>();
  r.add<exports::PdfExportRecord>();
  // The scripted test driver, stepped once per frame after the frame body.
  r.add<std::shared_ptr<test_driver::CrossTestDriver>>();
}

}  // namespace tolvarine::client
