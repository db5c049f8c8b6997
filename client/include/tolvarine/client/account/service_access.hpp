#pragma once
// What a call to the service on a thread of its own needs: the transport,
// the service's address, the signed-in session's token and the window's
// wake.

#include <memory>
#include <optional>
#include <string>

#include "tolvarine/client/toolkit/repaint.hpp"
#include "tolvarine/core/account/http.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::account {

struct ServiceAccess {
  std::shared_ptr<core::HttpTransport> transport;
  std::string base, token;
  // Asks the window for the frame that shows the call's answer: the thread
  // calls it once the answer is where the frame takes it.
  toolkit::RepaintHandle wake;
};
// The signed-in session's token: none while nobody is signed in.
std::optional<std::string> session_token(app::AppState& state);
// None while nobody is signed in.
std::optional<ServiceAccess> service_access(app::AppState& state);
// The transport and address for calls made without an account (a student's
// lesson link); the token is empty.
ServiceAccess guest_service_access(app::AppState& state);
// The service's base address for this run.
std::string service_base(app::AppState& state);

}  // namespace tolvarine::client::account
