#pragma once
// Files unpacked before the object-model library opens them. The library
// parses every object of an object stream as soon as one of them is asked
// for, and keeps them all: a score whose pages, annotations and resources
// share streams of a hundred objects had most of them parsed (and destroyed
// again) to read a few. And it parses a page's dictionary whole, with the
// list of its annotations, which for an engraver's links from each note to
// its source holds hundreds of references. Given the packed objects as
// plain ones, and each such list as an object of its own, it parses only
// what the pages reach.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tolvarine::score_reader {

// The bytes with every object that an object stream holds copied after them
// as a plain object ("N 0 obj ... endobj"), and each dictionary with an
// /Annots array (packed or plain) copied with the array written as a new
// object it refers to; then a cross-reference stream that names each object
// where the library finds it now: the copies, the file's other plain
// objects at their own offsets, the free ones free; the trailer keeps the
// newest trailer's entries. So every object keeps its number and its value
// (an annotation list, the same, stands as a reference). None, and the file
// is read as it stands with the library's own repairs, where there is
// nothing to unpack, the file is encrypted, its cross-reference table also
// names a stream (a file for readers of both), or anything its sections or
// object streams say does not hold (an offset that is not its object's, a
// length, an entry of a table not of twenty bytes, a filter other than zlib
// with or without PNG predictors, an object a stream does not hold).
std::optional<std::vector<std::uint8_t>> unpack_object_streams(std::span<const std::uint8_t> bytes);

}  // namespace tolvarine::score_reader
