#pragma once
// The transposition view as the page painter uses it, inside the painter's
// read transaction of the markup document (no second transaction may open
// on the thread): the fixes are read through that transaction.

#include <cstdint>
#include <memory>

#include "tolvarine/client/transposition/state.hpp"
#include "tolvarine/crdt/document.hpp"

namespace tolvarine::client::transposition {

void refresh_transposed_score(app::AppState& state, const crdt::Transaction& txn);
std::shared_ptr<const core::transpose::TransposedOverlay> transposed_page_drawing(app::AppState& state,
                                                                                  std::uint64_t page,
                                                                                  const crdt::Transaction* txn);
// update_painted_transposition through the painter's transaction.
void update_painted_transposition(app::AppState& state, std::uint64_t page, const crdt::Transaction* txn);

}  // namespace tolvarine::client::transposition

namespace tolvarine::client::paint {
class PaintPass;
}  // namespace tolvarine::client::paint

namespace tolvarine::client::transposition {

// The page's layer of the transposed drawing, brought up to date through the
// painter's transaction (not while the bar fixer works).
void paint_transposed_layer(paint::PaintPass& pass);

}  // namespace tolvarine::client::transposition
