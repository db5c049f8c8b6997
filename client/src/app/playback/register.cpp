#include "tolvarine/client/app/playback/note_players.hpp"
#include "tolvarine/client/app/playback/score_playback.hpp"
#include "tolvarine/client/app/playback/stream_failures.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

void register_playback(registry::Registry& r) {
  using app::AppState;
  using registry::FrameOutputs;
  using toolkit::Context;
  r.stage("score playback", [](AppState& s, Context& c, FrameOutputs&) {
    // Players whose device ended their stream stop first, with the reason shown.
    if (app::stop_failed_players(s)) c.request_repaint();
    app::step_score_playback(s, c);
  });
  r.stage("note players", [](AppState& s, Context& c, FrameOutputs&) { app::step_note_players(s, c); });
}

}  // namespace tolvarine::client
