// The passage audition's region, prepared passage and player.

#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/playback/note_players.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/audition/room_sharing.hpp"
#include "tolvarine/client/audition/verdict_marks.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/paint/patches.hpp"
#include "tolvarine/client/playback/notes_player.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/playback/solo_diagnostic.hpp"
#include "tolvarine/client/playback/voice_solo.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/audition/build_passage.hpp"
#include "tolvarine/core/bar_fixer/doubts.hpp"
#include "tolvarine/core/markup/score_dial.hpp"
#include "tolvarine/core/playback/score_playback.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::client::audition {
namespace {

namespace au = core::audition;

// The key pointer points at the document_key inside the reading extras but shares ownership of the
// whole extras object, so the string lives as long as the returned reading holds it. Without
// extras the pointer is null.
core::HostReading host_reading(const app::AppState& state) {
  const auto& d = state.document;
  std::shared_ptr<const std::string> key;
  if (d.reading_extras) key = std::shared_ptr<const std::string>(d.reading_extras, &d.reading_extras->document_key);
  return core::HostReading{d.reading, std::move(key)};
}

// Without reading extras the document key is an empty string, while the confirmed bars and notes
// still come from the config.
core::ConfirmationSets confirmation_sets(app::AppState& state) {
  auto& config = state.history.config;
  const auto& extras = state.document.reading_extras;
  return {extras ? extras->document_key : std::string(), config.audition_confirmed_bars,
          config.audition_confirmed_notes};
}

// The document's patches, then those the confirmed notes become.
std::vector<core::ScorePatch> audition_patches(app::AppState& state) {
  std::vector<core::ScorePatch> patches = paint::score_patches_of_document(state);
  const core::HostReading reading = host_reading(state);
  for (core::ScorePatch& p : core::confirmed_note_patches(reading, confirmation_sets(state)))
    patches.push_back(std::move(p));
  return patches;
}

// The doubtful bars of the page the user confirmed, by staff and place on
// the staff.
std::vector<au::BarKey> confirmed_bars_of_page(app::AppState& state, std::uint64_t page) {
  return core::page_confirmed_bars(host_reading(state), confirmation_sets(state), page);
}

// A paused player still exists in its record but does not count as playing, so callers check that
// there is a player before asking this.
bool playing(platform::ScorePlayer& player) { return !core::score_player_is_stopped(player); }

}  // namespace

// Lists what a built passage depended on: patches, confirmed bars, confirmed notes and the solo
// voice, in that order. prepare_audition stores the list and step_audition compares it with a
// fresh one to decide on a rebuild. Tempo and speed are not in it; retime applies those to the
// existing passage.
std::vector<std::string> input_keys(app::AppState& state) {
  std::vector<std::string> keys;
  for (const core::ScorePatch& p : paint::score_patches_of_document(state)) keys.push_back(p.patch_id);
  for (const std::string& k : state.history.config.audition_confirmed_bars) keys.push_back(k);
  for (const std::string& k : state.history.config.audition_confirmed_notes) keys.push_back(k);
  keys.push_back(playback::solo_voice_key(state));
  return keys;
}

// The two corners may come in either order: x0 0.6 and x1 0.2 give left 0.2 and right 0.6. If the
// document has no reading yet, the region stays without a passage and step_audition tries again
// later.
void select_region(app::AppState& state, std::uint64_t page, float x0, float y0, float x1, float y1) {
  halt_player(state);
  // With a NaN as first argument std::min and std::max would return the NaN, so the other
  // coordinate is taken explicitly.
  const auto low = [](float a, float b) { return std::isnan(a) ? b : std::isnan(b) ? a : std::min(a, b); };
  const auto high = [](float a, float b) { return std::isnan(a) ? b : std::isnan(b) ? a : std::max(a, b); };
  app::record_of<audition::AuditionRecord>(state).region = AuditionRegion{page, low(x0, x1), low(y0, y1), high(x0, x1),
                                                                          high(y0, y1)};
  // The old passage has to go first, because prepare_audition returns at once while one exists.
  app::record_of<audition::AuditionRecord>(state).passage.reset();
  prepare_audition(state);
}

