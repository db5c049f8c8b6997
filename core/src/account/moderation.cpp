/*
 * Sends reports and user blocks to the moderation service and keeps a local list of blocked names
 * in step with the service's list. The network functions build a path or body, go through
 * send_api_request and api_json_result, and hand back that error text unchanged. The list
 * functions are pure: they take lists and return new ones, with normalize_blocked_name deciding
 * the form in which a name is stored.
 */
#include "tolvarine/core/account/moderation.hpp"

#include <algorithm>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

// There is no default label, so the compiler can warn when a new reason has no word here. Other
// leaves the switch and shares the final return with any value outside the enumeration.
std::string_view report_reason_word(ReportReason reason) {
  switch (reason) {
    case ReportReason::Harassment: return "harassment";
    case ReportReason::Inappropriate: return "inappropriate";
    case ReportReason::Spam: return "spam";
    case ReportReason::Impersonation: return "impersonation";
    case ReportReason::Other: break;
  }
  return "other";
}

JsonValue moderation_report_body(const ModerationReport& report) {
  JsonValue::Object body;
  body["reported_username"].data = report.reported_username;
  body["target_kind"].data = report.target_kind;
  body["target_id"].data = report.target_id;
  body["room_code"].data = report.room_code;
  body["reason"].data = std::string(report_reason_word(report.reason));
  body["excerpt"].data = report.excerpt;
  // The note is trimmed before sending, while the excerpt goes out as it stands.
  body["note"].data = std::string(base::trim(report.note));
  body["client_platform"].data = std::string("desktop");
  return JsonValue{std::move(body)};
}

// Works on bytes, so a character of several bytes becomes several escapes: "a b/é" in UTF-8 gives
// "a%20b%2F%C3%A9". The slash is escaped too, which keeps the text within one path segment.
std::string percent_encode_segment(std::string_view text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  // The byte must be unsigned. As a negative char, 0xC3 shifted right by 4 would give a negative
  // index into digits instead of 12.
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                 c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

Result<void, std::string> post_user_block(HttpTransport& transport, std::string_view base_url, std::string_view token,
                                          std::string_view username) {
  JsonValue body{JsonValue::Object{}};
  // The name travels as a JSON string here, so it needs no percent-encoding, unlike in
  // remove_block.
  std::get<JsonValue::Object>(body.data)["username"].data = std::string(username);
  auto result = api_json_result(send_api_request(transport, base_url, token, "POST", "/api/moderation/blocks", &body));
  if (!result) return tl::unexpected(result.error());
  return {};
}

Result<void, std::string> remove_block(HttpTransport& transport, std::string_view base_url, std::string_view token,
                                       std::string_view username) {
  // The name is part of the path. Without the encoding, a "/" or "?" in it would change which
  // resource the request addresses.
  auto result = api_json_result(send_api_request(transport, base_url, token, "DELETE",
                                                 "/api/moderation/blocks/" + percent_encode_segment(username)));
  if (!result) return tl::unexpected(result.error());
  return {};
}

// Entries without a "username" string, or with an empty one, are skipped, so the result may be
// shorter than the array.
std::vector<std::string> blocked_usernames(const JsonValue::Array& blocked) {
  std::vector<std::string> names;
  for (const auto& element : blocked)
    if (auto name = json_text(element, "username"); name && !name->empty()) names.emplace_back(*name);
  return names;
}

Result<std::vector<std::string>, std::string> fetch_blocked_users(HttpTransport& transport, std::string_view base_url,
                                                                  std::string_view token) {
  auto reply = api_json_result(send_api_request(transport, base_url, token, "GET", "/api/moderation/blocks"));
  if (!reply) return tl::unexpected(reply.error());
  const auto* blocked = json_array(*reply, "blocked");
  // A reply without the array is an error, so the caller does not mistake it for an empty block
  // list.
  if (!blocked) return tl::unexpected(std::string(kCannotReachService));
  return blocked_usernames(*blocked);
}

Result<void, std::string> send_moderation_report(HttpTransport& transport, std::string_view base_url,
                                                 std::string_view token, const ModerationReport& report) {
  JsonValue body = moderation_report_body(report);
  auto result = api_json_result(send_api_request(transport, base_url, token, "POST", "/api/moderation/report", &body));
  if (!result) return tl::unexpected(result.error());
  return {};
}

// One "@" is removed and the rest trimmed again, so " @ Ann " becomes "Ann". Case is kept, unlike
// in invite_key.
std::string normalize_blocked_name(std::string_view name) {
  name = base::trim(name);
  if (name.starts_with("@")) name.remove_prefix(1);
  return std::string(base::trim(name));
}

// Takes the list by value and returns it sorted in byte order, capitals before small letters, even
// when the name is empty or already there and nothing is added.
std::vector<std::string> add_blocked_name(std::vector<std::string> list, std::string_view name) {
  std::string normalized = normalize_blocked_name(name);
  if (!normalized.empty() && std::find(list.begin(), list.end(), normalized) == list.end())
    list.push_back(std::move(normalized));
  if (list.size() > 1) std::stable_sort(list.begin(), list.end());
  return list;
}

// Returns the union of both lists first, then the local names the service lacks. Local {ann, bob}
// with service {@bob, cy} gives {ann, bob, cy} and {ann}. Local names are compared as they stand,
// so they should already be normalised; with an empty service list the local order is unchanged.
std::pair<std::vector<std::string>, std::vector<std::string>> merge_blocked_names(
    const std::vector<std::string>& local, const std::vector<std::string>& service) {
  std::vector<std::string> remote;
  for (const auto& name : service)
    if (auto n = normalize_blocked_name(name); !n.empty()) remote.push_back(std::move(n));
  std::vector<std::string> to_send;
  for (const auto& name : local)
    if (std::find(remote.begin(), remote.end(), name) == remote.end()) to_send.push_back(name);
  std::vector<std::string> merged = local;
  for (const auto& name : remote) merged = add_blocked_name(std::move(merged), name);
  return {std::move(merged), std::move(to_send)};
}

}  // namespace tolvarine::core
