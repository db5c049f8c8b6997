// The JSON form of the annotation file on arbitrary text: no crash, no stack
// exhaustion on deep nesting, and a state that reads must encode and load
// from its binary form again.
#include <cstdint>
#include <cstdlib>

#include "tolvarine/core/sidecar/json.hpp"
#include "tolvarine/core/sidecar/load.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvarine::core;
  auto state = read_sidecar_json(ByteView(data, size));
  if (!state) return 0;
  auto bytes = encode_sidecar(*state);
  if (!bytes) std::abort();
  auto again = decode_sidecar_layout(kSidecarLayouts.front(), *bytes, true);
  if (!again || sidecar_encoded_len(*again) != bytes->size()) std::abort();
  return 0;
}
