/*
 * Plays a score while it is still being rendered: a worker appends chunks of samples to a shared
 * state, and the output callback or a clock moves the play position through them. Positions are
 * absolute sample counts from the start of the clip, and the first held sample stands at base. The
 * shared fields are read and written under the shared mutex; where the clock's mutex is held as
 * well, it is taken first. Queries bring the clock up to date before they read. A seek made before
 * any samples exist is parked and picked up with the first chunk.
 */
#include "tolvarine/core/playback/score_playback.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tolvarine/core/settings/tools.hpp"
#include "tolvarine/score_reader/bars/bar_table.hpp"

namespace tolvarine::core {
namespace {

// A non-negative float count of samples, truncated; NaN and negatives give
// 0, values past 64 bits the largest count.
std::uint64_t to_samples(float value) {
  if (!(value > 0)) return 0;
  if (value >= 18446744073709551615.0f) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(value);
}

// One past the last sample held, as an absolute position. The caller must hold the shared mutex.
std::uint64_t received_end(const ScorePlayerShared& s) { return s.base + (s.samples ? s.samples->size() : 0); }

}  // namespace

void render_notes_worker(const RenderRequest& request, const std::shared_ptr<ScorePlayerShared>& shared) {
  const float rate = static_cast<float>(request.sample_rate);
  std::uint64_t start = to_samples(std::max(request.start_secs, 0.0f) * rate);
  // The first chunk is half a second so that sound can start soon; later ones are 8 s. The minimum
  // of 1 keeps the loop moving at very low sample rates, since a length of 0 could never be
  // undercut.
  std::uint64_t chunk_length = std::max<std::uint64_t>(to_samples(0.5f * rate), 1);
  const std::uint64_t later_length = std::max<std::uint64_t>(to_samples(8.0f * rate), 1);
  const float length = std::max(request.length_secs, 0.0f);
  const std::uint64_t end = to_samples(std::ceil(length * rate));
  bool first = true;
  // Once the other owners have let go of the shared state nobody can hear the result, so the
  // worker gives up, at the latest after the chunk in hand.
  while (shared.use_count() > 1) {
    // Rendered before the lock is taken, so the output never waits for synthesis.
    std::vector<float> chunk = render_score_window(request.notes, request.bpm, request.instrument, request.sample_rate,
                                                   start, chunk_length);
    // The clip lasts at least until the requested length.
    const std::uint64_t wanted = std::min(end > start ? end - start : 0, chunk_length);
    if (chunk.size() < wanted) chunk.resize(wanted, 0.0f);
    const std::uint64_t got = chunk.size();
    std::lock_guard lock(shared->mutex);
    if (first) {
      // A parked seek counts only if it lies after start, because nothing before start will be
      // rendered.
      shared->position = shared->pending_seek && *shared->pending_seek > start ? *shared->pending_seek : start;
      shared->pending_seek.reset();
      shared->samples = std::move(chunk);
      shared->base = start;
      shared->rendered_to_end = false;
      first = false;
    } else {
      shared->samples->insert(shared->samples->end(), chunk.begin(), chunk.end());
    }
    // A chunk that is not full marks the end. If the clip ends exactly on a chunk border, one more
    // round yields an empty chunk and arrives here.
    if (got < chunk_length) {
      shared->rendered_to_end = true;
      // A seek may have run ahead of the worker; now that the end is known, the position is drawn
      // back to it.
      shared->position = std::min(shared->position, received_end(*shared));
      return;
    }
    start += got;
    chunk_length = later_length;
  }
}

void render_single_note_worker(std::uint8_t midi, float length_secs, PlaybackInstrument instrument,
                               std::uint32_t sample_rate, ScorePlayerShared& shared) {
  std::vector<float> samples = render_single_note(midi, length_secs, instrument, sample_rate);
  std::lock_guard lock(shared.mutex);
  // The note is complete at once, so a parked seek can be limited to its length straight away.
  shared.position = shared.pending_seek ? std::min<std::uint64_t>(*shared.pending_seek, samples.size()) : 0;
  shared.pending_seek.reset();
  shared.samples = std::move(samples);
  shared.base = 0;
  shared.rendered_to_end = true;
}

void score_player_output(ScorePlayerShared& shared, std::span<float> interleaved, std::uint32_t channels) {
  std::lock_guard lock(shared.mutex);
  // Silence without moving the position, so playback resumes where it was.
  if (shared.stopped || !shared.samples) {
    std::fill(interleaved.begin(), interleaved.end(), 0.0f);
    return;
  }
  const std::vector<float>& samples = *shared.samples;
  const std::size_t step = channels == 0 ? 1 : channels;
  for (std::size_t frame = 0; frame < interleaved.size(); frame += step) {
    float value = 0;
    // Comparing with base first keeps the unsigned subtraction from wrapping. Outside the held
    // samples the frame is silent and the position waits for the worker.
    if (shared.position >= shared.base && shared.position - shared.base < samples.size()) {
      // Muting silences the value only; the position still advances, so unmuting joins in at the
      // right place.
      value = shared.muted ? 0.0f : samples[shared.position - shared.base];
      ++shared.position;
    }
    // Every channel of the frame gets the same value; the minimum guards a last frame that is cut
    // short.
    std::fill(interleaved.begin() + frame, interleaved.begin() + std::min(frame + step, interleaved.size()), value);
  }
}

void advance_player_clock(ScorePlayback& player) {
  // Without a clock, score_player_output is what moves the position.
  if (!player.clock) return;
  std::lock_guard clock_lock(player.clock->mutex);
  std::lock_guard lock(player.shared->mutex);
  const PlayerTime now = player.clock->now();
  ScorePlayerShared& s = *player.shared;
  if (!s.samples || s.stopped) {
    // The time mark moves on even while stopped or waiting for samples, so that this time is not
    // counted as played later.
    player.clock->last = now;
    return;
  }
  const double secs = std::chrono::duration<double>(now - player.clock->last).count();
  const double n = secs * player.sample_rate;
  // The cap of 1e18 keeps the cast in range, and a negative time difference counts as no step.
  const std::uint64_t step = n > 0 ? static_cast<std::uint64_t>(std::min(n, 1e18)) : 0;
  player.clock->last = now;
  // A position beyond what has arrived (a seek ahead of the worker) waits
  // there; it never moves back to the end of the samples.
  const std::uint64_t end = received_end(s);
  if (s.position < end) s.position = s.position + std::min(step, end - s.position);
}

float playback_position_secs(ScorePlayback& player) {
  advance_player_clock(player);
  std::lock_guard lock(player.shared->mutex);
  const ScorePlayerShared& s = *player.shared;
  // Before the first chunk arrives a parked seek is reported as the position, so a display does
  // not jump back.
  const std::uint64_t at = !s.samples && s.pending_seek ? *s.pending_seek : s.position;
  return static_cast<float>(at) / static_cast<float>(std::max<std::uint32_t>(player.sample_rate, 1));
}

bool score_player_is_stopped(ScorePlayback& player) {
  advance_player_clock(player);
  std::lock_guard lock(player.shared->mutex);
  return player.shared->stopped;
}

void seek_score_player(ScorePlayback& player, float seconds) {
  const std::uint64_t target = to_samples(static_cast<float>(player.sample_rate) * (seconds > 0 ? seconds : 0.0f));
  {
    std::lock_guard lock(player.shared->mutex);
    ScorePlayerShared& s = *player.shared;
    // With no samples yet the target is parked. After rendering has ended it is held within the
    // samples; while rendering goes on it may lie ahead of them, and playback waits there in
    // silence.
    if (!s.samples) s.pending_seek = target;
    else if (s.rendered_to_end) s.position = std::clamp(target, s.base, received_end(s));
    else s.position = std::max(target, s.base);
  }
  // Restarts the time count, so time that passed before the seek is not added to the new position.
  if (player.clock) {
    std::lock_guard clock_lock(player.clock->mutex);
    player.clock->last = player.clock->now();
  }
}

void set_score_player_muted(ScorePlayback& player, bool muted) {
  std::lock_guard lock(player.shared->mutex);
  player.shared->muted = muted;
}

bool score_player_is_finished(ScorePlayback& player) {
  advance_player_clock(player);
  std::lock_guard lock(player.shared->mutex);
  const ScorePlayerShared& s = *player.shared;
  // Reaching the end of the samples is not enough: while the worker is still rendering, that is
  // just a wait for the next chunk.
  return s.samples && s.rendered_to_end && s.position >= received_end(s);
}

void score_player_stop(ScorePlayback& player) {
  // Counts the time played up to now before stopping; afterwards the clock no longer moves the
  // position.
  advance_player_clock(player);
  std::lock_guard lock(player.shared->mutex);
  player.shared->stopped = true;
}

void reset_shared_timer(ScorePlayback& player) {
  // The time mark is renewed before stopped is cleared; the other way round, a query in between
  // could count the pause as played.
  if (player.clock) {
    std::lock_guard clock_lock(player.clock->mutex);
    player.clock->last = player.clock->now();
  }
  std::lock_guard lock(player.shared->mutex);
  player.shared->stopped = false;
}

std::uint16_t scaled_bpm(std::uint16_t bpm, float speed) {
  // The result is kept within 30 to 360 bpm: 200 bpm at an effective speed of 2 would be 400 and
  // becomes 360.
  const float scaled = std::round(static_cast<float>(bpm) * clamp_playback_speed(speed));
  return static_cast<std::uint16_t>(std::clamp(scaled, 30.0f, 360.0f));
}

std::optional<std::size_t> first_playable_bar_from(std::span<const score_reader::PageNotation> pages,
                                                   std::size_t page) {
  // The table is built over all pages, not just those from page onwards, and entries are matched
  // by their page index.
  const score_reader::BarTable table = score_reader::number_bars(pages);
  for (std::size_t p = page; p < pages.size(); ++p) {
    // Takes the lowest bar number on the page, so the order of the table's entries does not
    // matter. A page without entries passes the search on to the next; a page index past the end
    // gives nullopt.
    std::optional<std::size_t> smallest;
    for (const score_reader::BarEntry& e : table.entries)
      if (e.page == p && (!smallest || e.bar < *smallest)) smallest = e.bar;
    if (smallest) return smallest;
  }
  return std::nullopt;
}

}  // namespace tolvarine::core
