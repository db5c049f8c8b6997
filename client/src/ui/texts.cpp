#include "tolvarine/client/ui/texts.hpp"

#include <imgui.h>
#include <unicode/ubidi.h>
#include <unicode/ustring.h>

#include <memory>
#include <optional>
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

bool right_to_left_char(char32_t c) {
  return (c >= 0x0591 && c <= 0x05C7) || (c >= 0x05D0 && c <= 0x05EA) || (c >= 0x05EF && c <= 0x05F4) ||
         (c >= 0x0600 && c <= 0x065F) || (c >= 0x066A && c <= 0x06EF) || (c >= 0x06FA && c <= 0x06FF) ||
         (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFB4F) ||
         (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10EC0 && c <= 0x10EFF);
}

struct BidiCloser {
  void operator()(UBiDi* b) const { ubidi_close(b); }
};

// One line in visual order; none when ICU refuses it.
std::optional<std::string> reorder_line(std::string_view line) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length16 = 0;
  u_strFromUTF8(nullptr, 0, &length16, line.data(), static_cast<int32_t>(line.size()), &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  status = U_ZERO_ERROR;
  std::vector<UChar> logical(static_cast<std::size_t>(length16) + 1);
  u_strFromUTF8(logical.data(), length16 + 1, nullptr, line.data(), static_cast<int32_t>(line.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_open());
  ubidi_setPara(bidi.get(), logical.data(), length16, UBIDI_DEFAULT_LTR, nullptr, &status);
  if (U_FAILURE(status)) return std::nullopt;
  std::vector<UChar> visual(static_cast<std::size_t>(length16) + 1);
  const int32_t written = ubidi_writeReordered(bidi.get(), visual.data(), length16 + 1,
                                               UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS, &status);
  if (U_FAILURE(status)) return std::nullopt;
  int32_t length8 = 0;
  u_strToUTF8(nullptr, 0, &length8, visual.data(), written, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  status = U_ZERO_ERROR;
  std::string out(static_cast<std::size_t>(length8), '\0');
  u_strToUTF8(out.data(), length8, nullptr, visual.data(), written, &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) return std::nullopt;
  return out;
}

}  // namespace

bool has_right_to_left(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = 0;
    std::size_t length = 0;
    if (!next_code_point(text, at, c, length)) return false;
    if (right_to_left_char(c)) return true;
    at += length;
  }
  return false;
}

std::string bidi_display_text(std::string_view text) {
  if (!has_right_to_left(text)) return std::string(text);
  std::string out;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start,
                                              end == std::string_view::npos ? std::string_view::npos : end - start);
    auto visual = reorder_line(line);
    if (!visual) return std::string(text);
    out += *visual;
    if (end == std::string_view::npos) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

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
