#pragma once
// The engraver of a page. `EngraverProfile` is told once per page from the
// page's producer text (and, for unlabelled abcm2ps pages, from its paths)
// and handed down with the page's primitives: it carries the switches and
// thresholds of the rules that follow that program's drawing habits. Rules
// ask the profile; none of them tests the producer text itself.
//
// `Engraver` names the program a page's ties and slurs were drawn like, as
// the scene settles it from the tie style; the reading stores it with each
// page, and the later stages' rules are asked through it.

#include <cstdint>
#include <string_view>
#include <utility>

namespace tolvarine::score_reader {

enum class Engraver : std::uint8_t { MuseScore, Finale, Dorico, Capella, Sibelius, LilyPond, Other };

// The producer text a page is read again under when its unlabelled shapes
// are abcm2ps's path-drawn glyphs (followed by " · " and the producer, if any).
inline constexpr std::string_view kUnlabelledAbcm2ps = "abcm2ps (unlabelled)";

struct EngraverProfile {
  // The programs, by byte-for-byte, case-sensitive tests of the producer text.
  bool score = false;         // begins with "SCORE"
  bool abcm2ps = false;       // begins with "abcm2ps", as the relabelled unlabelled pages do
  bool itext = false;         // begins with "iText": TuxGuitar's PDF writer
  bool cairo = false;         // has "cairo" anywhere
  bool cairo_first = false;   // begins with "cairo": cairo made the document itself
  bool skia = false;          // has "Skia/PDF"
  bool dorico = false;        // has "Dorico"
  bool musescore = false;     // has "MuseScore"
  bool lilypond = false;      // has "LilyPond"
  bool dvipdfm = false;       // has "dvipdfm": MusiXTeX through dvipdfm(x)
  bool guitar_pro = false;    // has "GuitarPro" or "Guitar Pro"
  bool sibelius_qt4 = false;  // has "Sibelius" and "Qt 4": Sibelius printing through Qt 4
  // Begins with `kUnlabelledAbcm2ps`: abcm2ps's glyphs were recognised from
  // the page's paths, not from its producer text.
  bool unlabelled_abcm2ps = false;

  // Filled two-curve crescents are the curved bands of slurs and ties
  // (cairo, Skia and abcm2ps fill them rather than stroke them).
  bool crescent_bands = false;
  // The flat piece of a two-segment bracket may rise this share of its
  // length where that is more than a quarter point (MuseScore draws long
  // brackets slightly sloped); 0 holds it to a quarter point.
  float bracket_flatness = 0;

  static EngraverProfile of(std::string_view producer);
  friend bool operator==(const EngraverProfile&, const EngraverProfile&) = default;

  // Whether the outline templates measured from `font` (a template source
  // without its size suffix: "Emmentaler", "Leland", "abcm2ps", ...) are
  // this engraver's.
  bool fits_template_font(std::string_view font) const;

  // The rules the page stages ask.

  // Staves of one line are looked for (MuseScore draws percussion and
  // rhythm staves so).
  bool one_line_staves() const { return musescore; }
  // Staff lines are read as the union of the pieces they are drawn in
  // (TuxGuitar's iText draws them so).
  bool staff_lines_in_pieces() const { return itext; }
  // The (width, height) in staff spaces a head the outline rules take must reach.
  std::pair<float, float> head_minimum() const {
    if (itext) return {1.15f, 0.85f};
    if (cairo_first || skia) return {1.15f, 0.95f};
    return {1.2f, 0.95f};
  }
  // The preset of the whole and half rests the program draws as filled
  // rectangles (0 MuseScore, 2 abcm2ps), or -1 where it draws none.
  int rectangle_rest_preset() const {
    if (musescore) return 0;
    if (abcm2ps) return 2;
    return -1;
  }
  // How far apart, in staff spaces, the two hooked pieces of a tuplet
  // bracket may stand (Dorico's stand a whole space apart).
  float bracket_piece_reach() const { return dorico ? 1.0f : 0.5f; }
  // Tuplet brackets stand on the stem side of their notes (LilyPond and
  // MuseScore set them so), as beamed tuplets' numbers do.
  bool tuplet_brackets_on_stem_side() const { return lilypond || musescore; }

  // The rules the scene asks of the staves' symbols.

  // Time signatures are set as words in a text font (abcm2ps).
  bool sets_meters_as_text() const { return abcm2ps; }
  // An outline accidental more than a space above the top line that stands
  // apart is a stray mark, not the staff's (LilyPond, MuseScore).
  bool drops_stray_accidentals_above_staff() const { return musescore || lilypond; }
  // The outline rules' tuplet digits are tuplet numbers (LilyPond); for
  // other programs such a digit is left out.
  bool reads_outline_tuplet_digits() const { return lilypond; }
  // A half head drawn as an outline with no stem beside it is a whole head
  // (TuxGuitar's iText draws whole notes so).
  bool stemless_half_heads_are_whole() const { return itext; }
  // An unknown outline with the box of one of the page's arcs is that arc,
  // a tie or slur filled as a shape (abcm2ps).
  bool arc_outlines_are_curves() const { return abcm2ps; }
  // A head outline holds its stem too, so the head is its filled columns
  // (abcm2ps's glyphs recognised from their paths).
  bool head_outlines_hold_stems() const { return unlabelled_abcm2ps; }
  // Outline heads over a tablature staff are written an octave above the
  // pitch the tablature sounds (TuxGuitar's iText pages).
  bool outline_heads_written_octave_up() const { return itext; }
};

}  // namespace tolvarine::score_reader
