#include "tolvarine/client/playback/stream_failures.hpp"

#include <optional>
#include <string>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/playback/tape_playback.hpp"
#include "tolvarine/client/ruler_playback/click_track.hpp"

namespace tolvarine::client::app {
namespace {

template <class Player>
std::optional<std::string> failure_of(const Player& player) {
  return player.stream ? player.stream->failure() : std::nullopt;
}

// Drops the player when its stream failed; the reason, once.
template <class Player>
void check(std::optional<Player>& slot, std::optional<std::string>& why) {
  if (!slot) return;
  if (auto failure = failure_of(*slot)) {
    slot.reset();
    if (!why) why = std::move(failure);
  }
}

}  // namespace

bool stop_failed_players(AppState& state) {
  std::optional<std::string> why;
  check(app::record_of<app::ScorePlaybackRecord>(state).slot.player, why);
  check(app::record_of<app::NotePlayersRecord>(state).staff.player, why);
  check(app::record_of<app::NotePlayersRecord>(state).chord.player, why);
  check(app::record_of<app::AuditionRecord>(state).player, why);
  check(app::record_of<app::AuditionRecord>(state).note_player, why);
  check(app::record_of<app::HiddenTapePlayback>(state).player, why);
  check(app::record_of<app::RulerPlaybackRecord>(state).player, why);
  if (auto& p = app::record_of<app::AudioNotesRecord>(state).player; p) {
    if (auto failure = failure_of(*p)) {
      p.reset();
      app::record_of<app::AudioNotesRecord>(state).now_playing.reset();
      if (!why) why = std::move(failure);
    }
  }
  if (!why) return false;
  set_status_text(state, std::string(kPlaybackStoppedStatus) + *why);
  return true;
}

}  // namespace tolvarine::client::app
