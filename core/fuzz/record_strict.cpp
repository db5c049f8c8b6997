/*
 * Runs the shared record round trip through decode_strict, with re-encoded lengths compared
 * exactly.
 */
#include "record_fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tolvarine::core::fuzzing::run_any<true>(data, size);
  return 0;
}
