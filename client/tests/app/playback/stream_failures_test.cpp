// A player whose device ended its stream by itself is stopped and the
// reason shown; a player still running is left alone.
#include "tolvarine/client/app/playback/stream_failures.hpp"
#include "tolvarine/client/app/state.hpp"

#include <gtest/gtest.h>

namespace tolvarine::client::app {
namespace {

TEST(StreamFailures, APlayerWhoseDeviceEndedStopsAndSaysWhy) {
  AppState state = construct_app_state(core::LoadedSettings{});
  EXPECT_FALSE(stop_failed_players(state)) << "nothing plays";

  state.playback.slot.player.emplace();  // on the simulated clock: no stream
  state.note_players.chord.player.emplace();
  state.note_players.chord.player->stream = platform::audio::AudioStream::ended("the device stopped the stream");
  state.audio_notes.player = std::make_unique<platform::audio_notes::AudioNotePlayer>();
  state.audio_notes.player->stream = platform::audio::AudioStream::ended("unplugged");
  state.audio_notes.now_playing = app::AudioItemRef{app::AudioItemRef::Kind::Pin, "note-1"};
  EXPECT_TRUE(stop_failed_players(state));
  EXPECT_FALSE(state.note_players.chord.player);
  EXPECT_FALSE(state.audio_notes.player);
  EXPECT_FALSE(state.audio_notes.now_playing);
  EXPECT_TRUE(state.playback.slot.player) << "a player whose stream runs plays on";
  EXPECT_EQ(state.document.status_text, "Playback stopped: the device stopped the stream");
  EXPECT_FALSE(stop_failed_players(state));
}

}  // namespace
}  // namespace tolvarine::client::app
