#pragma once
// Parts of the staves' symbol lists that the scene makes itself: plain words
// that stand for symbols (an octave 8 under a clef, capella's dots, time
// signatures set as text), the G clef of a staff drawn as paths that shows
// none, and the repairs of two engravers' drawings (abcm2ps's stacked
// eighth-rest hooks and grace notes, and both its and TuxGuitar's stacked
// flags). Page points, y down.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "notation/coordinate_index.hpp"
#include "notation/staff_input.hpp"
#include "page/page_pass.hpp"
#include "page/staff_systems.hpp"
#include "scene/context.hpp"

namespace tolvarine::score_reader {

using StaffSymbolLists = std::vector<std::vector<StaffSymbol>>;

// Adds the symbols that plain words (not made from a glyph) stand for to the
// lists of their staves (one list per staff of the pass). `words` is the
// scene's working word list.
void add_word_symbols(const PagePass& pass, std::span<const PageWord> words, StaffSymbolLists& lists);

// A G clef at the left end of every staff drawn as paths that has none drawn.
void add_default_clefs(const PagePass& pass, const std::vector<bool>& drawn_as_paths,
                       const std::vector<bool>& clef_drawn, StaffSymbolLists& lists);

// TuxGuitar shows the clef, key and time signature only where they change:
// a staff drawn as paths whose start holds at least two symbols left of its
// first note or rest gives the line-start symbols (kept in the context,
// relative to the staff in spaces); one that shows fewer gets copies of the
// kept ones, a tenth of a space right of where they were.
void carry_line_start_symbols(const PagePass& pass, const std::vector<bool>& drawn_as_paths,
                              std::vector<LineStartSymbol>& kept, StaffSymbolLists& lists);

// abcm2ps draws a sixteenth, thirty-second or sixty-fourth rest as eighth
// rests stacked in a chain (each 0.7 to 1.3 spaces lower, at most 0.6 left
// or 0.1 right of the one above): the chain becomes its first piece with the
// shorter value. The list is sorted by x.
void merge_stacked_rests(std::vector<StaffSymbol>& list, float space);
// Whether `lower` is the hook of a rest drawn under `upper` (both read as
// eighth rests): 0.7 to 1.3 spaces lower, left of it or a little right.
bool next_rest_hook(const StaffSymbol& upper, const StaffSymbol& lower, float space);
// Moves into a staff's list the hooks that go on down a chain of its own
// from another staff's list: a rest set low in the gap between two staves
// has its lower hooks nearer the staff below. `lists` are the staves' lists,
// `staves` the staves in the same order.
void join_rest_hooks_across_staves(StaffSymbolLists& lists, std::span<const StaffLines> staves);

// TuxGuitar and abcm2ps draw a flag of several hooks as single flags of one direction
// stacked within 0.2 spaces horizontally and each less than a space from the
// next, in whatever order the list holds them: the stack becomes its hook at
// the stem's tip with the stack's count.
void merge_stacked_flags(std::vector<StaffSymbol>& list, float space);

// The page's vertical strokes with their indexes in the order of their x, so
// that the strokes near a symbol are found in a window of x rather than over
// the whole page. A stroke at no number x is in no window.
class StrokesByX {
 public:
  explicit StrokesByX(std::span<const PageStroke> strokes);
  std::span<const PageStroke> strokes() const { return strokes_; }
  // The indexes of the strokes with lo < x < hi, in page order.
  void between(float lo, float hi, std::vector<std::uint32_t>& out) const { by_x_.between(lo, hi, out); }
  // `f(index)` for each stroke with lo < x < hi, in the order of x.
  template <class F>
  void each_between(float lo, float hi, F f) const {
    by_x_.each_between(lo, hi, f);
  }

 private:
  std::span<const PageStroke> strokes_;
  CoordinateIndex by_x_;
};

// abcm2ps draws a breve as a whole head between two short vertical strokes
// hugging its sides: a whole head with such a stroke within a quarter of a
// space of each side, both reaching past its middle by 0.4 spaces up and down
// and shorter than 2.5 spaces (a bar line or a stem is longer), becomes a
// breve. The last note of a tune it draws square, with no head: two strokes
// of the same span (1.2 to 2.5 spaces long, 1.5 to 2.5 spaces apart) joined
// by two horizontal rules 0.6 to 1.2 spaces apart around their middle, each
// reaching from one stroke to the other; such a square, between the staff's
// ends, becomes a breve head at its middle; one whose right side runs on down
// a space or so further, as a stem, a longa head. `strokes`: the page's
// vertical strokes (indexed by x), `rules` its horizontal lines, both in
// points. The list is sorted by x and stays so.
void read_drawn_breves(std::vector<StaffSymbol>& list, const StrokesByX& strokes, std::span<const HorizontalLine> rules,
                       const StaffLines& staff);

// A breve head with a stroke from it as long as a stem, down or up from
// either edge, is a longa's (MuseScore draws a longa as the breve's head and
// a stem). `strokes`: the page's vertical strokes, in points.
void read_longas(std::vector<StaffSymbol>& list, std::span<const PageStroke> strokes, float space);

// abcm2ps draws a quarter-tone sharp as strokes and a quarter-tone flat as a
// flat turned round, which no outline reads: an upright stroke of two or
// three spaces just left of a head, from above it to below it, that is no
// stem (over a head and ending at it) and no flat's (at its edge), is such a
// sign, and an unknown symbol is set there: its bar is refused, not read a
// quarter tone off. `strokes`: the page's vertical strokes, in points,
// indexed once for the page's every staff (above). The list is sorted by x
// and stays so.
void mark_drawn_quarter_tones(std::vector<StaffSymbol>& list, const StrokesByX& strokes, float space);

// abcm2ps draws a grace note as a grace head shape with a stem and a flag
// narrower than the flags of its notes, which no template reads. Each grace
// head gets the small black head a grace head set in a font gets (0.6 of its
// height, where the stem chords read it as a cue-sized chord), and an unread
// shape that starts at the free end of the head's stem (`strokes`: the page's
// vertical strokes, points) is the grace's flag and is ignored, a grace's
// value not counting. The list is sorted by x and stays so.
void read_drawn_grace_notes(std::vector<StaffSymbol>& list, std::span<const PageStroke> strokes, float space);

}  // namespace tolvarine::score_reader
