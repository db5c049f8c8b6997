/*
 * Defines the value types that carry a user's marks and score corrections between memory, the
 * binary form and the old JSON form. The small shared values come first, two with hand-written
 * codecs, and the records are built from them as plain aggregates that own their strings and
 * lists. The generic codec walks each record's field list to write and read bytes, and the JSON
 * tables name the same members and fall back on the defaults given here for absent keys. The head
 * layouts repeat the first fields of larger records, so a change to those fields has to be made in
 * both places. The types check nothing: ranges, list lengths and matching indexes are left to the
 * code that uses them.
 */
#pragma once
// Annotation records: every mark a user places on a page, the per-score
// records without a head (tape states, crop, rhythms, beams) and score
// patches. Each record lists its fields in layout order with TOLVARINE_FIELDS;
// that list is the byte layout, shared with the markup document, the .zelk
// file, live rooms and the iOS app. Enumerations are numbered from 0 in
// declaration order and that number is the wire index: never reorder them.
//
// Member defaults are the record's defaults where it has them (opaque black,
// size 20.0, ...); the binary form always carries every field.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tolvarine/core/compact_codec.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::core {

// ---------------------------------------------------------------------------
// Shared values

// Normalised page coordinates, 0 to 1 across the unrotated page, y downwards.
struct Point {
  // Nothing clamps the pair, so values outside 0 to 1 and NaN can be held and stored.
  float x = 0;
  float y = 0;
  // Compares floats exactly. A point holding NaN is unequal even to itself, and so is each record
  // that contains one, which matters to code that detects changes by comparing records.
  friend bool operator==(const Point&, const Point&) = default;
};

// Written by hand as two raw floats. The constant, size() and write() must agree on eight bytes,
// because encodings have an exact size that is worked out from them.
template <>
struct Codec<Point> {
  static constexpr std::size_t fixed = 8;
  static std::size_t size(const Point&) { return 8; }
  static void write(Writer& w, const Point& p) {
    w.raw(p.x);
    w.raw(p.y);
  }
  // Reads x before y, matching write(). The && stops at the first failure, so on false the point
  // may be half updated and has to be discarded.
  static bool read(Reader& r, Point& p) { return read_value(r, p.x) && read_value(r, p.y); }
};
// True only while the object in memory is exactly the eight encoded bytes, x then y without
// padding. A third float would make sizeof 12 and turn it off; swapping the two members would not,
// yet it would put the memory order at odds with write().
template <>
inline constexpr bool is_raw_v<Point> = sizeof(Point) == 8;

// A rectangle in normalised page coordinates, as Point.
struct NormRect {
  // Holds four edges, not an origin and an extent: left 0.1 and right 0.4 here correspond to x 0.1
  // and width 0.3 in RectF32.
  float left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const NormRect&, const NormRect&) = default;
};

// Red, green, blue, alpha; alpha 255 is opaque.
using Color = std::array<std::uint8_t, 4>;
// Also what a JSON point stamp without a colour key gets, so changing it would recolour such
// stamps when they are read.
inline constexpr Color kOpaqueBlack{0, 0, 0, 255};
// Shared by members that start at the usual size. JSON point stamps without a size key read as
// this value, so a new number would resize them.
inline constexpr float kDefaultStampSize = 20.0f;

// A fraction of a whole note: numerator, then denominator, u32 each.
using score_reader::Frac;
// Frac belongs to the score reader, so its byte form is given here as a specialisation instead of
// a field list. The two numbers are written as they stand: 2/8 stays 2 then 8 and is not reduced
// to 1/4.
template <>
struct Codec<Frac> {
  static constexpr std::size_t fixed = 8;
  static std::size_t size(const Frac&) { return 8; }
  static void write(Writer& w, const Frac& f) {
    w.raw(f.num);
    w.raw(f.den);
  }
  // Does not look at the values, so a denominator of 0 reads successfully. Code that divides has
  // to handle it, as score playback does by reading it as 1.
  static bool read(Reader& r, Frac& f) { return read_value(r, f.num) && read_value(r, f.den); }
};

// Origin and extent as four floats, 16 bytes. A negative width or height is not rejected when
// read.
struct RectF32 {
  float x = 0, y = 0, width = 0, height = 0;
  TOLVARINE_FIELDS(x, y, width, height)
  friend bool operator==(const RectF32&, const RectF32&) = default;
};

// ---------------------------------------------------------------------------
// Enumerations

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
TOLVARINE_ENUM(BowDivision, WholeBow, UpperHalf, LowerHalf, Middle, Frog, Point)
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

// ---------------------------------------------------------------------------
// Ink, text, comment, audio, barre, ligado, voice highlight

