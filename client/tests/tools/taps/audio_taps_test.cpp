// The audio tool's tap and the tap on an audio note, in headless frames of
// the board.

#include <gtest/gtest.h>

#include "../canvas_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audio_notes/audio_notes.hpp"
#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"

namespace tolvarine::client::tools {
namespace {

using core::Tool;
using tools::CanvasRig;
namespace notes = platform::audio_notes;

// Taps the board and tells two outcomes apart: on a free spot the audio tool starts a recording
// pinned there, and on a stored note a tap plays the note instead. Both show in AudioNotesRecord,
// the first as recorder and pending_pin, the second as player, now_playing and open_pin. The audio
// mode, user, document source and note are set up before the tap, since the tap is what starts the
// recorder or the player.
std::vector<std::uint8_t> note_bytes() {
  // A constant level will do, since the tests look at which note plays and not at its sound.
  std::vector<float> samples(3200, 0.25f);
  return notes::encode_wav16(samples, 16000);
}

TEST(AudioTaps, TheAudioToolRecordsAtAFreeSpotOnce) {
  CanvasRig rig;
  rig.state.audio_output_mode = core::kAudioSimulatedClock;
  rig.tool(Tool::Audio);
  rig.tap(rig.at(0.3f, 0.4f));
  ASSERT_TRUE(app::record_of<audio_notes::AudioNotesRecord>(rig.state).recorder);
  // A copy, not a reference, so it can be compared with the live record after the second tap.
  const auto pin = app::record_of<audio_notes::AudioNotesRecord>(rig.state).pending_pin;
  ASSERT_TRUE(pin);
  EXPECT_EQ(pin->page, 0);
  EXPECT_NEAR(pin->pos.x, 0.3f, 0.01f);
  EXPECT_NEAR(pin->pos.y, 0.4f, 0.01f);
  // A click while it records does nothing.
  const notes::AudioRecorder* recorder = app::record_of<audio_notes::AudioNotesRecord>(rig.state).recorder.get();
  // Far from the first spot, so a pin that moved with this tap would differ from the copy.
  rig.tap(rig.at(0.7f, 0.7f));
  EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(rig.state).recorder.get(), recorder);
  EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(rig.state).pending_pin, pin);
}

TEST(AudioTaps, ATapOnANotePlaysItWithAnyTool) {
  const struct {
    Tool tool;
    bool room;  // another member's note in a room: the audio tool may not pick it
  } cases[] = {{Tool::Pen, false}, {Tool::Mover, false}, {Tool::Audio, false}, {Tool::Audio, true}};
  for (const auto& c : cases) {
    const Tool tool = c.tool;
    // The audio tool appears twice in the table; adding 100 in the room case keeps the two traces
    // apart.
    SCOPED_TRACE(core::tool_byte(tool) + (c.room ? 100 : 0));
    CanvasRig rig;
    rig.state.audio_output_mode = core::kAudioSimulatedClock;
    rig.state.history.config.username = "ana";
    // Only the document's source makes this case a room; the note, its author and the tap are the
    // same in all four cases.
    if (c.room) rig.state.document.source = app::RoomDocument{"R", {}, 1};
    core::AudioData note;
    note.id = "audio-1";
    // Not the user's name, so playing never depends on owning the note.
    note.author = "bo";
    note.pos = {0.5f, 0.5f};
    note.wav_bytes = note_bytes();
    store_placed_record(rig.state, note);
    rig.tool(tool);
    rig.tap(rig.at(0.5f, 0.5f));
    ASSERT_TRUE(app::record_of<audio_notes::AudioNotesRecord>(rig.state).player);
    // The clip is keyed by the note's author, while now_playing below names the note by its id.
    EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(rig.state).player->clip_key, "bo");
    EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(rig.state).now_playing,
              (audio_notes::AudioItemRef{audio_notes::AudioItemRef::Kind::Pin, "audio-1"}));
    EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(rig.state).recorder)
        << "the note plays; no new one is recorded";
    // Must hold before open_pin is dereferenced in the next lines.
    ASSERT_TRUE(app::record_of<audio_notes::AudioNotesRecord>(rig.state).open_pin) << "its panel opens";
    EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(rig.state).open_pin->pin_id, "audio-1");
    EXPECT_TRUE(app::record_of<audio_notes::AudioNotesRecord>(rig.state).open_pin->drafts.empty());
    EXPECT_TRUE(rig.strokes().empty()) << "the pen leaves no dot on the note";
  }
}

}  // namespace
}  // namespace tolvarine::client::tools
