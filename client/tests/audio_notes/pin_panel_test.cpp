// The open audio pin's panel in headless frames of the program, over a real
// markup document holding a pin and its takes: playing, the "New" marks, the
// teacher notes, deleting by the room's rights, recording a take, the full
// pin, and the panel closing when its pin goes.
#include "tolvarine/client/audio_notes/pin_panel.hpp"

#include <functional>

#include "frame/frame_rig.hpp"
#include "tolvarine/base/uuid.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audio_notes/audio_notes.hpp"
#include "tolvarine/client/audio_notes/audio_windows.hpp"
#include "tolvarine/client/audio_notes/echo_takes.hpp"
#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/records/codec.hpp"

namespace tolvarine::client::audio_notes {
namespace {

namespace notes = platform::audio_notes;
using audio_notes::AudioItemRef;

// The tests find the pill by its painted glyph, so these two have to equal what the panel paints,
// character for character.
constexpr char kPlay[] = "\u25B6";
constexpr char kPause[] = "\u23F8";
constexpr char kThreeTakes[] = "This pin holds three takes. Delete one of yours to record again.";

// Two seconds of sound as the recorder writes it.
std::vector<std::uint8_t> clip(float secs = 2) {
  // Two seconds give 2 * 16000 = 32000 samples; a fraction of a sample is cut off by the cast.
  return notes::encode_wav16(std::vector<float>(static_cast<std::size_t>(secs * 16000), 0.2f), 16000);
}

// A headless program with one pin, stored both in memory and in the document. With the default
// author, a rig for "Teo" shows the owner's panel and a rig for any other name shows a visitor's.
struct PinRig : frame::FrameRig {
  // A fresh version-7 id, so the panel has a time to show for the pin.
  std::string pin_id = base::new_uuid_v7().to_string();
  explicit PinRig(std::string user, std::string pin_author = "Teo") {
    state().audio_output_mode = core::kAudioSimulatedClock;
    state().history.config.username = std::move(user);
    core::AudioData pin;
    pin.id = pin_id;
    pin.author = std::move(pin_author);
    pin.pos = {0.5f, 0.5f};
    pin.wav_bytes = clip();
    state().document.markup.audios[pin_id] = pin;
    // Writes the whole markup in memory into the document, so the pin has to be in `audios` before
    // this call.
    core::write_markup_doc(state().document.markup, *state().document.markup_doc);
  }
  // Stores a take directly, past the recording and its rules: neither the limit of three nor the
  // author's name is checked here. The document and the memory get the same bytes, and the key is
  // returned for later look-ups.
  std::string add_take(const std::string& author) {
    const std::string key = base::new_uuid_v7().to_string();
    const crdt::Bytes bytes = core::encode_echo_take({pin_id, author, 2.0f, clip()});
    auto map = state().document.markup_doc->get_or_create_map(core::markup_maps::audio_takes);
    {
      auto txn = state().document.markup_doc->write();
      map.insert(txn, key, crdt::Value::bytes(bytes));
      txn.commit();
    }
    state().document.markup.audio_takes[key] = bytes;
    return key;
  }
  void join_room(bool host) {
    // The role in the source and the `room_host` flag are set together so that they never disagree
    // about who the host is.
    state().document.source = app::RoomDocument{"ROOM42", std::nullopt, static_cast<std::uint8_t>(host ? 1 : 2)};
    state().document.room_host = host;
  }
  void open() {
    // Opening means setting `open_pin`; the panel is drawn from it in the next frames. Two are
    // run, as the window needs more than one to find its place.
    app::record_of<audio_notes::AudioNotesRecord>(state()).open_pin = audio_notes::OpenAudioPin{pin_id, {400, 300}, {}};
    frame();
    frame();
  }
  bool has(const std::string& text) { return text_at(text).has_value(); }
  // Whole texts are compared, so "New" or "Delete" inside a longer text does not count.
  std::size_t count(const std::string& text) {
    const auto all = texts();
    return static_cast<std::size_t>(std::count(all.begin(), all.end(), text));
  }
  // The window stands on its bottom edge: once its content grows or
  // shrinks, it takes a frame to move its top.
  void settle() {
    for (int i = 0; i < 3; ++i) frame();
  }
  void click_text(const std::string& text) {
    // The place is looked up after the window has come to rest; a click at an older place could
    // miss the button. A failed assertion leaves this helper and not the test that called it.
    settle();
    const auto at = text_at(text);
    ASSERT_TRUE(at) << text;
    click(frame::nudge(*at));
  }
  // The pill, button or field on the row of the take labelled `label`: the
  // painted text `text` nearest below or beside the label.
  std::optional<base::Point> on_row(const std::string& label, const std::string& text) {
    settle();
    const auto row = text_at(label);
    if (!row) return std::nullopt;
    std::optional<base::Point> best;
    for (const auto& s : runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text == text) {
        // The distance down from the label decides, and up to 20 points above it still belong to
        // the row. With the label at 100, texts at 95 and 180 give -5 and 80, so the first wins,
        // while one at 60 gives -40 and is passed over. Where a row lacks the text, that of a
        // lower row is returned, so ask for one the row is known to have.
        const float dy = t->pos.y - row->y;
        if (dy < -20) continue;
        if (!best || dy < best->y - row->y) best = t->pos;
      }
    return best;
  }
  std::optional<core::EchoTakeNote> note_of(const std::string& key) {
    auto txn = state().document.markup_doc->read();
    return core::read_take_note(txn, key);
  }
  // Freezes the player at the time it read last, so that frames run afterwards neither move the
  // shown time nor let the clip run out. There must be a player when this is called.
  void settle_player() {
    notes::AudioNotePlayer& p = *app::record_of<audio_notes::AudioNotesRecord>(state()).player;
    const core::PlayerTime t = p.clock->last;
    p.clock->now = [t] { return t; };
  }
};

TEST(AudioPinPanel, APinWithoutTakesShowsItsDemoPlaysItAndCloses) {
  PinRig rig("Ana");
  rig.open();
  ASSERT_TRUE(rig.has("Audio pin"));
  const auto time = audio_notes::audio_pin_time_text(rig.pin_id);
  ASSERT_TRUE(time);
  for (const std::string& t : {"By Teo \u00B7 " + *time, std::string("Teacher Demo"), std::string(kPlay),
                               std::string("Record My Take"), std::string("Close")})
    EXPECT_TRUE(rig.has(t)) << t;
  EXPECT_FALSE(rig.has("New"));
  // Play, pause, resume.
  rig.click_text(kPlay);
  ASSERT_TRUE(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).player);
  // Frozen before the time is compared; otherwise "0:00 / 0:02" would depend on how fast the
  // frames run.
  rig.settle_player();
  EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).now_playing,
            (AudioItemRef{AudioItemRef::Kind::Pin, rig.pin_id}));
  rig.frame();
  EXPECT_TRUE(rig.has(kPause));
  EXPECT_TRUE(rig.has("0:00 / 0:02"));
  EXPECT_FALSE(rig.has("\U0001F50A Playing audio by Teo")) << "the panel drives the player";
  rig.click_text(kPause);
  EXPECT_TRUE(notes::audio_player_is_paused(*app::record_of<audio_notes::AudioNotesRecord>(rig.state()).player));
  rig.frame();
  rig.click_text(kPlay);
  EXPECT_FALSE(notes::audio_player_is_paused(*app::record_of<audio_notes::AudioNotesRecord>(rig.state()).player));
  // Close stops it all.
  rig.click_text("Close");
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).open_pin);
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).player);
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).now_playing);
  rig.frame();
  EXPECT_FALSE(rig.has("Audio pin"));
}