struct StrokeData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  // Stands directly after the page index, where PathHead expects it. Inserting a field before it
  // would break reading the head alone.
  std::vector<Point> points;
  Color color = kOpaqueBlack;
  // The JSON table requires this key, so the 0 is only the starting value of a record built in
  // code.
  float thickness = 0;
  TOLVARINE_FIELDS(id, author, page_index, points, color, thickness)
  friend bool operator==(const StrokeData&, const StrokeData&) = default;
};

struct TextData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  std::string text;
  Color color = kOpaqueBlack;
  // Unlike the point stamps, JSON text must give its colour and size; these defaults serve records
  // built in code and do not fill in absent keys.
  float size = kDefaultStampSize;
  TOLVARINE_FIELDS(id, author, page_index, pos, text, color, size)
  friend bool operator==(const TextData&, const TextData&) = default;
};

struct CommentData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  std::string text;
  Color color = kOpaqueBlack;
  // None means no time was recorded and differs from a stored 0. The field is not lenient, so the
  // binary form carries its absence explicitly and does not simply end early.
  std::optional<std::int64_t> timestamp;
  TOLVARINE_FIELDS(id, author, page_index, pos, text, color, timestamp)
  friend bool operator==(const CommentData&, const CommentData&) = default;
};

struct AudioData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  // Kept as the last field, so PointHead can find the page and position of a note without going
  // through its sound bytes.
  Bytes wav_bytes;
  TOLVARINE_FIELDS(id, author, page_index, pos, wav_bytes)
  friend bool operator==(const AudioData&, const AudioData&) = default;
};

struct BarreData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  // Both ends follow the page index directly, which is what lets SegmentHead read a barre. Neither
  // the type nor the codec orders them, so start may lie to the right of end.
  Point start;
  Point end;
  std::string label;
  Color color = kOpaqueBlack;
  float thickness = 0;
  TOLVARINE_FIELDS(id, author, page_index, start, end, label, color, thickness)
  friend bool operator==(const BarreData&, const BarreData&) = default;
};

struct LigadoData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point start;
  Point end;
  // One of three floats in this record. Thickness and text_size are neighbours of equal width, so
  // exchanging them in the field list would still decode, with the two values swapped.
  float bow = 0;
  std::string articulation;
  Color color = kOpaqueBlack;
  float thickness = 0;
  float text_size = 0;
  TOLVARINE_FIELDS(id, author, page_index, start, end, bow, articulation, color, thickness, text_size)
  friend bool operator==(const LigadoData&, const LigadoData&) = default;
};

struct VoiceHighlightData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  std::vector<Point> points;
  std::uint8_t voice = 0;
  // Size comes before colour here, the reverse of the point stamps. Both take four bytes, so a
  // swapped order would keep the record's length and decode without an error into wrong values.
  float size = 0;
  Color color = kOpaqueBlack;
  TOLVARINE_FIELDS(id, author, page_index, points, voice, size, color)
  friend bool operator==(const VoiceHighlightData&, const VoiceHighlightData&) = default;
};

// ---------------------------------------------------------------------------
// Point stamps: head, pos, one enumeration, color, size.

struct ZelkStampData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  // JSON must name the finger, while colour and size may be absent: a stamp holding only its head,
  // position and finger reads as opaque black at size 20.
  RightHandFinger finger = RightHandFinger::P;
  Color color = kOpaqueBlack;
  float size = kDefaultStampSize;
  TOLVARINE_FIELDS(id, author, page_index, pos, finger, color, size)
  friend bool operator==(const ZelkStampData&, const ZelkStampData&) = default;
};

struct LhStampData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  // The index is not the finger's number: F1 to F4 are 0 to 3, F0 is 4 and X is 5. Convert by name
  // and not by casting.
  LeftHandFinger finger = LeftHandFinger::F1;
  Color color = kOpaqueBlack;
  float size = kDefaultStampSize;
  TOLVARINE_FIELDS(id, author, page_index, pos, finger, color, size)
  friend bool operator==(const LhStampData&, const LhStampData&) = default;
};

struct StringStampData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  // Indexes start at 0 for S1, so string 3 is stored as 2 and X as 6.
  StringNumber number = StringNumber::S1;
  Color color = kOpaqueBlack;
  float size = kDefaultStampSize;
  TOLVARINE_FIELDS(id, author, page_index, pos, number, color, size)
  friend bool operator==(const StringStampData&, const StringStampData&) = default;
};

struct AccidentalStampData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  // Here Sharp is 0, Flat 1 and Natural 2. PitchAccidental and StaffAccidental number the same
  // names differently, so a cast between them changes the sign: 0 means Natural in the first and
  // None in the second.
  AccidentalKind accidental = AccidentalKind::Sharp;
  Color color = kOpaqueBlack;
  float size = kDefaultStampSize;
  TOLVARINE_FIELDS(id, author, page_index, pos, accidental, color, size)
  friend bool operator==(const AccidentalStampData&, const AccidentalStampData&) = default;
};

