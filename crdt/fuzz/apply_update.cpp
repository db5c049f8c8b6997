// Applies arbitrary bytes as an update to a document that already has
// content, then checks that whatever the document holds still encodes and
// loads into a fresh document, also after its undo manager took back and
// redid what the update did to its map (at any depth) and what followed,
// and that the update utilities, given the bytes, either refuse them or
// give updates that load.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "tolvarine/crdt/document.hpp"
#include "tolvarine/crdt/undo_manager.hpp"
#include "tolvarine/crdt/updates.hpp"

using namespace tolvarine::crdt;

namespace {

void must_load(const Bytes& update) {
  Doc doc(3);
  if (!doc.apply_update_v1(update).has_value()) std::abort();
  (void)doc.read().encode_state_as_update_v1();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto shared = std::make_shared<Doc>(1);
  Doc& doc = *shared;
  auto m = doc.get_or_create_map("m");
  UndoManager undo(shared, m);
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
  Bytes input(data, data + size);
  Bytes before = doc.read().encode_state_as_update_v1();
  std::vector<Bytes> both{before, input};
  if (auto merged = merge_updates_v1(both)) must_load(*merged);
  if (auto diff = diff_update_v1(input, doc.read().state_vector())) must_load(*diff);
  (void)encode_state_vector_from_update_v1(input);

  if (!doc.apply_update_v1(input, "remote").has_value()) {
    if (doc.read().encode_state_as_update_v1() != before) std::abort();  // a refusal changes nothing
    return 0;
  }
  // A second application must be harmless too (duplicates, pending
  // retries); without an origin, the undo manager records it.
  undo.stop_capturing();
  (void)doc.apply_update_v1(input);
  undo.stop_capturing();
  {
    auto t = doc.write();
    m.insert(t, "a", Value::integer(9));
  }
  undo.undo();
  undo.undo();
  undo.redo();
  Bytes state = doc.read().encode_state_as_update_v1();
  Doc copy(2);
  if (!copy.apply_update_v1(state).has_value()) std::abort();
  auto diff = doc.read().encode_state_as_update_v1(copy.read().state_vector());
  if (!copy.apply_update_v1(diff).has_value()) std::abort();
  return 0;
}
