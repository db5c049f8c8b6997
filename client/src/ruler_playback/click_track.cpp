/*
 * Turns the current metric ruler into a click pattern and keeps one player sounding it. Starting
 * the player notes the ruler as its target; after that the frame step rebuilds the pattern and
 * passes it on each frame, so changes to the ruler, tempo or rail mode are heard without a
 * restart. The same step stops the player once the ruler is out of hand or the score is gone. The
 * player, target and rail mode sit in RulerPlaybackRecord, the tool, selection and tempo in
 * ToolState. Rhythm edits are written both to the markup document and to its copy in the state.
 */
#include "tolvarine/client/ruler_playback/click_track.hpp"

#include <chrono>
#include <mutex>
#include <utility>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/records/remembered_styles.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/ranges/range_records.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/doc/moves.hpp"
#include "tolvarine/core/records/stored.hpp"
#include "tolvarine/core/settings/tools.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::ruler_playback {
namespace {

bool ruler_selected(const app::AppState& state) {
  const auto& sel = app::record_of<records::ToolState>(state).selection;
  return sel && core::markup_variant_kind(sel->variant) == core::RecordKind::MetricRuler;
}

bool score_with_pages(const app::AppState& state) {
  return state.document.markup_doc && !state.document.page_sizes.empty();
}

}  // namespace

// The selected ruler wins over the last one used. The latter may be unset or name a ruler no
// longer on the score, so callers must look the id up.
std::optional<std::string> current_ruler_id(const app::AppState& state) {
  if (ruler_selected(state)) return app::record_of<records::ToolState>(state).selection->id;
  return app::record_of<records::ToolState>(state).ranges.last_ruler_id;
}

// Either the active tool or a selected ruler is enough, so a ruler keeps clicking under another
// tool while it stays selected.
bool ruler_in_hand(const app::AppState& state) {
  return app::record_of<records::ToolState>(state).active_tool == core::tool_byte(core::Tool::MetricRuler) ||
         ruler_selected(state);
}

// Builds the pattern from the ruler on the score, with its custom rhythm if the document holds
// one, or else from the settings remembered for rulers.
core::ClickPattern build_ruler_clicks(app::AppState& state) {
  const std::uint16_t bpm = core::clamp_click_bpm(
      app::record_of<records::ToolState>(state).remembered.metric_ruler_bpm);
  const std::optional<std::string> id = current_ruler_id(state);
  const auto& rulers = state.document.markup.metric_rulers;
  const auto ruler = id ? rulers.find(*id) : rulers.end();
  core::ClickPattern clicks;
  if (ruler != rulers.end()) {
    // A ruler is found only through an id, so the id can be read here without another check.
    const auto rhythm = state.document.markup_doc ? core::read_custom_rhythm(state.document.markup_doc->read(), *id)
                                                  : std::optional<core::CustomRhythm>{};
    clicks = rhythm ? core::custom_rhythm_click_pattern(ruler->second.config, *rhythm, bpm)
                    : core::ruler_click_pattern(ruler->second.config, bpm);
  } else {
    // With no ruler on the score, a custom rhythm is played from an empty one, since there is no
    // stored rhythm to read.
    const core::MetricRulerConfig& config = app::record_of<records::ToolState>(state).remembered.metric_ruler_config;
    clicks = app::record_of<records::ToolState>(state).ranges.ruler_custom_rhythm
                 ? core::custom_rhythm_click_pattern(config, {}, bpm)
                 : core::ruler_click_pattern(config, bpm);
  }
  // The rail mode is applied last, so it holds for all the patterns chosen above.
  return core::finish_ruler_clicks(std::move(clicks),
                                   app::record_of<ruler_playback::RulerPlaybackRecord>(state).rail_mode);
}

// Drops the player and its target together, so no target is left naming a ruler that is not
// playing.
void stop_ruler_click_track(app::AppState& state) {
  app::record_of<ruler_playback::RulerPlaybackRecord>(state).player.reset();
  app::record_of<ruler_playback::RulerPlaybackRecord>(state).target.reset();
}

