/*
 * Removes players whose stream has failed and puts the reason in the status text. It returns true
 * if there was one, which the score stage uses to ask for a repaint.
 */
#include "tolvarine/client/playback/stream_failures.hpp"

#include <optional>
#include <string>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/playback/tape_playback.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/ruler_playback/click_track.hpp"

namespace tolvarine::client::playback {
bool stop_failed_players(app::AppState& state) {
  std::optional<std::string> why;
  drop_if_failed(app::record_of<playback::ScorePlaybackRecord>(state).slot.player, why);
  drop_if_failed(app::record_of<playback::NotePlayersRecord>(state).staff.player, why);
  drop_if_failed(app::record_of<playback::NotePlayersRecord>(state).chord.player, why);
  drop_if_failed(app::record_of<playback::HiddenTapePlayback>(state).player, why);
  drop_if_failed(app::record_of<ruler_playback::RulerPlaybackRecord>(state).player, why);
  // Audio notes also keep what is now playing, which has to be cleared along with the player.
  if (auto& p = app::record_of<audio_notes::AudioNotesRecord>(state).player; p) {
    if (auto failure = failure_of(*p)) {
      p.reset();
      app::record_of<audio_notes::AudioNotesRecord>(state).now_playing.reset();
      if (!why) why = std::move(failure);
    }
  }
  // Each registered check is called even when a reason is already known, since the call may have
  // players of its own to drop. The first reason found is the one shown.
  for (const registry::FailedPlayers& failed : registry::registry().failed_players())
    if (auto reason = failed(state); reason && !why) why = std::move(reason);
  if (!why) return false;
  app::set_status_text(state, std::string(kPlaybackStoppedStatus) + *why);
  return true;
}

}  // namespace tolvarine::client::playback
