#pragma once
// The voice readings of the bars read last, given again for the same bar.
// A staff is read again one way after another (other dots, other tuplets,
// rests added), and most of its bars come back with the very items, pitches
// and settings of the reading before: those are not searched again.

#include "voices/assign.hpp"

namespace tolvarine::score_reader {

// resolve_voices(items, request, pitches), taken from the readings this
// thread made last where one was made of equal items (bit for bit: kind,
// heads and their pitches, value, x and stem), in the same order, with an
// equal request.
VoiceResolution remembered_voices(const VoiceItems& items, const VoiceRequest& request, const HeadPitches& pitches);

}  // namespace tolvarine::score_reader
