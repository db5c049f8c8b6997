#include "tolvarine/client/tools/stamps/notation.hpp"

#include "tolvarine/core/markup/notation_symbols.hpp"

namespace tolvarine::client::tools {

namespace {

std::optional<std::string_view> symbol_name(std::uint8_t symbol) {
  if (symbol >= core::kNotationSymbolCount) return std::nullopt;
  return core::notation_symbol_info(core::NotationSymbol{symbol}).label;
}

}  // namespace

void open_notation_editor_at(app::AppState& state, std::uint16_t page, core::Point pos) {
  NotationEditorState& e = state.tools.stamps.notation;
  e.target = NotationEditorNew{};
  e.anchor = pos;
  e.page = page;
  e.shown = false;
}

std::string notation_tool_hint(const app::AppState& state) {
  if (const auto name = symbol_name(state.tools.stamps.notation.one_shot_symbol)) {
    return "\u2139 Click the score to stamp a " + std::string(*name) +
           "; then your tool comes back. Esc gives it back now.";
  }
  if (const auto name = symbol_name(state.toolbars.notation_armed)) {
    return "\u2139 Click the score to stamp a " + std::string(*name) +
           ", as often as you like. Esc or a second click on it goes back to the palette.";
  }
  return "\u2139 Click the score to open the palette of notes, rests, accidentals, dynamics and marks; "
         "double-click a mark to change it";
}

}  // namespace tolvarine::client::tools
