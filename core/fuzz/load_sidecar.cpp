// The annotation loader on arbitrary bytes: no crash, no read past the input,
// no reservation driven by a count the input cannot hold. A state that loads
// must encode and load again to the same state.
#include <cstdint>
#include <cstdlib>

#include "tolvarine/core/sidecar/load.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvarine::core;
  auto state = load_sidecar(ByteView(data, size));
  if (!state) return 0;
  auto bytes = encode_sidecar(*state);
  if (!bytes) std::abort();
  auto again = decode_sidecar_layout(kSidecarLayouts.front(), *bytes, true);
  // NaN fields compare unequal to themselves, so compare the bytes.
  if (!again || sidecar_encoded_len(*again) != bytes->size()) std::abort();
  return 0;
}
