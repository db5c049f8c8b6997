// Echo takes on audio pins: the three-takes rule and the replace of the
// user's oldest take, recordings dropped when the pin fills or goes, the
// teacher's notes and heard marks, playing, deleting and the rights of the
// host, the guests and a user without a name.
#include "tolvarine/client/audio_notes/echo_takes.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/audio_notes/audio_notes.hpp"
#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/client/timeline/state.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/platform/audio_notes/decoding.hpp"

namespace tolvarine::client::audio_notes {
namespace {

using namespace std::chrono_literals;
namespace notes = platform::audio_notes;
namespace maps = core::markup_maps;
using Kind = core::TakeSlot::Kind;

// The id has the form of a version-7 UUID, its third group opening with 7, since the last test
// reads the pin's time out of it. Free text such as "audio-without-time" gives no time there.
constexpr char kTakesPin[] = "0190a1b2-c3d4-7e5f-8a9b-0c1d2e3f4a5b";

// A local document with one pin by "teacher", built anew for a case so that takes and notes of
// another case cannot count in it. Rights follow the name in `state.history.config.username` at
// the moment of a call, so a case changes users on one state by calling `as`.
struct Pinned {
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  Pinned() {
    state.document.source = app::LocalDocument{};
    state.audio_output_mode = core::kAudioSimulatedClock;
    core::AudioData pin;
    pin.id = kTakesPin;
    pin.author = "teacher";
    pin.pos = {0.4f, 0.6f};
    // 1600 samples at 16000 a second are 0.1 s of sound.
    pin.wav_bytes = notes::encode_wav16(std::vector<float>(1600, 0.3f), 16000);
    // "teacher" stays the current user after construction. The first expectation of the first test
    // leans on this: it asks for a take on the user's own pin without calling `as` first.
    state.history.config.username = "teacher";
    tools::store_placed_record(state, pin);
  }
  void as(const char* user) { state.history.config.username = user; }
  // Changes the document's source alone and keeps the user's name, so `as` and `in_room` can come
  // in either order. The table in the teacher's note test shows the roles in use: 1 for the host,
  // 2 for a guest, 0 for a guest who may not edit.
  void in_room(std::uint8_t role) { state.document.source = app::RoomDocument{"ROOM42", std::nullopt, role}; }
  // Records a take of `length` as `user`; true when it was stored.
  bool record(const char* user, std::chrono::milliseconds length = 400ms) {
    // The user stays switched after the take is stored, so a test that goes on as someone else has
    // to call `as` again. A false result can come from a refused start or from a refused finish.
    as(user);
    if (!start_take_recording(state, kTakesPin)) return false;
    auto& r = *app::record_of<audio_notes::AudioNotesRecord>(state).recorder;
    // The start moves into the past in place of a wait: with 400 ms the finish measures about 0.4
    // s at once. Both start times are set to the same value so that they agree on the length.
    r.started_at -= length;
    r.synthetic_started_at = r.started_at;
    return finish_take_recording(state);
  }
  // Listed anew at each call for the user of that moment, as the unheard mark and the right to
  // delete differ between users.
  std::vector<core::EchoTakeRow> rows() { return list_pin_takes(state, kTakesPin); }
  std::vector<std::string> authors() {
    std::vector<std::string> out;
    for (const auto& r : rows()) out.push_back(r.take.author);
    return out;
  }
  // Looks into the shared document, not into `state.document.markup`, so a test can check the two
  // separately. A map that does not exist counts as not holding the key.
  bool in_map(std::string_view map, const std::string& key) {
    auto txn = state.document.markup_doc->read();
    auto m = txn.find_map(map);
    return m && m->contains(txn, key);
  }
  // Read from the document too. Empty means that no note record exists, which differs from a
  // record that holds a heard mark and no text.
  std::optional<core::EchoTakeNote> note_of(const std::string& key) {
    auto txn = state.document.markup_doc->read();
    return core::read_take_note(txn, key);
  }
  // A take another member's program wrote into the document.
  void arrives(const std::string& key, const char* author) {
    // The document alone is written here and the markup in memory is left as it was, so code that
    // is to notice this take has to look into the document.
    auto map = state.document.markup_doc->get_or_create_map(maps::audio_takes);
    auto txn = state.document.markup_doc->write();
    // Two bytes stand in for the sound and the 2 s are stated, not measured. That is enough where
    // a test reads back the authors; a test that plays the take needs a real WAV.
    map.insert(txn, key, crdt::Value::bytes(core::encode_echo_take({kTakesPin, author, 2.0f, {1, 2}})));
    txn.commit();
  }
};

TEST(EchoTakes, APinHoldsThreeTakesAndTheUsersOldestMakesRoom) {
  Pinned p;
  EXPECT_FALSE(can_record_take(p.state, kTakesPin)) << "nobody answers their own pin";
  // An empty name and one of spaces are refused alike, and the start refuses by itself, without
  // relying on a caller that asked `can_record_take` first.
  for (const char* blank : {"", "  "}) {
    p.as(blank);
    EXPECT_FALSE(can_record_take(p.state, kTakesPin));
    EXPECT_FALSE(start_take_recording(p.state, kTakesPin));
  }
  ASSERT_TRUE(p.record("bo"));
  ASSERT_TRUE(p.record("cy"));
  p.as("dee");
  // Two takes are stored, so a third user finds a free place and nothing has to be replaced.
  EXPECT_EQ(pin_take_to_replace(p.state, kTakesPin).kind, Kind::Free);
  ASSERT_TRUE(p.record("dee"));
  EXPECT_EQ(p.authors(), (std::vector<std::string>{"bo", "cy", "dee"}));
  p.as("eve");
  // Eve owns none of the three takes, so there is none she could replace and the pin is full for
  // her. The same pin still takes a recording from bo further down.
  EXPECT_EQ(pin_take_to_replace(p.state, kTakesPin).kind, Kind::Full);
  EXPECT_FALSE(can_record_take(p.state, kTakesPin));
  EXPECT_FALSE(start_take_recording(p.state, kTakesPin));
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(p.state).recorder);

