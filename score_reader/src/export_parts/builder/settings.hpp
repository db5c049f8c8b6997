#pragma once
// What the part builder settles for the whole set of parts once the cells are
// written: each part's transposition, the divisions every duration shares,
// and the endings, repeat signs and final bars of every measure.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "export_parts/builder/written_context.hpp"
#include "tolvarine/score_reader/export_parts/part_model.hpp"

namespace tolvarine::score_reader {

// The transposition of every part from its name, confirmed by its key
// against the concert key the other parts agree on. One result per part for
// the first min(names, keys) parts.
std::vector<PartTransposition> decide_transpositions(std::span<const std::optional<std::string>> names,
                                                     std::span<const std::optional<std::int32_t>> keys);

// The transpositions of the built parts: every part's name and the key of
// its first bar that has one, a transposition kept only on pages engraved by
// MuseScore, Finale or Sibelius (elsewhere it stays undecided).
std::vector<PartTransposition> part_transpositions(std::span<const std::optional<std::string>> names,
                                                   const AttributeTable& attributes,
                                                   std::span<const PageNotation> pages);
// The same from the built parts: their names and the key of each part's first
// measure that has one.
std::vector<PartTransposition> part_transpositions(std::span<const ExportPart> parts,
                                                   std::span<const PageNotation> pages);

// The divisions per quarter note in which every value is a whole number;
// none when they would exceed 16,777,216.
std::optional<std::uint32_t> divisions_for_parts(std::span<const Frac> values);

// The pass numbers of a volta's text: pieces between ", " that read as an
// unsigned byte, in order.
std::vector<std::uint8_t> passes_of_text(std::string_view text);

// Sets the ending, repeat and final-bar fields of every measure from the
// page each measure came from.
void mark_endings(std::vector<ExportPart>& parts, const std::vector<std::vector<MeasureKey>>& bar_sources,
                  std::span<const PageNotation> pages);

}  // namespace tolvarine::score_reader
