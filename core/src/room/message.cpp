/*
 * Encodes and decodes a MessagePayload through its record codec; decoding goes through
 * decode_lenient and yields a Decoded result.
 */
#include "tolvarine/core/room/message.hpp"

namespace tolvarine::core {

TOLVARINE_DEFINE_RECORD_CODEC(MessagePayload)

Bytes encode_message_payload(const MessagePayload& message) { return to_record_bytes(message); }

Decoded<MessagePayload> decode_message_payload(ByteView payload) { return decode_lenient<MessagePayload>(payload); }

}  // namespace tolvarine::core
