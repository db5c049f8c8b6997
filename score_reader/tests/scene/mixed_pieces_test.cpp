// Pages where features meet, each a small fixture of a fault found on the
// mixed pieces of the accuracy tools (data/mixed/: the sources in src/ with
// the notes each bar holds, engraved by data/mixed/engrave.sh), read whole
// and compared bar by bar with their notes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "export_parts/quality/export_steps.hpp"
#include "notation_test_support.hpp"
#include "staff/bar_tally.hpp"
#include "tolvarine/score_reader/bars/reading_bars.hpp"
#include "tolvarine/score_reader/export_parts/export_score.hpp"
#include "tolvarine/score_reader/export_parts/quality/quality_pass.hpp"
#include "tolvarine/score_reader/export_parts/quality/verdict_counts.hpp"
#include "tolvarine/score_reader/export_parts/verdicts/measure_verdicts.hpp"
#include "tolvarine/score_reader/musicxml_writer/export_musicxml.hpp"
#include "tolvarine/score_reader/play_order/play_order.hpp"

namespace tolvarine::score_reader {
namespace {

// A row of the table of one-page fixtures. The pointers refer to string literals, which live as
// long as the program. A row that leaves out the last value gets least_right = 0 and with it the
// strict check.
struct Fixture {
  // Given with its extension but without the folder, which the loop puts before it. It is also
  // streamed into the failures, since the trace holds the description and not the file's name.
  const char* pdf;    // in data/mixed/
  // The bars to expect, kept in another folder than the PDF. Nothing but the row ties the two
  // files together, so they have to be changed as a pair when a fixture is engraved anew with
  // other notes.
  const char* notes;  // in data/mixed/src/
  // Pushed as the trace of the row, so a failure tells which layout is concerned. Music signs are
  // written as universal character names, which take exactly four hex digits: the 7 after the flat
  // in the chord symbol "B flat 7" is therefore a character of its own and not a fifth digit of
  // the code.
  const char* what;
  // A floor, not an exact count: with 40, a page of 40 right bars passes and so does one of 41,
  // while 39 fails. It has to be raised by hand when more bars come to read right, or the gain
  // goes unguarded.
  std::size_t least_right = 0;  // the bars read right at least; 0: every bar
};

// Every bar of each fixture reads as its notes say (a page taken whole from
// a mixed piece, as many as it holds today).
TEST(MixedPieces, FixturesReadWhole) {
  // The rows do not depend on each other, so a new one can go anywhere. The 0 written out for
  // abcm2ps's dotted unisons means the same as leaving it out. Some of these PDFs serve later
  // tests too: the lyric extender and LilyPond's high beams along the middle line in
  // LostStavesAreTold, the end repeat after a grace and the graces before a bar line in
  // EndRepeatPastTheNextBarsGrace. Replacing one of them can upset the staves, play order or
  // measures counted there.
  const Fixture fixtures[] = {
      {"abc_chord_symbols.pdf", "abc_chord_symbols.notes",
       "chord symbols whose flats and sharps abcm2ps draws as outlines over the staff"},
      {"ly_metronome.pdf", "ly_metronome.notes", "metronome marks whose notes LilyPond sets over high notes"},
      {"abc_metronome.pdf", "abc_metronome.notes", "metronome marks whose notes abcm2ps draws as outlines"},
      {"abc_metronome_number.pdf", "abc_metronome_number.notes",
       "a metronome mark whose number abcm2ps sets where a rest of several bars has its count"},
      {"abc_ottava_break.pdf", "abc_ottava_break.notes",
       "an 8va line marked \"8\" and a smaller \"va\" running on over the next system without a mark"},
      {"abc_ottava_over_repeat.pdf", "abc_ottava_over_repeat.notes",
       "an 8va line over a first ending into the next system, drawn there only from the repeat's bar line to its "
       "hook, abcm2ps"},
      {"ly_tuplet_over_voice.pdf", "ly_tuplet_over_voice.notes",
       "quarter-note triplets of the upper voice over a lower voice's notes that stand apart, LilyPond"},
      {"abc_tuplet_over_voice.pdf", "abc_tuplet_over_voice.notes",
       "quarter-note triplets of the upper voice over a lower voice's notes that stand apart, abcm2ps"},
      {"abc_sloped_triplets.pdf", "abc_sloped_triplets.notes",
       "quarter-note triplets rising, falling and in chords under brackets abcm2ps slopes with them"},
      {"ly_whole_seconds.pdf", "ly_whole_seconds.notes", "whole notes a second apart, side by side"},
      {"ly_dotted_whole_voices.pdf", "ly_dotted_whole_voices.notes",
       "a dotted whole of one voice under a whole of the other, in one column"},
      {"abc_key_changes.pdf", "abc_key_changes.notes",
       "keys changed inside a line, the naturals that cancel the old key after the new one's accidentals"},
      {"ly_triplet_over_whole.pdf", "ly_triplet_over_whole.notes",
       "a quarter-note triplet of the upper voice over the lower voice's whole note"},
      {"ly_triplet_rest_over_voice.pdf", "ly_triplet_rest_over_voice.notes",
       "triplets of the upper voice ending in a rest, over the lower voice"},
      {"ms_bar_numbers.pdf", "ms_bar_numbers.notes",
       "MuseScore's bar numbers over the clef (148, 188), each digit a word: no octave mark of the clef", 40},
      {"ly_piano_pickup.pdf", "ly_piano_pickup.notes", "a pickup on both staves of a piano, LilyPond"},
      {"ms_piano_pickup.pdf", "ms_piano_pickup.notes", "a pickup on both staves of a piano, MuseScore"},
      {"ms_meter_before_repeat.pdf", "ms_meter_before_repeat.notes",
       "new meters at start-repeat signs, which MuseScore draws after the bar before, with no bar line of their "
       "own: the bar before keeps its meter"},
      {"abc_piano_pickup.pdf", "abc_piano_pickup.notes", "a pickup on both staves of a piano, abcm2ps"},
      {"ly_unison_voices.pdf", "ly_unison_voices.notes",
       "two voices on one pitch at once: beside each other, or one head on two stems"},
      {"ly_grace_after_break.pdf", "ly_grace_after_break.notes",
       "a grace opening a system's first bar, set by LilyPond after the last bar line of the system before"},
      {"abc_unison_wholes.pdf", "abc_unison_wholes.notes",
       "two voices' whole notes of one pitch side by side, and a whole note beside a half of that pitch"},
      {"ly_whole_over_voice.pdf", "ly_whole_over_voice.notes",
       "a whole note of the upper voice begun while the lower voice's longer note sounds"},
      {"ly_grace_slash_between.pdf", "ly_grace_slash_between.notes",
       "an acciaccatura over the bass staff whose slash stands nearer the treble staff"},
      {"ly_pickup_grace.pdf", "ly_pickup_grace.notes",
       "a pickup of two staves, the lower one opening with a grace note"},
      {"abc_pickup_grace.pdf", "abc_pickup_grace.notes",
       "an abcm2ps pickup of two staves, the lower one opening with a grace note set close before its quarter"},
      {"ms_bracket_under_tuplet_beam.pdf", "ms_bracket_under_tuplet_beam.notes",
       "a triplet over the last three notes of a beam of four, the lower staff's bracketed triplet just under it: no "
       "tuplet held in another"},
      {"ms_beam_triplet_under_tuplet_beam.pdf", "ms_beam_triplet_under_tuplet_beam.notes",
       "a triplet over the last three notes of a beam of four, the lower staff's beamed triplet's number under it"},
      {"ms_duplets_side_by_side.pdf", "ms_duplets_side_by_side.notes",
       "two duplets side by side under one sloped beam, the second number nearer the staff"},
      {"abc_grace_flag_between.pdf", "abc_grace_flag_between.notes",
       "an abcm2ps acciaccatura over the bass staff whose flag stands nearer the treble staff"},
      {"abc_low_voice_flags.pdf", "abc_low_voice_flags.notes",
       "a lower voice on ledger lines under a piano's treble staff, its flags nearer the bass staff"},
      {"abc_low_voice_32nds.pdf", "abc_low_voice_32nds.notes",
       "a lower voice's thirty-seconds under a piano's treble staff, some of their hooks nearer the bass staff"},
      {"abc_low_shared_flag.pdf", "abc_low_shared_flag.notes",
       "two voices low on a treble staff's ledger lines ending on one eighth's head, the lower stem's flag beyond "
       "six spaces from the staff"},
      {"ly_low_voice_closing_rest.pdf", "ly_low_voice_closing_rest.notes",
       "a lower voice on ledger lines far under a treble staff, its closing rest set out there well after its last "
       "note, LilyPond"},
      {"abc_low_voice_closing_rest.pdf", "abc_low_voice_closing_rest.notes",
       "a lower voice on ledger lines far under a treble staff, its closing rest set out there well after its last "
       "note, beyond six spaces from the staff, abcm2ps"},
      {"abc_shared_dotted_heads.pdf", "abc_shared_dotted_heads.notes",
       "two voices' dotted notes on shared heads: dotted halves in unison, a double-dotted eighth over a quarter"},
      {"abc_hollow_head_tuplets.pdf", "abc_hollow_head_tuplets.notes",
       "abcm2ps's hollow head for a triplet's quarter on a half, and for a triplet's half on a quarter"},
      {"abc_dot_past_unison_shared_rest.pdf", "abc_dot_past_unison_shared_rest.notes",
       "a dotted half's dot past the other voice's quarter beside it, in a bar ending on a rest both voices share"},
      {"abc_wholes_second_one_dot.pdf", "abc_wholes_second_one_dot.notes",
       "two voices' wholes a second apart side by side, one dotted, beside dotted chords of the same heads"},
      {"abc_dotted_half_beside_whole.pdf", "abc_dotted_half_beside_whole.notes",
       "a dotted half on a line crossed a second over the other voice's whole, its dot after both, abcm2ps"},
      {"abc_pickup_dot_reread.pdf", "abc_pickup_dot_reread.notes",
       "a pickup on a staff whose later bar fills only once its dot is given to the line head"},
      {"abc_hollow_dotted_triplet.pdf", "abc_hollow_dotted_triplet.notes",
       "abcm2ps's hollow head for a triplet's quarter on a dotted half, the dot after it the half's"},
      {"abc_rest_to_bar_end.pdf", "abc_rest_to_bar_end.notes",
       "a voice's rest from its note to the bar's end that abcm2ps draws as a whole rest, after a meter change"},
      {"abc_dotted_whole_dot_past_second.pdf", "abc_dotted_whole_dot_past_second.notes",
       "a dotted whole in a space beside the other voice's quarter a second from it on a line, its dot after both"},
      {"abc_triplet_rest_inside_beam.pdf", "abc_triplet_rest_inside_beam.notes",
       "an eighth triplet around a rest drawn as a path, its beam nearer the staff above than its own"},
      {"abc_triplet_bracket_over_beam_below.pdf", "abc_triplet_bracket_over_beam_below.notes",
       "a bracketed triplet of unbeamed notes over the next staff's beam of eighths spanning its columns", 15},
      {"abc_duplet_below_sloped_beam.pdf", "abc_duplet_below_sloped_beam.notes",
       "a duplet's number two spaces below the lower end of its sloped beam, over lyrics"},
      {"abc_moved_half_rest_dot.pdf", "abc_moved_half_rest_dot.notes",
       "a half rest abcm2ps moved to hang as a whole rest does, in a bar whose dot is the line head's"},
      {"ly_whole_beside_second.pdf", "ly_whole_beside_second.notes",
       "a whole note of the upper voice beside the lower voice's note a second below or above it, LilyPond"},
      {"ly_unison_stems_in_line.pdf", "ly_unison_stems_in_line.notes",
       "a black head beside the other voice's half on one pitch, their stems in one line up and down"},
      {"ly_unison_dotted.pdf", "ly_unison_dotted.notes",
       "two voices on one pitch side by side, both dotted (the dots one above the other) or one of them, LilyPond"},
      {"abc_unison_dotted.pdf", "abc_unison_dotted.notes",
       "two voices on one pitch side by side, both dotted or one of them, abcm2ps", 0},
      {"ly_triplet_over_rest.pdf", "ly_triplet_over_rest.notes",
       "quarter-note triplets of the upper voice over the lower voice's half rest, LilyPond"},
      {"abc_triplet_over_rest.pdf", "abc_triplet_over_rest.notes",
       "quarter-note triplets of the upper voice over the lower voice's half rest, abcm2ps"},
      {"ly_chord_tie_break.pdf", "ly_chord_tie_break.notes",
       "chords tied into a system whose first chord's accidentals stand in columns or under the outer ties"},
      {"abc_crossed_voices.pdf", "abc_crossed_voices.notes",
       "two voices crossed, their stems turned by pitch rather than by voice, abcm2ps"},
      {"ly_triplet_over_voice_rest.pdf", "ly_triplet_over_voice_rest.notes",
       "quarter-note triplets of the upper voice over a quarter and a rest of the lower voice"},
      {"abc_chord_tie_break.pdf", "abc_chord_tie_break.notes",
       "a chord tied over a line break, each tie drawn from its own head's height, abcm2ps"},
      {"abc_unison_stacked_dots.pdf", "abc_unison_stacked_dots.notes",
       "two voices on one pitch side by side, both dotted, the dots one above the other, abcm2ps"},
      {"abc_whole_beside_second.pdf", "abc_whole_beside_second.notes",
       "a whole note of the upper voice beside the lower voice's note a second below or above it, abcm2ps"},
      {"abc_duplet_over_voice.pdf", "abc_duplet_over_voice.notes",
       "a duplet of the upper voice opening with a rest over the lower voice's quarter"},
      {"abc_ottava_break_high.pdf", "abc_ottava_break_high.notes",
       "an 8va line run on over the next system lower than over the first, ending at its first bar line, abcm2ps"},
      {"ly_triplet_rest_inside.pdf", "ly_triplet_rest_inside.notes",
       "eighth triplets with a rest inside, bracketed under stems down or above stems up, LilyPond"},
      {"ms_triplet_rest_inside.pdf", "ms_triplet_rest_inside.notes",
       "eighth triplets with a rest inside, bracketed under stems down or above stems up, MuseScore"},
      {"ly_double_dotted_chords.pdf", "ly_double_dotted_chords.notes",
       "unbeamed chords, stems up, each head double-dotted, the flag pushing the dots right"},
      {"ly_dot_beside_second.pdf", "ly_dot_beside_second.notes",
       "a dotted note on a line beside the other voice's undotted note a second above, the dot in that note's space"},
      {"ly_triplet_rest_over_rest.pdf", "ly_triplet_rest_over_rest.notes",
       "a quarter-note triplet ending in its own rest over the lower voice's rest between its columns"},
      {"ly_triplet_over_dotted_second.pdf", "ly_triplet_over_dotted_second.notes",
       "a quarter-note triplet opening a second above the lower voice's dotted half, the heads side by side"},
      {"ms_key_change_chord.pdf", "ms_key_change_chord.notes",
       "a key changed from one sharp to one flat before a chord with a note on the flat's line and a sharp of its own"},
      {"ms_triplet_beside_chord_symbol.pdf", "ms_triplet_beside_chord_symbol.notes",
       "a triplet under part of a beam across a one-bar system, the 7 of a chord symbol \"G7\" at its number's height"},
      {"ms_unison_flag_low.pdf", "ms_unison_flag_low.notes",
       "a head two voices share on the treble staff's bottom line, the lower voice's flag nearer the bass staff, "
       "MuseScore"},
      {"ms_triplets_over_beam_part.pdf", "ms_triplets_over_beam_part.notes",
       "a piano's two staves with eighth triplets in the same columns, the bass staff's at the end of a longer beam, "
       "its number between the staves by the treble staff's heads, MuseScore"},
      {"ms_triplet_beside_metronome.pdf", "ms_triplet_beside_metronome.notes",
       "eighth triplets of high notes ending a beam, their number on the line of a metronome mark's \"148\", "
       "MuseScore"},
      {"ms_duplet_rest_sloped.pdf", "ms_duplet_rest_sloped.notes",
       "duplets of 12/8 opening with a rest before a note well above it, set close, their short bracket sloped, "
       "MuseScore"},
      {"ms_dotted_rest_over_line_half.pdf", "ms_dotted_rest_over_line_half.notes",
       "dotted half rests of the bass staff's lower voice drawn over the upper voice's dotted half on the bottom "
       "line, the two dots at nearly one place, MuseScore"},
      {"ms_triplet_ending_beam.pdf", "ms_triplet_ending_beam.notes",
       "eighth triplets ending a longer, steep beam, their number further under the beam than a whole beam's, "
       "MuseScore"},
      {"ms_dotted_rest_beside_line_dot.pdf", "ms_dotted_rest_beside_line_dot.notes",
       "dotted rests of the lower voice in the column of the upper voice's dotted notes on a line, a dot each side of "
       "the line, MuseScore"},
      {"ms_duplet_under_upper_head.pdf", "ms_duplet_under_upper_head.notes",
       "a duplet of a piano's lower staff, its number \"2\" under the upper staff in line with a head there"},
      {"ms_unison_dotted_pair.pdf", "ms_unison_dotted_pair.notes",
       "two voices on one pitch, a dotted quarter beside a dotted half, the dots one above the other after both, "
       "MuseScore"},
      {"ms_dotted_rest_under_line_note.pdf", "ms_dotted_rest_under_line_note.notes",
       "dotted rests of the lower voice under the upper voice's undotted notes on a line, each dot in the space below "
       "the note, MuseScore"},
      {"ms_crossed_dots_one_space.pdf", "ms_crossed_dots_one_space.notes",
       "two voices crossed a third apart on lines, each dotted, their dots drawn at one place in the space between"},
      {"ms_dotted_note_under_volta.pdf", "ms_dotted_note_under_volta.notes",
       "endings opening with dotted notes on the top line, their dots just after the label \"1.\", MuseScore"},
      {"ly_dotted_note_under_volta.pdf", "ly_dotted_note_under_volta.notes",
       "endings opening with dotted notes on the top line, their dots just after the label \"1.\", LilyPond"},
      {"ms_sus4_over_sixteenths.pdf", "ms_sus4_over_sixteenths.notes",
       "chord symbols \"Fsus4\" over beamed sixteenths, MuseScore setting the 4 as a word of its own over the beam"},
      {"ms_bracket_over_beam_below.pdf", "ms_bracket_over_beam_below.notes",
       "a triplet of a chord and two rests under its bracket, its hooks up, just above the beam of the staff below"},
      {"ms_dotted_second_beside_whole.pdf", "ms_dotted_second_beside_whole.notes",
       "a dotted quarter a second from the other voice's dotted whole, side by side, the dots after both, MuseScore"},
      {"ly_dotted_second_beside_whole.pdf", "ly_dotted_second_beside_whole.notes",
       "a dotted quarter a second from the other voice's dotted whole, side by side, the dots after both, LilyPond"},
      {"abc_moved_half_rest.pdf", "abc_moved_half_rest.notes",
       "a half rest of the lower voice midway through a bar, moved down to hang from a line as a whole rest does"},
      {"abc_unison_moved_half_rest.pdf", "abc_unison_moved_half_rest.notes",
       "a lower voice's half rest after a unison, drawn as a whole rest moved below the staff, beside a quarter rest "
       "both voices share, abcm2ps"},
      {"abc_crossed_unisons.pdf", "abc_crossed_unisons.notes",
       "two voices crossed, abcm2ps turning their stems by pitch, opening on one pitch side by side"},
      {"ly_pickup_seconds.pdf", "ly_pickup_seconds.notes",
       "a piano's pickup of two voices' notes a second apart, side by side, over a chord, LilyPond"},
      {"abc_pickup_seconds.pdf", "abc_pickup_seconds.notes",
       "a piano's pickup of two voices' notes a second apart, side by side, over a chord, abcm2ps"},
      {"abc_crossed_stems.pdf", "abc_crossed_stems.notes",
       "two voices crossed in one column, each stem reaching through the other voice's head, abcm2ps"},
      {"abc_crossed_second_dot.pdf", "abc_crossed_second_dot.notes",
       "two voices crossed a second apart, the upper voice's dotted note on the line below the other's head, its "
       "dot after both in the space above, abcm2ps"},
      {"abc_crossed_seconds_dots_shared_and_moved.pdf", "abc_crossed_seconds_dots_shared_and_moved.notes",
       "two crossings a second apart in a bar, the first two dotted heads sharing one dot in the space, the second "
       "the line head's dot after both in the space above, abcm2ps"},
      {"ly_chord_name_flat_beside_high_note.pdf", "ly_chord_name_flat_beside_high_note.notes",
       "a chord name's flat at the height of a sixteenth's head on the ledger line over the staff, left of it but "
       "farther than an accidental of its own, LilyPond"},
      {"ly_long_tie_at_head_height.pdf", "ly_long_tie_at_head_height.notes",
       "a whole note in a space tied over a wide bar, the tie's ends at the heads' own height, LilyPond"},
      {"ly_crossed_seconds_dots_shared_and_moved.pdf", "ly_crossed_seconds_dots_shared_and_moved.notes",
       "the same two crossings in a bar, LilyPond"},
      {"ly_crossed_second_dot.pdf", "ly_crossed_second_dot.notes",
       "two voices crossed a second apart, the upper voice's dotted note on the line below the other's head, its "
       "dot after both in the space above, LilyPond"},
      {"abc_crossed_third_dot.pdf", "abc_crossed_third_dot.notes",
       "two voices crossed a third apart on lines in one column, the stem-down head's dot in the space between, "
       "abcm2ps"},
      {"abc_crossed_third_dot_rest.pdf", "abc_crossed_third_dot_rest.notes",
       "two voices crossed a third apart on lines in one column, the stem-down head's dot in the space between, "
       "the upper voice's rest after its half set high over the lower voice's dotted half, abcm2ps"},
      {"abc_crossed_third_dot_shared_head.pdf", "abc_crossed_third_dot_shared_head.notes",
       "two voices crossed a third apart on lines in one column, the stem-down head's dot in the space between, "
       "in a bar opening on a head the voices share with a stem each way, abcm2ps"},
      {"abc_stem_onto_lower_beam.pdf", "abc_stem_onto_lower_beam.notes",
       "a piano's upper staff, its lower voice's last quarter below the staff with its stem down ending on the "
       "beam of the staff below, abcm2ps"},
      {"abc_stem_onto_lower_beam_2.pdf", "abc_stem_onto_lower_beam_2.notes",
       "a violin's lower voice, its last quarter's stem down ending on the beam of the cello's dotted eighth and "
       "sixteenth below, in a bar that does not fill with it an eighth, abcm2ps"},
      {"abc_rest_to_bar_end_beside_tuplet.pdf", "abc_rest_to_bar_end_beside_tuplet.notes",
       "a violin's lower voice's half rest to the bar's end drawn as a whole rest beside a later note of the upper "
       "voice's triplet, abcm2ps"},
      {"abc_pickup_then_meter_change.pdf", "abc_pickup_then_meter_change.notes",
       "an opening pickup in 2/2 and a closing bar in 9/8 opening on a dotted half head two voices share, abcm2ps"},
      {"ms_crossed_second_dot.pdf", "ms_crossed_second_dot.notes",
       "two voices crossed a second apart, the upper voice's dotted note on the line below the other's head, "
       "MuseScore"},
      {"ly_grace_slur_over_break.pdf", "ly_grace_slur_over_break.notes",
       "a grace note opening a system's first bar, set after the last bar line before the break, its slur running "
       "on to a note the chord before the break holds too, LilyPond"},
      {"ly_flat_beams_over_staff.pdf", "ly_flat_beams_over_staff.notes",
       "flat beams just over the staff and the stubs of a third beam on its top line, LilyPond"},
      {"ly_flat_beams_across_line.pdf", "ly_flat_beams_across_line.notes",
       "flat beams of stems down across the staff's bottom line, the second beam's edges on either side of it"},
      {"ly_flat_beam_on_line.pdf", "ly_flat_beam_on_line.notes",
       "flat beams of stems down inside the staff, their edges on either side of its fourth line"},
      {"ly_tie_before_key.pdf", "ly_tie_before_key.notes",
       "ties into the next system, whose new key or meter stands ahead after the last bar line"},
      {"ly_whole_unisons.pdf", "ly_whole_unisons.notes",
       "two voices' whole notes side by side, of one pitch on a line and in a space, and a second apart"},
      {"abc_unison_one_dotted.pdf", "abc_unison_one_dotted.notes",
       "two voices on one pitch side by side, a half over a quarter or a dotted half, their stems close together, "
       "abcm2ps"},
      {"abc_unison_dot_after_both.pdf", "abc_unison_dot_after_both.notes",
       "two voices on one pitch side by side, a quarter right of a dotted half whose dot stands after both, abcm2ps"},
      {"abc_chord_tie_low.pdf", "abc_chord_tie_low.notes",
       "a chord on the staff's lowest lines tied over the bar line, each tie's ends at its own head's height, "
       "abcm2ps"},
      {"abc_whole_unison_beside.pdf", "abc_whole_unison_beside.notes",
       "a dotted whole of the upper voice alone over the lower voice's note of its pitch set beside it past its "
       "dot, abcm2ps"},
      {"abc_shared_rests.pdf", "abc_shared_rests.notes",
       "two voices resting alike at once, a quarter or an eighth, set as one rest at its own place, abcm2ps"},
      {"abc_whole_dotted_fourth.pdf", "abc_whole_dotted_fourth.notes",
       "two voices' whole notes a fourth apart in one column, one on a line, one in a space, only one dotted, "
       "abcm2ps"},
      {"abc_shared_head_dots.pdf", "abc_shared_head_dots.notes",
       "two voices sharing a head, a dotted eighth over a quarter (its dot the eighth's) and over a dotted half (a "
       "dot of each), abcm2ps"},
      {"abc_second_stems_together.pdf", "abc_second_stems_together.notes",
       "two voices a second apart side by side, a flagged eighth's up stem close to a dotted half's down stem, "
       "abcm2ps"},
      {"ly_unison_shared.pdf", "ly_unison_shared.notes",
       "two voices' notes on one head with a stem each way, through a bar, filling it, or before they part"},
      {"ms_triplet_between_staves.pdf", "ms_triplet_between_staves.notes",
       "a triplet after a dotted pair under one beam over the lower staff, its number nearer the staff above"},
      {"ms_triplets_side_by_side.pdf", "ms_triplets_side_by_side.notes",
       "two triplets' numbers side by side between staves, one closing a longer beam below the staff above, one "
       "over a beam above the staff below"},
      {"ly_far_ledger_stems.pdf", "ly_far_ledger_stems.notes",
       "notes on six ledger lines and more whose stems point away from the staff, unbeamed and beamed"},
      {"ly_tie_break_accidentals.pdf", "ly_tie_break_accidentals.notes",
       "chords tied into the next system whose lowest or highest head has an accidental the outer tie rounds"},
      {"ly_duplet_over_voice.pdf", "ly_duplet_over_voice.notes",
       "duplets in 12/8 whose number stands over the lower voice's note under the middle of their beam"},
      {"ly_grace_before_bar_line.pdf", "ly_grace_before_bar_line.notes",
       "graces opening a bar, set by LilyPond between the bar line and a double bar or repeat sign after it"},
      {"ly_pickup_side_by_side.pdf", "ly_pickup_side_by_side.notes",
       "a pickup whose lower staves' two voices stand side by side a second apart, one after the other filling the "
       "meter"},
      {"ly_dot_between_voices.pdf", "ly_dot_between_voices.notes",
       "a dot between two voices' heads on neighbouring lines, a whole note's and a dotted quarter's in one column"},
      {"ly_dot_under_volta.pdf", "ly_dot_under_volta.notes",
       "dotted notes opening a first and a second ending, their dots right under the labels \"1.\" and \"2.\""},
      {"ly_rest_far_below.pdf", "ly_rest_far_below.notes",
       "a lower voice's rest far below a treble staff under an 8va line, nearer the bass staff than its own"},
      {"ly_whole_rest_mid_bar.pdf", "ly_whole_rest_mid_bar.notes",
       "a lower voice's whole rest between its quarter and its quarter rest in a bar of 12/8"},
      {"ly_whole_dyad_voices.pdf", "ly_whole_dyad_voices.notes",
       "whole notes of one column, a note of each voice where the bars around in two voices lead to them, else a "
       "chord, LilyPond"},
      {"abc_whole_dyad_voices.pdf", "abc_whole_dyad_voices.notes",
       "whole notes of one column, a note of each voice where the bars around in two voices lead to them, else a "
       "chord, abcm2ps"},
      {"ly_whole_over_rest_voices.pdf", "ly_whole_over_rest_voices.notes",
       "halves of two voices in one column, stems up and down, then one voice's whole note over or under the other "
       "voice's whole rest, in the voice it moves least in, LilyPond"},
      {"abc_whole_over_rest_voices.pdf", "abc_whole_over_rest_voices.notes",
       "halves of two voices in one column, stems up and down, then one voice's whole note over or under the other "
       "voice's whole rest, in the voice it moves least in, abcm2ps"},
      {"ms_whole_over_rest_voices.pdf", "ms_whole_over_rest_voices.notes",
       "halves of two voices in one column, stems up and down, then one voice's whole note over or under the other "
       "voice's whole rest, in the voice it moves least in, MuseScore"},
      {"ly_whole_dyad_over_rest.pdf", "ly_whole_dyad_over_rest.notes",
       "two voices' whole notes in one column, then one voice's half rest over the other voice's quarters, stems "
       "down, a note of each voice, crossing or not, LilyPond"},
      {"abc_whole_dyad_over_rest.pdf", "abc_whole_dyad_over_rest.notes",
       "two voices' whole notes in one column, then one voice's half rest over the other voice's quarters, stems "
       "down, a note of each voice, crossing or not, abcm2ps"},
      {"ly_whole_dyad_stems.pdf", "ly_whole_dyad_stems.notes",
       "two voices' whole notes in one column, then an eighth of each in one column, stems up and down, or an "
       "eighth over or under the other voice's rest, a note of each voice; a chord of one voice after them, LilyPond"},
      {"abc_whole_dyad_stems.pdf", "abc_whole_dyad_stems.notes",
       "two voices' whole notes in one column, then an eighth of each in one column, stems up and down, or an "
       "eighth over or under the other voice's rest, a note of each voice; a chord of one voice after them, abcm2ps"},
      {"ly_crossed_whole_voices.pdf", "ly_crossed_whole_voices.notes",
       "two voices' whole notes in one column or side by side, then an eighth of each, each voice going on to the "
       "eighth nearest its whole, crossing below the other voice or not, LilyPond"},
      {"abc_crossed_whole_voices.pdf", "abc_crossed_whole_voices.notes",
       "two voices' whole notes in one column, then an eighth of each, each voice going on to the eighth nearest its "
       "whole, crossing below the other voice or not, abcm2ps"},
      {"ly_triplet_over_quarter_dotted_half.pdf", "ly_triplet_over_quarter_dotted_half.notes",
       "a quarter-note triplet of the upper voice over the lower voice's quarter and dotted half, the dotted half "
       "apart from the triplet's columns under its bracket"},
      {"ms_suspended_chord_symbols.pdf", "ms_suspended_chord_symbols.notes",
       "chord symbols \"Csus4\" or \"F\u266fsus2\" over four beamed sixteenths, their digit at a tuplet number's "
       "height over the beam, MuseScore"},
      {"ly_unison_both_dotted.pdf", "ly_unison_both_dotted.notes",
       "two voices on one pitch side by side, both dotted: a dotted eighth or double-dotted quarter beside a dotted "
       "half, on a line, in a space and a second apart, LilyPond"},
      {"ms_unison_both_dotted.pdf", "ms_unison_both_dotted.notes",
       "two voices on one pitch side by side, both dotted, MuseScore stacking the dots after both heads"},
      {"abc_unison_both_dotted.pdf", "abc_unison_both_dotted.notes",
       "two voices on one pitch, both dotted, on one head, abcm2ps setting the two dots one above the other or at "
       "one place",
       3},
      {"ly_dotted_rest_after_short.pdf", "ly_dotted_rest_after_short.notes",
       "dotted rests set close after a thirty-second or a sixteenth, each dot the rest's, LilyPond"},
      {"ms_dotted_rest_after_short.pdf", "ms_dotted_rest_after_short.notes",
       "dotted rests set close after a thirty-second or a sixteenth, each dot the rest's, MuseScore"},
      {"abc_ledger_chord_between.pdf", "abc_ledger_chord_between.notes",
       "chords reaching down onto a ledger line over a staff close below, the head over the ledger line the upper "
       "staff's, abcm2ps"},
      {"abc_dots_after_whole.pdf", "abc_dots_after_whole.notes",
       "a dotted half right against the other voice's dotted whole, of one pitch or a second above, the whole's dot "
       "after both, abcm2ps"},
      {"abc_ottava_three_systems.pdf", "abc_ottava_three_systems.notes",
       "an 8va line over three systems, abcm2ps drawing none over the system between its first and last"},
      {"abc_low_treble_ledgers.pdf", "abc_low_treble_ledgers.notes",
       "a lower voice's low notes on six to eight ledger lines under a treble staff, more than six spaces from it, "
       "abcm2ps"},
      {"abc_ottava_line_higher.pdf", "abc_ottava_line_higher.notes",
       "an 8va line over three systems whose last piece stands high over high notes, far above its first, the "
       "ledger lines of the last system's first note nearer the first piece's height, abcm2ps"},
      {"abc_ottava_bracket_between.pdf", "abc_ottava_bracket_between.notes",
       "an 8va line over three systems, the system between opening with a triplet's bracket, abcm2ps"},
      {"abc_rests_after_whole_voice.pdf", "abc_rests_after_whole_voice.notes",
       "a lower voice's whole note and eighth rest under the upper voice's notes and two rests, abcm2ps"},
      {"ly_rests_after_whole_voice.pdf", "ly_rests_after_whole_voice.notes",
       "a lower voice's whole note and eighth rest under the upper voice's notes and two rests, LilyPond"},
      {"abc_rest_between_staves.pdf", "abc_rest_between_staves.notes",
       "a viola's lower voice resting in the gap over the cello's staff, under its upper voice's eighth, abcm2ps"},
      {"abc_triplet_rest_over_voice.pdf", "abc_triplet_rest_over_voice.notes",
       "eighth triplets beamed over their rest, which abcm2ps raises to or over the top line for the lower voice"},
      {"abc_unison_shared_halves.pdf", "abc_unison_shared_halves.notes",
       "two voices' halves on one pitch at once, abcm2ps drawing one head with a stem each way"},
      {"abc_dots_pushed_right.pdf", "abc_dots_pushed_right.notes",
       "a dotted whole's dot set past the other voice's flagged eighth a third below, or past a dotted quarter of its "
       "pitch, abcm2ps"},
      {"abc_volta_chord_symbol.pdf", "abc_volta_chord_symbol.notes",
       "endings whose chord symbols abcm2ps sets inside the bracket right after the ending's number"},
      {"abc_duplet_on_line.pdf", "abc_duplet_on_line.notes",
       "duplets of high notes whose 2 abcm2ps sets under the beam on the staff's bottom line, where a meter's digits "
       "stand"},
      {"ly_whole_rest_in_three_halves.pdf", "ly_whole_rest_in_three_halves.notes",
       "whole rests of the lower voice in bars of 3/2, after a quarter or opening the bar, and one alone lasting the "
       "bar"},
      {"ms_triplet_after_sixteenths_high.pdf", "ms_triplet_after_sixteenths_high.notes",
       "eighth triplets under one beam with sixteenths, after or before them, the number high over the staff"},
      {"ly_chord_flat_after_key.pdf", "ly_chord_flat_after_key.notes",
       "a system opening with a chord whose flat, an octave off, stands on the letter of the key's next flat, "
       "LilyPond"},
      {"abc_chord_flat_after_key.pdf", "abc_chord_flat_after_key.notes",
       "a line opening with a chord whose flat, an octave off, stands on the letter of the key's next flat, abcm2ps"},
      {"ly_crossed_dotted_third.pdf", "ly_crossed_dotted_third.notes",
       "crossed voices a third apart, both dotted, one dot between the heads and one past them, before a bar line"},
      {"ms_dotted_rest_over_heads.pdf", "ms_dotted_rest_over_heads.notes",
       "dotted rests of the lower voice drawn over the upper voice's notes on a line and in a space, the dot after "
       "both"},
      {"ms_key_change_after_rests.pdf", "ms_key_change_after_rests.notes",
       "four flats changed to three after a rest of several bars opening a system, the new key's flats alone"},
      {"ly_beam_along_top_line.pdf", "ly_beam_along_top_line.notes",
       "a bass staff whose flat beams lie along its top line, the beam's edges just above and below the line"},
      {"ly_duplet_under_upper_stem.pdf", "ly_duplet_under_upper_stem.notes",
       "a duplet's number over the lower staff's beam, nearer the upper staff, in line with a chord there whose "
       "stem runs toward it"},
      {"ly_rest_below_low_voice.pdf", "ly_rest_below_low_voice.notes",
       "a lower voice on ledger lines far below the staff, its quarter rests set further down beyond every staff's "
       "margins"},
      {"ly_crossed_wholes_one_dotted.pdf", "ly_crossed_wholes_one_dotted.notes",
       "crossed voices' whole notes a third apart in spaces, in one column, only the upper one dotted"},
      {"ms_key_change_before_grace.pdf", "ms_key_change_before_grace.notes",
       "three sharps changed to one before a grace note, the new key's sharp alone at the height of the note after it"},
      {"ly_grace_slur_into_system.pdf", "ly_grace_slur_into_system.notes",
       "a grace note set after the last bar line of a line, its slur run on into the next line's first note, of the "
       "pitch the line before ended on: no tie"},
      {"ly_key_change_at_grace.pdf", "ly_key_change_at_grace.notes",
       "three sharps changed to none at a line's start where the upper staff opens with grace notes, the lower "
       "staff's old signature set there with the naturals that cancel it after it"},
      {"ly_duplet_high_in_bass.pdf", "ly_duplet_high_in_bass.notes",
       "a duplet of high notes in the bass staff's upper voice, its short stems' beam and its number between the "
       "staves nearer the treble staff, whose chord's stem comes down by it"},
      {"ly_tie_into_chord_middle.pdf", "ly_tie_into_chord_middle.notes",
       "a chord of three tied over a line break into a chord whose lowest note has a sharp, the middle tie cut short "
       "before the sharp"},
      {"ly_tie_stub_into_chord_middle.pdf", "ly_tie_stub_into_chord_middle.notes",
       "chords whose upper two notes have accidentals tied over line breaks, the middle tie cut to a stub before the "
       "accidentals reprinted"},
      {"ly_tie_over_key_naturals.pdf", "ly_tie_over_key_naturals.notes",
       "a chord tied over a line break where the key changes at the line's start, the ties passing over the naturals "
       "set after the old signature to end before the chord's own sharp"},
      {"ly_rest_over_bass_staff.pdf", "ly_rest_over_bass_staff.notes",
       "a lower voice's rest under an 8va line set down close over the bass staff's top line, in a bar where the bass "
       "staff has no room for it"},
      {"ly_duplet_rest_over_rest.pdf", "ly_duplet_rest_over_rest.notes",
       "a duplet of the upper voice opening on a rest over the lower voice's quarter rest in its column"},
      {"ly_whole_dyad_moves_alike.pdf", "ly_whole_dyad_moves_alike.notes",
       "two voices' whole notes in one column, then the upper voice's quarters over the lower voice's half, the "
       "voices moving alike whichever whole each takes: the upper whole the upper voice's, LilyPond"},
      {"ly_whole_dyad_after_meter_change.pdf", "ly_whole_dyad_after_meter_change.notes",
       "two voices' whole notes in one column opening a system with a new meter, whose cautionary time signature "
       "ends the system before after its last bar of two voices: a note of each voice, LilyPond"},
      {"abc_overlay_rest_first_meter.pdf", "abc_overlay_rest_first_meter.notes",
       "an overlay voice's quarter, stem down, in the column of the upper voice's first note, then its rest as long "
       "as the piece's first meter, drawn as a whole rest after a meter change: two voices, abcm2ps"},
      {"ly_triplet_beside_dotted_half.pdf", "ly_triplet_beside_dotted_half.notes",
       "an upper voice's triplet over the lower voice's dotted half set beside its first note a second above, "
       "their stems crossed between the heads"},
      {"ms_triplet_beside_dotted_half.pdf", "ms_triplet_beside_dotted_half.notes",
       "an upper voice's triplet over the lower voice's dotted half, a unison with its first note set beside it, "
       "MuseScore"},
      {"ly_unison_double_dot.pdf", "ly_unison_double_dot.notes",
       "two voices on one pitch side by side, one double-dotted and one dotted, in a space and on a line, the upper "
       "voice's dots in the row above the lower voice's"},
      {"ms_unison_double_dot.pdf", "ms_unison_double_dot.notes",
       "two voices on one pitch side by side, one double-dotted and one dotted, in a space and on a line, the upper "
       "voice's dots in the row above the lower voice's, MuseScore"},
      {"ly_whole_over_dotted_whole.pdf", "ly_whole_over_dotted_whole.notes",
       "a quarter, a whole and a quarter over the other voice's dotted whole set beside the first quarter a second "
       "from it"},
      {"ms_whole_over_dotted_whole.pdf", "ms_whole_over_dotted_whole.notes",
       "a quarter, a whole and a quarter over the other voice's dotted whole set beside the first quarter a second "
       "from it, MuseScore"},
      {"ly_dotted_whole_over_whole_third.pdf", "ly_dotted_whole_over_whole_third.notes",
       "the upper voice's dotted whole over the lower voice's whole a third below in one column, both on lines, the "
       "dot in the space above the upper head"},
      {"ms_clef_over_two_voices.pdf", "ms_clef_over_two_voices.notes",
       "a clef changed at the start of a bar of two voices, MuseScore's small clef drawn over the bar's first chord"},
      {"ly_chord_columns_at_start.pdf", "ly_chord_columns_at_start.notes",
       "a line's first chord with accidentals in two columns, the far one on the letter a key would open with, "
       "LilyPond"},
      {"ms_chord_columns_at_start.pdf", "ms_chord_columns_at_start.notes",
       "a line's first chord with accidentals in two columns, the far one on the letter a key would open with, "
       "MuseScore"},
      {"abc_chord_columns_at_start.pdf", "abc_chord_columns_at_start.notes",
       "a line's first chord with accidentals in two columns, the far one on the letter a key would open with, "
       "abcm2ps"},
      {"ly_pickup_voices_second.pdf", "ly_pickup_voices_second.notes",
       "a pickup of two staves before a start repeat, the lower staff's voices a second apart side by side, "
       "LilyPond"},
      {"ms_pickup_voices_second.pdf", "ms_pickup_voices_second.notes",
       "a pickup of two staves before a start repeat, the lower staff's voices a second apart side by side, "
       "MuseScore"},
      {"abc_pickup_voices_second.pdf", "abc_pickup_voices_second.notes",
       "a pickup of two staves before a start repeat, the lower staff's voices a second apart side by side, "
       "abcm2ps"},
      {"abc_accidental_between_staves.pdf", "abc_accidental_between_staves.notes",
       "a viola's naturals low on ledger lines over the cello's staff, nearer that staff than their own, abcm2ps"},
      {"abc_dots_between_staves.pdf", "abc_dots_between_staves.notes",
       "dotted notes on ledger lines between a piano's staves, high over the bass staff and low under the treble "
       "staff, their dots nearer the other staff, abcm2ps"},
      {"ms_key_change_over_chord.pdf", "ms_key_change_over_chord.notes",
       "four flats changed to three sharps before a chord with heads at the heights of two of them, no naturals"},
      {"ly_old_key_among_naturals.pdf", "ly_old_key_among_naturals.notes",
       "four flats changed to two sharps at a line's start where the upper staff opens with a grace note, the lower "
       "staff's old flats set among the naturals that cancel them, the new sharps after them"},
      {"ms_key_change_before_its_note.pdf", "ms_key_change_before_its_note.notes",
       "keys changed to fewer flats and to one sharp, the new key's one accidental alone at the height of the note "
       "after it, further off than a note's own (a tied note, a chord's top note)"},
      {"ly_key_change_after_meter.pdf", "ly_key_change_after_meter.notes",
       "a key and a meter changed at a line's start where the upper staff opens with a grace note, the lower staff's "
       "old key and new meter set first, the naturals and the new sharps a gap after the meter"},
      {"ms_pickup_voices_filling_meter.pdf", "ms_pickup_voices_filling_meter.notes",
       "a pickup of two staves, the lower staff's voices a second apart side by side, one after the other as long "
       "as the meter"},
      {"ly_small_notes.pdf", "ly_small_notes.notes",
       "notes and chords set smaller than the staff's that fill their bars (a first bar, a whole chord alone), "
       "beside a grace that does not count, LilyPond"},
      {"ms_small_notes.pdf", "ms_small_notes.notes",
       "notes and chords set smaller than the staff's that fill their bars (a first bar, a whole chord alone), "
       "beside a grace that does not count, MuseScore"},
      {"abc_small_voice_beams.pdf", "abc_small_voice_beams.notes",
       "sixteenths and thirty-seconds of a voice set smaller than its staff, whose beams abcm2ps draws closer "
       "together than they are thick"},
      {"ly_small_staff_beams.pdf", "ly_small_staff_beams.notes",
       "eighths and sixteenths on a staff magnified down to 4/7 over a normal one, their beams thinner than a "
       "point"},
      {"ms_triplet_rest_over_ledgers.pdf", "ms_triplet_rest_over_ledgers.notes",
       "triplets of the upper voice ending in a rest, over notes on ledger lines, beamed on from the notes before: "
       "their bracket stands over six spaces above the staff, MuseScore"},
      {"abc_triplet_rest_near_first.pdf", "abc_triplet_rest_near_first.notes",
       "triplets of two beamed eighths around a rest under a voice whose words spread the bar: abcm2ps draws the "
       "rest just after the pair's first note"},
      {"abc_triplet_rest_under_heads.pdf", "abc_triplet_rest_under_heads.notes",
       "a lower staff's triplet of two beamed eighths around a rest, its number just under the upper staff's low "
       "heads, whose own triplet is numbered over its beam, abcm2ps"},
      {"ms_triplet_beside_chord_flat.pdf", "ms_triplet_beside_chord_flat.notes",
       "a triplet in the middle of a longer beam, its number beside the \"7\" of a chord symbol \"B\u266D7\" whose "
       "flat MuseScore shows as a glyph of its own"},
      {"ms_eighth_before_metronome.pdf", "ms_eighth_before_metronome.notes",
       "bars closing on a flagged eighth over the staff just before a metronome mark whose note MuseScore sets as "
       "text"},
      {"abc_grace_slur_after_tie.pdf", "abc_grace_slur_after_tie.notes",
       "a grace note's slur to its main note just after a note of that pitch tied over a line break (where the "
       "key changes), on a piano's upper staff, abcm2ps: no tie between the two"},
      {"abc_pickup_voices_grace.pdf", "abc_pickup_voices_grace.notes",
       "a pickup alone on the first line, a viola's in two voices (the lower voice's head set past the upper's dot) "
       "and a cello's with a grace note, abcm2ps"},
      {"ly_dashed_midbar_lines.pdf", "ly_dashed_midbar_lines.notes",
       "dashed lines LilyPond sets inside bars, over one staff and across a piano's two: no bar lines"},
      {"ly_plain_midbar_line.pdf", "ly_plain_midbar_line.notes",
       "plain lines LilyPond sets inside bars (in 4/4 and 6/4), each side falling short of the meter: no bar lines"},
      {"ly_short_bracket_triplets.pdf", "ly_short_bracket_triplets.notes",
       "unbeamed triplets of a quarter and an eighth, the pieces of LilyPond's bracket shorter than its hooks"},
      {"ly_mixed_value_triplets.pdf", "ly_mixed_value_triplets.notes",
       "beamed triplets of mixed values (a dotted eighth, a sixteenth and an eighth), their shorter values' second "
       "beams stubs, LilyPond"},
      {"ms_mixed_value_triplets.pdf", "ms_mixed_value_triplets.notes",
       "beamed triplets of mixed values (a dotted eighth, a sixteenth and an eighth), their shorter values' second "
       "beams stubs, MuseScore"},
      {"abc_mixed_value_triplets.pdf", "abc_mixed_value_triplets.notes",
       "beamed triplets of mixed values (a dotted eighth, a sixteenth and an eighth), their shorter values' second "
       "beams stubs, abcm2ps"},
      {"ms_key_changes_at_breaks.pdf", "ms_key_changes_at_breaks.notes",
       "keys changed at system starts after MuseScore's courtesy signatures, and inside a line"},
      {"ms_key_changes_at_start_repeats.pdf", "ms_key_changes_at_start_repeats.notes",
       "keys changed at start-repeat signs, MuseScore's new key set before the repeat's bar line"},
      {"ms_key_change_with_clef.pdf", "ms_key_change_with_clef.notes",
       "keys changed together with the clef, into the bass clef and back, MuseScore"},
      {"ms_key_change_on_its_line.pdf", "ms_key_change_on_its_line.notes",
       "keys changed before a note on the line or space of the new key's accidental, MuseScore"},
      {"abc_triplets_over_break.pdf", "abc_triplets_over_break.notes",
       "triplets of eighths and quarters ending a system and opening the next, abcm2ps"},
      {"ly_triplets_over_break.pdf", "ly_triplets_over_break.notes",
       "triplets of eighths and quarters ending a system and opening the next, LilyPond"},
      {"abc_triplets_cut_time.pdf", "abc_triplets_cut_time.notes",
       "triplets of quarters, halves and eighths in cut time, one with a rest, abcm2ps"},
      {"ly_triplets_stems_down.pdf", "ly_triplets_stems_down.notes",
       "triplets of high notes, stems down, their numbers under the notes, LilyPond"},
      {"abc_triplets_compound.pdf", "abc_triplets_compound.notes",
       "triplets of sixteenths and eighths in 6/8, abcm2ps"},
      {"abc_repeat_after_pickup.pdf", "abc_repeat_after_pickup.notes",
       "an abcm2ps start repeat after a pickup, at the piece's first bar line"},
      {"abc_repeat_after_key_line.pdf", "abc_repeat_after_key_line.notes",
       "an abcm2ps start repeat opening a line after a key field line of its own"},
      {"abc_repeat_after_meter_line.pdf", "abc_repeat_after_meter_line.notes",
       "an abcm2ps start repeat opening a line after a meter field line of its own"},
      {"abc_repeat_forms.pdf", "abc_repeat_forms.notes",
       "abcm2ps repeats written [|:, :|:, ::, :|] and [|: at the piece's start"},
      {"abc_repeat_on_new_line.pdf", "abc_repeat_on_new_line.notes",
       "an abcm2ps end repeat closing a line and a start repeat opening the next"},
      {"ly_four_stem_triplets.pdf", "ly_four_stem_triplets.notes",
       "beamed triplets of an eighth, two sixteenths and an eighth: four stems under a 3, LilyPond"},
      {"ms_four_stem_triplets.pdf", "ms_four_stem_triplets.notes",
       "beamed triplets of an eighth, two sixteenths and an eighth: four stems under a 3, MuseScore"},
      {"abc_four_stem_triplets.pdf", "abc_four_stem_triplets.notes",
       "beamed triplets of an eighth, two sixteenths and an eighth: four stems under a 3, abcm2ps"},
      {"abc_mixed_triplet_rests.pdf", "abc_mixed_triplet_rests.notes",
       "beamed triplets of an eighth, two sixteenths and an eighth, one of them a rest under the beam, abcm2ps"},
      {"ly_mixed_triplet_rests.pdf", "ly_mixed_triplet_rests.notes",
       "beamed triplets of an eighth, two sixteenths and an eighth, one of them a rest under the beam, LilyPond"},
      {"ms_mixed_triplet_rests.pdf", "ms_mixed_triplet_rests.notes",
       "beamed triplets of an eighth, two sixteenths and an eighth, one of them a rest under the beam, MuseScore"},
      {"ly_high_bass_ledgers.pdf", "ly_high_bass_ledgers.notes",
       "notes up to ten spaces over a bass staff on their ledger lines, LilyPond"},
      {"ms_high_bass_ledgers.pdf", "ms_high_bass_ledgers.notes",
       "notes up to ten spaces over a bass staff on their ledger lines, MuseScore"},
      {"abc_high_bass_ledgers.pdf", "abc_high_bass_ledgers.notes",
       "notes up to ten spaces over a bass staff on their ledger lines, abcm2ps"},
      {"abc_graces_in_triplets.pdf", "abc_graces_in_triplets.notes",
       "grace notes before a triplet's first, middle or last note, one or two, slashed or not, in triplets of "
       "quarters, eighths, sixteenths and chords, abcm2ps"},
      {"abc_sixteenth_rest_in_gap.pdf", "abc_sixteenth_rest_in_gap.notes",
       "a sixteenth rest of the bass staff's upper voice set up in the gap over the lower voice's rest, its upper "
       "hook almost as near the treble staff, beside a treble bar with graces, abcm2ps"},
      {"ly_high_beams_middle_line.pdf", "ly_high_beams_middle_line.notes",
       "eighths high on ledger lines, stems down, their flat beams drawn along the middle line, the rows of "
       "ledger lines over the staff shorter than the beams' edges, LilyPond"},
      {"ly_piano_high_beams_middle_line.pdf", "ly_piano_high_beams_middle_line.notes",
       "a piano's upper staff of eighths high on ledger lines, stems down, their flat beams drawn along its middle "
       "line, over the lower staff's dotted quarters, LilyPond"},
      {"abc_high_beams_middle_line.pdf", "abc_high_beams_middle_line.notes",
       "eighths high on ledger lines, stems down, beamed in threes, abcm2ps"},
      {"ms_high_beams_middle_line.pdf", "ms_high_beams_middle_line.notes",
       "eighths high on ledger lines, stems down, beamed in threes, MuseScore"},
      {"ly_lyric_extender_between_staves.pdf", "ly_lyric_extender_between_staves.notes",
       "a lyric's extender lines between a voice's staff and the bass staff under it, nearer the lower one, their "
       "thin boxes drawn as edges over one another, LilyPond"},
      {"ly_line_key_close_to_its_note.pdf", "ly_line_key_close_to_its_note.notes",
       "signatures opening lines set up to their first notes, the last sign half a space before a note at its "
       "height, and a one-flat signature before an E flat's own flat, LilyPond"},
      {"ms_triplet_number_between_piano_staves.pdf", "ms_triplet_number_between_piano_staves.notes",
       "a bass triplet ending a beam of mixed values, its number between the staves under the treble staff's beam "
       "of three sixteenths, a grace note beside them, MuseScore"},
      {"ms_triplet_number_under_upper_beam.pdf", "ms_triplet_number_under_upper_beam.notes",
       "the lower staff's triplet ending a longer beam, its number between the staves under the upper staff's "
       "beam of an eighth chord and two sixteenths after a triplet, MuseScore"},
      {"abc_shared_dotted_halves.pdf", "abc_shared_dotted_halves.notes",
       "two voices' dotted halves in unison sharing one head and one dot, then each voice's quarter beside the "
       "other's a second or a third away, abcm2ps"},
      {"abc_rest_hooks_between_staves.pdf", "abc_rest_hooks_between_staves.notes",
       "a dotted sixteenth rest of a viola's lower voice down in the gap over the cello's staff, its lower hook nearer "
       "the cello, abcm2ps"},
      {"abc_whole_beside_dotted_half_line.pdf", "abc_whole_beside_dotted_half_line.notes",
       "the upper voice's dotted half on a line right of the lower voice's whole note a second above it, the one dot "
       "after both at the whole's height, abcm2ps"},
      {"ly_end_repeat_after_grace.pdf", "ly_end_repeat_after_grace.notes",
       "an end repeat set after the grace note and clef change opening the second ending on the lower staff, "
       "LilyPond"},
  };
  // Non-fatal checks leave the loop running, so one run reports on many pages. A failed ASSERT
  // returns from the whole test, and the rows after it go unread in that run.
  for (const Fixture& f : fixtures) {
    // The trace lasts until the end of this pass of the loop, so it is attached to the failures of
    // this row and not to those of the next.
    SCOPED_TRACE(f.what);
    // The loader gets a full path, data folder included, whereas read_fixture_pages further down
    // gets a name that begins at "mixed/". The std::string at the front makes the rest a string
    // concatenation; a literal and the plain pointer f.notes could not be added to each other.
    const auto expected = testing::load_expected_bars(std::string(TOLVARINE_TEST_DATA) + "/mixed/src/" + f.notes);
    // The streamed message is evaluated only when the check fails, so error() is not called on a
    // result that holds bars. The check has to be fatal, since *expected is read further down.
    ASSERT_TRUE(expected) << expected.error();
    // Reads the PDF from its first page to its last, with one PageNotation for each. Nothing of
    // the expected notes is handed in, so the comparison below is with a reading that had no hint
    // of them.
    const std::vector<PageNotation> pages = testing::read_fixture_pages(std::string("mixed/") + f.pdf);
    // Guards the pages[0] below and holds the fixture to a single page. A file of several pages
    // belongs in a table of PageCase rows, which say which page to compare.
    ASSERT_EQ(pages.size(), 1u) << f.pdf;
    std::size_t empty = 0;
    // Sets the bars of the notes file against the staves read from the page. Of the result, right
    // is the number of bars that agree, bars the number it is measured against, and failures holds
    // the lines of text on what differs.
    const testing::BarTally t = testing::tally_bars(*expected, testing::page_staves(pages[0], empty));
    // A floor above 0 replaces the strict check and is not added to it. On such a page a bar that
    // goes wrong is noticed only once right falls under the floor, and the failure then shows the
    // count but not which bars were wrong.
    if (f.least_right) {
      EXPECT_GE(t.right, f.least_right) << f.pdf;
      // Passes over the strict check below, which would fail the page for the very bars the floor
      // allows to be wrong.
      continue;
    }
    // One failure for each line, so that a single run shows the page's wrong bars together, each
    // with the file's name; ADD_FAILURE records and goes on.
    for (const std::string& line : t.failures) ADD_FAILURE() << f.pdf << ": " << line;
    // Not made needless by the loop above: should right and bars differ without a line of text to
    // say why, the counts still fail the row.
    EXPECT_EQ(t.right, t.bars) << f.pdf;
  }
}

// One page of a fixture of several pages, read whole with the pages before
// and after it.
struct PageCase {
  // One file may stand in several rows, one for each page compared; it is then read anew for each
  // row.
  const char* pdf;    // in data/mixed/
  // Compared with the number of pages read before one is picked out. A row is sound only if page
  // is less than this number, as page is then a valid index.
  std::size_t pages;  // the fixture's pages
  // Counts from 0, being the index into the pages read, while the trace and the _1 and _2 in the
  // names of the notes files count from 1: page 0 goes with _1.
  std::size_t page;   // the page read, from 0
  // Holds the bars of the one page and not those of the whole piece, since it is compared with
  // that page's staves alone.
  const char* notes;  // its bars, in data/mixed/src/
  // The exact number of bars the tally has to cover. It guards against a comparison of nothing: if
  // no bar were tallied, right and bars would both be 0 and so equal, and this count would still
  // fail the row.
  std::size_t bars;
};

// Shared by the tests whose fixtures have several pages. A fatal check in here returns from this
// function and not from the test that called it; the callers have the call as their last
// statement, so nothing runs on after a failure. gtest needs the void return type for ASSERT to
// compile. The span refers to the caller's array without copying it, and that array outlives the
// call.
void expect_pages_read(std::span<const PageCase> cases) {
  for (const PageCase& c : cases) {
    // File and page both go into the trace because rows can share a file. The index is raised by 1
    // for the reader, so page 0 is shown as page 1.
    SCOPED_TRACE(std::string(c.pdf) + " page " + std::to_string(c.page + 1));
    const auto expected = testing::load_expected_bars(std::string(TOLVARINE_TEST_DATA) + "/mixed/src/" + c.notes);
    // A notes file that cannot be loaded ends the call before the PDF is read, with the loader's
    // own error as the message.
    ASSERT_TRUE(expected) << expected.error();
    // The whole PDF is read though one page is compared, because a page's reading can depend on
    // its neighbours: an 8va line that shows on the next page raises notes on this one, and whole
    // notes that end a page take their voices from the next page's first bar. Reading the page
    // alone would lose both.
    const std::vector<PageNotation> pages = testing::read_fixture_pages(std::string("mixed/") + c.pdf);
    // Fatal, since pages[c.page] could otherwise index past the end of a shorter list.
    ASSERT_EQ(pages.size(), c.pages);
    std::size_t empty = 0;
    // Picks the row's page from the reading of the whole file. Wrong bars on the other pages do
    // not show here; a page is covered when a row names it.
    const testing::BarTally t = testing::tally_bars(*expected, testing::page_staves(pages[c.page], empty));
    // The file need not be named again as in the test above, being part of the trace already.
    for (const std::string& line : t.failures) ADD_FAILURE() << line;
    EXPECT_EQ(t.right, t.bars);
    // Catches what the comparison before it cannot: 2 right bars of 2 pass there, but if the row
    // says 3, a bar has gone missing.
    EXPECT_EQ(t.bars, c.bars);
  }
}

// An 8va line running on over a page turn raises the notes under it on the
// next page, where abcm2ps sets it on without a mark, up to its hook, or
// draws none over the systems between the line's first and last (the last
// page's last system too, once the next page shows the line, with the notes
// tied from it into the next page, and those tied into it from the drawn
// system before).
TEST(MixedPieces, OttavaOverPageTurn) {
  // Where both pages of a file have a row, the two directions are tested: page 1 has to go on with
  // a line begun on page 0, and page 0 may have to learn from page 1 that the line ran over its
  // last system. abc_ottava_tie_unmarked_end.pdf, for example, is read twice, once for the 4 bars
  // of its first page and once for the 3 of its second, each against a notes file of its own. The
  // first row compares its second page alone.
  const PageCase cases[] = {
      {"abc_ottava_page_turn.pdf", 2, 1, "abc_ottava_page_turn.notes", 3},
      {"abc_ottava_unmarked_turn.pdf", 2, 0, "abc_ottava_unmarked_turn_1.notes", 1},
      {"abc_ottava_unmarked_turn.pdf", 2, 1, "abc_ottava_unmarked_turn_2.notes", 2},
      {"abc_ottava_unmarked_page_end.pdf", 2, 0, "abc_ottava_unmarked_page_end_1.notes", 2},
      {"abc_ottava_unmarked_page_end.pdf", 2, 1, "abc_ottava_unmarked_page_end_2.notes", 3},
      {"abc_ottava_tie_page_turn.pdf", 2, 0, "abc_ottava_tie_page_turn_1.notes", 2},
      {"abc_ottava_tie_page_turn.pdf", 2, 1, "abc_ottava_tie_page_turn_2.notes", 2},
      {"abc_ottava_tie_unmarked_end.pdf", 2, 0, "abc_ottava_tie_unmarked_end_1.notes", 4},
      {"abc_ottava_tie_unmarked_end.pdf", 2, 1, "abc_ottava_tie_unmarked_end_2.notes", 3},
  };
  expect_pages_read(cases);
}

// Short last systems: two staves' last bar a page of its own, then a tune's
// last bar under full lines, their staff lines under 15 % of the page's
// width.
TEST(MixedPieces, ShortLastSystems) {
  // The row reads as a file of 2 pages, of which the second is compared and has 19 bars. The fixed
  // count matters for short systems: the page cannot pass by comparing fewer bars, as it might if
  // a system were passed over for its short staff lines. The first page is read along but not
  // judged.
  const PageCase cases[] = {{"abc_short_last_system.pdf", 2, 1, "abc_short_last_system_2.notes", 19}};
  expect_pages_read(cases);
}

// An ending opening an 8va line, the line's "8" set just after the ending's
// number on its baseline under the hook: the number alone is the ending's
// label and the 8va line raises the notes under it.
TEST(MixedPieces, OttavaOpeningAnEnding) {
  // The second page with its 18 bars is compared. If the "8" were taken into the ending's label,
  // the notes under the line would read an octave too low and their bars would come out wrong.
  const PageCase cases[] = {{"abc_ottava_from_ending.pdf", 2, 1, "abc_ottava_from_ending.notes", 18}};
  expect_pages_read(cases);
}

// Whole notes of one column ending a page are a note of each voice where the
// next page's first bar, in two voices, leads on from them.
TEST(MixedPieces, WholeDyadOverPageTurn) {
  // Both pages of both engravers' files are compared. The 3 bars of the first page end on the
  // whole notes whose voices are settled by the page that follows; the 2 bars of the second page
  // show that the music leading on from them is itself read as its notes say.
  const PageCase cases[] = {
      {"ly_whole_dyad_page_turn.pdf", 2, 0, "ly_whole_dyad_page_turn_1.notes", 3},
      {"ly_whole_dyad_page_turn.pdf", 2, 1, "ly_whole_dyad_page_turn_2.notes", 2},
      {"abc_whole_dyad_page_turn.pdf", 2, 0, "abc_whole_dyad_page_turn_1.notes", 3},
      {"abc_whole_dyad_page_turn.pdf", 2, 1, "abc_whole_dyad_page_turn_2.notes", 2},
  };
  expect_pages_read(cases);
}

// A key change one of whose signs stands directly before a note at its own
// height, so that it could be that note's own accidental, leaves the notes
// whose alteration rests on that sign in doubt: their bars are flagged,
// judged below the trusted tier and marked in the export. LilyPond's
// signatures set up to their first notes: a change to two sharps read as
// such, before a C sharp (bar 3's C in doubt); a lone sharp before its F
// sharp read as the note's own, so that bar 8's F reads a semitone low, in
// doubt; the change to two flats, its last flat before its E flat, refused.
// At each engraver's own spacing, and clear of their notes, key changes
// leave every bar trusted.
TEST(MixedPieces, KeyChangesReadInDoubt) {
  // The struct has no name, so the loop below takes its rows by const auto&. Unlike the tables
  // above, a row here also lists what is expected to go wrong, as bars in doubt and as failure
  // texts; two empty lists ask for a page that is read right and has nothing in doubt.
  const struct {
    // A name without its extension: the loop adds .pdf for the page and .notes for its bars.
    const char* pdf;                    // in data/mixed/, its notes in src/ beside its source
    // Has to be in rising order, because it is compared as a whole list with numbers collected bar
    // by bar from the start of the page.
    std::vector<std::size_t> in_doubt;  // bars in page order, from 1
    // The complete texts in the tally's order, so a change to the tally's wording shows here.
    // Doubt and failure are separate things: bar 3 is in doubt yet read right, bar 4 is refused
    // yet not in doubt, and bar 8, the fourth of the second system, is both in doubt and wrong.
    // Its 77 for 78 is the semitone of the sharp that was not applied.
    std::vector<std::string> failures;  // the bars not read as their notes say
  } cases[] = {
      {"ly_key_sign_close_to_its_note",
       {3, 8},
       {"system 1 staff 1 bar 4: refused as StrayAccidental",
        "system 2 staff 1 bar 4: wrong: note at 0 is 77, expected 78"}},
      {"ms_key_sign_beside_its_note", {}, {}},
      {"ly_key_sign_beside_its_note", {}, {}},
      {"abc_key_sign_beside_its_note", {}, {}},
      {"ms_key_change_clear_of_its_notes", {}, {}},
      {"ly_key_change_clear_of_its_notes", {}, {}},
      {"abc_key_change_clear_of_its_notes", {}, {}},
  };
  // Takes each page through three views of the same doubt: the flag on the bar read, the mark in
  // the export and the confidence stored with the export. All three are held to the one list
  // in_doubt, so a change that reaches only one of them fails.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pdf);
    const std::string name(c.pdf);
    // The path is built from the row's one name, so a page cannot be set against another page's
    // notes by a slip in the table, as it could where a row gives two names.
    const auto expected = testing::load_expected_bars(std::string(TOLVARINE_TEST_DATA) + "/mixed/src/" + name +
                                                      ".notes");
    ASSERT_TRUE(expected) << expected.error();
    // The same reading serves the tally, the flags and the export further down, so a difference
    // between flag and mark cannot come from two separate readings.
    const std::vector<PageNotation> pages = testing::read_fixture_pages("mixed/" + name + ".pdf");
    // The flags, marks and confidences below are looked up for the bars of pages[0] alone, so a
    // second page would go unjudged.
    ASSERT_EQ(pages.size(), 1u);
    std::size_t empty = 0;
    const testing::BarTally t = testing::tally_bars(*expected, testing::page_staves(pages[0], empty));
    // Compared as a list and not reported line by line as in the tests before, because the first
    // row expects failures. Equality catches a new wrong bar and also an expected failure that no
    // longer happens, in which case the table has to be brought up to date.
    EXPECT_EQ(t.failures, c.failures);
    std::vector<std::size_t> in_doubt;
    // Refused bars stay in measures and are counted along, so i + 1 is the bar's place on the
    // page: the fourth bar of the second system has index 7 and number 8.
    for (std::size_t i = 0; i < pages[0].measures.size(); ++i)
      if (pages[0].measures[i].key_in_doubt) in_doubt.push_back(i + 1);
    // Judged before the export is built. As the marks and confidences are held to the same list, a
    // failure here but not there, or the other way round, shows at which stage the doubt was lost
    // or added.
    EXPECT_EQ(in_doubt, c.in_doubt);
    // Built with an empty set of manual edits, so the marks and confidences looked at below come
    // from the reading and not from a user's changes.
    const ExportScore score = build_export_score(pages, false, ManualEdits{}, false, false);
    std::vector<std::size_t> marked;
    // Goes through the bars and searches the export's marks for each, not the other way round,
    // which gives the numbers in page order. A bar marked twice with this text would be listed
    // twice and so fail the comparison at the end.
    for (std::size_t i = 0; i < pages[0].measures.size(); ++i) {
      const Measure& m = pages[0].measures[i];
      // The export is searched by key and not by index, so the key is rebuilt from the bar's own
      // staff and x0. It then serves both lookups below, the one among the marks and the one among
      // the confidences.
      const MeasureKey key{0, m.staff, m.x0};
      // Both conditions are needed: a mark of another kind can stand on the same bar, and the same
      // text stands on more than one bar, 3 and 8 in the first row.
      for (const BarMark& mark : score.marks)
        if (same_measure(mark.key, key) && mark.text == key_doubt_mark_text) marked.push_back(i + 1);
      // Looked up with find, which adds nothing to the export; the test against end() on the next
      // line has to come before it->second is read.
      const auto it = score.confidence.find(key);
      // Refused bars have no music to be confident of and are passed over, as bar 4 of the first
      // row is. A bar with music but without an entry is passed over as well, so this loop judges
      // the confidences that are there and does not demand one for each bar. The marks were
      // collected before this point, so a skipped bar still takes part in that check.
      if (!m.music || it == score.confidence.end()) continue;
      // True for bars 3 and 8 of the first row; for the rows with an empty list it is false
      // throughout.
      const bool doubt = std::find(c.in_doubt.begin(), c.in_doubt.end(), i + 1) != c.in_doubt.end();
      // An equality, so a bar out of doubt has to have exactly the trusted value and a doubted one
      // exactly the completed value. In the first row bars 1 and 2 are to be trusted and bars 3
      // and 8 completed, though 3 reads right and 8 does not: the doubt decides the value, not
      // whether the reading turned out right.
      EXPECT_EQ(it->second, doubt ? completed_confidence : trusted_confidence) << "bar " << i + 1;
    }
    // Compared after the loop, when the list is whole. Equal lists mean that no doubted bar goes
    // unmarked and that no other bar gets the mark; for the six rows without doubt the list has to
    // stay empty.
    EXPECT_EQ(marked, c.in_doubt) << "marked in the export";
  }
}

// Rows evenly spaced as the page's staves are, of which no staff could be
// made (a figure laid along a line, nearer the lines' spacing than the line
// itself), are told as a staff lost: the reading keeps where it stands and
// the export notes it on the bar after it. Pages whose every staff is read
// tell none.
TEST(MixedPieces, LostStavesAreTold) {
  // No notes file is named, because this test looks at where staves were found or lost and at what
  // the export says of it, not at pitches. The two pages without a lost staff also stand in the
  // long table above, where their bars are compared.
  const struct {
    const char* pdf;                 // in data/mixed/
    // Counts the staves that were read; the lost one is not among them. In the first row two
    // staves are read and the lost one lies between them.
    std::size_t staves;              // read
    // Counted from 1, which leaves 0 free to mean none. Used as an index it names the staff below
    // the lost one, and less 1 the staff above: for 1, staves[0] is above and staves[1] below.
    std::size_t lost_after;          // the staff the lost one follows, from 1; 0: none lost
    // Full texts, each with the bar's number put before it by the loop below. The report counts
    // bars from 0 and the table from 1, so "bar 3" is the entry whose bar is 2.
    std::vector<std::string> notes;  // the export's notes on the bars that carry them
  } cases[] = {
      {"ly_figure_along_staff_line.pdf",
       2,
       1,
       {"bar 3: a staff lost before this bar (page 1): other marks cross or hide its lines, so its bars could not be "
        "read"}},
      {"ly_lyric_extender_between_staves.pdf", 4, 0, {}},
      {"ly_high_beams_middle_line.pdf", 3, 0, {}},
  };
  // Each row goes through the staves read, the stretch told as lost and then the export's notes.
  // The stretch is checked against its neighbours and not against fixed heights, so the test does
  // not depend on where exactly the page sets its staves.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pdf);
    const std::vector<PageNotation> pages = testing::read_fixture_pages(std::string("mixed/") + c.pdf);
    ASSERT_EQ(pages.size(), 1u);
    // A reference into pages, which has to stay alive and unchanged while it is used; pages itself
    // is needed again for the export.
    const PageNotation& page = pages[0];
    // Fatal, because the neighbours of the lost staff are taken from this list by index. If the
    // lost staff were counted among those read, it would fail here too, with one staff too many.
    ASSERT_EQ(page.staves.size(), c.staves);
    // Pages without a loss are tested as well: flat strokes near a staff, such as a lyric's
    // extender lines or beams along the middle line, must not be told as a lost staff.
    if (c.lost_after == 0) {
      EXPECT_TRUE(page.lost_staves.empty());
    } else {
      // Exactly one is asked for, and before the first is taken: an empty list would make the next
      // line index past the end, and one staff told twice is a fault too.
      ASSERT_EQ(page.lost_staves.size(), 1u);
      const LostStaff& lost = page.lost_staves[0];
      // Heights grow down the page, a staff's top being the smaller value. The strict comparison
      // means that the lost staff may neither overlap nor touch the one above it.
      EXPECT_GT(lost.top, page.staves[c.lost_after - 1].bottom);
      // If the staff lost is the last on the page, there is none below it and the index would run
      // past the end. In the first row 1 is less than 2, so the comparison with staves[1] is made.
      if (c.lost_after < page.staves.size()) {
        EXPECT_LT(lost.bottom, page.staves[c.lost_after].top);
      }
      // Rejects a stretch without height or one given upside down, which the neighbours alone
      // would let through: with the staff above ending at 40 and the one below starting at 60, a
      // top of 50 and a bottom of 20 pass both checks above and fail here.
      EXPECT_LT(lost.top, lost.bottom);
    }
    // Made for the pages without a loss too, since a false note in the export has to be caught
    // even where lost_staves is empty.
    const ExportScore score = build_export_score(pages, false, ManualEdits{}, false, false);
    // Starts from the default settings and changes the shortfall policy alone, so the report is
    // asked for under FlagAndAnnotate with the rest as it is by default.
    QualitySettings flag = default_quality_settings();
    flag.shortfall_policy = ShortfallPolicy::FlagAndAnnotate;
    std::vector<std::string> notes;
    // Walks the notes of all entries and keeps those that contain "staff lost", so other remarks
    // in the report do not disturb the test. The filter rests on the wording: if the export's text
    // no longer had these words, the rows without a loss would pass without testing anything, and
    // the first row would be the one to fail.
    for (const QualityReportEntry& e : quality_report(score, flag))
      for (const std::string& n : e.notes)
        if (n.find("staff lost") != std::string::npos) notes.push_back("bar " + std::to_string(e.bar + 1) + ": " + n);
    // The list has to hold these notes and no more, in the order the report gives them. A note
    // given twice for the same gap fails as well as one left out.
    EXPECT_EQ(notes, c.notes);
  }
}

