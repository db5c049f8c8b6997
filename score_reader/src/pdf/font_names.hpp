#pragma once
// Font programs behind font dictionaries, and names for unnamed Type 3 fonts.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "pdf/document.hpp"

namespace tolvarine::score_reader {

std::optional<std::string> read_descendant_font_program(Obj type0_font);
std::optional<std::string> read_truetype_font_file(Obj font);
// The program stored under `key` ("FontFile2", "FontFile3" or "FontFile") of
// a font descriptor: decoded, or raw when decoding fails or passes the limit.
std::optional<std::string> font_stream_bytes(Obj descriptor, const char* key);

using GlyphNames = std::unordered_map<std::uint8_t, std::string>;

// Whether a Type 3 font's widths have the proportions of the MusiXTeX font,
// and the scale (median width over reference).
std::pair<bool, float> match_musixtex_type3_widths(const GlyphNames& names, std::int64_t first_char,
                                                   const std::vector<float>& widths);

struct Type3Name {
  std::string name;
  bool width_signature = false;
  float scale = 0;
};
Type3Name name_type3_font(const GlyphNames& names, std::int64_t first_char, const std::vector<float>& widths);

}  // namespace tolvarine::score_reader
