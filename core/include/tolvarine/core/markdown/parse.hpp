#pragma once
// The markdown of comments and private notes: bold text between "**" pairs,
// bullet items ("- " or "* "), numbered items ("1. " or "1) ", in ASCII,
// Arabic-Indic or Extended Arabic-Indic digits) and links "[text](url)" to
// http, https and mailto addresses. One block per line; nothing nests and
// there are no escapes. Every function is pure and accepts any text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvarine::core {

struct MarkdownSpan {
  enum class Kind : std::uint8_t { Text, Bold, Link };
  Kind kind = Kind::Text;
  // The text shown: plain text, the text between the "**" markers, or the
  // text between a link's square brackets (exactly as written).
  std::string text;
  // Only for links: the address between the parentheses, exactly as written
  // (not trimmed); whoever opens it opens the trimmed address.
  std::string url;

  bool operator==(const MarkdownSpan&) const = default;
};

struct MarkdownBlock {
  enum class Kind : std::uint8_t { Paragraph, Bullet, Numbered, Blank };
  Kind kind = Kind::Paragraph;
  // The item number as written (only for numbered items).
  std::uint32_t number = 0;
  // A paragraph's spans cover its whole line, leading white space included;
  // an item's spans cover the text after its marker. A blank line has none.
  std::vector<MarkdownSpan> spans;

  bool operator==(const MarkdownBlock&) const = default;
};

enum class ListMarkerKind : std::uint8_t { Plain, Bullet, Numbered };

// The start of one line as a list item. Both views point into that line.
struct ListMarker {
  ListMarkerKind kind = ListMarkerKind::Plain;
  std::uint32_t number = 0;  // only for Numbered
  // The leading white space of the line.
  std::string_view indent;
  // For an item: the text after its marker, leading white space removed; for
  // a plain line: the line without its leading white space.
  std::string_view rest;
};

// One block per line. Lines end at line feeds (a carriage return just before
// one is dropped); a final line feed starts no further line, so an empty
// text gives no blocks.
std::vector<MarkdownBlock> parse_markdown(std::string_view text);

// Reads one line (holding no line feed).
ListMarker parse_list_marker(std::string_view line);

// The spans of one line: links first, then bold in the text around them. A
// link whose address is refused stays in the text as written.
std::vector<MarkdownSpan> parse_inline_spans(std::string_view line);

// Appends the Text and Bold spans of the piece to `spans`; an unmatched "**"
// stays in the text.
void parse_bold_spans(std::string_view piece, std::vector<MarkdownSpan>& spans);

// True when the address, trimmed and with ASCII letters in lower case, begins
// with "http://", "https://" or "mailto:".
bool is_safe_link_url(std::string_view url);

}  // namespace tolvarine::core
