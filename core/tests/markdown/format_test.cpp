#include "tolvarine/core/markdown/format.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

TEST(ApplyMarkdownFormat, TextAndSelectionAfterEachCommand) {
  using enum FormatCommand;
  struct Case {
    const char* text;
    std::size_t a, b;
    FormatCommand command;
    const char* result;
    std::size_t start, end;
  } cases[] = {
      // Bold.
      {"abcdef", 3, 3, Bold, "abc****def", 5, 5},
      {"abcdef", 1, 3, Bold, "a**bc**def", 7, 7},
      {"abc", 99, 1, Bold, "a**bc**", 7, 7},
      {"\u00e9\u00e9\u00e9", 1, 2, Bold, "\u00e9**\u00e9**\u00e9", 6, 6},
      {"a\xff"
       "b",
       2, 1, Bold,
       "a**\xff**"
       "b",
       6, 6},
      // Link.
      {"", 0, 0, Link, "[text](url)", 1, 5},
      {"see site", 4, 8, Link, "see [site](url)", 11, 14},
      {"see site", 50, 4, Link, "see [site](url)", 11, 14},
      {"\u00fcber", 0, 4, Link, "[\u00fcber](url)", 7, 10},
      // Bullets on one line.
      {"milk", 0, 0, BulletList, "- milk", 6, 6},
      {"- milk", 2, 2, BulletList, "milk", 4, 4},
      {"  x", 1, 1, BulletList, "  - x", 5, 5},
      {"  - x", 5, 5, BulletList, "  x", 3, 3},
      {"3) x", 0, 0, BulletList, "- x", 3, 3},
      {"", 0, 0, BulletList, "- ", 2, 2},
      // Numbers on one line.
      {"", 0, 0, NumberedList, "1. ", 3, 3},
      {"\u0661. x", 0, 0, NumberedList, "x", 1, 1},
      {"- a", 0, 0, NumberedList, "1. a", 4, 4},
      // Several lines: empty ones get no marker and use up no number.
      {"a\n\nb", 0, 4, NumberedList, "1. a\n\n2. b", 10, 10},
      {"1. a\n\n2. b", 0, 10, NumberedList, "1. a\n\n2. b", 10, 10},
      {"1. a\n2. b", 0, 9, NumberedList, "a\nb", 3, 3},
      {"- a\nb", 0, 5, BulletList, "- a\n- b", 7, 7},
      {"1. a\n2. b", 0, 9, BulletList, "- a\n- b", 7, 7},
      {"a\n- ", 0, 4, BulletList, "- a\n", 4, 4},
      {"\u00e9\n\u00fc", 0, 3, BulletList, "- \u00e9\n- \u00fc", 7, 7},
      // Which lines are touched: a caret at a line's end touches only it; a
      // selection ending at a line's start touches that line.
      {"a\nb", 1, 1, BulletList, "- a\nb", 3, 3},
      {"a\nb\nc", 0, 2, BulletList, "- a\n- b\nc", 7, 7},
      {"a\nb\nc", 2, 4, NumberedList, "a\n1. b\n2. c", 11, 11},
      {"a\nb\nc", 4, 2, BulletList, "a\n- b\n- c", 9, 9},
  };
  for (const auto& c : cases) {
    FormattedText got = apply_markdown_format(c.text, c.a, c.b, c.command);
    EXPECT_EQ(got, (FormattedText{c.result, c.start, c.end}))
        << c.text << " [" << c.a << "," << c.b << "] command " << static_cast<int>(c.command) << " -> " << got.text
        << " " << got.selection_start << "-" << got.selection_end;
  }
}

}  // namespace
}  // namespace tolvarine::core
