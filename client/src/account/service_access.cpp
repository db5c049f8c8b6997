/*
 * Gathers what a service call needs: transport, base address, token and wake-up handle. Overrides
 * in the account UI state win over the curl transport and the default address. service_access
 * gives nothing without a stored token, while guest_service_access leaves the token empty.
 */
#include "tolvarine/client/account/service_access.hpp"

#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/core/account/service.hpp"
#include "tolvarine/platform/folders.hpp"
#include "tolvarine/platform/http/curl_transport.hpp"
#include "tolvarine/platform/test_run/session.hpp"

namespace tolvarine::client::account {

std::optional<std::string> session_token(app::AppState& state) {
  if (!state.credentials) return std::nullopt;
  std::optional<platform::StoredCredential> credential;
  // The store is loaded only when it has no cached answer.
  if (auto cached = state.credentials->cached()) credential = cached->get();
  else credential = state.credentials->load();
  // An empty token counts as no credential, so callers never get an empty string as a session
  // token.
  if (!credential || credential->token.empty()) return std::nullopt;
  return credential->token;
}

std::string service_base(app::AppState& state) {
  const auto& ui = ui_state(state);
  const bool test_session = state.test_session || platform::test_session_active();
  // The override is a callable, evaluated on each request for the address.
  return ui.base_url ? ui.base_url() : core::service_base_url(platform::process_environment(), test_session);
}

ServiceAccess guest_service_access(app::AppState& state) {
  const auto& ui = ui_state(state);
  return ServiceAccess{
      ui.transport ? ui.transport : platform::curl_transport(), service_base(state), {}, state.shell.wake};
}

std::optional<ServiceAccess> service_access(app::AppState& state) {
  std::optional<std::string> token = session_token(state);
  if (!token) return std::nullopt;
  const auto& ui = ui_state(state);
  ServiceAccess access;
  access.transport = ui.transport ? ui.transport : platform::curl_transport();
  access.base = service_base(state);
  access.token = std::move(*token);
  access.wake = state.shell.wake;
  return access;
}

}  // namespace tolvarine::client::account
