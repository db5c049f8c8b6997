#pragma once
// The engraver profile of a page: the program that engraved it, told from the
// page's producer text once, and the switches and thresholds of the rules
// that follow that program's drawing habits. Rules ask the profile; none of
// them tests the producer text itself.

#include <string_view>

namespace tolvarine::score_reader {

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
};

}  // namespace tolvarine::score_reader
