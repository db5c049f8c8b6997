/*
 * Declares the sets of named choices that annotation records store, one TOLVARINE_ENUM per set,
 * with the type name first and its variants after it. The macro comes from compact_codec.hpp, so
 * that header has to be included before the first set. Records hold these types as plain fields:
 * the guitar stamps, for example, use RightHandFinger, LeftHandFinger and StringNumber, and list
 * them in TOLVARINE_FIELDS with the rest of their layout. The aliases at the end create no new
 * types, so an overload or specialization written for both an alias and its target, such as
 * TapeShape and MaskShape, would be a duplicate definition.
 */
#pragma once
// The enumerations of the annotation records. Each is numbered from 0 in
// declaration order and that number is the wire index: never reorder them.
// The settings file and the JSON form of the annotation file write them by
// variant name.

#include <cstdint>
#include <string_view>

#include "tolvarine/core/records/compact_codec.hpp"

namespace tolvarine::core {

// A variant's index follows from its place in the list, not from the digit in its name. In
// LeftHandFinger, F1 to F4 are 0 to 3, F0 is 4 and X is 5; in StringNumber, S1 is 0 and X is 6,
// while X here is 4. Inserting a variant before the end shifts the index of each one after it, so
// stored data would then read back as a different mark. An index also means nothing outside its
// own enumeration: Natural is 2 in AccidentalKind, 0 in PitchAccidental and 3 in StaffAccidental,
// so convert between them by variant, not by casting the number.
TOLVARINE_ENUM(RightHandFinger, P, I, M, A, X)
TOLVARINE_ENUM(LeftHandFinger, F1, F2, F3, F4, F0, X)
TOLVARINE_ENUM(StringNumber, S1, S2, S3, S4, S5, S6, X)
TOLVARINE_ENUM(AccidentalKind, Sharp, Flat, Natural)
TOLVARINE_ENUM(NotationSymbol, Fermata, Accent, Marcato, Tenuto, Staccato, Staccatissimo, Trill, Mordent, Turn, Caesura,
               BreathMark, Segno, Coda, Harmonic, Arpeggio, Sharp, Flat, Natural, DoubleSharp, DoubleFlat, WholeNote,
               HalfNoteUp, QuarterNoteUp, EighthNoteUp, SixteenthNoteUp, ThirtySecondNoteUp, SixtyFourthNoteUp,
               HalfNoteDown, QuarterNoteDown, EighthNoteDown, SixteenthNoteDown, ThirtySecondNoteDown,
               SixtyFourthNoteDown, DottedWholeNote, DottedHalfNoteUp, DottedHalfNoteDown, DottedQuarterNoteUp,
               DottedQuarterNoteDown, DottedEighthNoteUp, DottedEighthNoteDown, DottedSixteenthNoteUp,
               DottedSixteenthNoteDown, DottedHalfRest, DottedQuarterRest, DottedEighthRest, WholeRest, HalfRest,
               QuarterRest, EighthRest, SixteenthRest, ThirtySecondRest, SixtyFourthRest, DynamicPPP, DynamicPP,
               DynamicP, DynamicMP, DynamicMF, DynamicF, DynamicFF, DynamicFFF, DynamicFP, DynamicSF, DynamicSFZ,
               DynamicRFZ, Crescendo, Decrescendo, CrescText, DimText, Ritardando, Rallentando, Accelerando, ATempo,
               Rubato, PocoAPoco, Molto, Dolce, Espressivo, Legato, Cantabile, Simile, LowerMordent, RepeatStart,
               RepeatEnd, DaCapo, DalSegno, DaCapoAlFine, DalSegnoAlCoda, Fine, ToCoda, TrebleClef, BassClef, AltoClef,
               CommonTime, CutTime, OttavaAlta, OttavaBassa, QuindicesimaAlta, QuindicesimaBassa, Loco)

TOLVARINE_ENUM(Subdivision, Quarter, Eighth, Sixteenth, ThirtySecond, Triplet, Sextuplet, Quintuplet, Septuplet,
               Compound)
TOLVARINE_ENUM(HairpinKind, Crescendo, Decrescendo, Arrow)
TOLVARINE_ENUM(ChordStyle, Standard, Symbolic)
TOLVARINE_ENUM(NoteLetter, C, D, E, F, G, A, B)
TOLVARINE_ENUM(PitchAccidental, Natural, Sharp, Flat)
TOLVARINE_ENUM(ChordKind, Major, Minor, Diminished, Augmented, Sus2, Sus4, Power5, Major6, Minor6, SixNine, Dominant7,
               Major7, Minor7, MinorMajor7, Diminished7, HalfDiminished7, Augmented7, Dominant7Sus4, Dominant9, Major9,
               Minor9, Dominant11, Minor11, Dominant13, Major13, Minor13, Add9, MinorAdd9, Add11)
TOLVARINE_ENUM(ChordAlteration, Flat5, Sharp5, Flat9, Sharp9, Sharp11, Flat13, Alt, No3, No5)
TOLVARINE_ENUM(ChordMode, Phrygian, PhrygianDominant)
TOLVARINE_ENUM(StaffClef, Treble, Bass, Alto, Tenor, None)
TOLVARINE_ENUM(StemDirection, Auto, Up, Down)
TOLVARINE_ENUM(StaffAccidental, None, Sharp, Flat, Natural)
TOLVARINE_ENUM(NoteValue, Whole, Half, Quarter, Eighth, Sixteenth, ThirtySecond, SixtyFourth)
TOLVARINE_ENUM(Tuplet, None, Triplet, Quintuplet, Sextuplet, Septuplet, Duplet, Quadruplet)
TOLVARINE_ENUM(MaskShape, Strip, Box)
TOLVARINE_ENUM(TapeStyle, Ivory, Graphite, White)
// Only the indexes 0, 1 and 2 are stored; their handling belongs to the tape code.
TOLVARINE_ENUM(MaskState, Covered, Faded, Revealed)

TOLVARINE_ENUM(PianoStampSymbol, Finger1, Finger2, Finger3, Finger4, Finger5, PedalDown, PedalUp, UnaCorda, TreCorde,
               Sostenuto)
TOLVARINE_ENUM(PianoHand, None, Right, Left)
TOLVARINE_ENUM(PianoGuideKind, PedalLine, Substitution, HandDistribution)
TOLVARINE_ENUM(SubstitutionMark, Sub12, Sub21, Sub45, Sub54, Sub34, Sub43, Sub13, ThumbUnder, CrossOver3, CrossOver4)
TOLVARINE_ENUM(HandMark, RightBracket, LeftBracket, ClefCrossUp, ClefCrossDown, ChordSplit)
TOLVARINE_ENUM(TouchGesture, ArmDrop, WristLift, DropRoll, Cantabile)
TOLVARINE_ENUM(RomanNumeral, I, Ii, Iii, IV, V, V7, Vi, ViiDim)
TOLVARINE_ENUM(FiguredBass, Six, SixFour, Seven, SixFive, FourThree, FourTwo, Cad64)
TOLVARINE_ENUM(VoicePart, None, Soprano, Alto, Tenor, Bass)
TOLVARINE_ENUM(KeyboardLabels, Fingers, Pitches)
TOLVARINE_ENUM(KeyboardHand, Right, Left)

TOLVARINE_ENUM(ViolinSymbol, DownBow, UpBow, Retake, Frog, Tip, HalfPosition, Pos1, Pos2, Pos3, Pos4, Pos5, Pos6, Pos7,
               StringI, StringII, StringIII, StringIV, SulG, SulD, SulA, SulE, LeftHandPizz, SnapPizz, ColLegno,
               Ricochet, ConSord, SenzaSord)
TOLVARINE_ENUM(ViolinGuideKind, Shift, BowRuler)
TOLVARINE_ENUM(GuideLineStyle, Dashed, Solid, Portamento)
// GCC 12 takes the enumerator Point of this scoped enumeration for a
// declaration that shadows the point type.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
TOLVARINE_ENUM(BowDivision, WholeBow, UpperHalf, LowerHalf, Middle, Frog, Point)
#pragma GCC diagnostic pop
TOLVARINE_ENUM(ContactPoint, Tasto, Ordinario, Ponticello)
TOLVARINE_ENUM(HarmonicType, Natural, Artificial)
TOLVARINE_ENUM(TouchInterval, Octave, Fifth, Fourth, MajorThird)
TOLVARINE_ENUM(FingerboardInstrument, Violin, Viola, Cello)

// Other names the settings and JSON code use for the same enumerations.
using StampAccidental = AccidentalKind;
using StringStampNumber = StringNumber;
using ViolinStampSymbol = ViolinSymbol;
using BeatSubdivision = Subdivision;
using RulerSubdivision = Subdivision;
using PianoStampHand = PianoHand;
using StringInstrument = FingerboardInstrument;
using HeadAccidental = StaffAccidental;
using TapeShape = MaskShape;
using TouchMark = TouchGesture;
using HarmonyNumeral = RomanNumeral;
using HarmonyFigure = FiguredBass;
using HarmonyVoice = VoicePart;
using ChordStampStyle = ChordStyle;

}  // namespace tolvarine::core
