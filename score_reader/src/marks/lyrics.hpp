#pragma once
// The sung text under the staves of a page: its words cut into syllables,
// one line per verse, with hyphens, extender lines and the note each
// syllable is sung on.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The page's syllables by staff, verse and left edge. `notation` holds the
// page's staves, tablature staves, measures with their music and engraver.
std::vector<Syllable> read_lyrics(const PagePrimitives& page, const PageNotation& notation);

// More than half of the words are chord names ("C", "G7", "Am", "N.C.").
bool is_chord_line(const std::vector<std::string_view>& words);

// The text holds an ASCII digit outside a leading verse label ("1.", "2a)").
bool has_stray_digit(std::string_view text);

// The note of `staff` sung at x: the head of the nearest onset of the bar
// that holds x, when x lies within 0.4 of the gap to the neighbouring onset
// (within `tolerance` of a lone onset); none otherwise.
std::optional<NoteRef> find_syllable_note(const std::vector<Measure>& measures, std::size_t staff, float x,
                                          float tolerance);

}  // namespace tolvarine::score_reader
