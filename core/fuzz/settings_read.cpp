// Any text either is rejected or reads as a record whose written form reads
// back to the same record and is written the same way again.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tolvarine/core/settings/history_config.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvarine::core;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto first = read_history_config(text);
  if (!first) return 0;
  const std::string written = serialize_history_config(*first);
  auto second = read_history_config(written);
  if (!second) std::abort();
  if (serialize_history_config(*second) != written) std::abort();
  return 0;
}
