#pragma once
// The written key of transposing parts: a part's own key signature, the
// concert key the parts at concert pitch share, and the transposition a
// part's name suggests confirmed, turned to concert pitch or given up by the
// distance between the two keys.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/score_reader/export_parts/part_model.hpp"
#include "tolvarine/score_reader/musicxml/transpose.hpp"

namespace tolvarine::score_reader {

// Every part's name, in part order (none for a part without one).
std::vector<std::optional<std::string>> part_name_texts(std::span<const ExportPart> parts);

// The fifths of the first bar of the part that has a key signature.
std::optional<std::int32_t> first_key_of_part(const ExportPart& part);

// The key most parts whose name implies concert pitch (or an octave alone)
// are written in; among equally frequent keys the one first met latest in
// part order. None when no such part has a key. Over the first
// min(names, keys) parts.
std::optional<std::int32_t> concert_key_of_parts(std::span<const musicxml::NameTransposition> names,
                                                 std::span<const std::optional<std::int32_t>> keys);

// The name's transposition of every part checked against its own key and the
// concert key: kept when the keys lie the instrument's interval apart,
// concert pitch when they are equal (and the concert key is not C major),
// unresolved otherwise. One result per part for the first min(names, keys).
std::vector<musicxml::NameTransposition> settle_part_transposition(std::span<const musicxml::NameTransposition> names,
                                                                   std::span<const std::optional<std::int32_t>> keys,
                                                                   std::optional<std::int32_t> concert_key);

// The part model's form of a transposition: state 0 concert, 1 known, 2 unresolved.
PartTransposition as_part_transposition(const musicxml::NameTransposition& t);

}  // namespace tolvarine::score_reader
