#include "tolvarine/client/tools/stamps/chord_stamps.hpp"

#include <algorithm>
#include <vector>

#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/stamps/piano_stamps.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/core/markup/doc/guide_hits.hpp"
#include "tolvarine/core/markup/geometry/chord_symbol.hpp"

namespace tolvarine::client::tools {

namespace {

// The staves the reading found on the page, in page units.
std::vector<base::Rect> read_staves(const app::AppState& state, std::uint16_t page, float width, float height) {
  std::vector<base::Rect> out;
  const auto& reading = state.document.reading;
  if (!reading || page >= reading->pages.size()) return out;
  for (const auto& s : reading->pages[page].staves)
    out.push_back({s.x0 * width, s.top * height, s.x1 * width, s.bottom * height});
  return out;
}

}  // namespace

std::optional<core::ChordStampData> read_chord_stamp(app::AppState& state, std::string_view id) {
  return core::load_chord_stamp_from_doc(*state.document.markup_doc, core::markup_maps::chord_stamps, id);
}

bool reopen_chord_stamp(app::AppState& state, std::string_view id) {
  const auto stamp = read_chord_stamp(state, id);
  if (!stamp) return false;
  save_chord_tool_settings(state.history, stamp->chord, stamp->style, stamp->color, stamp->size);
  state.tools.stamps.chord_editing = stamp->id;
  state.tools.selection = core::MarkupKind{core::MarkupVariant::ChordStamp, stamp->id};
  return true;
}

std::optional<std::string> place_chord_stamp(app::AppState& state, std::uint16_t page, core::Point n,
                                             float page_width_px, float page_height_px, float scale) {
  if (editing_locked(state)) return std::nullopt;
  std::optional<core::MarkupKind> hit;
  {
    auto txn = state.document.markup_doc->read();
    hit = core::hit_chord_stamps(txn, n.x, n.y, page, page_width_px, page_height_px, scale);
  }
  if (hit) {
    reopen_chord_stamp(state, hit->id);
    return std::nullopt;
  }
  const float zoom = std::max(scale, 0.01f);
  const float width = std::max(page_width_px / zoom, 1.0f), height = std::max(page_height_px / zoom, 1.0f);
  const auto& config = state.history.config;
  const float x = n.x * width;
  const float y = core::snap_chord_above_staff(read_staves(state, page, width, height), x, n.y * height,
                                               config.last_chord_size);
  core::ChordStampData stamp;
  stamp.id = new_prefixed_id<core::ChordStampData>();
  stamp.author = config.username;
  stamp.page_index = page;
  stamp.pos = {x / width, std::clamp(y / height, 0.0f, 1.0f)};
  stamp.chord = config.last_chord;
  stamp.style = config.last_chord_style;
  stamp.color = config.last_chord_color;
  stamp.size = config.last_chord_size;
  store_placed_record(state, stamp);
  state.tools.selection = core::MarkupKind{core::MarkupVariant::ChordStamp, stamp.id};
  state.tools.stamps.last_chord_stamp = stamp.id;
  state.tools.stamps.chord_editing.reset();
  return stamp.id;
}

}  // namespace tolvarine::client::tools
