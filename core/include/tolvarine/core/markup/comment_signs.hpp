#pragma once
// The sign a comment carries (5 bytes under the comment's id in
// comment_signs_map): a kind 1 to 5 and, for kinds 2 and 3, an optional
// anti-rush alarm time. Echo takes are encoded by records/codec.hpp.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "tolvarine/core/records/compact_codec.hpp"

namespace tolvarine::core {

struct CommentSign {
  std::uint8_t kind = 1;                  // 1 to 5
  std::optional<std::uint32_t> alarm_ms;  // a multiple of 500 in 1000..10000
  friend bool operator==(const CommentSign&, const CommentSign&) = default;
};

// "Eyes Up", "Caution / Accidental", "Don't Rush", "Finger Shift", "Breath / Pause"; empty for other kinds.
std::string_view comment_sign_label(std::uint8_t kind);

// The multiple of 500 nearest to the time clamped to 1000..10000 (halves go up).
std::uint32_t snap_alarm_ms(std::uint32_t ms);
// A dwell time chosen in seconds as milliseconds: rounded half away from
// zero, 0 for a negative time or not a number, 4294967295 at most, then
// snapped as above.
std::uint32_t alarm_ms_of_seconds(float seconds);

// No sign for no bytes or a kind outside 1..5; bytes after the fifth are ignored.
std::optional<CommentSign> decode_comment_sign(ByteView bytes);
CommentSign make_comment_sign(std::uint8_t kind, bool alarm, std::uint32_t ms);
// Kind, then the alarm time u32 little-endian (0 without an alarm).
std::array<std::uint8_t, 5> encode_comment_sign(const CommentSign& sign);

}  // namespace tolvarine::core
