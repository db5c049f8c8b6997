#pragma once
// The program's own chord kinds (MusicXML harmony kinds): their names, the
// chord tones of each, and the prefixes of chord symbol texts that name them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "tolvarine/score_reader/reading/shared_text.hpp"

namespace tolvarine::score_reader {

// The constant kind whose name equals `text` byte for byte, or none.
std::optional<SharedText> chord_kind_constant(std::string_view text);

// The chord tones of a kind in semitones above the root ("dominant-ninth":
// 0 4 7 10 2), or none for a name that is not a kind.
std::optional<std::span<const std::uint8_t>> chord_kind_tones(std::string_view kind);

// The kind named by the start of a chord symbol's kind text ("m7b5" starts
// with "m7": minor-seventh), the degree it implies (Add 9 for "69"), and the
// length of the prefix taken. Longer prefixes are tried before the shorter
// ones they contain; none when no prefix begins the text.
struct KindPrefix {
  SharedText kind;
  std::optional<std::uint8_t> implied_add;
  std::size_t length = 0;
};
std::optional<KindPrefix> match_kind_prefix(std::string_view text);

}  // namespace tolvarine::score_reader
