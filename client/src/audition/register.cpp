/*
 * Hooks the passage audition into the client by handing the registry the callbacks for its
 * settings rows, page input, marks, keys and per-frame stages. None of the lambdas captures
 * anything: what one callback leaves for another, such as a drag, a pressed thumb or the tool in
 * use, passes through the application state.
 */
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/audition/audition_marks.hpp"
#include "tolvarine/client/audition/passage_audition_page.hpp"
#include "tolvarine/client/audition/passage_input.hpp"
#include "tolvarine/client/audition/preference_rows.hpp"
#include "tolvarine/client/audition/verdicts.hpp"
#include "tolvarine/client/chrome/tool_settings/settings_row.hpp"
#include "tolvarine/client/frame/shortcuts.hpp"
#include "tolvarine/client/playback/stream_failures.hpp"
#include "tolvarine/client/preferences/pages.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/registry/page_marks.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/page_inputs.hpp"

namespace tolvarine::client::audition {

void register_audition(registry::Registry& r) {
  // Another sound starting stops the passage's player; a changed setting
  // prepares the passage again, a changed speed re-times it; a player whose
  // stream failed is dropped.
  r.document_step(registry::DocumentMoment::SoundStarting, audition::halt_player);
  r.document_step(registry::DocumentMoment::PassageSettingsChanged, audition::refresh_audition);
  r.document_step(registry::DocumentMoment::PassageSpeedChanged, audition::retime);
  // Both players are checked on each call, so a failed passage player does not keep the note
  // player from being dropped. They share one reason, which stays empty when neither check sets
  // it.
  r.failed_players([](app::AppState& s) {
    std::optional<std::string> why;
    playback::drop_if_failed(app::record_of<audition::AuditionRecord>(s).player, why);
    playback::drop_if_failed(app::record_of<audition::AuditionRecord>(s).note_player, why);
    return why;
  });
  // The bar verdicts sent to the service, their answers taken after the
  // account's; a bar's feedback card (not modal); the page's press on a
  // thumb.
  r.stage("bar verdicts", [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs&) {
    audition::record_verdict_outcomes(s, c);
  });
  r.window({"bar feedback", audition::bar_feedback_window});
  // The page input leaves the tapped thumb in the verdict marks just before it runs this command,
  // since a command is given only the state and the context.
  r.command({audition::kBarVerdictPressCommand,
             [](app::AppState& s, toolkit::Context&) { audition::press_verdict_thumb(s); }});
  r.settings_row(preferences::kAuditionPreferencesRow, audition::preferences_row);
  r.settings_row(chrome::kPassageAuditionRow,
                 [](app::AppState& s, toolkit::Context& c, const registry::SettingsRowContext&) {
                   audition::passage_section(s, c);
                 });
  r.stage("passage audition",
          [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs&) { audition::step_audition(s, c); });
  registry::add_page_layer({35, "passage audition marks", audition::paint_passage_marks});
  // The check for the tool is made here, so with another tool in use the pointer does not touch
  // the passage. The result is false in both cases, even when the input was used.
  r.page_input(tools::kPassageAuditionInput,
               [](app::AppState& s, toolkit::Context& c, const tools::CanvasContext& canvas) {
                 if (tools::active_tool(s) == core::Tool::PassageAudition)
                   audition::passage_audition_input(s, c, canvas);
                 return false;
               });
  // Keys are ignored while a dialog is open, the feature is switched off, the keyboard is busy or
  // a modifier is held, so a U or a space typed elsewhere does not change the tool or start the
  // passage.
  r.stage("passage audition keys", [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs& out) {
    if (out.modal_open || !s.history.config.enable_experimental_audition || frame::keyboard_busy(s, c) ||
        !toolkit::no_modifiers(c))
      return;
    auto& t = app::record_of<records::ToolState>(s);
    // A second U leaves tool 0, not the one used before. The test comes before the one for Space,
    // so both keys in one frame pick up the tool and play.
    if (toolkit::key_pressed(c, toolkit::Key::U))
      t.active_tool = t.active_tool == records::kPassageAuditionTool ? 0 : records::kPassageAuditionTool;
    // Space plays or pauses the passage while its tool is in use.
    if (t.active_tool == records::kPassageAuditionTool && toolkit::key_pressed(c, toolkit::Key::Space))
      audition::start_playback(s);
  });
}

}  // namespace tolvarine::client::audition
