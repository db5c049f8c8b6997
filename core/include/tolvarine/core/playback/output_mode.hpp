#pragma once
// The audio output mode: the byte of the application state that says what
// sound may use, fixed when the state is built and read by every sound,
// player and recorder as it starts.

#include <cstdint>

namespace tolvarine::core {

// The default output and input devices.
inline constexpr std::uint8_t kAudioDefaultDevices = 0;
// No device: players run on a simulated clock at 48000 Hz.
inline constexpr std::uint8_t kAudioSimulatedClock = 1;
// Any other value: no device may be used at all.

inline constexpr std::uint32_t kSimulatedSampleRate = 48000;

}  // namespace tolvarine::core
