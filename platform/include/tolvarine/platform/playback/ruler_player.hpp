#pragma once
// The click player on a device: a ClickPattern looped at a tempo
// (core/click_track/ruler_player.hpp) streamed to the default output device,
// or, when the audio output mode says no device is to be used, run on a
// simulated clock at 48000 samples per second that moves on whenever the
// player is asked for its position or given a new pattern.
//
// The UI thread owns the handle; dropping it closes the stream.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/click_track/ruler_player.hpp"
#include "tolvarine/platform/audio/stream.hpp"

namespace tolvarine::platform {

struct RulerPlayer : core::RulerPlayback {
  // Present only when a device plays; declared after the shared state's
  // holder so that the stream closes first.
  std::optional<audio::AudioStream> stream;
};

// Starts looping `pattern` at `bpm` (clamped to 40..240), for a metric
// ruler or the metronome. Fails with the click track's device texts, or with
// kNoOutputDevice for an audio output mode other than 0 and 1. In mode 1 the
// simulated clock starts at `now()` (the steady clock when empty).
Result<RulerPlayer, std::string> start_ruler_player(std::uint8_t audio_output_mode, core::ClickPattern pattern,
                                                    std::uint16_t bpm, std::function<core::PlayerTime()> now = {});

}  // namespace tolvarine::platform
