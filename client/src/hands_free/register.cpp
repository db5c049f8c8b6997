#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/hands_free/acoustic.hpp"
#include "tolvarine/client/hands_free/gestures.hpp"
#include "tolvarine/client/hands_free/page_turn.hpp"
#include "tolvarine/client/hands_free/preference_pages.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

// Turning pages without hands: the pedal's keys each frame and the small
// page number each turn shows; the setlist's next score at the end of one; face gestures each frame and their pause.
void register_hands_free(registry::Registry& r) {
  using app::AppState;
  using registry::FrameOutputs;
  using toolkit::Context;
  r.stage("page-turn pedal",
          [](AppState& s, Context& c, FrameOutputs& out) { hands_free::pedal_stage(s, c, out.modal_open); });
  r.stage("hands-free", [](AppState& s, Context& c, FrameOutputs&) {
    // The live readings' highest values start again each time Preferences opens.
    if (s.preferences.open && !s.hands_free.preferences_seen_open) hands_free::reset_reading_maxima(s);
    s.hands_free.preferences_seen_open = s.preferences.open;
    hands_free::hands_free_frame_step(s, c, true);
  });
  r.stage("hands-free indicators", [](AppState& s, Context& c, FrameOutputs&) {
    hands_free::pedal_indicator(s, c);
    hands_free::hands_free_overlays(s, c);
    hands_free::acoustic_status_badge(s, c);
  });
  r.stage("page holds", [](AppState& s, Context& c, FrameOutputs&) { hands_free::page_hold_stage(s, c); });
  r.stage("acoustic page turn",
          [](AppState& s, Context& c, FrameOutputs&) { hands_free::acoustic_turn_frame_step(s, c, true); });
  r.stage("setlist advance", [](AppState& s, Context& c, FrameOutputs&) { hands_free::setlist_advance_stage(s, c); });
  r.preference_page("Auto Page Turn", hands_free::hands_free_preferences_page);
  r.preference_page("Page Turner Pedal", hands_free::pedal_preferences_page);
  r.command({"hands-free page turning", [](AppState& s, Context&) {
               auto& on = s.history.config.hands_free.enabled;
               on = !on;
             }});
  r.command({"acoustic page turn", [](AppState& s, Context&) {
               auto& on = s.hands_free.acoustic.switched_on;
               on = !on;
             }});
  r.command({"learn pedal", [](AppState& s, Context&) {
               s.hands_free.pedal_learning = true;
               s.hands_free.last_learned_pedal_key.reset();
             }});
  r.menu_rows(registry::Menu::Tools, [](AppState& s, Context&, std::vector<chrome::MenuEntry>& out) {
    auto row = [&](const char* label, const char* command, bool tick) {
      chrome::MenuEntry e;
      e.label = label;
      e.tick = true;
      e.selected = tick;
      e.action = [command](AppState& st, Context& c) { (void)registry::run_command(command, st, c); };
      out.push_back(std::move(e));
    };
    out.push_back(chrome::menu_separator_entry());
    row("Enable Hands-Free Page Turning", "hands-free page turning", s.history.config.hands_free.enabled);
    row("Enable Acoustic Page Turn (Experimental)", "acoustic page turn", s.hands_free.acoustic.switched_on);
    chrome::MenuEntry learn;
    learn.label = s.hands_free.pedal_learning ? "Press your pedal now… (Esc to cancel)" : "Learn Pedal";
    learn.action = [](AppState& st, Context& c) { (void)registry::run_command("learn pedal", st, c); };
    out.push_back(std::move(learn));
  });
  r.command({"pause hands-free", [](AppState& s, Context& c) {
               hands_free::toggle_auto_scroll_pause(s, s.history.config.hands_free.enabled, c.input().time);
               c.request_repaint();
             }});
  r.command_shortcut({toolkit::Key::A, /*shift=*/true, /*alt=*/false, "pause hands-free"});
}

}  // namespace tolvarine::client
