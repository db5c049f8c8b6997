// Echo takes as a pin lists them: the stored take's decoding, the time and
// duration texts, and the take rows of one audio note from a real document.

#include <gtest/gtest.h>

#include <cmath>

#include "markup/doc/support.hpp"
#include "tolvarine/core/markup/doc/echo_takes.hpp"

using namespace tolvarine::core;
namespace crdt = tolvarine::crdt;
namespace maps = tolvarine::core::markup_maps;

namespace {

using markup_doc_fixtures::put;
using markup_doc_fixtures::take_id;

TEST(EchoTakeTexts, TimeOfDayAndLabel) {
  constexpr std::uint64_t kMinute = 60000, kHour = 60 * kMinute;
  // A time of 0 means unknown and gives no text. Offsets are in minutes and may lead to before the
  // epoch, a Thursday: three days back gives Monday, so the weekday must also come out right for
  // negative day numbers. Leftover seconds are dropped: 1:59.999 after midnight plus 14 hours is
  // 2:01 PM.
  const struct {
    std::uint64_t ms;
    std::int32_t offset;
    std::optional<std::string> text;
  } times[] = {
      {0, 0, std::nullopt},
      {kMinute, 0, "Thu 12:01 AM"},
      {kMinute, -60, "Wed 11:01 PM"},  // back into the day before
      {12 * kHour, 0, "Thu 12:00 PM"},
      {30 * kMinute + 24 * kHour, 0, "Fri 12:30 AM"},
      {13 * kHour + 5 * kMinute, 0, "Thu 1:05 PM"},
      {4 * 24 * kHour + 9 * kHour + 5 * kMinute, 0, "Mon 9:05 AM"},
      {kMinute, -3 * 24 * 60, "Mon 12:01 AM"},  // three days before the epoch
      {kMinute + 59999, 14 * 60, "Thu 2:01 PM"},
  };
  for (const auto& t : times) EXPECT_EQ(echo_time_text(t.ms, t.offset), t.text) << t.ms << " " << t.offset;

  // Seconds are rounded, so 59.5 shows as 1:00 and 3599.4 as 59:59. Negative and NaN durations
  // show as 0:00. There is no hour field, and huge values stop at 4294967295 seconds, which is
  // 71582788 minutes and 15 seconds.
  const struct {
    std::uint64_t ms;
    float secs;
    const char* label;
  } labels[] = {
      {0, 65, "(1:05)"},    {kMinute, 65, "Thu 12:01 AM (1:05)"},
      {0, -3, "(0:00)"},    {0, NAN, "(0:00)"},
      {0, 59.5f, "(1:00)"}, {0, 3599.4f, "(59:59)"},
      {0, 720, "(12:00)"},  {0, 1e12f, "(71582788:15)"},
  };
  for (const auto& l : labels) EXPECT_EQ(echo_take_label(l.ms, 0, l.secs), l.label) << l.secs;
}

TEST(EchoTakeTexts, StoredTakesDecodeWholeOrNotAtAll) {
  const EchoTake take{"pin-1", "ana", 4.5f, {'R', 'I', 'F', 'F', 9}};
  Bytes bytes = encode_echo_take(take);
  // Both texts and the audio are preceded by an 8-byte length, with the 4-byte duration between
  // them: 41 bytes here.
  ASSERT_EQ(bytes.size(), 8u + 5 + 8 + 3 + 4 + 8 + 5);
  EXPECT_EQ(decode_echo_take(bytes), take);
  Bytes longer = bytes;
  longer.insert(longer.end(), {1, 2, 3});
  EXPECT_EQ(decode_echo_take(longer), take) << "what follows the audio is ignored";
  EXPECT_FALSE(decode_echo_take(ByteView(bytes).first(bytes.size() - 1))) << "cut inside the audio";
  EXPECT_FALSE(decode_echo_take(ByteView(bytes).first(8 + 5 + 8 + 3 + 2))) << "cut inside the duration";
  Bytes bad_text = bytes;
  // Byte 8 is the first one after the parent id's length, and 0xFF occurs nowhere in valid UTF-8.
  bad_text[8] = 0xFF;  // the parent id is no longer UTF-8
  EXPECT_FALSE(decode_echo_take(bad_text));
}

TEST(EchoTakeRows, ThePinsTakesOldestFirstWithTheUsersRights) {
  crdt::Doc doc;
  // The time of a take is in its key, not in the stored value, so created_ms can only come from
  // there.
  const std::string early = take_id(1000, '1'), same_b = take_id(5000, 'b'), same_a = take_id(5000, 'a');
  const std::string other = take_id(2000, '2'), broken = take_id(3000, '3');
  put(doc, maps::audio_takes, same_b, crdt::Value::bytes(encode_echo_take({"pin-1", "cy", 12.4f, {1}})));
  put(doc, maps::audio_takes, early, crdt::Value::bytes(encode_echo_take({"pin-1", " bo ", 3.0f, {2}})));
  put(doc, maps::audio_takes, same_a, crdt::Value::bytes(encode_echo_take({"pin-1", "  ", 61.0f, {3}})));
  // pin-10 begins with pin-1, so this take catches a match by prefix.
  put(doc, maps::audio_takes, other, crdt::Value::bytes(encode_echo_take({"pin-10", "bo", 1.0f, {4}})));
  put(doc, maps::audio_takes, broken, crdt::Value::bytes({0xFF, 0xFF}));
  put(doc, maps::audio_take_notes, same_b, crdt::Value::bytes(to_record_bytes(EchoTakeNote{true, "Better!"})));
  put(doc, maps::audio_take_notes, early, crdt::Value::bytes({7, 0}));  // not a note: absent

  auto txn = doc.read();
  const std::vector<EchoTakeRow> rows = list_echo_takes(txn, "pin-1", "ana", "ana", RoomRole::Guest, 0);
  // Of the five stored takes, the one for pin-10 and the undecodable one are left out without
  // disturbing the rest.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].key, early);
  EXPECT_EQ(rows[1].key, same_a) << "a tie in time goes by the key";
  EXPECT_EQ(rows[2].key, same_b);
  // Labels are numbered after filtering and sorting, so skipped takes leave no gaps. The name is
  // trimmed for display, and a blank one gives just the number.
  EXPECT_EQ(rows[0].label, "bo's Take 1");
  EXPECT_EQ(rows[1].label, "Take 2");
  EXPECT_EQ(rows[2].label, "cy's Take 3");
  EXPECT_EQ(rows[0].time_text, "Thu 12:00 AM (0:03)");
  EXPECT_EQ(rows[1].time_text, "Thu 12:00 AM (1:01)");
  EXPECT_EQ(rows[2].created_ms, 5000u);
  EXPECT_FLOAT_EQ(rows[2].duration_secs, 12.4f);
  EXPECT_EQ(rows[2].take, (EchoTake{"pin-1", "cy", 12.4f, {1}}));
  EXPECT_EQ(rows[2].note, "Better!");
  EXPECT_TRUE(rows[2].reviewed);
  EXPECT_FALSE(rows[0].note);
  // The pin's author reviews: the unheard takes wait; a guest deletes only
  // the takes of their own name.
  EXPECT_TRUE(rows[0].unheard_by_owner);
  // This take has a note marked as reviewed, so it no longer waits for the pin's author.
  EXPECT_FALSE(rows[2].unheard_by_owner);
  for (const auto& r : rows) EXPECT_TRUE(r.may_manage_pin);
  for (const auto& r : rows) EXPECT_FALSE(r.may_manage_take);

  struct Case {
    const char* user;
    RoomRole role;
    // Names are compared untrimmed for rights, although the label trims them. A host may manage
    // everything. Outside a room anybody may delete a take, but the pin still belongs to its
    // author.
    bool manage_pin, delete_first, unheard_first;
  } cases[] = {
      {"bo", RoomRole::Guest, false, false, false},  // " bo " is not "bo"
      {" bo ", RoomRole::Guest, false, true, false},    {"dee", RoomRole::Host, true, true, true},
      {"dee", RoomRole::NotInRoom, false, true, false}, {"", RoomRole::NotInRoom, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    const auto r = list_echo_takes(txn, "pin-1", "ana", c.user, c.role, 0);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].may_manage_pin, c.manage_pin);
    EXPECT_EQ(r[0].may_manage_take, c.delete_first);
    EXPECT_EQ(r[0].unheard_by_owner, c.unheard_first);
  }
  EXPECT_TRUE(list_echo_takes(txn, "pin-2", "ana", "ana", RoomRole::NotInRoom, 0).empty());
  EXPECT_EQ(read_echo_take(txn, same_b), rows[2].take);
  // A direct read treats an undecodable take like a missing key, just as the list skips it.
  EXPECT_FALSE(read_echo_take(txn, broken));
  EXPECT_FALSE(read_echo_take(txn, "missing"));

  EXPECT_TRUE(is_others_note("ana", "bo"));
  EXPECT_FALSE(is_others_note("ana", "ana"));
  // A name of only blanks counts as nobody's, while "ana " below is another person because the
  // comparison does not trim.
  EXPECT_FALSE(is_others_note("ana", " \t"));
  EXPECT_TRUE(is_others_note("ana", "ana "));
}

}  // namespace