// A repeat sign that LilyPond sets after the plain bar line, past the grace
// notes (and clef change) opening the next bar on another staff, closes the
// bar before all the same: the reading plays the repeat, and the exported
// document repeats there as its MIDI file does. The stretch between the two
// lines, as the one before a double bar set so, is no bar of the document.
TEST(MixedPieces, EndRepeatPastTheNextBarsGrace) {
  // Each repeat is tested from two sides, the order in which the reading plays the bars and the
  // text of the exported document, because either could be right without the other.
  const struct {
    // Both files also stand in the first table, where their notes are compared; here it is the
    // repeats and the number of bars that count.
    const char* pdf;  // in data/mixed/
    // Indexes into the bars collected, from 0. In the first row bars 0 and 1 are played, then 0
    // again, then 2 in place of 1, which belongs to the first ending, and last 3. In the second
    // row the repeat spans bars 2 and 3: after 3 the order goes back to 2, and bar 4 follows the
    // second pass.
    std::vector<std::uint64_t> order;
    // A piece of the document as it is written out, line break and indentation included, so a
    // change in the writer's layout fails the first row. There the end of the first ending and the
    // repeat have to stand directly together; the second row asks for a backward repeat and says
    // nothing of its surroundings.
    const char* closing;  // where the repeat closes in the exported document
  } cases[] = {
      {"ly_end_repeat_after_grace.pdf",
       {0, 1, 0, 2, 3},
       "<ending number=\"1\" type=\"stop\"/>\n        <repeat direction=\"backward\"/>"},
      {"ly_grace_before_bar_line.pdf", {0, 1, 2, 3, 2, 3, 4}, "<repeat direction=\"backward\"/>"},
  };
  // The play order and the document are both made from one reading of the page. The play order is
  // worked out on the bars collected, so those have to be collected first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pdf);
    const std::vector<PageNotation> pages = testing::read_fixture_pages(std::string("mixed/") + c.pdf);
    ASSERT_EQ(pages.size(), 1u);
    // Used twice: for the play order, whose numbers index this list, and for the count of measures
    // at the end.
    const std::vector<ReadingBar> bars = collect_bars(pages);
    // A repeat that was lost would leave out the second 0 of the first row and the second 2 and 3
    // of the other. A stretch between the two lines taken for a bar would shift the indexes of the
    // bars after it.
    EXPECT_EQ(reading_play_order(pages, bars), c.order);
    // The manual edits are empty and the quality settings value-initialised, so the document shows
    // what the reading gives by itself.
    const auto doc = musicxml::export_musicxml(build_export_score(pages, false, ManualEdits{}, false, false),
                                               QualitySettings{});
    // Fatal, since doc is dereferenced from here on.
    ASSERT_TRUE(doc);
    // Searches the whole document and is content with one find, so it shows that the repeat was
    // written but not at which bar; the bar is fixed by the play order of the reading above.
    EXPECT_NE(doc->find(c.closing), std::string::npos);
    std::size_t measures = 0;
    // The space after the name keeps longer element names such as measure-style out of the count,
    // and a closing tag has a slash before its name and so does not match either. The search has
    // to go on from at + 1, as one from at would find the same place again without end.
    for (std::size_t at = doc->find("<measure "); at != std::string::npos; at = doc->find("<measure ", at + 1))
      ++measures;
    // Ties the document to the reading: if the stretch between the plain line and the repeat sign
    // were written as a measure of its own, the document would have one more than the bars
    // collected. The count covers the whole text, and in MusicXML a second part would repeat the
    // measures, so the equality fits documents of one part.
    EXPECT_EQ(measures, bars.size());
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
