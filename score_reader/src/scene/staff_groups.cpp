/*
 * Groups the staves of each system by the braces at its left edge, and matches short staff names
 * with longer ones. For the groups, brace outlines and brace glyphs are reduced to boxes and
 * centre heights, which are tested against runs of staves. For the names, both sides are cleaned
 * and split into words, then compared word by word in order, numbers by value and other words as
 * abbreviations.
 */
#include "scene/staff_groups.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "scene/scalars.hpp"
#include "tolvarine/base/unicode.hpp"
#include "voices/braces.hpp"

namespace tolvarine::score_reader {

namespace {

// With a span from 0.10 to 0.30 and tolerance 0.01, a box must overlap it by 0.14 and stay between
// 0.08 and 0.32, while a glyph centre must lie between 0.19 and 0.21.
bool span_braced(float g, float h, const std::vector<base::Rect>& boxes, const std::vector<float>& centres,
                 float tolerance) {
  const float f = 2 * tolerance;
  for (const base::Rect& box : boxes)
    if ((h - g) * 0.7f <= std::min(h, box.bottom) - std::max(g, box.top) && box.top >= g - f && box.bottom <= h + f)
      return true;
  for (float c : centres)
    if (std::fabs(c - (g + h) / 2) <= tolerance) return true;
  return false;
}

// Reads ii, 2 and +2 alike as 2. Letters are expected in lower case, and a number too large for 32
// bits gives none.
std::optional<std::uint32_t> ordinal(std::string_view token) {
  static constexpr std::string_view romans[] = {"i", "ii", "iii", "iv", "v", "vi"};
  for (std::size_t i = 0; i < std::size(romans); ++i)
    if (token == romans[i]) return static_cast<std::uint32_t>(i + 1);
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  if (token.empty() || !std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

// x abbreviates y: it starts with y's first character and the rest of it
// follows in y in order.
bool abbreviates(std::string_view x, std::string_view y) {
  if (x.empty()) return false;
  // Without this, vln would pass for violoncello, whose letters hold v, l and n in that order. The
  // word cello is covered too, as group_name_words has already rewritten it.
  if (y == "violoncello" && x != "violoncello" && x.find('c') == std::string_view::npos) return false;
  const std::u32string a = scalars_of(x), b = scalars_of(y);
  if (b.empty() || a.front() != b.front()) return false;
  std::size_t at = 1;
  // Taking the earliest match for each character is enough, since it leaves the most of y for the
  // rest: vln finds v, l and n in violin.
  for (std::size_t i = 1; i < a.size(); ++i) {
    while (at < b.size() && b[at] != a[i]) ++at;
    if (at == b.size()) return false;
    ++at;
  }
  return true;
}

bool token_matches(const std::string& x, const std::string& y) {
  const auto ox = ordinal(x), oy = ordinal(y);
  // A number matches only a number of the same value, so ii matches 2 but never a word.
  if (ox) return oy && *ox == *oy;
  return !oy && abbreviates(x, y);
}

}  // namespace

std::vector<Range> group_braced_staves(const std::vector<std::pair<float, float>>& bands,
                                       const std::vector<base::Rect>& boxes, const std::vector<float>& centres,
                                       float tolerance) {
  std::vector<Range> groups;
  for (std::size_t i = 0; i < bands.size();) {
    std::size_t size = 1;
    // Since i is below the size, the subtraction cannot wrap, and a run that would pass the last
    // staff is not tried.
    for (std::size_t n : {std::size_t{3}, std::size_t{2}})
      if (bands.size() - i >= n && span_braced(bands[i].first, bands[i + n - 1].second, boxes, centres, tolerance)) {
        size = n;
        break;
      }
    groups.push_back({i, i + size});
    i += size;
  }
  return groups;
}

std::vector<Range> page_staff_groups(const std::vector<Staff>& staves, const PagePrimitives& page) {
  std::vector<FracRect> outline_boxes;
  outline_boxes.reserve(page.shapes.size());
  for (const ShapeRecord& shape : page.shapes) outline_boxes.push_back(shape.box);
  std::vector<Range> out;
  // Staves of one system must stand together in the list, as a change of system number closes the
  // run.
  for (std::size_t first = 0; first < staves.size();) {
    std::size_t end = first + 1;
    while (end < staves.size() && staves[end].system == staves[first].system) ++end;
    float a = staves[first].x0, tallest = 0;
    std::vector<std::pair<float, float>> bands;
    for (std::size_t s = first; s < end; ++s) {
      a = std::min(a, staves[s].x0);
      tallest = std::max(tallest, staves[s].bottom - staves[s].top);
      bands.push_back({staves[s].top, staves[s].bottom});
    }
    // The tolerance is a quarter of the tallest staff, which is one line space on a staff of five
    // lines.
    const float m = tallest / 4;
    std::vector<base::Rect> boxes;
    const auto add_boxes = [&](const std::vector<FracRect>& found) {
      for (const FracRect& r : found) boxes.push_back({r.left, r.top, r.right, r.bottom});
    };
    add_boxes(braces_ending_at(page.tall_curved_shapes, a));
    add_boxes(joined_brace_halves(outline_boxes, a, m));
    std::vector<float> centres = brace_glyph_heights(page.glyphs, a);
    // These glyphs count only with their origin in the strip of a tenth of the page width left of
    // the system; their middle is taken half their size above the origin.
    for (const TextGlyph& g : page.glyphs)
      if ((g.unicode == 0xE000 || g.glyph_name == "brace") && a - 0.1f <= g.x && g.x < a)
        centres.push_back(g.y - g.size / 2);
    // The groups count from the system's first staff, so they are shifted to page indexes.
    for (const Range& g : group_braced_staves(bands, boxes, centres, m))
      out.push_back({first + g.start, first + g.end});
    first = end;
  }
  return out;
}

std::string clean_group_name(std::string_view name) {
  std::string lower = base::to_lower(name);
  // Marks become spaces rather than vanish, so that Vln.1 still splits into vln and 1.
  for (char& c : lower)
    if (c == ',' || c == '.' || c == '(' || c == ')') c = ' ';
  return lower;
}

std::vector<std::string> name_tokens(std::string_view name) { return group_name_words(clean_group_name(name)); }

std::vector<std::string> group_name_words(std::string_view lower) {
  std::vector<std::string> tokens;
  std::string current;
  for (std::size_t pos = 0; pos < lower.size();) {
    const std::size_t start = pos;
    const char32_t c = base::next_scalar(lower, pos);
    if (base::is_white_space(c)) {
      if (!current.empty()) tokens.push_back(std::move(current));
      // A moved-from string has no promised content, so it is cleared before the next word.
      current.clear();
    } else {
      current.append(lower, start, pos - start);
    }
  }
  if (!current.empty()) tokens.push_back(std::move(current));
  for (std::string& t : tokens)
    if (t == "cello") t = "violoncello";
  return tokens;
}

bool staff_names_match(std::string_view short_name, std::string_view long_name) {
  const std::vector<std::string> a = name_tokens(short_name), b = name_tokens(long_name);
  // A name of numbers alone matches nothing: 1 says too little to stand for Violin 1.
  if (a.empty() || std::all_of(a.begin(), a.end(), [](const std::string& t) { return ordinal(t).has_value(); }))
    return false;
  std::size_t p = 0;
  // Words of the long name may be skipped but not reordered: vln 1 matches violin 1, while against
  // violin 2 the 1 runs off the end and fails.
  for (const std::string& x : a) {
    while (p < b.size() && !token_matches(x, b[p])) ++p;
    if (p == b.size()) return false;
    ++p;
  }
  return true;
}

}  // namespace tolvarine::score_reader
