#pragma once
// The audio notes' part of the application state: the recording running
// (at most one) with the place its note will be pinned to, and the player
// of the note being heard (at most one) with the note's id.

#include <memory>
#include <optional>
#include <string>

#include "tolvarine/client/tools/tool_state.hpp"
#include "tolvarine/platform/audio_notes/player.hpp"
#include "tolvarine/platform/audio_notes/recording.hpp"

namespace tolvarine::client::app {

struct AudioNotesRecord {
  std::unique_ptr<platform::audio_notes::AudioRecorder> recorder;
  // The page and normalised point the note being recorded goes to.
  std::optional<tools::PagePoint> pending_pin;
  std::unique_ptr<platform::audio_notes::AudioNotePlayer> player;
  std::optional<std::string> playing_note_id;
};

}  // namespace tolvarine::client::app
