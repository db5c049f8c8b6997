#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/transposition/transpose_window.hpp"

namespace tolvarine::client {

void register_transpose(registry::Registry& r) { r.window({"transpose", frame::transpose_window}); }

}  // namespace tolvarine::client
