#include "tolvarine/core/markdown/parse.hpp"

#include <array>
#include <optional>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {
namespace {

// A decimal digit: its value and which of the three digit sets it is from.
struct Digit {
  std::uint32_t value;
  int set;
};

std::optional<Digit> decimal_digit(char32_t c) {
  if (c >= U'0' && c <= U'9') return Digit{static_cast<std::uint32_t>(c - U'0'), 0};
  if (c >= U'\u0660' && c <= U'\u0669') return Digit{static_cast<std::uint32_t>(c - U'\u0660'), 1};
  if (c >= U'\u06F0' && c <= U'\u06F9') return Digit{static_cast<std::uint32_t>(c - U'\u06F0'), 2};
  return std::nullopt;
}

bool starts_with_marker_end(std::string_view text, std::size_t pos) {
  return pos + 1 < text.size() && (text[pos] == '.' || text[pos] == ')') && text[pos + 1] == ' ';
}

// One "[text](url)" found in a line, as byte offsets of the whole match and
// its two groups.
struct LinkMatch {
  std::size_t start;
  std::size_t end;
  std::string_view text;
  std::string_view url;
};

// The link at exactly `open` (a '['), if one starts there. Neither group may
// be empty; the text holds no square bracket and the address no parenthesis.
std::optional<LinkMatch> link_at(std::string_view line, std::size_t open) {
  std::size_t close = line.find_first_of("[]", open + 1);
  if (close == std::string_view::npos || line[close] != ']' || close == open + 1) return std::nullopt;
  if (close + 1 >= line.size() || line[close + 1] != '(') return std::nullopt;
  std::size_t url_start = close + 2;
  std::size_t url_end = line.find_first_of("()", url_start);
  if (url_end == std::string_view::npos || line[url_end] != ')' || url_end == url_start) return std::nullopt;
  return LinkMatch{open, url_end + 1, line.substr(open + 1, close - open - 1),
                   line.substr(url_start, url_end - url_start)};
}

std::optional<LinkMatch> next_link(std::string_view line, std::size_t from) {
  for (std::size_t open = line.find('[', from); open != std::string_view::npos; open = line.find('[', open + 1))
    if (auto match = link_at(line, open)) return match;
  return std::nullopt;
}

}  // namespace

ListMarker parse_list_marker(std::string_view line) {
  ListMarker marker;
  std::string_view t = base::trim_start(line);
  marker.indent = line.substr(0, line.size() - t.size());
  marker.rest = t;
  if (t.size() >= 2 && (t[0] == '-' || t[0] == '*') && t[1] == ' ') {
    marker.kind = ListMarkerKind::Bullet;
    marker.rest = base::trim_start(t.substr(2));
    return marker;
  }
  std::uint32_t value = 0;
  std::optional<int> set;
  std::size_t pos = 0;
  while (pos < t.size()) {
    std::size_t next = pos;
    auto digit = decimal_digit(base::next_scalar(t, next));
    if (!digit) break;
    if (set && *set != digit->set) return marker;
    set = digit->set;
    if (value > (UINT32_MAX - digit->value) / 10) return marker;
    value = value * 10 + digit->value;
    pos = next;
  }
  if (set && starts_with_marker_end(t, pos)) {
    marker.kind = ListMarkerKind::Numbered;
    marker.number = value;
    marker.rest = base::trim_start(t.substr(pos + 2));
  }
  return marker;
}

void parse_bold_spans(std::string_view piece, std::vector<MarkdownSpan>& spans) {
  std::size_t p = 0;
  for (;;) {
    std::size_t open = piece.find("**", p);
    if (open == std::string_view::npos) break;
    std::size_t content = open + 2;
    // A closing marker right at the content start ("****") would leave
    // nothing in bold, so it is skipped.
    std::size_t close = piece.find("**", content + 1);
    if (close == std::string_view::npos) break;
    if (open > p) spans.push_back({MarkdownSpan::Kind::Text, std::string(piece.substr(p, open - p)), {}});
    spans.push_back({MarkdownSpan::Kind::Bold, std::string(piece.substr(content, close - content)), {}});
    p = close + 2;
  }
  if (p < piece.size()) spans.push_back({MarkdownSpan::Kind::Text, std::string(piece.substr(p)), {}});
}

std::vector<MarkdownSpan> parse_inline_spans(std::string_view line) {
  std::vector<MarkdownSpan> spans;
  std::string pending;
  std::size_t previous_end = 0;
  while (auto match = next_link(line, previous_end)) {
    pending.append(line.substr(previous_end, match->start - previous_end));
    if (is_safe_link_url(match->url)) {
      parse_bold_spans(pending, spans);
      pending.clear();
      spans.push_back({MarkdownSpan::Kind::Link, std::string(match->text), std::string(match->url)});
    } else {
      pending.append(line.substr(match->start, match->end - match->start));
    }
    previous_end = match->end;
  }
  pending.append(line.substr(previous_end));
  parse_bold_spans(pending, spans);
  return spans;
}

bool is_safe_link_url(std::string_view url) {
  std::string_view trimmed = base::trim(url);
  std::string lower(trimmed.substr(0, 8));
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  static constexpr std::array<std::string_view, 3> kSchemes{"http://", "https://", "mailto:"};
  for (auto scheme : kSchemes)
    if (std::string_view(lower).starts_with(scheme)) return true;
  return false;
}

std::vector<MarkdownBlock> parse_markdown(std::string_view text) {
  std::vector<MarkdownBlock> blocks;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t feed = text.find('\n', start);
    std::size_t end = feed == std::string_view::npos ? text.size() : feed;
    std::string_view line = text.substr(start, end - start);
    if (feed != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    start = feed == std::string_view::npos ? text.size() : feed + 1;

    MarkdownBlock block;
    if (base::is_blank(line)) {
      block.kind = MarkdownBlock::Kind::Blank;
      blocks.push_back(std::move(block));
      continue;
    }
    ListMarker marker = parse_list_marker(line);
    switch (marker.kind) {
      case ListMarkerKind::Plain: block.spans = parse_inline_spans(line); break;
      case ListMarkerKind::Bullet:
        block.kind = MarkdownBlock::Kind::Bullet;
        block.spans = parse_inline_spans(marker.rest);
        break;
      case ListMarkerKind::Numbered:
        block.kind = MarkdownBlock::Kind::Numbered;
        block.number = marker.number;
        block.spans = parse_inline_spans(marker.rest);
        break;
    }
    blocks.push_back(std::move(block));
  }
  return blocks;
}

}  // namespace tolvarine::core
