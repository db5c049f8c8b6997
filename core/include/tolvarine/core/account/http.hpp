#pragma once
// The service's HTTP API as the account code sees it: one request and its
// answer, sent through a transport that the platform provides (libcurl
// there). Nothing in core opens a socket; every call here blocks on the
// transport and runs on a worker thread.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/json_writer.hpp"
#include "tolvarine/base/result.hpp"

namespace tolvarine::core {

using JsonValue = base::json::Value;

struct HttpHeader {
  std::string name;
  std::string value;
};

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<HttpHeader> headers;
  // Sent with the header "content-type: application/json" when present.
  std::optional<std::string> json_body;
  // The whole exchange; a connection that takes longer fails.
  std::chrono::milliseconds timeout{std::chrono::seconds(20)};
  // 0: only the whole exchange's limit.
  std::chrono::milliseconds connect_timeout{0};
  // The service's own calls never follow a redirect; a browser does.
  bool follow_redirects = false;
};

struct HttpResponse {
  int status = 0;
  std::string body;
};

// The answer, or the transport's description of why none came (no
// connection, a TLS failure, the time limit).
using HttpResult = Result<HttpResponse, std::string>;

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual HttpResult send(const HttpRequest& request) = 0;
};

// The standard reason phrase of a status ("Not Found"), empty for none.
std::string_view reason_phrase(int status);
// "404 Not Found", or "599 <unknown status code>".
std::string status_with_reason(int status);
inline bool is_success_status(int status) { return status >= 200 && status <= 299; }

// "authorization: Bearer <token>".
HttpHeader bearer_header(std::string_view token);

// The body read as one JSON value, or the client's decoding failure text.
Result<JsonValue, std::string> decode_json_body(std::string_view body);

// Members of a reply read without failing: none when the value is not an
// object, the key is missing or its value is of another type.
const JsonValue* json_member(const JsonValue& value, std::string_view key);
std::optional<std::string_view> json_text(const JsonValue& value, std::string_view key);
std::optional<bool> json_bool(const JsonValue& value, std::string_view key);
// An integer member that fits a signed 64-bit number.
std::optional<std::int64_t> json_integer(const JsonValue& value, std::string_view key);
const JsonValue::Array* json_array(const JsonValue& value, std::string_view key);

// A JSON object of texts, keys in ascending byte order, written compactly.
std::string json_text_object(std::initializer_list<std::pair<std::string_view, std::string_view>> members);

// The plain form of a request to the service with the signed-in session's
// token: the base without its trailing "/" followed by the path, the bearer
// header, the JSON body when given. `sent` is false when no answer came;
// a body that is not JSON reads as null.
struct ApiOutcome {
  bool sent = false;
  int status = 0;
  JsonValue body;
};
inline constexpr std::string_view kCannotReachService =
    "Could not reach Tolvarine. Check your connection and try again.";
// What the user reads when a call found no service (no connection, a TLS
// failure, the time limit): that `service` ("the sign-in service") cannot
// be reached and to try again later. The transport's own words go to the
// log, with the service named.
std::string service_unreachable(std::string_view service, std::string_view detail);
ApiOutcome send_api_request(HttpTransport& transport, std::string_view base_url, std::string_view token,
                            std::string_view method, std::string_view path, const JsonValue* body = nullptr);
// The 2xx body; otherwise the reply's "error" text, else kCannotReachService.
Result<JsonValue, std::string> api_json_result(const ApiOutcome& outcome);

}  // namespace tolvarine::core
