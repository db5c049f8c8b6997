/*
 * Runs the shared record round trip through decode_lenient, which may leave trailing input unread.
 */
#include "record_fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tolvarine::core::fuzzing::run_any<false>(data, size);
  return 0;
}