// Builds the passage once for the chosen region. With a passage present, or without a region or a
// reading, it does nothing, which is why step_audition can call it on each run.
void prepare_audition(app::AppState& state) {
  AuditionRecord& a = app::record_of<audition::AuditionRecord>(state);
  if (a.passage || !a.region || !state.document.reading) return;
  const std::vector<core::ScorePatch> patches = audition_patches(state);
  // Taken from the same state as the patches and the confirmed bars, so that a later difference
  // means the passage is out of date.
  a.inputs = input_keys(state);
  const std::vector<au::BarKey> confirmed = confirmed_bars_of_page(state, a.region->page_index);
  const std::optional<au::VoiceLayer> layer = playback::audition_voice_layer(state);
  const core::HistoryConfig& config = state.history.config;
  au::PassageSettings settings;
  settings.bpm = core::clamp_bpm(config.audition_bpm);
  settings.speed = core::clamp_playback_speed(config.audition_speed);
  settings.instrument = static_cast<std::uint8_t>(playback::instrument_in_use(state));
  settings.note_format = config.audition_note_format == core::NoteNameFormat::Solfege ? au::NoteFormat::FixedDo
                                                                                      : au::NoteFormat::Letters;
  settings.doubtful = config.play_doubtful_bars ? au::DoubtfulMode::Play : au::DoubtfulMode::Silent;
  const AuditionRegion& r = *a.region;
  a.passage = au::build_passage_audition(state.document.reading->pages, r.page_index, r.left, r.top, r.right, r.bottom,
                                         settings, patches, confirmed, layer ? &*layer : nullptr);
  playback::voice_solo_diagnostic("audition", layer, a.passage->score_notes.size());
  // A new passage names its verdicts by the PDF as it is now.
  VerdictMarks& marks = verdict_marks(state);
  marks.pdf_sha256.clear();
  marks.detected = {};
  const auto& pages = state.document.reading->pages;
  // Cleared before the page check, so a region on a page beyond the reading leaves no bars from
  // the passage before.
  marks.bars.clear();
  if (r.page_index < pages.size()) marks.bars = au::passage_bars(pages[r.page_index], *a.passage);
  // A loop holds times in seconds of the old passage, which mean nothing in the new one.
  marks.loop = {};
}

// Acts as a toggle: a playing audition is paused, a paused one goes on with its existing player,
// and without a player a new one is made. True means that playback started or went on; false means
// it was paused or could not start. retime relies on this result.
bool start_playback(app::AppState& state) {
  AuditionRecord& a = app::record_of<audition::AuditionRecord>(state);
  if (a.player) {
    if (playing(*a.player)) {
      pause_playback(state);
      return false;
    }
    core::reset_shared_timer(*a.player);
    if (shared_with_room(state)) share_state(state, kSharePlayer);
    return true;
  }
  // Only one player sounds: the score's stops for the audition.
  const float resume = a.resume_secs;
  app::record_of<playback::ScorePlaybackRecord>(state).slot.player.reset();
  playback::stop_other_players(state);
  // Written back so that the start position does not depend on what stopping the other players
  // does to the record.
  a.resume_secs = resume;
  if (!a.passage || !a.passage->readable || a.passage->score_notes.empty()) return false;
  const au::AuditionPassage& p = *a.passage;
  // Keeps the start inside the passage: a resume point of 12 seconds in a passage of 10 starts at
  // 10, a negative one at 0.
  const float start = std::min(p.duration_secs, std::max(a.resume_secs, 0.0f));
  a.player = playback::start_notes_player(state, p.score_notes, p.tempo,
                                          static_cast<core::PlaybackInstrument>(p.instrument), p.duration_secs, start,
                                          "\u26a0\ufe0f ");
  if (!a.player) return false;
  // The player is muted rather than left out, since the playhead, the loop and the sharing with
  // the room read it.
  if (for_room_only(state)) core::set_score_player_muted(*a.player, true);
  if (shared_with_room(state)) share_state(state, kSharePlayer);
  return true;
}

