/*
 * Checks how Markdown text is split into blocks and spans, and how one line's list marker is read.
 * The first test turns the parsed blocks back into a compact string, so each case is a pair of
 * texts and a failure shows the whole structure at once. The second calls the marker parser
 * directly, to see the indent and the rest of the line, which the block form does not show
 * separately.
 */
#include "tolvarine/core/markdown/parse.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

// Blocks in a short written form, one per line: "P:" paragraph, "-:" bullet,
// "7.:" numbered item 7, "blank"; spans joined by "|", bold as <b>..</b>,
// links as <url>text</>.
std::string written(const std::vector<MarkdownBlock>& blocks) {
  std::string out;
  for (const auto& block : blocks) {
    // Each block writes at least its prefix, so the text is empty here only before the first
    // block. No blocks at all give an empty string.
    if (!out.empty()) out += "\n";
    switch (block.kind) {
      case MarkdownBlock::Kind::Paragraph: out += "P:"; break;
      case MarkdownBlock::Kind::Bullet: out += "-:"; break;
      case MarkdownBlock::Kind::Numbered: out += std::to_string(block.number) + ".:"; break;
      case MarkdownBlock::Kind::Blank: out += "blank"; break;
    }
    // Runs for blank blocks too, so text left in one would show after "blank" and fail the case.
    for (std::size_t i = 0; i < block.spans.size(); ++i) {
      const auto& span = block.spans[i];
      // The bar keeps neighbouring spans of the same kind apart, so text split in two differs from
      // text in one piece.
      if (i > 0) out += "|";
      switch (span.kind) {
        case MarkdownSpan::Kind::Text: out += span.text; break;
        case MarkdownSpan::Kind::Bold: out += "<b>" + span.text + "</b>"; break;
        case MarkdownSpan::Kind::Link: out += "<" + span.url + ">" + span.text + "</>"; break;
      }
    }
  }
  return out;
}

TEST(ParseMarkdown, TextsToBlocks) {
  // Input that does not fully match stays as plain text. In "****x**" the second pair of stars
  // cannot close the first, as nothing lies between them, so the bold text is "**x". An item
  // number must fit 32 bits, so 4294967295 is accepted and 4294967296 leaves a paragraph; its
  // digits must also come from one script. A final line break ends its line without adding a blank
  // one, and a carriage return is dropped only before a line feed.
  struct Case {
    const char* text;
    const char* blocks;
  } cases[] = {
      // Bold pairs.
      {"Hello **world**", "P:Hello |<b>world</b>"},
      {"**a** and **b**", "P:<b>a</b>| and |<b>b</b>"},
      {"a ** b", "P:a ** b"},
      {"****", "P:****"},
      {"****x**", "P:<b>**x</b>"},
      {"***x**", "P:<b>*x</b>"},
      {"**a**b**", "P:<b>a</b>|b**"},
      {"*a*", "P:*a*"},
      // Links: only http, https and mailto; the address kept as written.
      {"See [site](https://a.org/x) now", "P:See |<https://a.org/x>site</>| now"},
      {"[x](javascript:alert)", "P:[x](javascript:alert)"},
      {"[x]( HTTP://A )", "P:< HTTP://A >x</>"},
      {"[mail](MailTo:a@b.c)", "P:<MailTo:a@b.c>mail</>"},
      {"[x](./local)", "P:[x](./local)"},
      {"[x](  )", "P:[x](  )"},
      {"[x]()", "P:[x]()"},
      {"[**b**](http://a)", "P:<http://a>**b**</>"},
      {"[a][b](http://c)", "P:[a]|<http://c>b</>"},
      {"[x](http://a(b))", "P:[x](http://a(b))"},
      {"[ü](https://ü)", "P:<https://ü>ü</>"},
      // A bold pair never encloses an accepted link, but may enclose a refused one.
      {"**a [x](http://y) b**", "P:**a |<http://y>x</>| b**"},
      {"**a [x](ftp:y) b**", "P:<b>a [x](ftp:y) b</b>"},
      // Bullets.
      {"- item", "-:item"},
      {"* item", "-:item"},
      {"   - item", "-:item"},
      {"-item", "P:-item"},
      {"- ", "-:"},
      {"* **b**", "-:<b>b</b>"},
      {"\u3000- wide", "-:wide"},
      // Numbered items.
      {"1. one", "1.:one"},
      {"2) two", "2.:two"},
      {"\u0663. three", "3.:three"},
      {"\u06F1\u06F2) twelve", "12.:twelve"},
      {"1\u0663. x", "P:1\u0663. x"},
      {"\u0663\u06F3. x", "P:\u0663\u06F3. x"},
      {"4294967296. x", "P:4294967296. x"},
      {"99999999999. x", "P:99999999999. x"},
      {"4294967295. x", "4294967295.:x"},
      {"007. x", "7.:x"},
      {"12", "P:12"},
      {"1.x", "P:1.x"},
      {"1. ", "1.:"},
      {"7.  item", "7.:item"},
      {"  text", "P:  text"},
      // Lines.
      {"", ""},
      {"a\r\nb\n", "P:a\nP:b"},
      {"a\n\nb", "P:a\nblank\nP:b"},
      {"\n", "blank"},
      {" \t\n", "blank"},
      {"a\r", "P:a\r"},
  };
  for (const auto& c : cases) EXPECT_EQ(written(parse_markdown(c.text)), c.blocks) << c.text;
}

TEST(ParseListMarker, IndentAndRestPointIntoTheLine) {
  // Spaces between marker and text are dropped but those at the line's end stay, so "  -   x "
  // leaves "x ". A dash with nothing after it is plain text, whereas "- " above is an empty
  // bullet. The number is 0 for lines that are not numbered.
  struct Case {
    const char* line;
    ListMarkerKind kind;
    std::uint32_t number;
    const char* indent;
    const char* rest;
  } cases[] = {
      {"  -   x ", ListMarkerKind::Bullet, 0, "  ", "x "},
      {"\t3)  y", ListMarkerKind::Numbered, 3, "\t", "y"},
      {"  plain", ListMarkerKind::Plain, 0, "  ", "plain"},
      {"", ListMarkerKind::Plain, 0, "", ""},
      {"-", ListMarkerKind::Plain, 0, "", "-"},
  };
  for (const auto& c : cases) {
    ListMarker marker = parse_list_marker(c.line);
    EXPECT_EQ(marker.kind, c.kind) << c.line;
    EXPECT_EQ(marker.number, c.number) << c.line;
    EXPECT_EQ(marker.indent, c.indent) << c.line;
    EXPECT_EQ(marker.rest, c.rest) << c.line;
  }
}

}  // namespace
}  // namespace tolvarine::core
