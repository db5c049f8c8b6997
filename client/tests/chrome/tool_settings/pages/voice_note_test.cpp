// The page of a selected voice note in headless frames: its title and hint
// under the tools that show it, and its button playing the note in place of
// the one that played.
#include <gtest/gtest.h>

#include "../panel_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audio_notes/audio_notes.hpp"
#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/client/records/tool_state.hpp"

namespace tolvarine::client::chrome {
namespace {

namespace notes = platform::audio_notes;

// The bytes are stored as given: nothing here decodes them, so a note that holds no sound at all
// can be placed too, as audio-3 below is.
core::AudioData note_of(PanelRig& rig, std::string id, std::vector<std::uint8_t> bytes) {
  core::AudioData note;
  note.id = std::move(id);
  note.author = "Bo";
  note.pos = {0.3f, 0.4f};
  note.wav_bytes = std::move(bytes);
  tools::store_placed_record(rig.state, note);
  return note;
}

TEST(SelectedVoiceNotePage, ShownUnderTheAudioToolAndTheMover) {
  for (Tool tool : {Tool::Audio, Tool::Mover, Tool::Pen}) {
    SCOPED_TRACE(core::tool_byte(tool));
    PanelRig rig;
    note_of(rig, "audio-1", notes::encode_wav16(std::vector<float>(1600, 0.1f), 16000));
    rig.tool(tool);
    // The selection is written directly instead of by a click on the canvas, so the cases differ
    // only in the tool. Pen is the counter-case: the same note is selected, yet none of the page's
    // texts may show.
    app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::Audio, "audio-1"};
    rig.show();
    const bool shown = tool != Tool::Pen;
    EXPECT_EQ(rig.has_text("\U0001F50A Voice Note \u2022 Bo"), shown);
    EXPECT_EQ(rig.has_text("\u25B6 Play Voice Note"), shown);
    EXPECT_EQ(rig.has_text("\u24D8 Drag on canvas to reposition"), shown);
  }
}

TEST(SelectedVoiceNotePage, PlayReplacesThePlayerOrSaysWhyNot) {
  PanelRig rig;
  rig.state.audio_output_mode = core::kAudioSimulatedClock;
  // audio-1 lasts one second (16000 samples at 16000 Hz) and audio-2 half a second, so the
  // player's sample count tells which of them it holds.
  note_of(rig, "audio-1", notes::encode_wav16(std::vector<float>(16000, 0.1f), 16000));
  note_of(rig, "audio-2", notes::encode_wav16(std::vector<float>(8000, 0.1f), 16000));
  note_of(rig, "audio-3", {'n', 'o', 'p', 'e'});
  rig.tool(Tool::Mover);
  ASSERT_TRUE(audio_notes::play_audio_note(rig.state, "audio-1"));

  app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::Audio, "audio-2"};
  rig.show();
  rig.click(rig.text_at("\u25B6 Play Voice Note"));
  // The player is dereferenced below, so a missing one has to end the test here.
  ASSERT_TRUE(app::record_of<audio_notes::AudioNotesRecord>(rig.state).player);
  EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(rig.state).now_playing,
            (audio_notes::AudioItemRef{audio_notes::AudioItemRef::Kind::Pin, "audio-2"}));
  // Half a second at 48000 samples a second is 24000, three for each of the 8000 encoded.
  EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(rig.state).player->sample_count, 24000u);

  // Bytes without a RIFF tag cannot be decoded. The click has to report that in the status text
  // and leave audio-2 as the note playing.
  app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::Audio, "audio-3"};
  rig.show();
  rig.click(rig.text_at("\u25B6 Play Voice Note"));
  EXPECT_EQ(rig.state.document.status_text, "\u26A0\uFE0F Failed to decode audio: no RIFF tag found");
  EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(rig.state).now_playing,
            (audio_notes::AudioItemRef{audio_notes::AudioItemRef::Kind::Pin, "audio-2"}))
      << "the note playing plays on";
}

}  // namespace
}  // namespace tolvarine::client::chrome