struct NotationStampData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  // The stored number is the place in the list of 99 names, from Fermata at 0 to Loco at 98. A new
  // symbol has to go after Loco and take 99; one inserted earlier would change the meaning of
  // stored stamps. JSON uses the name instead.
  NotationSymbol symbol = NotationSymbol::Fermata;
  Color color = kOpaqueBlack;
  float size = kDefaultStampSize;
  TOLVARINE_FIELDS(id, author, page_index, pos, symbol, color, size)
  friend bool operator==(const NotationStampData&, const NotationStampData&) = default;
};

struct ViolinStampData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  // Positions do not start at their own number: HalfPosition is 5 and Pos1 is 6, so position n
  // from 1 to 7 has index n + 5.
  ViolinSymbol symbol = ViolinSymbol::DownBow;
  Color color = kOpaqueBlack;
  float size = kDefaultStampSize;
  TOLVARINE_FIELDS(id, author, page_index, pos, symbol, color, size)
  friend bool operator==(const ViolinStampData&, const ViolinStampData&) = default;
};

// ---------------------------------------------------------------------------
// Head layouts: the leading fields of a stored record, read leniently from the
// record's whole bytes.

struct PointHead {
  // The two strings are read only to get past them: their lengths vary, so the page index has no
  // fixed offset. This layout fits records whose position follows the page index, such as
  // TextData, the stamps and StaffBarData.
  std::string _id;
  std::string _author;
  std::uint16_t page_index = 0;
  Point pos;
  TOLVARINE_FIELDS(_id, _author, page_index, pos)
  friend bool operator==(const PointHead&, const PointHead&) = default;
};

struct SegmentHead {
  // Fits BarreData, LigadoData and MetricRulerData, where start follows the page index. The
  // hairpin, piano and violin guides and the masking tape store an enumeration first; read through
  // this layout, its bytes would be taken for start.x.
  std::string _id;
  std::string _author;
  std::uint16_t page_index = 0;
  Point start;
  Point end;
  TOLVARINE_FIELDS(_id, _author, page_index, start, end)
  friend bool operator==(const SegmentHead&, const SegmentHead&) = default;
};

struct PathHead {
  std::string _id;
  std::string _author;
  std::uint16_t page_index = 0;
  // Fits StrokeData and VoiceHighlightData. The whole list is decoded, so this head costs more to
  // read on a long stroke than the point or segment heads.
  std::vector<Point> points;
  TOLVARINE_FIELDS(_id, _author, page_index, points)
  friend bool operator==(const PathHead&, const PathHead&) = default;
};

// ---------------------------------------------------------------------------
// Guides, rulers, chords, staff bars, masking tape

struct PolyrhythmRatio {
  // Two plain bytes that are neither reduced nor checked, so 0 can occur and has to be excluded
  // before dividing by either.
  std::uint8_t top = 0;
  std::uint8_t bottom = 0;
  TOLVARINE_FIELDS(top, bottom)
  friend bool operator==(const PolyrhythmRatio&, const PolyrhythmRatio&) = default;
};

struct MetricRulerConfig {
  std::uint8_t num_beats = 0;
  Subdivision subdivision = Subdivision::Quarter;
  // None means there is no ratio and differs from a present ratio of 0 to 0.
  std::optional<PolyrhythmRatio> polyrhythm;
  bool show_labels = false;
  bool hemiola = false;
  // None and an empty string are distinct values, both in storage and in comparison.
  std::optional<std::string> modulation_badge;
  TOLVARINE_FIELDS(num_beats, subdivision, polyrhythm, show_labels, hemiola, modulation_badge)
  friend bool operator==(const MetricRulerConfig&, const MetricRulerConfig&) = default;
};

struct MetricRulerData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point start;
  Point end;
  // Its length varies with the optional ratio and text, so the size and colour after it can only
  // be reached by reading it through. A field added inside it would shift them in every stored
  // ruler.
  MetricRulerConfig config;
  float size = 0;
  Color color = kOpaqueBlack;
  TOLVARINE_FIELDS(id, author, page_index, start, end, config, size, color)
  friend bool operator==(const MetricRulerData&, const MetricRulerData&) = default;
};

struct HairpinStyle {
  // The style sits in the middle of HairpinGuideData, so a second member here would move the
  // colour and width of hairpins already stored.
  bool dashed = false;
  TOLVARINE_FIELDS(dashed)
  friend bool operator==(const HairpinStyle&, const HairpinStyle&) = default;
};

struct HairpinGuideData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  // Stored between the page index and the ends, so a reader that wants only the geometry still has
  // to read this first.
  HairpinKind kind = HairpinKind::Crescendo;
  Point start;
  Point end;
  float aperture = 0;
  HairpinStyle style;
  Color color = kOpaqueBlack;
  float width = 0;
  TOLVARINE_FIELDS(id, author, page_index, kind, start, end, aperture, style, color, width)
  friend bool operator==(const HairpinGuideData&, const HairpinGuideData&) = default;
};

