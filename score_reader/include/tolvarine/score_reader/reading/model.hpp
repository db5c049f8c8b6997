#pragma once
// The reading of a score: everything the score reader found on the pages of
// an engraved PDF, one PageNotation per page, kept together in a Carried.
//
// Records are plain values that own their fields. A record refers to a record
// of another list only by index (unsigned 64-bit, counted from 0); nothing
// checks an index against its list, so every consumer does.
//
// Page positions are 32-bit fractions of the page: x of the page width from
// the left edge, y of the page height down from the top edge. Onsets,
// durations and lengths are Frac values of a whole note counted from the
// start of the bar, except EyeNote::at and EyeNote::until, which are
// fractions of the bar's length (0 at its start, 1 at its end).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/base/boxed_optional.hpp"
#include "tolvarine/base/geometry.hpp"
#include "tolvarine/base/result.hpp"
#include "tolvarine/score_reader/engraver/profile.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"
#include "tolvarine/score_reader/reading/ornament_kind.hpp"
#include "tolvarine/score_reader/reading/shared_text.hpp"

namespace tolvarine::score_reader {

// A point on the page (x, y).
using PagePoint = base::Point;

// ---------------------------------------------------------------------------
// Places in the music of a page.

// A place in the music of a page: a bar of the page's `measures` and an onset in it.
struct Stop {
  std::uint64_t measure = 0;
  Frac onset;
  friend bool operator==(const Stop&, const Stop&) = default;
};

// One note of a page: a bar of the page's `measures` and a note of that bar's
// `notes` (and so of its `heads`, which run in parallel).
struct NoteRef {
  std::uint64_t measure = 0;
  std::uint64_t note = 0;
  friend bool operator==(const NoteRef&, const NoteRef&) = default;
};

// ---------------------------------------------------------------------------
// Notes of a bar.

// A note as played.
struct NoteEvent {
  std::uint8_t midi = 0;
  Frac onset;
  Frac dur;
  std::uint8_t voice = 0;
  friend bool operator==(const NoteEvent&, const NoteEvent&) = default;
};

// A grace note; `note` is the index of its main note in the bar's `notes`.
struct Grace {
  std::uint64_t note = 0;
  std::uint8_t midi = 0;
  bool after = false;  // false: before its main note; true: after it
  PagePoint head;
  friend bool operator==(const Grace&, const Grace&) = default;
};

// An ornament of a note. `upper` and `lower` are the MIDI numbers of the
// auxiliary notes one letter above and below the main note.
struct Ornamentation {
  OrnamentKind kind = OrnamentKind::Trill;
  bool delayed = false;  // a delayed turn (Turn and ReverseTurn only)
  std::uint8_t upper = 0;
  std::uint8_t lower = 0;
  friend bool operator==(const Ornamentation&, const Ornamentation&) = default;
};

// What the staff reader saw at an item.
struct Marks {
  std::uint8_t flags = 0;
  std::uint8_t beams = 0;
  std::uint8_t dots = 0;
  bool numbered = false;  // the item belongs to a numbered tuplet group
  friend bool operator==(const Marks&, const Marks&) = default;
};

// One item as the staff reader read it in a bar, before voices were placed.
struct ReadItem {
  std::vector<std::uint8_t> midi;
  Frac dur;
  float x = 0;
  std::optional<bool> up;  // stem direction, none without a stem
  Marks marks;
  friend bool operator==(const ReadItem&, const ReadItem&) = default;
};

// A note whose head was found in the bar but left out of its music.
struct LeftOutNote {
  std::uint8_t midi = 0;
  PagePoint head;
  Frac onset;
  Frac dur;
  friend bool operator==(const LeftOutNote&, const LeftOutNote&) = default;
};

// A note taken by eye: `at` and `until` are fractions of the bar's length.
struct EyeNote {
  std::uint8_t midi = 0;
  PagePoint head;
  Frac at;
  Frac until;
  friend bool operator==(const EyeNote&, const EyeNote&) = default;
};

// ---------------------------------------------------------------------------
// Staves, bars and written music.

struct Staff {
  float top = 0;
  float bottom = 0;
  float x0 = 0;
  float x1 = 0;
  std::uint64_t system = 0;
  std::optional<std::string> name;
  friend bool operator==(const Staff&, const Staff&) = default;
};

// Where a staff stands that could not be read: rows of its lines, evenly
// spaced as the page's staves are, that other marks hide or cross so that no
// staff was made of them. Its bars are not in the reading. In fractions of
// the page, as a staff's place.
struct LostStaff {
  float top = 0;
  float bottom = 0;
  float x0 = 0;
  float x1 = 0;
  friend bool operator==(const LostStaff&, const LostStaff&) = default;
};

struct TabStaff {
  float top = 0;
  float bottom = 0;
  float x0 = 0;
  float x1 = 0;
  std::uint64_t staff = 0;
  friend bool operator==(const TabStaff&, const TabStaff&) = default;
};

// Why a bar was not read.
enum class Culprit : std::uint8_t {
  UnknownGlyph,
  GraceOrCue,
  Harmonic,
  NoClef,
  StrayAccidental,
  UnreadNote,
  Tuplet,
  Ottava,
  DoesNotFill,
  Ambiguous,
  Empty,
  TabDisagrees,
  Unpitched,
};

enum class Clef : std::uint8_t { G, G8vb, G8va, G15ma, F, F8vb, F8va, C, Percussion, PercussionOneLine };

// Notehead shape of a drum note.
enum class HeadShape : std::uint8_t { Normal, X, CircleX, Triangle, InvertedTriangle, Slash };

// A clef with the staff line it sits on, counted from the bottom line as 1.
struct ClefOnLine {
  Clef clef = Clef::G;
  std::uint8_t line = 0;
  friend bool operator==(const ClefOnLine&, const ClefOnLine&) = default;
};

// A clef change inside a bar.
struct ClefChange {
  Frac onset;
  ClefOnLine clef;
  friend bool operator==(const ClefChange&, const ClefChange&) = default;
};

// A drum notehead on a percussion staff (DrumHead is the glyph vocabulary's
// shape and fill of a drum glyph).
struct DrumNotehead {
  float x = 0;
  float y = 0;
  HeadShape shape = HeadShape::Normal;
  friend bool operator==(const DrumNotehead&, const DrumNotehead&) = default;
};

// A time signature.
struct WrittenMeter {
  Frac len;                       // length of one bar in whole notes
  std::optional<Frac> in_threes;  // the value grouped in threes (1/8 for 6/8)
  bool cut = false;               // shown as alla breve
  // The numerals as printed (2 over 2 stays 2/2, not 4/4); 0 when the meter is
  // shown as a symbol.
  std::uint32_t beats = 0;
  std::uint32_t beat_type = 0;
  bool common = false;  // shown as the common-time sign C
  friend bool operator==(const WrittenMeter&, const WrittenMeter&) = default;
};

// How a bar's music is written. A step is octave * 7 + letter (C = 0 .. B = 6;
// middle C is 28); a key is seven alterations in semitones, C to B.
struct Written {
  std::vector<std::int32_t> steps;
  std::vector<std::int32_t> held_steps;
  std::vector<std::int32_t> tied_steps;
  std::optional<std::array<std::int32_t, 7>> key;
  std::optional<WrittenMeter> meter;
  std::optional<ClefOnLine> clef;
  std::vector<ClefChange> clef_changes;
  bool unbarred = false;
  bool complete = false;
  std::optional<std::vector<DrumNotehead>> drums;
  friend bool operator==(const Written&, const Written&) = default;
};

// An ornament with the index of its note in the bar's `notes`.
struct OrnamentEntry {
  std::uint64_t note = 0;
  Ornamentation ornament;
  friend bool operator==(const OrnamentEntry&, const OrnamentEntry&) = default;
};

// The music of one bar. `notes`, `heads` and `written.steps` run in parallel,
// as do `held`, `held_heads` and `written.held_steps`, and `tied` and
// `written.tied_steps`.
struct MeasureMusic {
  Frac length;
  std::vector<NoteEvent> notes;
  std::vector<NoteEvent> held;
  std::vector<NoteEvent> tied;
  std::vector<NoteEvent> tied_out;
  std::vector<OrnamentEntry> ornaments;
  std::vector<PagePoint> heads;
  std::vector<PagePoint> held_heads;
  std::vector<Grace> graces;
  Written written;
  friend bool operator==(const MeasureMusic&, const MeasureMusic&) = default;
};

// The music of a bar, or why it was not read.
using MeasureOutcome = Result<MeasureMusic, Culprit>;

// One bar on one staff.
struct Measure {
  std::uint64_t staff = 0;
  float x0 = 0;
  float x1 = 0;
  std::optional<Clef> clef;
  MeasureOutcome music;
  std::optional<float> culprit_x;
  std::optional<Frac> expected;
  // Most bars have none: kept on the heap, a bar costs less than half.
  base::BoxedOptional<MeasureMusic> partial;
  std::vector<PagePoint> left_out;
  std::vector<EyeNote> by_eye;
  std::vector<LeftOutNote> left_out_notes;
  std::vector<ReadItem> items;
  std::vector<MeasureMusic> readings;  // candidates of an Ambiguous bar
  // A note of the bar takes its alteration from a key change read in doubt
  // (one of its signs could be a note's own accidental): the music read may
  // be a semitone off there.
  bool key_in_doubt = false;
  friend bool operator==(const Measure&, const Measure&) = default;
};

// ---------------------------------------------------------------------------
// Text and mark records.

// A metronome mark; `unit` is "breve", "whole", "half", "quarter", "eighth" or "16th".
struct MetronomeRead {
  SharedText unit;
  std::uint8_t dots = 0;
  std::uint32_t per_minute = 0;
  friend bool operator==(const MetronomeRead&, const MetronomeRead&) = default;
};

struct TempoMark {
  std::uint64_t staff = 0;
  float x = 0;
  std::string words;
  std::optional<MetronomeRead> metronome;
  friend bool operator==(const TempoMark&, const TempoMark&) = default;
};

enum class Syllabic : std::uint8_t { Single, Begin, Middle, End };

struct Syllable {
  std::uint64_t staff = 0;
  std::uint8_t verse = 0;
  std::string text;
  Syllabic syllabic = Syllabic::Single;
  bool extend = false;
  float left = 0;
  float right = 0;
  float base = 0;
  std::optional<NoteRef> note;
  friend bool operator==(const Syllable&, const Syllable&) = default;
};

// A pitch name: a letter and its alteration in semitones.
struct Pitch {
  char32_t step = U'C';
  std::int8_t alter = 0;
  friend bool operator==(const Pitch&, const Pitch&) = default;
};

enum class DegreeKind : std::uint8_t { Add, Alter, Subtract };

struct Degree {
  std::uint8_t value = 0;
  std::int8_t alter = 0;
  DegreeKind kind = DegreeKind::Add;
  friend bool operator==(const Degree&, const Degree&) = default;
};

// A chord symbol as understood; `text` is what stands between the root and
// the bass slash ("m7" of Cm7/G).
struct ChordRead {
  Pitch root;
  SharedText kind;
  std::string text;
  std::vector<Degree> degrees;
  std::optional<Pitch> bass;
  friend bool operator==(const ChordRead&, const ChordRead&) = default;
};

struct ChordSymbol {
  std::uint64_t staff = 0;
  float x = 0;
  float y = 0;
  ChordRead chord;
  std::optional<NoteRef> note;
  friend bool operator==(const ChordSymbol&, const ChordSymbol&) = default;
};

struct Dynamic {
  std::uint64_t staff = 0;
  std::string text;
  float x = 0;
  float y = 0;
  std::optional<NoteRef> note;
  friend bool operator==(const Dynamic&, const Dynamic&) = default;
};

enum class Wedge : std::uint8_t { Crescendo, Diminuendo };

// One segment of a hairpin; `joined` is the index in the page's `hairpins`
// of the segment that continues it on the next system.
struct Hairpin {
  std::uint64_t staff = 0;
  Wedge wedge = Wedge::Crescendo;
  float x0 = 0;
  float x1 = 0;
  float y = 0;
  std::optional<NoteRef> start;
  std::optional<Stop> stop;
  bool runs_on = false;
  bool comes_in = false;
  std::optional<std::uint64_t> joined;
  friend bool operator==(const Hairpin&, const Hairpin&) = default;
};

// ---------------------------------------------------------------------------
// Slurs, ottavas, articulations and fingerings.

// A slur, or its piece on one system; `joined` is the index in the same list
// of the piece that continues it on the next system.
struct Slur {
  std::uint64_t staff = 0;
  std::optional<NoteRef> from;
  std::optional<NoteRef> to;
  bool above = false;
  std::optional<std::uint64_t> joined;
  friend bool operator==(const Slur&, const Slur&) = default;
};

enum class SlurSkipReason : std::uint8_t {
  Tie,
  Tuplet,
  OneNote,
  Rest,
  Grace,
  Between,
  Nowhere,
  RefusedBar,
  NotANote,
  RefusedStaff,
  TwoStaves,
  Unpaired,
  PageTurn,
};

struct SlurSkip {
  std::uint64_t staff = 0;
  SlurSkipReason why = SlurSkipReason::Tie;
  friend bool operator==(const SlurSkip&, const SlurSkip&) = default;
};

// An octave line; `shift` is positive when it raises the notes.
struct OttavaSpan {
  std::uint64_t staff = 0;
  float x0 = 0;
  float x1 = 0;
  std::int8_t shift = 0;
  friend bool operator==(const OttavaSpan&, const OttavaSpan&) = default;
};

struct Articulation {
  std::uint64_t staff = 0;
  std::vector<SharedText> kinds;  // "staccato", "accent", ...
  float x = 0;
  float y = 0;
  std::optional<NoteRef> note;
  friend bool operator==(const Articulation&, const Articulation&) = default;
};

using Rect = base::Rect;

enum class FingeringCategory : std::uint8_t { LeftHand, RightHand, StringNumber };

struct DetectedFingering {
  FingeringCategory category = FingeringCategory::LeftHand;
  Rect rect;
  std::string text;
  std::uint64_t staff_index = 0;
  friend bool operator==(const DetectedFingering&, const DetectedFingering&) = default;
};

struct PageFingerings {
  std::vector<DetectedFingering> fingerings;
  friend bool operator==(const PageFingerings&, const PageFingerings&) = default;
};

// ---------------------------------------------------------------------------
// Page and form records.

struct RepeatBar {
  std::uint64_t staff = 0;
  float x = 0;
  bool start = false;
  bool end = false;
  friend bool operator==(const RepeatBar&, const RepeatBar&) = default;
};

struct VoltaMark {
  std::uint64_t staff = 0;
  float x0 = 0;
  float x1 = 0;
  std::vector<std::uint8_t> passes;
  bool closed = false;
  friend bool operator==(const VoltaMark&, const VoltaMark&) = default;
};

// The ending of a da capo or dal segno: the instruction alone, al Fine, al Coda.
enum class JumpEnd : std::uint8_t { End, Fine, Coda };

// A jump instruction or target. DaCapo and DalSegno carry a JumpEnd; for the
// other signs `end` means nothing and is not compared.
struct JumpKind {
  enum class Sign : std::uint8_t { Segno, Coda, ToCoda, Fine, DaCapo, DalSegno };
  Sign sign = Sign::Segno;
  JumpEnd end = JumpEnd::End;

