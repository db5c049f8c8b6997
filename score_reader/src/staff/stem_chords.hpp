#pragma once
// Stemmed chords: every usable stem that carries noteheads becomes a chord
// with its direction, flags, beams, dots and written value, linked to its
// tuplet or its longest beam.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "notation/staff_input.hpp"
#include "staff/chord_event.hpp"
#include "staff/culprit_mark.hpp"
#include "staff/page_marks.hpp"
#include "staff/stems.hpp"

namespace tolvarine::score_reader {

// One part of a chord whose dot stands only beside its lower heads.
struct ChordPart {
  std::vector<std::size_t> heads;
  Frac dur;
  std::uint8_t numbered = 0, flags = 0, beams = 0, dots = 0;
  float x = 0;
  Stem up = Stem::None;
  friend bool operator==(const ChordPart&, const ChordPart&) = default;
};

struct DotSplit {
  std::size_t event = 0;
  ChordPart dotted;
  ChordPart undotted;
  friend bool operator==(const DotSplit&, const DotSplit&) = default;
};

// (event index, index into the tuplets or into the beams).
using EventLink = std::pair<std::size_t, std::size_t>;

// A stem as the beam and flag tests see it.
struct StemView {
  StemLine line;
  bool up = false;
  float tip() const { return up ? line.top : line.bottom; }
  float head_end() const { return up ? line.bottom : line.top; }
};

// What the dot count works out once for a staff's symbols and keeps for
// its other chords: the right edges the dots of its heads are looked for
// after, one per symbol, each on first asking (every dot asks them of every
// head near it), and the indices of its heads, dots, flags and rests.
struct DotEdges {
  std::vector<float> reach;  // where a head's own dots start
  std::vector<float> pair;   // past the other voice's head set against it
  std::vector<std::size_t> heads, dots, flags, rests;
  std::vector<std::pair<float, std::size_t>> heads_by_x;  // (x, index) of the heads at a finite x, by x
  float widest_head = 0;                                  // the greatest width of a head, 0 at least
};

// What the dot count looks at besides its chord.
struct DotContext {
  std::span<const StaffSymbol> symbols;
  const StaffGeometry& geometry;
  std::span<const float> bar_xs;
  std::span<const StemLine> merged_strokes;  // bar lines drawn as strokes
  bool dots_to_line_heads = false;           // see StemChordInput
  DotEdges* edges = nullptr;                 // the edges kept for `symbols`, if any
  bool dots_to_left_heads = false;           // see StemChordInput
  std::int8_t stem = 0;                      // the chord's stem: 1 up, -1 down, 0 none or a rest
};

// A value with one dot (3/2 of it) or two or more (7/4).
Frac dotted_value(Frac value, std::uint8_t dots);

// The dots after right edge `right` at one of the heights `ys` (0, 1 or 2);
// `heads` is empty for a rest.
std::uint8_t count_dots(const DotContext& c, float right, std::span<const float> ys,
                        std::span<const std::size_t> heads);

// Whether a head at height `y` stands on a line of the staff (or a ledger
// line past it), half-space steps of `space` counted from its bottom line,
// not in a space.
bool on_staff_line(const StaffGeometry& g, float y, float space);

// Whether a dot of the staff is one of the two dots of a repeat sign.
bool is_repeat_dot(const DotContext& c, const StaffSymbol& dot);

// Whether beam `beam` belongs to the stem. `all_half` says every head of
// the chord is a half head (or it has none). A stroke at most 1.8 spaces wide
// centred on the stem is a tremolo mark, not a beam. `at_ends` lists (as
// indices into `beams`) every beam that may lie within half a space of the
// stem's ends; the others are not looked at.
bool beam_touches_stem(const StemView& stem, std::size_t beam, std::span<const BeamLine> beams,
                       std::span<const std::size_t> at_ends, std::span<const StemLine> usable, float space,
                       bool short_beamed_stems, bool all_half);

struct StemChordInput {
  std::span<const StaffSymbol> symbols;
  const StaffGeometry& geometry;
  std::span<const StemLine> stems;                      // usable
  std::span<const std::optional<std::size_t>> stem_of;  // per symbol
  std::span<const BeamLine> beams;
  std::span<const TupletMark* const> tuplets;
  std::span<const float> bar_xs;
  std::span<const StemLine> merged_strokes;
  const std::set<std::size_t>* parenthesised = nullptr;  // known only when partial heads are read
  bool short_beamed_stems = false;
  bool shared_heads_of_one_value = false;  // see move_shared_dot
  // A dot at the height of a head in a space, beside another stem's head on
  // the line next to it (a second apart), is the head on the line's; a dot
  // after a rest drawn over a head is the rest's.
  bool dots_to_line_heads = false;
  SharedHead shared_head = SharedHead::DotToLonger;  // see move_shared_dot
  // A dot at the height of a head in a space, after it and the other
  // voice's head on the line a second from it set right against it, is the
  // left head's (abcm2ps sets the left head's dot after both).
  bool dots_to_left_heads = false;
};

struct StemChords {
  std::vector<ChordEvent> events;
  std::vector<std::uint8_t> dots;  // per event: its dots, 0 when it was split
  std::vector<DotSplit> splits;
  std::vector<EventLink> tuplet_links;
  std::vector<EventLink> beam_links;
};

// The chords in stem order; their heads are claimed, and the chords that
// cannot be read leave Harmonic or UnreadNote marks. Runs the shared-dot
// follow-up at the end.
StemChords read_stem_chords(const StemChordInput& in, std::span<std::uint8_t> claimed, std::vector<CulpritMark>& marks);

// read_stem_chords in its two steps: the chords of the stems, the same
// whatever the two shared-head switches (`shared_head`,
// `shared_heads_of_one_value`), and the shared-dot follow-up, which reads them.
StemChords read_stems(const StemChordInput& in, std::span<std::uint8_t> claimed, std::vector<CulpritMark>& marks);
void settle_shared_heads(const StemChordInput& in, StemChords& chords);

}  // namespace tolvarine::score_reader
