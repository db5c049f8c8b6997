#pragma once
// The bar fixer's commands. Each runs its session operation with the session
// taken out of the application state for the length of the call (a fresh
// session stands in), the playback settings and the room's read-only rule
// copied in, and the application as the host; then the session is put back
// and the sound it asked for follows (after_bar_fixer_call).

#include <type_traits>
#include <utility>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/bar_fixer/host.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/bar_fixer/sound.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::bar_fixer {

// The values the session is given before every call.
struct BarFixerCallValues {
  std::uint8_t instrument = 1;  // 0 classical guitar, 1 piano, 2 violin
  bool read_only = false;
  core::NoteNames note_names = core::NoteNames::Letters;
  float speed = 1.0f;
  friend bool operator==(const BarFixerCallValues&, const BarFixerCallValues&) = default;
};
BarFixerCallValues call_values(const app::AppState& state);

// The call protocol around `operation(session, host)`; its result is
// returned. Should the operation throw, the session is put back before the
// exception goes on. With a context a repaint is asked for afterwards.
template <class Operation>
auto with_bar_fixer_session(app::AppState& state, toolkit::Context* context, Operation&& operation) {
  const BarFixerCallValues values = call_values(state);
  core::BarFixerSession session = std::exchange(app::record_of<bar_fixer::BarFixerRecord>(state).session,
                                                core::new_bar_fixer_session());
  const bool was_comparing_printed = session.comparing_printed;
  session.instrument = values.instrument;
  session.read_only = values.read_only;
  session.note_names = values.note_names;
  session.speed = values.speed;
  AppBarFixerHost host(state, context);
  // The session goes back however the operation ends; the placeholder never
  // stays behind.
  struct Restore {
    app::AppState& state;
    core::BarFixerSession& session;
    bool done = false;
    ~Restore() {
      if (!done) app::record_of<bar_fixer::BarFixerRecord>(state).session = std::move(session);
    }
  } restore{state, session};
  auto put_back = [&] {
    restore.done = true;
    app::record_of<bar_fixer::BarFixerRecord>(state).session = std::move(session);
    after_bar_fixer_call(state, was_comparing_printed);
    if (context) context->request_repaint();
  };
  if constexpr (std::is_void_v<decltype(operation(session, host))>) {
    operation(session, host);
    put_back();
  } else {
    auto result = operation(session, host);
    put_back();
    return result;
  }
}

// Every frame: the session is open while the bar fixer is the active tool; a
// change resets it first.
void sync_open(app::AppState& state);

// Undo and redo of the marks: the bar fixer's history while it is the tool,
// the markup document's otherwise; nothing in a read-only room. Whether
// anything was undone or redone.
bool undo_redo_command(app::AppState& state, toolkit::Context* context, bool undo);

// The bar as printed (true) or as marked.
void set_mode(app::AppState& state, toolkit::Context* context, bool comparing_printed);

// Applies the session's draft fix; false when there was none or the room is
// read-only (the session's message says so).
bool bar_fixer_apply_fix(app::AppState& state, toolkit::Context* context);

// "Next problem" and "Previous problem": the bar in doubt selected and its
// page shown; none when no bar is in doubt.
std::optional<core::BarLocation> bar_fixer_next_problem(app::AppState& state, toolkit::Context* context);
std::optional<core::BarLocation> bar_fixer_previous_problem(app::AppState& state, toolkit::Context* context);

// The bar fixer's keys while it is the tool and the keyboard is free: Shift+N
// the previous problem, N the next, O the other view of a bar with a badge.
// The keys it acts on are consumed.
void bar_fixer_keys(app::AppState& state, toolkit::Context& context);

// Removes one stored patch as a step of the bar fixer's history.
bool bar_fixer_remove_patch(app::AppState& state, toolkit::Context* context, std::string_view patch_id);

}  // namespace tolvarine::client::bar_fixer
