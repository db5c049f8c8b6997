#pragma once
// The beat glow: the window's edges light on each beat and fade within 180 ms.

#include <optional>

#include "tolvarine/core/settings/metronome.hpp"

namespace tolvarine::core {

struct BeatGlow {
  float intensity = 0;  // 0 to 0.75
  bool left = false;
  bool right = false;
  bool top = false;
  bool bottom = false;
  friend bool operator==(const BeatGlow&, const BeatGlow&) = default;
};

// The glow at `phase` (0..1) of the pulse cycle, none when dark. The downbeat
// lights all four edges at up to 0.75; other beats light the left edge (even
// beats) or the right one (odd beats) at up to 0.45. With the glow muted in
// silence, silent bars and beats that do not click stay dark, and in offbeat
// mode the glow follows the offbeat clicks.
std::optional<BeatGlow> beat_glow(double phase, const MetronomeConfig& config);

}  // namespace tolvarine::core
