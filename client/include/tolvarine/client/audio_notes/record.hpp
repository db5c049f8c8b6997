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
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/markup/doc/echo_takes.hpp"
#include "tolvarine/platform/audio_notes/player.hpp"
#include "tolvarine/platform/audio_notes/recording.hpp"

namespace tolvarine::client::audio_notes {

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

// The open pin as its panel shows it, read from the markup document once
// and again only when what it was read from changes: the document (which
// one, and its change count), the pin, the local user, the room role and
// the local offset from UTC. The take rows keep no audio.
struct PinPanelRows {
  std::weak_ptr<const crdt::Doc> doc;
  std::uint64_t change_count = 0;
  std::string pin_id;
  std::string user;
  core::RoomRole role = core::RoomRole::NotInRoom;
  std::int32_t utc_offset_minutes = 0;
  // What was read: no author when the pin is missing or does not decode.
  std::optional<std::string> author;
  std::optional<std::string> time_text;
  std::vector<core::EchoTakeRow> takes;  // oldest first
};

struct AudioNotesRecord {
  std::unique_ptr<platform::audio_notes::AudioRecorder> recorder;
  // The page and normalised point the pin being recorded goes to.
  std::optional<records::PagePoint> pending_pin;
  // The pin a take is being recorded for; none while a pin is recorded.
  std::optional<std::string> take_recording_pin;
  std::unique_ptr<platform::audio_notes::AudioNotePlayer> player;
  // What `player` plays; set and cleared with it.
  std::optional<AudioItemRef> now_playing;
  std::optional<OpenAudioPin> open_pin;
  // The rows of `open_pin`'s panel; dropped with the panel.
  std::optional<PinPanelRows> pin_rows;
};

}  // namespace tolvarine::client::audio_notes
