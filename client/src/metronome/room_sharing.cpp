/*
 * Keeps the metronome and the room in step in both directions. The host's side sends tempo, beats
 * and audience through broadcast_state, and set_audience also swaps the local track when its sound
 * must change. A member's side is apply_metronome_state, which starts, retunes or drops the
 * followed track according to the room's state and the mute flag. The functions share the
 * MetronomeRuntime, whose mode tells the user's own click (Local) from the room's (Following).
 */
#include "tolvarine/client/metronome/room_sharing.hpp"

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/metronome/engine.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/ruler_playback/click_track.hpp"
#include "tolvarine/core/metronome/pattern.hpp"
#include "tolvarine/core/metronome/room.hpp"
#include "tolvarine/core/playback/output_mode.hpp"

namespace tolvarine::client::metronome {
namespace {

using core::MetronomeAudience;
using core::MetronomeMode;

bool hosting_joined_room(const app::AppState& state) {
  return app::is_room(state.document) && app::record_of<room_link::RoomsState>(state).live.link.joined() &&
         state.document.room_host;
}

// The click track's sound: a silent clock (no device) while the host plays
// for the members only.
std::uint8_t click_audio_mode(const app::AppState& state) {
  return host_click_is_silent(state) ? core::kAudioSimulatedClock : state.audio_output_mode;
}

}  // namespace

// Both conditions matter: with the Viewers audience but outside a hosted, joined room, the click
// stays audible.
bool host_click_is_silent(const app::AppState& state) {
  return hosting_joined_room(state) &&
         app::record_of<metronome::MetronomeRuntime>(state).audience == MetronomeAudience::Viewers;
}

void set_audience(app::AppState& state, MetronomeAudience audience) {
  MetronomeRuntime& m = app::record_of<metronome::MetronomeRuntime>(state);
  const MetronomeAudience old = m.audience;
  // Stored before the track is rebuilt, because click_audio_mode reads the new audience from the
  // runtime.
  m.audience = audience;
  if (audience == old || m.mode != MetronomeMode::Local) return;
  // True when exactly one of the two audiences is Viewers, the only change that can alter the
  // local sound. Other changes keep the track running and are just broadcast.
  if ((old == MetronomeAudience::Viewers) != (audience == MetronomeAudience::Viewers)) {
    core::MetronomeConfig settings = saved_config(state);
    // The tempo in force may differ from the saved one, and the new track has to carry on at it.
    settings.bpm = tempo_in_force(state);
    auto track = platform::start_ruler_player(click_audio_mode(state), core::build_click_pattern(settings),
                                              settings.bpm, m.now);
    // A track that cannot be opened leaves the old one playing.
    if (track) {
      m.click_track.emplace(std::move(*track));
      // The phase was noted for the replaced track and must not be compared with the new one's.
      m.last_phase = 0;
    }
  }
  broadcast_state(state, true);
}

// Does nothing unless send is set, this user hosts a joined room and a command channel exists.
// Results of the sends are ignored.
void broadcast_state(app::AppState& state, bool send) {
  auto& commands = app::record_of<room_link::RoomsState>(state).connection.commands;
  if (!send || !hosting_joined_room(state) || !commands) return;
  const MetronomeRuntime& m = app::record_of<metronome::MetronomeRuntime>(state);
  const core::MetronomeConfig settings = saved_config(state);
  const std::string& code = app::record_of<room_link::RoomsState>(state).live.link.room_code;
  const std::string& user = state.history.config.username;
  (void)commands.send(core::metronome_pulse_message(code, user, settings.pulse));
  core::msg::MetronomeState message;
  message.room_code = code;
  message.user = user;
  // A click meant for the host alone is reported as not running, so members do not follow it.
  message.running = m.mode == MetronomeMode::Local && m.audience != MetronomeAudience::JustMe;
  message.bpm = tempo_in_force(state);
  message.beats = settings.beats;
  message.sound = settings.sound;
  message.accent = settings.accent;
  message.audience = m.audience;
  // Beats counted from whole bars: 4 beats and 3 bars give 12. The cast comes first so the product
  // is computed in 64 bits.
  message.beat_index = static_cast<std::uint64_t>(settings.beats) * m.bars_since_start;
  (void)commands.send(std::move(message));
}

// Unlike broadcast_state this does not require hosting, since any joined member may mute.
void send_mute(app::AppState& state, bool muted) {
  auto& commands = app::record_of<room_link::RoomsState>(state).connection.commands;
  if (!commands || !app::is_room(state.document) || !app::record_of<room_link::RoomsState>(state).live.link.joined())
    return;
  (void)commands.send(core::msg::MetronomeMute{app::record_of<room_link::RoomsState>(state).live.link.room_code,
                                               state.history.config.username, muted});
}

void toggle_mute(app::AppState& state) {
  MetronomeRuntime& m = app::record_of<metronome::MetronomeRuntime>(state);
  if (m.room.muted) {
    clear_mute(state);
    return;
  }
  m.room.muted = true;
  // Only a followed click is dropped; a member's own Local click plays on while the room is muted.
  if (m.mode == MetronomeMode::Following) {
    m.click_track.reset();
    m.mode = MetronomeMode::Stopped;
  }
  send_mute(state, true);
}

void clear_mute(app::AppState& state) {
  // The room's owner is heard again in place of this member's own click.
  if (app::record_of<metronome::MetronomeRuntime>(state).mode == MetronomeMode::Local) toggle_metronome(state);
  app::record_of<metronome::MetronomeRuntime>(state).room.muted = false;
  send_mute(state, false);
}

// Brings the local track in line with the last known room state. It can be called repeatedly: an
// unchanged tempo and pattern leave the running track alone.
void apply_metronome_state(app::AppState& state) {
  MetronomeRuntime& m = app::record_of<metronome::MetronomeRuntime>(state);
  const std::optional<core::MetronomeConfig> room = core::metronome_state_from_room(m.room);
  // A Local click blocks following, so the room does not take over a metronome the member started.
  const bool follow = room && !m.room.muted && m.room.state.running &&
                      m.room.state.audience != MetronomeAudience::JustMe &&
                      (m.mode == MetronomeMode::Following || m.mode == MetronomeMode::Stopped);
  if (follow) {
    core::ClickPattern pattern = core::build_click_pattern(*room);
    if (!m.click_track) {
      // The ruler's click track is stopped first, so the two do not sound together.
      ruler_playback::stop_ruler_click_track(state);
      auto track = platform::start_ruler_player(state.audio_output_mode, pattern, room->bpm, m.now);
      // The next tick tries again.
      if (!track) return;
      m.click_track.emplace(std::move(*track));
      // Set only once a track exists. After a failed start the mode is unchanged, so the follow
      // test can pass again on a later call.
      m.mode = MetronomeMode::Following;
      return;
    }
    // The place in the cycle stays where it is.
    if (core::click_track_tempo(*m.click_track) != room->bpm || core::click_track_pattern(*m.click_track) != pattern)
      core::ruler_player_set_pattern(*m.click_track, std::move(pattern), room->bpm);
    return;
  }
  // Reached when there is nothing to follow. A Local track is left untouched, as it does not
  // belong to the room.
  if (m.mode == MetronomeMode::Following) {
    m.click_track.reset();
    m.mode = MetronomeMode::Stopped;
  }
}

}  // namespace tolvarine::client::metronome
