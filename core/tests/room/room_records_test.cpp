/*
 * Checks how a RoomInfo is read from JSON and written back, and the short texts that name a room's
 * members. Every read goes through info_of, which parses a text into a tree and hands the tree to
 * the reader, so a test sees either the record or the reader's error message. The writing test
 * feeds the writer's output back into the same path, which ties the two directions together. The
 * member texts need no JSON and are built from a RoomCard that the test changes step by step.
 */
#include "tolvarine/core/room/room_records.hpp"

#include <gtest/gtest.h>

#include "tolvarine/base/json_reader.hpp"

namespace tolvarine::core {
namespace {

Result<RoomInfo, std::string> info_of(std::string_view json) {
  auto tree = base::json::read_document<base::json::Value>(json);
  EXPECT_TRUE(tree) << json;
  return read_room_info_value(std::move(*tree));
}

TEST(RoomInfoReading, EveryKeyIsOptional) {
  EXPECT_EQ(info_of("{}").value(), RoomInfo{});
  // The key "sha256" is unknown to the record and is passed over, and a null leaves each of these
  // three fields at its default.
  EXPECT_EQ(info_of(R"({"key_signature":null,"score_sha256":null,"notes":null,"sha256":"ab"})").value(), RoomInfo{});
  // 255 is the largest difficulty that fits a u8, and the unknown "extra" has to be skipped whole,
  // with its nested array and object.
  const RoomInfo read = info_of(R"({"title":"Air","title_from_score":true,"difficulty":255,"key_signature":"D major",
      "composers":["Bach"],"arrangers":[],"genres":["Baroque"],"tags":["a","b"],"notes":"slow",
      "score_sha256":"ff","extra":{"deep":[1,{"x":null}]}})")
                            .value();
  EXPECT_EQ(read.title, "Air");
  EXPECT_TRUE(read.title_from_score);
  EXPECT_EQ(read.difficulty, 255);
  EXPECT_EQ(read.key_signature, "D major");
  EXPECT_EQ(read.tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(read.notes, "slow");
  EXPECT_EQ(read.score_sha256, "ff");
  // A record may also come as an array, its values taken by position: title, title_from_score,
  // difficulty. The fields after the last value keep their defaults.
  EXPECT_EQ(info_of(R"(["Air",false,3])").value().difficulty, 3);
}

// The service takes the notes as a text, empty when there are none; what it
// sends back reads as what was written (no notes: the empty text).
TEST(RoomInfoWriting, EveryKeyInOrderAndTheNotesAsAText) {
  base::json::Writer w;
  write_room_info(w, RoomInfo{});
  const std::string empty = w.take();
  EXPECT_EQ(empty, R"({"title":"","title_from_score":false,"difficulty":0,"key_signature":null,"composers":[],)"
                   R"("arrangers":[],"genres":[],"tags":[],"notes":"","score_sha256":null})");
  // The expected record has its notes set to the empty text, because the written "" is read back
  // as a text and not as a null.
  RoomInfo without_notes;
  without_notes.notes = "";
  EXPECT_EQ(info_of(empty).value(), without_notes);
  RoomInfo full;
  full.title = "Air";
  full.key_signature = "D major";
  full.composers = {"Bach"};
  full.notes = "slow \"first\"";
  full.score_sha256 = "ff";
  base::json::Writer again;
  write_room_info(again, full);
  EXPECT_EQ(info_of(again.take()).value(), full);
}

TEST(RoomInfoReading, AValueOfTheWrongKindFailsTheRecord) {
  // Messages are compared whole, so a change of wording fails here. In the row with two bad keys
  // "tags" sorts before "title", so its error is reported although "title" stands first in the
  // text.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"title":null})", "invalid type: null, expected a string"},
      {R"({"composers":null})", "invalid type: null, expected a sequence"},
      {R"({"title_from_score":1})", "invalid type: integer `1`, expected a boolean"},
      {R"({"difficulty":256})", "invalid value: integer `256`, expected u8"},
      {R"({"difficulty":-1})", "invalid value: integer `-1`, expected u8"},
      {R"({"difficulty":2.5})", "invalid type: floating point `2.5`, expected u8"},
      {R"({"genres":["a",3]})", "invalid type: integer `3`, expected a string"},
      // The first key in ascending order decides.
      {R"({"title":1,"tags":2})", "invalid type: integer `2`, expected a sequence"},
      {R"("x")", "invalid type: string \"x\", expected struct RoomInfo"},
  };
  for (const auto& [json, message] : cases) EXPECT_EQ(info_of(json).error(), message) << json;
}

TEST(RoomMemberTexts, NameTheRoomsPeople) {
  RoomCard room;
  room.hosted = true;
  EXPECT_EQ(room_member_summary(room), "Just you");
  room.hosted = false;
  room.owner_name = "  Viola ";
  // The owner's name is trimmed before it is compared, so "  Viola " and the member "Viola" give
  // one name. Of the four names the summary shows two and counts the rest as +2.
  room.members = {"Viola", "Cello", "Harp", "Oboe"};
  EXPECT_EQ(room_member_names(room), (std::vector<std::string>{"Viola", "Cello", "Harp", "Oboe"}));
  EXPECT_EQ(room_member_summary(room), "Viola, Cello +2");
  room.members = {"Cello"};
  EXPECT_EQ(room_member_summary(room), "Viola & Cello");
  // A blank owner name adds nobody, which leaves Cello alone and without a joining sign.
  room.owner_name = "  ";
  EXPECT_EQ(room_member_summary(room), "Cello");
}

}  // namespace
}  // namespace tolvarine::core
