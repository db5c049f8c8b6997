/*
 * Defines the values that room members and the service exchange and ties each type to its number
 * on the wire. Every struct in msg is plain data whose macro line lists its fields and adds
 * equality; MessagePayload holds one of them at a time. VariantWire translates between a type's
 * position in the variant and its wire index, so the type list and the index table must be changed
 * together. Nested formats stay closed here: document changes travel as raw bytes and auditions as
 * JSON text, so a message can decode well and its content still be rejected later.
 */
#pragma once
// The live-room message: one MessagePayload per binary websocket frame, a u32
// variant index followed by the variant's fields, 29 variants in all.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/records/values.hpp"
#include "tolvarine/core/settings/values.hpp"

namespace tolvarine::core {

// The metronome panel's "For" choice: "Just me", "Viewers", "Everyone".
TOLVARINE_ENUM(MetronomeAudience, JustMe, Viewers, Everyone)
// Why the service ended a room session; only the last one's message is shown.
TOLVARINE_ENUM(SessionEndReason, Code0, Code1, Code2, WithMessage)
// The room host's plan as the service tells it; read and not acted on.
TOLVARINE_ENUM(RoomHostTierLevel, Tier0, Tier1, Tier2)

namespace msg {

// Name is passed because the friend comparison must spell out its own type. The defaulted
// comparison covers all declared members, even one left out of the field list, so a new member has
// to be added to both the struct and the list. Float members compare by value: a PresenterFlash
// whose radius is NaN is not equal to itself.
#define TOLVARINE_MESSAGE(Name, ...) \
  TOLVARINE_FIELDS(__VA_ARGS__)      \
  friend bool operator==(const Name&, const Name&) = default;

struct InitRoom {
  std::string room_code;
  Bytes pdf_bytes;
  Bytes initial_crdt_state;
  // An absent token and an empty one are different values and compare unequal.
  std::optional<std::string> auth_token;
  std::optional<std::string> client_version;
  TOLVARINE_MESSAGE(InitRoom, room_code, pdf_bytes, initial_crdt_state, auth_token, client_version)
};
// Brings no document of its own; RoomState has the same two byte fields as InitRoom.
struct JoinRoom {
  std::string room_code;
  std::optional<std::string> auth_token;
  std::optional<std::string> client_version;
  TOLVARINE_MESSAGE(JoinRoom, room_code, auth_token, client_version)
};
struct RoomState {
  Bytes pdf_bytes;
  Bytes initial_crdt_state;
  TOLVARINE_MESSAGE(RoomState, pdf_bytes, initial_crdt_state)
};
struct SyncUpdate {
  std::string room_code;
  Bytes crdt_delta;
  TOLVARINE_MESSAGE(SyncUpdate, room_code, crdt_delta)
};
struct ViewportUpdate {
  std::string room_code;
  std::string user;
  std::uint64_t page_index = 0;
  std::optional<Point> cursor_pos;
  // Optional so that an unreported page stays distinct from page 0; page_index has no such state.
  std::optional<std::uint64_t> viewport_page;
  std::optional<Point> viewport_center;
  std::optional<Point> viewport_span;
  std::optional<float> client_screen_width;
  std::optional<float> client_screen_height;
  TOLVARINE_MESSAGE(ViewportUpdate, room_code, user, page_index, cursor_pos, viewport_page, viewport_center,
                    viewport_span, client_screen_width, client_screen_height)
};
struct Error {
  std::string text;
  TOLVARINE_MESSAGE(Error, text)
};
struct UpdateRequired {
  std::string latest_version;
  std::string download_url;
  std::string message;
  TOLVARINE_MESSAGE(UpdateRequired, latest_version, download_url, message)
};
struct CrashReport {
  std::string user;
  std::string os;
  std::string backtrace;
  TOLVARINE_MESSAGE(CrashReport, user, os, backtrace)
};
// Only asks: who presents is decided by the presenter key in the shared document, which
// write_active_presenter_id sets.
struct RequestToPresent {
  std::string room_code;
  std::string from_user_id;
  std::string from_username;
  TOLVARINE_MESSAGE(RequestToPresent, room_code, from_user_id, from_username)
};
struct Resync {
  std::string room_code;
  std::string user;
  Bytes state_vector;
  TOLVARINE_MESSAGE(Resync, room_code, user, state_vector)
};
struct Presence {
  std::string room_code;
  std::vector<std::string> users;
  TOLVARINE_MESSAGE(Presence, room_code, users)
};
struct ReplaceDocument {
  std::string room_code;
  Bytes pdf_bytes;
  Bytes crdt_delta;
  TOLVARINE_MESSAGE(ReplaceDocument, room_code, pdf_bytes, crdt_delta)
};
// Sent by the service; decoded and discarded.
struct Reserved12 {
  // These fields keep wire index 12 readable: without this alternative and its table entry,
  // from_wire(12) would answer -1.
  std::uint32_t value_a = 0;
  std::uint32_t value_b = 0;
  bool flag = false;
  TOLVARINE_MESSAGE(Reserved12, value_a, value_b, flag)
};
// The service ended the room session.
struct SessionEnded {
  SessionEndReason reason = SessionEndReason::Code0;
  // Not optional, so the text is part of the message for every reason and may be empty.
  std::string message;
  TOLVARINE_MESSAGE(SessionEnded, reason, message)
};
// True: the receiving member may not change the room's document.
struct ReadOnlyAccess {
  bool read_only = false;
  TOLVARINE_MESSAGE(ReadOnlyAccess, read_only)
};
// True: the receiving member is the room's host.
struct HostStatus {
  bool is_host = false;
  TOLVARINE_MESSAGE(HostStatus, is_host)
};
struct PresenterFlash {
  std::string room_code;
  std::string user;
  std::uint64_t page_index = 0;
  Point pos;
  float radius_pts = 0;
  TOLVARINE_MESSAGE(PresenterFlash, room_code, user, page_index, pos, radius_pts)
};
struct RoomMarkups {
  std::string room_code;
  Bytes crdt_state;
  TOLVARINE_MESSAGE(RoomMarkups, room_code, crdt_state)
};
// With unchanged flags and no resend asked for, page_layout_due holds this back at 4999 ms after
// the last one and lets it go at 5000 ms.
struct PageLayout {
  std::string room_code;
  std::string user;
  bool two_page_supported = false;
  bool is_two_page = false;
  bool two_page_cover = false;
  TOLVARINE_MESSAGE(PageLayout, room_code, user, two_page_supported, is_two_page, two_page_cover)
};
struct MarkupArrivalFlash {
  std::string room_code;
  std::string user;
  // Narrower than the 64-bit page index of PresenterFlash: converting page 65536 to this type
  // would give 0.
  std::uint16_t page_index = 0;
  Point pos;
  std::string kind;
  TOLVARINE_MESSAGE(MarkupArrivalFlash, room_code, user, page_index, pos, kind)
};
struct MetronomeState {
  std::string room_code;
  std::string user;
  bool running = false;
  // Both bpm and beats start at 0 and nothing here limits them, so code that divides by either
  // must check first.
  std::uint16_t bpm = 0;
  std::uint8_t beats = 0;
  MetronomeSound sound = MetronomeSound::Woodblock;
  bool accent = false;
  MetronomeAudience audience = MetronomeAudience::JustMe;
  std::uint64_t beat_index = 0;
  TOLVARINE_MESSAGE(MetronomeState, room_code, user, running, bpm, beats, sound, accent, audience, beat_index)
};
struct MetronomeMute {
  std::string room_code;
  std::string user;
  bool muted = false;
  TOLVARINE_MESSAGE(MetronomeMute, room_code, user, muted)
};
struct PageLayoutBook {
  std::string room_code;
  std::string user;
  bool is_book_mode = false;
  TOLVARINE_MESSAGE(PageLayoutBook, room_code, user, is_book_mode)
};
struct RoomHostTier {
  std::string room_code;
  // None is a separate state from Tier0.
  std::optional<RoomHostTierLevel> tier;
  TOLVARINE_MESSAGE(RoomHostTier, room_code, tier)
};
struct AuditionState {
  std::string room_code;
  std::string sender;
  // Text for decode_audition_state, which answers none when it does not parse; the JSON names a
  // sender of its own beside the field above.
  std::string state_json;
  TOLVARINE_MESSAGE(AuditionState, room_code, sender, state_json)
};
struct AuditionNoteTap {
  std::string room_code;
  std::string sender;
  std::string tap_json;
  TOLVARINE_MESSAGE(AuditionNoteTap, room_code, sender, tap_json)
};
struct AuditionMute {
  std::string room_code;
  std::string user;
  bool muted = false;
  TOLVARINE_MESSAGE(AuditionMute, room_code, user, muted)
};
struct MetronomePulse {
  std::string room_code;
  std::string user;
  // Unlike the audition texts, one that does not parse yields the default settings through
  // decode_metronome_pulse.
  std::string pulse_json;
  TOLVARINE_MESSAGE(MetronomePulse, room_code, user, pulse_json)
};
struct ChordAudition {
  std::string room_code;
  std::string sender;
  // chord_audition_message builds this from a parsed record, so a chord without notes produces no
  // message.
  std::string chord_json;
  TOLVARINE_MESSAGE(ChordAudition, room_code, sender, chord_json)
};
#undef TOLVARINE_MESSAGE

}  // namespace msg

// Alternatives in wire order; the wire index of each is kMessageWireIndex.
using MessagePayload = std::variant<
    msg::InitRoom, msg::JoinRoom, msg::RoomState, msg::SyncUpdate, msg::ViewportUpdate, msg::Error, msg::UpdateRequired,
    msg::CrashReport, msg::RequestToPresent, msg::Resync, msg::Presence, msg::ReplaceDocument, msg::Reserved12,
    msg::SessionEnded, msg::ReadOnlyAccess, msg::HostStatus, msg::PresenterFlash, msg::RoomMarkups, msg::PageLayout,
    msg::MarkupArrivalFlash, msg::MetronomeState, msg::MetronomeMute, msg::PageLayoutBook, msg::RoomHostTier,
    msg::AuditionState, msg::AuditionNoteTap, msg::AuditionMute, msg::MetronomePulse, msg::ChordAudition>;

// One more than the highest wire index, 28. It equals the number of alternatives only while the
// table skips no index.
inline constexpr std::uint32_t kMessageSlots = 29;
// The position is the alternative, the value its wire index: RoomHostTier is alternative 23 and
// travels as 23. Changing a value changes what peers read.
inline constexpr std::uint32_t kMessageWireIndex[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                                      15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
// Checks the count only. Swapping two alternatives still compiles, yet each would then travel
// under the other's index.
static_assert(std::size(kMessageWireIndex) == std::variant_size_v<MessagePayload>);

// Must stay ahead of any use that instantiates VariantWire for MessagePayload, as the language
// requires of a specialisation.
template <>
struct VariantWire<MessagePayload> {
  static constexpr std::uint32_t slots = kMessageSlots;
  // No range check: the alternative must be below 29, which the index of a valueless variant is
  // not.
  static constexpr std::uint32_t to_wire(std::size_t alternative) { return kMessageWireIndex[alternative]; }
  static constexpr int from_wire(std::uint32_t index) {
    // Searches by value rather than using the index as a position, so it stays right if the table
    // ever has gaps.
    for (std::size_t i = 0; i < std::size(kMessageWireIndex); ++i)
      if (kMessageWireIndex[i] == index) return static_cast<int>(i);
    // An unknown index, such as 29, ends here; the signed return type leaves room for this answer,
    // which callers must test before using it as a position.
    return -1;
  }
};

TOLVARINE_DECLARE_RECORD_CODEC(MessagePayload)

// One frame's payload: exactly the message's encoded length (encoded_len)
// in bytes; append_value appends the same bytes to a buffer.
Bytes encode_message_payload(const MessagePayload& message);
// Reads one message from the start of a frame's payload; bytes after it are ignored.
Decoded<MessagePayload> decode_message_payload(ByteView payload);

}  // namespace tolvarine::core