// Three bytes whose meaning belongs to the fretboard painter and editor.
using FretTriple = std::array<std::uint8_t, 3>;

struct FretboardDiagramData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  std::uint8_t starting_fret = 0;
  std::uint8_t num_frets = 0;
  // A counted list of any length, whereas open_mute has exactly six entries and is stored without
  // needing a count. The tuning is counted too, so its length need not be six.
  std::vector<FretTriple> dots;
  std::array<std::uint8_t, 6> open_mute{};
  // An absent JSON key gives none. Size and colour carry defaults below, yet JSON requires both.
  std::optional<FretTriple> barre;
  std::vector<std::string> tuning;
  float size = kDefaultStampSize;
  Color color = kOpaqueBlack;
  TOLVARINE_FIELDS(id, author, page_index, pos, starting_fret, num_frets, dots, open_mute, barre, tuning, size, color)
  friend bool operator==(const FretboardDiagramData&, const FretboardDiagramData&) = default;
};

// The pitch of a chord symbol (not the score reader's pitch).
struct Pitch {
  // The accidental next to it has Natural as 0, so a default pitch is a plain C.
  NoteLetter letter = NoteLetter::C;
  PitchAccidental accidental = PitchAccidental::Natural;
  TOLVARINE_FIELDS(letter, accidental)
  friend bool operator==(const Pitch&, const Pitch&) = default;
};

struct Chord {
  Pitch root;
  ChordKind kind = ChordKind::Major;
  // Order and repeats are kept and compared: Flat9 then Sharp11 is unequal to Sharp11 then Flat9,
  // although both hold the same alterations.
  std::vector<ChordAlteration> alterations;
  std::optional<ChordMode> mode;
  // None means no separate bass is given, which differs from a bass equal to the root.
  std::optional<Pitch> bass;
  TOLVARINE_FIELDS(root, kind, alterations, mode, bass)
  friend bool operator==(const Chord&, const Chord&) = default;
};

struct ChordStampData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  Chord chord;
  // JSON chords without this key read as Standard; colour and size, by contrast, have to be
  // present there.
  ChordStyle style = ChordStyle::Standard;
  Color color = kOpaqueBlack;
  float size = kDefaultStampSize;
  TOLVARINE_FIELDS(id, author, page_index, pos, chord, style, color, size)
  friend bool operator==(const ChordStampData&, const ChordStampData&) = default;
};

struct TimeSig {
  // The numbers are stored as written, 6/8 as the bytes 6 and 8. This is not a Frac, whose parts
  // take four bytes each.
  std::uint8_t num = 0;
  std::uint8_t den = 0;
  TOLVARINE_FIELDS(num, den)
  friend bool operator==(const TimeSig&, const TimeSig&) = default;
};

struct StaffHead {
  // Signed, so steps run from -128 to 127 and code that indexes with one has to allow for
  // negatives.
  std::int8_t step = 0;
  // None is 0 and Natural is 3. They are different values, so a missing accidental is not the same
  // as a natural sign.
  StaffAccidental accidental = StaffAccidental::None;
  TOLVARINE_FIELDS(step, accidental)
  friend bool operator==(const StaffHead&, const StaffHead&) = default;
};

struct StaffEvent {
  NoteValue value = NoteValue::Whole;
  bool dotted = false;
  // One value and one dotted flag cover all heads of the event. An absent JSON key leaves the list
  // empty, so code cannot count on a first head.
  std::vector<StaffHead> heads;
  TOLVARINE_FIELDS(value, dotted, heads)
  friend bool operator==(const StaffEvent&, const StaffEvent&) = default;
};

// `stems` is the last field and may be missing or unreadable: the record then
// reads with no stems.
struct StaffBarData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  float length = 0;
  float space = 0;
  StaffClef clef = StaffClef::Treble;
  std::optional<TimeSig> time;
  std::vector<StaffEvent> events;
  Color color = kOpaqueBlack;
  // Nothing ties its length to that of events, and a record may read with none at all, so check
  // the bound before indexing it by event.
  std::vector<StemDirection> stems;
  // The lenient field has to stay last: when it cannot be read, there is no telling where a
  // following field would begin. A new field placed after it could not be found in such records.
  TOLVARINE_FIELDS(id, author, page_index, pos, length, space, clef, time, events, color, lenient(stems))
  friend bool operator==(const StaffBarData&, const StaffBarData&) = default;
};

