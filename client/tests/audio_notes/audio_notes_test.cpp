// Audio notes in the program: recordings started at a point, finished into
// a voice note or dropped, the magic pen's dial lending the audio tool, the
// playing of stored notes and the time texts.
#include "tolvarine/client/audio_notes/audio_notes.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/client/magic_pen/dial_press.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/timeline/state.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/core/markup/doc/collect.hpp"
#include "tolvarine/platform/audio_notes/decoding.hpp"

namespace tolvarine::client::audio_notes {
namespace {

using core::Tool;
namespace notes = platform::audio_notes;

// The simulated clock keeps these tests independent of the machine's sound hardware, the local
// document puts the state outside a room, and the username becomes the author of a finished
// recording. Tests that need a room or another output mode overwrite the field afterwards.
app::AppState simulated_state() {
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  state.document.source = app::LocalDocument{};
  state.audio_output_mode = core::kAudioSimulatedClock;
  state.history.config.username = "ana";
  return state;
}

// Reads the notes from the markup document's own map under a read transaction, not from
// state.document.markup. The two can differ: in a room a finished note reaches this map while the
// other stays empty, so the tests check them separately.
std::vector<core::AudioData> stored_notes(app::AppState& state) {
  auto txn = state.document.markup_doc->read();
  return core::collect_map_records(txn, core::markup_maps::audios, [](const crdt::Value& v) {
    return core::stored_record_from_value<core::AudioData>(v);
  });
}

// Stores the bytes as given, decodable or not, so that a test can plant a broken note and meet the
// failure when it is played. The author differs from the state's own username, which lets a test
// tell whose name the player shows.
core::AudioData store_note(app::AppState& state, std::string id, std::vector<std::uint8_t> bytes) {
  core::AudioData note;
  note.id = std::move(id);
  note.author = "bo";
  note.pos = {0.2f, 0.2f};
  note.wav_bytes = std::move(bytes);
  tools::store_placed_record(state, note);
  return note;
}

// A sine of amplitude 0.4 that advances 0.17 radians per sample. Played at 16000 samples a second
// that is about 433 Hz (0.17 * 16000 / 6.283).
std::vector<float> tone(std::size_t n) {
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = 0.4f * std::sin(static_cast<float>(i) * 0.17f);
  return out;
}

TEST(AudioNoteRecording, FinishedIntoANoteAtItsPin) {
  app::AppState state = simulated_state();
  ASSERT_TRUE(start_audio_note_recording(state, 2, {0.25f, 0.75f}));
  ASSERT_TRUE(app::record_of<audio_notes::AudioNotesRecord>(state).recorder);
  // A second start while one runs changes nothing.
  EXPECT_FALSE(start_audio_note_recording(state, 0, {0.5f, 0.5f}));
  // Still the page and point of the first call; the refused one asked for page 0 and the middle.
  EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(state).pending_pin, (records::PagePoint{2, {0.25f, 0.75f}}));
  // Half a second passes without waiting for it. Both start times have to move: the elapsed time
  // is measured from started_at, while the synthetic input produces its sound from
  // synthetic_started_at. With the second left behind, the note could hold fewer than the 8000
  // samples checked below (0.5 s * 16000).
  app::record_of<audio_notes::AudioNotesRecord>(state).recorder->started_at -= std::chrono::milliseconds(500);
  app::record_of<audio_notes::AudioNotesRecord>(state).recorder->synthetic_started_at =
      app::record_of<audio_notes::AudioNotesRecord>(state).recorder->started_at;
  EXPECT_GE(audio_note_recording_secs(state), 0.5f);

  ASSERT_TRUE(finish_audio_note_recording(state));
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(state).recorder);
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(state).pending_pin);
  const auto stored = stored_notes(state);
  ASSERT_EQ(stored.size(), 1u);
  const core::AudioData& note = stored[0];
  // The id is a UUID in text form: 36 characters with its dashes, and the digit at index 14, after
  // 8 + 1 + 4 + 1 characters, is the version. Version 7 ids begin with a timestamp.
  ASSERT_EQ(note.id.size(), 36u) << note.id;
  EXPECT_EQ(note.id[14], '7') << note.id;
  EXPECT_EQ(note.author, "ana");
  EXPECT_EQ(note.page_index, 2);
  EXPECT_EQ(note.pos, (core::Point{0.25f, 0.75f}));
  auto decoded = notes::decode_audio_note(note.wav_bytes);
  ASSERT_TRUE(decoded) << decoded.error();
  EXPECT_EQ(decoded->sample_rate, 16000u);
  EXPECT_GE(decoded->samples.size(), 8000u);  // half a second of the tone at least
  EXPECT_TRUE(state.document.markup.audios.contains(note.id));
  // One undo step takes it away.
  EXPECT_TRUE(state.document.markup_undo->undo());
  EXPECT_TRUE(stored_notes(state).empty());
  // Finishing without a recorder is a plain refusal, so a caller need not check first.
  EXPECT_FALSE(finish_audio_note_recording(state)) << "nothing runs";
}

