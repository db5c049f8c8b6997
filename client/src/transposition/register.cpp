/*
 * Connects transposition to the rest of the client by registering the layer that paints the
 * transposed drawing on pages, its window and its row in the view menu.
 */
#include <vector>

#include "tolvarine/client/registry/page_marks.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/transposition/painting.hpp"
#include "tolvarine/client/transposition/transpose_entry.hpp"
#include "tolvarine/client/transposition/transpose_window.hpp"

namespace tolvarine::client::transposition {

void register_transpose(registry::Registry& r) {
  registry::add_page_layer({4, "transposed drawing", transposition::paint_transposed_layer});
  r.window({"transpose", transposition::transpose_window});
  r.menu_slot_rows(chrome::kViewTransposeSlot,
                   [](app::AppState& s, toolkit::Context&, std::vector<chrome::MenuEntry>& out) {
                     // The entry is asked for whenever the rows are built, and when there is none
                     // the menu gets no row.
                     if (auto e = transposition::transpose_entry(s)) out.push_back(std::move(*e));
                   });
}

}  // namespace tolvarine::client::transposition
