/*
 * Keeps the account's state by applying events to it and derives from it the texts, waits and
 * widths the screens show. Results of network calls arrive as events in apply_auth_event, which
 * alone stores a signed-in session. Panel events carry the round they were started in and are
 * compared with panel_round, so that an answer to a panel closed since does not speak up in a new
 * one. The time is passed in by the caller, which makes each wait a plain calculation on the
 * stored start.
 */
#include "tolvarine/core/account/account_state.hpp"

#include <algorithm>

#include "tolvarine/base/hash.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/room/names.hpp"

namespace tolvarine::core {

namespace ev = auth_event;
namespace st = session_state;

// The pointer looks into the state's own session, so it is valid only until the session is next
// replaced; null means not signed in.
const SessionReply* signed_in_session(const AccountState& state) {
  const auto* in = std::get_if<st::SignedIn>(&state.session);
  return in ? &in->session : nullptr;
}

// Returns true when there is a newly usable account: after a sign-in, after a refresh that found
// nobody signed in, and after a username was saved to a signed-in session. All other events return
// false. Texts and sessions are moved out of the event, which is why it is taken by value.
bool apply_auth_event(AccountState& state, AuthEvent event, AccountClock::time_point now) {
  return std::visit(
      [&](auto& e) -> bool {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, ev::SignedIn>) {
          state.session = st::SignedIn{std::move(e.session)};
          state.refreshed_at = now;
          return true;
        } else if constexpr (std::is_same_v<E, ev::Failed>) {
          // A refused or unsent code keeps the code's screen, with its
          // way to send a new one.
          if (auto* waiting = std::get_if<st::AwaitingEmailCode>(&state.session)) waiting->error = std::move(e.text);
          else state.session = st::Failed{std::move(e.text)};
        } else if constexpr (std::is_same_v<E, ev::VerificationNeeded>) {
          state.session = st::AwaitingEmailCode{std::move(e.email), e.code_sent, std::nullopt};
          // resend_seconds_left counts from this stamp, so it is cleared when no code went out; a
          // stamp left from an earlier code would hold up the first send.
          if (e.code_sent) state.code_sent_at = now;
          else state.code_sent_at.reset();
        } else if constexpr (std::is_same_v<E, ev::CodeResent>) {
          state.code_sent_at = now;
          // The stamp above is set in any case, but the screen's fields exist only while the code
          // is still awaited. An answer that comes after the user left must not bring that screen
          // back.
          if (auto* waiting = std::get_if<st::AwaitingEmailCode>(&state.session)) {
            waiting->code_sent = true;
            waiting->error.reset();
          }
        } else if constexpr (std::is_same_v<E, ev::RecoverySent>) {
          state.session = st::AwaitingRecoveryCode{std::move(e.email), std::nullopt, false};
          state.recovery_sent_at = now;
        } else if constexpr (std::is_same_v<E, ev::RecoveryResent>) {
          state.recovery_sent_at = now;
          if (auto* waiting = std::get_if<st::AwaitingRecoveryCode>(&state.session)) waiting->error.reset();
        } else if constexpr (std::is_same_v<E, ev::ResetFailed>) {
          // A late failure is dropped once the reset screen is gone. Otherwise the screen stays
          // with the error on it and is no longer busy, so another code can be tried.
          if (auto* waiting = std::get_if<st::AwaitingRecoveryCode>(&state.session)) {
            waiting->error = std::move(e.text);
            waiting->busy = false;
          }
        } else if constexpr (std::is_same_v<E, ev::SignedOut>) {
          state.session = st::SignedOut{};
          // Invitations belong to the account that left and must not show for the next one.
          state.invitations.clear();
        } else if constexpr (std::is_same_v<E, ev::AccountRefreshed>) {
          // Has to be read before the session is replaced, as afterwards the answer would be yes
          // each time.
          bool was_signed_in = signed_in_session(state) != nullptr;
          state.session = st::SignedIn{std::move(e.session)};
          state.refreshed_at = now;
          return !was_signed_in;
        } else if constexpr (std::is_same_v<E, ev::ProfileOpened>) {
          state.panel_notice = PanelNotice{"Your profile editor is open in your browser.", false, now};
          state.panel_busy = false;
        } else if constexpr (std::is_same_v<E, ev::ProfileOpenFailed>) {
          state.panel_notice = PanelNotice{std::move(e.text), true, now};
          state.panel_busy = false;
        } else if constexpr (std::is_same_v<E, ev::AccountActionFailed>) {
          state.panel_busy = false;
          // The busy flag is cleared for any round, but the text is shown only if the panel is
          // still in the round that started the action. With panel_round at 3, a failure from
          // round 2 stays silent.
          if (e.round == state.panel_round) state.panel_notice = PanelNotice{std::move(e.text), true, now};
        } else if constexpr (std::is_same_v<E, ev::CredentialStoreFailed>) {
          // Leaves panel_busy alone, unlike the failed action above.
          if (e.round == state.panel_round) state.panel_notice = PanelNotice{std::move(e.text), true, now};
        } else if constexpr (std::is_same_v<E, ev::Providers>) {
          state.providers = e.providers;
        } else if constexpr (std::is_same_v<E, ev::InvitationsLoaded>) {
          state.invitations = std::move(e.invitations);
          ++state.invitation_loads;
        } else if constexpr (std::is_same_v<E, ev::DeletionCodeSent>) {
          state.panel_busy = false;
          if (e.round != state.panel_round) return false;
          state.panel_notice.reset();
          // The confirmation is stored first, because the lines below look into the stored copy;
          // the event's own has been moved from.
          state.deletion_status = std::move(e.confirmation);
          if (const auto* by_code = std::get_if<DeletionByCode>(&*state.deletion_status)) {
            state.pending_panel_message = "We sent a code to " + by_code->email +
                                          ". Type it here to delete your account.";
            // Only a mailed code starts the wait, since a typed address has nothing to send again.
            state.panel_wait_started = now;
          } else {
            state.pending_panel_message = "Type your e-mail address to delete your account.";
          }
        } else if constexpr (std::is_same_v<E, ev::DeletionCodeVerified>) {
          state.panel_busy = false;
          if (e.round != state.panel_round) return false;
          state.panel_notice.reset();
          // Verifying a code does not delete anything. It raises the request for the final
          // confirmation, and the account goes only with the later delete_account call.
          state.deletion_code_sent = true;
          state.deletion_confirm_requested = true;
        } else if constexpr (std::is_same_v<E, ev::AccountDeleted>) {
          // Clears each trace of the deletion dialogue, so that a later account starts without an
          // old code, message or wait. The round is not checked: a deletion that happened must be
          // told even if the panel was closed meanwhile.
          state.panel_busy = false;
          state.panel_notice.reset();
          state.deletion_summary = std::move(e.summary);
          state.deletion_status.reset();
          state.deletion_code_sent = false;
          state.deletion_code.clear();
          state.pending_panel_message.reset();
          state.deletion_confirm_requested = false;
          state.panel_wait_started.reset();
          state.account_window_reset_pending = true;
        } else if constexpr (std::is_same_v<E, ev::UsernameSaved>) {
          state.username_prompt_busy = false;
          state.username_prompt_error.reset();
          // The name is written into the session in place, so the token and the other fields stay.
          // If the user signed out meanwhile, only the prompt is reset.
          if (auto* in = std::get_if<st::SignedIn>(&state.session)) {
            in->session.username = std::move(e.username);
            in->session.needs_username = false;
            return true;
          }
        } else if constexpr (std::is_same_v<E, ev::UsernameFailed>) {
          state.username_prompt_busy = false;
          state.username_prompt_error = std::move(e.text);
        }
        return false;
      },
      event);
}