struct MaskingTapeData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  // Comes before the two ends, so SegmentHead does not fit a tape.
  MaskShape shape = MaskShape::Strip;
  Point start;
  Point end;
  TapeStyle style = TapeStyle::Ivory;
  // None and 0 are distinct. This is the tape's own setting; MaskStateData carries a separate
  // number that is always present.
  std::optional<std::uint32_t> flash_ms;
  std::int64_t created_at = 0;
  TOLVARINE_FIELDS(id, author, page_index, shape, start, end, style, flash_ms, created_at)
  friend bool operator==(const MaskingTapeData&, const MaskingTapeData&) = default;
};

// The state of one tape, keyed by the tape's id; 12 bytes.
struct MaskStateData {
  // Kept apart from the tape so that its state can change without rewriting the tape record. The
  // 12 bytes are three fields of four, which shows that an enumeration takes four bytes when
  // stored.
  MaskState state = MaskState::Covered;
  std::uint32_t flash_seq = 0;
  std::uint32_t flash_ms = 0;
  TOLVARINE_FIELDS(state, flash_seq, flash_ms)
  friend bool operator==(const MaskStateData&, const MaskStateData&) = default;
};

// The page crop of the document; 18 bytes. rotation_degrees turns the view.
struct DocumentCrop {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
  // Four floats and this u16 make 4 * 4 + 2 = 18 bytes. Alignment pads the struct to 20 in memory,
  // so it cannot be copied as a raw block. The type accepts any angle up to 65535.
  std::uint16_t rotation_degrees = 0;
  TOLVARINE_FIELDS(left, top, right, bottom, rotation_degrees)
  friend bool operator==(const DocumentCrop&, const DocumentCrop&) = default;
};

struct RhythmNote {
  // Defaults to Quarter, index 2, while a StaffEvent starts as Whole. Stored, a note takes 4 + 1 +
  // 4 + 1 = 10 bytes.
  NoteValue value = NoteValue::Quarter;
  bool dotted = false;
  Tuplet tuplet = Tuplet::None;
  bool rest = false;
  TOLVARINE_FIELDS(value, dotted, tuplet, rest)
  friend bool operator==(const RhythmNote&, const RhythmNote&) = default;
};

struct CustomRhythm {
  std::vector<RhythmNote> notes;
  // None means there is no second line, while a present but empty list means there is one without
  // notes. Test for presence before reading its size.
  std::optional<std::vector<RhythmNote>> bottom;
  TOLVARINE_FIELDS(notes, bottom)
  friend bool operator==(const CustomRhythm&, const CustomRhythm&) = default;
};

// A u32 and a flag whose meaning belongs to the rhythm ruler; 5 bytes.
using BeamOverride = std::pair<std::uint32_t, bool>;

struct BeamOverrides {
  // Each entry is five bytes when stored but usually padded to eight in memory, so the list has to
  // be written entry by entry. Order and repeated numbers are kept.
  std::vector<BeamOverride> top;
  std::vector<BeamOverride> bottom;
  TOLVARINE_FIELDS(top, bottom)
  friend bool operator==(const BeamOverrides&, const BeamOverrides&) = default;
};

// ---------------------------------------------------------------------------
// Piano

struct PianoStampData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  // Finger n has index n - 1, and PedalDown follows at 5. This is the one field after the position
  // that JSON must supply.
  PianoStampSymbol symbol = PianoStampSymbol::Finger1;
  // None is 0, Right 1 and Left 2. KeyboardHand has no None and starts with Right at 0, so casting
  // between the two would turn a right hand into none or a left hand into right.
  PianoHand hand = PianoHand::None;
  bool editorial = false;
  Color color = kOpaqueBlack;
  float size = kDefaultStampSize;
  TOLVARINE_FIELDS(id, author, page_index, pos, symbol, hand, editorial, color, size)
  friend bool operator==(const PianoStampData&, const PianoStampData&) = default;
};

struct PianoGuideStyle {
  // All four options are stored and compared whatever the guide's kind, so two guides may differ
  // in a field that their kind does not draw from.
  bool half_pedal = false;
  bool dashed = false;
  SubstitutionMark substitution = SubstitutionMark::Sub12;
  HandMark hand = HandMark::RightBracket;
  TOLVARINE_FIELDS(half_pedal, dashed, substitution, hand)
  friend bool operator==(const PianoGuideStyle&, const PianoGuideStyle&) = default;
};

struct PianoGuideData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  // Stands before the ends, as in the other guides, and keeps SegmentHead from fitting.
  PianoGuideKind kind = PianoGuideKind::PedalLine;
  Point start;
  Point end;
  // A counted list whose order is kept; nothing sorts it or limits its values when it is read.
  std::vector<float> notches;
  PianoGuideStyle style;
  Color color = kOpaqueBlack;
  float width = 0;
  TOLVARINE_FIELDS(id, author, page_index, kind, start, end, notches, style, color, width)
  friend bool operator==(const PianoGuideData&, const PianoGuideData&) = default;
};

