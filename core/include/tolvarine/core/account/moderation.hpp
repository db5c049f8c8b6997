#pragma once
// Blocking users and reporting abuse to the service's moderation, and the
// account's list of blocked names as the settings keep it.

#include <string>
#include <utility>
#include <vector>

#include "tolvarine/core/account/http.hpp"

namespace tolvarine::core {

// The report form's reasons, in the form's order.
enum class ReportReason : std::uint8_t { Harassment, Inappropriate, Spam, Impersonation, Other };
std::string_view report_reason_word(ReportReason reason);

struct ModerationReport {
  std::string reported_username;
  std::string target_kind;
  std::string target_id;
  std::string room_code;
  ReportReason reason = ReportReason::Other;
  std::string excerpt;
  std::string note;  // trimmed when the body is written
};
// The JSON body: keys in ascending byte order, "client_platform" "desktop".
JsonValue moderation_report_body(const ModerationReport& report);

// POST "/api/moderation/blocks" {"username"}.
Result<void, std::string> post_user_block(HttpTransport& transport, std::string_view base_url, std::string_view token,
                                          std::string_view username);
// DELETE "/api/moderation/blocks/<name>", the name percent-encoded as one
// path segment.
Result<void, std::string> remove_block(HttpTransport& transport, std::string_view base_url, std::string_view token,
                                       std::string_view username);
// GET "/api/moderation/blocks": the non-empty "username" texts of "blocked".
Result<std::vector<std::string>, std::string> fetch_blocked_users(HttpTransport& transport, std::string_view base_url,
                                                                  std::string_view token);
// POST "/api/moderation/report"; any 2xx is success.
Result<void, std::string> send_moderation_report(HttpTransport& transport, std::string_view base_url,
                                                 std::string_view token, const ModerationReport& report);

// Trimmed, one leading "@" removed, trimmed again.
std::string normalize_blocked_name(std::string_view name);
// A copy with the name added once (when not empty), sorted by bytes.
std::vector<std::string> add_blocked_name(std::vector<std::string> list, std::string_view name);
// The local list with the service's names merged in, and the local names
// the service lacks (to send).
std::pair<std::vector<std::string>, std::vector<std::string>> merge_blocked_names(
    const std::vector<std::string>& local, const std::vector<std::string>& service);
// The "username" texts of a "blocked" array's elements, empty ones skipped.
std::vector<std::string> blocked_usernames(const JsonValue::Array& blocked);

// A path segment with everything but unreserved characters percent-encoded.
std::string percent_encode_segment(std::string_view text);

}  // namespace tolvarine::core