  // The stored take: a version-7 key, the user, the measured length, a WAV
  // of 16 kHz; the in-memory markup holds the same bytes.
  const core::EchoTakeRow first = p.rows()[0];
  // The length is asserted first because the next line indexes into the key. In the text form
  // 8-4-4-4-12 the version digit stands at 8 + 1 + 4 + 1 = 14.
  ASSERT_EQ(first.key.size(), 36u);
  EXPECT_EQ(first.key[14], '7');
  EXPECT_EQ(first.take.parent_id, kTakesPin);
  EXPECT_EQ(first.label, "bo's Take 1");
  // The length is measured between start and finish, so the time the test itself takes is added to
  // the 400 ms; hence the tolerance.
  EXPECT_NEAR(first.duration_secs, 0.4f, 0.1f);
  auto wav = notes::decode_audio_note(first.take.audio_bytes);
  ASSERT_TRUE(wav) << wav.error();
  EXPECT_EQ(wav->sample_rate, 16000u);
  ASSERT_TRUE(p.state.document.markup.audio_takes.contains(first.key));
  EXPECT_EQ(core::decode_echo_take(p.state.document.markup.audio_takes.at(first.key)), first.take);

  // bo owns one of the three: bo's oldest goes, with its note, in the write
  // that adds the new one.
  p.as("teacher");
  // The take gets a note before it is replaced, otherwise the checks that the note goes as well
  // would pass with nothing to remove.
  ASSERT_TRUE(set_take_note(p.state, first.key, "Good start", HeardMark::Heard));
  p.as("bo");
  EXPECT_TRUE(can_record_take(p.state, kTakesPin));
  EXPECT_EQ(pin_take_to_replace(p.state, kTakesPin), (core::TakeSlot{Kind::Replace, first.key}));
  ASSERT_TRUE(p.record("bo"));
  // The replacement does not inherit the old place: bo was first and is now last, behind cy and
  // dee.
  EXPECT_EQ(p.authors(), (std::vector<std::string>{"cy", "dee", "bo"}));
  EXPECT_FALSE(p.in_map(maps::audio_takes, first.key));
  EXPECT_FALSE(p.in_map(maps::audio_take_notes, first.key));
  EXPECT_FALSE(p.state.document.markup.audio_takes.contains(first.key));
  EXPECT_FALSE(p.state.document.markup.audio_take_notes.contains(first.key));
  EXPECT_EQ(p.state.document.markup.audio_takes.size(), 3u);
  // The number in a label is the place in the pin's list, not a count of the user's own takes: bo
  // has one take here, it stands third, so it reads "Take 3".
  EXPECT_EQ(p.rows()[2].label, "bo's Take 3");
}

TEST(EchoTakes, ARecordingIsDroppedWhenItsPinFillsOrGoesAndLastsAtMostThirtySeconds) {
  Pinned p;
  ASSERT_TRUE(p.record("bo"));
  ASSERT_TRUE(p.record("cy"));
  p.as("dee");
  // Two takes are stored, so the start is allowed. What follows shows that the rule has to be
  // checked again at the finish, as the document can change in between.
  ASSERT_TRUE(start_take_recording(p.state, kTakesPin));
  // The third take comes from another member while dee records.
  p.arrives("ffffffff-ffff-7000-8000-000000000001", "eve");
  EXPECT_FALSE(finish_take_recording(p.state));
  // A refused finish still ends the recording. Were the recorder or the pin's id left behind, the
  // state would go on saying that a take is being recorded.
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(p.state).recorder);
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(p.state).take_recording_pin);
  // The leading f digits of the key that arrived put it after keys made now, as text and as time,
  // so eve's take is expected last.
  EXPECT_EQ(p.authors(), (std::vector<std::string>{"bo", "cy", "eve"}));

  Pinned q;
  // The start jumps back 45 s at once and no frame runs that could stop the recording at its
  // limit, so the finish itself has to cut the sound to 30 s.
  ASSERT_TRUE(q.record("bo", 45s)) << "should the limit's stop not have run";
  EXPECT_FLOAT_EQ(q.rows()[0].duration_secs, 30.0f);
  // The pin deleted while a take was recorded for it.
  q.as("cy");
  ASSERT_TRUE(start_take_recording(q.state, kTakesPin));
  {
    auto txn = q.state.document.markup_doc->write();
    (void)core::delete_markup(txn, q.state.document.markup, {core::MarkupVariant::Audio, kTakesPin});
    txn.commit();
  }
  EXPECT_FALSE(finish_take_recording(q.state));
  // Bo's stored take went with the pin, and cy's recording was not added for a pin that no longer
  // exists.
  EXPECT_TRUE(q.state.document.markup.audio_takes.empty());
  EXPECT_FALSE(finish_take_recording(q.state)) << "nothing records";

  // A room that turns read-only while the user records takes nothing.
  Pinned r;
  r.as("bo");
  ASSERT_TRUE(start_take_recording(r.state, kTakesPin));
  // Set between start and finish, so the finish has to look at the room again and cannot go by the
  // answer given at the start.
  r.state.document.room_read_only = true;
  EXPECT_FALSE(finish_take_recording(r.state));
  EXPECT_TRUE(r.state.document.markup.audio_takes.empty());
  EXPECT_FALSE(can_record_take(r.state, kTakesPin));
}

