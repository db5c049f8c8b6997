/*
 * Plugs the timeline into the client's registry: one stage for its state, one for its windows, a
 * view of whether it is open and where it stands, and a command with a shortcut and a menu row.
 * Command and menu row both go through toggle_rehearsal, so they open and close it alike.
 */
#include <cmath>
#include <vector>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/timeline/bar.hpp"
#include "tolvarine/client/timeline/commands.hpp"
#include "tolvarine/client/timeline/state.hpp"

namespace tolvarine::client::timeline {

void register_timeline(registry::Registry& r) {
  using app::AppState;
  using registry::FrameOutputs;
  using toolkit::Context;
  r.stage("timeline", [](AppState& s, Context& c, FrameOutputs&) {
    // The input time is in seconds; rounding gives whole milliseconds, so 1.2346 becomes 1235.
    timeline::timeline_frame_step(s, c, std::llround(c.input().time * 1000.0));
  });
  r.stage("timeline bar",
          [](AppState& s, Context& c, FrameOutputs&) { timeline::timeline_stage(s, c, chrome::usable_screen(s, c)); });
  r.timeline_view([](const AppState& s) {
    const auto& timeline = app::record_of<timeline::TimelineState>(s);
    return registry::TimelineView{timeline.open, timeline.position};
  });
  r.command({"rehearsal timeline", [](AppState& s, Context&) { timeline::toggle_rehearsal(s); }});
  r.command_shortcut({toolkit::Key::T, true, false, "rehearsal timeline"});
  r.menu_slot_rows(chrome::kViewTimelineSlot, [](AppState& state, Context&, std::vector<chrome::MenuEntry>& out) {
    chrome::MenuEntry timeline = chrome::menu_row("Rehearsal Timeline Scrubber\u2026",
                                                  [](AppState& s, Context&) { timeline::toggle_rehearsal(s); });
    timeline.shortcut = chrome::ctrl_shortcut("Shift+T");
    timeline.tick = app::record_of<timeline::TimelineState>(state).open;
    // Stays enabled while open, so the timeline can be closed from the menu even when the document
    // has no pages.
    timeline.enabled = app::record_of<timeline::TimelineState>(state).open || !state.document.page_sizes.empty();
    out.push_back(std::move(timeline));
  });
}

}  // namespace tolvarine::client::timeline
