#pragma once
// The tie tolerances of a page, chosen once before its staves are read from
// the music font its note heads are set in and the program that made it.

#include <optional>
#include <string_view>

#include "tolvarine/score_reader/engraver/profile.hpp"
#include "voices/ties.hpp"

namespace tolvarine::score_reader {

// `head_font`: the font of the page's first note head set in a font;
// `outline_family`: the font recognised from the page's path-drawn glyphs;
// `engraver`: the page's engraver profile (font names are tested lower-cased).
TiePreset choose_tie_preset(std::optional<std::string_view> head_font, std::optional<std::string_view> outline_family,
                            const EngraverProfile& engraver);

inline TieStyle choose_tie_style(std::optional<std::string_view> head_font,
                                 std::optional<std::string_view> outline_family, const EngraverProfile& engraver) {
  return tie_style(choose_tie_preset(head_font, outline_family, engraver));
}

}  // namespace tolvarine::score_reader
