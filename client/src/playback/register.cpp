#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/playback/page_press.hpp"
#include "tolvarine/client/playback/playheads.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/playback/stream_failures.hpp"
#include "tolvarine/client/registry/page_marks.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/tools/page_canvas.hpp"
#include "tolvarine/platform/playback/score_player.hpp"

namespace tolvarine::client {

void register_playback(registry::Registry& r) {
  // A player's render worker ends before its next chunk once the player is gone.
  r.document_step(registry::DocumentMoment::Exit, [](app::AppState& state) {
    app::record_of<app::ScorePlaybackRecord>(state).slot.player.reset();
    platform::wait_for_render_workers();
  });

  using app::AppState;
  using registry::FrameOutputs;
  using toolkit::Context;
  r.page_input(tools::kScorePlaybackInput, app::playback_press);
  registry::add_page_layer({34, "score playback marks", paint::paint_score_playback_marks});
  r.stage("score playback", [](AppState& s, Context& c, FrameOutputs&) {
    // Players whose device ended their stream stop first, with the reason shown.
    if (app::stop_failed_players(s)) c.request_repaint();
    app::step_score_playback(s, c);
  });
  r.stage("note players", [](AppState& s, Context& c, FrameOutputs&) { app::step_note_players(s, c); });
}

}  // namespace tolvarine::client