void toggle_ruler_click_track(app::AppState& state) {
  RulerPlaybackRecord& r = app::record_of<ruler_playback::RulerPlaybackRecord>(state);
  if (r.player) {
    stop_ruler_click_track(state);
    return;
  }
  // One player at a time: a playing passage holds where it stands, and the
  // metronome falls silent.
  registry::run_document_steps(registry::DocumentMoment::PlayerStarting, state);
  auto started = platform::start_ruler_player(state.audio_output_mode, build_ruler_clicks(state),
                                              app::record_of<records::ToolState>(state).remembered.metric_ruler_bpm);
  // On failure the player stays empty, so the next press tries to start again instead of stopping.
  if (!started) {
    app::set_status_text(state, "⚠️ " + started.error());
    return;
  }
  r.player.emplace(std::move(*started));
  // A simulated time source replaces the player's clock under its lock. The last reading is taken
  // afresh from the new source, or the next step would measure the gap between two unrelated
  // clocks.
  if (auto& clock = r.player->clock; clock && r.simulated_now) {
    const std::scoped_lock lock(clock->mutex);
    clock->now = r.simulated_now;
    clock->last = clock->now();
  }
  r.target = current_ruler_id(state);
}

// Does nothing without a player, so the setters can call it whether or not clicks are sounding.
void refresh_ruler_click_track(app::AppState& state) {
  RulerPlaybackRecord& r = app::record_of<ruler_playback::RulerPlaybackRecord>(state);
  if (!r.player) return;
  core::ClickPattern clicks = build_ruler_clicks(state);
  r.target = current_ruler_id(state);
  core::ruler_player_set_pattern(*r.player, std::move(clicks),
                                 app::record_of<records::ToolState>(state).remembered.metric_ruler_bpm);
}

void ruler_click_track_frame_step(app::AppState& state, toolkit::Context& context) {
  if (!app::record_of<ruler_playback::RulerPlaybackRecord>(state).player) return;
  if (score_with_pages(state) && ruler_in_hand(state)) {
    refresh_ruler_click_track(state);
    // Asks for the next frame about 60 times a second, since this step runs with the frames and an
    // idle screen would leave the pattern and the stop check waiting.
    context.request_repaint_after(std::chrono::milliseconds(16));
  } else {
    stop_ruler_click_track(state);
  }
}

void set_ruler_tempo(app::AppState& state, std::uint16_t bpm) {
  // Clamped before the comparison, so a request beyond the limit does not save again when the
  // tempo already stands there. If saving fails, the new tempo still applies and the user is told.
  const std::uint16_t t = core::clamp_click_bpm(bpm);
  if (t != app::record_of<records::ToolState>(state).remembered.metric_ruler_bpm) {
    app::record_of<records::ToolState>(state).remembered.metric_ruler_bpm = t;
    if (!records::remember_tool_style(state.history, app::record_of<records::ToolState>(state).remembered,
                                      records::ToolStyle::RulerTempo))
      app::set_status_text(state, "Could not save the settings");
  }
  refresh_ruler_click_track(state);
}

void set_ruler_rail_mode(app::AppState& state, core::RailMode mode) {
  app::record_of<ruler_playback::RulerPlaybackRecord>(state).rail_mode = mode;
  refresh_ruler_click_track(state);
}

// Applies one edit to the current ruler's rhythm. It returns false with nothing changed when
// editing is locked, no document or ruler is at hand, or the edit yields no rhythm.
bool apply_rhythm_edit(app::AppState& state, const core::RhythmEdit& edit) {
  if (tools::editing_locked(state) || !state.document.markup_doc) return false;
  const auto current = tools::ruler_rhythm_context(state);
  if (!current) return false;
  auto next = core::edit_custom_rhythm(current->config, current->rhythm,
                                       app::record_of<ruler_playback::RulerPlaybackRecord>(state).editor_bottom, edit);
  if (!next) return false;
  auto& d = state.document;
  // Ends the undo step in progress, and the second call ends this one, so that undo takes back
  // this edit alone.
  d.markup_undo->stop_capturing();
  auto rhythms = d.markup_doc->get_or_create_map(core::markup_maps::metric_ruler_rhythms);
  {
    auto txn = d.markup_doc->write();
    rhythms.insert(txn, current->id, crdt::Value::bytes(core::to_record_bytes(*next)));
    txn.commit();
  }
  d.markup_undo->stop_capturing();
  // Brings the state's copy in line with the document. The rhythm is moved from here, so it has to
  // be written to the document first.
  d.markup.metric_ruler_rhythms.insert_or_assign(current->id, std::move(*next));
  return true;
}

void close_rhythm_editor(app::AppState& state) {
  // Closing is kept as a ruler's id, not as a flag, so it speaks for that ruler alone.
  app::record_of<records::ToolState>(state).ranges.closed_rhythm_editor_ruler_id = current_ruler_id(state);
}

}  // namespace tolvarine::client::ruler_playback
