// Any text either is refused or reads as a library whose written form, pretty
// or compact, reads back to the same library and is written the same again.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tolvarine/core/library/records.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvarine::core::library;
  using tolvarine::base::json::Layout;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto first = library_manifest_from_json(text);
  if (!first) return 0;
  for (const Layout layout : {Layout::pretty, Layout::compact}) {
    const std::string written = library_manifest_to_json(*first, layout);
    auto second = library_manifest_from_json(written);
    if (!second || !(*second == *first)) std::abort();
    if (library_manifest_to_json(*second, layout) != written) std::abort();
  }
  return 0;
}
