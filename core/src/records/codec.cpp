/*
 * Generates the to-bytes, decode and read-fields functions for each entry of
 * TOLVARINE_ALL_RECORDS, and adds the EchoTake functions by hand.
 */
#include "tolvarine/core/records/codec.hpp"

namespace tolvarine::core {

#define TOLVARINE_X(T, name)                                                    \
  Bytes name##_to_bytes(const T& record) { return to_record_bytes(record); }    \
  Decoded<T> decode_##name(ByteView bytes) { return decode_lenient<T>(bytes); } \
  Decoded<T> read_##name##_fields(Reader& reader) { return read_fields<T>(reader); }
TOLVARINE_ALL_RECORDS(TOLVARINE_X)
#undef TOLVARINE_X

Bytes encode_echo_take(const EchoTake& take) { return to_record_bytes(take); }

Decoded<EchoTake> decode_echo_take(ByteView bytes) { return decode_lenient<EchoTake>(bytes); }

// Decodes just a string from the start of a take's bytes, so the parent id has to stay first in
// the encoding.
Decoded<std::string> echo_take_parent_id(ByteView bytes) { return decode_lenient<std::string>(bytes); }

}  // namespace tolvarine::core
