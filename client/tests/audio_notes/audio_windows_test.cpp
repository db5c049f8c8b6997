// The recording window (its texts, colours, buttons, Escape and the limit)
// and the player window, in headless frames of the program.
#include "tolvarine/client/audio_notes/audio_windows.hpp"

#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audio_notes/audio_notes.hpp"
#include "tolvarine/client/audio_notes/echo_takes.hpp"
#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/client/magic_pen/dial_press.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/markup/doc/collect.hpp"
#include "tolvarine/core/markup/labels.hpp"

namespace tolvarine::client::audio_notes {
namespace {

using core::Tool;
namespace notes = platform::audio_notes;

constexpr char kTitle[] = "\U0001F50A Recording Audio";
constexpr char kSavePin[] = "\u23F9\uFE0F Stop & Save Pin";
constexpr char kNoSignal[] = "\u26A0\uFE0F No audio signal detected.";

// Looks at what the latest frame drew, so a change of state shows here after another frame has
// run.
bool has(frame::FrameRig& rig, const std::string& text) { return rig.text_at(text).has_value(); }

// Counts the pins in the markup document's map. Takes are kept elsewhere, which is why a finished
// take leaves this number alone.
std::size_t stored_notes(frame::FrameRig& rig) {
  auto txn = rig.state().document.markup_doc->read();
  return core::collect_map_records(
             txn, core::markup_maps::audios,
             [](const crdt::Value& v) { return core::stored_record_from_value<core::AudioData>(v); })
      .size();
}

// Starts a recording on the simulated clock as if the audio tool had been chosen directly. A
// failed assertion in here leaves this helper but not the calling test.
void start(frame::FrameRig& rig) {
  rig.state().audio_output_mode = core::kAudioSimulatedClock;
  app::record_of<records::ToolState>(rig.state()).active_tool = core::tool_byte(Tool::Audio);
  ASSERT_TRUE(audio_notes::start_audio_note_recording(rig.state(), 0, {0.5f, 0.5f}));
  // The recording's clock stands still; tests move its start instead.
  notes::AudioRecorder& r = *app::record_of<audio_notes::AudioNotesRecord>(rig.state()).recorder;
  const notes::Instant t0 = r.started_at;
  // The time is captured by value, so moving started_at later does not move now with it. Elapsed
  // time is t0 - started_at: setting the start back by 25 s makes the window read 25 s, exactly
  // and on any machine.
  r.now = [t0] { return t0; };
}

// Finds the text in the latest frame, so a frame that shows the button must have run before the
// click.
void click_text(frame::FrameRig& rig, const std::string& text) {
  const auto at = rig.text_at(text);
  ASSERT_TRUE(at) << text;
  rig.click(frame::nudge(*at));
}

// Returns the colour of the first text shape whose text matches in full, or nothing when it was
// not drawn. Comparing the result with a colour thus also fails when the text is missing.
std::optional<toolkit::Color> text_colour(frame::FrameRig& rig, const std::string& text) {
  for (const auto& s : rig.runner.context().shapes())
    if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text == text) return t->color;
  return std::nullopt;
}

// The level strip's lines: vertical, 2 points wide.
std::vector<toolkit::LineShape> strip_lines(frame::FrameRig& rig) {
  // The strip has no name to look up, so its lines are told from others by their shape: a stroke
  // of exactly 2 and both ends at the same x. Changing the strip's stroke width in the window
  // means changing it here.
  std::vector<toolkit::LineShape> out;
  for (const auto& s : rig.runner.context().shapes())
    if (const auto* l = std::get_if<toolkit::LineShape>(&s.shape.kind); l && l->stroke.width == 2 && l->a.x == l->b.x)
      out.push_back(*l);
  return out;
}

// Fractions are cut (5.9 reads 00:05), and values outside 0 to 30 are held at the nearer end: 45
// reads 00:30 and -3 reads 00:00.
TEST(RecordingClock, HeldWithinTheLimit) {
  EXPECT_EQ(core::recording_time_label(0), "00:00 / 00:30");
  EXPECT_EQ(core::recording_time_label(5.9f), "00:05 / 00:30");
  EXPECT_EQ(core::recording_time_label(45), "00:30 / 00:30");
  EXPECT_EQ(core::recording_time_label(-3), "00:00 / 00:30");
}

TEST(AudioRecordingWindow, ShowsTheRecordingAndSavesThePin) {
  frame::FrameRig rig;
  start(rig);
  rig.frame();
  rig.frame();
  for (const char* t : {kTitle, "\u23F1 00:00 / 00:30", "Recording from: Synthetic input", "Cancel and stop", kSavePin})
    EXPECT_TRUE(has(rig, t)) << t;
  EXPECT_FALSE(has(rig, kNoSignal));
  // The strip is drawn at its full count of lines from the start, although no time has passed yet.
  EXPECT_EQ(strip_lines(rig).size(), 120u);
  click_text(rig, kSavePin);
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).recorder);
  EXPECT_EQ(stored_notes(rig), 1u);
  // The audio tool was chosen directly here, so saving hands over to the mover; a lent tool goes
  // back to the magic pen instead.
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, core::tool_byte(Tool::Mover));
  rig.frame();
  EXPECT_FALSE(has(rig, kTitle));
}

