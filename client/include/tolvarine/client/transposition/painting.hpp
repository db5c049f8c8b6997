#pragma once
// The transposition view as the page painter uses it, inside the painter's
// read transaction of the markup document (no second transaction may open
// on the thread): the fixes are read through that transaction.

#include <cstdint>
#include <memory>

#include "tolvarine/client/transposition/state.hpp"
#include "tolvarine/crdt/document.hpp"

namespace tolvarine::client::app {

void refresh_transposed_score(AppState& state, const crdt::Transaction& txn);
std::shared_ptr<const core::transpose::TransposedOverlay> transposed_page_drawing(AppState& state, std::uint64_t page,
                                                                                  const crdt::Transaction* txn);
// update_painted_transposition through the painter's transaction.
void update_painted_transposition(AppState& state, std::uint64_t page, const crdt::Transaction* txn);

}  // namespace tolvarine::client::app

namespace tolvarine::client::paint {

class PaintPass;
// The page's layer of the transposed drawing, brought up to date through the
// painter's transaction (not while the bar fixer works).
void paint_transposed_layer(PaintPass& pass);

}  // namespace tolvarine::client::paint
