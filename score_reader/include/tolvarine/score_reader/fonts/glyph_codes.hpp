#pragma once
// Glyph codes: the Mac OS Roman characters and the standard glyph names.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tolvarine::score_reader {

// `mac_roman_char`: the Mac OS Roman character of the low byte (ASCII below
// 128). `code_of_standard_glyph_name`: the code of a standard glyph name
// ("space" to "asciitilde" for 32 to 126, "Adieresis" to "caron" for the Mac
// OS Roman upper half), else none. `unicode_of_glyph_name`: a seven-byte
// "uniXXXX" (or "uni+XXX") name read as hexadecimal, surrogates refused; any
// other name as a standard name.
std::uint32_t mac_roman_char(std::uint32_t byte);
std::optional<std::uint32_t> code_of_standard_glyph_name(std::string_view name);
std::optional<std::uint32_t> unicode_of_glyph_name(std::string_view name);

}  // namespace tolvarine::score_reader
