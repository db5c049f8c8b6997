#pragma once
// Glyph-name tables shared by the font readers.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tolvarine::score_reader::font_names {

// The 258 standard Macintosh glyph names of the TrueType post table.
std::span<const std::string_view> mac_glyph_names();
// The 223 standard glyph names of the character codes 32 to 126 and of the
// Mac OS Roman codes 128 to 255, in code order: the Macintosh names from
// "space" to "caron", with "nbspace" as the name of the no-break space.
std::span<const std::string_view> standard_glyph_names();
// The 229 CFF standard strings, SID 0 (".notdef") to 228 ("zcaron").
std::span<const std::string_view> cff_standard_strings();
// The SID of each code of the CFF Standard Encoding (0 where the code has none).
std::span<const std::uint8_t> cff_standard_encoding_sids();

}  // namespace tolvarine::score_reader::font_names
