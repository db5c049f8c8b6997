#pragma once
// The marks a reading keeps on the page pointing at notes (slurs, lyrics,
// articulations, dynamics, chord symbols, hairpins) as score-wide lists,
// each mark anchored at its note. The export score keeps them and hands
// them to every build of the parts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/score_reader/reading/frac.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// Where a note-attached mark sits: page, the note's measure (staff, x0), and
// the note's onset and pitch.
struct NoteAnchor {
  std::size_t page = 0;
  std::size_t staff = 0;
  float x0 = 0;
  Frac onset;
  std::uint8_t midi = 0;
  friend bool operator==(const NoteAnchor&, const NoteAnchor&) = default;
};

struct SlurItem {
  NoteAnchor from, to;
  bool above = false;
};
struct LyricItem {
  std::string text;
  Syllabic syllabic = Syllabic::Single;
  bool extend = false;
  std::uint8_t verse = 0;
  NoteAnchor anchor;
};
struct ArticulationItem {
  std::vector<std::string> kinds;
  NoteAnchor anchor;
};
struct DynamicItem {
  std::string text;
  NoteAnchor anchor;
};
struct ChordItem {
  std::string text;
  std::vector<Degree> degrees;
  Pitch root;
  std::optional<Pitch> bass;
  std::string kind;
  NoteAnchor anchor;
};
// A hairpin from a note to a note, or to the end of the stop note's bar.
struct WedgeSpan {
  NoteAnchor start, stop;
  Wedge wedge = Wedge::Crescendo;
  bool to_bar_end = false;
  bool above = false;
};

std::vector<SlurItem> collect_slurs(std::span<const PageNotation> pages);
std::vector<LyricItem> collect_lyrics(std::span<const PageNotation> pages);
std::vector<ArticulationItem> collect_articulations(std::span<const PageNotation> pages);
std::vector<DynamicItem> collect_dynamics(std::span<const PageNotation> pages);
std::vector<ChordItem> collect_chord_symbols(std::span<const PageNotation> pages);
// The hairpins that the wedge reader ties to notes (MuseScore and Dorico
// pages), as spans between those notes, in page and hairpin order.
std::vector<WedgeSpan> collect_wedge_spans(std::span<const PageNotation> pages);

}  // namespace tolvarine::score_reader