TEST(AudioPinPanel, TheOwnerHearsTakesAndWritesTeacherNotes) {
  PinRig rig("Teo");
  const std::string ana = rig.add_take("Ana");
  const std::string bo = rig.add_take("Bo");
  rig.open();
  EXPECT_TRUE(rig.has("Ana's Take 1"));
  EXPECT_TRUE(rig.has("Bo's Take 2"));
  // Neither take has a note record, so both carry the mark for the pin's owner.
  EXPECT_EQ(rig.count("New"), 2u);
  EXPECT_EQ(rig.count("Delete"), 2u);
  EXPECT_EQ(rig.count("Save note"), 2u);
  EXPECT_EQ(rig.count("Teacher note, e.g. Better!"), 2u);
  EXPECT_FALSE(rig.has("Record My Take")) << "nobody answers their own pin";
  EXPECT_FALSE(rig.has(kThreeTakes));

  // Playing Ana's take marks it heard.
  const auto pill = rig.on_row("Ana's Take 1", kPlay);
  ASSERT_TRUE(pill);
  rig.click(frame::nudge(*pill));
  EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).now_playing,
            (AudioItemRef{AudioItemRef::Kind::Take, ana}));
  ASSERT_TRUE(rig.note_of(ana));
  EXPECT_TRUE(rig.note_of(ana)->reviewed);
  rig.frame();
  EXPECT_EQ(rig.count("New"), 1u);

  // A note for Bo, typed and saved: stored and heard.
  const auto field = rig.on_row("Bo's Take 2", "Teacher note, e.g. Better!");
  ASSERT_TRUE(field);
  rig.click(frame::nudge(*field));
  // The text goes to the field that the click before it focused. Its outer spaces are dropped on
  // saving.
  rig.frame({toolkit::TextEvent{"  Better!  "}});
  rig.frame();
  const auto save = rig.on_row("Bo's Take 2", "Save note");
  ASSERT_TRUE(save);
  rig.click(frame::nudge(*save));
  ASSERT_TRUE(rig.note_of(bo));
  // Saving a note also marks the take as heard, though it was never played.
  EXPECT_TRUE(rig.note_of(bo)->reviewed);
  EXPECT_EQ(rig.note_of(bo)->note, "Better!");
  rig.frame();
  EXPECT_FALSE(rig.has("New"));

  // Someone else sees the note as text, with no field.
  rig.state().history.config.username = "Ana";
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.has("Teacher note: \u201CBetter!\u201D"));
  EXPECT_FALSE(rig.has("Save note"));

  // Only spaces remove the note.
  rig.state().history.config.username = "Teo";
  // The draft is set directly, which replaces the whole text of the field; typed spaces would
  // depend on what the field already holds.
  app::record_of<audio_notes::AudioNotesRecord>(rig.state()).open_pin->drafts[bo] = "   ";
  rig.frame();
  rig.frame();
  rig.click(frame::nudge(*rig.on_row("Bo's Take 2", "Save note")));
  ASSERT_TRUE(rig.note_of(bo));
  EXPECT_FALSE(rig.note_of(bo)->note);
  EXPECT_TRUE(rig.note_of(bo)->reviewed);
}

