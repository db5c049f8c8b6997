/*
 * Plays the notes hidden under a masking tape, one tape at a time, as a toggle. The path runs from
 * the tape's id through the open document's reading to a list of notes, then through the limit
 * kept in the settings to a notes player. HiddenTapePlayback in the app state holds that player
 * and the id of its tape, and both entry points work on this record. The same instrument is used
 * to collect the notes and to sound them.
 */
#include "tolvarine/client/playback/tape_playback.hpp"

#include <algorithm>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/playback/notes_player.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/core/playback/hidden_notes_limit.hpp"
#include "tolvarine/core/playback/score_playback.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::client::playback {

// The first match wins: the instrument fixed in the settings, then the guitar toolbar, then the
// violin toolbar, then piano. With both toolbars shown and nothing fixed, the result is
// ClassicalGuitar.
core::PlaybackInstrument hidden_bar_instrument(const app::AppState& state) {
  const auto& toolbars = app::record_of<records::ToolbarState>(state);
  if (const auto& fixed = app::record_of<core::LoadedSettings>(state).config.hidden_bar_instrument.fixed) return *fixed;
  if (toolbars.guitar_toolbar_shown) return core::PlaybackInstrument::ClassicalGuitar;
  if (toolbars.violin_toolbar_shown) return core::PlaybackInstrument::Violin;
  return core::PlaybackInstrument::Piano;
}

std::optional<core::HiddenNotes> hidden_notes_of_tape(const app::AppState& state, std::string_view id,
                                                      core::PlaybackInstrument instrument) {
  const auto& d = app::record_of<app::DocumentRecord>(state);
  if (!d.reading || !d.markup_doc) return std::nullopt;
  // The second argument points at the pages inside d.reading, and the first passes d.reading
  // itself along with them.
  const core::HiddenBarReader reader = core::new_hidden_bar_reader(core::SharedReading(d.reading, &d.reading->pages));
  // The tape as the document stores it (a room's too).
  std::optional<core::HiddenNotesResult> notes = core::masking_tape_hidden_notes(d.markup_doc->read(), reader, id,
                                                                                 static_cast<std::uint8_t>(instrument));
  // Three outcomes become one nullopt: no result, a result that holds a failure, and a result with
  // no notes. A caller that gets a value can count on at least one note.
  if (!notes || !*notes || (*notes)->notes.empty()) return std::nullopt;
  return std::move(**notes);
}

std::vector<core::ScoreNote> limited_hidden_notes(std::span<const core::ScoreNote> notes,
                                                  core::HiddenBarNotesLimit limit) {
  return core::limit_hidden_notes(limit, notes);
}

bool hidden_tape_playing(app::AppState& state, std::string_view id) {
  HiddenTapePlayback& h = app::record_of<playback::HiddenTapePlayback>(state);
  // Asking also tidies up: a player that has run to its end is dropped here, so the next toggle
  // starts the tape again instead of stopping it.
  if (h.player && core::score_player_is_finished(*h.player)) h.player.reset();
  return h.player && h.tape_id == id;
}

bool toggle_hidden_tape(app::AppState& state, std::string_view id) {
  auto& history = app::record_of<core::LoadedSettings>(state);
  HiddenTapePlayback& h = app::record_of<playback::HiddenTapePlayback>(state);
  if (hidden_tape_playing(state, id)) {
    h.player.reset();
    return false;
  }
  const core::PlaybackInstrument instrument = hidden_bar_instrument(state);
  const std::optional<core::HiddenNotes> hidden = hidden_notes_of_tape(state, id, instrument);
  // This comes before other playback is stopped, so a tape without notes leaves a playing score
  // alone.
  if (!hidden) return false;
  std::vector<core::ScoreNote> notes = limited_hidden_notes(hidden->notes, history.config.hidden_bar_notes_limit);
  stop_other_players(state);
  app::record_of<playback::ScorePlaybackRecord>(state).slot.player.reset();
  float end = 0;
  const std::uint16_t bpm = core::clamp_bpm(history.config.audition_bpm);
  // The end is the latest note end in seconds, not the end of the last note in the list. Onset and
  // duration are fractions of a whole note, which lasts 240 / bpm seconds: onset 1/4 and duration
  // 1/4 at 120 bpm end at 0.5 * 2 = 1 second.
  for (const core::ScoreNote& n : notes)
    end = std::max(end, static_cast<float>((static_cast<double>(n.onset_num) / n.onset_den +
                                            static_cast<double>(n.dur_num) / n.dur_den) *
                                           240.0 / bpm));
  h.player = start_notes_player(state, std::move(notes), bpm, instrument, end, 0, "\u26a0\ufe0f ");
  if (!h.player) return false;
  // The id is copied because the string_view may not outlive this call. When no player starts, the
  // old id stays, which does no harm since it counts just while a player is held.
  h.tape_id = std::string(id);
  return true;
}

}  // namespace tolvarine::client::playback
