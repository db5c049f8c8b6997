// The actions of score playback: starting a passage in the player slot, play
// and pause, the tempo, back to the start, a click on a bar while it plays,
// the playhead's step and the frame's tidying and following.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/playback/notes_player.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/playback/tape_playback.hpp"
#include "tolvarine/client/playback/voice_solo.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/ruler_playback/click_track.hpp"
#include "tolvarine/core/markup/score_dial.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/settings/tools.hpp"
#include "tolvarine/score_reader/bars/bar_table.hpp"
#include "tolvarine/score_reader/play_order/bar_ranges.hpp"

namespace tolvarine::client::playback {
namespace {

// A reading may still be held while a job makes another, so its presence alone is not enough.
bool reading_ready(const app::AppState& state) {
  const app::DocumentRecord& d = app::record_of<app::DocumentRecord>(state);
  return !d.reading_job && d.reading_key && d.reading;
}

}  // namespace

// Looks from the first page on, where toggle_score starts at the page in view.
std::optional<std::size_t> first_playable_bar_of_doc(const app::AppState& state) {
  const auto& document = app::record_of<app::DocumentRecord>(state);
  if (!document.reading) return std::nullopt;
  return core::first_playable_bar_from(document.reading->pages, 0);
}

// Remembers the answer for the reading it was counted in, so the pages are searched again only
// when the reading changes. "No playable bar" is remembered as well.
std::optional<std::size_t> first_playable_bar_of_reading(app::AppState& state) {
  const auto& reading = app::record_of<app::DocumentRecord>(state).reading;
  auto& playback = app::record_of<playback::ScorePlaybackRecord>(state);
  if (!reading) return std::nullopt;
  const auto& counted = playback.first_bar_reading;
  // The same reading, by its owner (a reading replaced by a new one at the
  // same address is another owner).
  const bool same = !counted.expired() && !counted.owner_before(reading) && !reading.owner_before(counted);
  if (!same) {
    playback.first_bar = first_playable_bar_of_doc(state);
    playback.first_bar_reading = reading;
  }
  return playback.first_bar;
}

// Lists the bars as they sound, so a repeated bar appears once for each pass: the runs 1 to 4 and
// 2 to 3 give 1, 2, 3, 4, 2, 3. Bars are numbered from 1 and both ends of a run belong to it. The
// result is never an empty list; without bars it is nullopt, so callers may take front() once they
// have a value.
std::optional<std::vector<std::size_t>> score_play_order_from_doc(const app::AppState& state) {
  const auto& document = app::record_of<app::DocumentRecord>(state);
  if (!document.reading) return std::nullopt;
  const auto& pages = document.reading->pages;
  const score_reader::BarTable table = score_reader::number_bars(pages);
  if (table.bar_count == 0) return std::nullopt;
  std::vector<std::size_t> order;
  for (const auto& run : score_reader::bar_ranges_in_play_order(table, pages, {1, table.bar_count}))
    for (std::size_t bar = run.first; bar <= run.last; ++bar) order.push_back(bar);
  if (order.empty()) return std::nullopt;
  return order;
}

// Nothing else sounds beside the score player.
void stop_other_players(app::AppState& state) {
  ruler_playback::stop_ruler_click_track(state);
  registry::run_document_steps(registry::DocumentMoment::SoundStarting, state);
  app::record_of<playback::HiddenTapePlayback>(state).player.reset();
  stop_staff(state);
  stop_chord_preview(state);
}

// Drops what was built for the score as it was: the player, its plan, the pressed step and the
// cached plan. The slot's first and last bar stay.
void reset_transposed(app::AppState& state) {
  ScorePlaybackRecord& playback = app::record_of<playback::ScorePlaybackRecord>(state);
  playback.slot.player.reset();
  playback.slot.plan = {};
  playback.pressed_step.reset();
  playback.cached_plan.reset();
}

// A failure is reported in the status line, after the given prefix, and comes back as nullopt. A
// start before 0 is raised to 0.
std::optional<platform::ScorePlayer> start_notes_player(app::AppState& state, std::vector<core::ScoreNote> notes,
                                                        std::uint16_t bpm, core::PlaybackInstrument instrument,
                                                        float length_secs, float start_secs,
                                                        std::string_view status_prefix) {
  auto started = start_note_playback(state, std::move(notes), bpm, instrument, length_secs, std::max(0.0f, start_secs));
  if (!started) {
    app::set_status_text(state, std::string(status_prefix) + started.error());
    return std::nullopt;
  }
  return std::move(*started);
}

// Every new start of the score player in this code ends here. The old player goes before the new
// one is made, so two never sound together. On failure the slot has no player, but its plan and
// bars are those it held before the call.
bool play_plan(app::AppState& state, PassagePlan plan, std::size_t from, std::optional<std::size_t> until,
               float offset_secs) {
  stop_other_players(state);
  ScorePlaybackRecord& playback = app::record_of<playback::ScorePlaybackRecord>(state);
  playback.slot.player.reset();
  // The notes are passed as a copy, because the whole plan, notes included, moves into the slot
  // afterwards.
  playback.slot.player = start_notes_player(state, plan.notes, plan.bpm, plan.instrument, plan.length_secs, offset_secs,
                                            "");
  if (!playback.slot.player) return false;
  playback.slot.plan = std::move(plan);
  playback.slot.first_bar = from;
  playback.slot.last_bar = until;
  return true;
}

// The passage is prepared before anything is stopped, so if that fails, whatever is playing plays
// on.
bool play_selection(app::AppState& state, std::size_t from, std::optional<std::size_t> until, float offset_secs) {
  std::optional<PassagePlan> plan = prepare_passage(state, from, until);
  if (!plan) return false;
  return play_plan(state, std::move(*plan), from, until, offset_secs);
}

// One button for three cases: a paused player goes on, a running one pauses, and with none a
// passage starts at the first playable bar from the page in view. False means that it was paused
// or could not start.
bool toggle_score(app::AppState& state) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  ScorePlaybackSlot& slot = app::record_of<playback::ScorePlaybackRecord>(state).slot;
  if (slot.player) {
    if (core::score_player_is_stopped(*slot.player)) {
      stop_other_players(state);
      // Stopping the other players runs steps registered elsewhere, so the slot is tested again
      // before it is used.
      if (slot.player) core::reset_shared_timer(*slot.player);
      return true;
    }
    core::score_player_stop(*slot.player);
    return false;
  }
  if (!reading_ready(state)) return false;
  const auto& pages = document.reading->pages;
  // The page in view is limited to the pages read: page 12 of 10 becomes index 9. No pages at all
  // is a case of its own, as size() - 1 would wrap round.
  const std::size_t page = pages.empty() ? 0 : std::min<std::size_t>(document.current_page, pages.size() - 1);
  const std::optional<std::size_t> bar = core::first_playable_bar_from(pages, page);
  if (!bar) return false;
  return play_selection(state, *bar, std::nullopt, 0);
}

