/*
 * Turns calls to the web service into JSON trees or error texts that can be shown to the user.
 * send_api_request joins the address, adds the bearer token, sends through the caller's transport
 * and packs the answer into an ApiOutcome, which api_json_result then reduces to a body or an
 * error string. The json_* lookups read members from any tree and give an empty result when a
 * member is absent or of another type, so callers need not check a reply's shape first. Nothing is
 * stored between calls.
 */
#include "tolvarine/core/account/http.hpp"

#include <cstdio>
#include <map>

#include "tolvarine/base/json_reader.hpp"

namespace tolvarine::core {

std::string_view reason_phrase(int status) {
  switch (status) {
    case 100: return "Continue";
    case 101: return "Switching Protocols";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 413: return "Payload Too Large";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Entity";
    case 426: return "Upgrade Required";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return {};
  }
}

// An unlisted code still gives a full text: 404 becomes "404 Not Found" and 299 becomes "299
// <unknown status code>".
std::string status_with_reason(int status) {
  std::string_view reason = reason_phrase(status);
  return std::to_string(status) + " " + std::string(reason.empty() ? "<unknown status code>" : reason);
}

HttpHeader bearer_header(std::string_view token) { return {"authorization", "Bearer " + std::string(token)}; }

Result<JsonValue, std::string> decode_json_body(std::string_view body) {
  auto value = base::json::read_document<JsonValue>(body);
  if (!value) return tl::unexpected("error decoding response body: " + value.error().text());
  return std::move(*value);
}

// The pointer leads into the given tree, so it is valid while that tree lives unchanged. A value
// that is not an object gives nullptr, just as a missing key does.
const JsonValue* json_member(const JsonValue& value, std::string_view key) {
  const auto* object = std::get_if<JsonValue::Object>(&value.data);
  if (!object) return nullptr;
  auto it = object->find(std::string(key));
  return it == object->end() ? nullptr : &it->second;
}

// The view borrows the characters held by the tree; copy it before the tree goes away. An empty
// string counts as present and comes back as an empty view, not nullopt.
std::optional<std::string_view> json_text(const JsonValue& value, std::string_view key) {
  const JsonValue* member = json_member(value, key);
  if (!member) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&member->data)) return std::string_view(*text);
  return std::nullopt;
}

std::optional<bool> json_bool(const JsonValue& value, std::string_view key) {
  const JsonValue* member = json_member(value, key);
  if (!member) return std::nullopt;
  if (const auto* flag = std::get_if<bool>(&member->data)) return *flag;
  return std::nullopt;
}

std::optional<std::int64_t> json_integer(const JsonValue& value, std::string_view key) {
  const JsonValue* member = json_member(value, key);
  if (!member) return std::nullopt;
  if (const auto* i = std::get_if<std::int64_t>(&member->data)) return *i;
  // An unsigned value is taken up to 9223372036854775807. One more would not fit the signed
  // result, so it gives nullopt instead of turning negative.
  if (const auto* u = std::get_if<std::uint64_t>(&member->data);
      u && *u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return static_cast<std::int64_t>(*u);
  return std::nullopt;
}

const JsonValue::Array* json_array(const JsonValue& value, std::string_view key) {
  const JsonValue* member = json_member(value, key);
  return member ? std::get_if<JsonValue::Array>(&member->data) : nullptr;
}

std::string json_text_object(std::initializer_list<std::pair<std::string_view, std::string_view>> members) {
  // The map puts the members in key order, whatever order the caller listed them in. A key given
  // twice keeps its first text, because inserting a range does not overwrite.
  std::map<std::string_view, std::string_view> sorted(members.begin(), members.end());
  base::json::Writer w;
  w.begin_object();
  for (const auto& [key, text] : sorted) {
    w.key(key);
    w.string(text);
  }
  w.end_object();
  return w.take();
}

// Trailing slashes are cut from the base, so the path must bring its own leading slash. A null
// body leaves json_body unset.
ApiOutcome send_api_request(HttpTransport& transport, std::string_view base_url, std::string_view token,
                            std::string_view method, std::string_view path, const JsonValue* body) {
  while (!base_url.empty() && base_url.back() == '/') base_url.remove_suffix(1);
  HttpRequest request;
  request.method = std::string(method);
  request.url = std::string(base_url) + std::string(path);
  request.headers.push_back(bearer_header(token));
  if (body) request.json_body = base::json::to_text(*body);
  auto answer = transport.send(request);
  // A failed send returns the default outcome, and the transport's error text is not passed on.
  if (!answer) return {};
  ApiOutcome outcome{true, answer->status, JsonValue{}};
  // A body that does not parse leaves the default JsonValue in place. The status still reaches the
  // caller, so api_json_result judges success by the status and not by the body.
  if (auto parsed = base::json::read_document<JsonValue>(answer->body)) outcome.body = std::move(*parsed);
  return outcome;
}

std::string service_unreachable(std::string_view service, std::string_view detail) {
  // The views need not end in a zero byte, so their lengths are passed along as the int that %.*s
  // expects. The detail goes to stderr; the returned text names just the service.
  std::fprintf(stderr, "[service] Could not reach %.*s: %.*s\n", static_cast<int>(service.size()), service.data(),
               static_cast<int>(detail.size()), detail.data());
  std::string text = "Could not reach ";
  text += service;
  text += ". Try again later.";
  return text;
}

Result<JsonValue, std::string> api_json_result(const ApiOutcome& outcome) {
  if (!outcome.sent) return tl::unexpected(std::string(kCannotReachService));
  if (!is_success_status(outcome.status)) {
    // The service's own "error" text wins over the general message, which covers refusals without
    // one.
    if (auto error = json_text(outcome.body, "error")) return tl::unexpected(std::string(*error));
    return tl::unexpected(std::string(kCannotReachService));
  }
  return outcome.body;
}

}  // namespace tolvarine::core
