#pragma once
// The fields of SidecarState by position, 1 to 37: what the loader and the
// migration of older layouts do one field at a time.

#include <array>
#include <cstddef>

#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/sidecar/state.hpp"

namespace tolvarine::core {

struct SidecarFieldOps {
  bool (*read)(Reader&, SidecarState&);
  // Moves the field of `from` into `to` by exchange: `from` is left with
  // what `to` held.
  void (*move)(SidecarState& to, SidecarState& from);
  std::size_t (*len)(const SidecarState&);
};

// Indexed by field position - 1.
extern const std::array<SidecarFieldOps, kSidecarFieldCount> kSidecarFields;

}  // namespace tolvarine::core