// To be called when a panel's work is abandoned; answers still under way then carry an older round
// and are recognised by it.
void end_account_panel_round(AccountState& state) { ++state.panel_round; }

void note_panel_copy(AccountState& state, AccountClock::time_point now) {
  state.panel_notice = PanelNotice{std::string(kCopiedNotice), false, now};
}

// Nothing else ends the browser wait by time, so this has to be called regularly. Reaching the
// limit exactly already counts as too long.
void expire_browser_sign_in(AccountState& state, AccountClock::time_point now) {
  const auto* running = std::get_if<st::BrowserSignIn>(&state.session);
  if (running && now - running->started >= kBrowserSignInLimit)
    state.session = st::Failed{std::string(kBrowserSignInTooLong)};
}

// Returns false and changes nothing while a browser sign-in is running, so a second click neither
// restarts its clock nor swaps the provider.
bool begin_browser_sign_in(AccountState& state, std::string provider, AccountClock::time_point now) {
  if (std::holds_alternative<st::BrowserSignIn>(state.session)) return false;
  state.last_provider = std::move(provider);
  state.session = st::BrowserSignIn{now};
  return true;
}

// Leaves the failed and code-waiting screens for the signed-out one. A signed-in session and a
// running browser sign-in are untouched.
void clear_account_error(AccountState& state) {
  if (std::holds_alternative<st::Failed>(state.session) ||
      std::holds_alternative<st::AwaitingEmailCode>(state.session) ||
      std::holds_alternative<st::AwaitingRecoveryCode>(state.session))
    state.session = st::SignedOut{};
}

