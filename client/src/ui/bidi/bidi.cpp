/*
 * Turns text with Hebrew or Arabic letters into the left-to-right order in which it is drawn. Each
 * line is handled by itself: Arabic letters are replaced by their joined forms, the paragraph
 * direction is chosen, and the characters are grouped into runs of one direction that are then put
 * in visual order. Shaping has to come before reordering, because it looks at neighbours in
 * reading order. Text without right-to-left characters passes through unchanged.
 */
#include "tolvarine/client/ui/bidi/bidi.hpp"

#include <unicode/uchar.h>

#include <algorithm>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::client::ui {
namespace {

using Forms = std::array<char32_t, 4>;  // isolated, initial, medial, final

// A letter of the Presentation Forms-B block laid out as isolated, final,
// initial, medial from `first`.
constexpr Forms dual_forms(char32_t first) { return {first, first + 2, first + 3, first + 1}; }
// These letters join only to the one before them, so the initial form repeats the isolated one and
// the medial form repeats the final one, a code above.
constexpr Forms right_forms(char32_t first) { return {first, first, first + 1, first + 1}; }

// The lam-alef ligature for the alef `c` (isolated form; the final form is
// one above), or 0 when `c` forms none.
char32_t lam_alef(char32_t c) {
  switch (c) {
    case 0x0622: return 0xFEF5;
    case 0x0623: return 0xFEF7;
    case 0x0625: return 0xFEF9;
    case 0x0627: return 0xFEFB;
    default: return 0;
  }
}

// Joining is seen in reading order: a right-joining letter connects to the one before it but not
// to the one after it.
bool joins_forward(Joining j) { return j == Joining::Dual; }
bool joins_back(Joining j) { return j == Joining::Dual || j == Joining::Right; }

}  // namespace

bool is_rtl_char(char32_t c) noexcept {
  // The ranges leave out the Arabic digits 0x0660 to 0x0669 and 0x06F0 to 0x06F9, which run left
  // to right even inside Arabic text.
  return (c >= 0x0591 && c <= 0x05C7) || (c >= 0x05D0 && c <= 0x05EA) || (c >= 0x05EF && c <= 0x05F4) ||
         (c >= 0xFB1D && c <= 0xFB4F) || (c >= 0x0600 && c <= 0x065F) || (c >= 0x066A && c <= 0x06EF) ||
         (c >= 0x06FA && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
         (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10EC0 && c <= 0x10EFF);
}

BidiClass bidi_char_class(char32_t c) noexcept {
  // This test must come first, because Hebrew and Arabic letters are alphabetic for ICU as well
  // and would be classed as left to right below.
  if (is_rtl_char(c)) return BidiClass::RightToLeft;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return BidiClass::LeftToRight;
  const auto u = static_cast<UChar32>(c);
  if (u_hasBinaryProperty(u, UCHAR_ALPHABETIC)) return BidiClass::LeftToRight;
  const auto type = u_charType(u);
  if (type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER)
    return BidiClass::LeftToRight;
  return BidiClass::Neutral;
}

// The first letter decides, and digits, spaces and punctuation before it are skipped, so a line
// that opens with a number and goes on in Hebrew is right to left. Without any letter the line is
// left to right.
bool paragraph_is_ltr(std::u32string_view line) noexcept {
  for (const char32_t c : line) {
    if (is_rtl_char(c)) return false;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    // Below 0xAA only the ASCII letters are alphabetic, and those are tested above, so the lookup
    // is spared.
    if (c >= 0xAA && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC)) return true;
  }
  return true;
}