TEST(AudioPinPanel, DeleteFollowsTheRightsOfTheRoom) {
  struct Case {
    const char* name;
    int room;  // 0 none, 1 host, 2 guest
    // Of the three takes one is Ana's: with no room or as the host she may delete 3, as a guest
    // just her own.
    std::size_t deletes;
  } cases[] = {{"no room", 0, 3}, {"the host", 1, 3}, {"a guest", 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PinRig rig("Ana");
    (void)rig.add_take("Bo");
    const std::string own = rig.add_take("Ana");
    (void)rig.add_take("Cy");
    if (c.room != 0) rig.join_room(c.room == 1);
    rig.open();
    EXPECT_EQ(rig.count("Delete"), c.deletes);
    // Her own take goes in every case.
    const auto del = rig.on_row("Ana's Take 2", "Delete");
    ASSERT_TRUE(del);
    rig.click(frame::nudge(*del));
    EXPECT_FALSE(audio_notes::load_echo_take(rig.state(), own));
    rig.frame();
    EXPECT_FALSE(rig.has("Ana's Take 2"));
    // Cy's take stood third. With the middle one gone it moves up, and the number in its label
    // with it.
    EXPECT_TRUE(rig.has("Cy's Take 2"));
  }
}

TEST(AudioPinPanel, ATakeIsRecordedThroughTheRecordingWindow) {
  PinRig rig("Ana");
  // A tool is chosen beforehand so that the end of the test can tell whether Escape reached it.
  app::record_of<records::ToolState>(rig.state()).active_tool = core::tool_byte(core::Tool::Pen);
  rig.open();
  rig.click_text("Record My Take");
  ASSERT_TRUE(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).recorder);
  EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).take_recording_pin, rig.pin_id);
  rig.frame();
  EXPECT_TRUE(rig.has("\U0001F50A Recording Your Take"));
  EXPECT_FALSE(rig.has("Audio pin")) << "the recording window takes the panel's place";
  EXPECT_TRUE(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).open_pin) << "the panel waits";
  // Three seconds are taken off the start so that the take has a length without a wait.
  app::record_of<audio_notes::AudioNotesRecord>(rig.state()).recorder->started_at -= std::chrono::seconds(3);
  rig.frame();
  rig.click_text("\u23F9\uFE0F Stop & Save Take");
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).recorder);
  const auto takes = audio_notes::list_pin_takes(rig.state(), rig.pin_id);
  ASSERT_EQ(takes.size(), 1u);
  EXPECT_EQ(takes[0].take.author, "Ana");
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.has("Audio pin"));
  EXPECT_TRUE(rig.has("Ana's Take 1"));
  // The button's text changes once the user has a take on the pin; before, it read "Record My
  // Take".
  EXPECT_TRUE(rig.has("+ Record Another Take"));

  // Escape drops a take's recording and leaves the tools alone.
  rig.click_text("+ Record Another Take");
  ASSERT_TRUE(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).recorder);
  // Escape has to end the recording and go no further: the pen stays chosen and the take stored
  // before remains the single one.
  rig.frame({frame::press(toolkit::Key::Escape)});
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).recorder);
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).take_recording_pin);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, core::tool_byte(core::Tool::Pen));
  EXPECT_EQ(audio_notes::list_pin_takes(rig.state(), rig.pin_id).size(), 1u);
}

