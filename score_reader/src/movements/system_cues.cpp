/*
 * Reads, for each system of a page, its top staff, the heading above it, the bar number at its
 * left and whether it ends in a final bar. Text runs are first joined into lines, whose median
 * size separates headings from smaller text. Systems are then visited in ascending number, each
 * passing its lowest edge on as the upper limit for the next heading. Page fractions are scaled to
 * points before distances are compared.
 */
#include "tolvarine/score_reader/movements/system_cues.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "movements/selections.hpp"
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/score_reader/tempo/tempo_marks.hpp"

namespace tolvarine::score_reader {
namespace {

// The page's text runs joined into lines, sorted by their bottom, then left.
std::vector<TextLine> text_lines(const PagePrimitives& page, float W, float H) {
  std::vector<TextLine> runs = free_text_boxes(page.texts, page.text_identity, W, H);
  sort_text_boxes(runs);
  std::vector<TextLine> lines;
  for (TextLine& r : runs) {
    if (!lines.empty()) {
      TextLine& l = lines.back();
      const float most = std::max(l.size, r.size);
      const float d = r.x0 - l.x1;
      // Only the latest line can take the run. At size 10 for both, bottoms may differ by 3, and
      // the gap may run from an overlap of 2 to 8; a gap above 1 also adds a space. The line keeps
      // the bottom and size of its first run, so later runs are measured against those.
      if (0.3f * most >= std::fabs(l.y1 - r.y1) && 0.2f * most >= std::fabs(l.size - r.size) && -0.2f * r.size <= d &&
          d <= 0.8f * r.size) {
        if (d > 0.1f * r.size) l.text += ' ';
        l.text += r.text;
        l.x1 = std::max(l.x1, r.x1);
        l.y0 = std::min(l.y0, r.y0);
        continue;
      }
    }
    lines.push_back(std::move(r));
  }
  return lines;
}

bool roman_number(std::string_view t) {
  // At least one numeral must stand before the dot. Only the letters are checked, not whether they
  // form a proper numeral.
  if (t.size() < 2 || t.back() != '.') return false;
  return std::all_of(t.begin(), t.end() - 1, [](char c) { return c == 'I' || c == 'V' || c == 'X'; });
}

std::size_t alphabetic_count(std::string_view t) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < t.size();)
    if (base::is_alphabetic(base::next_scalar(t, pos))) ++n;
  return n;
}

std::optional<std::uint32_t> bar_number_of(std::string_view t) {
  if (t.starts_with('+')) t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
    // Checking after every digit keeps the 64-bit value from overflowing however long the text is.
    if (v > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  }
  return static_cast<std::uint32_t>(v);
}

}  // namespace

