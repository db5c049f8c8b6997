#pragma once
// Marks the features paint over every shown page, among the last marks of
// the page (after the active tool's): each row names its painter and its
// step among the painter's own marks (2 the location flashes, 3 the score
// map's part lines); rows of one step follow the painter's, in the order
// they were added. A feature adds its rows from its `register_<feature>`.

#include <cstdint>
#include <vector>

namespace tolvarine::client::paint {
class PaintPass;
}

namespace tolvarine::client::registry {

struct PageMarks {
  const char* name;
  std::uint8_t step;
  void (*paint)(paint::PaintPass& pass);
};

// A layer of the page a feature paints, at its place in the page's layer
// order (paint::page_layers): its order number, its name and its painter.
struct PageLayerRow {
  std::uint8_t order;
  const char* name;
  void (*paint)(paint::PaintPass& pass);
};

void add_page_layer(PageLayerRow row);
// Every feature's layers, in the order they were added.
const std::vector<PageLayerRow>& page_layer_rows();

void add_page_marks(PageMarks marks);
// Every feature's rows, in the order they were added (the features are
// registered first).
const std::vector<PageMarks>& page_marks();

}  // namespace tolvarine::client::registry
