#pragma once
// Reporting a room, a comment or a person to the service's moderation, and
// blocking a person after a question. The rows only set the window's
// decision; the windows carry it out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/client/room_link/moderation_state.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

inline constexpr const char* kReportWindowId = "moderation_report_window";
inline constexpr const char* kBlockWindowId = "moderation_block_question";
inline constexpr std::size_t kReportDetailsLimit = 500;
inline constexpr const char* kReportReasons[] = {
    "Harassment or bullying", "Sexual, violent or hateful content", "Spam or scam", "Pretending to be someone else",
    "Something else",
};

// The decision of a row this frame: send (or block), close, or nothing.
enum class ModerationDecision : std::uint8_t { Send, Close };

// "Report this room", "Report comment by Ana", "Report Ana".
std::string report_title(const room_link::ReportTarget& target);
// What a report sent while signed out says: sign in, or write to the
// service's support address.
std::string signed_out_report_text();
// A dialog's heading: the text in display order at 18 points in the
// strong-text colour, wrapped to `width`.
void dialog_heading(toolkit::Context& context, std::string_view text, float width);
// The report window's header: its heading and, at the right, the round
// close button (28 across, the cross in the muted colour); true when it is
// clicked.
bool report_dialog_header(toolkit::Context& context, const room_link::ReportTarget& target, float width);
// The report window's body under its header, and its buttons.
void report_dialog_body(toolkit::Context& context, room_link::ReportForm& form,
                        std::optional<ModerationDecision>& decision);
void report_buttons(toolkit::Context& context, room_link::ReportForm& form, std::optional<ModerationDecision>& decision,
                    toolkit::Color muted);
void block_buttons(toolkit::Context& context, std::optional<ModerationDecision>& decision, toolkit::Color muted);
// "You won't see Ana's comments, …".
std::string block_explanation(std::string_view name);
// The block question's body: the heading, the explanation in the muted
// colour and the buttons.
void block_user_question_body(toolkit::Context& context, std::string_view name,
                              std::optional<ModerationDecision>& decision);

// Opens the report form for a person met in the open room.
void open_person_report(app::AppState& state, std::string_view name);
// Asks before blocking; unblocking needs no question.
void ask_to_block(app::AppState& state, std::string_view name);
void unblock_person(app::AppState& state, toolkit::Context& context, std::string_view name);

bool report_window_open(const app::AppState& state);
bool block_question_open(const app::AppState& state);
void report_window(app::AppState& state, toolkit::Context& context);
void block_window(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::rooms
