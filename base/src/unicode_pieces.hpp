#pragma once
// Internal: ICU takes 32-bit lengths, so very long texts are handed to it in
// pieces. A piece ends just before an ASCII control character (other than a
// line feed after a carriage return): no grapheme cluster and no casing
// context reaches across such a character, so the pieces give the same result
// as the whole text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvarine::base::unicode_detail {

// The largest piece handed to ICU at once.
inline constexpr std::size_t kMaxPiece = std::size_t{1} << 28;

// Lower-cases / finds cluster starts of valid UTF-8 in pieces of at most
// `max_piece` bytes (the public functions pass kMaxPiece).
std::string to_lower_pieces(std::string_view valid, std::size_t max_piece);
std::vector<std::size_t> grapheme_boundaries_pieces(std::string_view valid, std::size_t max_piece);

}  // namespace tolvarine::base::unicode_detail
