/*
 * Places violin stamps and changes their symbols in the markup document. A change loads the record
 * by id, has core derive a new copy, and stores that copy through store_violin_stamp.
 * double_click_bow_stamp also consumes last_violin_tap, left by the single-click handler, so a
 * double click is judged together with the click before it.
 */
#include "tolvarine/client/tools/stamps/violin_stamps.hpp"

#include <utility>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/core/markup/doc/hits.hpp"
#include "tolvarine/core/markup/geometry/violin_fingerboard.hpp"

namespace tolvarine::client::tools {

namespace {

constexpr std::uint8_t kDownBow = 0, kUpBow = 1;

std::uint8_t symbol_byte(const core::ViolinStampData& s) { return static_cast<std::uint8_t>(s.symbol); }

// The stamp as the document holds it, in the view. The document, not the
// open file's copy, is asked: in a room there is no such copy.
std::optional<core::ViolinStampData> load(app::AppState& state, std::string_view id) {
  return core::load_violin_stamp_from_doc(*state.document.markup_doc, core::markup_maps::violin_stamps, id);
}

core::MarkupKind kind(const std::string& id) { return {core::MarkupVariant::ViolinStamp, id}; }

}  // namespace

std::string place_violin_stamp(app::AppState& state, std::uint16_t page, core::Point pos, std::uint8_t symbol) {
  auto s = new_stamp_record<core::ViolinStampData>(state, page, pos);
  s.symbol = core::ViolinSymbol{symbol};
  store_violin_stamp(state, s);
  // The new stamp becomes both the selection and the settings' target, so the settings act on it
  // without another click.
  app::record_of<records::ToolState>(state).selection = kind(s.id);
  app::record_of<records::ToolState>(state).stamps.settings_target = kind(s.id);
  return s.id;
}

void store_violin_stamp(app::AppState& state, const core::ViolinStampData& stamp) { store_placed_record(state, stamp); }

bool toggle_violin_stamp(app::AppState& state, std::string_view id) {
  const auto s = load(state, id);
  if (!s) return false;
  const std::optional<core::ViolinStampData> toggled = core::toggle_violin_bow_symbol(*s);
  if (!toggled) return false;
  store_violin_stamp(state, *toggled);
  return true;
}

bool set_violin_stamp_symbol(app::AppState& state, std::string_view id, std::uint8_t symbol) {
  const auto s = load(state, id);
  if (!s) return false;
  const auto changed = core::retarget_violin_stamp(*s, symbol);
  if (!changed) return false;
  // Asking for the symbol the stamp already has still returns true, but skips the write. False
  // means the stamp is gone or core refused the symbol.
  if (*changed != *s) store_violin_stamp(state, *changed);
  return true;
}

std::optional<std::string> double_click_bow_stamp(app::AppState& state, std::uint16_t page, core::Point pos,
                                                  float page_width_px, float page_height_px, float scale) {
  if (active_tool(state) != core::Tool::BowStamp) return std::nullopt;
  std::optional<core::ViolinStampData> hit;
  {
    auto txn = state.document.markup_doc->read();
    hit = core::find_violin_stamp_at(txn, pos.x, pos.y, page, page_width_px, page_height_px, scale, 0);
  }
  // Taken before the hit is examined, so one tap can influence one double click at most, even when
  // this one lands on empty paper.
  const std::optional<records::ViolinTap> tap = std::exchange(
      app::record_of<records::ToolState>(state).stamps.last_violin_tap, std::nullopt);
  if (!hit) return place_violin_stamp(state, page, pos, kUpBow);
  // The first click already acted on this stamp. If it placed a down bow (0), the double click
  // makes it an up bow (1). If it turned an existing mark from 0 to 1, the mark is only selected,
  // since a second turn would undo the first.
  if (tap && tap->id == hit->id) {
    if (tap->created && symbol_byte(*hit) != kUpBow) set_violin_stamp_symbol(state, hit->id, kUpBow);
    app::record_of<records::ToolState>(state).selection = kind(hit->id);
    return hit->id;
  }
  if (toggle_violin_stamp(state, hit->id)) return hit->id;
  return std::nullopt;
}

}  // namespace tolvarine::client::tools