struct HarmonyMark {
  RomanNumeral numeral = RomanNumeral::I;
  // None when no figure is given. Six is index 0, so a default-initialised figure must not be used
  // to mean absence.
  std::optional<FiguredBass> figure;
  VoicePart voice = VoicePart::None;
  TOLVARINE_FIELDS(numeral, figure, voice)
  friend bool operator==(const HarmonyMark&, const HarmonyMark&) = default;
};

// Variant 0 `Touch` carries a gesture, variant 1 `Harmony` a harmony mark.
using PianoMark = std::variant<TouchGesture, HarmonyMark>;
using PianoMarkKind = PianoMark;

struct PianoMarkData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  // Starts as the first alternative, a touch gesture of ArmDrop, so a default record already holds
  // a valid mark. Check which alternative is held before taking the value out. JSON reads it with
  // its own reader, since the name there selects the type.
  PianoMark mark;
  Color color = kOpaqueBlack;
  float size = kDefaultStampSize;
  TOLVARINE_FIELDS(id, author, page_index, pos, mark, color, size)
  friend bool operator==(const PianoMarkData&, const PianoMarkData&) = default;
};

struct KeyDot {
  // Plain bytes, not enumerations: any value from 0 to 255 can be read back, so code that indexes
  // with either has to check it.
  std::uint8_t key = 0;
  std::uint8_t finger = 0;
  TOLVARINE_FIELDS(key, finger)
  friend bool operator==(const KeyDot&, const KeyDot&) = default;
};

struct PianoKeyboardData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  std::uint8_t octaves = 0;
  std::vector<KeyDot> keys;
  KeyboardLabels labels = KeyboardLabels::Fingers;
  KeyboardHand hand = KeyboardHand::Right;
  // Starts at 0, not at a drawable size, so code that builds a keyboard has to set it. JSON
  // requires the key.
  float scale = 0;
  Color color = kOpaqueBlack;
  TOLVARINE_FIELDS(id, author, page_index, pos, octaves, keys, labels, hand, scale, color)
  friend bool operator==(const PianoKeyboardData&, const PianoKeyboardData&) = default;
};

// ---------------------------------------------------------------------------
// Violin

struct ViolinGuideStyle {
  GuideLineStyle line_style = GuideLineStyle::Dashed;
  // Present with 1 by default, so a style without a finger has to clear the optional explicitly.
  std::optional<std::uint8_t> start_finger = 1;
  std::optional<std::uint8_t> end_finger = 1;
  bool show_guide_note = false;
  BowDivision division = BowDivision::WholeBow;
  // The default is Ordinario, index 1, not the first name, Tasto. Together with the fingers and
  // the subdivisions, this means a block of zeros is not a default style.
  ContactPoint contact_point = ContactPoint::Ordinario;
  std::uint8_t subdivisions = 4;
  TOLVARINE_FIELDS(line_style, start_finger, end_finger, show_guide_note, division, contact_point, subdivisions)
  friend bool operator==(const ViolinGuideStyle&, const ViolinGuideStyle&) = default;
};

struct ViolinGuideData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  ViolinGuideKind kind = ViolinGuideKind::Shift;
  Point start;
  Point end;
  // Holds shift and bow ruler options together, and all of them are stored for either kind. Its
  // two optionals make its length vary, so colour and width have no fixed offset.
  ViolinGuideStyle style;
  Color color = kOpaqueBlack;
  float width = 0;
  TOLVARINE_FIELDS(id, author, page_index, kind, start, end, style, color, width)
  friend bool operator==(const ViolinGuideData&, const ViolinGuideData&) = default;
};

struct ViolinHarmonicData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  HarmonicType harmonic_type = HarmonicType::Natural;
  // None when no pitch is given, independently of harmonic_type: the type does not force an
  // artificial harmonic to have one. JSON may leave out the key.
  std::optional<std::uint8_t> stopped_pitch;
  TouchInterval touch_interval = TouchInterval::Octave;
  bool show_sounding_pitch = false;
  Color color = kOpaqueBlack;
  TOLVARINE_FIELDS(id, author, page_index, pos, harmonic_type, stopped_pitch, touch_interval, show_sounding_pitch,
                   color)
  friend bool operator==(const ViolinHarmonicData&, const ViolinHarmonicData&) = default;
};

struct FingerboardDot {
  // Shaped like KeyDot but a separate type, so a dot for a string cannot be put into a keyboard's
  // list by mistake.
  std::uint8_t slot = 0;
  std::uint8_t finger = 0;
  TOLVARINE_FIELDS(slot, finger)
  friend bool operator==(const FingerboardDot&, const FingerboardDot&) = default;
};

struct HalfStepBracket {
  // A string index that may hold up to 255, while StringDots has four lists, so check it before
  // using it to index them.
  std::uint8_t string = 0;
  std::uint8_t lower_slot = 0;
  TOLVARINE_FIELDS(string, lower_slot)
  friend bool operator==(const HalfStepBracket&, const HalfStepBracket&) = default;
};

