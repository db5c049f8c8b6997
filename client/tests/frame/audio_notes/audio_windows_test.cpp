// The recording window (its texts, its buttons, Escape and the limit) and
// the player window, in headless frames of the program.
#include "tolvarine/client/frame/audio_notes/audio_windows.hpp"

#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/audio_notes/audio_notes.hpp"
#include "tolvarine/client/app/audio_notes/echo_takes.hpp"
#include "tolvarine/client/tools/magic_pen/dial_press.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/core/markup/doc/collect.hpp"

namespace frame_test {
namespace {

using core::Tool;
namespace notes = platform::audio_notes;

bool has(FrameRig& rig, const std::string& text) { return rig.text_at(text).has_value(); }

// Counts what is stored in the document, not what the recorder holds, so a recording counts from
// the moment it has been kept. A pin that a test placed itself is included.
std::size_t stored_notes(FrameRig& rig) {
  auto txn = rig.state().document.markup_doc->read();
  return core::collect_map_records(
             txn, core::markup_maps::audios,
             [](const crdt::Value& v) { return core::stored_record_from_value<core::AudioData>(v); })
      .size();
}

// Returns void because ASSERT_TRUE can be used in no other kind of function. The simulated clock
// stands in for a sound device.
void start(FrameRig& rig) {
  rig.state().audio_output_mode = core::kAudioSimulatedClock;
  rig.state().tools.active_tool = core::tool_byte(Tool::Audio);
  ASSERT_TRUE(app::start_audio_note_recording(rig.state(), 0, {0.5f, 0.5f}));
  // The recording's clock stands still; tests move its start instead.
  notes::AudioRecorder& r = *rig.state().audio_notes.recorder;
  // A copy, not a reference: when a test moves started_at back by 3 seconds, the clock still gives
  // the old start and the recording reads as 3 seconds long.
  const notes::Instant t0 = r.started_at;
  r.now = [t0] { return t0; };
}

// Clicks where the text was drawn, so a frame that shows the button has to come first.
void click_text(FrameRig& rig, const std::string& text) {
  const auto at = rig.text_at(text);
  ASSERT_TRUE(at) << text;
  rig.click(nudge(*at));
}

TEST(AudioRecordingWindow, ShowsTheRecordingAndKeepsItOnStop) {
  FrameRig rig;
  start(rig);
  rig.frame();
  rig.frame();
  for (const char* t : {"\U0001F50A Recording Audio", "0:00 / 0:30", "Recording from: Synthetic input",
                        "\u25A0 Stop and Keep", "Discard"})
    EXPECT_TRUE(has(rig, t)) << t;
  // At 0:00 it is too early to say that the microphone is silent.
  EXPECT_FALSE(has(rig, "\u26A0\uFE0F No sound is reaching the microphone."));
  click_text(rig, "\u25A0 Stop and Keep");
  EXPECT_FALSE(rig.state().audio_notes.recorder);
  EXPECT_EQ(stored_notes(rig), 1u);
  // Keeping the note also puts the audio tool away, and the mover takes its place.
  EXPECT_EQ(rig.state().tools.active_tool, core::tool_byte(Tool::Mover));
  rig.frame();
  EXPECT_FALSE(has(rig, "\U0001F50A Recording Audio"));
}

TEST(AudioRecordingWindow, WarningsOfASilentOrMissingMicrophone) {
  FrameRig rig;
  start(rig);
  // Good until Discard ends the recording; the checks after that go through the state again.
  notes::AudioRecorder& r = *rig.state().audio_notes.recorder;
  // Three seconds of near silence (the synthetic source, still at its
  // start, adds nothing to them).
  r.started_at -= std::chrono::seconds(3);
  // The level is low but not zero, so the warning has to go by loudness and not by samples that
  // are exactly 0.
  r.buffer->samples.assign(48000, 0.0001f);
  rig.frame();
  rig.frame();
  EXPECT_TRUE(has(rig, "0:03 / 0:30"));
  EXPECT_TRUE(has(rig, "\u26A0\uFE0F No sound is reaching the microphone."));
  // No device at all.
  r.synthetic_started_at.reset();
  r.device_name.reset();
  r.buffer->samples.clear();
  rig.frame();
  rig.frame();  // the window fits the longer warning
  // A warning wrapped to the window's width: its first line.
  const auto texts = rig.texts();
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
    return t.rfind("\u26A0\uFE0F No microphone could be opened.", 0) == 0;
  }));
  // The warning about a missing device replaces the one about silence, although three seconds have
  // still passed without sound.
  EXPECT_FALSE(has(rig, "\u26A0\uFE0F No sound is reaching the microphone."));
  click_text(rig, "Discard");
  EXPECT_FALSE(rig.state().audio_notes.recorder);
  EXPECT_EQ(stored_notes(rig), 0u);
}

