/*
 * Sends HTTP requests with libcurl, one easy handle per request. send and stream_request both go
 * through global_init and prepare, and differ in the write callback: collect gathers the body in a
 * string, stream_piece passes it on as it arrives. The returned error covers a transfer that
 * failed; a status such as 404 comes back as an ordinary result.
 */
#include "tolvarine/platform/http/curl_transport.hpp"

#include <curl/curl.h>

#include <mutex>

namespace tolvarine::platform {

namespace {

void global_init() {
  static std::once_flag once;
  // Requests may start on several threads at once, and call_once lets one of them do the setup
  // while the others wait.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Owns what one transfer needs. libcurl keeps plain pointers to error and headers, so an Easy must
// stay in place until the transfer ends, and copying, which would free both handles twice, is
// ruled out.
struct Easy {
  CURL* handle = nullptr;
  curl_slist* headers = nullptr;
  char error[CURL_ERROR_SIZE] = {};
  Easy() : handle(curl_easy_init()) {}
  ~Easy() {
    curl_slist_free_all(headers);
    if (handle) curl_easy_cleanup(handle);
  }
  Easy(const Easy&) = delete;
  Easy& operator=(const Easy&) = delete;
};

std::string failure_text(CURLcode code, const char* detail) {
  std::string text = curl_easy_strerror(code);
  // The buffer starts out zeroed and libcurl may leave it so; then the general text stands alone.
  if (detail && *detail) text += std::string(" (") + detail + ")";
  return text;
}

// Sets everything but the body's destination.
Result<void, std::string> prepare(Easy& easy, const core::HttpRequest& request) {
  if (!easy.handle) return tl::unexpected(std::string("the HTTP client could not be created"));
  CURL* h = easy.handle;
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, easy.error);
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, request.follow_redirects ? 1L : 0L);
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for its timeouts, which would disturb the other threads of
  // the program.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 makes libcurl match the certificate against the host name.
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  // Local addresses are reached directly even when the environment names a proxy.
  curl_easy_setopt(h, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  // This limit covers the whole transfer, a streamed body included; 0 means no limit. A connect
  // timeout of 0 is not passed on, which leaves libcurl's default in force.
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
  if (request.connect_timeout.count() > 0)
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connect_timeout.count()));
  for (const auto& header : request.headers)
    easy.headers = curl_slist_append(easy.headers, (header.name + ": " + header.value).c_str());
  if (request.json_body) {
    easy.headers = curl_slist_append(easy.headers, "content-type: application/json");
    // libcurl does not copy the body, so request must outlive the transfer. The size is given
    // apart, so a NUL byte inside does not cut the body short.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.json_body->data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.json_body->size()));
  }
  // libcurl adds "Expect: 100-continue" to large bodies; the service never needs it.
  easy.headers = curl_slist_append(easy.headers, "Expect:");
  // Set after the last append, when the list is complete; libcurl reads this same list during the
  // transfer.
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, easy.headers);
  // A POST with a body needs nothing here, since POSTFIELDS has already chosen that method. A PUT
  // with a body or a DELETE without one gets its method name from CUSTOMREQUEST.
  if (request.method == "GET" && !request.json_body) curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  else if (request.method != "POST" || !request.json_body)
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  return {};
}

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
  // Returning fewer bytes than were offered would make libcurl abort the transfer.
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

struct StreamState {
  Easy* easy;
  const StreamHandlers* handlers;
  bool headers_told = false;
  bool stopped = false;
};

// Reports status and length once, however often it is called. The first body piece is early enough
// for on_headers to come before on_piece and late enough for the status to be known. libcurl gives
// -1 for an unknown length, which becomes nullopt.
void tell_headers(StreamState& state) {
  if (state.headers_told) return;
  state.headers_told = true;
  long status = 0;
  curl_easy_getinfo(state.easy->handle, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t length = -1;
  curl_easy_getinfo(state.easy->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  if (state.handlers->on_headers)
    state.handlers->on_headers(
        static_cast<int>(status),
        length >= 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(length)) : std::nullopt);
}

std::size_t stream_piece(char* data, std::size_t size, std::size_t count, void* user) {
  auto& state = *static_cast<StreamState*>(user);
  tell_headers(state);
  if (state.handlers->on_piece && !state.handlers->on_piece({data, size * count})) {
    // Returning 0 makes libcurl fail with CURLE_WRITE_ERROR; the flag lets stream_request tell
    // this wanted stop from a real failure.
    state.stopped = true;
    return 0;
  }
  return size * count;
}

}  // namespace

core::HttpResult CurlTransport::send(const core::HttpRequest& request) {
  global_init();
  Easy easy;
  if (auto ready = prepare(easy, request); !ready) return tl::unexpected(ready.error());
  std::string body;
  curl_easy_setopt(easy.handle, CURLOPT_WRITEFUNCTION, &collect);
  curl_easy_setopt(easy.handle, CURLOPT_WRITEDATA, &body);
  CURLcode code = curl_easy_perform(easy.handle);
  if (code != CURLE_OK) return tl::unexpected(failure_text(code, easy.error));
  long status = 0;
  curl_easy_getinfo(easy.handle, CURLINFO_RESPONSE_CODE, &status);
  return core::HttpResponse{static_cast<int>(status), std::move(body)};
}

std::shared_ptr<core::HttpTransport> curl_transport() { return std::make_shared<CurlTransport>(); }

Result<int, std::string> stream_request(const core::HttpRequest& request, const StreamHandlers& handlers) {
  global_init();
  Easy easy;
  if (auto ready = prepare(easy, request); !ready) return tl::unexpected(ready.error());
  StreamState state{&easy, &handlers};
  curl_easy_setopt(easy.handle, CURLOPT_WRITEFUNCTION, &stream_piece);
  curl_easy_setopt(easy.handle, CURLOPT_WRITEDATA, &state);
  curl_easy_setopt(easy.handle, CURLOPT_BUFFERSIZE, 65536L);
  CURLcode code = curl_easy_perform(easy.handle);
  // A stop asked for by on_piece counts as success and still returns the status.
  if (code != CURLE_OK && !(state.stopped && code == CURLE_WRITE_ERROR))
    return tl::unexpected(failure_text(code, easy.error));
  // A response without a body never reaches stream_piece, so its headers are reported here.
  tell_headers(state);
  long status = 0;
  curl_easy_getinfo(easy.handle, CURLINFO_RESPONSE_CODE, &status);
  return static_cast<int>(status);
}

}  // namespace tolvarine::platform
