#pragma once
// Work on version 1 updates without a document, byte for byte as Yjs's
// mergeUpdates, diffUpdate and encodeStateVectorFromUpdate: for a relay that
// keeps a room's history, and for a client that sends what a peer lacks.

#include <cstdint>
#include <span>

#include "tolvarine/base/result.hpp"
#include "tolvarine/crdt/document.hpp"

namespace tolvarine::crdt {

// One update holding everything the given ones hold. A single update comes
// back as it is; none gives the empty update.
Result<Bytes> merge_updates_v1(std::span<const Bytes> updates);

// The part of `update` that the holder of `since` lacks (with all of its
// deletes).
Result<Bytes> diff_update_v1(std::span<const std::uint8_t> update, const StateVector& since);
Result<Bytes> diff_update_v1(std::span<const std::uint8_t> update, std::span<const std::uint8_t> encoded_since);

// The state vector (encoded) of a document that holds nothing but the
// update: for each client, how far its structs run unbroken from clock 0.
// Only the structs are read.
Result<Bytes> encode_state_vector_from_update_v1(std::span<const std::uint8_t> update);

}  // namespace tolvarine::crdt
