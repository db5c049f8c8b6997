#pragma once
// What the program keeps of the account between frames: the account client
// (made at the first frame), whether the sign-in window and the account
// window are up, their form fields, and the one-shot sign-out.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tolvarine/base/result.hpp"

namespace tolvarine::core {
class HttpTransport;
}
namespace tolvarine::platform {
class AccountClient;
}

namespace tolvarine::client::account {
struct UpdatesState;
}
namespace tolvarine::client::audition {
struct VerdictsRecord;
}
namespace tolvarine::client::account {
struct AudioQrRecord;
}

namespace tolvarine::client::account {

// The account client and the threads its jobs run on, kept together so that
// the client goes before its threads.
struct AccountRuntime;

// The sign-in window's fields. The view chooses between signing in,
// creating an account and asking for a recovery code; `marker` is set while
// the user is in the recovery view.
struct SignInForm {
  enum class View : unsigned char { SignIn, SignUp, Recover };
  View view = View::SignIn;
  std::string email;
  std::string username;
  std::string password;
  std::string confirmation;
  std::string code;
  bool marker = false;
  // Why the new password typed was not sent, shown under its fields.
  std::optional<std::string> password_problem;
};

// The account window's fields, put back to these values whenever the window
// closes or the deletion confirmation is given up.
struct AccountPanelForm {
  std::string first;
  std::string second;
  std::optional<std::string> message;
  unsigned char flags[3] = {0, 0, 0};
  bool deletion_confirm_open = false;
  unsigned char further = 0;
  friend bool operator==(const AccountPanelForm&, const AccountPanelForm&) = default;
};

struct AccountUiState {
  std::shared_ptr<AccountRuntime> runtime;
  // What waits on the service beside the account, each made when first
  // needed: the update check and its window, the bar verdicts sent, the
  // audio QR codes of an export.
  std::shared_ptr<account::UpdatesState> updates;
  std::shared_ptr<audition::VerdictsRecord> verdicts;
  std::shared_ptr<account::AudioQrRecord> audio_qr;
  // Where the client's requests go; the program's own when unset (the
  // tests give the local test service).
  std::shared_ptr<core::HttpTransport> transport;
  std::function<std::string()> base_url;
  // Opens the browser sign-in and the profile page; the system's browser
  // when unset.
  std::function<tl::expected<void, std::string>(const std::string&)> open_browser;
  bool first_frame_done = false;
  // The sign-in ways the service offers are asked for when the sign-in
  // window first opens.
  bool providers_asked = false;
  bool sign_in_open = false;
  SignInForm sign_in_form;
  bool account_window_open = false;
  AccountPanelForm panel_form;
  bool sign_out_requested = false;
  // The user-name prompt of a new account: its field, and the account it
  // was filled for.
  std::string username_input;
  std::string username_input_key;
};

}  // namespace tolvarine::client::account
