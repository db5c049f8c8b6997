#include "tolvarine/core/markup/comment_signs.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tolvarine/core/hands_free/notices.hpp"

namespace tolvarine::core {

namespace {
bool carries_alarm(std::uint8_t kind) { return kind == 2 || kind == 3; }
}  // namespace

std::string_view comment_sign_label(std::uint8_t kind) {
  switch (kind) {
    case 1: return "Eyes Up";
    case 2: return "Caution / Accidental";
    case 3: return "Don't Rush";
    case 4: return "Finger Shift";
    case 5: return "Breath / Pause";
    default: return {};
  }
}

// The stay time a comment asks for, as the reminders to stay snap it.
std::uint32_t snap_alarm_ms(std::uint32_t ms) { return hands_free::snap_stay_time_ms(ms); }

std::uint32_t alarm_ms_of_seconds(float seconds) {
  const double ms = std::round(static_cast<double>(seconds) * 1000.0);
  if (!(ms > 0)) return snap_alarm_ms(0);
  return snap_alarm_ms(ms >= 4294967295.0 ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(ms));
}

std::optional<CommentSign> decode_comment_sign(ByteView bytes) {
  if (bytes.empty() || bytes[0] == 0 || bytes[0] > 5) return std::nullopt;
  CommentSign sign{bytes[0], std::nullopt};
  if (bytes.size() >= 5 && carries_alarm(sign.kind)) {
    const std::uint32_t v = std::uint32_t{bytes[1]} | std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]} << 16 |
                            std::uint32_t{bytes[4]} << 24;
    if (v != 0) sign.alarm_ms = snap_alarm_ms(v);
  }
  return sign;
}

CommentSign make_comment_sign(std::uint8_t kind, bool alarm, std::uint32_t ms) {
  CommentSign sign{kind, std::nullopt};
  if (alarm && carries_alarm(kind)) sign.alarm_ms = snap_alarm_ms(ms);
  return sign;
}

std::array<std::uint8_t, 5> encode_comment_sign(const CommentSign& sign) {
  const std::uint32_t v = sign.alarm_ms.value_or(0);
  return {sign.kind, static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

}  // namespace tolvarine::core
