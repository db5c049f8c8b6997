// Reads arbitrary bytes as a comment's markdown and applies every formatting
// command to it, checking that the spans give back each line's text and that
// every selection lies inside the new text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/markdown/format.hpp"
#include "tolvarine/core/markdown/parse.hpp"

namespace core = tolvarine::core;

namespace {

// Puts the "**" and link brackets back around each span's text, so that a parsed line can be
// compared byte for byte with its source.
std::string source_of(const std::vector<core::MarkdownSpan>& spans) {
  std::string out;
  for (const auto& span : spans) {
    switch (span.kind) {
      case core::MarkdownSpan::Kind::Text: out += span.text; break;
      case core::MarkdownSpan::Kind::Bold: out += "**" + span.text + "**"; break;
      case core::MarkdownSpan::Kind::Link: out += "[" + span.text + "](" + span.url + ")"; break;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The selection ends are raw bytes, 0 to 255: they may come reversed or lie past the text's end.
  const std::size_t a = data[0];
  const std::size_t b = data[1];
  const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);

  std::size_t line_start = 0;
  for (const auto& block : core::parse_markdown(text)) {
    std::size_t feed = text.find('\n', line_start);
    std::string_view line = text.substr(line_start, feed == std::string_view::npos ? feed : feed - line_start);
    // A "\r" is dropped only before a line feed: "a\r\nb\r" gives "a" and "b\r".
    if (feed != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    // After the last line this stays at the text's end, so a surplus block would meet an empty
    // line, not an out-of-range substr.
    line_start = feed == std::string_view::npos ? text.size() : feed + 1;
    const std::string spans = source_of(block.spans);
    switch (block.kind) {
      case core::MarkdownBlock::Kind::Paragraph:
        if (spans != line) std::abort();
        break;
      case core::MarkdownBlock::Kind::Blank:
        if (!tolvarine::base::is_blank(line)) std::abort();
        break;
      default:
        // List kinds keep their marker out of the spans, so only what follows it is compared.
        if (spans != core::parse_list_marker(line).rest) std::abort();
    }
  }

  for (std::uint8_t command = 0; command < 4; ++command) {
    auto result = core::apply_markdown_format(text, a, b, static_cast<core::FormatCommand>(command));
    if (result.selection_start > result.selection_end) std::abort();
    // Selections count Unicode scalars, not bytes: "é" is one. With start <= end checked above,
    // this bounds both ends.
    if (result.selection_end > tolvarine::base::count_scalars(result.text)) std::abort();
  }
  return 0;
}
