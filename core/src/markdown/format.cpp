#include "tolvarine/core/markdown/format.hpp"

#include <algorithm>
#include <vector>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/markdown/parse.hpp"

namespace tolvarine::core {
namespace {

// The byte offset at which each character of the text begins, then the
// text's size.
std::vector<std::size_t> character_offsets(std::string_view text) {
  std::vector<std::size_t> offsets;
  for (std::size_t pos = 0; pos < text.size();) {
    offsets.push_back(pos);
    base::next_scalar(text, pos);
  }
  offsets.push_back(text.size());
  return offsets;
}

struct Line {
  std::string_view bytes;
  std::size_t first;  // character position of its first character
  std::size_t last;   // character position just after its last character
};

std::vector<Line> split_lines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t start = 0;
  std::size_t position = 0;
  for (;;) {
    std::size_t feed = text.find('\n', start);
    std::size_t end = feed == std::string_view::npos ? text.size() : feed;
    std::string_view bytes = text.substr(start, end - start);
    std::size_t count = base::count_scalars(bytes);
    lines.push_back({bytes, position, position + count});
    if (feed == std::string_view::npos) return lines;
    position += count + 1;
    start = feed + 1;
  }
}

}  // namespace

FormattedText toggle_list_lines(std::string_view text, std::size_t start, std::size_t end, bool numbered) {
  std::vector<Line> lines = split_lines(text);
  std::vector<ListMarker> markers(lines.size());
  std::vector<bool> selected(lines.size());
  ListMarkerKind wanted = numbered ? ListMarkerKind::Numbered : ListMarkerKind::Bullet;
  std::size_t selected_count = 0;
  std::size_t last_selected = 0;
  bool every_item = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].first > end || lines[i].last < start) continue;
    selected[i] = true;
    ++selected_count;
    last_selected = i;
    markers[i] = parse_list_marker(lines[i].bytes);
    if (markers[i].kind != wanted) every_item = false;
  }

  FormattedText result;
  std::uint32_t number = 0;
  std::size_t caret = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) result.text.push_back('\n');
    if (!selected[i]) {
      result.text.append(lines[i].bytes);
    } else {
      const ListMarker& m = markers[i];
      bool bare = every_item || (selected_count > 1 && base::is_blank(m.rest));
      result.text.append(m.indent);
      if (!bare) {
        result.text.append(numbered ? std::to_string(++number) + ". " : std::string("- "));
      }
      result.text.append(m.rest);
    }
    if (i == last_selected) caret = base::count_scalars(result.text);
  }
  result.selection_start = caret;
  result.selection_end = caret;
  return result;
}

FormattedText apply_markdown_format(std::string_view text, std::size_t a, std::size_t b, FormatCommand command) {
  std::vector<std::size_t> offsets = character_offsets(text);
  std::size_t n = offsets.size() - 1;
  std::size_t s = std::min(std::min(a, b), n);
  std::size_t e = std::min(std::max(a, b), n);
  std::string_view before = text.substr(0, offsets[s]);
  std::string_view selected = text.substr(offsets[s], offsets[e] - offsets[s]);
  std::string_view after = text.substr(offsets[e]);

  FormattedText result;
  switch (command) {
    case FormatCommand::Bold: {
      result.text.append(before).append("**").append(selected).append("**").append(after);
      result.selection_start = result.selection_end = s == e ? s + 2 : e + 4;
      return result;
    }
    case FormatCommand::Link: {
      std::string_view link_text = s == e ? std::string_view("text") : selected;
      result.text.append(before).append("[").append(link_text).append("](url)").append(after);
      if (s == e) {
        result.selection_start = s + 1;
        result.selection_end = s + 5;
      } else {
        std::size_t k = e - s;
        result.selection_start = s + k + 3;
        result.selection_end = s + k + 6;
      }
      return result;
    }
    case FormatCommand::BulletList: return toggle_list_lines(text, s, e, false);
    case FormatCommand::NumberedList: return toggle_list_lines(text, s, e, true);
  }
  // A byte that names no command changes nothing.
  return {std::string(text), s, e};
}

}  // namespace tolvarine::core