// A pin pressed on a page turned by a quarter is stored in page space; in a
// room only the markup document takes it.
TEST(AudioNoteRecording, APinIsStoredInPageSpaceAndOutsideARoomAlsoInTheMarkup) {
  // The same press is made outside a room and inside one; the page point must come out equal, and
  // the copy in state.document.markup is what differs.
  for (const bool room : {false, true}) {
    SCOPED_TRACE(room);
    app::AppState state = simulated_state();
    if (room) state.document.source = app::RoomDocument{"ROOM42", std::nullopt, 2};
    // The quarter turn holds until the end of the loop body, so both the start and the finish
    // happen under it, whichever of them converts the point.
    const core::ViewRotationScope turned(1);
    ASSERT_TRUE(start_audio_note_recording(state, 0, {0.25f, 0.625f}));
    ASSERT_TRUE(finish_audio_note_recording(state));
    const auto stored = stored_notes(state);
    ASSERT_EQ(stored.size(), 1u);
    // The pressed point (0.25, 0.625) becomes (y, 1 - x) = (0.625, 0.75) on the unturned page.
    EXPECT_EQ(stored[0].pos, (core::Point{0.625f, 0.75f}));
    EXPECT_EQ(state.document.markup.audios.size(), room ? 0u : 1u);
    if (!room) {
      EXPECT_EQ(state.document.markup.audios.at(stored[0].id).pos, stored[0].pos);
    }
  }
}

TEST(AudioNoteRecording, DroppedReadOnlyAndThePlayerStopped) {
  app::AppState state = simulated_state();
  // A tenth of a second of sound (1600 / 16000), played without naming a stored item, so there is
  // a player for the recording to stop.
  ASSERT_TRUE(play_audio_bytes(state, notes::encode_wav16(tone(1600), 16000), "bo", std::nullopt));
  ASSERT_TRUE(start_audio_note_recording(state, 0, {0.5f, 0.5f}));
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(state).player) << "the microphone does not hear the note";
  // Cancelling clears the recorder and the pin together; a pin left behind would belong to no
  // recording.
  cancel_audio_note_recording(state);
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(state).recorder);
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(state).pending_pin);
  EXPECT_TRUE(stored_notes(state).empty());

  // No recording starts while the document may not be edited, and one that
  // ran when the room became read-only stores nothing.
  app::record_of<timeline::TimelineState>(state).open = true;
  EXPECT_FALSE(start_audio_note_recording(state, 0, {0.5f, 0.5f}));
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(state).recorder);
  // The timeline has to close again before the next start, or that start would be refused and the
  // case of a room turning read-only midway would not be reached.
  app::record_of<timeline::TimelineState>(state).open = false;
  ASSERT_TRUE(start_audio_note_recording(state, 0, {0.5f, 0.5f}));
  state.document.room_read_only = true;
  // The refusal still takes the recorder down. A caller therefore cannot retry after a false
  // result: the sound is gone.
  EXPECT_FALSE(finish_audio_note_recording(state));
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(state).recorder);
  EXPECT_TRUE(stored_notes(state).empty());
}

