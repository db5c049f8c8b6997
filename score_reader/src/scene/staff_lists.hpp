#pragma once
// Every staff's list of symbols, sorted left to right, from the glyphs set
// in fonts, the words that stand for symbols and the glyphs drawn as paths;
// which staves are drawn as paths, the page's outline family, and the curves
// each staff is handed as tie and slur candidates. Page points, y down.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "page/page_pass.hpp"
#include "scene/context.hpp"
#include "scene/staff_symbols.hpp"
#include "staff/read_staff.hpp"

namespace tolvarine::score_reader {

struct StaffLists {
  StaffSymbolLists symbols;                        // one list per staff of the pass
  std::vector<bool> drawn_as_paths;                // per staff
  std::vector<bool> clef_drawn;                    // per staff: a clef drawn as paths was read
  std::optional<std::string> outline_family;       // the music font of the page's path-drawn glyphs
  std::vector<std::vector<TieCurve>> curves;       // per staff
  std::vector<std::vector<CurveEnds>> curve_ends;  // per staff, paired with `curves`
};

// The head font of a page: the font of the first note head of the pass set
// in a font; none when no head is.
std::optional<std::string> page_head_font(const PagePass& pass);

// A head placed on a staff more than six spaces above or below its lines:
// the staff, its left and right edge and its baseline, points.
struct StrayHead {
  std::size_t staff = 0;
  float x0 = 0, x1 = 0, y = 0;
  friend bool operator==(const StrayHead&, const StrayHead&) = default;
};
std::vector<StrayHead> stray_heads(const PagePass& pass);

// An accidental matched in an outline family far above the staff with a
// weak score is a stray shape: more than 1.5 spaces above the top line under
// a score of 0.8 for abcm2ps (on any page), more than 2 spaces under 0.65
// for the other families on pages without text. On MuseScore and LilyPond
// pages (`musescore_or_lilypond`) one more than a space above the top line
// is dropped when `stray` says it belongs to no note (asked only then: it
// walks the page's shapes).
bool accidental_above_dropped(std::string_view family, const PagePrimitives& page, float y, float score,
                              const StaffLines& staff, bool musescore_or_lilypond = false,
                              const std::function<bool()>& stray = {});

// The first and last of the eight columns of a coverage print with a bit
// set; none for an empty print.
std::optional<std::pair<unsigned, unsigned>> filled_columns(const CoveragePrint& print);

// Per staff: no notation symbol of its list lies at or right of its left end
// within four spaces of its lines, and some outline shape centred in that
// band is recognised as a music glyph.
std::vector<bool> staff_drawn_as_paths(const PagePass& pass, const StaffSymbolLists& lists,
                                       std::span<const ShapeRecord> shapes);

// The lists of every staff. `words` is the scene's working word list and
// `fingering_glyphs` the glyphs that became fingerings; the line-start
// symbols of a TuxGuitar page are kept in `line_starts` for the next system.
StaffLists build_staff_lists(const PagePass& pass, std::span<const PageWord> words,
                             std::span<const std::size_t> fingering_glyphs, std::vector<LineStartSymbol>& line_starts);

// The symbols of every staff's list that no font glyph shows: the glyphs
// drawn as paths, the rests filled as rectangles and the words that stand
// for symbols (a time signature set in a text font), as they enter the
// lists, one list per staff of the pass.
StaffSymbolLists drawn_staff_symbols(const PagePass& pass, std::span<const PageWord> words,
                                     std::span<const std::size_t> fingering_glyphs);

}  // namespace tolvarine::score_reader