TEST(EchoTakes, TheTeachersNoteAndHeardMark) {
  Pinned p;
  ASSERT_TRUE(p.record("bo"));
  const std::string key = p.rows()[0].key;
  p.as("teacher");
  // No note record exists yet, and that alone counts as unheard.
  EXPECT_TRUE(p.rows()[0].unheard_by_owner);
  // The text is stored without the spaces around it, and `Keep` leaves the heard mark as it was,
  // here not set.
  EXPECT_TRUE(set_take_note(p.state, key, "  Better!  ", HeardMark::Keep));
  EXPECT_EQ(p.note_of(key), (core::EchoTakeNote{false, "Better!"}));
  EXPECT_FALSE(set_take_note(p.state, key, "Better!", HeardMark::Keep)) << "the same note writes nothing";
  // No text at all means that the stored note stays, while a text of spaces, as used below,
  // removes it.
  EXPECT_TRUE(set_take_note(p.state, key, std::nullopt, HeardMark::Heard));
  EXPECT_EQ(p.note_of(key), (core::EchoTakeNote{true, "Better!"}));
  EXPECT_FALSE(p.rows()[0].unheard_by_owner);
  EXPECT_TRUE(set_take_note(p.state, key, "   ", HeardMark::Keep)) << "spaces remove the note";
  // The record itself stays when its text goes, because it still carries the heard mark.
  EXPECT_EQ(p.note_of(key), (core::EchoTakeNote{true, std::nullopt}));
  // 200 letters are cut to 140; a note that is too long is stored short and not refused.
  EXPECT_TRUE(set_take_note(p.state, key, std::string(200, 'n'), HeardMark::Keep));
  EXPECT_EQ(p.note_of(key)->note, std::string(140, 'n'));
  EXPECT_EQ(p.rows()[0].note, std::string(140, 'n'));
  EXPECT_EQ(p.state.document.markup.audio_take_notes.at(key), core::to_record_bytes(*p.note_of(key)));

  const struct {
    const char* user;
    std::uint8_t role;  // 255: no room
    bool writes;
  } who[] = {
      {"bo", 255, false},      // the take's author is not the pin's
      {"host", 1, true},       // the room's host reviews every pin
      {"teacher", 2, true},    // the pin's author as a guest
      {"guest", 2, false},     // another guest
      {"guest", 0, false},     // a guest who may not edit
      {"teacher ", 2, false},  // names compare exactly
  };
  for (const auto& w : who) {
    SCOPED_TRACE(w.user);
    // Each row gets its own fixture: on a shared one the second allowed write would carry the same
    // note, write nothing and return false.
    Pinned q;
    ASSERT_TRUE(q.record("bo"));
    if (w.role != 255) q.in_room(w.role);
    q.as(w.user);
    EXPECT_EQ(may_manage_pin(q.state, "teacher"), w.writes);
    EXPECT_EQ(set_take_note(q.state, q.rows()[0].key, "Ok", HeardMark::Heard), w.writes);
  }
  // The current user is the pin's author, who may write notes, so the refusal can come only from
  // the open timeline. It is closed again so that the next refusal comes from the unknown key.
  app::record_of<timeline::TimelineState>(p.state).open = true;
  EXPECT_FALSE(set_take_note(p.state, key, "Later", HeardMark::Keep)) << "the markup is locked";
  app::record_of<timeline::TimelineState>(p.state).open = false;
  EXPECT_FALSE(set_take_note(p.state, "no-such-take", "Ok", HeardMark::Heard));
}

