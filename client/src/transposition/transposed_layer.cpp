#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/paint/layers.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/transposition/painting.hpp"

namespace tolvarine::client::transposition {

void paint_transposed_layer(paint::PaintPass& pass) {
  if (app::record_of<records::ToolState>(pass.app).active_tool == records::kBarFixerTool) return;
  // The fixes are read through the painter's own transaction; while a write
  // is open (no transaction) the drawing of the last frame stays.
  if (pass.txn != nullptr) transposition::update_painted_transposition(pass.app, pass.input.page_index, pass.txn);
  const auto& drawings = app::record_of<records::PaintState>(pass.app).transposed_drawings;
  const auto found = drawings.find(pass.input.page_index);
  if (found != drawings.end() && found->second) paint::transposed_drawing(pass, *found->second);
}

}  // namespace tolvarine::client::transposition
