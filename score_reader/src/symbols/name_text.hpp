#pragma once
// Small text tests of the font and glyph name classifiers.

#include <cctype>
#include <string>
#include <string_view>

namespace tolvarine::score_reader::name_text {

inline std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
inline bool starts(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
inline bool contains(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }

}  // namespace tolvarine::score_reader::name_text