TEST(AudioRecordingWindow, TheClockAndTheStripTurnRedNearTheLimit) {
  frame::FrameRig rig;
  start(rig);
  // Taken from the palette for the theme in effect, as a fixed colour would match in one theme and
  // fail in another.
  const toolkit::Color red = ui::palette(ui::PaletteRow::Red, ui::effective_app_theme(rig.runner.context()));
  notes::AudioRecorder& r = *app::record_of<audio_notes::AudioNotesRecord>(rig.state()).recorder;
  const notes::Instant t0 = r.started_at;
  // Just below the threshold: 24.9 s reads 00:24 and nothing is red yet. Both starts in this test
  // are set from t0, so they replace each other and do not add up.
  r.started_at = t0 - std::chrono::milliseconds(24900);
  rig.frame();
  rig.frame();
  ASSERT_TRUE(text_colour(rig, "\u23F1 00:24 / 00:30"));
  EXPECT_NE(*text_colour(rig, "\u23F1 00:24 / 00:30"), red);
  ASSERT_FALSE(strip_lines(rig).empty());
  EXPECT_NE(strip_lines(rig)[0].stroke.color, red);
  // Exactly 25 s, five before the limit, already counts as near it; the text and the strip must
  // change in the same frame.
  r.started_at = t0 - std::chrono::seconds(25);
  rig.frame();
  EXPECT_EQ(text_colour(rig, "\u23F1 00:25 / 00:30"), red);
  EXPECT_EQ(strip_lines(rig)[0].stroke.color, red);
  for (const toolkit::LineShape& l : strip_lines(rig))
    EXPECT_GE(l.b.y - l.a.y, 2.0f) << "a quiet level is still a line";
}

TEST(AudioRecordingWindow, WarningsOfASilentOrMissingMicrophone) {
  frame::FrameRig rig;
  start(rig);
  notes::AudioRecorder& r = *app::record_of<audio_notes::AudioNotesRecord>(rig.state()).recorder;
  // Near silence: no warning in the first two seconds.
  r.buffer->samples.assign(48000, 0.0001f);
  // 1.9 s have passed, so the quiet samples are there but it is too early to call them silence.
  r.started_at -= std::chrono::milliseconds(1900);
  rig.frame();
  rig.frame();
  EXPECT_FALSE(has(rig, kNoSignal));
  // Three seconds of it (the synthetic source, still at its start, adds
  // nothing to them).
  r.started_at -= std::chrono::milliseconds(1100);
  // The two steps add up: 1.9 s + 1.1 s = 3 s, past the two seconds of grace.
  rig.frame();
  rig.frame();
  EXPECT_TRUE(has(rig, "\u23F1 00:03 / 00:30"));
  EXPECT_TRUE(has(rig, kNoSignal));
  EXPECT_TRUE(has(rig, kSavePin)) << "it can still be saved";
  // No device at all: only the warning and Close.
  r.synthetic_started_at.reset();
  // With neither a synthetic start nor a device name the recorder has no source of sound. The
  // samples are emptied as well, so the window sees a recording that never received anything.
  r.device_name.reset();
  r.buffer->samples.clear();
  rig.frame();
  rig.frame();
  EXPECT_TRUE(has(rig, "\u26A0\uFE0F No input audio device found."));
  // The missing device takes the place of the silence warning, although three seconds without a
  // signal have passed.
  EXPECT_FALSE(has(rig, kNoSignal));
  EXPECT_FALSE(has(rig, kSavePin));
  EXPECT_FALSE(has(rig, "Cancel and stop"));
  // Close acts as a cancel: the recorder goes, no pin is stored and the tool changes as after any
  // other end.
  click_text(rig, "Close");
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).recorder);
  EXPECT_EQ(stored_notes(rig), 0u);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, core::tool_byte(Tool::Mover));
}

