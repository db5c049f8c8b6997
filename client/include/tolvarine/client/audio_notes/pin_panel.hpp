#pragma once
// The open audio pin's panel: who recorded the pin and when, its own clip
// ("Teacher Demo"), one row per echo take with its play pill, its "New"
// mark, its "Delete" button and its teacher note, the seek slider of what
// plays, the record button for a new take and "Close". The panel only draws
// and lists what was clicked; the frame applies the list after it.

#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "tolvarine/client/audio_notes/pieces.hpp"
#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/markup/doc/echo_takes.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::audio_notes {

// What the frame gathers for the panel each frame.
struct PinPanelInput {
  std::string pin_id;
  std::string author;
  std::optional<std::string> time_text;  // "Thu 3:07 PM"
  std::vector<core::EchoTakeRow> takes;  // oldest first
  bool may_record = false;
  bool others_pin = false;
  std::string user;
  std::optional<audio_notes::AudioItemRef> now_playing;
  std::optional<PlayerInfo> player;
};

namespace pin_panel {
struct Play {
  audio_notes::AudioItemRef item;
  friend bool operator==(const Play&, const Play&) = default;
};
struct RecordTake {
  friend bool operator==(const RecordTake&, const RecordTake&) = default;
};
struct DeleteTake {
  std::string key;
  friend bool operator==(const DeleteTake&, const DeleteTake&) = default;
};
struct SaveNote {
  std::string key, text;
  friend bool operator==(const SaveNote&, const SaveNote&) = default;
};
struct TogglePause {
  friend bool operator==(const TogglePause&, const TogglePause&) = default;
};
struct Seek {
  float fraction = 0;
  friend bool operator==(const Seek&, const Seek&) = default;
};
struct Close {
  friend bool operator==(const Close&, const Close&) = default;
};
}  // namespace pin_panel
using PinPanelAction = std::variant<pin_panel::Play, pin_panel::RecordTake, pin_panel::DeleteTake, pin_panel::SaveNote,
                                    pin_panel::TogglePause, pin_panel::Seek, pin_panel::Close>;

// The take notes being typed, by take key.
using TakeNoteDrafts = std::unordered_map<std::string, std::string>;

// Draws the panel's body; a take's draft starts as its note. Appends the
// clicks to `actions` in the order they came.
void audio_pin_panel(toolkit::Context& context, const PinPanelInput& input, TakeNoteDrafts& drafts,
                     std::vector<PinPanelAction>& actions);

// The panel's inputs for the pin `pin_id`; none when the pin is gone.
std::optional<PinPanelInput> pin_panel_input(app::AppState& state, const std::string& pin_id);
// Carries out the panel's actions in order; true when the markup changed.
bool apply_pin_panel_actions(app::AppState& state, const std::vector<PinPanelAction>& actions);

// The window of the open pin, while no recording runs: closed when its pin
// is gone, else drawn, its drafts kept and its actions carried out.
void audio_pin_window(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::audio_notes
