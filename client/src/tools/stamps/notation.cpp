/*
 * Stamps notation symbols on the page, either once with a one-shot symbol that can hand an earlier
 * tool back, or repeatedly with a symbol held in the toolbar's state. armed_notation_step draws
 * the ghost, takes the click and passes it to the matching stamping function; both of these end in
 * write_notation_stamp, which stores, remembers and selects the stamp. Where both symbols are
 * armed, the one-shot goes first.
 */
#include "tolvarine/client/tools/stamps/notation.hpp"

#include <utility>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/cursors/cursors.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/core/markup/notation_symbols.hpp"
#include "tolvarine/core/markup/placement.hpp"

namespace tolvarine::client::tools {

namespace {

// A byte at or past the symbol count reads as no symbol, so the stored bytes need no separate flag
// for being armed.
std::optional<core::NotationSymbol> symbol_of(std::uint8_t symbol) {
  if (symbol >= core::kNotationSymbolCount) return std::nullopt;
  return core::NotationSymbol{symbol};
}

std::optional<std::string_view> symbol_name(std::uint8_t symbol) {
  if (const auto s = symbol_of(symbol)) return core::notation_symbol_info(*s).label;
  return std::nullopt;
}

std::string stamp_symbol(app::AppState& state, std::uint16_t page, core::Point pos, core::NotationSymbol symbol) {
  auto stamp = new_stamp_record<core::NotationStampData>(state, page, pos);
  stamp.symbol = symbol;
  return write_notation_stamp(state, stamp);
}

}  // namespace

void open_notation_editor_at(app::AppState& state, std::uint16_t page, core::Point pos) {
  records::NotationEditorState& e = app::record_of<records::ToolState>(state).stamps.notation;
  e.target = records::NotationEditorNew{};
  e.anchor = pos;
  e.page = page;
  // The flags start false and the cells empty, so nothing of an earlier opening carries over to
  // the new target.
  e.shown = false;
  e.opening_press = false;
  e.cells.reset();
}

std::string write_notation_stamp(app::AppState& state, const core::NotationStampData& stamp) {
  auto& d = state.document;
  // The local copy is kept in a room too: the editor and the double click
  // look stamps up there.
  d.markup.notation_stamps.insert_or_assign(stamp.id, core::unrotated_record(stamp));
  // The undo manager can merge edits that follow closely on each other; stopping the capture
  // before and after the write makes the stamp an undo step of its own.
  d.markup_undo->stop_capturing();
  core::store_record_in_doc(*d.markup_doc, core::markup_maps::notation_stamps, stamp.id, stamp);
  d.markup_undo->stop_capturing();
  // The settings file is saved at once; a failed save leaves the list in
  // memory and is tried again with the next save.
  (void)core::remember_notation_symbol(state.history, stamp.symbol);
  const core::MarkupKind item{core::MarkupVariant::NotationStamp, stamp.id};
  app::record_of<records::ToolState>(state).selection = item;
  app::record_of<records::ToolState>(state).stamps.settings_target = item;
  return stamp.id;
}

std::optional<core::NotationSymbol> one_shot_notation(const app::AppState& state) {
  return symbol_of(app::record_of<records::ToolState>(state).stamps.notation.one_shot_symbol);
}

std::optional<core::NotationSymbol> held_notation(const app::AppState& state) {
  return symbol_of(app::record_of<records::ToolbarState>(state).notation_armed);
}

std::optional<std::string> stamp_armed_notation(app::AppState& state, std::uint16_t page, core::Point pos) {
  const auto symbol = one_shot_notation(state);
  // Under the editing lock nothing is disarmed: the one-shot symbol stays for a later click.
  if (!symbol || editing_locked(state)) return std::nullopt;
  std::string id = stamp_symbol(state, page, pos, *symbol);
  records::NotationEditorState& e = app::record_of<records::ToolState>(state).stamps.notation;
  // Disarmed only once the stamp is written. 255 also marks the return tool as unset, and the
  // exchange below uses that tool up so that it is applied once.
  e.one_shot_symbol = 255;
  // The tool comes back as the toolbar armed it, past the tool-change check,
  // so the new stamp stays selected.
  if (const std::uint8_t back = std::exchange(e.one_shot_return_tool, 255); back != 255)
    app::record_of<records::ToolState>(state).active_tool = app::record_of<records::ToolState>(state).previous_tool =
        back;
  return id;
}

std::optional<std::string> stamp_held_notation(app::AppState& state, std::uint16_t page, core::Point pos) {
  const auto symbol = held_notation(state);
  if (!symbol || active_tool(state) != core::Tool::NotationStamp || editing_locked(state)) return std::nullopt;
  std::string id = stamp_symbol(state, page, pos, *symbol);
  // Writing the stamp selected it; the held symbol drops the selection again, while
  // settings_target still names the stamp.
  app::record_of<records::ToolState>(state).selection.reset();
  return id;
}

bool armed_notation_step(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas) {
  if (active_tool(state) != core::Tool::NotationStamp) return false;
  const bool one_shot = one_shot_notation(state).has_value();
  if (!one_shot && !held_notation(state)) return false;
  // The ghost is drawn in each frame with a symbol armed, not just in the one with the click, so
  // it comes before the click test.
  notation_ghost(state, context, canvas);
  const auto n = page_click(canvas);
  if (!n) return false;
  const auto id = one_shot ? stamp_armed_notation(state, canvas.page_index, *n)
                           : stamp_held_notation(state, canvas.page_index, *n);
  return id.has_value();
}

std::string notation_tool_hint(const app::AppState& state) {
  // The checks follow the order of armed_notation_step, so the hint names the symbol that a click
  // would stamp.
  if (const auto name = symbol_name(app::record_of<records::ToolState>(state).stamps.notation.one_shot_symbol)) {
    return "\u2139 Click the score to stamp a " + std::string(*name) +
           "; then your tool comes back. Esc gives it back now.";
  }
  if (const auto name = symbol_name(app::record_of<records::ToolbarState>(state).notation_armed)) {
    return "\u2139 Click the score to stamp a " + std::string(*name) +
           ", as often as you like. Esc or a second click on it goes back to the palette.";
  }
  return "\u2139 Click the score to open the palette of notes, rests, accidentals, dynamics and marks; "
         "double-click a mark to change it";
}

}  // namespace tolvarine::client::tools
