/*
 * Offers recently used notation symbols as a row of swatches and lets one be held for repeated
 * stamping. The list comes from the settings, the row draws it and reports a clicked symbol, and
 * the apply function turns that click into a change of the toolbar state. Drawing leaves the held
 * symbol alone, so a new choice shows once the caller passes it back in as held.
 */
#include "tolvarine/client/chrome/tool_settings/recent_notations.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <string>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/paint/marks/notation_stamps.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/stamps/notation.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/gradients.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/markup/notation_symbols.hpp"
#include "tolvarine/core/markup/placement.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::chrome {

using core::NotationSymbol;

std::vector<NotationSymbol> recent_notations(const app::AppState& state) {
  std::vector<NotationSymbol> out = core::notation_palette_keys(
      app::record_of<core::LoadedSettings>(state).config.notation_recent);
  // With no usable recent symbols, four stock ones stand in so that the row has something to
  // offer.
  if (out.empty())
    out = {NotationSymbol::Staccato, NotationSymbol::Natural, NotationSymbol::Sharp, NotationSymbol::Flat};
  return out;
}

std::optional<NotationSymbol> recent_notation_row(toolkit::Context& context, std::span<const NotationSymbol> symbols,
                                                  std::optional<NotationSymbol> held) {
  std::optional<NotationSymbol> result;
  const core::AppTheme theme = ui::effective_app_theme(context);
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const NotationSymbol symbol = symbols[i];
    if (i > 0) ImGui::SameLine(0, 2);
    // Named after the symbol and not its position, so the widget keeps its identity when the order
    // changes. A symbol listed twice would produce the same name twice.
    const std::string name = "notation_tool:recent:" + std::string(core::variant_name(symbol));
    const ui::Response r = ui::add_widget(name, {26, 26}, ui::Sense::Click);
    register_rect(context, name, r.rect);
    const bool is_held = held == symbol;
    // Both animations are seeded with the widget id, and the differing strings keep hover and held
    // progress apart. They are advanced even when the swatch is not painted.
    const float h = ui::animate_bool(context, ImHashStr("hover", 0, r.id), r.hovered, 0.12f);
    const float a = ui::animate_bool(context, ImHashStr("held", 0, r.id), is_held, 0.18f);
    if (r.visible && ui::painter_visible()) {
      const toolkit::Rect body{r.rect.left + 1, r.rect.top + 1, r.rect.right - 1, r.rect.bottom - 1};
      // Tests the animated amount, not is_held, so the glow fades out after release. At a = 0.5
      // the glow and border are drawn at half strength, and the plain hover tint waits until a is
      // back to 0.
      if (a > 0) {
        const auto [top, bottom] = ui::accent_glow_color(theme, h);
        for (auto& shape : ui::gradient_rect_mesh(body, 6, scaled_color(top, a), scaled_color(bottom, a)))
          context.paint(std::move(shape));
        context.paint({toolkit::RectShape{body, {6, 6, 6, 6}, {}, {1, scaled_color(selected_border_color(theme), a)}}});
      } else if (h > 0) {
        context.paint({toolkit::RectShape{
            body, {6, 6, 6, 6}, scaled_color(ui::palette(ui::PaletteRow::Accent, theme), 0.14f * h), {}}});
      }
      paint::notation_glyph_fitted(context, nullptr, body, symbol, swatch_color(theme, is_held, r.hovered));
    }
    ui::hand_cursor_if(r.hovered);
    chrome_tooltip(context, r, core::notation_symbol_info(symbol).label, "",
                   is_held ? "Each click on the score stamps it. Click again or press Esc to go back to the palette."
                           : "Hold it: then every click on the score stamps it, no palette.");
    if (r.clicked) result = symbol;
  }
  return result;
}

void apply_recent_notation_choice(app::AppState& state, NotationSymbol symbol) {
  auto& held = app::record_of<records::ToolbarState>(state).notation_armed;
  // This comes before the lock check on purpose: a held symbol can be put down while editing is
  // locked, but a new one cannot be picked up.
  if (tools::held_notation(state) == symbol) {
    held = records::kNoParkedTool;
    return;
  }
  if (tools::editing_locked(state)) return;
  held = static_cast<std::uint8_t>(symbol);
  auto& e = app::record_of<records::ToolState>(state).stamps.notation;
  // Arming a symbol also closes the notation editor and drops its cells. Putting one down, or
  // being refused by the lock, leaves both untouched.
  e.target = records::NotationEditorClosed{};
  e.cells.reset();
}

}  // namespace tolvarine::client::chrome
