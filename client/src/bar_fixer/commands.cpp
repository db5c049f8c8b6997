/*
 * Connects the bar fixer's commands and keys to the app state. Most commands run a core function
 * through with_bar_fixer_session, which supplies the session and its host, and pass the result on.
 * sync_open ties the session's life to the active tool, while the key handler ignores input unless
 * that tool is active.
 */
#include "tolvarine/client/bar_fixer/commands.hpp"

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/app/undo.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/chrome/instrument_toolbars.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/core/bar_fixer/review.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

// The instrument profile's family decides when no audition instrument is set.
std::uint8_t instrument_of(const app::AppState& state) {
  // A fixed audition instrument wins and is passed on as its number. Otherwise the profile's
  // family picks 0 for guitar, 2 for strings and 1 for anything else.
  const auto& config = state.history.config;
  if (config.audition_instrument.fixed) return static_cast<std::uint8_t>(*config.audition_instrument.fixed);
  const auto family = chrome::profile_family(config.instrument_profile);
  if (family == core::InstrumentKind::Guitar) return 0;
  if (family == core::InstrumentKind::Strings) return 2;
  return 1;
}

bool room_read_only(const app::AppState& state) {
  // get_if yields null when the source is not a room, so the role is read only for rooms. Either
  // the document's flag or role 0 is enough to block undo and redo.
  const auto* room = std::get_if<app::RoomDocument>(&state.document.source);
  return state.document.room_read_only || (room && room->role == 0);
}

}  // namespace

// Bundles the settings a bar fixer call needs, read afresh from the state each time. The speed is
// clamped here, so callers get it within the playback limits.
BarFixerCallValues call_values(const app::AppState& state) {
  const auto& config = state.history.config;
  return {instrument_of(state), room_read_only(state),
          config.audition_note_format == core::NoteNameFormat::Scientific ? core::NoteNames::Letters
                                                                          : core::NoteNames::Solfege,
          core::clamp_playback_speed(config.audition_speed)};
}

void sync_open(app::AppState& state) {
  auto& session = app::record_of<bar_fixer::BarFixerRecord>(state).session;
  const bool open = app::record_of<records::ToolState>(state).active_tool == records::kBarFixerTool;
  // Repeated calls do nothing until the tool actually changes, so work in the session survives
  // them. Both opening and closing start from a reset session.
  if (session.open == open) return;
  core::reset_session(session);
  // Set after the reset, so the flag holds whatever the reset does to the session. The highlight
  // lives beside the session in the record and needs its own reset below.
  session.open = open;
  app::record_of<bar_fixer::BarFixerRecord>(state).bar_highlight.reset();
}

// Undo has two targets: with another tool active it steps through the document's markup, with the
// bar fixer active through the session's own history. Read-only rooms refuse both.
bool undo_redo_command(app::AppState& state, toolkit::Context* context, bool undo) {
  if (room_read_only(state)) return false;
  if (app::record_of<records::ToolState>(state).active_tool != records::kBarFixerTool) {
    const bool changed = app::markup_undo_redo(state.document, undo);
    if (changed && context) context->request_repaint();
    return changed;
  }
  with_bar_fixer_session(state, context, [undo](core::BarFixerSession& session, core::BarFixerHost& host) {
    core::bar_fixer_undo_redo(session, host, undo);
  });
  // In the bar fixer the command counts as handled even if there was nothing to undo; the markup
  // branch reports whether something changed.
  return true;
}

void set_mode(app::AppState& state, toolkit::Context* context, bool comparing_printed) {
  with_bar_fixer_session(state, context, [comparing_printed](core::BarFixerSession& session, core::BarFixerHost&) {
    core::set_view_mode(session, comparing_printed);
  });
}

bool bar_fixer_apply_fix(app::AppState& state, toolkit::Context* context) {
  return with_bar_fixer_session(state, context, [](core::BarFixerSession& session, core::BarFixerHost& host) {
    return core::apply_staged_fixes(session, host);
  });
}

namespace {
// Shared by both directions. A hit turns to the found page and asks the board to scroll there;
// with no hit the page stays as it is.
std::optional<core::BarLocation> step_to_problem(app::AppState& state, toolkit::Context* context, bool forward) {
  auto found = with_bar_fixer_session(
      state, context, [forward](core::BarFixerSession& session, core::BarFixerHost& host) {
        return forward ? core::next_bar_in_doubt(session, host) : core::previous_bar_in_doubt(session, host);
      });
  if (found) {
    state.document.current_page = found->page;
    app::record_of<records::BoardRecord>(state).scroll_to_page = found->page;
  }
  return found;
}
}  // namespace

std::optional<core::BarLocation> bar_fixer_next_problem(app::AppState& state, toolkit::Context* context) {
  return step_to_problem(state, context, true);
}
std::optional<core::BarLocation> bar_fixer_previous_problem(app::AppState& state, toolkit::Context* context) {
  return step_to_problem(state, context, false);
}

void bar_fixer_keys(app::AppState& state, toolkit::Context& context) {
  if (app::record_of<records::ToolState>(state).active_tool != records::kBarFixerTool) return;
  // The modifiers must match exactly, so Shift+N goes back and plain N goes forward, and one call
  // handles at most one of them.
  if (toolkit::consume_key_exact(context, {.shift = true}, toolkit::Key::N)) {
    (void)bar_fixer_previous_problem(state, &context);
  } else if (toolkit::consume_key_exact(context, {}, toolkit::Key::N)) {
    (void)bar_fixer_next_problem(state, &context);
  }
  // The key is only looked at here and consumed further down, once the bar proves to have a review
  // badge. Without a badge, O stays available to other handlers.
  if (toolkit::key_pressed(context, toolkit::Key::O) && toolkit::no_modifiers(context)) {
    // This is just a question to the session, so no context is passed along.
    const bool badge = with_bar_fixer_session(state, nullptr,
                                              [](core::BarFixerSession& session, core::BarFixerHost& host) {
                                                return core::bar_review_badge(session, host).has_value();
                                              });
    if (badge && toolkit::consume_key_exact(context, {}, toolkit::Key::O))
      set_mode(state, &context, !app::record_of<bar_fixer::BarFixerRecord>(state).session.comparing_printed);
  }
}

// The lambda captures a view of the id, so the caller's text has to outlive the call. The result
// is that of delete_stored_patch.
bool bar_fixer_remove_patch(app::AppState& state, toolkit::Context* context, std::string_view patch_id) {
  return with_bar_fixer_session(state, context, [patch_id](core::BarFixerSession& session, core::BarFixerHost& host) {
    return core::delete_stored_patch(session, host, patch_id);
  });
}

}  // namespace tolvarine::client::bar_fixer
