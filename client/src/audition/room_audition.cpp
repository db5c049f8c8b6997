/*
 * Follows another member's audition on this machine: a clip of notes, single note taps and chord
 * previews arrive as plain values and become sound here. For the clip, RoomsState keeps the last
 * state received, the player, and a slot that is compared with the next state to decide whether to
 * start, stop, seek or resume. Taps go through the same slot but sound on a player of their own.
 * One mute flag governs all three paths, and the times in clips and taps are bounded before a
 * player sees them.
 */
#include "tolvarine/client/audition/room_audition.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/core/playback/output_mode.hpp"
#include "tolvarine/core/playback/score_audio.hpp"
#include "tolvarine/core/room/audition_follow.hpp"
#include "tolvarine/core/room/chord_voicing.hpp"

namespace tolvarine::client::audition {
namespace {

// A member's seconds as this program plays them: finite, from 0, within the clip's bound.
float bounded_secs(float secs) { return std::isfinite(secs) ? std::clamp(secs, 0.0f, kRoomAuditionMaxSecs) : 0.0f; }

// Where the clip ends: the last keyframe's end, but never more than a
// trailing rest past the notes' own end, so that a member's number cannot
// make this program hold minutes of silence.
float clip_end_secs(const core::RoomAuditionState& audition) {
  const auto instrument = static_cast<core::PlaybackInstrument>(audition.instrument);
  // The length in samples divided by the same sample rate gives seconds, so the rate cancels out
  // and only the tempo and the instrument shape the result.
  const float notes_end = static_cast<float>(core::score_clip_samples(audition.notes,
                                                                      core::room_audition_tempo(audition), instrument,
                                                                      core::kSimulatedSampleRate)) /
                          static_cast<float>(core::kSimulatedSampleRate);
  // With notes ending at 10 s and a last keyframe at 60 s, the clip ends at 10 s plus the trailing
  // rest, or earlier if the clip's bound is lower. A keyframe end that is not finite counts as 0.
  return std::min(bounded_secs(core::room_audition_end_secs(audition)), notes_end + kRoomAuditionTrailingSecs);
}

}  // namespace

void apply_room_state(app::AppState& state, core::RoomAuditionState audition) {
  auto& rooms = app::record_of<room_link::RoomsState>(state);
  // Bounded before it is stored, so the slot, the player and later readers of rooms.audition all
  // see the same usable number.
  audition.elapsed_secs = bounded_secs(audition.elapsed_secs);
  rooms.audition = audition;
  auto& slot = rooms.audition_slot;
  // Emptying the slot along with the player makes the next running state compare against nothing
  // instead of a clip that has ended.
  if (!audition.running) {
    rooms.audition_player.reset();
    slot = {};
    return;
  }
  if (core::needs_new_room_player(slot, audition)) {
    // The old player goes before the new one starts, so two clips never sound together, and a
    // failed start leaves no player at all.
    rooms.audition_player.reset();
    // At the sender's speed, as its times are.
    auto started = playback::start_note_playback(state, audition.notes, core::room_audition_tempo(audition),
                                                 static_cast<core::PlaybackInstrument>(audition.instrument),
                                                 clip_end_secs(audition), audition.elapsed_secs);
    if (started) rooms.audition_player.emplace(std::move(*started));
    core::remember_room_player(slot, audition, rooms.audition_player.has_value());
  }
  auto& player = rooms.audition_player;
  // Read after a possible restart above, so the steps are worked out from the player that now
  // exists. Without a player the position counts as 0.
  const bool stopped = player && core::score_player_is_stopped(*player);
  const float position = player ? core::playback_position_secs(*player) : 0.0f;
  const auto steps = core::room_player_steps(slot, audition, rooms.audition_muted, stopped, position);
  if (!steps || !player) return;
  // Mute comes first so that a seek or resume cannot be heard by a muted member. The resume comes
  // last, so playback goes on from the new position.
  core::set_score_player_muted(*player, steps->muted);
  if (steps->stop) core::score_player_stop(*player);
  if (steps->seek_secs) core::seek_score_player(*player, *steps->seek_secs);
  if (steps->resume) core::reset_shared_timer(*player);
}

void apply_room_note_tap(app::AppState& state, const core::RoomAuditionNoteTap& tap) {
  auto& rooms = app::record_of<room_link::RoomsState>(state);
  core::RoomAuditionNoteTap bounded = tap;
  bounded.onset_secs = bounded_secs(tap.onset_secs);
  std::optional<core::TapMarker> marker;
  // Starts from the key of the flash now showing, or 0 without one, and ends up as the key of the
  // new flash below.
  std::uint64_t count = app::record_of<playback::ScorePlaybackRecord>(state).note_flash
                            ? app::record_of<playback::ScorePlaybackRecord>(state).note_flash->key
                            : 0;
  const core::RoomTapSteps steps = core::follow_room_note_tap(rooms.audition_slot, marker, count, bounded,
                                                              rooms.audition_muted, std::chrono::steady_clock::now());
  if (steps.sound) {
    auto started = playback::start_single_note(state, tap.midi, 0.8f,
                                               static_cast<core::PlaybackInstrument>(tap.instrument));
    // Replaces the player of an earlier tap, which ends that note. The clip's own player is left
    // alone here.
    if (started) rooms.audition_tap_player.emplace(std::move(*started));
  }
  // The tapped note's name shows on its page as a tap of the user's own does.
  if (marker)
    app::record_of<playback::ScorePlaybackRecord>(state).note_flash = playback::NoteFlash{
        marker->pitch_name.value_or(""),
        toolkit::Clock::now(),
        marker->lifetime,
        marker->page_index,
        marker->waypoint.x,
        marker->waypoint.y,
        count};
  // Dropping the player also makes the next test fail, so a dropped player is never stopped or
  // sought.
  if (steps.drop_player) rooms.audition_player.reset();
  if (steps.stop_and_seek_secs && rooms.audition_player) {
    core::score_player_stop(*rooms.audition_player);
    core::seek_score_player(*rooms.audition_player, *steps.stop_and_seek_secs);
  }
}

void play_room_chord(app::AppState& state, const std::string& sender, const core::RoomChordAudition& chord) {
  const auto& link = app::record_of<room_link::RoomsState>(state).live.link;
  // A member's own chord coming back from the room is ignored, and a joined host plays no chords
  // from others.
  if (sender == state.history.config.username || (link.joined() && link.is_host)) return;
  if (app::record_of<room_link::RoomsState>(state).audition_muted || chord.midis.empty()) return;
  (void)playback::play_chord_preview(state, chord.chord_id, core::chord_notes_from_midis(chord.midis),
                                     static_cast<core::PlaybackInstrument>(chord.instrument), false);
}

void mute_room_audition(app::AppState& state, bool muted) {
  // The flag is stored even when nothing plays, because apply_room_state and the tap and chord
  // paths read it later. The player already running has to be told directly.
  app::record_of<room_link::RoomsState>(state).audition_muted = muted;
  if (auto& player = app::record_of<room_link::RoomsState>(state).audition_player)
    core::set_score_player_muted(*player, muted);
}

}  // namespace tolvarine::client::audition
