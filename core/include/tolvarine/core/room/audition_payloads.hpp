#pragma once
// The JSON texts a room audition travels in: the state of an auditioned
// passage, a tapped note and an auditioned chord. Written compact with their
// keys in field order; read strictly (an object with its keys in any order,
// unknown keys skipped, or an array of the values in field order; a repeated
// or missing key, a wrong type or a number beyond its field fails).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/core/markup/score_dial.hpp"
#include "tolvarine/core/playback/score_audio.hpp"
#include "tolvarine/core/records/music.hpp"
#include "tolvarine/core/room/message.hpp"
#include "tolvarine/core/settings/metronome.hpp"
#include "tolvarine/core/settings/values.hpp"

namespace tolvarine::core {

using AuditionInstrument = AuditionInstrumentKind;

struct RoomAuditionState {
  std::string sender;
  bool running = false;
  bool is_paused = false;
  std::uint16_t bpm = 0;
  float speed = 0;
  AuditionInstrument instrument = AuditionInstrument::ClassicalGuitar;
  std::vector<ScoreNote> notes;
  std::vector<DialKeyframe> keyframes;
  std::uint64_t page_index = 0;
  float elapsed_secs = 0;
  friend bool operator==(const RoomAuditionState&, const RoomAuditionState&) = default;
};

struct RoomAuditionNoteTap {
  std::string sender;
  std::uint64_t page_index = 0;
  std::uint8_t midi = 0;
  std::string pitch_name;
  float waypoint_x = 0;
  float waypoint_y = 0;
  AuditionInstrument instrument = AuditionInstrument::ClassicalGuitar;
  float onset_secs = 0;
  friend bool operator==(const RoomAuditionNoteTap&, const RoomAuditionNoteTap&) = default;
};

struct RoomChordAudition {
  std::string sender;
  std::string chord_id;
  std::uint16_t page_index = 0;
  std::vector<std::uint8_t> midis;
  AuditionInstrument instrument = AuditionInstrument::ClassicalGuitar;
  std::string label;
  friend bool operator==(const RoomChordAudition&, const RoomChordAudition&) = default;
};

std::string encode_audition_state(const RoomAuditionState& state);
std::string encode_note_tap(const RoomAuditionNoteTap& tap);
std::string encode_chord_audition(const RoomChordAudition& chord);

base::json::Result<RoomAuditionState> parse_audition_state(std::string_view text);
base::json::Result<RoomAuditionNoteTap> parse_note_tap(std::string_view text);
base::json::Result<RoomChordAudition> parse_chord_audition(std::string_view text);

// What the pump takes: none for a text that does not parse (and a chord without notes).
std::optional<RoomAuditionState> decode_audition_state(std::string_view text);
std::optional<RoomAuditionNoteTap> decode_note_tap(std::string_view text);
std::optional<RoomChordAudition> decode_chord_audition(std::string_view text);
// The room's pulse trainer, brought into range; the defaults when the text does not parse.
PulseStrengtheningConfig decode_metronome_pulse(std::string_view text);

// The chord_json of a chord stamp auditioned by `sender`.
std::string chord_audition_for_stamp(const ChordStampData& stamp, std::string_view sender,
                                     AuditionInstrument instrument);
// The ChordAudition message of a chord_json: its record written again; none
// when it does not parse or has no notes (nothing is then sent).
std::optional<MessagePayload> chord_audition_message(std::string_view room_code, std::string_view chord_json);

}  // namespace tolvarine::core