// One list of dots per string, string index 0 to 3, with no count in front.
using StringDots = std::array<std::vector<FingerboardDot>, 4>;

// `instrument` is the last field and may be missing or unreadable: the record
// then reads as a violin's.
struct ViolinFingerboardData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  // Four counted lists back to back. An empty string still stores its own count, which is how the
  // reader knows where the next string's dots begin.
  StringDots string_dots;
  std::vector<HalfStepBracket> half_step_brackets;
  std::uint8_t position_window = 0;
  float scale = 0;
  Color color = kOpaqueBlack;
  FingerboardInstrument instrument = FingerboardInstrument::Violin;
  // The first nine fields are those of ViolinFingerboardDataV1 in the same order. Older bytes
  // therefore end right after the colour, the lenient field finds nothing, and the instrument
  // stays Violin.
  TOLVARINE_FIELDS(id, author, page_index, pos, string_dots, half_step_brackets, position_window, scale, color,
                   lenient(instrument))
  friend bool operator==(const ViolinFingerboardData&, const ViolinFingerboardData&) = default;
};

// The fingerboard record of older annotation files: the first nine fields.
struct ViolinFingerboardDataV1 {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Point pos;
  StringDots string_dots;
  std::vector<HalfStepBracket> half_step_brackets;
  std::uint8_t position_window = 0;
  float scale = 0;
  Color color = kOpaqueBlack;
  // Must stay equal to the start of the current record's list and must not follow later changes to
  // it, since it describes bytes already stored.
  TOLVARINE_FIELDS(id, author, page_index, pos, string_dots, half_step_brackets, position_window, scale, color)
  friend bool operator==(const ViolinFingerboardDataV1&, const ViolinFingerboardDataV1&) = default;
};

// ---------------------------------------------------------------------------
// Score patches: one correction of a misread bar.

namespace patch_operation {
// Empty on purpose: which alternative the variant holds is the whole message. The distinct types
// let the variant tell such operations apart, and two of the same type always compare equal.
struct ReplaceAccidental {
  TOLVARINE_FIELDS()
  friend bool operator==(const ReplaceAccidental&, const ReplaceAccidental&) = default;
};
struct ReplaceNotehead {
  TOLVARINE_FIELDS()
  friend bool operator==(const ReplaceNotehead&, const ReplaceNotehead&) = default;
};
struct WhiteoutErase {
  TOLVARINE_FIELDS()
  friend bool operator==(const WhiteoutErase&, const WhiteoutErase&) = default;
};
struct InsertFingering {
  TOLVARINE_FIELDS()
  friend bool operator==(const InsertFingering&, const InsertFingering&) = default;
};
struct InsertNote {
  // Payload of 1 + 8 + 8 = 17 bytes. The times are fractions of a whole note, so a quarter note is
  // a dur of 1/4; JSON writes it as [1, 4].
  std::uint8_t midi = 0;
  Frac onset;
  Frac dur;
  TOLVARINE_FIELDS(midi, onset, dur)
  friend bool operator==(const InsertNote&, const InsertNote&) = default;
};
struct InsertRest {
  // The same two times as InsertNote without the pitch, so the fields match in meaning but the
  // byte offsets do not.
  Frac onset;
  Frac dur;
  TOLVARINE_FIELDS(onset, dur)
  friend bool operator==(const InsertRest&, const InsertRest&) = default;
};
struct InsertSlur {
  TOLVARINE_FIELDS()
  friend bool operator==(const InsertSlur&, const InsertSlur&) = default;
};
struct SetLength {
  // Gives only the new length; the onset is not part of this operation.
  Frac dur;
  TOLVARINE_FIELDS(dur)
  friend bool operator==(const SetLength&, const SetLength&) = default;
};
}  // namespace patch_operation

using PatchOperation =
    std::variant<patch_operation::ReplaceAccidental, patch_operation::ReplaceNotehead, patch_operation::WhiteoutErase,
                 patch_operation::InsertFingering, patch_operation::InsertNote, patch_operation::InsertRest,
                 patch_operation::InsertSlur, patch_operation::SetLength>;

