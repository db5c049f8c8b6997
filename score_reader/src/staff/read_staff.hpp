#pragma once
// The staff reader: the classified symbols of one staff of one system become
// that staff's bars, each read as music or refused with the culprit that
// decides why. The scene calls it once per staff of a page; it keeps no state
// between calls and writes only the two page records it is handed (and the
// store of first phases, where it is handed one).

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "notation/staff_input.hpp"
#include "staff/accidental_maps.hpp"
#include "staff/clefs.hpp"
#include "staff/culprit_mark.hpp"
#include "staff/fragment_runs.hpp"
#include "staff/free_readings.hpp"
#include "staff/key_signatures.hpp"
#include "staff/leftover_marks.hpp"
#include "staff/multi_bar_rests.hpp"
#include "staff/ornament_table.hpp"
#include "staff/page_marks.hpp"
#include "staff/pickup.hpp"
#include "staff/preparation.hpp"
#include "staff/staff_end_notes.hpp"
#include "staff/stem_chords.hpp"
#include "staff/stemless.hpp"
#include "staff/time_signatures.hpp"
#include "staff/tuplets.hpp"
#include "tolvarine/base/flat_map.hpp"
#include "tolvarine/score_reader/reading/model.hpp"
#include "voices/slur_pieces.hpp"
#include "voices/ties.hpp"