// Two separate questions are crossed here: how the recording ends decides whether a note is
// stored, and who lent the tool decides which tool comes back.
TEST(AudioRecordingWindow, EscapeDropsAndTheLimitKeeps) {
  struct Case {
    const char* name;
    bool lent_by_magic_pen;
    bool at_limit;
  } cases[] = {
      {"escape, audio tool", false, false},
      {"escape, lent by the magic pen", true, false},
      {"limit, audio tool", false, true},
      {"limit, lent by the magic pen", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameRig rig;
    start(rig);
    // A canvas press that holds the audio tool marks it as lent by the magic pen, so the pen and
    // not the mover must be active afterwards.
    if (c.lent_by_magic_pen)
      rig.state().tools.canvas_press.press = tools::ToolGesturePress{
          {0.5f, 0.5f}, 0, core::tool_byte(Tool::Audio), std::nullopt};
    rig.frame();
    if (c.at_limit) {
      // The clock stands still, so moving the start back by 30 seconds puts the recording exactly
      // at its limit.
      rig.state().audio_notes.recorder->started_at -= std::chrono::seconds(30);
      rig.frame();
      EXPECT_FALSE(has(rig, "\U0001F50A Recording Audio")) << "not shown in the frame it ends";
    } else {
      rig.frame({press(Key::Escape)});
    }
    EXPECT_FALSE(rig.state().audio_notes.recorder);
    EXPECT_FALSE(rig.state().audio_notes.pending_pin);
    EXPECT_EQ(stored_notes(rig), c.at_limit ? 1u : 0u);
    EXPECT_EQ(rig.state().tools.active_tool, core::tool_byte(c.lent_by_magic_pen ? Tool::MagicPen : Tool::Mover));
  }
}

// A take's recording: its own title; Escape drops it and the limit keeps it
// as a take of the pin, the tool left as it was either way.
TEST(AudioRecordingWindow, ATakesRecordingEndsIntoATakeAndLeavesTheTool) {
  for (const bool at_limit : {false, true}) {
    SCOPED_TRACE(at_limit);
    FrameRig rig;
    app::AppState& s = rig.state();
    s.audio_output_mode = core::kAudioSimulatedClock;
    core::AudioData pin;
    pin.id = "0190a1b2-c3d4-7e5f-8a9b-0c1d2e3f4a5b";
    pin.author = "teacher";
    // The pin has to be in the document first, since the take is recorded for it by its id. Its
    // author and the user set below are different people.
    tools::store_placed_record(s, pin);
    s.history.config.username = "bo";
    s.tools.active_tool = core::tool_byte(Tool::Pen);
    ASSERT_TRUE(app::start_take_recording(s, pin.id));
    rig.frame();
    EXPECT_TRUE(has(rig, "\U0001F50A Recording Your Take"));
    if (at_limit) {
      // One second past the limit, so the stored length below shows that a take is cut to 30
      // seconds and does not keep 31.
      s.audio_notes.recorder->started_at -= std::chrono::seconds(31);
      rig.frame();
    } else {
      rig.frame({press(Key::Escape)});
    }
    EXPECT_FALSE(s.audio_notes.recorder);
    EXPECT_FALSE(s.audio_notes.take_recording_pin);
    const auto takes = app::list_pin_takes(s, pin.id);
    // Stops the test if the count is wrong, because the first take is read next.
    ASSERT_EQ(takes.size(), at_limit ? 1u : 0u);
    if (at_limit) {
      EXPECT_FLOAT_EQ(takes[0].duration_secs, 30.0f);
    }
    EXPECT_EQ(stored_notes(rig), 1u) << "no pin is added";
    EXPECT_EQ(s.tools.active_tool, core::tool_byte(Tool::Pen));
  }
}

TEST(AudioPlayerWindow, PlaysPausesAndCloses) {
  FrameRig rig;
  rig.state().audio_output_mode = core::kAudioSimulatedClock;
  // 40000 samples at 16000 a second. The window shows whole seconds rounded down, hence 0:02.
  std::vector<float> samples(40000, 0.2f);  // 2.5 s
  ASSERT_TRUE(app::play_audio_bytes(rig.state(), notes::encode_wav16(samples, 16000), "Bo",
                                    app::AudioItemRef{app::AudioItemRef::Kind::Pin, "audio-1"}));
  notes::AudioNotePlayer& p = *rig.state().audio_notes.player;
  // Starts from the time the player's clock saw last, so taking the clock over causes no jump. The
  // variable is held by reference, and adding to it below is what moves the playback on.
  core::PlayerTime now = p.clock->last;
  p.clock->now = [&now] { return now; };
  rig.frame();
  rig.frame();
  for (const char* t : {"\U0001F50A Playing audio by Bo", "Pause", "Stop", "Close", "0:00 / 0:02"})
    EXPECT_TRUE(has(rig, t)) << t;
  now += std::chrono::milliseconds(1200);
  rig.frame();
  EXPECT_TRUE(has(rig, "0:01 / 0:02"));
  click_text(rig, "Pause");
  EXPECT_TRUE(notes::audio_player_is_paused(p));
  rig.frame();
  EXPECT_TRUE(has(rig, "Play"));
  click_text(rig, "Stop");
  rig.frame();
  // Stop goes back to the beginning, where Pause had kept the place.
  EXPECT_TRUE(has(rig, "0:00 / 0:02"));
  // To the end: it shows Play, and Play starts it over.
  click_text(rig, "Play");
  // Well beyond the 2.5 seconds: the position must stay at the end and not run on to 0:05.
  now += std::chrono::seconds(5);
  rig.frame();
  EXPECT_TRUE(notes::audio_player_is_finished(p));
  EXPECT_TRUE(has(rig, "Play"));
  EXPECT_TRUE(has(rig, "0:02 / 0:02"));
  click_text(rig, "Play");
  EXPECT_FALSE(notes::audio_player_is_finished(p));
  // The label may change in the frame of the click or in the one after, so a second look is taken
  // after one more frame.
  EXPECT_TRUE(has(rig, "Pause") || (rig.frame(), has(rig, "Pause")));
  click_text(rig, "Close");
  // Closing destroys the player, so the reference taken above must not be used from here on.
  EXPECT_FALSE(rig.state().audio_notes.player);
  rig.frame();
  EXPECT_FALSE(has(rig, "\U0001F50A Playing audio by Bo"));
}

}  // namespace
}  // namespace frame_test
