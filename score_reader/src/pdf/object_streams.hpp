#pragma once
// Files whose objects are packed into object streams, unpacked before the
// object-model library opens them. The library parses every object of an
// object stream as soon as one of them is asked for, and keeps them all: a
// score whose pages, annotations and resources share streams of a hundred
// objects had most of them parsed (and destroyed again) to read a few. Given
// the objects as plain ones instead, it parses only those the pages reach.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tolvarine::score_reader {

// The bytes with every object that an object stream holds copied after them
// as a plain object ("N 0 obj ... endobj"), and then a cross-reference table
// that names each object where the library finds it now: the plain objects
// of the file at their own offsets, the packed ones at their copies, the
// free ones free; the trailer keeps the newest trailer's entries. So every
// object keeps its number and its value. None, and the file is read as it
// stands with the library's own repairs, where it has no object stream, is
// encrypted, has a cross-reference table in place of streams, or where
// anything its cross-reference streams or object streams say does not hold
// (an offset that is not its object's, a length, a filter other than zlib
// with or without PNG predictors, an object a stream does not hold).
std::optional<std::vector<std::uint8_t>> unpack_object_streams(std::span<const std::uint8_t> bytes);

}  // namespace tolvarine::score_reader
