#pragma once
// The note-length ring of the Notes tab: six slots round a centre, whole to
// thirty-second clockwise from straight up, and the centre that dots or
// undots the selected note's current length.

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::bar_fixer {

struct NoteLength {
  bool known = false;
  std::uint8_t slot = 0;  // 0 whole ... 5 thirty-second
  bool dotted = false;
  friend bool operator==(const NoteLength&, const NoteLength&) = default;
};

enum class RingPart : std::uint8_t { Outside, Centre, Slot };
struct RingHit {
  RingPart part = RingPart::Outside;
  std::uint8_t slot = 0;
  friend bool operator==(const RingHit&, const RingHit&) = default;
};

inline constexpr float kLengthRingSide = 88;

// A point relative to the ring's centre, y down.
RingHit length_ring_hit(float dx, float dy);
// What a click there chooses: a plain value of a slot, or the current length
// with its dot toggled from the centre; none outside or without a length.
std::optional<std::pair<std::uint32_t, std::uint32_t>> length_ring_choice(RingHit hit, NoteLength current);

// The ring at the cursor, its rectangle kept under `id`; the length clicked.
std::optional<std::pair<std::uint32_t, std::uint32_t>> length_ring(toolkit::Context& context, NoteLength current,
                                                                   std::string_view id);

}  // namespace tolvarine::client::bar_fixer
