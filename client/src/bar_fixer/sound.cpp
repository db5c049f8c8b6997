/*
 * Plays the bar fixer's sounds with two players kept in BarFixerRecord, one for the whole bar and
 * one for a single note. A stopped bar can be taken up again as long as its notes are unchanged,
 * while a note starts afresh each time. Other players are quieted before a sound starts, and
 * stop_players drops both of these when another sound begins. step_players clears a finished note
 * and keeps frames coming while something sounds.
 */
#include "tolvarine/client/bar_fixer/sound.hpp"

#include <algorithm>
#include <chrono>
#include <string>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/commands.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/core/bar_fixer/sound.hpp"
#include "tolvarine/core/playback/score_playback.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

// Ends in a space, so an error's text can follow directly.
constexpr char kWarning[] = "\u26A0\uFE0F ";

std::uint16_t bar_tempo(const app::AppState& state) {
  const auto& config = state.history.config;
  return core::scaled_bpm(core::clamp_bpm(config.audition_bpm), core::clamp_playback_speed(config.audition_speed));
}

// Whole notes at a tempo in seconds; a tempo of 0 counts as 1.
float seconds_of(double whole_notes, std::uint16_t tempo) {
  // A whole note lasts four beats of 60 / tempo seconds, hence 240: one whole note at 120 takes 2
  // seconds, and 0.75 at 90 takes 2 as well.
  return static_cast<float>(whole_notes * 240.0 / std::max<std::uint16_t>(tempo, 1));
}

// Stopped and finished are kept apart because toggle_bar_playback can take up a stopped player
// again, but not a finished one.
bool sounding(platform::ScorePlayer& player) {
  return !core::score_player_is_finished(player) && !core::score_player_is_stopped(player);
}

// Every other player stops before the bar fixer's starts; the bar's own
// player is kept aside meanwhile.
void quiet_others(app::AppState& state) {
  std::optional<BarPlayer> bar = std::move(app::record_of<bar_fixer::BarFixerRecord>(state).bar_player);
  // Moving from an optional leaves it holding a moved-from player, so it has to be emptied before
  // the other players are quieted.
  app::record_of<bar_fixer::BarFixerRecord>(state).bar_player.reset();
  playback::quiet_players_for_preview(state);
  app::record_of<bar_fixer::BarFixerRecord>(state).bar_player = std::move(bar);
}

void note_failed(app::AppState& state, const std::string& error) {
  NotePlayer& n = app::record_of<bar_fixer::BarFixerRecord>(state).note_player;
  n.player.reset();
  n.error = kWarning + error;
  // The steady clock keeps the error's age right even if the system time is changed.
  n.error_at = std::chrono::steady_clock::now();
  app::set_status_text(state, *n.error);
}

// How far the bar got: (position, length) in seconds, none while its length
// is not positive.
std::optional<std::pair<float, float>> progress_of(BarPlayer& bar) {
  // Uses the tempo the player was started with, so a speed changed during playback does not shift
  // the progress shown.
  const float length = seconds_of(bar.length, bar.tempo);
  if (!(length > 0)) return std::nullopt;
  // A position of 5 seconds in a bar of 4 counts as the end, 4 of 4.
  const float at = std::clamp(core::playback_position_secs(bar.player) / length, 0.0f, 1.0f);
  return std::pair{at * length, length};
}

}  // namespace

bool bar_player_playing(app::AppState& state) {
  auto& bar = app::record_of<bar_fixer::BarFixerRecord>(state).bar_player;
  return bar && sounding(bar->player);
}

// Stops a sounding bar, takes up a stopped one with the same notes, or else starts a new player.
// True means the bar is playing after the call; false covers a stop as well as having nothing to
// play or failing to start.
bool toggle_bar_playback(app::AppState& state) {
  BarFixerRecord& record = app::record_of<bar_fixer::BarFixerRecord>(state);
  record.session.preview_notes.reset();
  if (bar_player_playing(state)) {
    // Noted before the stop, so bar_progress_shown can go on showing where the bar was left.
    if (const auto progress = progress_of(*record.bar_player)) record.bar_progress = *progress;
    core::score_player_stop(record.bar_player->player);
    return false;
  }
  const std::optional<core::BarPassage> passage = with_bar_fixer_session(
      state, nullptr, [](core::BarFixerSession& session, core::BarFixerHost& host) {
        return core::prepare_bar_preview(session, host);
      });
  auto& bar = record.bar_player;
  if (passage && bar && !core::score_player_is_finished(bar->player) &&
      core::same_preview_notes(passage->notes, bar->notes)) {
    // Sets the bar's player aside while the others are quieted, since this is the very player to
    // be continued.
    quiet_others(state);
    core::reset_shared_timer(bar->player);
    return true;
  }
  // The old player goes even when there is no passage to replace it, so notes that no longer match
  // cannot be taken up later.
  bar.reset();
  if (!passage) return false;
  const std::uint16_t tempo = bar_tempo(state);
  const float length = seconds_of(passage->length, tempo);
  quiet_others(state);
  const auto instrument = static_cast<core::PlaybackInstrument>(call_values(state).instrument);
  auto started = playback::start_note_playback(state, passage->notes, tempo, instrument, length);
  if (!started) {
    app::set_status_text(state, kWarning + started.error());
    return false;
  }
  bar = BarPlayer{std::move(*started), passage->notes, passage->chords, passage->length, tempo};
  record.bar_progress = {0.0f, length};
  return true;
}

