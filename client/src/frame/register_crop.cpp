/*
 * Registers the crop dialog with a predicate that holds for every interaction value except 2.
 */
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/frame/document_dialogs.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

void register_crop(registry::Registry& r) {
  r.window({"crop", frame::crop_modal, [](const app::AppState& s) { return s.menus.crop_dialog.interaction != 2; }});
}

}  // namespace tolvarine::client