namespace {

// Whole seconds are cut off, so 59.4 seconds elapsed count as 59 and leave 1. A start later than
// now is held at 0 elapsed, which keeps the result between 0 and 60.
std::uint64_t sixty_second_wait_left(std::optional<AccountClock::time_point> started, AccountClock::time_point now) {
  if (!started) return 0;
  auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - *started).count();
  return elapsed >= 60 ? 0 : static_cast<std::uint64_t>(60 - std::max<std::int64_t>(elapsed, 0));
}

}  // namespace

// Each code screen has its own stamp, so a recovery mail does not delay the sign-up code. In any
// other state nothing is awaited and the result is 0.
std::uint64_t resend_seconds_left(const AccountState& state, AccountClock::time_point now) {
  std::optional<AccountClock::time_point> sent;
  if (std::holds_alternative<st::AwaitingEmailCode>(state.session)) sent = state.code_sent_at;
  else if (std::holds_alternative<st::AwaitingRecoveryCode>(state.session)) sent = state.recovery_sent_at;
  return sixty_second_wait_left(sent, now);
}

std::uint64_t panel_wait_seconds_left(const AccountState& state, AccountClock::time_point now) {
  return sixty_second_wait_left(state.panel_wait_started, now);
}

// Hands on to the overload for SignedInAccount. A blank display name is passed as an empty string,
// so that blanks alone do not count as a name.
std::string user_display_name(const SessionReply& session) {
  const bool named = session.display_name && !base::is_blank(*session.display_name);
  return user_display_name(
      SignedInAccount{named ? *session.display_name : std::string(), session.username, session.email});
}

// An Apple relay address tells the user nothing, so the display name or the username stands in for
// it. If both are blank, the address is shown after all. Only the comparison is in lower case; the
// address is returned as stored.
std::string account_menu_label(const SessionReply& session) {
  std::string email = base::to_lower(session.email);
  if (email.ends_with("@privaterelay.appleid.com")) {
    if (session.display_name && !base::is_blank(*session.display_name)) return *session.display_name;
    if (!base::is_blank(session.username)) return session.username;
  }
  return session.email;
}

std::string signed_in_as_text(const SessionReply& session) { return "Signed in as " + account_menu_label(session); }

// Estimates 8 units a character plus 182 fixed. "Signed in as " has 13 characters, so a label of
// 12 gives 25 * 8 + 182 = 382. A change to that wording changes the width with it.
float account_menu_width(const SessionReply* session) {
  if (!session) return 249;
  return 8.0f * static_cast<float>(base::count_scalars(signed_in_as_text(*session))) + 182.0f;
}

// A 32-bit FNV-1a hash of the name's bytes picks one of five rows, so a name keeps its row from
// run to run. Case counts, and an empty name takes row 14. Changing the table's length or order
// gives existing names other rows.
std::uint8_t avatar_palette_row(std::string_view name) {
  static constexpr std::uint8_t rows[] = {4, 14, 15, 8, 5};
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return rows[h % 5];
}

// Only the given name is normalised: " @Anna " becomes "anna". The entries are compared as they
// are, so they must already be stored in that form to be found.
std::vector<std::string> blocked_users_without(const std::vector<std::string>& list, std::string_view name) {
  std::string_view n = base::trim(name);
  if (n.starts_with("@")) n.remove_prefix(1);
  std::string normalized = base::to_lower(base::trim(n));
  std::vector<std::string> out;
  for (const auto& entry : list)
    if (entry != normalized) out.push_back(entry);
  return out;
}

// Returns nothing for a success and a text for any other status, which refusal_text relies on.
std::optional<std::string> account_deletion_status_text(int status) {
  if (is_success_status(status)) return std::nullopt;
  switch (status) {
    case 400: return "That address does not match this account.";
    case 401: return "Sign in again before deleting your account.";
    case 404: return "This server is out of date and cannot manage accounts yet. Nothing was changed.";
    default: return "Could not delete your account.";
  }
}

// All three fields are required; an entry lacking one gives nothing instead of a half-filled
// invitee.
std::optional<RoomInvitee> read_room_invitee(const JsonValue& value) {
  auto id = json_integer(value, "id");
  auto username = json_text(value, "username");
  auto status = json_text(value, "status");
  if (!id || !username || !status) return std::nullopt;
  return RoomInvitee{std::string(*username), std::string(*status), *id};
}

}  // namespace tolvarine::core
