/*
 * Connects playback to the rest of the client by handing callbacks to the registry: top bar
 * controls, a settings row, page inputs, a page layer, document steps and frame stages. The
 * callbacks keep no state of their own; they fetch the records from the AppState they are given,
 * so the players live in those records. Two stages advance playback, one for the score and one for
 * the note players, while the sounding part reports what is playing to the page marks.
 */
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/top_bar_controls.hpp"
#include "tolvarine/client/chrome/tool_settings/settings_row.hpp"
#include "tolvarine/client/playback/chord_sound.hpp"
#include "tolvarine/client/playback/hidden_notes_row.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/playback/page_follow.hpp"
#include "tolvarine/client/playback/page_press.hpp"
#include "tolvarine/client/playback/playheads.hpp"
#include "tolvarine/client/playback/score_dial.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/playback/staff_playback.hpp"
#include "tolvarine/client/playback/stream_failures.hpp"
#include "tolvarine/client/playback/tape_play_press.hpp"
#include "tolvarine/client/playback/tape_playback.hpp"
#include "tolvarine/client/playback/top_bar.hpp"
#include "tolvarine/client/registry/page_marks.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/tools/page_inputs.hpp"
#include "tolvarine/core/staff_bars/duration.hpp"
#include "tolvarine/platform/playback/score_player.hpp"

namespace tolvarine::client::playback {

void register_playback(registry::Registry& r) {
  r.top_bar_controls(chrome::kTopBarScorePlace, playback::playback_top_bar);
  r.settings_row(chrome::kHiddenNotesRow, playback::hidden_notes_row);
  r.page_follow(playback::follow_playback);
  // Another player about to sound holds a playing passage where it stands.
  r.document_step(registry::DocumentMoment::PlayerStarting, [](app::AppState& s) {
    // The player is stopped but stays in its slot, so the passage keeps its place. An empty slot
    // or a player already stopped is left alone.
    if (auto& score = app::record_of<playback::ScorePlaybackRecord>(s).slot.player;
        score && !core::score_player_is_stopped(*score))
      core::score_player_stop(*score);
  });
  r.page_input(tools::kTapePlayInput, playback::tape_play_press);
  // The dial has two inputs: this one only answers whether the dial claims the pointer, while the
  // next one moves the drag along.
  r.page_input(tools::kScoreDialPointerInput,
               [](app::AppState& s, toolkit::Context&, const tools::CanvasContext& canvas) {
                 return playback::score_dial_wants_pointer(s, canvas, canvas.canvas_id);
               });
  r.page_input(tools::kScoreDialInput, [](app::AppState& s, toolkit::Context& c, const tools::CanvasContext& canvas) {
    return playback::score_dial_step(s, c, canvas, canvas.canvas_id);
  });
  // What the page marks show sounding: the staff bar and its event, the
  // tape whose hidden notes play.
  r.sounding_part({[](app::AppState& s) {
                     // The view is built afresh on each call, so a part that has gone silent drops
                     // out without any clearing.
                     registry::SoundingView view;
                     auto& slot = app::record_of<playback::NotePlayersRecord>(s).staff;
                     // The id is filled in even when the staff is silent; readers must go by
                     // staff_playing to know whether it sounds.
                     view.staff_id = slot.staff_id;
                     view.staff_playing = slot.player && !core::score_player_is_finished(*slot.player);
                     // The current event follows from the player's position and the tempo stored
                     // with the bar when it started, so a later change of the metronome doesn't
                     // shift it.
                     if (view.staff_playing && slot.bar)
                       view.staff_event = core::staff_bar_event_at(*slot.bar, slot.bpm,
                                                                   core::playback_position_secs(*slot.player));
                     auto& tape = app::record_of<playback::HiddenTapePlayback>(s);
                     if (tape.player && !core::score_player_is_finished(*tape.player)) view.tape_playing = tape.tape_id;
                     auto& chord = app::record_of<playback::NotePlayersRecord>(s).chord;
                     if (playback::player_sounding(chord.player)) view.chord_sounding = chord.stamp_id;
                     return view;
                   },
                   [](app::AppState& s, std::string_view tape_id) {
                     // Tells whether a tape has notes to play, judged with the instrument in use
                     // for hidden bars, without starting anything.
                     return playback::hidden_notes_of_tape(s, tape_id, playback::hidden_bar_instrument(s)).has_value();
                   },
                   playback::toggle_staff_playback, playback::toggle_chord_preview});
  // The popup takes a place among the top bar controls but leaves the row itself untouched.
  r.top_bar_controls(chrome::kTopBarPopupsPlace, [](app::AppState& s, toolkit::Context& c, chrome::TopBarRow&) {
    playback::playback_options_popup(s, c);
  });
  // A player's render worker ends before its next chunk once the player is gone.
  r.document_step(registry::DocumentMoment::Exit, [](app::AppState& state) {
    // The reset has to come before the wait: the worker ends because its player is gone, so
    // waiting first could hold up the exit.
    app::record_of<playback::ScorePlaybackRecord>(state).slot.player.reset();
    platform::wait_for_render_workers();
  });

  using app::AppState;
  using registry::FrameOutputs;
  using toolkit::Context;
  r.page_input(tools::kScorePlaybackInput, playback::playback_press);
  registry::add_page_layer({34, "score playback marks", playback::paint_score_marks});
  r.stage("score playback", [](AppState& s, Context& c, FrameOutputs&) {
    // Players whose device ended their stream stop first, with the reason shown.
    if (playback::stop_failed_players(s)) c.request_repaint();
    // Stepping comes after the failed players are dropped, so it doesn't advance a score whose
    // stream has just ended.
    playback::step_score(s, c);
  });
  r.stage("note players", [](AppState& s, Context& c, FrameOutputs&) { playback::step_note_players(s, c); });
}

}  // namespace tolvarine::client::playback