TEST(EchoTakes, PlayingATakeAsThePinsOwnerMarksItHeardOnce) {
  Pinned p;
  ASSERT_TRUE(p.record("bo"));
  const std::string key = p.rows()[0].key;
  const AudioItemRef take{AudioItemRef::Kind::Take, key};
  p.as("teacher");
  // The result tells whether playing wrote a heard mark, not whether something plays: a take heard
  // before and a pin both play and return false.
  EXPECT_TRUE(play_audio_item(p.state, take));
  ASSERT_TRUE(app::record_of<audio_notes::AudioNotesRecord>(p.state).player);
  // The clip is keyed by the author's name, "bo" for the take and "teacher" for the pin below,
  // which shows whose sound the player holds.
  EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(p.state).player->clip_key, "bo");
  EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(p.state).now_playing, take);
  EXPECT_EQ(p.note_of(key), (core::EchoTakeNote{true, std::nullopt}));
  EXPECT_FALSE(play_audio_item(p.state, take)) << "heard already";

  // A pin plays and changes nothing; a missing item leaves what plays.
  const AudioItemRef pin{AudioItemRef::Kind::Pin, kTakesPin};
  EXPECT_FALSE(play_audio_item(p.state, pin));
  EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(p.state).now_playing, pin);
  EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(p.state).player->clip_key, "teacher");
  EXPECT_FALSE(play_audio_item(p.state, {AudioItemRef::Kind::Take, "gone"}));
  EXPECT_EQ(app::record_of<audio_notes::AudioNotesRecord>(p.state).now_playing, pin);

  // A guest who does not own the pin hears it and writes nothing.
  Pinned q;
  ASSERT_TRUE(q.record("bo"));
  // Joined as a guest and named cy, the user is neither the host nor the pin's author, so playing
  // must leave no mark.
  q.in_room(2);
  q.as("cy");
  const std::string other = q.rows()[0].key;
  EXPECT_FALSE(play_audio_item(q.state, {AudioItemRef::Kind::Take, other}));
  EXPECT_TRUE(app::record_of<audio_notes::AudioNotesRecord>(q.state).player);
  EXPECT_FALSE(q.note_of(other));
  // Starting a take's recording stops the player.
  ASSERT_TRUE(start_take_recording(q.state, kTakesPin));
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(q.state).player);
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(q.state).now_playing);
  cancel_audio_note_recording(q.state);
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(q.state).take_recording_pin);
}

