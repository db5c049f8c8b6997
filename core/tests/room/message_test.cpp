/*
 * Pins the byte format of the room messages through exact bytes, fixed sizes, round trips of
 * random messages and the errors of damaged frames. A frame starts with a four-byte little-endian
 * variant index and its fields follow without padding; a text has an eight-byte length before it
 * and an option a one-byte tag. The failing frames are mostly made by encoding a good message and
 * overwriting one field. The offsets for this are summed from the field widths, so a change to a
 * message's layout means working them out again.
 */
#include "tolvarine/core/room/message.hpp"

#include <gtest/gtest.h>

#include "records/support.hpp"

namespace tolvarine::core {
namespace {

using testing::hex;
using testing::RandomFiller;
using testing::to_hex;
using Kind = DecodeError::Kind;

// Copies the value in the machine's own byte order, which is the order of the frames only on a
// little-endian machine.
Bytes u32(std::uint32_t v) {
  Bytes b(4);
  std::memcpy(b.data(), &v, 4);
  return b;
}

TEST(MessagePayload, WorkedBytes) {
  // The index 3 and two zero lengths: 4 + 8 + 8 = 20 bytes.
  EXPECT_EQ(to_hex(encode_message_payload(msg::SyncUpdate{})),
            "03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(to_hex(encode_message_payload(msg::MetronomeMute{"ab", "cd", true})),
            "15 00 00 00 02 00 00 00 00 00 00 00 61 62 02 00 00 00 00 00 00 00 63 64 01");
  const Bytes join = encode_message_payload(msg::JoinRoom{"r", std::nullopt, std::nullopt});
  // An absent option is a single zero tag with no value after it.
  EXPECT_EQ(to_hex(ByteView(join).last(2)), "00 00");
  // The fixed 14 bytes are the index, one text length and two tags, 4 + 8 + 2. The room text adds
  // 1, and each present option adds its length field and its characters.
  EXPECT_EQ(encode_message_payload(msg::JoinRoom{"r", "t", "1.0"}).size(), 14u + 1 + (8 + 1) + (8 + 3));
  EXPECT_EQ(encode_message_payload(msg::ReadOnlyAccess{true}), hex("0e 00 00 00 01"));
  EXPECT_EQ(encode_message_payload(msg::HostStatus{false}), hex("0f 00 00 00 00"));
  EXPECT_EQ(encode_message_payload(msg::Error{"no"}), hex("05 00 00 00 02 00 00 00 00 00 00 00 6e 6f"));
  msg::MetronomeState state{"rc", "u", true, 120, 200, MetronomeSound::HighLow, false, MetronomeAudience::Everyone, 9};
  const Bytes state_bytes = encode_message_payload(state);
  EXPECT_EQ(state_bytes.size(), 41u + 3);
  // Skips the index (4), "rc" with its length (10), "u" with its length (9) and one bool, 24 bytes
  // in all; 120 is 0x78 in a two-byte field.
  EXPECT_EQ(to_hex(ByteView(state_bytes).subspan(4 + 10 + 9 + 1, 2)), "78 00");
  EXPECT_EQ(to_hex(ByteView(encode_message_payload(msg::ChordAudition{})).first(4)), "1c 00 00 00");
  EXPECT_EQ(to_hex(ByteView(encode_message_payload(msg::AuditionState{})).first(4)), "18 00 00 00");
}

// The fixed size of each variant, with empty texts and absent options.
TEST(MessagePayload, FixedSizesAndLengths) {
  const std::pair<MessagePayload, std::size_t> fixed[] = {
      {msg::InitRoom{}, 30},       {msg::JoinRoom{}, 14},        {msg::RoomState{}, 20},
      {msg::SyncUpdate{}, 20},     {msg::ViewportUpdate{}, 34},  {msg::Error{}, 12},
      {msg::UpdateRequired{}, 28}, {msg::CrashReport{}, 28},     {msg::RequestToPresent{}, 28},
      {msg::Resync{}, 28},         {msg::Presence{}, 20},        {msg::ReplaceDocument{}, 28},
      {msg::ReadOnlyAccess{}, 5},  {msg::HostStatus{}, 5},       {msg::PresenterFlash{}, 40},
      {msg::RoomMarkups{}, 20},    {msg::PageLayout{}, 23},      {msg::MarkupArrivalFlash{}, 38},
      {msg::MetronomeState{}, 41}, {msg::MetronomeMute{}, 21},   {msg::PageLayoutBook{}, 21},
      {msg::AuditionState{}, 28},  {msg::AuditionNoteTap{}, 28}, {msg::AuditionMute{}, 21},
      {msg::MetronomePulse{}, 28}, {msg::ChordAudition{}, 28},   {msg::Reserved12{}, 13},
      {msg::SessionEnded{}, 16},   {msg::RoomHostTier{}, 13},
  };
  for (const auto& [m, size] : fixed) {
    const Bytes b = encode_message_payload(m);
    EXPECT_EQ(b.size(), size) << m.index();
    EXPECT_EQ(encoded_len(m), size);
    // No spare capacity shows that the buffer was reserved at its exact size.
    EXPECT_EQ(b.capacity(), b.size());
    std::uint32_t index;
    std::memcpy(&index, b.data(), 4);
    // A variant's position in the C++ type and its index in the frame are separate numbers, linked
    // by kMessageWireIndex.
    EXPECT_EQ(index, kMessageWireIndex[m.index()]);
  }
  msg::ViewportUpdate all{"room", "me", 3, Point{}, 1, Point{}, Point{}, 1.0f, 2.0f};
  // With each option present the fixed 34 bytes grow by 40: a page and three points of 8 bytes
  // each, and two floats of 4. The texts add 4 and 2.
  EXPECT_EQ(encode_message_payload(all).size(), 74u + 4 + 2);
  EXPECT_EQ(encode_message_payload(msg::Presence{"ab", {}}).size(), 22u);
  EXPECT_EQ(encode_message_payload(msg::Presence{"ab", {"x", "yz"}}).size(), 22u + 9 + 10);
}

TEST(MessagePayload, RoundTripsOfEveryVariant) {
  RandomFiller fill(3);
  for (int i = 0; i < 2000; ++i) {
    // A NaN is not equal to itself, so a message holding one can only be compared through its
    // bytes. The flag is cleared for each message, or one NaN would turn off the value comparison
    // for the rest of the run.
    fill.reset_nan();
    const auto m = fill.make<MessagePayload>();
    const Bytes b = encode_message_payload(m);
    ASSERT_EQ(b.size(), encoded_len(m));
    auto back = decode_message_payload(b);
    ASSERT_TRUE(back) << back.error().description();
    ASSERT_EQ(encode_message_payload(*back), b);
    if (!fill.made_nan()) {
      ASSERT_TRUE(*back == m);
    }
    Bytes longer = b;
    longer.insert(longer.end(), {1, 2, 3});
    // Extra bytes after a complete message are ignored, while the loop below shows that a frame
    // cut at any point is an error.
    ASSERT_EQ(encode_message_payload(*decode_message_payload(longer)), b);
    for (std::size_t cut = 0; cut < b.size(); ++cut)
      ASSERT_EQ(decode_message_payload(ByteView(b).first(cut)).error().kind, Kind::UnexpectedEnd);
  }
  Bytes appended;
  append_value(appended, MessagePayload{msg::HostStatus{true}});
  append_value(appended, MessagePayload{msg::SyncUpdate{}});
  EXPECT_EQ(appended.size(), 25u);
}

TEST(MessagePayload, FramesThatFail) {
  auto fails_with = [](const Bytes& b) { return decode_message_payload(b).error(); };
  for (std::uint32_t index : {29u, 1000u}) {
    Bytes b = u32(index);
    // Padded to 64 bytes so that the frame fails for its index and not for being short.
    b.resize(64, 0);
    EXPECT_EQ(fails_with(b), DecodeError::variant_out_of_range(index, 29)) << index;
  }
  // The three variants without names on the service's side decode; their
  // enumerations are bounded.
  EXPECT_EQ(*decode_message_payload(hex("0c 00 00 00 01 00 00 00 02 00 00 00 01")),
            MessagePayload(msg::Reserved12{1, 2, true}));
  EXPECT_EQ(*decode_message_payload(hex("0d 00 00 00 03 00 00 00 01 00 00 00 00 00 00 00 21")),
            MessagePayload(msg::SessionEnded{SessionEndReason::WithMessage, "!"}));
  EXPECT_EQ(fails_with(hex("0d 00 00 00 04 00 00 00 00 00 00 00 00 00 00 00")),
            DecodeError::variant_out_of_range(4, 4));
  EXPECT_EQ(*decode_message_payload(hex("17 00 00 00 00 00 00 00 00 00 00 00 01 02 00 00 00")),
            MessagePayload(msg::RoomHostTier{"", RoomHostTierLevel::Tier2}));
  EXPECT_EQ(encode_message_payload(msg::RoomHostTier{"", RoomHostTierLevel::Tier1}).size(), 13u + 4);
  EXPECT_EQ(fails_with(hex("17 00 00 00 00 00 00 00 00 00 00 00 01 03 00 00 00")),
            DecodeError::variant_out_of_range(3, 3));
  EXPECT_EQ(fails_with(hex("17 00 00 00 00 00 00 00 00 00 00 00 02")), DecodeError::invalid_tag(2));
  EXPECT_EQ(fails_with(hex("03 00 00")).kind, Kind::UnexpectedEnd);

  Bytes layout = encode_message_payload(msg::PageLayout{});
  // Past the index (4) and two empty texts (16), this is the second of the one-byte fields that
  // follow.
  layout[4 + 16 + 1] = 2;
  EXPECT_EQ(fails_with(layout), DecodeError::invalid_bool(2));
  Bytes join = encode_message_payload(msg::JoinRoom{});
  // The index (4) and the room text's length (8) come first, so byte 12 is the tag of the first
  // option.
  join[12] = 2;
  EXPECT_EQ(fails_with(join), DecodeError::invalid_tag(2));

  // Index, two empty texts, a bool, the two-byte tempo and the one-byte beats come before the
  // sound.
  const std::size_t sound_at = 4 + 16 + 1 + 2 + 1;
  Bytes metronome = encode_message_payload(msg::MetronomeState{});
  std::memcpy(metronome.data() + sound_at, u32(2).data(), 4);
  EXPECT_EQ(fails_with(metronome), DecodeError::variant_out_of_range(2, 2));
  metronome = encode_message_payload(msg::MetronomeState{});
  // The audience lies after the four-byte sound and one bool, hence 5 further on.
  std::memcpy(metronome.data() + sound_at + 5, u32(3).data(), 4);
  EXPECT_EQ(fails_with(metronome), DecodeError::variant_out_of_range(3, 3));

  // A billion users declared in a short frame: end of input, nothing reserved for them.
  Bytes presence = encode_message_payload(msg::Presence{});
  // The count follows the index and an empty text, at 4 + 8 = 12. Only its low four bytes are
  // written; the upper four are already zero. One real user is then appended, so decoding runs out
  // at the second.
  std::memcpy(presence.data() + 12, u32(1'000'000'000).data(), 4);
  presence.insert(presence.end(), {1, 0, 0, 0, 0, 0, 0, 0, 'a'});
  EXPECT_EQ(fails_with(presence).kind, Kind::UnexpectedEnd);

  Bytes bad_text = encode_message_payload(msg::Error{"ab"});
  bad_text.back() = 0xFF;
  EXPECT_EQ(fails_with(bad_text).kind, Kind::InvalidUtf8);

  msg::MetronomeState wide_beats{};
  // 200 does not fit a signed byte, and decoding must hand it back without clamping it.
  wide_beats.beats = 200;
  EXPECT_EQ(std::get<msg::MetronomeState>(*decode_message_payload(encode_message_payload(wide_beats))).beats, 200);
}

}  // namespace
}  // namespace tolvarine::core
