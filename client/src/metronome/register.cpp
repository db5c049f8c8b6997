#include <vector>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/frame/shortcuts.hpp"
#include "tolvarine/client/metronome/bar.hpp"
#include "tolvarine/client/metronome/engine.hpp"
#include "tolvarine/client/metronome/pulse.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::client::metronome {
namespace {

// Space runs the metronome while its bar is open and shown, unless the
// metric ruler (its tool or a selected ruler on an open score) or passage
// audition takes it.
bool metronome_takes_space(const app::AppState& state) {
  const auto& t = app::record_of<records::ToolState>(state);
  const bool ruler = t.active_tool == records::kMetricRulerTool ||
                     (t.selection && core::markup_variant_kind(t.selection->variant) == core::RecordKind::MetricRuler);
  return app::record_of<metronome::MetronomeRuntime>(state).bar_visible && state.history.config.show_metronome &&
         !state.shell.fullscreen && !(ruler && !state.document.page_sizes.empty()) &&
         t.active_tool != records::kPassageAuditionTool;
}

}  // namespace

void register_metronome(registry::Registry& r) {
  using app::AppState;
  using registry::FrameOutputs;
  using toolkit::Context;
  // Another player about to sound silences the metronome.
  r.document_step(registry::DocumentMoment::PlayerStarting, metronome::silence_metronome);
  // The beat glow over the pages.
  r.board_painter([](AppState& s, Context& c, base::Rect area) {
    metronome::paint_pulse(app::record_of<metronome::MetronomeRuntime>(s), s.history.config, c, area);
  });
  r.stage("metronome", [](AppState& s, Context& c, FrameOutputs&) { metronome::metronome_tick(s, c); });
  r.stage("metronome space", [](AppState& s, Context& c, FrameOutputs& out) {
    if (!out.modal_open && !frame::keyboard_busy(s, c) && toolkit::no_modifiers(c) && metronome_takes_space(s) &&
        toolkit::key_pressed(c, toolkit::Key::Space))
      metronome::toggle_metronome(s);
  });
  r.stage("metronome key",
          [](AppState& s, Context& c, FrameOutputs&) { metronome::show_key_stage(s, c, chrome::usable_screen(s, c)); });
  r.stage("metronome bar",
          [](AppState& s, Context& c, FrameOutputs&) { metronome::show_bar_stage(s, c, chrome::usable_screen(s, c)); });
  r.menu_slot_rows(chrome::kViewMetronomeSlot, [](AppState& state, Context&, std::vector<chrome::MenuEntry>& out) {
    chrome::MenuEntry metronome = chrome::menu_row("Metronome", [](AppState& s, Context&) {
      bool& shown = s.history.config.show_metronome;
      // Hiding the metronome closes its bar; showing it again leaves it closed.
      if (shown) app::record_of<metronome::MetronomeRuntime>(s).bar_visible = false;
      shown = !shown;
      (void)core::save_history_config(s.history);
    });
    metronome.tick = state.history.config.show_metronome;
    metronome.closes = false;
    out.push_back(std::move(metronome));
  });
}

}  // namespace tolvarine::client::metronome
