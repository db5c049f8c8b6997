#pragma once
// The form of a page: repeat barlines (drawn with dots, or as repeat
// glyphs), volta brackets, and the jump marks (segno, coda, To Coda, Fine,
// D.C. and D.S. with their al Fine and al Coda forms).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "notation/staff_input.hpp"
#include "page/page_pass.hpp"
#include "pdf/vertical_lines.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// A text of the page as the jump test reads it: page fractions, the font
// as a name shared by the texts shown in it (none when no font is known),
// and a style byte (1 for italic or oblique).
struct TextEntry {
  std::string text;
  float x0 = 0, x1 = 0;
  float size = 0;
  std::optional<std::string> font;
  std::uint8_t style = 0;
};

// The page's texts in content order, each with the font of the text box
// shown at the same place.
std::vector<TextEntry> page_text_entries(const PagePrimitives& page);

// The ASCII letters of a text in lower case, every other character dropped.
std::string letters_lower(std::string_view text);

// Whether a jump mark stays: a Coda or Fine mark is dropped when a text over
// it spells its word and that text's font, style and size (within 0.005) are
// shared by three or more texts of the page, as body text is; the page's
// other form words (To Coda, D.C. al Fine...) are not counted.
bool keep_jump_mark(std::span<const TextEntry> texts, const JumpMark& mark);

// The centre of every repeat dot on each staff (a Dot, or the repeat-dot
// glyph by code point or name) well inside the staff's lines, in symbol
// order: one list a staff.
std::vector<std::vector<PagePoint>> repeat_dots(const PagePass& pass);

// The x of every line that spans the staff's height.
std::vector<float> staff_spanning_lines(std::span<const StemLine> lines, const StaffLines& staff);

// Sorts repeat bars by staff, then by x under the total order of floats;
// equal bars keep their order.
void sort_form_refs(std::vector<RepeatBar>& bars);

// `bar_lines`: the page's bar lines in points (x, top, bottom). `staff_symbols`
// (one list per staff, page points) adds the repeat dots drawn as paths, such
// as abcm2ps's pair of dots in one outline. Positions in the result are
// fractions of the page width.
PageForm read_page_form(const PagePass& pass, std::span<const StemLine> bar_lines,
                        std::span<const std::vector<StaffSymbol>> staff_symbols = {});

// Gives each bracket run on from the system before (read without passes)
// the passes of the bracket it continues: the last of that system's, when it
// reaches its staff's right end open; `open` holds those of the page before's
// last system and is left with this page's. A bracket that continues none is
// dropped. `staves` are the page's, in fractions of the page.
void continue_voltas(std::vector<VoltaMark>& voltas, std::span<const Staff> staves, std::vector<std::uint8_t>& open);

// Moves each end repeat standing at the right edge of a stretch that holds
// nothing on any staff of its system, right after a bar that holds music, to
// the bar line before the stretch: LilyPond sets the next bar's opening grace
// notes and clef changes after the plain bar line, and the repeat sign past
// them. A repeat that also starts one keeps its start where it stands.
// `measures` and `staves` are the page's, in fractions of the page.
void close_repeats_before_empty_stretches(PageForm& form, std::span<const Measure> measures,
                                          std::span<const Staff> staves);

}  // namespace tolvarine::score_reader
