#include "tolvarine/client/frame/document_dialogs.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

void register_crop(registry::Registry& r) { r.window({"crop", frame::crop_modal, frame::crop_modal_open}); }

}  // namespace tolvarine::client
