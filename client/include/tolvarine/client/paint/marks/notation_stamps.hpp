#pragma once
// The font a notation symbol is drawn in, shared by the stamps, the notation
// toolbar and the tool's preview.

#include <string_view>

#include "tolvarine/client/paint/ink_text.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/core/records/enums.hpp"

namespace tolvarine::client::paint {

inline constexpr std::string_view kMusicFamily = ui::kSmufl;
// Words in italics; a context without this family draws them upright.
inline constexpr std::string_view kItalicFamily = "italic";

// The symbol's family at its share (`scale`) of `size` screen points.
InkFont notation_glyph_font(core::NotationSymbol symbol, float size);

}  // namespace tolvarine::client::paint
