/*
 * Registers the transpose window by name and function alone, with no predicate.
 */
#include "tolvarine/client/frame/transpose_window.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

void register_transpose(registry::Registry& r) { r.window({"transpose", frame::transpose_window}); }

}  // namespace tolvarine::client