// The presentation forms follow the order of the letters, so whole ranges can be computed:
// dual-joining letters take four codes each and right-joining ones two. For 0x062C this gives
// 0xFE95 + 2 * 4 = 0xFE9D, its isolated form.
ArabicLetterForms arabic_letter_forms(char32_t c) noexcept {
  const auto right = [](char32_t first) { return ArabicLetterForms{Joining::Right, right_forms(first)}; };
  const auto dual = [](char32_t first) { return ArabicLetterForms{Joining::Dual, dual_forms(first)}; };
  if (c == 0x0621) return {Joining::None, Forms{0xFE80, 0xFE80, 0xFE80, 0xFE80}};
  if (c >= 0x0622 && c <= 0x0625) return right(0xFE81 + (c - 0x0622) * 2);
  if (c == 0x0626) return dual(0xFE89);
  if (c == 0x0627) return right(0xFE8D);
  if (c == 0x0628) return dual(0xFE8F);
  if (c == 0x0629) return right(0xFE93);
  if (c >= 0x062A && c <= 0x062E) return dual(0xFE95 + (c - 0x062A) * 4);
  if (c >= 0x062F && c <= 0x0632) return right(0xFEA9 + (c - 0x062F) * 2);
  if (c >= 0x0633 && c <= 0x063A) return dual(0xFEB1 + (c - 0x0633) * 4);
  // The tatweel only lengthens the stroke, so it joins on both sides and keeps its own code in
  // each position.
  if (c == 0x0640) return {Joining::Dual, Forms{c, c, c, c}};
  if (c >= 0x0641 && c <= 0x0647) return dual(0xFED1 + (c - 0x0641) * 4);
  if (c == 0x0648) return right(0xFEED);
  if (c == 0x0649) return right(0xFEEF);
  if (c == 0x064A) return dual(0xFEF1);
  if (c == 0x067E) return dual(0xFB56);
  if (c == 0x0686) return dual(0xFB7A);
  if (c == 0x0698) return right(0xFB8A);
  if (c == 0x06A9) return dual(0xFB8E);
  if (c == 0x06AF) return dual(0xFB92);
  if (c == 0x06CC) return dual(0xFBFC);
  // Vowel marks have no forms of their own and do not break a join; the shaping looks past them to
  // the next letter.
  if ((c >= 0x064B && c <= 0x065F) || c == 0x0670) return {Joining::Transparent, std::nullopt};
  return {};
}

// The result can be shorter than the input because of the ligatures, so indices into one do not
// fit the other.
std::u32string shape_arabic(std::u32string_view c) {
  std::u32string out;
  out.reserve(c.size());
  const std::size_t n = c.size();
  const auto joining = [&](std::size_t i) { return arabic_letter_forms(c[i]).joining; };
  for (std::size_t i = 0; i < n;) {
    if (c[i] == 0x0644 && i + 1 < n && lam_alef(c[i + 1]) != 0) {
      const bool final = i > 0 && joining(i - 1) == Joining::Dual;
      // After a letter that joins forward the final form is used, one code above the isolated one:
      // for 0x0627 that is 0xFEFC instead of 0xFEFB.
      out.push_back(lam_alef(c[i + 1]) + (final ? 1 : 0));
      // Lam and alef are both consumed. The letter that follows still looks back at the alef in
      // the input, which does not join forward, so it starts a new group.
      i += 2;
      continue;
    }
    const ArabicLetterForms forms = arabic_letter_forms(c[i]);
    if (!forms.forms) {
      out.push_back(c[i++]);
      continue;
    }
    bool previous = false;
    // The nearest letter before this one decides, with marks skipped. The index is tested before
    // it is lowered, so it does not wrap at 0.
    for (std::size_t p = i; p-- > 0;) {
      if (joining(p) == Joining::Transparent) continue;
      previous = joins_forward(joining(p));
      break;
    }
    bool next = false;
    for (std::size_t q = i + 1; q < n; ++q) {
      if (joining(q) == Joining::Transparent) continue;
      next = joins_back(joining(q));
      break;
    }
    const auto& f = *forms.forms;
    // Three letters 0x0628 in a row become 0xFE91 (initial), 0xFE92 (medial) and 0xFE90 (final),
    // while one standing alone becomes 0xFE8F.
    out.push_back(previous && next ? f[2] : next ? f[1] : previous ? f[3] : f[0]);
    ++i;
  }
  return out;
}

