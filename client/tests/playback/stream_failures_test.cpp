// A player whose device ended its stream by itself is stopped and the
// reason shown; a player still running is left alone.
#include "tolvarine/client/playback/stream_failures.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/playback/score_playback.hpp"

#include <gtest/gtest.h>

namespace tolvarine::client::playback {
namespace {

TEST(StreamFailures, APlayerWhoseDeviceEndedStopsAndSaysWhy) {
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  // With no player in any record the sweep returns false, the baseline for the true expected once
  // streams have ended.
  EXPECT_FALSE(stop_failed_players(state)) << "nothing plays";

  app::record_of<playback::ScorePlaybackRecord>(state).slot.player.emplace();  // on the simulated clock: no stream
  app::record_of<playback::NotePlayersRecord>(state).chord.player.emplace();
  // The stream is built already ended and carries its reason, so the next sweep finds the failure
  // without waiting on a device.
  app::record_of<playback::NotePlayersRecord>(state).chord.player->stream = platform::audio::AudioStream::ended(
      "the device stopped the stream");
  app::record_of<audio_notes::AudioNotesRecord>(state).player =
      std::make_unique<platform::audio_notes::AudioNotePlayer>();
  app::record_of<audio_notes::AudioNotesRecord>(state).player->stream = platform::audio::AudioStream::ended(
      "unplugged");
  // Set beforehand so that the check for an empty now_playing below proves the sweep cleared it
  // along with the player.
  app::record_of<audio_notes::AudioNotesRecord>(state).now_playing = audio_notes::AudioItemRef{
      audio_notes::AudioItemRef::Kind::Pin, "note-1"};
  // One call has to deal with both ended streams, not return after the first.
  EXPECT_TRUE(stop_failed_players(state));
  EXPECT_FALSE(app::record_of<playback::NotePlayersRecord>(state).chord.player);
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(state).player);
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(state).now_playing);
  EXPECT_TRUE(app::record_of<playback::ScorePlaybackRecord>(state).slot.player)
      << "a player whose stream runs plays on";
  // Two reasons were on hand, and the chord player's is the one shown, after the prefix;
  // "unplugged" does not replace it.
  EXPECT_EQ(state.document.status_text, "Playback stopped: the device stopped the stream");
  // The ended players are gone, so a repeat finds nothing, and the score player left in its slot
  // does not count as failed.
  EXPECT_FALSE(stop_failed_players(state));
}

}  // namespace
}  // namespace tolvarine::client::playback
