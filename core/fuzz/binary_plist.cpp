// Any bytes are refused with a message or decode within the reader's limits;
// nothing is read outside them and the decoding always ends.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "tolvarine/core/plist/binary_plist.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto r = tolvarine::core::plist::open_binary_plist(std::span(data, size));
  if (!r && r.error().empty()) std::abort();
  return 0;
}