TEST(AudioNoteRecording, TheMagicPenDialLendsTheAudioTool) {
  // The first flag starts another recording beforehand, the second opens the timeline to block
  // editing; either is enough to refuse the loan.
  struct Case {
    const char* name;
    bool recording_runs;
    bool read_only;
    bool lends;
  } cases[] = {
      {"starts at the anchor", false, false, true},
      {"a recording runs", true, false, false},
      {"read-only", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::AppState state = simulated_state();
    if (c.recording_runs) {
      // Placed on another page and point than the dial's anchor, so a pin overwritten by the dial
      // choice would show.
      ASSERT_TRUE(start_audio_note_recording(state, 1, {0.9f, 0.9f}));
    }
    app::record_of<timeline::TimelineState>(state).open = c.read_only;
    app::record_of<records::ToolState>(state).active_tool = core::tool_byte(Tool::MagicPen);
    // The dial was opened at (0.3, 0.6) on page 0; this is where a lent recording must put its
    // pin, not where the choice was made.
    app::record_of<records::ToolState>(state).canvas_press.press = records::MagicPenDialPress{
        {0.3f, 0.6f}, 0, true, false};
    magic_pen::apply_dial_choice(state, core::tool_byte(Tool::Audio));
    const auto& press = app::record_of<records::ToolState>(state).canvas_press.press;
    if (!c.lends) {
      // A refused choice still ends the press, so the dial does not stay open. The earlier
      // recording, if there was one, goes on with its own pin.
      EXPECT_EQ(press, records::CanvasPress{records::PressIdle{}});
      EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(state).recorder != nullptr, c.recording_runs);
      if (c.recording_runs) {
        EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(state).pending_pin,
                  (records::PagePoint{1, {0.9f, 0.9f}}));
      }
      continue;
    }
    EXPECT_EQ(app::record_of<records::ToolState>(state).active_tool, core::tool_byte(Tool::Audio));
    // The press turns into a gesture of the audio tool. That press is what later marks the tool as
    // lent, so that the magic pen can come back when the recording ends.
    const auto* lent = std::get_if<records::ToolGesturePress>(&press);
    ASSERT_TRUE(lent);
    EXPECT_EQ(lent->tool, core::tool_byte(Tool::Audio));
    EXPECT_TRUE(app::record_of<audio_notes::AudioNotesRecord>(state).recorder);
    EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(state).pending_pin, (records::PagePoint{0, {0.3f, 0.6f}}));
  }
}

TEST(AudioNotePlaying, StoredNotesPlayAndBrokenOnesSayWhy) {
  app::AppState state = simulated_state();
  store_note(state, "audio-1", notes::encode_wav16(tone(16000), 16000));
  // The data stops before the WAVE tag, so decoding itself fails, whereas the next note is a
  // well-formed file with no samples and gets a message of its own.
  store_note(state, "audio-2", {'R', 'I', 'F', 'F', 1, 2});
  store_note(state, "audio-3", notes::encode_wav16({}, 16000));
  ASSERT_TRUE(play_audio_note(state, "audio-1"));
  ASSERT_TRUE(app::record_of<audio_notes::AudioNotesRecord>(state).player);
  EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(state).player->clip_key, "bo");
  // One second of stored sound, 16000 samples, counts as 48000 in the player, three for each
  // stored one.
  EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(state).player->sample_count, 48000u);
  EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(state).now_playing,
            (AudioItemRef{AudioItemRef::Kind::Pin, "audio-1"}));
  // Kept to compare identity: a failed attempt must leave this very player in place, not build an
  // equal one.
  const notes::AudioNotePlayer* first = app::record_of<audio_notes::AudioNotesRecord>(state).player.get();

  const struct {
    const char* id;
    std::string status;
  } failures[] = {
      {"audio-2", "\u26A0\uFE0F Failed to decode audio: no WAVE tag found"},
      {"audio-3", std::string("\u26A0\uFE0F ") + notes::kEmptyRecording},
      {"audio-404", "\u26A0\uFE0F This voice note cannot be read."},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.id);
    EXPECT_FALSE(play_audio_note(state, f.id));
    EXPECT_EQ(state.document.status_text, f.status);
    // What played before plays on.
    EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(state).player.get(), first);
    EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(state).now_playing,
              (AudioItemRef{AudioItemRef::Kind::Pin, "audio-1"}));
  }
  // Mode 2 means no output device, so even the note that played before is refused, with the
  // message about the device and not one about its data.
  state.audio_output_mode = 2;
  EXPECT_FALSE(play_audio_note(state, "audio-1"));
  EXPECT_EQ(state.document.status_text, "\u26A0\uFE0F No audio output device found. Check your system sound settings.");
  close_audio_player(state);
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(state).player);
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(state).now_playing);
}

// Seconds are cut, not rounded (7.9 gives 0:07), and negative or NaN input reads as zero. Huge
// values stop at the largest 32-bit unsigned number: 4294967295 s is 71582788 * 60 + 15. Minutes
// are not carried over into hours.
TEST(AudioNotePlaying, TimeTexts) {
  const std::pair<float, const char*> cases[] = {
      {0, "0:00"}, {7.9f, "0:07"}, {60, "1:00"}, {187, "3:07"}, {-3, "0:00"}, {NAN, "0:00"}, {1e12f, "71582788:15"},
  };
  for (const auto& [secs, text] : cases) EXPECT_EQ(audio_time_text(secs), text) << secs;
}

}  // namespace
}  // namespace tolvarine::client::audio_notes
