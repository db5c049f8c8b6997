#include "tolvarine/core/room/message.hpp"

namespace tolvarine::core {

TOLVARINE_DEFINE_RECORD_CODEC(MessagePayload)

std::size_t message_payload_encoded_len(const MessagePayload& message) { return encoded_len(message); }

Bytes encode_message_payload(const MessagePayload& message) { return to_record_bytes(message); }

void write_message_payload(const MessagePayload& message, Bytes& out) { append_value(out, message); }

Decoded<MessagePayload> decode_message_payload(ByteView payload) { return decode_lenient<MessagePayload>(payload); }

}  // namespace tolvarine::core
