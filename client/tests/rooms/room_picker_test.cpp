// The add-student form's room picker in a headless window: the rooms the
// search finds handed to the roster's rows, the line for no match (the
// search kept), and the line for a teacher without rooms.
#include "tolvarine/client/rooms/room_picker.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/widget_rig.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;

TEST(RoomPicker, TheSearchNarrowsTheRoomsHandedToTheRows) {
  const std::int64_t now = 1741176000;  // 2025-03-05 12:00 UTC
  std::vector<core::OwnedRoomEntry> rooms{{"ROOMA", "Tuesday Flute", {"rehearsal"}, now - 30 * 3600},
                                          {"ROOMB", std::nullopt, {}, now - 3 * 86400}};
  std::string search;
  std::vector<std::string> rows;
  ui::WidgetRig rig([&](toolkit::Context& c) {
    rows.clear();
    rooms::roster_room_picker(
        c, search, rooms,
        [&](toolkit::Context&, const core::OwnedRoomEntry& r, std::int64_t at) {
          EXPECT_EQ(at, now);
          rows.push_back(r.code);
        },
        now);
  });
  const auto shows = [&](const std::string& text) {
    for (const auto& t : rig.shapes<toolkit::TextShape>())
      if (t.text == text) return true;
    return false;
  };
  const struct {
    const char* search;
    std::vector<std::string> rows;
  } cases[] = {{"", {"ROOMA", "ROOMB"}},
               {" Rehearsal ", {"ROOMA"}},
               {"3 days", {"ROOMB"}},
               {"roomb", {"ROOMB"}},
               {"yesterday", {"ROOMA"}}};
  for (const auto& c : cases) {
    search = c.search;
    rig.frame();
    EXPECT_EQ(rows, c.rows) << c.search;
    EXPECT_FALSE(shows(rooms::kNoRoomMatches)) << c.search;
  }
  search = "cello";
  rig.frame();
  EXPECT_TRUE(rows.empty());
  EXPECT_TRUE(shows(rooms::kNoRoomMatches));
  EXPECT_EQ(search, "cello");
  rooms.clear();
  rig.frame();
  EXPECT_TRUE(shows(rooms::kNoOwnRooms));
  EXPECT_FALSE(shows(rooms::kNoRoomMatches));
}

}  // namespace
}  // namespace tolvarine::client::rooms