TEST(AudioRecordingWindow, EscapeTheCrossAndCancelDropAndTheLimitKeeps) {
  // The four ways a recording can end in this test. The first three drop it; reaching the limit
  // saves it, so that half a minute of speech is not lost.
  enum class End { Escape, Cross, Cancel, Limit };
  struct Case {
    const char* name;
    bool lent_by_magic_pen;
    End end;
  } cases[] = {
      {"escape, audio tool", false, End::Escape}, {"escape, lent by the magic pen", true, End::Escape},
      {"the cross", false, End::Cross},           {"cancel and stop", true, End::Cancel},
      {"limit, audio tool", false, End::Limit},   {"limit, lent by the magic pen", true, End::Limit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame::FrameRig rig;
    start(rig);
    // The press is what tells a lent tool from a chosen one. The active tool is the audio tool in
    // both cases, so without this press the mover would follow.
    if (c.lent_by_magic_pen)
      app::record_of<records::ToolState>(rig.state()).canvas_press.press = records::ToolGesturePress{
          {0.5f, 0.5f}, 0, core::tool_byte(Tool::Audio), std::nullopt};
    rig.frame();
    rig.frame();
    switch (c.end) {
      case End::Limit:
        // The clock stands still, so this is exactly 30 s: the limit is reached at that value, not
        // after it. No button is clicked; the frame itself finishes the recording.
        app::record_of<audio_notes::AudioNotesRecord>(rig.state()).recorder->started_at -= std::chrono::seconds(30);
        rig.frame();
        EXPECT_FALSE(has(rig, kTitle)) << "not shown in the frame it ends";
        break;
      case End::Escape: rig.frame({frame::press(toolkit::Key::Escape)}); break;
      case End::Cancel: click_text(rig, "Cancel and stop"); break;
      case End::Cross: {
        // The cross stands at the title row's right end.
        const auto title = rig.text_at(kTitle);
        ASSERT_TRUE(title);
        const auto save = rig.text_at(kSavePin);
        ASSERT_TRUE(save);
        bool found = false;
        // The cross has no text to search for. Its lines are recognised by their stroke of 1.4, by
        // lying above the save button and by standing more than 100 points to the right of the
        // title's position. The middle of such a line is the centre of the cross.
        for (const auto& s : rig.runner.context().shapes())
          if (const auto* l = std::get_if<toolkit::LineShape>(&s.shape.kind);
              !found && l && l->stroke.width == 1.4f && l->a.y < save->y && l->a.x > title->x + 100) {
            rig.click({(l->a.x + l->b.x) / 2, (l->a.y + l->b.y) / 2});
            found = true;
          }
        ASSERT_TRUE(found) << "the cross's lines";
        break;
      }
    }
    EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).recorder);
    EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).pending_pin);
    EXPECT_EQ(stored_notes(rig), c.end == End::Limit ? 1u : 0u);
    // How the recording ended does not matter for the tool: a lent one returns to the magic pen, a
    // chosen one gives way to the mover.
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool,
              core::tool_byte(c.lent_by_magic_pen ? Tool::MagicPen : Tool::Mover));
  }
}

// A take's recording: its own title; Escape drops it and the limit keeps it
// as a take of the pin, the tool left as it was either way.
TEST(AudioRecordingWindow, ATakesRecordingEndsIntoATakeAndLeavesTheTool) {
  // This test does not use the start helper, which would pick the audio tool and record a new pin;
  // here the pen must stay active throughout.
  for (const bool at_limit : {false, true}) {
    SCOPED_TRACE(at_limit);
    frame::FrameRig rig;
    app::AppState& s = rig.state();
    s.audio_output_mode = core::kAudioSimulatedClock;
    core::AudioData pin;
    pin.id = "0190a1b2-c3d4-7e5f-8a9b-0c1d2e3f4a5b";
    pin.author = "teacher";
    tools::store_placed_record(s, pin);
    // Set after the pin is stored, so the take is recorded by somebody other than the pin's
    // author.
    s.history.config.username = "bo";
    app::record_of<records::ToolState>(s).active_tool = core::tool_byte(Tool::Pen);
    ASSERT_TRUE(audio_notes::start_take_recording(s, pin.id));
    rig.frame();
    EXPECT_TRUE(has(rig, "\U0001F50A Recording Your Take"));
    if (at_limit) {
      // The clock runs freely in this test, so the start is set back one second beyond the limit.
      app::record_of<audio_notes::AudioNotesRecord>(s).recorder->started_at -= std::chrono::seconds(31);
      rig.frame();
    } else {
      rig.frame({frame::press(toolkit::Key::Escape)});
    }
    EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(s).recorder);
    // The pin's id marks a recording as a take. Left set, it would outlive the recording it
    // belongs to.
    EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(s).take_recording_pin);
    const auto takes = audio_notes::list_pin_takes(s, pin.id);
    ASSERT_EQ(takes.size(), at_limit ? 1u : 0u);
    if (at_limit) {
      // The 31 s that have passed are stored as 30: the length is held at the limit, even when the
      // frame that notices it comes late.
      EXPECT_FLOAT_EQ(takes[0].duration_secs, 30.0f);
    }
    // The one note counted is the teacher's pin stored above.
    EXPECT_EQ(stored_notes(rig), 1u) << "no pin is added";
    EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, core::tool_byte(Tool::Pen));
  }
}