// Without a player the tempo is only stored. With one, the passage is built again at the new tempo
// and started at the same place in the music, still paused if it was paused.
void set_tempo(app::AppState& state, std::uint16_t tempo) {
  auto& history = app::record_of<core::LoadedSettings>(state);
  const std::uint16_t bpm = core::clamp_bpm(tempo);
  // An unchanged tempo is not written again. If saving fails, the new tempo still holds in memory.
  auto store = [&] {
    if (history.config.audition_bpm == bpm) return;
    history.config.audition_bpm = bpm;
    if (auto saved = core::save_history_config(history); !saved)
      app::set_status_text(state, "Could not save the settings");
  };
  ScorePlaybackSlot& slot = app::record_of<playback::ScorePlaybackRecord>(state).slot;
  if (!slot.player) {
    store();
    return;
  }
  const std::size_t from = slot.first_bar;
  const std::optional<std::size_t> until = slot.last_bar;
  // Tempo, position and pause state are read now, because the player is dropped below and the new
  // start replaces the plan.
  const float t_old = slot.plan.bpm;
  const float s = core::playback_position_secs(*slot.player);
  const bool stopped = core::score_player_is_stopped(*slot.player);
  store();
  slot.player.reset();
  // Reads the stored tempo, so store() has to come first. The playback speed is part of it, and
  // the conversion below holds only if the plan's tempo includes the speed too.
  const float t_new = core::scaled_bpm(core::clamp_bpm(history.config.audition_bpm),
                                       core::clamp_playback_speed(history.config.audition_speed));
  // The same place lies at a time inversely proportional to the tempo: 12 seconds in at 120 is 12
  // * 120 / 60 = 24 seconds in at 60.
  if (play_selection(state, from, until, s * t_old / t_new) && stopped) core::score_player_stop(*slot.player);
}

