// The "Room Info" window: its texts for the owner and for others, "Save"
// that waits for a change and keeps the window open, "Done", and a
// participant's chip that asks for the activity with that person.
#include "tolvarine/client/rooms/room_inspector.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;

core::RoomCard room_of(bool hosted) {
  core::RoomCard room;
  room.room_code = "ETUDE42";
  room.hosted = hosted;
  room.owner_name = "  ana ";
  room.members = {"ana", "ben", "cy"};
  room.info.title = "   ";
  room.info.difficulty = 3;
  return room;
}

// A screen tall enough for the whole window without scrolling.
struct InfoRig {
  HeadlessRunner runner{Rect{0, 0, 1000, 1100}};
  std::optional<room_link::RoomInspectorState> slot;
  std::optional<rooms::RoomInfoRequest> request;
  explicit InfoRig(const core::RoomCard& room) : slot(rooms::inspect_room(room)) {
    ui::install_font_definitions(runner.context());
    frame();
  }
  void frame(std::vector<RawEvent> events = {}) {
    runner.frame_of(
        [&](Context& c) {
          ImGui::SetNextWindowPos({0, 0});
          if (auto r = rooms::show_room_info_window(c, slot)) request = r;
        },
        std::move(events));
  }
  std::vector<TextShape> text_shapes() {
    std::vector<TextShape> out;
    for (const auto& s : runner.context().shapes())
      if (const auto* t = std::get_if<TextShape>(&s.shape.kind)) out.push_back(*t);
    return out;
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto& t : text_shapes()) out.push_back(t.text);
    return out;
  }
  bool shows(const std::string& text) {
    const auto t = texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  Point at(const std::string& text) {
    for (const auto& t : text_shapes())
      if (t.text == text) return {t.pos.x + 3, t.pos.y + 3};
    ADD_FAILURE() << text << " is not shown";
    return {-100, -100};
  }
  void click(Point p) {
    frame({PointerMoved{p}});
    frame({PointerButtonEvent{p, PointerButton::Primary, true, {}}});
    frame({PointerButtonEvent{p, PointerButton::Primary, false, {}}});
  }
};

TEST(RoomInfo, TextsDatesPeopleAndHeight) {
  core::RoomCard room = room_of(false);
  EXPECT_EQ(rooms::room_info_owner_line(room), "Owned by ana");
  room.hosted = true;
  EXPECT_EQ(rooms::room_info_owner_line(room), "Owned by you (ana)");
  room.owner_name = " ";
  EXPECT_EQ(rooms::room_info_owner_line(room), "Owned by you");
  room.hosted = false;
  EXPECT_EQ(rooms::room_info_owner_line(room), "Owner unknown");

  for (const auto& [ms, text] : std::vector<std::pair<std::int64_t, std::optional<std::string>>>{
           {0, std::nullopt}, {-5, std::nullopt}, {1709769600000, "7 Mar 2024"}, {1714521599999, "30 Apr 2024"}})
    EXPECT_EQ(rooms::format_created_date(ms), text) << ms;

  // The owner listed again among the members shows once, first.
  EXPECT_EQ(rooms::room_participants(room_of(true)), (std::vector<std::string>{"ana", "ben", "cy"}));
  EXPECT_TRUE(rooms::room_participants(core::RoomCard{}).empty());
  using People = std::vector<std::string>;
  EXPECT_EQ(rooms::room_members_summary(People{"ben"}), "ben");
  EXPECT_EQ(rooms::room_members_summary(People{"ben", "cy"}), "ben +1 other");
  EXPECT_EQ(rooms::room_members_summary(People{"ben", "cy", "di", "ed"}), "ben +3 others");

  EXPECT_EQ(rooms::room_info_window_height(300), 320);
  EXPECT_EQ(rooms::room_info_window_height(900), 820);
  EXPECT_EQ(rooms::room_info_window_height(2000), 860);
  EXPECT_EQ(rooms::avatar_colour_index(""), 1);
}

TEST(RoomInfo, OthersSeeTheDetailsReadOnlyAndCanAskForTheOwnersActivity) {
  InfoRig rig(room_of(false));
  EXPECT_TRUE(rig.shows("ETUDE42"));  // the heading of a room with a blank title and no name
  EXPECT_TRUE(rig.shows("Owned by ana"));
  EXPECT_TRUE(rig.shows("Created: unknown"));
  EXPECT_TRUE(rig.shows("Only the owner can change this room's info."));
  // The note is in the italic face when the fonts have one.
  for (const auto& t : rig.text_shapes()) {
    if (t.text != "Only the owner can change this room's info.") continue;
    EXPECT_EQ(t.family, rig.runner.context().family("italic") ? "italic" : "");
  }
  EXPECT_TRUE(rig.shows("3 of 5"));
  EXPECT_TRUE(rig.shows("\u2014"));
  EXPECT_TRUE(rig.shows("with ana +2 others"));
  EXPECT_FALSE(rig.shows("Save"));
  EXPECT_FALSE(rig.shows("Room code"));
  const Point name = rig.at("ana");
  rig.click({name.x, name.y - 12});
  ASSERT_TRUE(rig.request);
  const auto* activity = std::get_if<rooms::room_info::ShowActivityWith>(&*rig.request);
  ASSERT_TRUE(activity);
  EXPECT_EQ(activity->name, "ana");
  EXPECT_FALSE(rig.slot);
}

TEST(RoomInfo, TheOwnerSavesOnlyAChangeAndTheWindowStaysUntilDone) {
  InfoRig rig(room_of(true));
  EXPECT_TRUE(rig.shows("Room code"));
  EXPECT_TRUE(rig.shows("Owned by you (ana)"));
  rig.click(rig.at("Save"));  // nothing differs yet
  EXPECT_FALSE(rig.request);
  // The owner's own chip does not ask for the owner's activity.
  const Point own = rig.at("ana");
  rig.click({own.x, own.y - 12});
  EXPECT_FALSE(rig.request);
  ASSERT_TRUE(rig.slot);

  rig.click(rig.at("3"));  // the selected difficulty clears it
  ASSERT_TRUE(rig.slot);
  EXPECT_EQ(rig.slot->draft.difficulty, 0);
  rig.click(rig.at("3"));  // back as saved: nothing to save
  EXPECT_EQ(rig.slot->draft.difficulty, 3);
  rig.click(rig.at("Save"));
  EXPECT_FALSE(rig.request);
  rig.click(rig.at("5"));
  rig.click(rig.at("Save"));
  ASSERT_TRUE(rig.request);
  const auto* update = std::get_if<rooms::room_info::UpdateRoomInfo>(&*rig.request);
  ASSERT_TRUE(update);
  EXPECT_EQ(update->room_code, "ETUDE42");
  EXPECT_EQ(update->info.difficulty, 5);
  ASSERT_TRUE(rig.slot);
  EXPECT_EQ(rig.slot->room.info.difficulty, 5);
  rig.request.reset();
  rig.click(rig.at("Save"));  // saved: disabled again
  EXPECT_FALSE(rig.request);
  rig.click(rig.at("Done"));
  EXPECT_FALSE(rig.slot);
  EXPECT_FALSE(rig.request);
}

}  // namespace
}  // namespace tolvarine::client::rooms