TEST(AudioPlayerWindow, PlaysPausesSeeksAndCloses) {
  frame::FrameRig rig;
  rig.state().audio_output_mode = core::kAudioSimulatedClock;
  std::vector<float> samples(160000, 0.2f);  // 10 s
  ASSERT_TRUE(
      audio_notes::play_audio_bytes(rig.state(), notes::encode_wav16(samples, 16000), "Bo",
                                    audio_notes::AudioItemRef{audio_notes::AudioItemRef::Kind::Pin, "audio-1"}));
  notes::AudioNotePlayer& p = *app::record_of<audio_notes::AudioNotesRecord>(rig.state()).player;
  // The clock reads this variable by reference, so adding to it below is how time passes for the
  // player. Starting from the clock's own last reading avoids a jump in the first frame.
  core::PlayerTime now = p.clock->last;
  p.clock->now = [&now] { return now; };
  rig.frame();
  rig.frame();
  for (const char* t : {"\U0001F50A Playing audio by Bo", "\u23F8", "\u23F9", "\u2716", "0:00 / 0:10"})
    EXPECT_TRUE(has(rig, t)) << t;
  // 1.2 s in, shown as 0:01 because the fraction is cut.
  now += std::chrono::milliseconds(1200);
  rig.frame();
  EXPECT_TRUE(has(rig, "0:01 / 0:10"));
  click_text(rig, "\u23F8");
  // Being paused also keeps the position still for the seek below, where the label has to read
  // exactly what the click chose.
  EXPECT_TRUE(notes::audio_player_is_paused(p));
  rig.frame();
  EXPECT_TRUE(has(rig, "\u25B6"));
  // The slider's middle: five seconds in.
  const auto line = rig.text_at("0:01 / 0:10");
  const auto title = rig.text_at("\U0001F50A Playing audio by Bo");
  ASSERT_TRUE(line && title);
  // The slider lies between the title and the time line, so its height is worked out from those
  // two texts. Half of its width stands for half of the 10 s.
  rig.click({400, (title->y + 13 + line->y) / 2 + 2});
  rig.frame();
  EXPECT_TRUE(has(rig, "0:05 / 0:10"));
  // Stop returns to the start but keeps the player and its window, unlike the cross further down.
  click_text(rig, "\u23F9");
  rig.frame();
  EXPECT_TRUE(has(rig, "0:00 / 0:10"));
  // To the end: it shows the play pill and "Finished", and the pill plays
  // it again from the start.
  click_text(rig, "\u25B6");
  // Eleven seconds overrun the ten of the sound; the position is held at the end and reads 0:10.
  now += std::chrono::seconds(11);
  rig.frame();
  EXPECT_TRUE(notes::audio_player_is_finished(p));
  EXPECT_TRUE(has(rig, "\u25B6"));
  EXPECT_TRUE(has(rig, "\u2705 Finished"));
  EXPECT_TRUE(has(rig, "0:10 / 0:10"));
  click_text(rig, "\u25B6");
  // The same player object starts over, so the reference taken at the top still holds. It is no
  // longer used once the window has been closed below.
  EXPECT_FALSE(notes::audio_player_is_finished(p));
  rig.frame();
  EXPECT_TRUE(has(rig, "\u23F8"));
  EXPECT_FALSE(has(rig, "\u2705 Finished"));
  click_text(rig, "\u2716");
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).player);
  rig.frame();
  EXPECT_FALSE(has(rig, "\U0001F50A Playing audio by Bo"));
}

}  // namespace
}  // namespace tolvarine::client::audio_notes
