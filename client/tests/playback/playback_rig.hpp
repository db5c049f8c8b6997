#pragma once
// Score playback on the simulated clock: an application state with the
// reading of an engraved score, players that use no device and read a clock
// the test moves by hand.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "../exports/export_fixture.hpp"
#include "room/peers.hpp"
#include "tolvarine/base/hash.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/playback/score_playback.hpp"

namespace tolvarine::client::playback {

// The hand-moved clock every player of the state reads.
struct HandClock {
  std::shared_ptr<core::PlayerTime> now = std::make_shared<core::PlayerTime>(std::chrono::steady_clock::now());
  void attach(app::AppState& state) const {
    state.audio_output_mode = core::kAudioSimulatedClock;
    app::record_of<playback::ScorePlaybackRecord>(state).simulated_now = [t = now] { return *t; };
  }
  void advance(float secs) const {
    *now += std::chrono::duration_cast<core::PlayerTime::duration>(std::chrono::duration<float>(secs));
  }
};

// Waits until the player's clip is rendered to its end (a minute at most),
// so that the clock moves its playhead as far as the test asks.
inline bool player_rendered(platform::ScorePlayer& player) {
  return platform::testing::wait_until([&] {
    const std::scoped_lock lock(player.shared->mutex);
    return player.shared->rendered_to_end;
  });
}
inline bool player_rendered(std::optional<platform::ScorePlayer>& player) { return player && player_rendered(*player); }
// The same for the score's passage playing.
inline bool samples_arrived(app::AppState& state) {
  return player_rendered(app::record_of<playback::ScorePlaybackRecord>(state).slot.player);
}

inline float played_secs(app::AppState& state) {
  return core::playback_position_secs(*app::record_of<playback::ScorePlaybackRecord>(state).slot.player);
}

// The three pages engraved by LilyPond from reading/three_pages.ly: bars 1
// and 2 (c d e f, g1) on page 0, bar 3 (e d c2) on page 1, bar 4 (c1) on page 2.
inline void open_three_pages(app::AppState& state) {
  auto& d = state.document;
  d.source = app::LocalDocument{};
  d.pdf_bytes = exports::fixture_bytes("reading/three_pages.pdf");
  d.reading = exports::fixture_reading("reading/three_pages.pdf");
  d.reading_key = app::ReadingKey{base::fingerprint_bytes(*d.pdf_bytes), {}};
}

}  // namespace tolvarine::client::playback
