#pragma once
// The transposition of a part, told from the part's name alone: what must be
// added to the written pitch to obtain the sounding pitch, as the MusicXML
// `transpose` element gives it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvarine::score_reader::musicxml {

struct NameTransposition {
  enum class Tag : std::uint8_t {
    Concert,     // sounds as written
    Known,       // the three numbers hold
    Unresolved,  // a transposing instrument whose key the name does not settle
  };
  Tag tag = Tag::Concert;
  std::int8_t diatonic = 0;
  std::int8_t chromatic = 0;
  std::int8_t octave_change = 0;
  friend bool operator==(const NameTransposition&, const NameTransposition&) = default;

  static constexpr NameTransposition concert() { return {}; }
  static constexpr NameTransposition unresolved() { return {Tag::Unresolved, 0, 0, 0}; }
  static constexpr NameTransposition known(std::int8_t diatonic, std::int8_t chromatic, std::int8_t octave_change) {
    return {Tag::Known, diatonic, chromatic, octave_change};
  }
};

// Never fails; an empty name is Concert.
NameTransposition instrument_transposition(std::string_view name);
// The name in lower case, split into words, with numbering dropped.
std::vector<std::string> name_words(std::string_view name);
// The pitch class (C = 0) of one key word: "bb", "es", "sib", "f#", "h"...
// A lone "b" is B flat only in a German name.
std::optional<std::uint8_t> parse_key_name(std::string_view word, bool german);

}  // namespace tolvarine::score_reader::musicxml
