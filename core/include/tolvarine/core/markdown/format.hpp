#pragma once
// The comment editor's formatting buttons: each rewrites the text around the
// selection and gives the selection to show next. Positions count characters
// (Unicode scalar values, an ill-formed UTF-8 sequence counting as one and
// kept byte for byte), as the editor's cursor does. Nothing here fails.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvarine::core {

enum class FormatCommand : std::uint8_t { Bold = 0, BulletList = 1, NumberedList = 2, Link = 3 };

struct FormattedText {
  std::string text;
  // Character positions in `text`; equal for a plain caret.
  std::size_t selection_start = 0;
  std::size_t selection_end = 0;

  bool operator==(const FormattedText&) const = default;
};

// Applies a command with the selection between `a` and `b` (in either order,
// each limited to the text's length):
// - bold wraps the selection in "**" and leaves the caret inside an empty
//   pair or after the closing marker;
// - link makes "[selection](url)" (the placeholder "text" when nothing is
//   selected) and selects the placeholder to type over;
// - the list commands are `toggle_list_lines`.
FormattedText apply_markdown_format(std::string_view text, std::size_t a, std::size_t b, FormatCommand command);

// Adds or removes bullet ("- ") or number ("1. ", "2. "...) markers on the
// lines the selection from `start` to `end` (ordered, within the text)
// touches: removes them when every such line already is an item of that kind,
// adds them (in place of any other marker) otherwise. With several lines,
// lines with nothing after their marker get none. The caret goes to the end
// of the last touched line.
FormattedText toggle_list_lines(std::string_view text, std::size_t start, std::size_t end, bool numbered);

}  // namespace tolvarine::core
