// Any text either is refused or reads as a map; a map whose coordinates are
// all finite is written as a text that reads back to the same map and is
// written the same way again.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tolvarine/core/score_map/map.hpp"

namespace {

using namespace tolvarine::core;

bool finite(const NormRect& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

bool all_finite(const ScoreMap& map) {
  for (const PageMap& page : map.pages)
    for (const SystemMap& system : page.systems) {
      if (!finite(system.bounds) || (system.header && !finite(*system.header))) return false;
      for (const Band& band : system.bands)
        if (!std::isfinite(band.top) || !std::isfinite(band.bottom)) return false;
      for (const Marking& marking : system.markings)
        if (!finite(marking.rect)) return false;
    }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto first = score_map_from_json(text);
  if (!first || !all_finite(*first)) return 0;
  const std::string written = score_map_to_json(*first);
  auto second = score_map_from_json(written);
  if (!second || !(*second == *first)) std::abort();
  if (score_map_to_json(*second) != written) std::abort();
  return 0;
}
