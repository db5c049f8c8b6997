// The Yjs member's own room message codec, written from the message layout,
// reads every variant the program writes and writes back the same bytes.

#include <gtest/gtest.h>

#include "room/peers.hpp"
#include "test_paths.hpp"

namespace tolvarine::platform {
namespace {

using namespace testing;
namespace msg = core::msg;
using core::Point;

// Two lower-case digits per byte, high half first, so 29 becomes "1d". The codec's answers are
// compared as text, so the case of the digits matters.
std::string hex_of(const core::Bytes& bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

TEST(YjsMemberCodec, ReadsAndWritesEveryVariantAsTheProgramDoes) {
  const core::Bytes some{1, 2, 3};
  // The order matters: the names below are matched by position, and messages 19 and 20 are picked
  // out by index later, so a new variant must go into both lists at the same place. The values are
  // chosen to show a field of the wrong width: 300 does not fit one byte, 70,000 does not fit two,
  // 4,000,000,000 does not fit a signed 32-bit integer, and 1 << 40 needs more than 32 bits. Empty
  // lists and absent optional values appear too.
  const std::vector<core::MessagePayload> messages = {
      msg::InitRoom{"R1", some, {9}, "tok", std::nullopt},
      msg::JoinRoom{"R1", std::nullopt, "0.1.85"},
      msg::RoomState{some, {}},
      msg::SyncUpdate{"ABC", {}},
      msg::ViewportUpdate{"R1", "ana", 300, Point{0.5f, 0.25f}, std::nullopt, Point{0.1f, 0.2f}, std::nullopt, 1280.0f,
                          std::nullopt},
      msg::Error{"Room closed — now"},
      msg::UpdateRequired{"1.2.3", "https://example.org/", "Please update"},
      msg::CrashReport{"ana", "windows", "trace\nline"},
      msg::RequestToPresent{"R1", "u1", "ana"},
      msg::Resync{"R1", "ana", {1, 5, 7}},
      msg::Presence{"R1", {"ana", "ben", ""}},
      msg::ReplaceDocument{"R1", some, some},
      msg::Reserved12{7, 4'000'000'000u, true},
      msg::SessionEnded{core::SessionEndReason::WithMessage, "bye"},
      msg::ReadOnlyAccess{true},
      msg::HostStatus{false},
      msg::PresenterFlash{"R1", "ana", 70'000, Point{1.5f, -0.25f}, 28.5f},
      msg::RoomMarkups{"R1", some},
      msg::PageLayout{"R1", "ana", true, false, true},
      msg::MarkupArrivalFlash{"R1", "ana", 300, Point{0.75f, 0.5f}, "Stroke"},
      msg::MetronomeState{"R1", "ana", true, 300, 7, core::MetronomeSound::HighLow, true,
                          core::MetronomeAudience::Everyone, 1ull << 40},
      msg::MetronomeMute{"R1", "ana", true},
      msg::PageLayoutBook{"R1", "ana", true},
      msg::RoomHostTier{"R1", core::RoomHostTierLevel::Tier2},
      msg::AuditionState{"R1", "ana", R"({"running":true})"},
      msg::AuditionNoteTap{"R1", "ana", "{}"},
      msg::AuditionMute{"R1", "ana", false},
      msg::MetronomePulse{"R1", "ana", "{}"},
      msg::ChordAudition{"R1", "ana", R"({"midis":[60]})"},
  };
  // The loop reads names[i] for each message, and that array has 29 entries. Stopping here keeps a
  // longer message list from reading past its end.
  ASSERT_EQ(messages.size(), 29u);
  // One Node process answers every question in this test, so it is started only once.
  ChildProcess codec({"node", service_dir() + "/yjs_member.cjs", TOLVARINE_NODE_MODULES, "codec"});
  const char* names[] = {
      "InitRoom",       "JoinRoom",           "RoomState",        "SyncUpdate",     "ViewportUpdate", "Error",
      "UpdateRequired", "CrashReport",        "RequestToPresent", "Resync",         "Presence",       "ReplaceDocument",
      "Reserved12",     "SessionEnded",       "ReadOnly",         "HostStatus",     "PresenterFlash", "RoomMarkups",
      "PageLayout",     "MarkupArrivalFlash", "MetronomeState",   "MetronomeMute",  "PageLayoutBook", "RoomHostTier",
      "AuditionState",  "AuditionNoteTap",    "AuditionMute",     "MetronomePulse", "ChordAudition"};
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const std::string hex = hex_of(core::encode_message_payload(messages[i]));
    const std::string answer = codec.ask(hex, "");
    // The space after the name matters, because "PageLayout" is also the beginning of
    // "PageLayoutBook".
    EXPECT_TRUE(answer.starts_with(std::string(names[i]) + " ")) << answer;
    // The answer ends with the bytes the member wrote back. The leading space makes the whole
    // field match, not just the tail of a longer one.
    EXPECT_TRUE(answer.ends_with(" " + hex)) << names[i] << ": " << answer;
  }
  // Values as the member reads them: the widths and orders of the fields.
  EXPECT_NE(codec.ask(hex_of(core::encode_message_payload(messages[19])), "").find(R"("page_index":300)"),
            std::string::npos);
  // The beat index, 2 to the power 40, is expected as quoted text: JavaScript numbers are exact
  // only up to 2 to the power 53, too few for every 64-bit value. The enum values appear as
  // numbers, 1 for HighLow and 2 for Everyone.
  EXPECT_NE(codec.ask(hex_of(core::encode_message_payload(messages[20])), "")
                .find(R"("running":true,"bpm":300,"beats":7,"sound":1,"accent":true,"audience":2,)"
                      R"("beat_index":"1099511627776")"),
            std::string::npos);
  // What the program refuses, the member refuses.
  for (const char* bad : {"1d000000", "0e00000002", "0d0000000400000000000000000000000000",
                          "17000000000000000000000001"
                          "03000000"})
    EXPECT_EQ(codec.ask(bad, ""), "fail") << bad;
}

}  // namespace
}  // namespace tolvarine::platform
