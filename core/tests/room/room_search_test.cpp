// Finding a room of the account by a typed text.
#include "tolvarine/core/room/room_search.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

TEST(RoomSearch, EachSearchedFieldFindsTheRoom) {
  // One room serves all the queries, each field holding a word of its own, so a hit shows which
  // field was searched. The notes are filled in to show that they are not: "pencil" finds nothing.
  RoomCard room;
  room.room_code = "KQ7RZT";
  room.room_name = "Tuesday";
  room.owner_name = "Lena";
  room.info.title = "Sonata in C";
  room.info.composers = {"Mozart", "Dvořák"};
  room.info.arrangers = {"Brüggen"};
  room.info.genres = {"Classical"};
  room.info.tags = {"exam"};
  room.info.key_signature = "C major";
  room.info.notes = "bring a pencil";
  const struct {
    const char* query;
    bool found;
  } cases[] = {{"", true},
               {"   ", true},
               {"sonata", true},
               {"TUESDAY", true},
               {"kq7", true},
               {" mozart ", true},
               {"classic", true},
               {"EXAM", true},
               {"c maj", true},
               {"lena", true},
               {"pencil", false},
               {"viola", false},
               // accents of Latin letters folded away, on both sides
               {"dvorak", true},
               {"DVOŘÁK", true},
               {"bruggen", true}};
  // Queries are trimmed and compared without regard to case, a part of a field is enough ("kq7" in
  // "KQ7RZT"), and a blank query matches the room.
  for (const auto& c : cases) EXPECT_EQ(room_search_match(room, c.query), c.found) << c.query;
}

TEST(RoomSearch, TheCardTitleFallsBackToTheCode) {
  // Fields are filled from the weakest to the strongest: the code gives way to the room's name,
  // and that to the score's title, both trimmed.
  RoomCard room;
  room.room_code = "ABC";
  EXPECT_EQ(room_card_title(room), "ABC");
  room.room_name = "  Duet ";
  EXPECT_EQ(room_card_title(room), "Duet");
  room.info.title = " Etude ";
  EXPECT_EQ(room_card_title(room), "Etude");
}

}  // namespace
}  // namespace tolvarine::core