std::string shape_arabic(std::string_view text) {
  std::u32string code_points;
  // next_scalar moves the position forward itself, which is why the loop has no step of its own.
  for (std::size_t at = 0; at < text.size();) code_points.push_back(base::next_scalar(text, at));
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : shape_arabic(code_points)) base::append_utf8(out, c);
  return out;
}

// Gives, for each place from left to right, the index of the character shown there and whether it
// belongs to a right-to-left run. Each index of the line appears exactly once.
std::vector<VisualEntry> visual_order(std::u32string_view line, bool ltr) {
  const std::size_t n = line.size();
  const BidiClass base_class = ltr ? BidiClass::LeftToRight : BidiClass::RightToLeft;
  std::vector<BidiClass> classes(n);
  for (std::size_t i = 0; i < n; ++i) classes[i] = bidi_char_class(line[i]);
  for (std::size_t s = 0; s < n;) {
    if (classes[s] != BidiClass::Neutral) {
      ++s;
      continue;
    }
    std::size_t e = s;
    while (e < n && classes[e] == BidiClass::Neutral) ++e;
    // Neutral characters between two of the same direction take that direction; at an edge of the
    // line or between opposite ones they take the paragraph's. The edge tests come first and keep
    // both lookups in range.
    const BidiClass taken = (s == 0 || e == n || classes[s - 1] != classes[e]) ? base_class : classes[s - 1];
    for (std::size_t i = s; i < e; ++i) classes[i] = taken;
    s = e;
  }
  struct Run {
    std::size_t start, end;
    bool rtl;
  };
  std::vector<Run> runs;
  for (std::size_t s = 0; s < n;) {
    std::size_t e = s + 1;
    while (e < n && classes[e] == classes[s]) ++e;
    runs.push_back({s, e, classes[s] == BidiClass::RightToLeft});
    s = e;
  }
  // In a right-to-left paragraph the first run stands at the far right. Take two Latin letters, a
  // space and two Hebrew letters: left to right the order is 0 1 2 4 3, right to left it is 4 3 2
  // 0 1.
  if (!ltr) std::reverse(runs.begin(), runs.end());
  std::vector<VisualEntry> out;
  out.reserve(n);
  for (const Run& run : runs) {
    if (run.rtl) {
      for (std::size_t i = run.end; i-- > run.start;) out.push_back({i, true});
    } else {
      for (std::size_t i = run.start; i < run.end; ++i) out.push_back({i, false});
    }
  }
  return out;
}

std::string visual_order_text(std::u32string_view line, bool ltr) {
  std::string out;
  out.reserve(line.size());
  for (const VisualEntry& e : visual_order(line, ltr)) base::append_utf8(out, line[e.index]);
  return out;
}

bool has_right_to_left(std::string_view text) noexcept {
  for (std::size_t at = 0; at < text.size();)
    if (is_rtl_char(base::next_scalar(text, at))) return true;
  return false;
}

// The callback gets the output so far, the shaped line and its direction, and has to append to the
// output. Lines without right-to-left characters are copied byte for byte.
std::string reorder_lines(std::string_view text, const RightToLeftLine& append_line) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (bool first = true;; first = false) {
    // After the last line break find gives npos, which the minimum turns into the end of the text.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    // The break is written ahead of each line but the first, so a text ending in a line break
    // keeps it through an empty last line.
    if (!first) out += '\n';
    if (!has_right_to_left(line)) {
      out += line;
    } else {
      std::u32string code_points;
      for (std::size_t at = 0; at < line.size();) code_points.push_back(base::next_scalar(line, at));
      const std::u32string shaped = shape_arabic(code_points);
      // The direction may be read from the shaped text because the presentation forms count as
      // right to left too.
      append_line(out, shaped, paragraph_is_ltr(shaped));
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  return out;
}

DisplayText bidi_display_text(std::string_view text) {
  if (!has_right_to_left(text)) return DisplayText(text);
  return DisplayText(reorder_lines(
      text, [](std::string& out, std::u32string_view shaped, bool ltr) { out += visual_order_text(shaped, ltr); }));
}

}  // namespace tolvarine::client::ui
