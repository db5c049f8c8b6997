#pragma once
// A font dictionary of a page loaded for the text reader (the loading:
// symbols/font_loading.hpp), and the cleaning of its names.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "pdf/document.hpp"
#include "pdf/tounicode.hpp"
#include "tolvarine/score_reader/pdf/page_primitives.hpp"

namespace tolvarine::score_reader {

inline constexpr std::array<std::uint32_t, 256> filled_no_unicode() {
  std::array<std::uint32_t, 256> a{};
  for (auto& v : a) v = kNoUnicode;
  return a;
}

struct PdfFont {
  std::string name;
  std::string base_name;  // the BaseFont name cleaned, before the name rules
  std::vector<float> widths;
  Obj dictionary;
  std::unordered_map<std::uint32_t, float> width_by_cid;
  std::unordered_map<std::uint32_t, std::uint32_t> unicode_by_cid;
  std::unordered_map<std::uint8_t, std::int32_t> code_remap;
  std::unordered_map<std::uint8_t, std::string> glyph_name_by_code;
  std::unordered_map<std::uint8_t, std::uint32_t> unicode_by_code;
  // Of a simple font: each byte's Unicode value for the text reader (that of
  // unicode_by_code, else the string decoder's; kNoUnicode for none).
  std::array<std::uint32_t, 256> byte_unicode = filled_no_unicode();
  std::int64_t first_char = 0;
  float default_width = 1000;
  float width_scale = 0.001f;
  float size_multiplier = 1;
  float y_direction = 1;
  float size_factor = 1;
  bool is_music_font = false;
  bool two_byte_codes = false;
  bool is_identity = false;
  bool recognised_by_content = false;
  // The string decoder: the ToUnicode map, then the encoding's glyph names,
  // then its base encoding.
  ToUnicodeMap tounicode;
  enum class BaseEncoding { None, Standard, WinAnsi, MacRoman } base_encoding = BaseEncoding::None;
};

// The font name without its subset tag: "ABCDEF+Name" gives "Name".
std::string strip_font_subset_prefix(const std::string& name);
// BaseFont cleaning: everything up to the first "+", then further tags.
std::string strip_base_font_prefixes(const std::string& name);

}  // namespace tolvarine::score_reader