  bool carries_end() const { return sign == Sign::DaCapo || sign == Sign::DalSegno; }
  friend bool operator==(const JumpKind& a, const JumpKind& b) {
    return a.sign == b.sign && (!a.carries_end() || a.end == b.end);
  }
};

struct JumpMark {
  std::uint64_t staff = 0;
  float x0 = 0;
  float x1 = 0;
  JumpKind jump;
  friend bool operator==(const JumpMark&, const JumpMark&) = default;
};

struct PageForm {
  std::vector<RepeatBar> repeats;
  std::vector<VoltaMark> voltas;
  std::vector<JumpMark> jumps;
  friend bool operator==(const PageForm&, const PageForm&) = default;
};

struct SystemCues {
  std::uint64_t top_staff = 0;
  float x0 = 0;
  std::optional<std::string> heading;
  bool ends_final = false;
  std::optional<std::uint32_t> bar_number;
  friend bool operator==(const SystemCues&, const SystemCues&) = default;
};

// A half-open run of staff indices.
struct Range {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  friend bool operator==(const Range&, const Range&) = default;
};

// The page's width and height in points.
struct PageSize {
  float width = 0;
  float height = 0;
  friend bool operator==(const PageSize&, const PageSize&) = default;
};

// The reading of one page.
struct PageNotation {
  std::vector<Staff> staves;
  std::vector<Measure> measures;
  std::vector<TabStaff> tabs;
  PageSize size_pts;
  std::vector<bool> drawn_as_paths;
  bool text_meter = false;
  PageFingerings fingerings;
  PageForm form;
  std::vector<Range> groups;
  std::vector<Slur> slurs;
  std::vector<SlurSkip> slur_skips;
  std::vector<Slur> edge_slurs;
  Engraver slur_engraver = Engraver::Other;
  std::vector<Syllable> lyrics;
  std::vector<TempoMark> tempos;
  std::vector<Articulation> articulations;
  std::vector<Dynamic> dynamics;
  std::vector<ChordSymbol> chords;
  std::vector<Hairpin> hairpins;
  std::vector<OttavaSpan> ottavas;
  std::vector<SystemCues> systems;
  std::vector<PagePoint> overridden;   // override-marker glyph positions
  std::vector<LostStaff> lost_staves;  // none in a reading stored before they were told
  friend bool operator==(const PageNotation&, const PageNotation&) = default;
};

// The format version that is written and the only one that is used.
inline constexpr std::uint32_t reading_version = 1;

// The whole reading of a score.
struct Carried {
  std::uint32_t version = reading_version;
  std::string print;  // fingerprint of the PDF's pages
  std::vector<PageNotation> pages;
  friend bool operator==(const Carried&, const Carried&) = default;
};

// ---------------------------------------------------------------------------
// Texts of pitches and chord symbols.

// The step followed by "#" per sharp or "b" per flat: ('B', -1) -> "Bb".
std::string pitch_text(char32_t step, std::int8_t alter);

// Root, text and "/bass" when there is a bass: "Cm7/G", "Bb/F#".
std::string format_chord_symbol(const ChordRead& chord);

}  // namespace tolvarine::score_reader
