#pragma once
// The teacher's roster on screen: the "Students & Roster" window over the
// dashboard (the students with their join links, QR codes and lessons, the
// add-student form with its picker of the teacher's own rooms) and the
// dashboard's students card. They edit the roster record and return at most
// one action a frame; the service calls are the caller's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/account/roster.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::roster {

inline constexpr const char* kRosterWindowId = "roster_window";

namespace action = core::roster_action;
using RosterAction = core::RosterAction;

// The rooms the user hosts and keeps (not archived), newest first, ties by
// code.
std::vector<core::HistoryItem> owned_rooms(const std::vector<core::HistoryItem>& items);

// The window while the roster's `window_open` is set.
std::optional<RosterAction> roster_window(toolkit::Context& context, core::RosterState& roster,
                                          const std::vector<core::HistoryItem>& own_rooms);
// Closes the window as its cross does: the student shown, the QR code and
// the form's inputs go; the filter and the last message stay.
void close_roster_window(core::RosterState& roster);

// The add-student form; true when "Create & Copy Link" was pressed.
bool add_student_form(toolkit::Context& context, core::RosterState& roster,
                      const std::vector<core::HistoryItem>& own_rooms);
// The form's picker of the teacher's own rooms (the rooms' picker, found by
// name, code, tag or creation day) with a row for each room found.
void owned_room_picker(toolkit::Context& context, const std::vector<core::HistoryItem>& own_rooms, std::string& search,
                       std::string& room_code_input);
// One room of the form's picker, 30 points tall: a click puts its code in
// the room code field.
void owned_room_row(toolkit::Context& context, const core::HistoryItem& room, std::string& room_code_input,
                    std::int64_t now_s);

// The dashboard's "Students & Roster" card body; `OpenStudent` when an
// avatar was clicked.
std::optional<RosterAction> students_card(toolkit::Context& context, core::RosterState& roster, float bottom_space);
// The first eleven students' avatars (then "+N"); the id clicked.
std::optional<std::int64_t> student_avatar_strip(toolkit::Context& context,
                                                 const std::vector<core::RosterStudent>& students);
// Which of the five avatar colours a name takes: the 32-bit FNV-1a hash of
// its bytes modulo 5, index 1 for an empty name.
std::size_t avatar_colour_index(std::string_view name);
// A name of more than 11 characters as its first 10 and "…".
std::string avatar_caption(std::string_view name);

}  // namespace tolvarine::client::roster
