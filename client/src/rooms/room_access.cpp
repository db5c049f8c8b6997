/*
 * Creates and joins rooms and runs the service calls that go with them off the interface thread. A
 * request made while signed out is parked and picked up by a later step once the user is signed
 * in. Calls run on detached threads and leave their text lines and host names in one shared,
 * locked answers object. The stage function collects these on the interface side and moves them
 * into the status text, the share panel and the recent rooms. Call threads therefore never touch
 * AppState themselves.
 */
#include "tolvarine/client/rooms/room_access.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/room_window.hpp"
#include "tolvarine/core/account/invites.hpp"
#include "tolvarine/core/account/room_calls.hpp"
#include "tolvarine/core/room/room_score_info.hpp"

namespace tolvarine::client::rooms {
using app::AppState;

// The answers of the calls in flight, written by their threads.
struct RoomAccessAnswers {
  // Guards every field below; worker threads and the interface thread both reach them.
  std::mutex mutex;
  std::vector<std::string> lines;
  // Rooms (code, host's name) whose host the service named.
  std::vector<std::pair<std::string, std::string>> hosts;
  // The ordered calls not run yet, and whether a thread is running them.
  std::deque<std::function<void()>> ordered;
  // Changed only under the mutex, together with a look at the queue, so at most one thread works
  // through the ordered calls.
  bool running_ordered = false;
};

namespace {

// Made on first use and handed out as a shared pointer. A detached thread keeps its own reference,
// so the object outlives the state's if need be. Call it on the interface thread, since the slot
// itself isn't locked.
std::shared_ptr<RoomAccessAnswers> answers_of(AppState& state) {
  auto& slot = app::record_of<room_link::RoomsState>(state).access_answers;
  if (!slot) slot = std::make_shared<RoomAccessAnswers>();
  return slot;
}

// A room made from a score of the library starts with that score's details
// (its title, people, tags and file digest), which the room cards show.
void send_score_details(AppState& state, const std::string& code) {
  const auto& controller = app::record_of<library::LibraryState>(state).controller;
  const auto& pdf = state.document.pdf_bytes;
  if (!controller || !pdf) return;
  const base::ByteSpan bytes(pdf->data(), pdf->size());
  const core::library::ScoreRecord* score = core::score_record_for_document(controller->manifest, state.document.path,
                                                                            bytes);
  // A document that matches no score in the library sends nothing. The details below are worked
  // out in the capture, before the thread starts, because bytes only views the open document's
  // buffer.
  if (!score) return;
  (void)start_room_call(state, [code, info = core::room_info_from_score(*score, bytes)](
                                   core::HttpTransport& transport, const std::string& base, const std::string& token) {
    auto sent = core::send_room_score_info(transport, base, token, code, info);
    return sent ? std::vector<std::string>{}
                : std::vector<std::string>{"⚠️ Could not give the room its score's details: " + sent.error()};
  });
}

}  // namespace

// Creates the room first and then starts up to three separate calls: access, score details and
// invitations. The first two run on threads of their own, so neither may count on the other having
// finished.
void create_room_from_form(AppState& state, toolkit::Context& context, std::string_view name, room_link::RoomForm form,
                           const std::optional<std::string>& code) {
  const auto* before = std::get_if<app::RoomDocument>(&state.document.source);
  if (before) return;  // a second room is not made from inside a room
  // Read before the room is made, so that an invite-only room can put the earlier clipboard
  // content back.
  const std::string clipboard = context.clipboard_text();
  if (code) create_room_with_code(state, context, *code, name);
  else create_room(state, context, name);
  // Looked up again because this is how success shows: if the document still isn't a room, no room
  // was made and there is nothing to set up.
  const auto* room = std::get_if<app::RoomDocument>(&state.document.source);
  if (!room) return;
  if (!form.open_to_code) {
    context.copy_text(clipboard);  // the code stays with those invited
    app::set_status_text(state, kInviteOnlyRoom);
  }
  // Copied into strings of their own, as the calls below run on other threads after this function
  // has returned.
  const std::string code_of_room = room->room_code, room_name = room->room_name.value_or("");
  (void)start_room_call(
      state, [code = code_of_room, room_name, open = form.open_to_code, read_only = form.read_only_code](
                 core::HttpTransport& transport, const std::string& base, const std::string& token) {
        std::vector<std::string> lines;
        // The service is told whether the room is closed, so the form's flag is negated:
        // open_to_code true is passed as false. Success adds no line and leaves the status text as
        // it is.
        if (auto set = core::set_room_access(transport, base, token, code, !open, read_only, room_name); !set)
          lines.push_back("⚠️ Could not set who may join this room: " + set.error());
        return lines;
      });
  send_score_details(state, code_of_room);
  // The people named are invited on the way to the room window's list of
  // those invited, which is asked for again once they are.
  if (form.editors.empty() && form.viewers.empty()) return;
  (void)request_room_invitations(
      state, context,
      [code = code_of_room, room_name, editors = std::move(form.editors), viewers = std::move(form.viewers)](
          core::HttpTransport& transport, const std::string& base,
          const std::string& token) -> std::optional<std::string> {
        return invitations_line(transport, base, token, code, room_name, editors, viewers);
      });
}

// A signed-out user gets the sign-in window, and the request waits in the one pending slot, where
// a newer request replaces an older one.
void enter_room(AppState& state, toolkit::Context& context, room_link::RoomRequest request) {
  room_link::RoomsState& rooms = app::record_of<room_link::RoomsState>(state);
  if (!account::signed_in(state)) {
    rooms.pending_room_request = std::move(request);
    account::ui_state(state).sign_in_open = true;
    return;
  }
  // An earlier request still waiting is dropped, so it can't pull the user into another room
  // later.
  rooms.pending_room_request.reset();
  if (auto* join = std::get_if<room_link::JoinRoomRequest>(&request)) join_room(state, context, join->code);
  else if (auto* create = std::get_if<room_link::CreateRoomRequest>(&request))
    create_room_from_form(state, context, create->name, std::move(create->form));
}

void pending_room_request_step(AppState& state, toolkit::Context& context) {
  room_link::RoomsState& rooms = app::record_of<room_link::RoomsState>(state);
  if (!rooms.pending_room_request || !account::signed_in(state)) return;
  // Moved out before the slot is cleared. enter_room also resets that slot, so passing a reference
  // into it would destroy the request while in use.
  room_link::RoomRequest request = std::move(*rooms.pending_room_request);
  rooms.pending_room_request.reset();
  // Noted before the request is moved away in the next call.
  const bool join = std::holds_alternative<room_link::JoinRoomRequest>(request);
  enter_room(state, context, std::move(request));
  // A room joined from the share panel closes it, as a join made at once does.
  if (join && app::is_room(state.document)) rooms.share_panel.open = false;
}

std::string invitations_line(core::HttpTransport& transport, const std::string& base, const std::string& token,
                             std::string_view code, std::string_view room_name, const std::vector<std::string>& editors,
                             const std::vector<std::string>& viewers) {
  auto invited = core::send_room_invitations(transport, base, token, code, editors, viewers, room_name);
  return invited ? core::invite_result_text(*invited) : "⚠️ Could not send the invitations: " + invited.error();
}

// False means there is no service access and the call will not run. True means only that it was
// started; how it went arrives later as text lines, and an empty list says nothing to the user.
bool start_room_call(AppState& state, RoomCall call) {
  std::optional<ServiceAccess> access = account::service_access(state);
  if (!access) return false;
  std::thread([access = std::move(*access), call = std::move(call), answers = answers_of(state)] {
    // Declared first so that it is destroyed last, after the lines are stored and the lock is
    // released. A wake before that could find nothing to show.
    const toolkit::WakeWhenDone woken(access.wake);
    std::vector<std::string> lines = call(*access.transport, access.base, access.token);
    std::lock_guard lock(answers->mutex);
    for (auto& l : lines) answers->lines.push_back(std::move(l));
  }).detach();
  return true;
}

// For calls whose order matters: they run one at a time, in the order they were queued. Calls from
// start_room_call run beside them and aren't ordered against them.
bool start_ordered_room_call(AppState& state, RoomCall call) {
  std::optional<ServiceAccess> access = account::service_access(state);
  if (!access) return false;
  const std::shared_ptr<RoomAccessAnswers> answers = answers_of(state);
  // Held to the end of the function, so queueing the call and deciding whether a thread is needed
  // happen as one step.
  std::lock_guard queue_lock(answers->mutex);
  answers->ordered.push_back([access = std::move(*access), call = std::move(call), answers] {
    const toolkit::WakeWhenDone woken(access.wake);
    std::vector<std::string> lines = call(*access.transport, access.base, access.token);
    std::lock_guard lock(answers->mutex);
    for (auto& l : lines) answers->lines.push_back(std::move(l));
  });
  // The running thread can't have passed its empty check without clearing the flag, so it is sure
  // to find the call just queued.
  if (answers->running_ordered) return true;
  answers->running_ordered = true;
  // One thread runs them, one after the other, while any is waiting.
  std::thread([answers] {
    for (;;) {
      std::function<void()> next;
      {
        std::lock_guard lock(answers->mutex);
        if (answers->ordered.empty()) {
          // Cleared under the same lock as the empty check. With a gap between the two, a call
          // queued in it would see the flag still set and be left without a thread.
          answers->running_ordered = false;
          return;
        }
        next = std::move(answers->ordered.front());
        answers->ordered.pop_front();
      }
      // Runs with the mutex released: the queued function locks the same mutex to store its lines
      // and would deadlock otherwise. New calls can also be queued meanwhile.
      next();
    }
  }).detach();
  return true;
}

// Works without a library or a loaded file: the manifest is then passed as null and the bytes as
// an empty span.
std::string open_score_title(const AppState& state) {
  const auto& controller = app::record_of<library::LibraryState>(state).controller;
  const auto& pdf = state.document.pdf_bytes;
  const base::ByteSpan bytes = pdf ? base::ByteSpan(pdf->data(), pdf->size()) : base::ByteSpan();
  return core::score_title(controller ? &controller->manifest : nullptr, state.document.path, bytes);
}

void room_access_stage(AppState& state) {
  const auto& answers = app::record_of<room_link::RoomsState>(state).access_answers;
  if (!answers) return;
  std::vector<std::string> lines;
  {
    std::lock_guard lock(answers->mutex);
    // Swapped out so that the lock is held briefly and the work on the state happens without it.
    lines.swap(answers->lines);
  }
  for (auto& line : lines) {
    // Copied here because the line is moved into the status text next. With several lines in one
    // frame, the panel keeps the last one.
    app::record_of<room_link::RoomsState>(state).share_panel.outcome = line;
    app::set_status_text(state, std::move(line));
  }
  std::vector<std::pair<std::string, std::string>> hosts;
  {
    std::lock_guard lock(answers->mutex);
    hosts.swap(answers->hosts);
  }
  bool named = false;
  // Fills in host names for recent rooms that the user joined but doesn't host. Entries that
  // already carry the name are skipped, so the settings are written only when something changed.
  for (const auto& [code, host] : hosts)
    for (auto& item : state.history.config.items)
      if (item.item_type == core::HistoryItemType::RemoteRoom && item.id == code && !item.hosted &&
          item.owner_name != host) {
        item.owner_name = host;
        named = true;
      }
  if (named)
    if (auto saved = core::save_history_config(state.history); !saved)
      app::set_status_text(state, "The recent rooms could not be saved: " + saved.error());
}

// The returned function holds the shared answers and not the state, so it can be called from
// another thread. The name reaches the recent rooms when room_access_stage next runs.
std::function<void(std::string, std::string)> room_host_sink(AppState& state) {
  return [answers = answers_of(state)](std::string code, std::string host) {
    std::lock_guard lock(answers->mutex);
    answers->hosts.emplace_back(std::move(code), std::move(host));
  };
}

}  // namespace tolvarine::client::rooms
