/*
 * Plugs hands-free page turning into the application by handing the registry callbacks for
 * painting, frame stages, menu rows, commands, shortcuts and preference pages. The lambdas capture
 * nothing and look up their records in the state passed to them on each run, so they hold no
 * reference that could go stale. Commands and shortcuts are joined by the command's name alone.
 */
#include <optional>
#include <vector>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/menus/top_bar_controls.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/hands_free/acoustic.hpp"
#include "tolvarine/client/hands_free/acoustic_marks.hpp"
#include "tolvarine/client/hands_free/gestures.hpp"
#include "tolvarine/client/hands_free/page_turn.hpp"
#include "tolvarine/client/hands_free/preference_pages.hpp"
#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/hands_free/tilt_readings.hpp"
#include "tolvarine/client/hands_free/top_bar.hpp"
#include "tolvarine/client/preferences/pages.hpp"
#include "tolvarine/client/preferences/state.hpp"
#include "tolvarine/client/registry/page_marks.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client::hands_free {

// Turning pages without hands: the pedal's keys each frame and the small
// page number each turn shows; the setlist's next score at the end of one;
// face gestures each frame and their pause; the pills over the board, the
// bar highlight's count-in.
void register_hands_free(registry::Registry& r) {
  using app::AppState;
  using registry::FrameOutputs;
  using toolkit::Context;
  registry::add_page_layer({38, "acoustic follow marks", hands_free::paint_acoustic_follow_marks});
  r.top_bar_controls(chrome::kTopBarLeadPlace, hands_free::hands_free_top_bar);
  r.settings_row(preferences::kHeadTiltReadingsRow, hands_free::head_tilt_readings);
  // The pedal stage is also told whether a modal is open, which it could not learn from the state
  // and context alone in this call.
  r.stage("page-turn pedal",
          [](AppState& s, Context& c, FrameOutputs& out) { hands_free::pedal_stage(s, c, out.modal_open); });
  r.stage("hands-free", [](AppState& s, Context& c, FrameOutputs&) {
    // The live readings' highest values start again each time Preferences opens.
    if (app::record_of<preferences::PreferencesState>(s).open &&
        !app::record_of<hands_free::HandsFreeState>(s).preferences_seen_open)
      hands_free::reset_reading_maxima(s);
    // Updated after the comparison above, never before it. When Preferences opens, the page is
    // open but not yet seen, so the maxima are cleared; in the next run both are true and nothing
    // happens. Closing it sets the flag back to false, ready for the next opening.
    app::record_of<hands_free::HandsFreeState>(s).preferences_seen_open =
        app::record_of<preferences::PreferencesState>(s).open;
    // Runs after the reset, so this step never works with the maxima of an earlier visit.
    hands_free::hands_free_frame_step(s, c, true);
  });
  r.stage("hands-free indicators", [](AppState& s, Context& c, FrameOutputs&) {
    hands_free::pedal_indicator(s, c);
    hands_free::hands_free_overlays(s, c);
    hands_free::board_pill(s, c, chrome::usable_screen(s, c));
    hands_free::acoustic_status_badge(s, c);
    hands_free::acoustic_follow_controls(s, c);
    hands_free::card_stage(s, c);
  });
  r.menu_slot_rows(chrome::kViewBarHighlightSlot, [](AppState& state, Context&, std::vector<chrome::MenuEntry>& out) {
    // Usable once the open score's notation was found to hold bars to follow.
    const std::optional<bool> follows = hands_free::bar_follow_support(state);
    // `follows` has three states: empty while the notation is still being read, false when there
    // are no bars to follow, and true when there are. Only true makes the row usable.
    chrome::MenuEntry highlight = chrome::menu_row(
        "Highlight Bar Being Played (Experimental)", [](AppState& s, Context&) {
          auto& on = app::record_of<hands_free::HandsFreeState>(s).acoustic.highlight_bar_on;
          on = !on;
        });
    highlight.tick = true;
    // The tick needs both support and the user's switch. On an unsupported score it disappears
    // while the switch keeps its value, so it returns with the next score that can be followed.
    highlight.selected = follows.value_or(false) &&
                         app::record_of<hands_free::HandsFreeState>(state).acoustic.highlight_bar_on;
    highlight.enabled = follows.value_or(false);
    // Tests whether an answer exists, not whether it is yes: a known false gives the first text,
    // an empty value the second.
    highlight.disabled_hover = follows ? "This score has no notation the app can read (a scan, or no music), so the "
                                         "bar being played cannot be followed."
                                       : "Reading the score's notation\u2026";
    out.push_back(std::move(highlight));
  });
  r.command({"next page", [](AppState& s, Context&) { hands_free::turn_page(s, true); }});
  r.command({"previous page", [](AppState& s, Context&) { hands_free::turn_page(s, false); }});
  // The shortcut finds its command by this string, so renaming the command means changing it here
  // too.
  r.command_shortcut({toolkit::Key::Right, false, false, "next page", true});
  r.command_shortcut({toolkit::Key::Left, false, false, "previous page", true});
  r.stage("page holds", [](AppState& s, Context& c, FrameOutputs&) { hands_free::page_hold_stage(s, c); });
  r.stage("acoustic page turn",
          [](AppState& s, Context& c, FrameOutputs&) { hands_free::acoustic_turn_frame_step(s, c, true); });
  r.stage("setlist advance", [](AppState& s, Context& c, FrameOutputs&) { hands_free::setlist_advance_stage(s, c); });
  r.preference_page("Auto Page Turn", hands_free::preferences_page);
  r.preference_page("Page Turner Pedal", hands_free::pedal_preferences_page);
  r.command({"pause hands-free", [](AppState& s, Context& c) {
               // The pause is given the current enabled setting and the input's time rather than
               // reading a clock itself. The repaint makes the change visible without waiting for
               // further input.
               hands_free::toggle_auto_scroll_pause(s, s.history.config.hands_free.enabled, c.input().time);
               c.request_repaint();
             }});
  r.command_shortcut({toolkit::Key::A, /*shift=*/true, /*alt=*/false, "pause hands-free"});
}

}  // namespace tolvarine::client::hands_free