TEST(EchoTakes, DeletingByRightAndStoppingTheTakeThatPlays) {
  Pinned p;
  ASSERT_TRUE(p.record("bo"));
  ASSERT_TRUE(p.record("cy"));
  // The keys are copied out now, since places in the list shift once a take is deleted.
  const std::string bo = p.rows()[0].key, cy = p.rows()[1].key;
  p.in_room(2);
  p.as("cy");
  EXPECT_FALSE(p.rows()[0].may_manage_take);
  EXPECT_FALSE(delete_echo_take(p.state, bo)) << "a guest keeps off another's take";
  EXPECT_TRUE(p.in_map(maps::audio_takes, bo));
  (void)play_audio_item(p.state, {AudioItemRef::Kind::Take, cy});
  ASSERT_TRUE(app::record_of<audio_notes::AudioNotesRecord>(p.state).player);
  EXPECT_TRUE(delete_echo_take(p.state, cy));
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(p.state).player) << "the deleted take stops";
  EXPECT_FALSE(app::record_of<audio_notes::AudioNotesRecord>(p.state).now_playing);
  EXPECT_FALSE(p.in_map(maps::audio_takes, cy));
  EXPECT_FALSE(p.state.document.markup.audio_takes.contains(cy));
  EXPECT_FALSE(delete_echo_take(p.state, cy)) << "gone already";

  // With no room joined anyone deletes any take, the note with it; a
  // take that does not play leaves the player alone.
  p.state.document.source = app::LocalDocument{};
  p.as("teacher");
  ASSERT_TRUE(set_take_note(p.state, bo, "Hm", HeardMark::Heard));
  (void)play_audio_item(p.state, {AudioItemRef::Kind::Pin, kTakesPin});
  ASSERT_TRUE(app::record_of<audio_notes::AudioNotesRecord>(p.state).player);
  p.as("zed");
  // Zed could delete this take at the moment, as the same call shows once the timeline is closed.
  // The lock comes before the right.
  app::record_of<timeline::TimelineState>(p.state).open = true;
  EXPECT_FALSE(delete_echo_take(p.state, bo)) << "the markup is locked";
  app::record_of<timeline::TimelineState>(p.state).open = false;
  EXPECT_TRUE(delete_echo_take(p.state, bo));
  EXPECT_FALSE(p.in_map(maps::audio_take_notes, bo));
  EXPECT_FALSE(p.state.document.markup.audio_take_notes.contains(bo));
  // The player was started on the pin, so it has to outlive the deletion of a take.
  EXPECT_TRUE(app::record_of<audio_notes::AudioNotesRecord>(p.state).player);
  EXPECT_TRUE(p.rows().empty());
  EXPECT_TRUE(list_pin_takes(p.state, "no-such-pin").empty());
}

TEST(EchoTakes, ThePinsTimeTextComesFromItsId) {
  EXPECT_FALSE(audio_pin_time_text("audio-without-time"));
  const auto text = audio_pin_time_text(kTakesPin);
  ASSERT_TRUE(text);
  // The expected text is built from the id's milliseconds and the machine's own offset from UTC,
  // so the test holds in any time zone.
  EXPECT_EQ(*text, core::echo_time_text(base::uuid7_millis_from_id(kTakesPin), local_utc_offset_minutes()));
}

}  // namespace
}  // namespace tolvarine::client::audio_notes
