// Another member's audition texts: whatever reads as a record must write as
// a text that reads back as the same record (a float too large for 32 bits
// reads as an infinity, which is written as null: those are left out), and a
// chord message carries a text that reads back as its chord.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "tolvarine/core/room/audition_payloads.hpp"

namespace {

using namespace tolvarine::core;

bool finite(const RoomAuditionState& s) {
  if (!std::isfinite(s.speed) || !std::isfinite(s.elapsed_secs)) return false;
  for (const auto& k : s.keyframes)
    for (float f : {k.t_secs, k.end_secs, k.x, k.y, k.y_top, k.y_bottom, k.band_top, k.band_bottom})
      if (!std::isfinite(f)) return false;
  return true;
}

bool finite(const RoomAuditionNoteTap& t) {
  return std::isfinite(t.waypoint_x) && std::isfinite(t.waypoint_y) && std::isfinite(t.onset_secs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto state = decode_audition_state(text); state && finite(*state))
    if (decode_audition_state(encode_audition_state(*state)) != state) std::abort();
  if (auto tap = decode_note_tap(text); tap && finite(*tap))
    if (decode_note_tap(encode_note_tap(*tap)) != tap) std::abort();
  if (auto chord = decode_chord_audition(text)) {
    if (decode_chord_audition(encode_chord_audition(*chord)) != chord) std::abort();
    auto message = chord_audition_message("ROOM", text);
    if (!message) std::abort();
    if (decode_chord_audition(std::get<msg::ChordAudition>(*message).chord_json) != chord) std::abort();
  }
  (void)decode_metronome_pulse(text);
  return 0;
}