TEST(AudioPinPanel, APinFullOfOthersTakesSaysWhyNoTakeCanBeRecorded) {
  PinRig rig("Dan");
  for (const char* who : {"Ana", "Bo", "Cy"}) (void)rig.add_take(who);
  rig.open();
  EXPECT_TRUE(rig.has(kThreeTakes));
  EXPECT_FALSE(rig.has("Record My Take"));
  // One of the three is his: he may record again (his oldest is replaced).
  PinRig own("Dan");
  for (const char* who : {"Ana", "Dan", "Cy"}) (void)own.add_take(who);
  own.open();
  // Dan's own take among the three is what brings the button back; with three takes of others the
  // rig above shows the reason in its place.
  EXPECT_TRUE(own.has("+ Record Another Take"));
  EXPECT_FALSE(own.has(kThreeTakes));
}

// The panel's rows are read from the document once, not in every frame
// (each read decodes the pin's and the takes' audio), and again after each
// change of what they show; they keep no audio.
TEST(AudioPinPanel, ItsRowsAreReadAgainOnlyWhenWhatTheyShowChanges) {
  PinRig rig("Teo");
  (void)rig.add_take("Ana");
  core::AudioData other;
  other.id = base::new_uuid_v7().to_string();
  other.author = "Bo";
  other.wav_bytes = clip();
  // The second pin goes into the document and not into the markup in memory, so the panel can show
  // it later only by reading the document. It is stored before the panel opens so that this write
  // does not count as a change below.
  core::store_record_in_doc(*rig.state().document.markup_doc, core::markup_maps::audios, other.id, other);
  rig.open();
  ASSERT_TRUE(rig.has("Ana's Take 1"));
  ASSERT_TRUE(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).pin_rows);
  // Rows last from frame to frame, so they must not hold a copy of the sound.
  EXPECT_TRUE(
      app::record_of<audio_notes::AudioNotesRecord>(rig.state()).pin_rows->takes.at(0).take.audio_bytes.empty());
  // The counter is not set back between steps, so the difference over a step is what counts.
  const auto reads_over = [&](auto&& step) {
    const std::uint64_t before = audio_notes::pin_panel_row_reads();
    step();
    return audio_notes::pin_panel_row_reads() - before;
  };
  EXPECT_EQ(reads_over([&] { rig.settle(); }), 0u) << "frames without changes";
  const auto shows_start = [&](std::string_view start) {
    const auto all = rig.texts();
    return std::any_of(all.begin(), all.end(), [&](const std::string& t) { return t.starts_with(start); });
  };
  // The changes build on each other and their order matters. After Cy's take the user becomes Ana,
  // who owns one of two takes and may record another; joined as a guest she has one Delete left;
  // last, the panel turns to the other pin.
  const struct {
    const char* change;
    std::function<void()> make;
    std::function<bool()> shown;
  } cases[] = {
      {"a take added", [&] { (void)rig.add_take("Cy"); }, [&] { return rig.has("Cy's Take 2"); }},
      {"the local user", [&] { rig.state().history.config.username = "Ana"; },
       [&] { return rig.has("+ Record Another Take"); }},
      {"the room role", [&] { rig.join_room(false); }, [&] { return rig.count("Delete") == 1; }},
      {"the pin", [&] { app::record_of<audio_notes::AudioNotesRecord>(rig.state()).open_pin->pin_id = other.id; },
       [&] { return shows_start("By Bo"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    // One frame after the change must be enough, with exactly one read: none would show old rows,
    // and two would mean that the new rows were not kept.
    EXPECT_EQ(reads_over([&] {
                c.make();
                rig.frame();
              }),
              1u);
    EXPECT_EQ(reads_over([&] { rig.settle(); }), 0u);
    EXPECT_TRUE(c.shown()) << ::testing::PrintToString(rig.texts());
  }
  // Another offset from UTC gives other times: read again, once.
  const std::int32_t offset = audio_notes::local_utc_offset_minutes() + 60;
  EXPECT_EQ(reads_over([&] { (void)audio_notes::pin_panel_rows(rig.state(), other.id, offset); }), 1u);
  EXPECT_EQ(reads_over([&] { (void)audio_notes::pin_panel_rows(rig.state(), other.id, offset); }), 0u);
  // A document put in the place of the old one is read, even with the same count.
  EXPECT_EQ(reads_over([&] {
              // The new document is empty, so the pin that the panel shows is missing from it even
              // though the markup in memory was not cleared.
              rig.state().document.markup_doc = std::make_shared<crdt::Doc>();
              rig.frame();
            }),
            1u);
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).open_pin)
      << "its pin is not in the new document";
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).pin_rows);
}

