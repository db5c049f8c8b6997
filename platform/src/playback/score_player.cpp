/*
 * Plays notes that a background worker renders while the output is already set up. Both start
 * functions first prepare the output, because the worker needs its sample rate, then record what
 * is played in the player and start the worker. Worker and audio callback meet in the player's
 * shared state, of which each holds its own reference.
 */
#include "tolvarine/platform/playback/score_player.hpp"

#include <functional>
#include <utility>

#include "tolvarine/base/worker_threads.hpp"

namespace tolvarine::platform {
namespace {

// The worker's name; Linux keeps its first 15 bytes, "hidden-bars-ren".
constexpr char kRenderThreadName[] = "hidden-bars-render";

// The player's output: the device's stream or the simulated clock.
Result<ScorePlayer, std::string> prepare_output(std::uint8_t audio_output_mode) {
  ScorePlayer player;
  if (audio_output_mode == core::kAudioSimulatedClock) {
    player.sample_rate = core::kSimulatedSampleRate;
    player.clock = std::make_unique<core::SimulatedClock>();
    // The last reading starts at the clock's own present time instead of its default value.
    player.clock->last = player.clock->now();
    return player;
  }
  if (audio_output_mode != core::kAudioDefaultDevices) return tl::unexpected(std::string(audio::kNoOutputDevice));
  std::shared_ptr<core::ScorePlayerShared> shared = player.shared;
  std::uint32_t rate = 0;
  auto stream = audio::open_output_stream(
      audio::kScorePlayerTexts,
      [&rate, shared](const audio::StreamConfig& config) -> Result<audio::RenderCallback, std::string> {
        // Written through a reference to a local that is read once the stream is open, so the
        // configuration step must have run by then.
        rate = config.sample_rate;
        return [shared](std::span<float> buffer, std::uint32_t channels) {
          core::score_player_output(*shared, buffer, channels);
        };
      });
  if (!stream) return tl::unexpected(std::move(stream.error()));
  player.sample_rate = rate;
  player.stream = std::move(*stream);
  return player;
}

// The render workers still running; never destroyed, so that a worker
// ending late finds it.
base::WorkerThreads& render_workers() {
  static base::WorkerThreads& workers = *new base::WorkerThreads;
  return workers;
}

// Starts the render worker, which keeps its own reference on the shared
// state and watches it to learn that the player is gone.
Result<void, std::string> start_worker(std::function<void()> work) {
  auto started = render_workers().start(kRenderThreadName, std::move(work));
  // The worker's own error is appended to the player's start text, so the caller gets one message.
  if (!started) return tl::unexpected(std::string(audio::kScorePlayerTexts.start) + started.error());
  return {};
}

}  // namespace

void wait_for_render_workers() { render_workers().wait_idle(); }

Result<ScorePlayer, std::string> start_rendered_note_playback(std::uint8_t audio_output_mode,
                                                              std::vector<core::ScoreNote> notes, std::uint16_t bpm,
                                                              core::PlaybackInstrument instrument, float length_secs,
                                                              float start_secs) {
  auto player = prepare_output(audio_output_mode);
  if (!player) return player;
  // Copied, not moved: the request below takes the vector itself, so this line must stay ahead of
  // it.
  player->notes = notes;
  player->bpm = bpm;
  player->instrument = instrument;
  // A start of zero or less, or NaN, becomes 0: -3 gives 0, while 12.5 stays 12.5.
  core::RenderRequest request{std::move(notes),   length_secs, bpm, instrument, start_secs > 0 ? start_secs : 0.0f,
                              player->sample_rate};
  auto started = start_worker(
      [request = std::move(request), shared = player->shared] { core::render_notes_worker(request, shared); });
  // Returning here destroys the local player, and with it the output prepared above.
  if (!started) return tl::unexpected(std::move(started.error()));
  // The player is moved to the same start the request carries; for a start clamped to 0 no seek is
  // made.
  if (start_secs > 0) core::seek_score_player(*player, start_secs);
  return player;
}

Result<ScorePlayer, std::string> start_note_player(std::uint8_t audio_output_mode, std::uint8_t midi, float length_secs,
                                                   core::PlaybackInstrument instrument) {
  auto player = prepare_output(audio_output_mode);
  if (!player) return player;
  // The recorded note and tempo are fixed apart from the pitch; length_secs goes to the worker
  // alone.
  player->notes = {core::ScoreNote{midi, 0, 1, 1, 4, false, false, false}};
  player->bpm = 60;
  player->instrument = instrument;
  // The rate is copied and the shared state held by the closure, so the worker never touches the
  // player, which is returned to the caller while rendering may still be under way.
  auto started = start_worker([midi, length_secs, instrument, rate = player->sample_rate, shared = player->shared] {
    core::render_single_note_worker(midi, length_secs, instrument, rate, *shared);
  });
  if (!started) return tl::unexpected(std::move(started.error()));
  return player;
}

}  // namespace tolvarine::platform
