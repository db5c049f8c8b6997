#pragma once
// The report form and the block question in the state: what is reported
// (a room, a comment or a person), the reason and details chosen, and how
// the sending went.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tolvarine::client::rooms {
struct ReportAnswer;
}  // namespace tolvarine::client::rooms

namespace tolvarine::client::room_link {

struct ReportTarget {
  std::string kind;     // "room", "comment" or "user"
  std::string name;     // the room's name, the comment's author or the user's name
  std::string id;       // what is reported: the comment's id, the user's name
  std::string excerpt;  // the reported comment's text; empty for a room or a user
  friend bool operator==(const ReportTarget&, const ReportTarget&) = default;
};

struct ReportForm {
  ReportTarget target;
  std::optional<std::uint8_t> reason;  // 0..4, the form's order
  std::string details;                 // at most 500 characters
  std::string room_code;               // the room the report is made in
  bool sending = false;
  bool sent = false;
  std::optional<std::string> error;
};

// The service's answer to a report on its way: none while it travels,
// then an empty text for success or the reason it failed.

struct ModerationState {
  std::optional<ReportForm> report;
  std::shared_ptr<rooms::ReportAnswer> report_answer;
  // The person whose block waits for the user's yes.
  std::optional<std::string> block_question;
};

}  // namespace tolvarine::client::room_link
