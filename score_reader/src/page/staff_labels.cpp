/*
 * Reads two things about a staff: the label printed at its left, and a digit drawn as an outline
 * instead of text. The label is built by picking the text runs beside the staff, grouping them
 * into lines by their bottoms, joining each line from left to right and then tidying the white
 * space. The digit is found by comparing the outline's print with a fixed table through
 * print_candidates and choose_print.
 */
#include "page/staff_labels.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "page/print_match.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::score_reader {
namespace {

struct DigitTemplate {
  std::uint8_t digit;
  float aspect;
  std::uint32_t contours;
  std::array<std::uint8_t, 16> rows;
};

// A digit may have several templates, as 4 and 9 do: choose_print weighs only different symbols
// against each other, so they do not compete. The 8 is the only entry with three contours and has
// no rival, which leaves the distance limit as its only test.
constexpr DigitTemplate kDigits[] = {
    {0, 0.63f, 2, {0x3c, 0x3e, 0x7e, 0x67, 0xe7, 0xe7, 0xe7, 0xe7, 0xe7, 0xe7, 0xe7, 0xe7, 0x67, 0x7e, 0x7e, 0x3c}},
    {1, 0.42f, 1, {0xe0, 0xf0, 0xf8, 0xfe, 0xff, 0xe7, 0xe1, 0xe0, 0xe0, 0xe0, 0xe0, 0xe0, 0xe0, 0xe0, 0xe0, 0xe0}},
    {2, 0.66f, 1, {0x3c, 0x7e, 0xfe, 0xc7, 0xc7, 0xc0, 0xe0, 0x60, 0x70, 0x38, 0x1c, 0x0c, 0x0e, 0xfe, 0xff, 0xff}},
    {3, 0.66f, 1, {0x3c, 0x7e, 0x66, 0x67, 0x60, 0x60, 0x78, 0x38, 0x60, 0xe0, 0xc0, 0xc3, 0xe7, 0x7f, 0x7e, 0x3c}},
    {4, 0.73f, 2, {0x60, 0x70, 0x70, 0x78, 0x78, 0x6c, 0x6c, 0x66, 0x66, 0x63, 0xff, 0xff, 0xff, 0x60, 0x60, 0x60}},
    {4, 0.72f, 2, {0x20, 0x30, 0x30, 0x38, 0x38, 0x3c, 0x3c, 0x36, 0x36, 0x33, 0xff, 0xff, 0xff, 0x30, 0x30, 0x30}},
    {5, 0.67f, 1, {0xfe, 0xfe, 0xfe, 0x06, 0x06, 0x3e, 0x7f, 0x7f, 0xe0, 0xc0, 0xc0, 0xc0, 0xe7, 0x7f, 0x7e, 0x3c}},
    {6, 0.66f, 2, {0x38, 0x7c, 0xfe, 0xe6, 0x07, 0x03, 0x7b, 0x7f, 0xe7, 0xc7, 0xc7, 0xc7, 0xc6, 0xee, 0x7e, 0x3c}},
    {7, 0.65f, 1, {0xff, 0xff, 0xff, 0x60, 0x70, 0x30, 0x30, 0x18, 0x18, 0x18, 0x1c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c}},
    {8, 0.65f, 3, {0x3c, 0x7e, 0x7e, 0x67, 0x63, 0x66, 0x7e, 0x3c, 0x7e, 0xe7, 0xc3, 0xc3, 0xe7, 0x7f, 0x7e, 0x3c}},
    {9, 0.66f, 2, {0x3c, 0x7e, 0x66, 0xe7, 0xe3, 0xc3, 0xe3, 0xe6, 0xfe, 0xdc, 0xc8, 0xe0, 0xe7, 0x7e, 0x3e, 0x3c}},
    {9, 0.65f, 2, {0x1c, 0x3e, 0x7f, 0x67, 0xe3, 0xe3, 0xe3, 0xe7, 0xfe, 0xde, 0xe0, 0xe0, 0x67, 0x7f, 0x3e, 0x1c}},
};

// Row r is byte r of the two little-endian words.
CoveragePrint print_of(const std::array<std::uint8_t, 16>& rows) {
  CoveragePrint p{0, 0};
  // The cast comes before the shift because a row may move up to 56 bits, too far for an int. Row
  // 10 lands in word 1, shifted by 16.
  for (int r = 0; r < 16; ++r) p[r / 8] |= static_cast<std::uint64_t>(rows[r]) << (8 * (r % 8));
  return p;
}

// Points into the page's texts, so a run must not outlive the page. Coordinates and size are kept
// unscaled.
struct Run {
  const PageText* text;
  float x0, x1, y1, size;
};

// The larger of two sizes, NaN counting as the other.
float larger(float a, float b) { return std::isnan(a) ? b : (std::isnan(b) ? a : std::max(a, b)); }

}  // namespace

