/*
 * Carries out the bar fixer's review, drawing and audition commands, finds the bar under a point
 * and closes the tool. Review and drawing commands reach the core through with_bar_fixer_session,
 * audition settings are changed in the history's config and saved at once, and undoing a system
 * change rewrites the symbol overrides. refresh_session runs as a frame stage, reloading the
 * page's reading and committing open edits while the bar fixer is the active tool.
 */
#include "tolvarine/client/bar_fixer/review_commands.hpp"

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/commands.hpp"
#include "tolvarine/client/bar_fixer/inspector/record.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/score_reading/symbol_overrides.hpp"
#include "tolvarine/core/bar_fixer/review.hpp"
#include "tolvarine/core/bar_fixer/slur_tool.hpp"
#include "tolvarine/core/settings/tools.hpp"
#include "tolvarine/score_reader/bars/hit_test.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

// A failed save is only reported: the new setting stays in force in memory.
void save_settings(app::AppState& state) {
  if (auto saved = core::save_history_config(state.history); !saved)
    app::set_status_text(state, "The settings could not be saved: " + saved.error());
}

}  // namespace

// Makes no commit itself, nor do the three commands after it; an edit left open is committed by
// the next refresh_session.
void bar_fixer_confirm_bar(app::AppState& state, toolkit::Context* context) {
  with_bar_fixer_session(state, context, [](core::BarFixerSession& session, core::BarFixerHost& host) {
    core::confirm_selected_bar(session, host);
  });
}

void bar_fixer_unconfirm_bar(app::AppState& state, toolkit::Context* context) {
  with_bar_fixer_session(state, context, [](core::BarFixerSession& session, core::BarFixerHost& host) {
    core::unconfirm_selected_bar(session, host);
  });
}

void bar_fixer_confirm_note(app::AppState& state, toolkit::Context* context) {
  with_bar_fixer_session(state, context, [](core::BarFixerSession& session, core::BarFixerHost& host) {
    core::set_selected_note_confirmed(session, host, true);
  });
}

void bar_fixer_unconfirm_note(app::AppState& state, toolkit::Context* context) {
  with_bar_fixer_session(state, context, [](core::BarFixerSession& session, core::BarFixerHost& host) {
    core::set_selected_note_confirmed(session, host, false);
  });
}

// The bar is noted along with the offer, which ties the offer to it. Without a selected bar
// nothing changes, not even an offer made earlier.
void bar_fixer_offer_same_issue(app::AppState& state, bool offer) {
  auto& session = app::record_of<bar_fixer::BarFixerRecord>(state).session;
  if (!session.selected_bar) return;
  session.offer_same_issue = offer;
  session.same_issue_bar = session.selected_bar->bar;
}

// An offer made in bar 5 does not show once bar 6 is selected, although the flag itself is still
// set.
bool same_issue_offered(const core::BarFixerSession& session) {
  return session.selected_bar && session.offer_same_issue && session.same_issue_bar == session.selected_bar->bar;
}

void choose_note_value(app::AppState& state, toolkit::Context* context, std::uint32_t value) {
  with_bar_fixer_session(state, context, [value](core::BarFixerSession& session, core::BarFixerHost&) {
    // The last argument tells a note from a rest: false here, true in choose_rest_value.
    core::choose_note_length(session, static_cast<std::int32_t>(value), false);
  });
}

void choose_rest_value(app::AppState& state, toolkit::Context* context, std::uint32_t value) {
  with_bar_fixer_session(state, context, [value](core::BarFixerSession& session, core::BarFixerHost&) {
    core::choose_note_length(session, static_cast<std::int32_t>(value), true);
  });
}

void toggle_dot(app::AppState& state, toolkit::Context* context) {
  with_bar_fixer_session(state, context,
                         [](core::BarFixerSession& session, core::BarFixerHost&) { core::toggle_dotted(session); });
}

void toggle_slur(app::AppState& state, toolkit::Context* context) {
  with_bar_fixer_session(state, context,
                         [](core::BarFixerSession& session, core::BarFixerHost&) { core::start_slur_tool(session); });
}

void flip_slur(app::AppState& state, toolkit::Context* context) {
  with_bar_fixer_session(state, context, [](core::BarFixerSession& session, core::BarFixerHost& host) {
    core::flip_drafted_slur(session, host);
  });
}

