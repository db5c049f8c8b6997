// The metronome engine: starting and stopping the local metronome, settings
// changes handed to the running click track, tempo steps, and the tick that
// counts bars and moves the tempo ramp every frame.

#include "tolvarine/client/metronome/engine.hpp"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/metronome/room_sharing.hpp"
#include "tolvarine/client/ruler_playback/click_track.hpp"
#include "tolvarine/core/metronome/pattern.hpp"
#include "tolvarine/core/metronome/tempo.hpp"
#include "tolvarine/core/playback/output_mode.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::client::metronome {
namespace {

using core::MetronomeMode;

// A clock set in the record takes precedence. open_click_track hands the same one to the player,
// so ramp time and click time share a source.
core::PlayerTime metronome_now(const MetronomeRuntime& m) { return m.now ? m.now() : std::chrono::steady_clock::now(); }

// Leaves the current track alone and returns the new one or an error text, so callers can test the
// result before replacing anything.
Result<platform::RulerPlayer, std::string> open_click_track(app::AppState& state, const core::ClickPattern& pattern,
                                                            std::uint16_t bpm) {
  // A host playing for the members only keeps time on a silent clock.
  const std::uint8_t mode = host_click_is_silent(state) ? core::kAudioSimulatedClock : state.audio_output_mode;
  return platform::start_ruler_player(mode, pattern, bpm, app::record_of<metronome::MetronomeRuntime>(state).now);
}

// The room hears of every change of a shared metronome.
void tell_room(app::AppState& state) {
  broadcast_state(state,
                  app::record_of<metronome::MetronomeRuntime>(state).audience != core::MetronomeAudience::JustMe);
}

// The ramp counts again from `tempo`, now.
void restart_ramp(app::AppState& state, std::uint16_t tempo) {
  // The clock, base tempo and bar count are the ramp's inputs and must restart together. Clearing
  // live_tempo makes tempo_in_force fall back to the saved bpm, so `tempo` should already be
  // saved. The click track is not touched.
  MetronomeRuntime& m = app::record_of<metronome::MetronomeRuntime>(state);
  m.ramp_clock = metronome_now(m);
  m.ramp_base_tempo = tempo;
  m.ramp_bars = 0;
  m.live_tempo.reset();
}

void apply_tempo_ramp(app::AppState& state, const core::MetronomeConfig& settings, std::uint64_t elapsed_ms) {
  MetronomeRuntime& m = app::record_of<metronome::MetronomeRuntime>(state);
  // Worked out from the base tempo and the totals since the restart, not from the last result, so
  // calling it again with the same counts gives the same tempo.
  const std::uint16_t next = core::ramp_bpm(m.ramp_base_tempo, settings.step, settings.ramp, m.ramp_bars, elapsed_ms);
  // Without this return, every frame would rebuild the pattern and message the room.
  if (next == tempo_in_force(state)) return;
  // Set before the retarget, which reads it through tempo_in_force. The ramp's tempo is not
  // written to the saved settings.
  m.live_tempo = next;
  retarget_click_track(state);
  tell_room(state);
}

// Dropping live_tempo means the next start begins at the saved bpm and not where the ramp had got
// to. Telling the room is left to the caller.
void stop_local_metronome(MetronomeRuntime& m) {
  m.click_track.reset();
  m.mode = MetronomeMode::Stopped;
  m.ramp_clock.reset();
  m.bars_since_start = 0;
  m.live_tempo.reset();
  m.ramp_bars = 0;
  m.last_phase = 0;
  m.ramp_base_tempo = 0;
}

}  // namespace

core::MetronomeConfig saved_config(const app::AppState& state) { return saved_config(state.history.config); }

// Sanitizes on every read, so callers get a corrected configuration even when the stored one is
// out of range.
core::MetronomeConfig saved_config(const core::HistoryConfig& settings) {
  return core::sanitize_metronome_config(settings.metronome);
}

// While following, the room's bpm counts and live_tempo is ignored; otherwise the ramp's tempo
// comes before the saved one. Following without a usable room state also falls back to the saved
// bpm.
std::uint16_t tempo_in_force(const app::AppState& state) {
  const MetronomeRuntime& m = app::record_of<metronome::MetronomeRuntime>(state);
  if (m.mode == MetronomeMode::Following) {
    if (auto room = core::metronome_state_from_room(m.room)) return room->bpm;
  } else if (m.live_tempo) {
    return *m.live_tempo;
  }
  return saved_config(state).bpm;
}

// False while following a room's metronome, even though a click track is open then.
bool running_here(const app::AppState& state) {
  return app::record_of<metronome::MetronomeRuntime>(state).mode == MetronomeMode::Local;
}

