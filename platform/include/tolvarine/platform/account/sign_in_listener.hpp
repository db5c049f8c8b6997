#pragma once
// The loopback listener of the browser sign-in: a TCP socket on 127.0.0.1
// with a port the system picks, which waits for the browser to be sent back
// with the one-time code. Only requests whose Host header names the
// listener's own address are considered; stray requests and a wrong state
// are answered and the wait goes on.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/account/auth_jobs.hpp"

namespace tolvarine::platform {

class SignInListener {
 public:
  ~SignInListener();
  SignInListener(SignInListener&&) noexcept;
  SignInListener& operator=(SignInListener&&) noexcept;
  std::uint16_t port() const;
  const std::string& expected_state() const;

 private:
  friend Result<SignInListener, std::string> open_sign_in_listener(std::string state);
  friend Result<std::string, std::string> serve_sign_in_redirect(SignInListener listener,
                                                                 std::chrono::milliseconds time_limit,
                                                                 std::chrono::milliseconds read_timeout);
  struct Impl;
  explicit SignInListener(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Binds 127.0.0.1 port 0; the system error's text on failure.
Result<SignInListener, std::string> open_sign_in_listener(std::string state);
// Serves connections one at a time until a valid redirect (its code) or the
// time limit ("Timed out waiting for the browser."). A connection that
// sends nothing for `read_timeout` is closed. The socket is closed at the
// end, whatever the outcome.
Result<std::string, std::string> serve_sign_in_redirect(
    SignInListener listener, std::chrono::milliseconds time_limit,
    std::chrono::milliseconds read_timeout = std::chrono::seconds(5));

// One attempt of the browser sign-in, from the verifier to the session:
// sends exactly one SignedIn or Failed, then asks for a repaint.
struct BrowserSignInOptions {
  std::chrono::milliseconds time_limit = std::chrono::seconds(300);
  core::BrowserOpener open_browser;  // the system's browser unless a test gives its own
};
void browser_sign_in_job(core::AuthJobLinks links, std::string provider, BrowserSignInOptions options = {});

}  // namespace tolvarine::platform
