#pragma once
// The passage audition tool's page of the panel: play or pause, stop, the
// instrument, the speed, the note names, the base tempo, whether doubtful
// bars play, who hears it in a room the user hosts, and the selection's line
// (its summary, or how to make one).
// The page only reports what the user asked for; the section carries the
// requests out in a fixed order: the settings stored and saved, the passage
// re-timed or prepared again, the player started, paused or stopped.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/playback/score_audio.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::audition {

struct AuditionPageInputs {
  bool playing = false;
  bool ready = false;           // a passage that can play is prepared
  bool player_present = false;  // playing or paused
  core::PlaybackInstrument effective_instrument = core::PlaybackInstrument::Piano;
  std::optional<core::PlaybackInstrument> instrument_setting;  // none: Auto
  float speed = 1.0f;
  bool solfege = false;
  std::uint16_t tempo = 100;
  bool play_doubtful = true;
  bool has_selection = false;
  std::optional<std::string> summary;
  std::vector<std::string> summary_lines;  // shown on hover while doubtful bars play
  bool hosting = false;                    // the user hosts the joined room
  std::uint8_t audience = 0;               // 0 "Just me", 1 "Room", 2 "Both"
};

struct AuditionPageRequests {
  bool play = false;
  bool stop = false;
  bool clear = false;
  // Auto (none inside) or an instrument.
  std::optional<std::optional<core::PlaybackInstrument>> instrument;
  std::optional<float> speed;
  bool note_format = false;
  std::optional<int> tempo;
  bool doubtful = false;
  std::optional<std::uint8_t> audience;
};

// "0.5x", "0.75x", "1.0x", "1.25x".
std::string playback_speed_label(float speed);

// The page's widgets for one frame.
AuditionPageRequests passage_settings_page(toolkit::Context& context, const AuditionPageInputs& in);

// The inputs read from the state, the page, and its requests carried out.
void passage_section(app::AppState& state, toolkit::Context& context);

// The settings handlers the requests use (the doubtful bars' switch is the
// playback options', `playback/playback_options.hpp`).
void set_instrument(app::AppState& state, std::optional<core::PlaybackInstrument> instrument);
// The note names the audition shows, saved when they changed; a prepared
// passage takes them at once either way.
void set_note_format(app::AppState& state, core::NoteNameFormat format);

}  // namespace tolvarine::client::audition
