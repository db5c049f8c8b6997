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
  // length where that is more than a quarter point (MuseScore slopes its
  // brackets with their notes, up to one in two where they leap); 0 holds
  // it to a quarter point.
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
  // A voice's rest block is moved by half spaces, so that a half rest's
  // block, sitting on the middle of a space, hangs from the line above as a
  // whole rest's does: a whole rest off its own place (hanging from the
  // fourth line) may be a half rest (abcm2ps).
  bool moved_rest_blocks_may_be_halves() const { return abcm2ps; }
  // Where both voices of a staff rest alike at once, one rest stands for
  // the two at its own place (abcm2ps).
  bool sets_one_rest_for_both_voices() const { return abcm2ps; }
  // A voice's rest that lasts to the bar's end, after notes of its voice,
  // is drawn as a whole rest whatever its length (abcm2ps).
  bool draws_rests_to_bar_end_whole() const { return abcm2ps; }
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
  // Bravura glyphs are the program's own font (MuseScore ships it), so they
  // weigh as the producer's templates do when the scene names a page's font.
  bool ships_bravura() const { return musescore; }
  // The outline templates measured from Maestro are asked (MuseScore's
  // documents draw no Maestro, and its shapes there mislead).
  bool asks_maestro_templates() const { return !musescore; }
  // The outline rules' marks above and below the staff that the program sets
  // (fingerings, digits and strokes of LilyPond and MuseScore) are left out,
  // and a digit of their proportions is a tuplet three.
  bool outline_marks_set_around_staff() const { return lilypond || musescore; }
  // The outline rules leave out the accolade hook LilyPond draws over a staff.
  bool outline_accolade_hooks() const { return lilypond; }
  // Slurs the tie style leaves unnamed were drawn as LilyPond draws them
  // (the program's own producer text says so).
  Engraver slur_engraver() const { return lilypond ? Engraver::LilyPond : Engraver::Other; }
  // The tie style the program's drawing of ties calls for, past the music
  // font's: MuseScore's own styles (by its text font family), cairo's filled
  // curves, and abcm2ps's curves, drawn from its labelled glyphs or from the
  // glyphs recognised from its paths.
  bool ties_in_musescore_styles() const { return musescore; }
  bool ties_filled_by_cairo() const { return cairo; }
  enum class PathTies : std::uint8_t { None, Labelled, Unlabelled };
  PathTies path_drawn_ties() const {
    if (!abcm2ps) return PathTies::None;
    return unlabelled_abcm2ps ? PathTies::Unlabelled : PathTies::Labelled;
  }
  // Rests stacked in pieces, grace notes drawn as heads and strokes, and
  // flags in stacked hooks are joined in each staff's symbol list (abcm2ps).
  bool joins_stacked_pieces() const { return abcm2ps; }
  // Two voices' notes share one head only when they have the same value and
  // dots, so a dot on a shared head is both notes' (LilyPond, MuseScore).
  bool shares_heads_of_one_value() const { return lilypond || musescore; }
  // Two voices' notes of one pitch share one head also where one is a
  // tuplet's and their values differ, the longer note's head drawn
  // (abcm2ps: a triplet's quarter on a half, hollow).
  bool shares_heads_across_tuplets() const { return abcm2ps; }
  // Where two voices of a staff cross, the higher note's stem points up and
  // the lower one's down, whichever voice each is in (abcm2ps).
  bool turns_stems_by_pitch() const { return abcm2ps; }
  // Single-staff scores are printed wider (Sibelius printing through Qt 4):
  // half heads stand a little right of a bar line reaching past the staff,
  // and Opus's short beamed stems take the beam option.
  bool single_staves_printed_wide() const { return sibelius_qt4; }
  // Bracket hooks near three heads do not rule out their reading as one
  // bracket (Dorico's hooks are its tuplet brackets' own).
  bool hooks_rule_out_head_brackets() const { return !dorico; }

  // The rules the page reader asks of the drawing.

  // A bracket hook filled as a polygon may slope a little, its flat piece
  // and hook be short, and its box be nearly square (Dorico).
  bool sloped_polygon_hooks() const { return dorico; }
  // A filled crescent of one piece under five points high and under 3.5
  // thick is an arc (Dorico fills its ties and slurs so).
  bool thin_filled_crescents_are_arcs() const { return dorico; }
  // A crescent of one piece under four points high is an arc however short
  // (TuxGuitar's iText draws short ties so).
  bool short_crescents_are_arcs() const { return itext; }
  // A crescent of one piece wider than it is high is an arc down to a
  // tenth of a space (LilyPond cuts a tie into the middle head of a line's
  // first chord short before the chord's accidentals, to a stub).
  bool stub_crescents_are_arcs() const { return lilypond; }
  // Pairs of two-segment brackets stroked as one path are each a bracket
  // (MuseScore strokes its tuplet brackets together).
  bool brackets_stroked_together() const { return musescore; }
  // A vertical line drawn with a dash pattern is the dashes it draws, no
  // stroke across a staff: LilyPond sets its dashed bar line where the
  // source asks, inside a bar, while MuseScore dashes a bar's own line.
  bool dashed_lines_inside_bars() const { return lilypond; }
  // Glyphs are drawn as paths: small filled paths of several pieces are
  // glyphs (not lines or rests), white fills erase, strokes follow the
  // program's own fill rules and three-segment strokes are brackets (abcm2ps).
  bool draws_glyphs_as_paths() const { return abcm2ps; }
  // Glyphs are drawn as slanted stroked figures over the fills they outline,
  // joined into shapes after the page (SCORE), not rest blocks.
  bool glyphs_from_stroked_figures() const { return score; }
  // A stroke of one horizontal or vertical segment at least a point wide is
  // a filled rectangle (dvipdfm's rules).
  bool wide_strokes_are_rectangles() const { return dvipdfm; }
  // A small stroked curve of one piece, wider than high, is a glyph shape,
  // and lines stroked 0 wide are lines, not the hairlines of hatching, and
  // red text is not the music's (TuxGuitar's iText).
  bool stroked_curves_are_glyphs() const { return itext; }
  bool zero_width_strokes_are_lines() const { return itext; }
  bool skips_red_text() const { return itext; }
  // The short vertical ends of tuplet brackets are found through the page's
  // strokes, up to the bracket slope LilyPond gives them.
  bool brackets_follow_their_notes() const { return lilypond; }
  // The steepest slope (rise over run) of such a bracket's pieces.
  float steepest_bracket_slope() const { return lilypond ? 0.5f : 0.0f; }
  // The hook at an ottava line's end turns toward the staff the line marks
  // (MuseScore 3 hangs it down under an 8vb line too: its side of the staff
  // tells).
  bool ottava_hooks_face_their_staff() const { return !musescore; }
  // An ottava line over three systems or more is drawn in its first and last
  // systems alone, none over the systems between (abcm2ps).
  bool ottava_lines_skip_middle_systems() const { return abcm2ps; }
  // Shapes a page draws without any text glyph are tried as abcm2ps's
  // path-drawn glyphs (no need where the producer names abcm2ps).
  bool may_hold_unlabelled_abcm2ps() const { return !abcm2ps; }
  // The ties of a staff set smaller than the others keep the size of theirs
  // (LilyPond's \magnifyStaff shapes them by the score's staff space).
  bool sizes_smaller_staves_ties_as_others() const { return lilypond; }
};

}  // namespace tolvarine::score_reader
