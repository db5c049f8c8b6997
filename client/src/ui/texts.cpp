#include "tolvarine/client/ui/texts.hpp"

#include <imgui.h>

#include <vector>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::ui {
float text_width(std::string_view text, float size) {
  const float font_size = ImGui::GetFontSize();
  if (!(font_size > 0)) return 0;
  // Measured as drawn: characters beyond U+FFFF by their stand-ins.
  std::string buffer;
  if (const toolkit::Context* context = toolkit::Context::current()) text = context->imgui_text(text, buffer);
  return ImGui::CalcTextSize(text.data(), text.data() + text.size()).x * size / font_size;
}

std::string truncate_to_width(std::string_view text, float size, float width) {
  if (text_width(text, size) <= width) return std::string(text);
  // The code point boundaries, so that no character is cut in half.
  std::vector<std::size_t> ends;
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = 0;
    // A byte that starts no well-formed character stands alone.
    if (!base::next_scalar_strict(text, at, c)) ++at;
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
