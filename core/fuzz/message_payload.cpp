// Any frame that decodes must encode back to the bytes it was read from.
#include <cstdlib>
#include <cstring>

#include "tolvarine/core/room/message.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvarine::core;
  auto m = decode_message_payload(ByteView(data, size));
  if (!m) return 0;
  const Bytes again = encode_message_payload(*m);
  if (again.size() != encoded_len(*m) || again.size() > size || std::memcmp(again.data(), data, again.size()) != 0)
    std::abort();
  return 0;
}
