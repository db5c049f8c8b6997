#pragma once
// The content of one bar of one staff as the measure writer prints it: the
// voices of the bar, each a gapless run of events (a chord or a rest) from
// the start of the bar to its end. Every played note becomes one or more
// tied written pieces, marks ride on the first piece of their note, rests
// fill what the notes leave open, and tuplet brackets are settled here.
// A bar yields its whole content or exactly one error.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/score_reader/musicxml/slurs.hpp"
#include "tolvarine/score_reader/musicxml/values.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader::musicxml {

// A wedge start or stop: type "crescendo", "diminuendo" or "stop".
struct WedgeMark {
  std::string type;
  bool above = false;
  friend bool operator==(const WedgeMark&, const WedgeMark&) = default;
};

// A fingering (kind 0), pluck (1) or string (2) mark of a note.
struct TechnicalMark {
  std::uint8_t kind = 0;
  std::string text;
  friend bool operator==(const TechnicalMark&, const TechnicalMark&) = default;
};

// A lyric syllable: syllabic code 0 single, 1 begin, 2 middle, 3 end.
struct LyricMark {
  std::string text;
  bool extend = false;
  std::uint8_t syllabic = 0;
  std::uint8_t number = 1;  // the verse
  friend bool operator==(const LyricMark&, const LyricMark&) = default;
};

// The marks the part builder gathered for the notes of one bar, by index in
// the bar's `notes`. An absent map means no such marks.
struct NoteMarks {
  std::optional<std::map<std::uint64_t, std::vector<TechnicalMark>>> technical;
  std::optional<std::map<std::uint64_t, std::vector<SlurEnd>>> slurs;
  std::optional<std::map<std::uint64_t, std::vector<LyricMark>>> lyrics;
  std::optional<std::map<std::uint64_t, std::vector<std::string>>> articulations;
  std::optional<std::map<std::uint64_t, std::vector<WedgeMark>>> wedges;
  std::optional<std::map<std::uint64_t, std::string>> dynamics;
  std::optional<std::map<std::uint64_t, ChordRead>> chords;
};

struct GraceNote {
  std::int32_t step = 0;
  std::uint8_t midi = 0;
  bool after = false;
  friend bool operator==(const GraceNote&, const GraceNote&) = default;
};

// One written note of a chord.
struct ChordNote {
  std::vector<TechnicalMark> technical;
  std::vector<GraceNote> graces;
  std::vector<SlurEnd> slurs;
  std::vector<LyricMark> lyrics;
  std::vector<std::string> articulations;
  std::vector<WedgeMark> wedges;
  std::optional<std::string> dynamic;
  std::optional<ChordRead> chord;
  std::optional<Ornamentation> ornament;
  std::int32_t step = 0;  // written diatonic step
  bool tie_stop = false;
  bool tie_start = false;
  std::uint8_t display = 255;  // percussion display code; 255 pitched
  std::uint8_t midi = 0;
  friend bool operator==(const ChordNote&, const ChordNote&) = default;
};

inline constexpr std::uint8_t TUPLET_NONE = 255;
inline constexpr std::uint8_t TUPLET_START = 0;
inline constexpr std::uint8_t TUPLET_STOP = 1;
inline constexpr std::uint8_t TUPLET_START_STOP = 2;

// A bracket end of a tuplet group inside another, or of the group holding
// it: number 1 the outer group, 2 the one inside. The ratio is the one the
// group shows, its own, where its notes' values carry the product.
struct TupletBracket {
  std::uint8_t mark = TUPLET_START;  // TUPLET_START, TUPLET_STOP or TUPLET_START_STOP
  std::uint8_t number = 1;
  TupletRatio shown;
  friend bool operator==(const TupletBracket&, const TupletBracket&) = default;
};

// A chord (notes lowest first) or a rest (no notes).
struct BarEvent {
  std::vector<ChordNote> notes;
  std::optional<NoteValue> value;
  Frac onset;
  Frac duration;
  bool measure_rest = false;                        // the whole-bar rest of an empty bar
  std::uint8_t tuplet_mark = TUPLET_NONE;           // a group neither inside another nor holding one
  std::vector<TupletBracket> nested_brackets = {};  // starts outer first, stops inner first
  friend bool operator==(const BarEvent&, const BarEvent&) = default;
};

using BarVoice = std::vector<BarEvent>;

// Why a bar cannot be written. Kind 9 carries the length no value writes.
struct BarContentError {
  enum Kind : std::uint8_t {
    UnwritableLength = 9,
    VoiceOverlap = 10,
    TiedPiecesDoNotFit = 11,
    TupletIncomplete = 12,
  };
  Kind kind = UnwritableLength;
  Frac length;  // UnwritableLength only
  friend bool operator==(const BarContentError&, const BarContentError&) = default;
};

// The voices of the bar in ascending voice number. `tie_out` holds one flag
// per entry of `notes`, then one per entry of `held` (missing flags are
// false); `no_tie_in` keeps held notes from starting with a tie stop.
Result<std::vector<BarVoice>, BarContentError> build_bar_content(const MeasureMusic& music,
                                                                 const std::vector<bool>& tie_out, bool no_tie_in,
                                                                 const NoteMarks& marks);

// Whether the bar could be written at all: no tie flags, no tie in, no marks.
Result<void, BarContentError> check_bar_writable(const MeasureMusic& music);

// A copy of the bar with its onsets and lengths snapped to 32nds, or none
// when even that cannot be written.
std::optional<MeasureMusic> quantised_bar_candidate(const MeasureMusic& music);

}  // namespace tolvarine::score_reader::musicxml