// Keeps the player, so the next start_playback continues it. The position is read after the stop,
// so it is the point where the player rests.
void pause_playback(app::AppState& state) {
  AuditionRecord& a = app::record_of<audition::AuditionRecord>(state);
  if (!a.player) return;
  core::score_player_stop(*a.player);
  a.resume_secs = core::playback_position_secs(*a.player);
  if (shared_with_room(state)) share_state(state, kSharePlayer);
}

// Drops the player and rewinds to the start, but keeps region and passage. A caller that wants to
// keep the position must read it before this call and write it back afterwards, as retime does.
void halt_player(app::AppState& state) {
  const bool stopped = app::record_of<audition::AuditionRecord>(state).player.has_value();
  app::record_of<audition::AuditionRecord>(state).player.reset();
  app::record_of<audition::AuditionRecord>(state).resume_secs = 0;
  // Only a player that was there is news to the room.
  if (stopped && shared_with_room(state)) share_state(state, kSharePlayer);
}

// Brings the passage to the tempo and speed in the config while keeping the musical place. The
// position in seconds is scaled by old tempo over new: 10 seconds at 120 become 20 seconds at 60.
void retime(app::AppState& state) {
  AuditionRecord& a = app::record_of<audition::AuditionRecord>(state);
  const std::uint16_t bpm = core::clamp_bpm(state.history.config.audition_bpm);
  const float speed = core::clamp_playback_speed(state.history.config.audition_speed);
  if (!a.passage || (a.passage->bpm == bpm && a.passage->speed == speed)) return;
  const std::uint16_t old_tempo = a.passage->tempo;
  a.passage = au::set_passage_speed(au::set_passage_bpm(*a.passage, bpm), speed);
  if (!a.player) return;
  const bool was_stopped = core::score_player_is_stopped(*a.player);
  // Read before halt_player, which drops the player and sets resume_secs to zero.
  const float position = was_stopped ? a.resume_secs : core::playback_position_secs(*a.player);
  halt_player(state);
  // The lower bound of 1 keeps a tempo of zero from dividing.
  a.resume_secs = position * static_cast<float>(old_tempo) /
                  static_cast<float>(std::max<std::uint16_t>(a.passage->tempo, 1));
  const float resume = a.resume_secs;
  // A paused audition must stay paused, so its new player is started and stopped at once.
  // pause_playback overwrites resume_secs with the player's position, hence the exact value is put
  // back.
  if (start_playback(state) && was_stopped) {
    pause_playback(state);
    a.resume_secs = resume;
  }
}

// Ends the audition altogether, where halt_player only rewinds it. With the region gone,
// prepare_audition builds nothing until select_region sets a new one.
void stop_playback(app::AppState& state) {
  halt_player(state);
  AuditionRecord& a = app::record_of<audition::AuditionRecord>(state);
  a.note_player.reset();
  a.region.reset();
  a.drag = {};
  a.pressed_page.reset();
  a.passage.reset();
  a.inputs.clear();
}

// Rebuilds the passage from the same region after its inputs changed. An audition that was playing
// starts again from the beginning, because halt_player rewinds it; a paused one is left without a
// player.
void refresh_audition(app::AppState& state) {
  AuditionRecord& a = app::record_of<audition::AuditionRecord>(state);
  const bool was_playing = a.player && playing(*a.player);
  halt_player(state);
  a.passage.reset();
  prepare_audition(state);
  if (was_playing) start_playback(state);
}

