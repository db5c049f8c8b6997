#pragma once
// A bar that does not fill because triplets were printed without their
// number: candidate groups of its chords are read again at two thirds of
// their written values, and the first reading that fills the bar with its
// notes on the triplet grid is kept; a reading by columns comes last.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "staff/bar_start.hpp"
#include "staff/chord_event.hpp"
#include "staff/implied_triplets.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The switches of the search, as the staff reader is given them.
struct TripletOptions {
  bool a = false;
  bool b = false;
  bool c = false;
  bool voice_option = false;
  bool read_partials = false;
};

struct UnmarkedTripletInput {
  std::span<const ChordEvent> chords;  // the staff's chords and rests
  std::span<const BeamPair> beam_links;
  BarRange bar;
  std::optional<Frac> meter;      // the bar's expected length
  std::optional<Frac> in_threes;  // of the meter in force
  float space = 0;
  TripletOptions options;
};

// The bar's chords (in the chord list's order) read as the bar's first
// reading reads them.
using ReadChords = std::function<MeasureOutcome(std::span<const ChordEvent* const>)>;
// The bar read by its columns at its meter.
using ReadColumns = std::function<std::optional<MeasureMusic>()>;

// The groups no other chord of the bar contradicts: a chord with a group's
// stem direction must stand at a triplet start and be at least three times as
// long as the group's values, and no other chord has a group's written value.
std::vector<std::vector<std::size_t>> keep_uncontradicted_triplets(std::vector<std::vector<std::size_t>> groups,
                                                                   std::span<const ChordEvent> chords, float space,
                                                                   BarRange bar);

// Copies of the bar's chords, the group's at two thirds of their value.
std::vector<ChordEvent> scale_group_durations(std::span<const ChordEvent> chords, BarRange bar,
                                              std::span<const std::size_t> group);

// Replaces a DoesNotFill music by the first group reading that is accepted,
// else by the column reading when that is allowed and reads.
void read_unmarked_triplets(const UnmarkedTripletInput& in, MeasureOutcome& music, const ReadChords& read,
                            const ReadColumns& read_columns);

}  // namespace tolvarine::score_reader
