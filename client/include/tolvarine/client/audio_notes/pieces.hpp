#pragma once
// What the audio windows share: their floating frame, the title row with
// its close cross, the divider, the play pill and the seek slider, and what
// they show of the player.

#include <string>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/platform/audio_notes/player.hpp"

namespace tolvarine::client::audio_notes {

// The pin's panel and the player window: a tool window at the bottom
// centre, 50 points up, in the theme's modal frame with a softer shadow.
// Call end_modal after the body whatever this answers.
bool begin_audio_window(toolkit::Context& context, const char* id, float width);

// The title at `size` points and, at the row's right end, the close cross;
// true when the cross was clicked.
bool window_header(toolkit::Context& context, std::string_view title, float size, toolkit::Color color);
// A full-width line 1 point high.
void divider(toolkit::Context& context, toolkit::Color color);

// What the windows show of the player: the played fraction, the position
// and the length ("3:07"), and whether it plays (neither paused nor at its
// end).
struct PlayerInfo {
  float fraction = 0;
  std::string position, length;
  bool playing = false;
  bool finished = false;
  friend bool operator==(const PlayerInfo&, const PlayerInfo&) = default;
};
PlayerInfo player_info(platform::audio_notes::AudioNotePlayer& player);

// The small accent pill "⏸" ("Pause") while `playing`, else "▶" ("Play");
// true when clicked.
bool play_pill(toolkit::Context& context, bool playing);
// A slider over the played fraction across the window; true when the user
// moved it.
bool seek_slider(float& fraction);

}  // namespace tolvarine::client::audio_notes