// Starts the whole piece again from the first bar in play order and brings its page into view. A
// paused player stays paused at the start; with no player, playback begins.
bool jump_playback_to_start(app::AppState& state) {
  if (!reading_ready(state)) return false;
  const auto order = score_play_order_from_doc(state);
  if (!order) return false;
  ScorePlaybackSlot& slot = app::record_of<playback::ScorePlaybackRecord>(state).slot;
  bool was_playing = true;
  if (slot.player) {
    was_playing = !core::score_player_is_stopped(*slot.player);
    slot.player.reset();
  }
  if (!play_selection(state, order->front(), std::nullopt, 0)) return false;
  if (!was_playing) core::score_player_stop(*slot.player);
  const std::uint64_t page = slot.plan.keyframes.empty() ? 0 : slot.plan.keyframes.front().page_index;
  app::record_of<app::DocumentRecord>(state).current_page = page;
  app::record_of<records::BoardRecord>(state).scroll_to_page = page;
  return true;
}

// Moves playback to a clicked point. The current plan is tried first and keeps its bars; if the
// point is not in it, a plan from the first playable bar takes over, without an end bar. Both ways
// start a new player, and a paused one is paused again. Without a player a click does nothing but
// drop the cached plan.
bool seek_passage_to_point(app::AppState& state, std::uint64_t page, float x, float y) {
  ScorePlaybackRecord& playback = app::record_of<playback::ScorePlaybackRecord>(state);
  ScorePlaybackSlot& slot = playback.slot;
  if (!slot.player) {
    playback.cached_plan.reset();
    return false;
  }
  const bool paused = core::score_player_is_stopped(*slot.player);
  const float t = core::playback_position_secs(*slot.player);
  std::optional<float> seek = plan_seek_time(slot.plan, page, x, y, t);
  const bool current = seek.has_value();
  std::optional<PassagePlan> fresh;
  if (!current) {
    if (!playback.cached_plan) {
      const auto first = first_playable_bar_of_reading(state);
      if (first) playback.cached_plan = prepare_passage(state, *first, std::nullopt);
      if (!playback.cached_plan) return false;
    }
    seek = plan_seek_time(*playback.cached_plan, page, x, y, t);
    if (!seek) {
      playback.cached_plan.reset();
      return false;
    }
    fresh = std::move(playback.cached_plan);
    playback.cached_plan.reset();
  }
  // The plan is moved out before the slot is cleared, since play_plan puts it back only on
  // success. After a failed start the slot is left without player and plan.
  PassagePlan plan = current ? std::move(slot.plan) : std::move(*fresh);
  // A plan from the cache starts at its own first bar, or at 1 if it lists none.
  const std::size_t from = current ? slot.first_bar : plan.bars.empty() ? 1 : plan.bars.front().bar;
  const std::optional<std::size_t> until = current ? slot.last_bar : std::nullopt;
  slot.player.reset();
  slot.plan = {};
  const bool started = play_plan(state, std::move(plan), from, until, *seek);
  // A step still held as pressed would hide the new position from entry_at_playhead.
  playback.pressed_step.reset();
  if (started && paused) core::score_player_stop(*slot.player);
  if (current) playback.cached_plan.reset();
  return started;
}

