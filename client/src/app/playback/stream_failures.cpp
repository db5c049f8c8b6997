/*
 * Finds players whose audio stream has failed, drops them and puts one reason in the status text.
 * The result tells the caller whether a player was dropped.
 */
#include "tolvarine/client/app/playback/stream_failures.hpp"

#include <optional>
#include <string>

#include "tolvarine/client/app/state.hpp"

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
    // The reason is already a copy, so it outlives the player that ends here.
    slot.reset();
    // With several failures in one call the first reason is kept, and the later players are still
    // dropped.
    if (!why) why = std::move(failure);
  }
}

}  // namespace

bool stop_failed_players(AppState& state) {
  std::optional<std::string> why;
  check(state.playback.slot.player, why);
  check(state.note_players.staff.player, why);
  check(state.note_players.chord.player, why);
  check(state.audition.player, why);
  check(state.audition.note_player, why);
  check(state.hidden_tape.player, why);
  check(state.ruler_playback.player, why);
  // Audio notes also keep now_playing, which has to be cleared together with the player.
  if (auto& p = state.audio_notes.player; p) {
    if (auto failure = failure_of(*p)) {
      p.reset();
      state.audio_notes.now_playing.reset();
      if (!why) why = std::move(failure);
    }
  }
  if (!why) return false;
  set_status_text(state, std::string(kPlaybackStoppedStatus) + *why);
  return true;
}

}  // namespace tolvarine::client::app