namespace glyph_type {
// Makes an empty type for a glyph that needs no further data. Each expansion creates a distinct
// type, so the variant below can hold them all without ambiguity.
#define TOLVARINE_UNIT_GLYPH(Name)                              \
  struct Name {                                                 \
    TOLVARINE_FIELDS()                                          \
    friend bool operator==(const Name&, const Name&) = default; \
  };
// The order of these lines does not set the stored index; the GlyphType variant does.
// NoteHeadWhole is the eighth type declared here, yet it has index 8 there because FingeringDigit
// takes 7.
TOLVARINE_UNIT_GLYPH(Sharp)
TOLVARINE_UNIT_GLYPH(Flat)
TOLVARINE_UNIT_GLYPH(Natural)
TOLVARINE_UNIT_GLYPH(DoubleSharp)
TOLVARINE_UNIT_GLYPH(DoubleFlat)
TOLVARINE_UNIT_GLYPH(NoteHeadBlack)
TOLVARINE_UNIT_GLYPH(NoteHeadHalf)
TOLVARINE_UNIT_GLYPH(NoteHeadWhole)
TOLVARINE_UNIT_GLYPH(Flag8thUp)
TOLVARINE_UNIT_GLYPH(Flag8thDown)
TOLVARINE_UNIT_GLYPH(Flag16thUp)
TOLVARINE_UNIT_GLYPH(Flag16thDown)
TOLVARINE_UNIT_GLYPH(AugmentationDot)
TOLVARINE_UNIT_GLYPH(Flag32ndUp)
TOLVARINE_UNIT_GLYPH(Flag32ndDown)
TOLVARINE_UNIT_GLYPH(Flag64thUp)
TOLVARINE_UNIT_GLYPH(Flag64thDown)
TOLVARINE_UNIT_GLYPH(Slur)
#undef TOLVARINE_UNIT_GLYPH
struct FingeringDigit {
  std::uint8_t digit = 0;
  TOLVARINE_FIELDS(digit)
  friend bool operator==(const FingeringDigit&, const FingeringDigit&) = default;
};
struct Rest {
  // A plain byte and not a NoteValue, which would take four bytes when stored, so the two cannot
  // be exchanged without changing the layout.
  std::uint8_t value = 0;
  TOLVARINE_FIELDS(value)
  friend bool operator==(const Rest&, const Rest&) = default;
};
}  // namespace glyph_type

// In wire order: index 7 `FingeringDigit` and 18 `Rest` carry a byte.
using GlyphType = std::variant<glyph_type::Sharp, glyph_type::Flat, glyph_type::Natural, glyph_type::DoubleSharp,
                               glyph_type::DoubleFlat, glyph_type::NoteHeadBlack, glyph_type::NoteHeadHalf,
                               glyph_type::FingeringDigit, glyph_type::NoteHeadWhole, glyph_type::Flag8thUp,
                               glyph_type::Flag8thDown, glyph_type::Flag16thUp, glyph_type::Flag16thDown,
                               glyph_type::AugmentationDot, glyph_type::Flag32ndUp, glyph_type::Flag32ndDown,
                               glyph_type::Flag64thUp, glyph_type::Flag64thDown, glyph_type::Rest, glyph_type::Slur>;

struct ScorePatch {
  std::string patch_id;
  std::uint16_t page_index = 0;
  // Optional, unlike bar_number: none says that no measure index is known, whereas 0 is a real
  // index.
  std::optional<std::uint64_t> measure_index;
  std::uint64_t bar_number = 0;
  RectF32 bounding_box;
  // A default patch holds ReplaceAccidental, and its glyph_type holds Sharp, as the first
  // alternatives. Code that builds a patch has to set both, because the defaults look like a real
  // correction.
  PatchOperation operation;
  GlyphType glyph_type;
  std::int8_t pitch_offset_semitones = 0;
  // From here on JSON keys may be absent, so an old patch can read with 0 for both staff numbers.
  // Check this one before dividing by it.
  float staff_space = 0;
  float staff_top = 0;
  std::optional<Point> head_center;
  // Absent in JSON it becomes 0, 0, which is also the page's top left corner. Unlike head_center,
  // it cannot show whether a point was given.
  Point glyph_origin;
  std::optional<RectF32> mask;
  // Each entry is four floats, 16 bytes, and the list keeps its order. Empty is both the default
  // and the result of an absent JSON key.
  std::vector<std::array<float, 4>> redraw;
  TOLVARINE_FIELDS(patch_id, page_index, measure_index, bar_number, bounding_box, operation, glyph_type,
                   pitch_offset_semitones, staff_space, staff_top, head_center, glyph_origin, mask, redraw)
  friend bool operator==(const ScorePatch&, const ScorePatch&) = default;
};

// ---------------------------------------------------------------------------
// A recorded take of an audio note, stored as raw bytes of its own map.

struct EchoTake {
  // First in the layout so that echo_take_parent_id can match a take to its note without decoding
  // the rest. The take has no id field of its own.
  std::string parent_id;
  std::string author;
  float duration_secs = 0;
  // Last, after the small fields, so the bulk of the take comes only once everything describing it
  // has been read.
  Bytes audio_bytes;
  TOLVARINE_FIELDS(parent_id, author, duration_secs, audio_bytes)
  friend bool operator==(const EchoTake&, const EchoTake&) = default;
};

}  // namespace tolvarine::core