// Follows the player while it sounds, and otherwise gives the last progress noted at a start or a
// stop.
std::pair<float, float> bar_progress_shown(app::AppState& state) {
  if (bar_player_playing(state))
    if (const auto progress = progress_of(*app::record_of<bar_fixer::BarFixerRecord>(state).bar_player))
      return *progress;
  return app::record_of<bar_fixer::BarFixerRecord>(state).bar_progress;
}

void play_single_note(app::AppState& state, std::uint8_t midi, std::uint8_t instrument) {
  NotePlayer& n = app::record_of<bar_fixer::BarFixerRecord>(state).note_player;
  n.player.reset();
  n.error.reset();
  // Called directly, without setting the bar's player aside as quiet_others does.
  playback::quiet_players_for_preview(state);
  auto started = playback::start_single_note(state, midi, kSingleNoteSecs,
                                             static_cast<core::PlaybackInstrument>(instrument));
  if (!started) {
    note_failed(state, started.error());
    return;
  }
  n.player.emplace(std::move(*started));
}

bool bar_fixer_play_note(app::AppState& state, toolkit::Context* context) {
  const core::PlayNoteResult played = with_bar_fixer_session(
      state, context,
      [](core::BarFixerSession& session, core::BarFixerHost& host) { return core::play_selected_note(session, host); });
  // The view follows the note to its page even when there turns out to be no sound to play.
  if (played.moved_page) {
    state.document.current_page = played.page;
    app::record_of<records::BoardRecord>(state).scroll_to_page = played.page;
  }
  if (!played.sound) return false;
  NotePlayer& n = app::record_of<bar_fixer::BarFixerRecord>(state).note_player;
  n.player.reset();
  n.error.reset();
  playback::quiet_players_for_preview(state);
  const std::uint16_t tempo = bar_tempo(state);
  const auto instrument = static_cast<core::PlaybackInstrument>(call_values(state).instrument);
  auto started = playback::start_note_playback(state, played.sound->notes, tempo, instrument,
                                               seconds_of(played.sound->length, tempo));
  if (!started) {
    note_failed(state, started.error());
    return false;
  }
  n.player.emplace(std::move(*started));
  return true;
}

void stop_players(app::AppState& state) {
  app::record_of<bar_fixer::BarFixerRecord>(state).bar_player.reset();
  app::record_of<bar_fixer::BarFixerRecord>(state).note_player.player.reset();
}

// The flag is the value from before the call; comparing it with the session's present one shows
// whether the call switched between the printed and the corrected bar.
void after_bar_fixer_call(app::AppState& state, bool was_comparing_printed) {
  core::BarFixerSession& session = app::record_of<bar_fixer::BarFixerRecord>(state).session;
  // The request is taken out before it is acted on, so it sounds once. An empty value asks for
  // nothing, while false and true both ask for a note.
  if (const std::optional<bool> lower = std::exchange(session.pending_play, std::nullopt)) {
    std::uint8_t note = session.pending_note;
    // Lowers the note by an octave, for instrument 0 only: 60 becomes 48. The subtraction is done
    // in int, so 5 gives -7 and is held at 0 instead of wrapping round.
    if (*lower && session.instrument == 0) note = static_cast<std::uint8_t>(std::max(0, note - 12));
    play_single_note(state, note, session.instrument);
  }
  auto& bar = app::record_of<bar_fixer::BarFixerRecord>(state).bar_player;
  if (session.comparing_printed == was_comparing_printed || !bar) return;
  // Read before the reset. With the old player gone, the toggle below can neither stop nor
  // continue it, so it starts the bar anew.
  const bool was_playing = sounding(bar->player);
  bar.reset();
  if (was_playing) (void)toggle_bar_playback(state);
}

void step_players(app::AppState& state, toolkit::Context& context) {
  auto& note = app::record_of<bar_fixer::BarFixerRecord>(state).note_player.player;
  if (note && core::score_player_is_finished(*note)) note.reset();
  // Without new frames nobody would notice the end of a note or move the progress on. A stopped
  // bar asks for none.
  if (note || bar_player_playing(state)) context.request_repaint_after(std::chrono::milliseconds(50));
}

}  // namespace tolvarine::client::bar_fixer
