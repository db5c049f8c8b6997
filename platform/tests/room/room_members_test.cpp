// The program's side of a room beside members built on npm's yjs, through
// the local test service: what the program's copy of the room keeps, and
// what it takes from whom.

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

}  // namespace
}  // namespace tolvarine::platform
