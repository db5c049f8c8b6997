#pragma once
// What the mark readers of a page share: the page's aspect, the staff a mark
// belongs to, and the character codes of the glyphs they read. Positions are
// page fractions (x of the width, y of the height, downwards).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// Page height over page width; 1 when the width is not positive.
float page_aspect(const PagePrimitives& page);

// Vertical distance of y from a staff's band: 0 between its top and bottom
// lines, else the distance to the nearer of them.
float band_distance(const Staff& staff, float y);

// The staff of a mark at (x, y): the first staff whose x range, widened by
// `margin` on both sides, holds x; a later staff that also holds x replaces it
// when its band is strictly nearer y. None when no staff holds x.
std::optional<std::size_t> mark_staff(const std::vector<Staff>& staves, float x, float y, float margin);

// A glyph's font name in lower case (base::to_lower), kept for the name met
// last on the thread: the mark readers ask at every glyph of a page, and a
// page shows most of its glyphs in one or two fonts.
std::string lower_font_name(std::string_view font);

// The code point of a glyph name "uni" followed by one to eight hexadecimal
// digits (after an optional "+") that form a Unicode scalar value.
std::optional<std::uint32_t> uni_name_code(std::string_view name);

// The SMuFL code point of a glyph: its Unicode value when that lies in the
// Private Use Area, else the code its glyph name spells as "uni..." (which
// also covers the Private Use Area names of fonts that are no music font).
std::optional<std::uint32_t> smufl_code_point(const TextGlyph& glyph);

// The character a glyph of a text music font shows: its Unicode value, or,
// when that is missing or a control character, its raw code read as Mac OS
// Roman (none for codes above 255). With `symbol_block` the characters
// U+F020 to U+F0FF and U+FFFD are read through the code as well (the former
// by their low byte).
std::optional<std::uint32_t> text_font_char(const TextGlyph& glyph, bool symbol_block);

// The text without the white space (by Unicode) at both ends.
std::string_view trim_white_space(std::string_view text);

// The head of a read bar a mark points to, as the reading names it.
inline NoteRef note_ref(std::size_t measure, std::size_t note) {
  return NoteRef{static_cast<std::uint64_t>(measure), static_cast<std::uint64_t>(note)};
}

// The read music of a bar; null when the bar was not read.
inline const MeasureMusic* read_music(const Measure& m) { return m.music ? &*m.music : nullptr; }

}  // namespace tolvarine::score_reader