void silence_metronome(app::AppState& state) {
  MetronomeRuntime& m = app::record_of<metronome::MetronomeRuntime>(state);
  if (m.mode == MetronomeMode::Local) {
    stop_local_metronome(m);
  } else if (m.mode == MetronomeMode::Following) {
    // Ending a followed metronome also marks it muted, which is what makes the room banner offer
    // Rejoin.
    m.room.muted = true;
    m.click_track.reset();
    m.mode = MetronomeMode::Stopped;
  }
}

void start_local(app::AppState& state) {
  MetronomeRuntime& m = app::record_of<metronome::MetronomeRuntime>(state);
  // The metronome and a metric ruler never sound together.
  ruler_playback::stop_ruler_click_track(state);
  // Playing one's own metronome silences the room owner's here.
  if (m.mode == MetronomeMode::Following) {
    // Done before the new track is opened, so a failure below leaves the mode Stopped and not
    // Following without a track.
    m.room.muted = true;
    m.click_track.reset();
    m.mode = MetronomeMode::Stopped;
  } else if (!m.room.muted && m.room.state.user && m.room.state.running &&
             m.room.state.audience != core::MetronomeAudience::JustMe) {
    // Covers a shared metronome that is running in the room but is not being followed here at the
    // moment.
    m.room.muted = true;
  }
  const core::MetronomeConfig settings = saved_config(state);
  auto track = open_click_track(state, core::build_click_pattern(settings), settings.bpm);
  // On failure the mode, the counters and the room are left as they are, and the user sees the
  // error in the status text.
  if (!track) {
    app::set_status_text(state, "⚠️ " + track.error());
    return;
  }
  m.click_track.emplace(std::move(*track));
  m.mode = MetronomeMode::Local;
  m.bars_since_start = 0;
  m.last_phase = 0;
  restart_ramp(state, settings.bpm);
  // The list of members who muted belongs to the previous run; the host's banner starts empty
  // again.
  m.room.muted_by.clear();
  tell_room(state);
}

// Only a local metronome is stopped here. While following a room, the toggle starts the user's own
// instead.
void toggle_metronome(app::AppState& state) {
  if (app::record_of<metronome::MetronomeRuntime>(state).mode == MetronomeMode::Local) {
    stop_local_metronome(app::record_of<metronome::MetronomeRuntime>(state));
    tell_room(state);
    return;
  }
  start_local(state);
}

void retarget_click_track(app::AppState& state) {
  MetronomeRuntime& m = app::record_of<metronome::MetronomeRuntime>(state);
  if (!m.click_track) return;
  const std::uint16_t tempo = tempo_in_force(state);
  core::MetronomeConfig settings = saved_config(state);
  // Only the local copy is changed: the pattern and the tempo passed beside it must agree, while
  // the saved bpm stays as it is.
  settings.bpm = tempo;
  core::ruler_player_set_pattern(*m.click_track, core::build_click_pattern(settings), tempo);
}

void set_metronome_config(app::AppState& state, core::MetronomeConfig config) {
  const core::MetronomeConfig next = core::sanitize_metronome_config(config);
  // Read before the assignment below, since the restart checks need the settings as they were.
  const core::MetronomeConfig old = saved_config(state);
  state.history.config.metronome = next;
  // A settings file that cannot be written keeps the change for this run.
  (void)core::save_history_config(state.history);
  MetronomeRuntime& m = app::record_of<metronome::MetronomeRuntime>(state);
  // Stopped or following, the change is only saved; start_local reads it on the next start.
  if (m.mode != MetronomeMode::Local) return;
  tell_room(state);
  // Comes before the tempo is read below. A restart clears live_tempo, so the new bpm is played;
  // without one, the ramp's current tempo carries on.
  if (core::ramp_restart_needed(old, next)) restart_ramp(state, next.bpm);
  if (!core::click_restart_needed(old, next)) {
    retarget_click_track(state);
    return;
  }
  core::MetronomeConfig played = next;
  played.bpm = tempo_in_force(state);
  // A track that cannot be opened leaves the old one playing.
  auto track = open_click_track(state, core::build_click_pattern(played), played.bpm);
  if (!track) return;
  m.click_track.emplace(std::move(*track));
  // The old phase belongs to the replaced track and could be mistaken for crossed bars. ramp_bars
  // is kept, so the ramp does not lose its progress.
  m.last_phase = 0;
  m.bars_since_start = 0;
}

// Returns the first written meter in page order. A measure's partial reading is used only when it
// has no full one, and a meter of 0 beats is skipped.
std::optional<std::uint8_t> score_meter_beats(const score_reader::Carried& reading) {
  for (const auto& page : reading.pages)
    for (const auto& measure : page.measures) {
      const score_reader::MeasureMusic* music = measure.music ? &*measure.music : nullptr;
      if (!music && measure.partial) music = &*measure.partial;
      if (!music || !music->written.meter || music->written.meter->beats == 0) continue;
      // Capped before the cast to eight bits: 15 beats give 12, and 256 cannot wrap to 0.
      return static_cast<std::uint8_t>(std::min<std::uint32_t>(music->written.meter->beats, 12));
    }
  return std::nullopt;
}

