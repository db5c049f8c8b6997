#pragma once
// The running metronome: its record in the application state, the click
// track it owns, and the operations behind the metronome bar, the metronome
// key and the Space shortcut. Once per frame the tick counts the bars the
// click track passed, moves the tempo ramp and keeps frames coming while a
// click track exists.
//
// Every read of the saved settings goes through sanitize_metronome_config;
// set_metronome_config is the one writer of them.

#include <cstdint>
#include <functional>
#include <optional>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/metronome/engine.hpp"
#include "tolvarine/core/metronome/room.hpp"
#include "tolvarine/core/settings/metronome.hpp"

#include "tolvarine/platform/playback/ruler_player.hpp"

namespace tolvarine::core {
struct HistoryConfig;
}
namespace tolvarine::score_reader {
struct Carried;
}

namespace tolvarine::client::app {
struct AppState;
}  // namespace tolvarine::client::app

namespace tolvarine::client::metronome {

struct MetronomeRuntime {
  // Present in Local and Following, absent in Stopped.
  std::optional<platform::RulerPlayer> click_track;
  // When the tempo ramp started counting; the ramp fields mean something
  // only in Local.
  std::optional<core::PlayerTime> ramp_clock;
  std::uint64_t bars_since_start = 0;
  // The tempo in force when the ramp moved it away from the saved bpm.
  std::optional<std::uint16_t> live_tempo;
  std::uint32_t ramp_bars = 0;
  float last_phase = 0;  // the click track's position at the last tick
  std::uint16_t ramp_base_tempo = 0;
  // The score (its bytes' fingerprint) whose meter the beats were last set
  // from: each score gives its meter once, after which the user's choice
  // stands.
  std::optional<std::uint64_t> meter_taken_from;
  bool bar_visible = false;  // the metronome bar is shown
  bool pulse_row_open = false;
  core::MetronomeAudience audience = core::MetronomeAudience::JustMe;
  core::MetronomeMode mode = core::MetronomeMode::Stopped;
  // What a live room announced of its owner's metronome.
  core::RoomMetronome room;
  // The clock of the ramp and of a click track on the simulated clock (the
  // steady clock when empty); tests move it by hand.
  std::function<core::PlayerTime()> now;
};

// The saved settings, sanitised.
core::MetronomeConfig saved_config(const app::AppState& state);
core::MetronomeConfig saved_config(const core::HistoryConfig& settings);

// The room owner's tempo while following, else the ramp's live tempo, else
// the saved bpm.
std::uint16_t tempo_in_force(const app::AppState& state);

// The metronome plays here (mode Local).
bool running_here(const app::AppState& state);

// Stops the local metronome when it runs, else starts it.
void toggle_metronome(app::AppState& state);
// Opens the click track with the saved settings; a failure goes to the
// status line with "⚠️ " before it and changes nothing else.
void start_local(app::AppState& state);
// Makes the metronome silent here before another click track starts: a local
// one is stopped, a followed room metronome is muted.
void silence_metronome(app::AppState& state);

// Sanitises, stores and saves the settings; while the metronome runs here,
// hands the change to the click track (restarting it when the beats or the
// pulse trainer changed) and restarts a ramp whose settings changed.
void set_metronome_config(app::AppState& state, core::MetronomeConfig config);

// The beats of the first meter the reading of a score shows (its printed
// numerator, 1 to 12), none when it shows none.
std::optional<std::uint8_t> score_meter_beats(const score_reader::Carried& reading);
// A score's reading has come: the metronome counts the beats of its meter
// (the first time this score's reading comes), as a change of the user's
// would.
void follow_score_meter(app::AppState& state, std::uint64_t score, const score_reader::Carried& reading);

// One tempo step (the saved step) up for +1, down for -1, saved as the bpm;
// a running ramp starts again from it.
void nudge_tempo(app::AppState& state, int direction);

// Hands the tempo in force and the saved pattern to the running click track
// in place.
void retarget_click_track(app::AppState& state);

// 0 without a click track or with the pulse trainer off, 1 while the bar
// playing sounds, 2 while it is silent.
std::uint8_t pulse_status(app::AppState& state);

// The frame's metronome step.
void metronome_tick(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::metronome
