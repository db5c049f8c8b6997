#pragma once
// The page pass: one page's primitives turned into its staves, tablature
// staves, classified glyphs with the staff each belongs to, beams, words,
// tuplet marks, ottava marks and volta brackets. Everything is in page points,
// y growing downward (a primitive's x times the page width, its y and sizes
// times the page height, each at least 1).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "page/pass_records.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {

// The enclosing ring or box of a digit read as a string number, page fractions.
struct SymbolCircle {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  friend bool operator==(const SymbolCircle&, const SymbolCircle&) = default;
};

// One shown glyph with its notation symbol.
struct PageSymbol {
  std::optional<std::size_t> staff;    // index into the pass's staves
  std::optional<SymbolCircle> circle;  // set for a digit read as a string number
  std::size_t glyph = 0;               // index into the primitives' glyphs
  GlyphSymbol symbol;
  friend bool operator==(const PageSymbol&, const PageSymbol&) = default;
};

// A filled band shaped like a beam: the x and middle y of each upright end
// and the mean vertical thickness.
struct BeamBand {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float thickness = 0;
  friend bool operator==(const BeamBand&, const BeamBand&) = default;
};

// A word of the page's text, or a single letter or digit glyph.
struct PageWord {
  std::optional<std::size_t> glyph;  // set for a word made of one glyph
  std::string text;
  std::uint64_t group = 0;  // 0 when made by the page pass
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float size = 0;              // font size
  float baseline = 0;          // y of the baseline
  std::uint8_t whole_run = 0;  // 1 for a whole text run
  std::uint8_t italic = 0;     // 1 for a run set in an italic or oblique font
  std::uint32_t font = 0;      // the run's text font (`text_font`), 0 for a glyph
  friend bool operator==(const PageWord&, const PageWord&) = default;
};

// What a tuplet number governs: a bracket, or one of the pass's beams.
struct TupletSpan {
  enum class Kind : std::uint8_t { Bracket, Beam };
  Kind kind = Kind::Bracket;
  std::size_t beam = 0;  // index into the pass's beams, for Beam
  friend bool operator==(const TupletSpan&, const TupletSpan&) = default;
};

// A tuplet number tied to the bracket or beam of the notes it governs: what
// the page pass finds and what the staff reader reads. The staff reader sees
// it through the accessors below.
struct TupletMark {
  TupletSpan span;
  std::optional<std::size_t> word;  // index into the pass's words
  std::vector<std::size_t> glyphs;
  std::size_t staff = 0;
  float from_x = 0, to_x = 0;            // ends of the bracket or beam (first and last stem of a beam's part)
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the number's box
  float cx = 0, cy = 0;                  // the number's reference point
  std::uint8_t known_ratio = 0;
  std::uint8_t m = 0;
  std::uint8_t shown_ratio = 0;  // 1 where the number shows both counts ("3:2")
  bool above = false;
  bool lilypond_or_musescore = false;
  std::uint8_t n = 0;
  friend bool operator==(const TupletMark&, const TupletMark&) = default;

  // The beam whose stems the tuplet's chords hang from, for a beam mark.
  std::optional<std::size_t> group() const {
    if (span.kind != TupletSpan::Kind::Beam) return std::nullopt;
    return span.beam;
  }
  // The ratio n:m is usable.
  bool valid() const { return known_ratio != 0 && m != 0; }
  // The stem direction of the tuplet's notes, 1 up and 0 down: the number
  // stands on their stem side, above the notes for stems up.
  std::uint8_t direction() const { return above ? 1 : 0; }
  // The number stands at the stem ends of its notes: over a beam, or at a
  // bracket LilyPond and MuseScore set on the stem side.
  bool stem_side() const { return span.kind == TupletSpan::Kind::Beam || lilypond_or_musescore; }
};

// The page pass's own ottava record lives in `page`: the staff reader's
// input of the same name (staff/page_marks.hpp) is that record.
namespace page {

using TupletMark = score_reader::TupletMark;

// An ottava mark with its staff and extent.
struct OttavaLine {
  std::optional<std::size_t> word;   // index into the pass's words
  std::optional<std::size_t> glyph;  // the ottava glyph
  std::size_t staff = 0;
  float x0 = 0, x1 = 0;
  bool resolved = false;
  // Resolved: +octaves above the staff, -octaves below. Otherwise the
  // direction: 0 above, 1 below, 2 unknown.
  std::int8_t shift = 2;
  friend bool operator==(const OttavaLine&, const OttavaLine&) = default;
};

// A staff of a page under an ottava line that the program drew no line over
// (x as fractions of the page's width).
struct CoveredStaff {
  std::size_t staff = 0;
  float x0 = 0, x1 = 0;
  std::int8_t shift = 0;
  friend bool operator==(const CoveredStaff&, const CoveredStaff&) = default;
};

// An ottava line that reaches the end of a page's last system and runs on
// over the next page: its staff's place in the system and the system's
// staves, its height over the staff's top and its shift. `unmarked`: the
// staves of the page's last systems that show no line, which the line covers
// only where the next page shows it run on.
struct OpenOttava {
  std::size_t place = 0, staves = 0;
  float height = 0;
  std::int8_t shift = 0;
  std::vector<CoveredStaff> unmarked;
  friend bool operator==(const OpenOttava&, const OpenOttava&) = default;
};

}  // namespace page

