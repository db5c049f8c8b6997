#pragma once
// The audio notes' part of the application state: the recording running
// (at most one) with the place its pin will go to or the pin it answers,
// the player of the pin or take being heard (at most one), and the pin whose
// panel is open with its teacher-note drafts.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/tools/tool_state.hpp"
#include "tolvarine/platform/audio_notes/player.hpp"
#include "tolvarine/platform/audio_notes/recording.hpp"

namespace tolvarine::client::app {

// A clip that can play: an audio pin (keyed by its id) or an echo take
// (keyed by its take key).
struct AudioItemRef {
  enum class Kind : std::uint8_t { Pin = 0, Take = 1 };
  Kind kind = Kind::Pin;
  std::string key;
  friend bool operator==(const AudioItemRef&, const AudioItemRef&) = default;
};

// The pin whose panel is open: its id, the screen point the panel opens at,
// and the teacher-note drafts of its takes (take key -> text), kept from
// frame to frame and dropped with the panel.
struct OpenAudioPin {
  std::string pin_id;
  base::Point at;
  std::unordered_map<std::string, std::string> drafts;
  friend bool operator==(const OpenAudioPin&, const OpenAudioPin&) = default;
};

struct AudioNotesRecord {
  std::unique_ptr<platform::audio_notes::AudioRecorder> recorder;
  // The page and normalised point the pin being recorded goes to.
  std::optional<tools::PagePoint> pending_pin;
  // The pin a take is being recorded for; none while a pin is recorded.
  std::optional<std::string> take_recording_pin;
  std::unique_ptr<platform::audio_notes::AudioNotePlayer> player;
  // What `player` plays; set and cleared with it.
  std::optional<AudioItemRef> now_playing;
  std::optional<OpenAudioPin> open_pin;
};

}  // namespace tolvarine::client::app
