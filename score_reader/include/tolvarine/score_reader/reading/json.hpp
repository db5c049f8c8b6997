#pragma once
// The JSON form of the reading.
//
// Writing gives compact JSON (no white space): every record is an object
// holding every key in field order, none written as null; 32-bit floats in
// the shortest text that reads back to the same value, whole numbers with
// ".0"; enumerations by name, a value that carries another as a one-key
// object ({"DaCapo":"Fine"}, {"Ok":{...}}, {"Err":"Empty"}).
//
// A float that is not finite has no JSON number and is written as null,
// which reading refuses; the checked writer reports such a reading instead.
//
// Reading is strict: keys in any order, unknown keys skipped, a key twice
// refused, a required key missing refused, a record also accepted as an
// array of its values in field order, integers checked against their width,
// nothing but white space after the value. Every refusal ends the whole read.

#include <cstddef>
#include <string>
#include <string_view>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/base/result.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// A refusal: its message ("missing field `readings`", "trailing
// characters", ...) and the line and column at which reading stopped.
using ReadingJsonError = base::json::Error;

// The compact JSON of any record of the reading (Carried, PageNotation,
// Measure, Frac, ...); non-finite floats as null.
template <class T>
std::string write_reading_json(const T& value);

// The same, refusing a value that holds a float that is not finite, since
// such a text never reads back.
template <class T>
Result<std::string> write_reading_json_checked(const T& value);

// Reads one record of the reading from the whole text. Shared texts read
// (metronome units, chord kinds, articulation kinds) are interned in one
// store for this call, so equal texts share one copy; chord kinds that are
// program constants are the constants themselves.
template <class T>
Result<T, ReadingJsonError> read_reading_json(std::string_view text);

}  // namespace tolvarine::score_reader
