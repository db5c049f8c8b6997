#pragma once
// The tie tolerances of a page, chosen once before its staves are read from
// the music font its note heads are set in and the program that made it.

#include <optional>
#include <string_view>

#include "voices/ties.hpp"

namespace tolvarine::score_reader {

// `head_font`: the font of the page's first note head set in a font;
// `outline_family`: the font recognised from the page's path-drawn glyphs;
// `producer`: the document's producer text (tested case-sensitively; font
// names are tested lower-cased).
TiePreset choose_tie_preset(std::optional<std::string_view> head_font, std::optional<std::string_view> outline_family,
                            std::string_view producer);

inline TieStyle choose_tie_style(std::optional<std::string_view> head_font,
                                 std::optional<std::string_view> outline_family, std::string_view producer) {
  return tie_style(choose_tie_preset(head_font, outline_family, producer));
}

}  // namespace tolvarine::score_reader
