#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

void register_about(registry::Registry& r) { r.window({"about", frame::about_window, frame::about_window_open}); }

}  // namespace tolvarine::client
