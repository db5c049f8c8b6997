#pragma once
// The board of a room whose score has not come yet: "Opening score…" while
// the room is on its way, and what went wrong, with what to do, once it is
// plain that it will not come by waiting (the room's server cannot be
// reached, is not trusted, or turned the room away).

#include <optional>
#include <string>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::rooms {

// Attempts in a row without a connection, or seconds since the join began
// with none made, after which the room's server counts as out of reach.
inline constexpr unsigned kUnreachableAttempts = 3;
inline constexpr double kUnreachableSeconds = 15.0;

inline constexpr const char* kRoomUnreachable = "The room's server cannot be reached.";
inline constexpr const char* kRoomUnreachableAdvice =
    "Check your internet connection. Tolvarine keeps trying and opens the room as soon as its server answers.";
inline constexpr const char* kRoomUntrustedAdvice =
    "Check that your computer's date and time are right, or try another network, then join the room again.";
inline constexpr const char* kRoomNotOpened = "The room could not be opened.";
inline constexpr const char* kBackToHome = "Back to Home";

struct JoinTrouble {
  std::string headline;
  std::string advice;
  // The program still tries (the screen looks again now and then).
  bool still_trying = false;
};

// What keeps the room's score from coming; none while it may still come.
std::optional<JoinTrouble> join_trouble(const app::AppState& state, double now);

// In place of the board's pages of a room without its score: true when it
// drew (nothing for a score that is not a room's).
bool show_room_waiting_screen(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::rooms
