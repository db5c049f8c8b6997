#include "tolvarine/client/frame/comments_panel.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

void register_comments(registry::Registry& r) { r.window({"comments panel", frame::comments_panel}); }

}  // namespace tolvarine::client