std::optional<std::string> staff_label_text(const PagePrimitives& page, const StaffLines& staff, float x_scale,
                                            float y_scale) {
  std::vector<Run> runs;
  for (const PageText& t : page.texts) {
    const float centre = (t.box.top + t.box.bottom) / 2 * y_scale;
    // A run may reach half a space into the staff, and its centre may lie up to one space above or
    // below it. With x0 60, space 5, top 100 and bottom 120, it must end by 62.5 and be centred
    // between 95 and 125.
    if (t.box.right * x_scale <= staff.x0 + 0.5f * staff.space && centre > staff.top - staff.space &&
        centre < staff.bottom + staff.space)
      runs.push_back({&t, t.box.left, t.box.right, t.box.bottom, t.size});
  }
  if (runs.empty()) return std::nullopt;
  // The grouping below looks only at the last line, so it needs the runs in order of their
  // bottoms.
  base::sort_stable(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return base::total_less(a.y1, b.y1); });
  std::vector<std::vector<Run>> lines;
  for (const Run& r : runs) {
    // Measured from the line's first run, so that a line cannot drift downward: at size 10,
    // bottoms 100 and 104 share a line, but 108 opens a new one.
    if (!lines.empty() && r.y1 - lines.back().front().y1 < 0.5f * larger(r.size, lines.back().front().size))
      lines.back().push_back(r);
    else lines.push_back({r});
  }
  std::string joined;
  for (auto& line : lines) {
    base::sort_stable(line.begin(), line.end(),
                      [](const Run& a, const Run& b) { return base::total_less(a.x0, b.x0); });
    joined += ' ';
    joined += line.front().text->text;
    for (std::size_t i = 1; i < line.size(); ++i) {
      // Runs that nearly touch are pieces of one word. At a scaled size of 12 points a gap above
      // 1.44 points becomes a space.
      if ((line[i].x0 - line[i - 1].x1) * x_scale > 0.12f * line[i].size * y_scale) joined += ' ';
      joined += line[i].text->text;
    }
  }
  std::string label;
  bool alphabetic = false;
  std::size_t pos = 0;
  bool space_pending = false;
  while (pos < joined.size()) {
    const std::size_t at = pos;
    const char32_t c = base::next_scalar(joined, pos);
    if (base::is_white_space(c)) {
      // A space is only noted here and written before the next visible character, so white space
      // collapses to one space and none is left at either end.
      space_pending = !label.empty();
      continue;
    }
    if (space_pending) label += ' ', space_pending = false;
    label.append(joined, at, pos - at);
    alphabetic = alphabetic || base::is_alphabetic(c);
  }
  // Text without a letter, such as a lone number, is no label.
  if (!alphabetic) return std::nullopt;
  return label;
}

OutlineDigit read_outline_digit(const ShapeRecord& outline, float x_scale, float y_scale) {
  // The scales matter, as the templates' ratios are those of the drawn shape. A box of no height
  // gives infinity or NaN, which matches no template.
  const float aspect = (outline.box.width() * x_scale) / (outline.box.height() * y_scale);
  static const std::vector<PrintEntry> table = [] {
    std::vector<PrintEntry> t;
    for (const DigitTemplate& d : kDigits) t.push_back({d.contours, d.aspect, print_of(d.rows), d.digit});
    return t;
  }();
  const auto choice = choose_print(print_candidates(table, outline.parts, aspect, outline.print));
  if (!choice) return {};
  // The nearest digit is returned even when it was not accepted, so the flag must be read first.
  return {choice->accepted, choice->symbol};
}

}  // namespace tolvarine::score_reader
