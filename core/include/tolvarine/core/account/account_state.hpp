#pragma once
// The account client's state as the UI thread keeps it: the sign-in session
// and what the account jobs' events do to it, the waits the sign-in window
// shows, and the texts the account menu and panel are drawn from. No
// window here: the frame applies events and draws from this state.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tolvarine/core/account/auth_jobs.hpp"

namespace tolvarine::core {

using AccountClock = std::chrono::steady_clock;

namespace session_state {
struct SignedIn {
  SessionReply session;
};
struct SignedOut {};
struct BrowserSignIn {
  AccountClock::time_point started;
};
struct Failed {
  std::string text;
};
struct AwaitingEmailCode {
  std::string email;
  // Whether a code went out for this wait (a sign-in of an address not yet
  // verified mails none until asked), and why the last code was refused.
  bool code_sent = true;
  std::optional<std::string> error;
};
struct AwaitingRecoveryCode {
  std::string email;
  std::optional<std::string> error;
  bool busy = false;
};
}  // namespace session_state
using SessionState =
    std::variant<session_state::SignedOut, session_state::SignedIn, session_state::BrowserSignIn, session_state::Failed,
                 session_state::AwaitingEmailCode, session_state::AwaitingRecoveryCode>;

// The line the account panel shows, and when it was put there (the
// instant a copy's confirmation was set again, for one).
struct PanelNotice {
  std::string text;
  bool error = false;
  AccountClock::time_point shown_at{};
};
inline constexpr std::string_view kCopiedNotice = "Copied to clipboard.";

struct AccountState {
  SessionState session;
  std::optional<AccountClock::time_point> refreshed_at;
  std::optional<AccountClock::time_point> code_sent_at;
  std::optional<AccountClock::time_point> recovery_sent_at;
  std::string last_provider;  // of the last browser sign-in, for retry
  SignInProviders providers;
  std::vector<InvitationRecord> invitations;
  std::uint64_t invitation_loads = 0;  // lists received from the service
  std::optional<PanelNotice> panel_notice;
  bool panel_busy = false;
  std::optional<std::string> username_prompt_error;
  bool username_prompt_busy = false;
  std::optional<DeletionConfirmation> deletion_status;
  bool deletion_code_sent = false;
  std::string deletion_code;  // the code last sent for checking
  std::optional<std::vector<std::string>> deletion_summary;
  bool account_window_reset_pending = false;
  // What the client leaves for the account settings window: a message for
  // its form, a one-shot request to show the deletion confirmation, and
  // when the 60-second wait before a deletion code may be sent again began.
  std::optional<std::string> pending_panel_message;
  bool deletion_confirm_requested = false;
  std::optional<AccountClock::time_point> panel_wait_started;
  // The account panel's round: it ends whenever the panel's window closes
  // or its deletion confirmation is given up. A deletion step's reply from
  // an ended round only ends the panel's wait; the account's deletion
  // itself is applied whenever it comes, the account being gone.
  std::uint64_t panel_round = 0;
};

const SessionReply* signed_in_session(const AccountState& state);

// Applies one event; true when the signed-in session changed in a way the
// frame reacts to (signed in, refreshed while signed out, name saved).
bool apply_auth_event(AccountState& state, AuthEvent event, AccountClock::time_point now);

// The account panel closed or its deletion confirmation was given up: the
// deletion replies still under way belong to the round that ends here.
void end_account_panel_round(AccountState& state);
// A text put on the clipboard from the panel: the notice says so, its
// instant starting again on every copy.
void note_panel_copy(AccountState& state, AccountClock::time_point now);

// A browser sign-in is given up 300 seconds after it started.
inline constexpr std::chrono::seconds kBrowserSignInLimit{300};
inline constexpr std::string_view kBrowserSignInTooLong = "That took too long. Try signing in again.";
void expire_browser_sign_in(AccountState& state, AccountClock::time_point now);
// Starting the browser sign-in: only when none is waiting; remembers the
// provider for retry. False when one is already running.
bool begin_browser_sign_in(AccountState& state, std::string provider, AccountClock::time_point now);
// A failed sign-in, or a code's wait, goes back to signed out.
void clear_account_error(AccountState& state);
// Seconds left of the 60-second wait before a code may be sent again.
std::uint64_t resend_seconds_left(const AccountState& state, AccountClock::time_point now);
// Seconds left of the account panel's 60-second wait: 60 less the whole
// seconds gone while at most 60 have gone, else 0 (and 0 without a wait).
std::uint64_t panel_wait_seconds_left(const AccountState& state, AccountClock::time_point now);

// The session's name for people: its display name, else its user name,
// else the part of its e-mail before the at sign, else "Anonymous" (never
// the whole e-mail address).
std::string user_display_name(const SessionReply& session);
// The account menu's name: the e-mail, or the display or user name when the
// e-mail is one of Apple's private relay addresses.
std::string account_menu_label(const SessionReply& session);
// "Signed in as <label>" and the width of the menu: 8 x characters + 182,
// 249 for a guest.
std::string signed_in_as_text(const SessionReply& session);
float account_menu_width(const SessionReply* session);
// The palette row of a name's avatar: FNV-1a of the name's bytes mod 5
// picks accent (4), green (14), red (15), strong text (8), accent hover (5).
std::uint8_t avatar_palette_row(std::string_view name);

// The blocked list without a name (trimmed, one "@" off, lower-cased).
std::vector<std::string> blocked_users_without(const std::vector<std::string>& list, std::string_view name);
// The account deletion's own words for a status without an error code.
std::optional<std::string> account_deletion_status_text(int status);

// One person invited to a room: none unless "id" fits a signed 64-bit
// integer and "username" and "status" are texts.
struct RoomInvitee {
  std::string username;
  std::string status;
  std::int64_t id = 0;
  friend bool operator==(const RoomInvitee&, const RoomInvitee&) = default;
};
std::optional<RoomInvitee> read_room_invitee(const JsonValue& value);

}  // namespace tolvarine::core
