#pragma once
// The shared display state of masking tapes (covered, faded, revealed, and
// flashes or a countdown that open them for a moment) and the per-client
// timing of flashes on the monotonic clock.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "tolvarine/core/markup/doc/access.hpp"

namespace tolvarine::core {

inline constexpr std::uint32_t kMaskCountdownMs = 30'000;
inline constexpr std::uint32_t kMaskFadeBackMs = 250;

// Milliseconds since the first call in this process, from the steady clock.
std::uint64_t monotonic_millis();

bool valid_mask_timing(const MaskStateData& s);
MaskStateData normalize_mask_flash(MaskStateData s);
// The tape's state; Covered, 0, 0 when there is none that reads.
MaskStateData read_mask_state(const crdt::Transaction& txn, std::string_view tape_id);

struct MaskFlashTracker {
  std::unordered_map<std::string, std::uint32_t> seen;
  std::unordered_map<std::string, std::pair<std::uint64_t, std::uint32_t>> timers;  // start, flash_ms
};

bool observe_mask_state(MaskFlashTracker& t, const std::string& tape_id, const MaskStateData& s, std::uint64_t now);
bool set_mask_flash_state(MaskFlashTracker& t, const std::string& tape_id, const MaskStateData& s, std::uint64_t now);
// (elapsed, flash_ms) of a flash still open or fading back.
std::optional<std::pair<std::uint64_t, std::uint32_t>> active_mask_flash(const MaskFlashTracker& t,
                                                                         const std::string& tape_id, std::uint64_t now);
// The elapsed time of a running 30-second countdown.
std::optional<std::uint64_t> mask_countdown_running(const MaskFlashTracker& t, const std::string& tape_id,
                                                    std::uint64_t now);
void forget_mask_flash(MaskFlashTracker& t, const std::string& tape_id);
// (opacity, countdown fraction).
std::pair<float, float> mask_opacity(MaskState state, std::optional<std::pair<std::uint64_t, std::uint32_t>> flash,
                                     std::optional<std::uint64_t> countdown);

// Writers; each needs editing to be allowed, which the caller checks. Room
// guests may only toggle.
bool may_flash_masks(RoomRole role);
// A flash of 1, 2 or 3 seconds; nothing is written for any other length.
bool request_mask_flash(crdt::Doc& doc, MaskFlashTracker& t, const std::string& tape_id, std::uint32_t flash_ms,
                        RoomRole role, std::uint64_t now);
// Flashes a tape that carries a flash length (not for guests); toggles
// Covered and Faded otherwise.
void tap_mask(crdt::Doc& doc, MaskFlashTracker& t, const MaskingTapeData& tape, RoomRole role, std::uint64_t now);
enum class AllMasks : std::uint8_t { RevealNow, RevealAfterCountdown, Cover };
// Changes every tape of masks_map in one write; answers the number written.
std::size_t set_all_masks(crdt::Doc& doc, MaskFlashTracker& t, AllMasks command, RoomRole role, std::uint64_t now);

}  // namespace tolvarine::core