// Finds the last step that has begun by time t; the steps must be sorted by time. With starts at
// 0, 1 and 2.5, t = 1 and t = 2 both give index 1, and t = -0.1 gives nullopt.
std::optional<std::size_t> dial_keyframe_index_at(std::span<const PlaybackKeyframe> steps, float t) {
  const auto after = std::upper_bound(steps.begin(), steps.end(), t,
                                      [](float v, const PlaybackKeyframe& k) { return v < k.t_secs; });
  if (after == steps.begin()) return std::nullopt;
  return static_cast<std::size_t>(after - steps.begin() - 1);
}

// Returns the start time of the step closest to the point, or nullopt if the page has none.
std::optional<float> dial_nearest_entry(std::span<const PlaybackKeyframe> steps, std::uint64_t page, float x, float y,
                                        float t) {
  std::optional<float> best;
  float best_d = 0;
  for (const PlaybackKeyframe& k : steps) {
    if (k.page_index != page) continue;
    // Across the page first: a step counts by its distance to the point's
    // column, the staff's span standing for its height.
    const float dy = y < k.y_top ? k.y_top - y : y > k.y_bottom ? y - k.y_bottom : 0.0f;
    const float d = std::hypot(k.x - x, dy);
    // A repeated passage has steps at the same spot with different times. On equal distance the
    // one nearer to t wins: of 4 and 20 seconds with t = 18 it is 20, so playback stays in its
    // current pass.
    if (!best || d < best_d || (d == best_d && std::fabs(k.t_secs - t) < std::fabs(*best - t))) {
      best = k.t_secs;
      best_d = d;
    }
  }
  return best;
}

// A pressed step goes before the one the time gives. Before the first step has begun there is no
// entry.
std::optional<PlaybackKeyframe> entry_at_playhead(app::AppState& state) {
  ScorePlaybackRecord& playback = app::record_of<playback::ScorePlaybackRecord>(state);
  if (playback.pressed_step) return playback.pressed_step;
  if (!playback.slot.player) return std::nullopt;
  const auto& steps = playback.slot.plan.keyframes;
  const auto i = dial_keyframe_index_at(steps, core::playback_position_secs(*playback.slot.player));
  if (!i) return std::nullopt;
  return steps[*i];
}

// Within the current plan the player just seeks and is not started anew. Only a point on a page
// without steps in that plan needs the longer passage. The caller holds that passage between
// calls, so it is prepared once and kept even when the page has no step in it either.
bool seek_score_dial(app::AppState& state, std::uint64_t page, base::Point at, std::optional<PassagePlan>& passage) {
  ScorePlaybackSlot& slot = app::record_of<playback::ScorePlaybackRecord>(state).slot;
  if (!slot.player) return false;
  const float t = core::playback_position_secs(*slot.player);
  if (const auto s = dial_nearest_entry(slot.plan.keyframes, page, at.x, at.y, t)) {
    core::seek_score_player(*slot.player, *s);
    return true;
  }
  if (!passage) {
    const auto order = score_play_order_from_doc(state);
    if (order) passage = prepare_passage(state, order->front(), std::nullopt);
    if (!passage) return false;
  }
  const auto s = dial_nearest_entry(passage->keyframes, page, at.x, at.y, t);
  if (!s) return false;
  const std::size_t from = passage->bars.empty() ? 1 : passage->bars.front().bar;
  const bool paused = core::score_player_is_stopped(*slot.player);
  PassagePlan plan = std::move(*passage);
  // Moving from an optional's value leaves the optional engaged, so it is emptied explicitly;
  // otherwise the next call would use a hollow plan.
  passage.reset();
  if (!play_plan(state, std::move(plan), from, std::nullopt, *s)) return false;
  if (paused) core::score_player_stop(*slot.player);
  return true;
}