void set_audition_speed(app::AppState& state, float speed) {
  const float clamped = core::clamp_playback_speed(speed);
  auto& config = state.history.config;
  // Compared after clamping, so pushing the speed further when it already stands at its limit does
  // not write the settings again.
  if (config.audition_speed == clamped) return;
  config.audition_speed = clamped;
  save_settings(state);
}

void toggle_audition_note_names(app::AppState& state) {
  auto& format = state.history.config.audition_note_format;
  // Any format other than Solfege turns into Solfege, so a further format would be left by this
  // switch but never reached.
  format = format == core::NoteNameFormat::Solfege ? core::NoteNameFormat::Scientific : core::NoteNameFormat::Solfege;
  save_settings(state);
}

std::optional<core::BarLocation> bar_at(app::AppState& state, std::uint64_t page, float x, float y) {
  // The lambda names its return type because std::nullopt and a BarLocation would not deduce to
  // one type.
  return with_bar_fixer_session(
      state, nullptr,
      [page, x, y](core::BarFixerSession& session, core::BarFixerHost& host) -> std::optional<core::BarLocation> {
        const auto reading = core::bar_fixer_reload_page(session, host);
        // The order counts: the reading is checked before its pages are counted, and the page
        // index before it is used below. With three pages, page 3 ends here. The geometry has to
        // be there before page_aspect is asked for.
        if (!reading || page >= reading->pages.size() || !core::ensure_page_geometry(session, host, page))
          return std::nullopt;
        const score_reader::HitContext hits{reading->pages[page], {}, {}, core::page_aspect(session, page)};
        const auto hit = score_reader::hit_test_note(session.bar_table, hits, page, x, y);
        if (!hit) return std::nullopt;
        return core::BarLocation{hit->page, hit->measure, hit->staff, hit->bar};
      });
}

void refresh_session(app::AppState& state) {
  if (app::record_of<records::ToolState>(state).active_tool != records::kBarFixerTool) return;
  with_bar_fixer_session(state, nullptr, [](core::BarFixerSession& session, core::BarFixerHost& host) {
    (void)core::bar_fixer_reload_page(session, host);
    core::commit_bar_fixer_edit(session);
  });
  // The highlight of a bar brought into view ends with its selection.
  auto& highlight = app::record_of<bar_fixer::BarFixerRecord>(state).bar_highlight;
  // Having no selected bar also counts as a difference, so deselecting ends the highlight too.
  if (highlight && app::record_of<bar_fixer::BarFixerRecord>(state).session.selected_bar != highlight->bar)
    highlight.reset();
}

void undo_system_edit(app::AppState& state, std::int64_t now_ms) {
  const auto& pdf = state.document.pdf_bytes;
  core::SymbolOverrides overrides = score_reading::current_symbol_overrides(state);
  // The PDF is tested first because the score's key is made from its bytes. The removal works on a
  // local copy of the overrides, so when it finds nothing on the current page the stored set is
  // not written.
  if (!pdf || !core::remove_last_system_override(overrides, core::score_key_of(*pdf), state.document.current_page)) {
    app::set_status_text(state, "No system change on this page to undo.");
    return;
  }
  score_reading::write_override_set(state, overrides, now_ms);
}

// False means the tool stays open, because a drafted patch could not be applied and closing would
// lose it.
bool close_bar_fixer(app::AppState& state, toolkit::Context* context) {
  auto& session = app::record_of<bar_fixer::BarFixerRecord>(state).session;
  // A read-only session drops its drafts without trying to apply them, so they cannot keep the
  // tool from closing.
  if (call_values(state).read_only) {
    session.draft_patch.reset();
    session.draft_patches.clear();
  } else if (session.draft_patch && !bar_fixer_apply_fix(state, context)) {
    return false;
  }
  auto& inspector = app::record_of<bar_fixer::InspectorRecord>(state);
  // Goes back to the passage audition if the inspector asked for that, otherwise to tool 0.
  app::record_of<records::ToolState>(state).active_tool = inspector.return_to_audition ? records::kPassageAuditionTool
                                                                                       : records::ToolId{0};
  // Reset only after it was read above, so that the next close does not return to the audition
  // again.
  inspector.return_to_audition = false;
  if (context) context->request_repaint();
  return true;
}

}  // namespace tolvarine::client::bar_fixer
