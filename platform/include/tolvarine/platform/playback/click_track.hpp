#pragma once
// The click player of the metronome and of a metric ruler's playback: core's
// looping click state with the default output stream beside it, or, when the
// audio output mode says no device is to be used, its simulated clock.
//
// The UI thread owns the handle and reads it with the functions of
// core/playback/ruler_playback.hpp; dropping it closes the stream.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/playback/ruler_playback.hpp"
#include "tolvarine/platform/audio/stream.hpp"

namespace tolvarine::platform {

struct RulerPlayer : core::RulerPlayback {
  // Present only when a device plays; declared after the shared state's
  // holder so that the stream closes first.
  std::optional<audio::AudioStream> stream;
};

// Opens a player for `pattern` at `bpm`: mode 1 a simulated clock at 48000
// samples a second that starts at `now()` (the steady clock when empty) and
// cannot fail; mode 0 the default output device at its own rate; any other
// mode fails with kNoOutputDevice. Device failures come with the click
// track's texts.
Result<RulerPlayer, std::string> start_click_track(std::uint8_t audio_output_mode, const core::ClickPattern& pattern,
                                                   std::uint16_t bpm,
                                                   const std::function<core::PlayerTime()>& now = {});

}  // namespace tolvarine::platform