// A first or second ending.
struct VoltaBracket {
  std::vector<std::uint8_t> passes;       // ascending, each 1 to 9; none for a bracket run on from the system before
  std::vector<std::size_t> label_glyphs;  // left to right
  std::size_t staff = 0;
  float x0 = 0;     // the hook
  float x1 = 0;     // right end
  float y = 0;      // top of the hook
  float space = 0;  // the staff's space
  bool closed = false;
  friend bool operator==(const VoltaBracket&, const VoltaBracket&) = default;
};

struct PagePass {
  std::vector<StaffLines> staves;      // five-line staves (and one-line ones on MuseScore pages), by top
  std::vector<StaffLines> tab_staves;  // six-line staves
  // Evenly spaced rows no staff could be made of: staves whose lines other
  // marks hide or cross, their music not read.
  std::vector<StaffLines> lost_staves;
  std::vector<PageSymbol> symbols;  // one per glyph, in glyph order
  std::vector<BeamBand> beams;
  std::vector<PageWord> words;
  std::vector<TupletMark> tuplets;
  std::vector<page::OttavaLine> ottavas;
  std::vector<page::OpenOttava> ottavas_open;  // the lines running on over the next page
  // The staves of the last page a line run on over this page covers.
  std::vector<page::CoveredStaff> ottavas_last_page;
  std::vector<VoltaBracket> voltas;
  // The input; the pass must not outlive it.
  const PagePrimitives* primitives = nullptr;
  std::array<float, 2> page_size{1, 1};  // w and h in points, each at least 1

  // The glyph of a symbol, none for an index outside the glyph list.
  const TextGlyph* glyph_of(const PageSymbol& s) const {
    if (!primitives || s.glyph >= primitives->glyphs.size()) return nullptr;
    return &primitives->glyphs[s.glyph];
  }
};

// How far y lies from a staff's lines: 0 between them.
inline float staff_band_distance(const StaffLines& s, float y) {
  return y < s.top ? s.top - y : (y > s.bottom ? y - s.bottom : 0.0f);
}

// Whether a line across a staff's lines, a bar line, stands between x0 and
// x1 (points).
bool bar_line_between(const PagePass& pass, const StaffLines& s, float x0, float x1);

// The staff at a point: the staves whose lines, widened by `vertical` spaces
// above and below and by `left` and `right` spaces at the ends, hold the
// point strictly; of those the one nearest in height (0 inside), the first
// on ties.
std::optional<std::size_t> staff_near(const std::vector<StaffLines>& staves, float x, float y, float vertical,
                                      float left, float right);
inline std::optional<std::size_t> staff_near(const PagePass& pass, float x, float y, float vertical, float left,
                                             float right) {
  return staff_near(pass.staves, x, y, vertical, left, right);
}

// A filled four-point shape read as a beam band: two upright ends at least
// two or three points apart, between `thinnest` (a point) and 6 points thick
// (more on large pages).
std::optional<BeamBand> beam_of_quad(const FracQuad& quad, float w, float h, float thinnest = 1);
// The thinnest a beam band is on a page of these staves: a point, or, where
// a staff is set smaller than that allows (a staff magnified down beside
// others, whose beams are thinner), 0.3 of its space, never under 0.6.
float thinnest_beam(const std::vector<StaffLines>& staves);
// The filled shapes read as bars, in shape order, except the flat, thin and
// short ones on a staff (no thicker than 0.18 space, at most 3 spaces long):
// ledger lines drawn as shapes.
std::vector<BeamBand> filled_bar_candidates(std::span<const FracQuad> quads, float w, float h,
                                            const std::vector<StaffLines>& staves);
// The filled shapes read as bars, unchanged, in shape order.
std::vector<FracQuad> bar_quads(std::span<const FracQuad> quads, float w, float h, float thinnest = 1);

// staff_near over the staves whose `eligible` flag is set (a flag for every
// staff; a staff without one is not eligible).
std::optional<std::size_t> staff_near_masked(const std::vector<StaffLines>& staves, float x, float y, float vertical,
                                             float left, float right, const std::vector<bool>& eligible);
// staff_near over the staves other than `reference` on the side of it that
// `reference_y` lies on: below its bottom line, the staves whose top is
// below that line; otherwise the others.
std::optional<std::size_t> staff_near_across(const std::vector<StaffLines>& staves, float x, float y, float vertical,
                                             float left, float right, std::size_t reference, float reference_y);

// Sorts entries that name a glyph (`glyph`, an index into `glyphs`) by the
// glyph's x under the total order of floats, keeping the order of equals.
template <typename Entry>
void sort_items_by_glyph_x(std::vector<Entry>& entries, std::span<const TextGlyph> glyphs) {
  base::sort_stable(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    return base::total_less(glyphs[a.glyph].x, glyphs[b.glyph].x);
  });
}

// (x * sx, y * sy, size * sy / 4) of every glyph of the page whose symbol
// (`symbols`, one per glyph, as the page pass classifies them) is a
// percussion clef: where a one-line staff's clef stands and its space.
std::vector<std::array<float, 3>> percussion_clef_marks(std::span<const TextGlyph> glyphs,
                                                        std::span<const GlyphSymbol> symbols, float sx, float sy);

// The page pass over one page. Never fails; an empty page gives empty lists.
PagePass run_page_pass(const PagePrimitives& primitives);

}  // namespace tolvarine::score_reader
