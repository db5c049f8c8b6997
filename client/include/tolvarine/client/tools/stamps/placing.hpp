#pragma once
// Writing a placed record: its id with the kind's prefix, and the write
// itself as one undo step into its root map and the open document's
// collection.

#include <cstdint>
#include <optional>
#include <string>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/ink/ink_input.hpp"
#include "tolvarine/core/markup/doc/access.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::tools {

// The kind's prefix (kinds.hpp) and a new version-7 UUID.
template <class T>
std::string new_prefixed_id() {
  return std::string(core::record_kind_info(core::record_kind_v<T>).id_prefix) + new_record_id();
}

// A new stamp-like record of the user at the point (normalised, in the
// view), in the stamp colour and size the stamp tools share.
template <class T>
T new_stamp_record(const app::AppState& state, std::uint16_t page, core::Point pos) {
  T r;
  r.id = new_prefixed_id<T>();
  r.author = state.history.config.username;
  r.page_index = page;
  r.pos = pos;
  r.color = app::record_of<records::ToolState>(state).remembered.zelk_color;
  r.size = app::record_of<records::ToolState>(state).remembered.zelk_size;
  return r;
}

// Stores a record held in view space: one undo step in the markup document,
// and outside a room its page-space copy in the open document's collection.
template <class T>
void store_placed_record(app::AppState& state, const T& record) {
  write_tool_record(state.document, core::collection_of<T>(state.document.markup),
                    core::record_kind_info(core::record_kind_v<T>).map, record);
}

// A screen point normalised to the page and kept on it.
core::Point clamped_page_point(base::Rect full_page_rect, base::Point screen);

// A primary click on the page: the interaction position inside the page
// rectangle, normalised and kept on the page.
std::optional<core::Point> page_click(const CanvasContext& canvas);

}  // namespace tolvarine::client::tools
