// Marks that only make sense for the printed key or instrument, taken off a
// transposed page: fingerings over redrawn bars, digits the covers cut into
// (drawn again whole), circled string numbers, tuning marks and position
// marks with their brackets.

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string_view>

#include "transpose/render_steps.hpp"

namespace tolvarine::core::transpose {
namespace {

namespace sr = score_reader;

// The comparisons are strict, so rectangles that only share an edge do not overlap: {0, 0, 1, 1}
// and {1, 0, 2, 1} give false.
bool overlaps(const OverlayRect& a, const OverlayRect& b) {
  return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

OverlayRect rect_of(const base::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Whether a point lies in an undrawn bar, its height widened by one and a
// half heights above and below.
bool in_undrawn_bar(const TransposedOverlay& o, float x, float y) {
  // With a box from y 0.20 to 0.30, h is 0.10 and points from 0.05 to 0.45 are accepted. The boxes
  // span a staff and one space on either side, six spaces in all, so marks up to nine spaces
  // beyond the box still belong to the bar. The x range is not widened.
  return std::any_of(o.undrawn_bars.begin(), o.undrawn_bars.end(), [&](const OverlayRect& r) {
    const float h = r[3] - r[1];
    return x >= r[0] && x <= r[2] && y >= r[1] - 1.5f * h && y <= r[3] + 1.5f * h;
  });
}

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// "=" and a letter A to G, then only accidentals and spaces.
bool is_tuning_text(std::string_view t) {
  // The size test comes first and keeps t[1] in range; a lone "=" is no tuning text.
  if (t.size() < 2 || t[0] != '=' || t[1] < 'A' || t[1] > 'G') return false;
  std::string_view rest = t.substr(2);
  // The sharp and flat signs are three bytes each in UTF-8 and are removed whole. "=F#" runs down
  // to empty and passes, while "=Fm" stops at the "m" and fails.
  while (!rest.empty()) {
    if (rest[0] == '#' || rest[0] == 'b' || rest[0] == ' ') rest.remove_prefix(1);
    else if (starts_with(rest, "\xE2\x99\xAF") || starts_with(rest, "\xE2\x99\xAD")) rest.remove_prefix(3);
    else return false;
  }
  return true;
}

bool is_roman_position(std::string_view t) {
  static constexpr std::array<std::string_view, 19> kRoman{"I",    "II",  "III",  "IV",    "V",   "VI",   "VII",
                                                           "VIII", "IX",  "X",    "XI",    "XII", "XIII", "XIV",
                                                           "XV",   "XVI", "XVII", "XVIII", "XIX"};
  return std::find(kRoman.begin(), kRoman.end(), t) != kRoman.end();
}

// At most two digits reach std::stoi, so it can neither throw nor overflow. "+7" and "07" are
// accepted, "0" and "20" are not.
bool is_number_position(std::string_view t) {
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  if (t.empty() || t.size() > 2 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const int v = std::stoi(std::string(t));
  return v >= 1 && v <= 19;
}

void skip_dots_and_spaces(std::string_view& t) {
  while (!t.empty() && (t[0] == '.' || t[0] == ' ')) t.remove_prefix(1);
}

// A barré, capo or position mark: "½" or "1/2" may lead; then "Barré",
// "Barre", "B" or "C" with dots and spaces and a numeral or number, or a
// numeral alone.
bool is_position_text(std::string_view t) {
  if (starts_with(t, "\xC2\xBD")) t.remove_prefix(2);
  else if (starts_with(t, "1/2")) t.remove_prefix(3);
  // A prefix that matches but leaves no numeral does not end the search. "Barre V" passes at
  // "Barre"; a plain "C" leaves an empty rest and fails, so a chord name of that one letter is not
  // taken for a position mark.
  for (std::string_view prefix :
       {std::string_view("Barr\xC3\xA9"), std::string_view("Barre"), std::string_view("B"), std::string_view("C")}) {
    if (!starts_with(t, prefix)) continue;
    std::string_view rest = t.substr(prefix.size());
    skip_dots_and_spaces(rest);
    if (is_roman_position(rest) || is_number_position(rest)) return true;
  }
  // Without a prefix only a Roman numeral counts: "V" is a position, a bare "5" is not, though
  // "C5" is.
  skip_dots_and_spaces(t);
  return is_roman_position(t);
}

// Erasing a bracket takes two records: a whiteout in the overlay hides the print, and an entry in
// `removed` keeps restore_staff_lines from drawing the same segment again over that whiteout. It
// holds references only, so it must not outlive the context and the list.
struct Cleaner {
  RenderContext& ctx;
  std::vector<sr::PageSegment>& removed;

  // A bracket and the hooks at its right end.
  void erase_position_bracket(const sr::PageSegment& seg, float s) {
    // Heights and widths are on different scales: a width times the aspect compares with a height.
    // A distance of s staff-space units is therefore written s / a across and plain s down, here
    // and in the rest of the clean-up.
    const float a = ctx.aspect;
    TransposedOverlay& o = ctx.overlay;
    const float x0 = std::min(seg.x0, seg.x1), x1 = std::max(seg.x0, seg.x1);
    o.whiteouts.push_back({x0 - 0.1f * s / a, seg.y0 - 0.2f * s, x1 + 0.1f * s / a, seg.y0 + 0.2f * s});
    removed.push_back(seg);
    for (const sr::PageSegment& v : ctx.geometry.segments) {
      // Hooks are searched for among vertical segments only.
      if (std::fabs(v.x0 - v.x1) > 1e-6f) continue;
      const float top = std::min(v.y0, v.y1), bottom = std::max(v.y0, v.y1);
      const float nearer = std::fabs(top - seg.y0) < std::fabs(bottom - seg.y0) ? top : bottom;
      // A hook stands within 0.3 space of the bracket's right end, is shorter than two spaces, and
      // has one end within 0.3 space of the bracket's height. The length limit keeps barlines,
      // which cross a staff four spaces high, from being erased.
      if (std::fabs(v.x0 - x1) >= 0.3f * s / a || bottom - top >= 2 * s || std::fabs(nearer - seg.y0) >= 0.3f * s)
        continue;
      o.whiteouts.push_back({v.x0 - 0.2f * s / a, top - 0.1f * s, v.x0 + 0.2f * s / a, bottom + 0.1f * s});
      removed.push_back(v);
    }
  }
};

}  // namespace

// Runs after the bar notes are drawn, because it treats the whiteouts already in the overlay as
// the covers that may have cut into digits, and before restore_staff_lines, which needs the
// finished `removed` list.
void clean_page_marks(RenderContext& ctx, std::vector<sr::PageSegment>& removed) {
  const sr::PageNotation& page = ctx.page;
  const PageGeometry& geo = ctx.geometry;
  TransposedOverlay& o = ctx.overlay;
  const float a = ctx.aspect;
  Cleaner cleaner{ctx, removed};

  std::vector<OverlayRect> masks;
  for (const PatchMark& mark : ctx.fixes.patch_marks)
    if (mark.whiteout) masks.push_back(*mark.whiteout);
  // A mark touched by a fix's own whiteout is left to that fix, whose paint goes on last.
  auto masked = [&](const OverlayRect& r) {
    return std::any_of(masks.begin(), masks.end(), [&](const OverlayRect& m) { return overlaps(r, m); });
  };

  // Fingerings over redrawn bars, and digits the covers cut into.
  std::vector<const sr::DetectedFingering*> kept;
  // `kept` holds the fingerings that will be taken off: those whose centre lies outside the
  // undrawn bars. Each ends under a whiteout, either around its matching digit box or around its
  // own rectangle in the loop after this one. Fingerings over undrawn bars stay as printed.
  for (const sr::DetectedFingering& f : page.fingerings.fingerings)
    if (!in_undrawn_bar(o, (f.rect.left + f.rect.right) / 2, (f.rect.top + f.rect.bottom) / 2)) kept.push_back(&f);
  std::set<const sr::DetectedFingering*> matched;
  // This is a copy, taken before this function adds whiteouts of its own. Testing the live list
  // would make a digit next to a removed fingering look cut into.
  const std::vector<OverlayRect> covers = o.whiteouts;
  for (const DigitBox& d : geo.digit_boxes) {
    const OverlayRect box{d.x0, d.y0, d.x1, d.y1};
    if (masked(box)) continue;
    const float m = 0.12f * (d.y1 - d.y0);
    const OverlayRect wide{d.x0 - m / a, d.y0 - m, d.x1 + m / a, d.y1 + m};
    // A digit box belongs to a fingering when it is a left-hand one, its text is the same digit
    // and the two rectangles overlap. The wider digit box is then whited out and the digit is not
    // redrawn.
    const auto finger = std::find_if(kept.begin(), kept.end(), [&](const sr::DetectedFingering* f) {
      return f->category == sr::FingeringCategory::LeftHand && f->text == std::to_string(d.digit) &&
             overlaps(rect_of(f->rect), box);
    });
    if (finger != kept.end()) {
      matched.insert(*finger);
      o.whiteouts.push_back(wide);
      continue;
    }
    // A digit that no cover touches is still whole in print and needs nothing.
    if (std::none_of(covers.begin(), covers.end(), [&](const OverlayRect& c) { return overlaps(c, box); })) continue;
    const std::uint32_t code = 0xED10 + d.digit;
    const auto glyph = score_reader::smufl_glyph_data(code);
    // This test precedes the whiteout, so a digit without a usable glyph is not blanked with
    // nothing to replace it.
    if (d.digit > 9 || !glyph) continue;
    o.whiteouts.push_back(wide);
    // The scale makes the glyph as tall as the printed digit, and the floor of 0.1 avoids dividing
    // by a zero height. For a box from y 0.40 to 0.42 and a glyph reaching from -0.1 to 0.9, k is
    // 0.02 and the origin falls at 0.418, which puts the glyph's foot back at 0.42.
    const float k = (d.y1 - d.y0) / std::max((*glyph)[3] - (*glyph)[1], 0.1f);
    o.glyphs.push_back({static_cast<char32_t>(code), d.x0 - (*glyph)[0] * k / a, d.y1 + (*glyph)[1] * k, k, 1});
  }
  for (const sr::DetectedFingering* f : kept)
    if (!matched.contains(f)) o.whiteouts.push_back(rect_of(f->rect));

  // Circled string numbers.
  for (const base::Rect& c : geo.circled_digit_boxes) {
    if (in_undrawn_bar(o, (c.left + c.right) / 2, (c.top + c.bottom) / 2) || masked(rect_of(c))) continue;
    const float m = 0.1f * (c.bottom - c.top);
    o.whiteouts.push_back({c.left - m / a, c.top - m, c.right + m / a, c.bottom + m});
  }

  // Tuning marks beside their circle, and position marks with their brackets.
  std::set<std::uint64_t> continuing;
  for (const sr::PageText& t : geo.texts) {
    const float h = t.box.bottom - t.box.top;
    const OverlayRect wide{t.box.left - 0.15f * h / a, t.box.top - 0.15f * h, t.box.right + 0.15f * h / a,
                           t.box.bottom + 0.15f * h};
    const float cy = (t.box.top + t.box.bottom) / 2;
    if (is_tuning_text(t.text)) {
      // The circle must end left of the text, less than two text heights away, with its centre
      // within one text height of the text's. The circle goes together with the text.
      const auto circle = std::find_if(geo.circled_digit_boxes.begin(), geo.circled_digit_boxes.end(),
                                       [&](const base::Rect& c) {
                                         return c.right <= t.box.left && t.box.left - c.right < 2 * h / a &&
                                                std::fabs((c.top + c.bottom) / 2 - cy) < h;
                                       });
      if (circle != geo.circled_digit_boxes.end()) {
        o.whiteouts.push_back(wide);
        o.whiteouts.push_back(rect_of(*circle));
        continue;
      }
    }
    // A tuning text with no circle beside it stays on the page.
    if (is_tuning_text(t.text) || !is_position_text(t.text)) continue;
    for (std::size_t i = 0; i < page.staves.size(); ++i) {
      const sr::Staff& staff = page.staves[i];
      const float s = staff_space(staff);
      // The text must end between eight spaces above the staff's top line and half a space below
      // it, and be under 2.5 spaces tall. The break below stops at the first staff that fits, so a
      // mark within reach of two staves is handled once.
      if (!(t.box.bottom >= staff.top - 8 * s && t.box.bottom <= staff.top + 0.5f * s && h < 2.5f * s)) continue;
      o.whiteouts.push_back(wide);
      for (const sr::PageSegment& seg : geo.segments) {
        if (std::fabs(seg.y0 - seg.y1) > 1e-6f) continue;
        const float left = std::min(seg.x0, seg.x1), right = std::max(seg.x0, seg.x1);
        // The bracket starts anywhere from the text's left edge to two text heights past its right
        // edge, at about the height of the text's middle.
        if (std::fabs(seg.y0 - cy) > 0.6f * h || left < t.box.left || left > t.box.right + 2 * h / a) continue;
        cleaner.erase_position_bracket(seg, s);
        // A bracket reaching to within one space of the staff's right end may go on in the next
        // system. The set keeps each system once, however many brackets run out of it.
        if (right > staff.x1 - s / a) continuing.insert(staff.system);
      }
      break;
    }
  }
  // A bracket running on at the start of the next system.
  for (std::uint64_t system : continuing) {
    // Only this page is searched, so a bracket leaving its last system finds no staff and is
    // dropped here.
    const auto first = std::find_if(page.staves.begin(), page.staves.end(),
                                    [&](const sr::Staff& st) { return st.system == system + 1; });
    if (first == page.staves.end()) continue;
    const float s = staff_space(*first);
    for (const sr::PageSegment& seg : geo.segments) {
      if (std::fabs(seg.y0 - seg.y1) > 1e-6f) continue;
      const float left = std::min(seg.x0, seg.x1), right = std::max(seg.x0, seg.x1);
      // A continuation lies one to ten spaces above the system's first staff, starts within six
      // spaces of its left end and is longer than two spaces, which leaves out short strokes.
      if (seg.y0 < first->top - 10 * s || seg.y0 > first->top - s || left >= first->x0 + 6 * s / a ||
          right - left <= 2 * s / a)
        continue;
      // A text that starts where the segment does means the line belongs to a mark of its own, so
      // it is not taken for the continuation.
      const bool new_mark = std::any_of(geo.texts.begin(), geo.texts.end(), [&](const sr::PageText& t) {
        return std::fabs(t.box.left - left) < s / a && std::fabs((t.box.top + t.box.bottom) / 2 - seg.y0) < s;
      });
      if (!new_mark) cleaner.erase_position_bracket(seg, s);
    }
  }
}

}  // namespace tolvarine::core::transpose