void follow_score_meter(app::AppState& state, std::uint64_t score, const score_reader::Carried& reading) {
  MetronomeRuntime& m = app::record_of<metronome::MetronomeRuntime>(state);
  // Each score sets the beats once, so a later change by the user is not overwritten when the same
  // score is read again.
  if (m.meter_taken_from == score) return;
  const std::optional<std::uint8_t> beats = score_meter_beats(reading);
  // The score is not marked yet, so a later reading that does contain a meter can still be used.
  if (!beats) return;
  m.meter_taken_from = score;
  core::MetronomeConfig config = saved_config(state);
  if (config.beats == *beats) return;
  config.beats = *beats;
  set_metronome_config(state, config);
}

void nudge_tempo(app::AppState& state, int direction) {
  core::MetronomeConfig settings = saved_config(state);
  // Steps from the tempo being heard: if a ramp has gone from 100 to 112, the press starts at 112.
  // The result becomes the saved bpm.
  const std::uint16_t next = core::step_tempo(tempo_in_force(state), settings.step, direction < 0);
  settings.bpm = next;
  set_metronome_config(state, settings);
  if (app::record_of<metronome::MetronomeRuntime>(state).mode != MetronomeMode::Local) return;
  restart_ramp(state, next);
  // The track may still play the ramp's tempo when the step landed on the
  // saved bpm.
  retarget_click_track(state);
}

// Returns 0 without a track or settings. Otherwise it finds the bar being played and asks for its
// status, using the room's settings while following and the saved ones for a local metronome.
std::uint8_t pulse_status(app::AppState& state) {
  MetronomeRuntime& m = app::record_of<metronome::MetronomeRuntime>(state);
  if (!m.click_track) return 0;
  std::optional<core::MetronomeConfig> settings;
  if (m.mode == MetronomeMode::Local) settings = saved_config(state);
  if (m.mode == MetronomeMode::Following) settings = core::metronome_state_from_room(m.room);
  if (!settings) return 0;
  // The tempo is taken from the track itself, so the bar index matches what is playing.
  settings->bpm = core::click_track_tempo(*m.click_track);
  const std::uint32_t bar = core::cycle_bar_index(core::ruler_player_position(*m.click_track), *settings);
  return core::pulse_bar_status(bar, settings->pulse);
}

void metronome_tick(app::AppState& state, toolkit::Context& context) {
  MetronomeRuntime& m = app::record_of<metronome::MetronomeRuntime>(state);
  // Outside a room there is nothing to follow, so a followed track is dropped and the room's
  // record is cleared.
  if (!app::is_room(state.document)) {
    if (m.mode == MetronomeMode::Following) {
      m.click_track.reset();
      m.mode = MetronomeMode::Stopped;
    }
    core::clear_room_metronome(m.room);
  }
  if (m.mode == MetronomeMode::Local) {
    const core::MetronomeConfig settings = saved_config(state);
    const float phase = m.click_track ? core::ruler_player_position(*m.click_track) : 0.0f;
    const std::uint32_t crossed = core::bars_crossed(m.last_phase, phase, core::pulse_cycle_bars(settings.pulse));
    m.last_phase = phase;
    std::uint64_t elapsed_ms = 0;
    if (m.ramp_clock) {
      const auto since = metronome_now(m) - *m.ramp_clock;
      // A negative difference would turn into a huge unsigned number and push the ramp far ahead,
      // so it counts as 0.
      elapsed_ms = since.count() > 0 ? static_cast<std::uint64_t>(
                                           std::chrono::duration_cast<std::chrono::milliseconds>(since).count())
                                     : 0;
    }
    // Bars are applied one by one, so a slow frame that crosses two bars from 4 evaluates the ramp
    // at 5 and then at 6.
    for (std::uint32_t i = 0; i < crossed; ++i) {
      ++m.ramp_bars;
      ++m.bars_since_start;
      apply_tempo_ramp(state, settings, elapsed_ms);
    }
    // The members' click tracks keep in step with each new bar.
    if (crossed > 0) tell_room(state);
    // A ramp counted in seconds moves between bar boundaries too.
    apply_tempo_ramp(state, settings, elapsed_ms);
  }
  if (app::is_room(state.document)) apply_metronome_state(state);
  // Asks for about 60 frames a second while a track is open, because bars are counted and the ramp
  // moves only when this tick runs.
  if (m.click_track) context.request_repaint_after(std::chrono::milliseconds(16));
}

}  // namespace tolvarine::client::metronome
