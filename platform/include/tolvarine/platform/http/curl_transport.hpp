#pragma once
// HTTP over libcurl: the transport of every service call. TLS peers are
// verified against the system's certificate store, only http and https are
// spoken, redirects are not followed, and loopback addresses never go
// through a proxy. Each request has its own connection, so one transport
// serves any number of threads at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "tolvarine/core/account/http.hpp"

namespace tolvarine::platform {

class CurlTransport final : public core::HttpTransport {
 public:
  core::HttpResult send(const core::HttpRequest& request) override;
};

std::shared_ptr<core::HttpTransport> curl_transport();

// A streamed answer: `on_length` hears the announced length (none when
// unknown) once the headers are in, `on_piece` each piece of the body as it
// arrives (false stops the transfer). Gives the status, or the failure.
struct StreamHandlers {
  std::function<void(int status, std::optional<std::uint64_t> length)> on_headers;
  std::function<bool(std::span<const char> piece)> on_piece;
};
Result<int, std::string> stream_request(const core::HttpRequest& request, const StreamHandlers& handlers);

}  // namespace tolvarine::platform
