// Applies arbitrary bytes as an update to a document that already has
// content, then checks that whatever the document holds still encodes and
// loads into a fresh document.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tolvarine/crdt/document.hpp"

using namespace tolvarine::crdt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Doc doc(1);
  auto m = doc.get_or_create_map("m");
  {
    auto t = doc.write();
    m.insert(t, "a", Value::bytes({1, 2}));
    m.insert(t, "b", Value::integer(3));
    m.insert(t, "a", Value::text("x"));
  }
  {
    auto t = doc.write();
    m.remove(t, "b");
  }
  std::span<const std::uint8_t> input(data, size);
  if (!doc.apply_update_v1(input, "remote").has_value()) return 0;
  // A second application must be harmless too (duplicates, pending retries).
  (void)doc.apply_update_v1(input);
  Bytes state = doc.read().encode_state_as_update_v1();
  Doc copy(2);
  if (!copy.apply_update_v1(state).has_value()) std::abort();
  auto diff = doc.read().encode_state_as_update_v1(copy.read().state_vector());
  if (!copy.apply_update_v1(diff).has_value()) std::abort();
  return 0;
}
