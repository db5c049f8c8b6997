#pragma once
// ToUnicode CMaps: their bfchar and bfrange sections.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pdf/document.hpp"

namespace tolvarine::score_reader {

using ToUnicodeMap = std::unordered_map<std::uint32_t, std::uint32_t>;

std::optional<std::uint32_t> parse_cmap_hex(std::string_view token);
ToUnicodeMap parse_tounicode_text(std::string_view text);
ToUnicodeMap read_tounicode_map(Obj font);
std::vector<std::uint32_t> tounicode_code_points(std::string_view text);
// The ToUnicode stream of a font as text, or empty.
std::string tounicode_text(Obj font);

}  // namespace tolvarine::score_reader
