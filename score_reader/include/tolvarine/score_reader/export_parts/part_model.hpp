#pragma once
// The parts of a MusicXML export as the part builder hands them over: one
// part per staff slot of the score's layout, one measure per bar column, the
// voices of every measure, and the problems that explain why a bar cannot be
// written as read. Plain values; the writers and the quality pass read them.
//
// A part is the n-th staff from the top of every line taken. Bars are counted
// from 0 across the whole score; a (part, bar) pair is a cell.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/score_reader/musicxml/bar_content.hpp"
#include "tolvarine/score_reader/musicxml/values.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"
#include "tolvarine/score_reader/reading/measure_key.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// One cell of the part table: (part, bar).
using PartCell = std::pair<std::size_t, std::size_t>;

// Why a bar cannot be written as read. Only NotRead carries a culprit and
// only UnwritableDuration a duration (0/1 when the divisions grow too large).
struct ProblemKind {
  enum class Tag : std::uint8_t {
    NothingToBuild,
    NotRead,
    Incomplete,
    NoMeter,
    NoKey,
    NoClef,
    StaffCountDiffers,
    StavesDisagree,
    LengthDoesNotFit,
    UnwritableDuration,
    VoiceDoesNotFit,
    TieUnmatched,
    TupletIncomplete,
  };
  Tag tag = Tag::NothingToBuild;
  Culprit culprit = Culprit::Empty;  // NotRead only
  Frac duration;                     // UnwritableDuration only

  static ProblemKind plain(Tag t) { return ProblemKind{t, Culprit::Empty, Frac{}}; }
  static ProblemKind not_read(Culprit c) { return ProblemKind{Tag::NotRead, c, Frac{}}; }
  static ProblemKind unwritable(Frac d) { return ProblemKind{Tag::UnwritableDuration, Culprit::Empty, d}; }
  friend bool operator==(const ProblemKind&, const ProblemKind&) = default;
};

// One reason why a bar cannot be written as read, at the measure concerned
// (for StaffCountDiffers: at the left edge of the line's top staff).
struct PartProblem {
  std::size_t page = 0;
  std::size_t staff = 0;
  float x = 0;
  ProblemKind kind;
  friend bool operator==(const PartProblem&, const PartProblem&) = default;
};

// Whether a part is written for a transposing instrument. state: 0 concert
// pitch, 1 transposing by the three values (as MusicXML `transpose`), 2 unknown.
struct PartTransposition {
  std::uint8_t state = 0;
  std::int8_t diatonic = 0;
  std::int8_t chromatic = 0;
  std::int8_t octave_change = 0;
  friend bool operator==(const PartTransposition&, const PartTransposition&) = default;
};

// A tempo direction above a measure: its words (may be empty) and its
// metronome value, with the staff and x of the mark it was read from.
struct TempoDirection {
  std::string words;
  std::optional<MetronomeRead> metronome;
  std::size_t staff = 0;
  float x = 0;
  friend bool operator==(const TempoDirection&, const TempoDirection&) = default;
};

// The events of a voice are the bar writer's (a chord or a rest, with the
// marks of its notes); wedges that stop at a bar's end are its wedge marks.
using musicxml::BarEvent;
using musicxml::BarVoice;
using musicxml::WedgeMark;

// The key signature in force: fifths -7..7 (negative = flats) when has_key.
struct MeasureKeySignature {
  bool has_key = false;
  std::int32_t fifths = 0;
  friend bool operator==(const MeasureKeySignature&, const MeasureKeySignature&) = default;
};

struct MeasureMeter {
  std::uint32_t beats = 4;
  std::uint32_t beat_type = 4;
  friend bool operator==(const MeasureMeter&, const MeasureMeter&) = default;
};

// One bar of one part.
struct PartMeasure {
  std::vector<ClefChange> clef_changes;  // inside the bar, after the first
  std::vector<BarVoice> voices;
  std::vector<std::string> quality_notes;
  std::vector<TempoDirection> directions;
  std::vector<JumpKind> jumps;
  std::vector<WedgeMark> bar_end_wedges;
  std::optional<std::string> words;
  std::optional<std::string> ending_start;
  std::optional<std::string> ending_stop;
  std::string ending_stop_type;  // "stop" or "discontinue" with ending_stop
  std::optional<std::vector<std::uint8_t>> ending;
  std::optional<std::string> heading;
  MeasureKeySignature key;
  std::optional<std::uint32_t> rehearsal;
  std::size_t number = 0;  // bar index + 1, or + 0 after a pickup
  Frac length;             // of the bar column, the same in every part
  std::optional<Frac> marked_from;
  MeasureMeter meter;
  bool time_symbol = false;       // alla breve
  bool common_time = false;       // the common-time sign C
  std::uint8_t meter_source = 0;  // 0 read, 1 from a common bar length
  std::optional<ClefOnLine> clef;
  bool implicit = false;
  bool new_system = false;
  bool new_page = false;
  bool red_notes = false;
  bool repeat_forward = false;
  bool repeat_backward = false;
  bool final_bar = false;
  bool movement_start = false;
  bool amber_chords = false;
  friend bool operator==(const PartMeasure&, const PartMeasure&) = default;
};

struct ExportPart {
  std::vector<PartMeasure> measures;  // one per bar
  std::optional<std::string> name;
  PartTransposition transposition;
  friend bool operator==(const ExportPart&, const ExportPart&) = default;
};

// The part builder's result.
struct ScoreParts {
  std::vector<ExportPart> parts;
  std::vector<std::pair<std::size_t, std::size_t>> part_groups;  // half-open part ranges
  std::vector<PartCell> hidden_cells;
  std::optional<std::string> movement_title;
  std::uint32_t divisions = 1;
  bool flagged = false;
  std::vector<std::size_t> withheld_bars;
  std::vector<std::vector<MeasureKey>> bar_sources;  // per bar, per part
  std::set<PartCell> withheld_cells;
  std::map<std::size_t, ProblemKind> withheld_reasons;
  std::set<PartCell> adjusted_cells;
  std::map<PartCell, Frac> padded_cells;  // with the length that was read
};

// One bar of one staff as the builder takes it: the measure, its page and its staff.
struct RowBar {
  const Measure* measure = nullptr;
  std::size_t page = 0;
  std::size_t staff = 0;
};

// One line of music the builder takes: the bars of its staves from top to
// bottom, its staff groups as half-open slot ranges, and its page.
struct SlotRow {
  std::vector<std::vector<RowBar>> staves;
  std::vector<std::pair<std::size_t, std::size_t>> groups;
  std::size_t page = 0;
};

}  // namespace tolvarine::score_reader