std::vector<SystemCues> read_system_cues(const PagePrimitives& page, std::span<const Staff> staves,
                                         std::span<const RepeatBar> repeats) {
  std::vector<SystemCues> out;
  const float W = page.page_size[0], H = page.page_size[1];
  // Written as negated comparisons so that a NaN page size is rejected too.
  if (!(W > 0) || !(H > 0) || staves.empty()) return out;
  const std::vector<TextLine> lines = text_lines(page, W, H);
  float threshold = 0;
  if (!lines.empty()) {
    std::vector<float> sizes;
    for (const TextLine& l : lines) sizes.push_back(l.size);
    base::sort_floats_total(sizes);
    // Sizes 9, 9, 10, 10 and 16 have the median 10, so the threshold is 15 and only the last line
    // is large enough for a heading.
    threshold = 1.5f * sizes[sizes.size() / 2];
  }
  // The set yields each system once, in ascending number. The heading search relies on that order
  // running down the page.
  std::set<std::uint64_t> systems;
  for (const Staff& s : staves) systems.insert(s.system);
  float previous_low = 0;
  for (const std::uint64_t system : systems) {
    std::size_t t = 0;
    bool found = false;
    float right = 0, low = 0;
    for (const std::size_t i : system_staff_indices(staves, 0, staves.size(), system)) {
      const Staff& s = staves[i];
      // The top staff is the one with the smallest `top`, whatever its place in `staves`.
      if (!found || base::total_less(s.top, staves[t].top)) t = i;
      right = found ? std::max(right, s.x1) : s.x1;
      low = found ? std::max(low, s.bottom) : s.bottom;
      found = true;
    }
    const Staff& ts = staves[t];
    // A quarter of the staff's height is one staff space, the unit for the tolerances below.
    const float top = ts.top * H, sp = (ts.bottom - ts.top) * H * 0.25f, left = ts.x0 * W;
    const float staff_bottom = ts.bottom * H;

    std::optional<std::string> heading;
    float heading_y = 0;
    if (!lines.empty())
      for (const TextLine& l : lines) {
        // The line's bottom must lie between the previous system's lowest staff and this top
        // staff. For the first system the limit is the page's upper edge.
        if (!(previous_low * H < l.y1 && l.y1 < top) || !(l.size >= threshold)) continue;
        const std::string_view text = base::trim(l.text);
        if (text.empty() || is_tempo_text(text) || read_metronome_mark(text)) continue;
        // The numeral test admits titles such as "V.", which have a single letter.
        if (alphabetic_count(text) < 2 && !roman_number(text)) continue;
        // The lowest qualifying line wins, being the nearest to the system.
        if (!heading || l.y1 >= heading_y) heading = std::string(text), heading_y = l.y1;
      }

    std::optional<std::uint32_t> bar_number;
    for (const TextLine& l : lines) {
      // With a space of 5, the staff top at 100 and its left at 50, the bottom must lie within 75
      // to 102.5 and the left edge within 30 to 90. The size limit keeps a heading from being read
      // as a number.
      if (!(top - 5 * sp <= l.y1 && l.y1 <= top + 0.5f * sp && left - 4 * sp <= l.x0 && l.x0 <= left + 8 * sp &&
            l.size < threshold))
        continue;
      if (auto n = bar_number_of(base::trim(l.text))) {
        bar_number = n;
        break;
      }
    }

    bool ends_final = false;
    auto spans_staff = [&](float ya, float yb) {
      return std::min(ya, yb) * H <= top + 0.5f * sp && std::max(ya, yb) * H >= staff_bottom - 0.5f * sp;
    };
    for (const ThickVerticalLine& bar : page.thick_vertical_lines) {
      const float x = bar.x * W;
      // The bar must stand within a space of the system's right end and cover its top staff, give
      // or take half a space.
      if (!(std::fabs(x - right * W) <= sp && spans_staff(bar.y_from, bar.y_to) && bar.width >= 0.3f * sp)) continue;
      const bool thin_before = std::any_of(
          page.vertical_lines.begin(), page.vertical_lines.end(), [&](const VerticalLine& v) {
            const float gap = x - v.x * W;
            if (!spans_staff(v.y_from, v.y_to) || !(gap > bar.width / 2 && gap < 2 * sp)) return false;
            // A thin line at the position of a thick one is taken as that same stroke, not as a
            // separate thin line.
            return std::none_of(page.thick_vertical_lines.begin(), page.thick_vertical_lines.end(),
                                [&](const ThickVerticalLine& k) { return std::fabs(k.x * W - v.x * W) <= 0.1f; });
          });
      // An end repeat also has a thin line before a thick one, so a repeat near this bar on any
      // staff of the system rules out a final bar.
      const bool end_repeat = std::any_of(repeats.begin(), repeats.end(), [&](const RepeatBar& r) {
        return r.end && r.staff < staves.size() && staves[r.staff].system == system && std::fabs(r.x * W - x) <= 2 * sp;
      });
      ends_final = thin_before && !end_repeat;
      // The first thick bar that fits decides, even when its answer is no.
      break;
    }
    out.push_back({t, ts.x0, heading, ends_final, bar_number});
    // Kept as a page fraction, and scaled when the next system uses it.
    previous_low = low;
  }
  return out;
}

}  // namespace tolvarine::score_reader
