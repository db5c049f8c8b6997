#pragma once
// How opaque a masking tape is right now: its shared state, and this
// client's timers of the flashes and reveals it has seen.

#include <cstdint>
#include <string>

namespace tolvarine::client::app {
struct AppState;

struct TapeAlpha {
  bool reveal = false;  // a 30-second reveal runs: `value` is its progress
  float value = 1.0f;   // otherwise the tape's opacity, 0 to 1
  friend bool operator==(const TapeAlpha&, const TapeAlpha&) = default;
};
// `now_ms` is any millisecond clock of the caller's; only differences count.
// A tape met for the first time shows its state: an old flash is not
// played again; a new flash or reveal seen later starts its timer.
TapeAlpha masking_tape_alpha(AppState& state, const std::string& tape_id, std::uint64_t now_ms);

}  // namespace tolvarine::client::app
