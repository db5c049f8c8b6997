// Echo takes in a live room of the local test service: a guest's take
// reaches a member that is a real Yjs document and the room's host, and the
// Yjs member's note and take come back into the guest's take rows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../frame/frame_rig.hpp"
#include "../rig_folder.hpp"
#include "../rooms/room_teacher.hpp"
#include "room/peers.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/audio_notes/echo_takes.hpp"
#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/platform/audio_notes/recording.hpp"

namespace tolvarine::client::audio_notes {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using namespace std::chrono_literals;
using platform::testing::hex_of;
using platform::testing::RoomService;
using platform::testing::wait_until;
using platform::testing::YjsMember;

constexpr char kPin[] = "0190a1b2-c3d4-7e5f-8a9b-0c1d2e3f4a5b";
constexpr char kYjsTake[] = "ffffffff-0000-7000-8000-00000000000a";

TEST(EchoTakesInARoom, AGuestsTakeTravelsAndTheRoomsNoteAndTakeComeBack) {
  RoomService service;
  ::setenv("CRDT_SERVER_URL", service.url().c_str(), 1);
  // Removed after the program, which may still write beside its settings.
  const tolvarine::client::test_support::TestFolder folder{"echo-takes"};
  const std::filesystem::path settings = folder.settings();
  frame::FrameRig rig;
  app::AppState& state = rig.state();
  state.test_session = true;
  state.history.path = settings;
  state.history.config.username = "ana";
  state.audio_output_mode = core::kAudioSimulatedClock;

  rooms::Teacher teacher(service.url(), "ECHO42");
  ASSERT_TRUE(wait_until([&] { return teacher.connected(); }));
  core::AudioData pin;
  pin.id = kPin;
  pin.author = "teacher";
  pin.pos = {0.5f, 0.5f};
  pin.wav_bytes = platform::audio_notes::encode_wav16(std::vector<float>(1600, 0.2f), 16000);
  {
    auto map = teacher.doc.get_or_create_map(core::markup_maps::audios);
    auto txn = teacher.doc.write();
    map.insert(txn, kPin, crdt::Value::bytes(core::to_record_bytes(pin)));
    txn.commit();
  }
  teacher.frame();

  rooms::join_room(state, rig.runner.context(), "ECHO42");
  ASSERT_TRUE(rig.frames_until([&] {
    return app::record_of<room_link::RoomsState>(state).connected() && audio_notes::load_audio_note(state, kPin);
  })) << state.document.status_text.value_or("");
  ASSERT_EQ(app::room_role(state.document), core::RoomRole::Guest);
  ASSERT_TRUE(audio_notes::can_record_take(state, kPin));
  ASSERT_TRUE(audio_notes::start_take_recording(state, kPin));
  app::record_of<audio_notes::AudioNotesRecord>(state).recorder->started_at -= 300ms;
  app::record_of<audio_notes::AudioNotesRecord>(state).recorder->synthetic_started_at =
      app::record_of<audio_notes::AudioNotesRecord>(state).recorder->started_at;
  ASSERT_TRUE(audio_notes::finish_take_recording(state));
  rig.frame();
  const std::string key = audio_notes::list_pin_takes(state, kPin).at(0).key;

  YjsMember member(service.url(), "ECHO42", "member");
  EXPECT_TRUE(wait_until([&] { return member.keys("audio_takes_map").find(key) != std::string::npos; }));
  // The host's program has it, waiting for the pin's author to hear it.
  EXPECT_TRUE(wait_until([&] {
    teacher.frame();
    auto txn = teacher.doc.read();
    const auto rows = core::list_echo_takes(txn, kPin, "teacher", "teacher", core::RoomRole::Host, 0);
    return rows.size() == 1 && rows[0].key == key && rows[0].take.author == "ana" && rows[0].unheard_by_owner;
  }));

  // A note and a take written by the Yjs member read back in the rows.
  member.ask("put audio_take_notes_map " + key + " " + hex_of(core::to_record_bytes(core::EchoTakeNote{true, "Nice"})),
             "ok");
  member.ask("put audio_takes_map " + std::string(kYjsTake) + " " +
                 hex_of(core::encode_echo_take({kPin, "member", 3.5f, {'R', 'I', 'F', 'F'}})),
             "ok");
  std::vector<core::EchoTakeRow> rows;
  ASSERT_TRUE(rig.frames_until([&] {
    rows = audio_notes::list_pin_takes(state, kPin);
    return rows.size() == 2 && rows[0].note == "Nice";
  }));
  EXPECT_TRUE(rows[0].reviewed);
  EXPECT_EQ(rows[1].key, kYjsTake);
  EXPECT_EQ(rows[1].label, "member's Take 2");
  EXPECT_TRUE(rows[0].may_manage_take);
  EXPECT_FALSE(rows[1].may_manage_take) << "a guest keeps off another's take";
  EXPECT_FALSE(rows[0].may_manage_pin);
  EXPECT_FALSE(audio_notes::delete_echo_take(state, kYjsTake));

  // The guest's own take deleted: gone from the Yjs member's maps too.
  // A deletion leaves the state vector as it was: the frame sends it because
  // the operation reports the change.
  ASSERT_TRUE(audio_notes::delete_echo_take(state, key));
  registry::FrameOutputs out;
  out.markup_changed = true;
  rooms::live_change_stage(state, out);
  EXPECT_TRUE(wait_until(
      [&] { return member.keys("audio_takes_map") == kYjsTake && member.keys("audio_take_notes_map").empty(); }));
  ::unsetenv("CRDT_SERVER_URL");
}

}  // namespace
}  // namespace tolvarine::client::audio_notes
