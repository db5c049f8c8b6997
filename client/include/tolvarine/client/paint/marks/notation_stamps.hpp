#pragma once
// The font a notation symbol is drawn in, shared by the stamps, the notation
// toolbar and the tool's preview.

#include <string_view>

#include "tolvarine/client/paint/ink_text.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/core/records/enums.hpp"

namespace tolvarine::client::paint {

inline constexpr std::string_view kMusicFamily = ui::kSmufl;
inline constexpr std::string_view kItalicFamily = ui::kItalic;

// The symbol's family at its share (`scale`) of `size` screen points.
InkFont notation_glyph_font(core::NotationSymbol symbol, float size);

// The symbol as its stamp draws it: its glyph in its family at its share of
// `size` screen points, centred by its ink on (x, y). The ink rectangle.
base::Rect notation_symbol(toolkit::Context& context, ImDrawList* layer, base::Point at, core::NotationSymbol symbol,
                           float size, toolkit::Color color);

// The symbol's face centred by its ink in `rect`: at 24 points times its
// share (at least 0.75), made smaller until it fits inside every edge by 5
// points (an eighth of a smaller rect's side), never below 2 points; a small
// sign (a dot, a double sharp) is drawn larger, until its longer side is
// half the room. The ink rectangle on the screen.
base::Rect notation_glyph_fitted(toolkit::Context& context, ImDrawList* layer, base::Rect rect,
                                 core::NotationSymbol symbol, toolkit::Color color);

}  // namespace tolvarine::client::paint
