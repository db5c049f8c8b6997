#pragma once
// The reading itself moved to another key, for the transposed exports:
// written steps, MIDI pitches, key signatures and chord symbols moved by the
// interval and spelled in the new key, with the same spelling rules as the
// transposed drawing, so that an exported file and the overlay agree.

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "tolvarine/score_reader/keys/transposition.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::core::transpose {

// A copy of `pages` moved by `semitones` (0: an unchanged copy). The key in
// force is followed through every page, chosen or not; only the pages in
// `page_set` (every page when absent) are moved.
std::vector<score_reader::PageNotation> transpose_reading(std::span<const score_reader::PageNotation> pages,
                                                          bool prefer_flats, std::int8_t semitones,
                                                          const std::optional<std::set<std::uint64_t>>& page_set);

// One bar's music moved by `shift`: its written steps respelled, every pitch
// moved (kept within 0..127) and its written key replaced by the new one.
// The music of a percussion staff stays as it is.
score_reader::MeasureMusic transpose_measure_music(score_reader::MeasureMusic music,
                                                   const score_reader::KeyShift& shift);

}  // namespace tolvarine::core::transpose
