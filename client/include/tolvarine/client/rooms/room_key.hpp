#pragma once
// The room key under the tool rail while in a room: the people button that
// opens the room window, with a green presence dot that pulses when someone
// arrives.

#include <optional>
#include <string>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

// The dot's pulse `seconds` after an arrival: whether it still runs, the
// dot's radius, and the ring's radius and alpha (0..1).
struct ArrivalPulse {
  bool running = false;
  float dot_radius = 3.5f;
  float ring_radius = 0;
  float ring_alpha = 0;
};
inline constexpr double kArrivalPulseSeconds = 1.2;
ArrivalPulse arrival_pulse(double seconds);

struct RoomInfoClick {
  bool clicked = false;
  toolkit::Rect rect;
};
// The "room_info" button and its presence dot, green while the room is
// `live` (joined and connected), red otherwise; `arrival_mark` holds the
// input time of an arrival and is cleared when its pulse has run out.
RoomInfoClick room_info_button(toolkit::Context& context, const std::string& title, float size, bool selected,
                               std::optional<double>& arrival_mark, bool live);

// "Room", or the room's name trimmed, in display order.
std::string room_key_title(const app::AppState& state);

// In a room, below the tool rail: the area "room_key"; a click opens the
// room window, or closes it when open.
void show_room_key(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::rooms