std::vector<core::DialKeyframe> dial_keyframes(const PassagePlan& plan) {
  std::vector<core::DialKeyframe> out;
  out.reserve(plan.keyframes.size());
  for (std::size_t i = 0; i < plan.keyframes.size(); ++i) {
    const PlaybackKeyframe& k = plan.keyframes[i];
    // Each step lasts until the next begins, the last until the passage ends but never before its
    // own start. Starts 0, 1.5 and 4 with length 6 give the ends 1.5, 4 and 6.
    const float end = i + 1 < plan.keyframes.size() ? plan.keyframes[i + 1].t_secs
                                                    : std::max(plan.length_secs, k.t_secs);
    out.push_back({k.t_secs, end, k.x, k.y, k.y_top, k.y_bottom, k.band_top, k.band_bottom, k.names});
  }
  return out;
}

// The check for empty keyframes has to come first, as front() and back() are taken below.
std::optional<FollowTarget> view_follow_target(app::AppState& state) {
  ScorePlaybackSlot& slot = app::record_of<playback::ScorePlaybackRecord>(state).slot;
  if (!slot.player || slot.plan.keyframes.empty()) return std::nullopt;
  core::DialState dial{dial_keyframes(slot.plan), true};
  // Before the first step the dial waits on it, after the last it stays there.
  const float t = std::clamp(core::playback_position_secs(*slot.player), dial.keyframes.front().t_secs,
                             dial.keyframes.back().end_secs);
  const std::optional<core::DialFrame> at = core::dial_frame_at_time(dial.keyframes, t);
  const std::optional<core::NormRect> focus = core::dial_focus_rect(dial, t);
  if (!at || !focus) return std::nullopt;
  // The dial's keyframes are built one for one from the plan's, so the index fits both, and the
  // page can be read from the plan.
  const std::uint64_t page = slot.plan.keyframes[std::min(at->index, dial.keyframes.size() - 1)].page_index;
  return FollowTarget{0, at->index, page, focus->left, focus->top, focus->right, focus->bottom};
}

// Run the steps in this order: drop a finished player, take up a change of solo voice, leave if
// paused, then follow the page. The solo check comes before the pause check so that a paused
// passage changes voice too.
void step_score(app::AppState& state, toolkit::Context& context) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  ScorePlaybackRecord& playback = app::record_of<playback::ScorePlaybackRecord>(state);
  auto& player = playback.slot.player;
  if (player && core::score_player_is_finished(*player)) {
    player.reset();
    playback.slot.plan = {};
  }
  if (!player) {
    // Cleared so that the next playback follows from its first entry even if that lies on the page
    // followed last.
    playback.following = false;
    return;
  }
  // Another voice soloed: the passage plays on with it from where it was.
  if (std::string key = solo_voice_key(state); key != playback.play_key) {
    // Read before play_selection, which replaces the player. The name player refers to the slot
    // itself, so the test after the restart sees the new one.
    const bool stopped = core::score_player_is_stopped(*player);
    const float at = core::playback_position_secs(*player);
    if (play_selection(state, playback.slot.first_bar, playback.slot.last_bar, at) && stopped)
      core::score_player_stop(*playback.slot.player);
    // Stored even if the restart fails, so that a failing one is not tried again in every frame.
    playback.play_key = std::move(key);
    if (!player) return;
  }
  if (core::score_player_is_stopped(*player)) return;
  if (const auto entry = entry_at_playhead(state)) {
    // Acts only when playback begins to be followed or reaches another page. Scrolling away during
    // a page is therefore not undone until the playhead changes page.
    if (!playback.following || playback.followed_page != entry->page_index) {
      playback.following = true;
      playback.followed_page = entry->page_index;
      if (entry->page_index != document.current_page) {
        document.current_page = entry->page_index;
        app::record_of<records::BoardRecord>(state).scroll_to_page = entry->page_index;
      }
    }
  }
  // Asks for about 20 frames a second while sounding. A paused player has returned above and
  // causes no repaints here.
  context.request_repaint_after(std::chrono::milliseconds(50));
}

}  // namespace tolvarine::client::playback
