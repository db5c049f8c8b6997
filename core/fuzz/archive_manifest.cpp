// Any text is refused with a message or reads as a manifest whose written
// form reads back to the same manifest.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tolvarine/core/library/archive/archive.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvarine::core::library;
  auto header = read_archive_manifest(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!header) return 0;
  auto again = read_archive_manifest(tvlib_header_to_json(*header));
  if (!again || !(*again == *header)) std::abort();
  return 0;
}