namespace tolvarine::score_reader {

// The heights of the two ends of a curve of the staff, paired with its box
// for the slur reader.
struct CurveEnds {
  float y_left = 0;
  float y_right = 0;
  friend bool operator==(const CurveEnds&, const CurveEnds&) = default;
};

// Step -> alteration: the accidentals in force in a bar, a few at most.
using StepAlterations = base::FlatMap<std::int32_t, std::int32_t>;

// A staff's first or last bar read again without a meter, with what a bar
// continuing it on another line needs to pitch its notes.
struct SecondReading {
  MeasureMusic reading;
  std::vector<std::pair<std::int32_t, float>> accidental_steps;  // (step, head centre x / scale_x)
  StepAlterations bar_accidentals;
  std::array<std::int32_t, 7> key{};  // in force at the bar's first chord
};

// Everything `read_staff` is given, in the order the scene passes it.
class StaffPreparations;

struct StaffReadArgs {
  std::size_t staff = 0;
  StaffGeometry geometry;
  std::span<const StaffSymbol> symbols;
  std::span<const TieCurve> arcs;
  std::span<const CurveEnds> arc_links;
  bool voice_option = false;
  std::span<const StemLine> strokes;
  std::span<const BeamLine> beams;
  std::span<const TupletMark* const> tuplets;
  std::span<const OttavaLine* const> ottava_lines;
  std::span<const float> bar_xs;
  std::optional<WrittenMeter> system_context;
  bool first_meter_option = false;
  bool triplet_option_a = false;
  bool triplet_option_b = false;
  float scale_x = 1;
  float scale_y = 1;
  bool read_partials = false;
  std::optional<std::vector<CarriedEnd>> extra_list;
  TieStyle arc_settings;
  float tie_space = 0;  // the space the staff's ties are sized by where not its own (see read_ties)
  PartialCounters* partial_counters = nullptr;
  bool accidental_option = false;
  bool merge_stems = false;
  bool short_beamed_stems = false;
  bool beam_option = false;
  bool shared_heads_of_one_value = false;            // a dot on a head two stems share is both notes'
  bool stems_by_pitch = false;                       // crossed voices' stems turn by pitch, not by voice
  bool whole_rests_to_bar_end = false;               // a whole rest may rest from its voice's notes to the bar's end
  bool dots_to_line_heads = false;                   // see StemChordInput
  bool dots_to_left_heads = false;                   // see StemChordInput
  SharedHead shared_head = SharedHead::DotToLonger;  // see StemChordInput
  bool triplet_option_c = false;
  bool read_percussion = false;
  bool staff_option = false;
  bool in_last_system = false;
  bool alone_in_system = false;  // no other staff of the page shares the staff's system
  PickupState* pickup_state = nullptr;
  std::span<const PagePoint> cross_staff_heads;  // the staff's heads under beams that join two staves
  StaffPreparations* preparations = nullptr;     // where a staff read again finds its first phases, if anywhere
  // A reading again that wants only the bars up to this x (as Measure::x1
  // holds it) may stop there, once no bar read waits for a later one: the
  // bars it reads are those the whole walk reads, and the bars, free
  // readings and notes handed on after them are left out.
  float walk_until = std::numeric_limits<float>::infinity();
  // A reading again that takes no more than the bars that fill and the
  // items of those refused: it reads no second readings of the staff's
  // first and last bars, and a bar refused as DoesNotFill or otherwise is
  // given no partial reading, left-out points or reading by eye.
  bool filled_bars_only = false;
};

struct StaffReading {
  std::vector<Measure> measures;                                       // one per bar, in x order
  std::vector<PendingReading> pending;                                 // free readings of bar fragments
  std::vector<std::uint8_t> signature_start_flags;                     // per bar
  std::vector<std::uint8_t> lone_heads_flags;                          // per bar
  std::vector<std::pair<std::size_t, SecondReading>> second_readings;  // by measure index
  std::vector<SlurPiece> slurs;
  std::optional<std::vector<CarriedEnd>> notes_at_end;  // for the next staff
  std::vector<std::uint8_t> graces_at_end;              // after the last bar line, for the next staff's first note
  std::optional<WrittenMeter> meter_at_end;             // of the staff's last time signature
  PickupState carried_pickup;                           // set 2 when no bar wrote it
};

// What the first phases of a staff's reading give, up to its accidentals:
// its symbols and stems, clefs, time and key signatures, and the symbols
// they claimed and the marks they left (both grow in the phases after).
struct StaffFirstPhases {
  PercussionTest percussion;
  std::vector<StaffSymbol> symbols;
  std::vector<DrumMark> drums;
  std::vector<StemLine> merged_strokes;
  std::vector<StemLine> stems;
  std::vector<std::optional<std::size_t>> stem_of;
  std::vector<std::uint8_t> claimed;
  ClefReading clefs;
  std::vector<MeterMark> meters;
  std::set<std::size_t> parenthesised;
  float first_note_x = 0;
  std::map<std::size_t, OrnamentAccidental> ornament_accidentals;
  KeySignatures keys;
  AccidentalMaps accidentals;
  std::vector<CulpritMark> marks;
};

// The working state of one call, built phase by phase before the bars are
// read, and dropped with the call.
struct StaffWork : StaffFirstPhases {
  StemChords chords;  // the stem chords, then the stemless chords and rests
  std::vector<BracketedPosition> bracketed;
  std::vector<ChordEvent> small_chords;  // cue-sized chords taken out of the events
  std::vector<MultiBarRest> multi_bar_rests;
  OrnamentTable ornaments;
  StaffTies ties;
  std::vector<IncomingTie> incoming;  // moved out of the tie reading
  std::set<std::size_t> ambiguous_heads;
  std::vector<SlurPiece> slurs;
};

// The stems' chords read after the first phases (read_stems), before their
// shared dots are settled, with the marks the reading left (it claims the
// chords' heads) and the dot switches and tuplets it was made with.
struct StaffStemReading {
  bool dots_to_line_heads = false;
  bool dots_to_left_heads = false;
  std::vector<std::optional<TupletMark>> tuplets;
  std::vector<CulpritMark> marks;
  StemChords chords;
};

// The first phases hang only on the staff's lines, symbols, strokes, beams
// and bar lines and on a few switches: a staff read again with all of those
// the same (another way with its dots, another meter handed in) starts from
// a copy of what they gave. A store keeps those of the last few staves read,
// each found again only for inputs equal to its own bit for bit; and with
// them the stems' chords read first after them, which a staff read again
// with the same dot switches and equal tuplets (another way with its shared
// heads) takes a copy of.
class StaffPreparations {
 public:
  // The first phases kept for the inputs of `args`, or null.
  const StaffFirstPhases* find(const StaffReadArgs& args) const;
  // The stems' chords kept with `phases` (found for `args`) for the dot
  // switches and tuplets of `args`, or null.
  const StaffStemReading* find_stems(const StaffFirstPhases* phases, const StaffReadArgs& args) const;
  // Keeps `phases`, done for `args`, and the stems' chords read after them
  // (if any), in place of the oldest kept.
  void keep(const StaffReadArgs& args, StaffFirstPhases&& phases, std::optional<StaffStemReading>&& stems);

 private:
  struct Kept {
    std::size_t staff = 0;
    StaffGeometry geometry;
    std::vector<StaffSymbol> symbols;
    std::vector<float> bar_xs;
    std::uint8_t switches = 0;
    StaffFirstPhases phases;
    std::optional<StaffStemReading> stems;
  };
  // The page's strokes and beams, the same for every staff kept.
  std::vector<StemLine> strokes_;
  std::vector<BeamLine> beams_;
  std::vector<Kept> kept_;
  std::size_t next_ = 0;  // the one written next: the next made, then the oldest
};

// The phases before the walk over the bar lines, the first taken from
// `args.preparations` where it holds them. Only the reading below keeps them
// there, at its end, once it is done with them.
StaffWork prepare_staff(const StaffReadArgs& args);

StaffReading read_staff(const StaffReadArgs& args);

}  // namespace tolvarine::score_reader
