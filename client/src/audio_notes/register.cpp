#include "tolvarine/client/audio_notes/audio_windows.hpp"
#include "tolvarine/client/audio_notes/pin_panel.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

void register_audio_notes(registry::Registry& r) {
  r.window({"audio recording", frame::audio_recording_window, frame::audio_recording_open});
  // The open pin's panel and the player are tool windows: the board and the
  // tools stay in use.
  r.window({"audio pin", frame::audio_pin_window});
  r.window({"audio player", frame::audio_player_window});
}

}  // namespace tolvarine::client
