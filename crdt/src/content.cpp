// The UTF-16 measure of texts, in which Yjs counts the clocks of a text.

#include "content.hpp"

namespace tolvarine::crdt::detail {

std::uint64_t utf16_length(std::string_view text) {
  std::uint64_t n = 0;
  for (unsigned char c : text) n += (c & 0xc0) != 0x80 ? (c >= 0xf0 ? 2 : 1) : 0;
  return n;
}

std::string split_utf16(std::string& text, std::uint64_t offset) {
  static constexpr std::string_view kReplacement = "\xef\xbf\xbd";
  std::size_t pos = 0;
  std::uint64_t units = 0;
  while (pos < text.size() && units < offset) {
    unsigned char c = static_cast<unsigned char>(text[pos]);
    std::size_t n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    if (n == 4 && units + 1 == offset) {
      // The cut falls between the two halves of a surrogate pair.
      std::string right = std::string(kReplacement) + text.substr(pos + 4);
      text = text.substr(0, pos) + std::string(kReplacement);
      return right;
    }
    units += n == 4 ? 2 : 1;
    pos += n;
  }
  std::string right = text.substr(pos);
  text.resize(pos);
  return right;
}

}  // namespace tolvarine::crdt::detail
