#include "tolvarine/client/ui/texts.hpp"

#include <imgui.h>

#include <vector>

namespace tolvarine::client::ui {
namespace {

// The next code point of valid UTF-8 and its length; none at an invalid byte.
bool next_code_point(std::string_view text, std::size_t at, char32_t& c, std::size_t& length) {
  const auto b = static_cast<unsigned char>(text[at]);
  if (b < 0x80) {
    c = b, length = 1;
    return true;
  }
  length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
  if (length == 0 || at + length > text.size()) return false;
  c = b & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto cont = static_cast<unsigned char>(text[at + i]);
    if ((cont & 0xC0) != 0x80) return false;
    c = (c << 6) | (cont & 0x3F);
  }
  return true;
}

}  // namespace

float text_width(std::string_view text, float size) {
  const float font_size = ImGui::GetFontSize();
  if (!(font_size > 0)) return 0;
  return ImGui::CalcTextSize(text.data(), text.data() + text.size()).x * size / font_size;
}

std::string truncate_to_width(std::string_view text, float size, float width) {
  if (text_width(text, size) <= width) return std::string(text);
  // The code point boundaries, so that no character is cut in half.
  std::vector<std::size_t> ends;
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = 0;
    std::size_t length = 1;
    if (!next_code_point(text, at, c, length)) length = 1;
    at += length;
    ends.push_back(at);
  }
  for (std::size_t n = ends.size(); n-- > 0;) {
    std::string candidate(text.substr(0, n == 0 ? 0 : ends[n - 1]));
    candidate += "\u2026";
    if (n == 0 || text_width(candidate, size) <= width) return candidate;
  }
  return "\u2026";
}

}  // namespace tolvarine::client::ui
