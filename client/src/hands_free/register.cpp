#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/hands_free/acoustic.hpp"
#include "tolvarine/client/hands_free/gestures.hpp"
#include "tolvarine/client/hands_free/page_turn.hpp"
#include "tolvarine/client/hands_free/preference_pages.hpp"
#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/preferences/state.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

// Turning pages without hands: the pedal's keys each frame and the small
// page number each turn shows; the setlist's next score at the end of one;
// face gestures each frame and their pause; the pills over the board, the
// bar highlight's count-in.
void register_hands_free(registry::Registry& r) {
  using app::AppState;
  using registry::FrameOutputs;
  using toolkit::Context;
  r.stage("page-turn pedal",
          [](AppState& s, Context& c, FrameOutputs& out) { hands_free::pedal_stage(s, c, out.modal_open); });
  r.stage("hands-free", [](AppState& s, Context& c, FrameOutputs&) {
    // The live readings' highest values start again each time Preferences opens.
    if (app::record_of<preferences::PreferencesState>(s).open &&
        !app::record_of<hands_free::HandsFreeState>(s).preferences_seen_open)
      hands_free::reset_reading_maxima(s);
    app::record_of<hands_free::HandsFreeState>(s).preferences_seen_open =
        app::record_of<preferences::PreferencesState>(s).open;
    hands_free::hands_free_frame_step(s, c, true);
  });
  r.stage("hands-free indicators", [](AppState& s, Context& c, FrameOutputs&) {
    hands_free::pedal_indicator(s, c);
    hands_free::hands_free_overlays(s, c);
    hands_free::hands_free_board_pill(s, c, frame::usable_screen(s, c));
    hands_free::acoustic_status_badge(s, c);
    hands_free::acoustic_follow_controls(s, c);
    hands_free::hands_free_card_stage(s, c);
  });
  r.stage("page holds", [](AppState& s, Context& c, FrameOutputs&) { hands_free::page_hold_stage(s, c); });
  r.stage("acoustic page turn",
          [](AppState& s, Context& c, FrameOutputs&) { hands_free::acoustic_turn_frame_step(s, c, true); });
  r.stage("setlist advance", [](AppState& s, Context& c, FrameOutputs&) { hands_free::setlist_advance_stage(s, c); });
  r.preference_page("Auto Page Turn", hands_free::hands_free_preferences_page);
  r.preference_page("Page Turner Pedal", hands_free::pedal_preferences_page);
  r.command({"pause hands-free", [](AppState& s, Context& c) {
               hands_free::toggle_auto_scroll_pause(s, s.history.config.hands_free.enabled, c.input().time);
               c.request_repaint();
             }});
  r.command_shortcut({toolkit::Key::A, /*shift=*/true, /*alt=*/false, "pause hands-free"});
}

}  // namespace tolvarine::client