// Returns false, with nothing changed, when the passage is on another page or no note lies within
// the radius.
bool tap_passage_note(app::AppState& state, std::uint64_t page, float x, float y, float radius) {
  AuditionRecord& a = app::record_of<audition::AuditionRecord>(state);
  if (!a.passage || a.passage->page_index != page) return false;
  const au::PassageNote* note = au::passage_note_at(*a.passage, x, y, radius);
  if (!note) return false;
  // As the instrument sounds it: the note the passage plays an octave below
  // at its onset, when the passage does not play the written pitch itself.
  std::vector<core::PassageNote> sounding;
  sounding.reserve(a.passage->score_notes.size());
  for (const auto& n : a.passage->score_notes) sounding.push_back({{n.onset_num, n.onset_den}, n.midi, false});
  const std::uint8_t midi = core::octave_partner_pitch(sounding,
                                                       {{note->onset_num, note->onset_den}, note->midi, false});
  // When only the room is to hear the audition, the note makes no sound here, yet the flash and
  // share_note_tap below still follow.
  if (!for_room_only(state)) {
    // The note sounds for its own length.
    auto started = playback::start_single_note(state, midi, note->dur_secs,
                                               static_cast<core::PlaybackInstrument>(a.passage->instrument));
    if (started) a.note_player.emplace(std::move(*started));
    else app::set_status_text(state, "\u26a0\ufe0f " + started.error());
  }
  // The next start begins at the tapped note. A new player takes its start from resume_secs, while
  // an existing one is stopped and moved there itself.
  a.resume_secs = note->onset_secs;
  if (a.player) {
    core::score_player_stop(*a.player);
    core::seek_score_player(*a.player, note->onset_secs);
  }
  auto& flash = app::record_of<playback::ScorePlaybackRecord>(state).note_flash;
  // Counts up from the last flash, so tapping the same note twice gives two distinct flashes.
  const std::uint64_t key = flash ? flash->key + 1 : 1;
  flash = playback::NoteFlash{
      note->name, toolkit::Clock::now(), std::chrono::milliseconds(1250), page, note->x, note->y, key};
  share_note_tap(state, *note, midi);
  if (a.player && shared_with_room(state)) share_state(state, kSharePlayer);
  return true;
}

// Keeps the audition in step with the tool, its inputs and the player. A finished single note is
// dropped before the tool is checked, so this also happens after the tool was put away.
void step_audition(app::AppState& state, toolkit::Context& context) {
  AuditionRecord& a = app::record_of<audition::AuditionRecord>(state);
  if (a.note_player && core::score_player_is_finished(*a.note_player)) a.note_player.reset();
  const bool in_use = app::record_of<records::ToolState>(state).active_tool == records::kPassageAuditionTool &&
                      state.history.config.enable_experimental_audition;
  if (!in_use) {
    a.drag = {};
    a.pressed_page.reset();
    // stop_playback clears both, so an unused tool does not run it again each time.
    if (a.region || a.player) stop_playback(state);
    return;
  }
  // An outdated passage is rebuilt first; the call after it covers a region that has no passage
  // yet.
  if (a.passage && input_keys(state) != a.inputs) refresh_audition(state);
  prepare_audition(state);
  if (!a.player) return;
  // Silent here exactly while only the room hears it (also once the room is left).
  core::set_score_player_muted(*a.player, for_room_only(state));
  // A looped bar plays again from its start.
  if (const core::audition::AuditionLoop& loop = verdict_marks(state).loop; loop.on && playing(*a.player)) {
    // The range includes its start but not its end: with 4 to 6 seconds, a position of 6 or of 3.9
    // goes back to 4.
    const float at = core::playback_position_secs(*a.player);
    if (at >= loop.range.second || at < loop.range.first) core::seek_score_player(*a.player, loop.range.first);
  }
  if (core::score_player_is_finished(*a.player)) {
    halt_player(state);
    return;
  }
  // Repaints are requested only while the player runs, to keep the playhead moving; a paused
  // audition asks for none.
  if (playing(*a.player)) context.request_repaint();
}

}  // namespace tolvarine::client::audition