TEST(AudioPinPanel, ThePanelClosesUndrawnWhenItsPinGoesAndWaitsOutARecording) {
  PinRig rig("Teo");
  const std::string key = rig.add_take("Ana");
  rig.open();
  // A recording keeps the panel back and its drafts as they are.
  app::record_of<audio_notes::AudioNotesRecord>(rig.state()).open_pin->drafts[key] = "Slower";
  // This records a new pin and not a take; the panel stands back for both kinds of recording.
  ASSERT_TRUE(audio_notes::start_audio_note_recording(rig.state(), 0, {0.2f, 0.2f}));
  rig.frame();
  EXPECT_FALSE(rig.has("Audio pin"));
  ASSERT_TRUE(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).open_pin);
  EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).open_pin->drafts.at(key), "Slower");
  // Cancelling has to bring the panel back by itself, as `open_pin` was kept all along.
  audio_notes::cancel_recording(rig.state());
  rig.frame();
  EXPECT_TRUE(rig.has("Audio pin"));
  // The pin is deleted (here, or by the room): the panel goes.
  {
    auto map = rig.state().document.markup_doc->get_or_create_map(core::markup_maps::audios);
    auto txn = rig.state().document.markup_doc->write();
    map.remove(txn, rig.pin_id);
    txn.commit();
  }
  // Removed from the memory as well, so both copies agree that the pin is gone before the next
  // frame.
  rig.state().document.markup.audios.erase(rig.pin_id);
  rig.frame();
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(rig.state()).open_pin);
  EXPECT_FALSE(rig.has("Audio pin"));
}

}  // namespace
}  // namespace tolvarine::client::audio_notes
