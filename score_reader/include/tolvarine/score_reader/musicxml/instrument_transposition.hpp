#pragma once
// The transposition a part's name implies: a clarinet in B flat, a horn in
// F, an alto saxophone, a double bass. No instrument catalogue: the name is
// turned into words and a fixed sequence of word rules is tried.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvarine::score_reader {

// What must be added to the written pitch to get the sounding pitch, as in
// MusicXML `transpose`. The numbers mean something only for Known; Unresolved
// names a transposing instrument whose key the name does not settle.
struct NameTransposition {
  enum class Tag : std::uint8_t { Concert = 0, Known = 1, Unresolved = 2 };
  Tag tag = Tag::Concert;
  std::int8_t diatonic = 0;
  std::int8_t chromatic = 0;
  std::int8_t octave_change = 0;
  friend bool operator==(const NameTransposition&, const NameTransposition&) = default;
};

NameTransposition instrument_transposition(std::string_view name);

// The words of a name: lower case, flat and sharp signs spelt, split at
// blanks and ( ) , . /, numbering dropped.
std::vector<std::string> name_words(std::string_view name);

// The pitch class (C = 0) of one key word: "bb", "f", "sib", "es", "fis";
// a lone "b" is B flat only in a German name.
std::optional<std::uint8_t> parse_key_name(std::string_view word, bool german);

}  // namespace tolvarine::score_reader
