// The program's side of a room beside members built on npm's yjs, through
// the local test service: what the program's copy of the room keeps, and
// what it takes from whom. Each test starts its own threads (the
// connections' std::thread among them).

#include <gtest/gtest.h>

#include <string>

#include "room/peers.hpp"

namespace tolvarine::platform {
namespace {

using namespace testing;
using namespace std::chrono_literals;

// A mark another member overwrote many times: the program's copy of the room
// is no larger than Yjs's own, since what was overwritten is collected (only
// the user's own changes are kept for an undo).
TEST(RoomMembers, OverwrittenMarksAreCollectedAsYjsCollectsThem) {
  RoomService service;
  ProgramMember ana("ana");
  ASSERT_TRUE(ana.open_room(service.url(), "ROOM11", {}));
  YjsMember ben(service.url(), "ROOM11", "ben");
  for (int i = 0; i < 2000; ++i)
    ben.ask("put texts_map text-ben " + text_mark_hex("text-ben", "ben-" + std::to_string(i)), "ok");
  const std::string theirs = ben.ask("sv", "sv").substr(3);
  ASSERT_TRUE(wait_until([&] {
    ana.frame();
    return hex_of(ana.doc.read().encode_state_vector_v1()) == theirs;
  }));
  EXPECT_EQ(ana.markups.texts.at("text-ben").author, "ben-1999");
  const std::size_t ours = ana.doc.read().encode_state_as_update_v1().size();
  EXPECT_EQ("diff " + std::to_string(ours), ben.ask("diff 00", "diff"));
  EXPECT_LT(ours, 400u);
  EXPECT_FALSE(ana.undo->can_undo());
}

// A test's command may name a room before its creator's first frame has
// reached the service (a program counts as connected once its socket is
// open): the room is still the creator's to open.
TEST(RoomMembers, ARoomNamedByACommandBeforeItIsOpenedIsItsCreators) {
  RoomService service;
  (void)service.command("raw ROOM13 00");
  ProgramMember teacher("teacher");
  ASSERT_TRUE(teacher.open_room(service.url(), "ROOM13", {}));
  EXPECT_TRUE(teacher.room.link.joined());
  EXPECT_TRUE(teacher.room.link.is_host);
  EXPECT_TRUE(teacher.statuses.empty()) << ::testing::PrintToString(teacher.statuses);
}

// A member that sends what only the service or the host may send, or sends
// in another's name: the service refuses the one and puts the member's own
// name on the other, so the program follows the host's metronome alone, keeps
// its score and stays in the room.
TEST(RoomMembers, OnlyTheServiceAndTheHostAreObeyed) {
  RoomService service;
  ProgramMember teacher("teacher");
  ASSERT_TRUE(teacher.open_room(service.url(), "ROOM12", {}));
  ProgramMember ana("ana");
  ana.join_room(service.url(), "ROOM12");
  ASSERT_TRUE(wait_until([&] {
    ana.frame();
    return ana.room.resynced_connection_count == 1 && ana.open_pdf.has_value();
  }));
  const core::Bytes score = *ana.open_pdf;
  YjsMember mallory(service.url(), "ROOM12", "mallory");
  const std::string fields = R"("room_code":"ROOM12","user":"teacher")";
  for (const std::string& forged : {
           "MetronomeState {" + fields +
               R"(,"running":true,"bpm":200,"beats":3,"sound":1,"accent":true,"audience":2,"beat_index":9})",
           std::string(R"(RoomState {"pdf_bytes":[37,80,68,70,45,50],"initial_crdt_state":[0,0]})"),
           std::string(R"(HostStatus {"is_host":true})"),
           std::string(R"(ReadOnly {"read_only":true})"),
           std::string(R"(Presence {"room_code":"ROOM12","users":["mallory"]})"),
           std::string(R"(Error {"text":"Room closed by the host"})"),
           std::string(R"(SessionEnded {"reason":3,"message":"The host has ended this room."})"),
           "PageLayout {" + fields + R"(,"two_page_supported":false,"is_two_page":false,"two_page_cover":false})",
       })
    EXPECT_EQ(mallory.ask("send " + forged, "ok"), "ok");
  // The page layout arrives under the name of its sender, and nothing before it did.
  ASSERT_TRUE(wait_until([&] {
    ana.frame();
    return ana.room.page_layout.layouts.count("mallory") > 0;
  }));
  EXPECT_EQ(ana.room.page_layout.layouts.count("teacher"), 0u);
  EXPECT_FALSE(ana.room.metronome.state.user.has_value());
  EXPECT_EQ(ana.open_pdf, score);
  EXPECT_TRUE(ana.room.link.joined());
  EXPECT_FALSE(ana.room.link.is_host);
  EXPECT_FALSE(ana.room.link.read_only);
  EXPECT_TRUE(ana.statuses.empty());
  EXPECT_EQ(ana.connections(), 1u);

  // A guest without a token keeps the name it gives, but not one the
  // service knows for a member.
  YjsMember guest(service.url(), "ROOM12", "");
  for (const std::string name : {"teacher", "cy"})
    EXPECT_EQ(guest.ask(R"(send PageLayout {"room_code":"ROOM12","user":")" + name +
                            R"(","two_page_supported":true,"is_two_page":false,"two_page_cover":false})",
                        "ok"),
              "ok");
  ASSERT_TRUE(wait_until([&] {
    ana.frame();
    return ana.room.page_layout.layouts.count("cy") > 0;
  }));
  EXPECT_EQ(ana.room.page_layout.layouts.count("teacher"), 0u);

  // The host's metronome is followed.
  teacher.connection.commands.send(core::msg::MetronomeState{
      "ROOM12", "teacher", true, 90, 4, core::MetronomeSound::Woodblock, false, core::MetronomeAudience::Everyone, 0});
  ASSERT_TRUE(wait_until([&] {
    ana.frame();
    return ana.room.metronome.state.user.has_value();
  }));
  EXPECT_EQ(ana.room.metronome.state.user, "teacher");
  EXPECT_EQ(ana.room.metronome.state.bpm, 90);
}

}  // namespace
}  // namespace tolvarine::platform
