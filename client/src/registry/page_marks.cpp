/*
 * Keeps the lists of page layers and page marks that are added one by one and read back whole.
 */
#include "tolvarine/client/registry/page_marks.hpp"

#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client::registry {

namespace {

std::vector<PageMarks>& rows() {
  static std::vector<PageMarks> instance;
  return instance;
}

std::vector<PageLayerRow>& layer_rows() {
  static std::vector<PageLayerRow> instance;
  return instance;
}

}  // namespace

void add_page_layer(PageLayerRow row) { layer_rows().push_back(row); }

// Calling registry() first gives feature registration its chance to add rows. The add functions
// must not call it, as they may run during that registration.
const std::vector<PageLayerRow>& page_layer_rows() {
  (void)registry();
  return layer_rows();
}

void add_page_marks(PageMarks marks) { rows().push_back(marks); }

const std::vector<PageMarks>& page_marks() {
  (void)registry();
  return rows();
}

}  // namespace tolvarine::client::registry
