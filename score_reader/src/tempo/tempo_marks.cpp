/*
 * Finds tempo indications in the text runs of a page and ties each to a staff. Runs are first
 * joined into lines, since a mark may be split over several; a line is kept if it holds a
 * metronome mark or a known tempo word, and then goes to the nearest top staff of a system below
 * it. Byte offsets from the metronome parser let that part be cut out of the line, leaving the
 * words. A separate lookup turns a staff and an x into a bar.
 */
#include "tolvarine/score_reader/tempo/tempo_marks.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "reading/real_bars.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::score_reader {
namespace {

// Entries are compared with whole lower-case words, so each must be lower case, and a shortened
// form such as "ritard" needs its own entry beside "rit".
constexpr std::array<std::string_view, 30> kTempoWords = {
    "grave",       "largo",      "larghetto",  "lento",    "adagio",    "adagietto", "andante",     "andantino",
    "moderato",    "allegretto", "allegro",    "vivace",   "vivo",      "presto",    "prestissimo", "tempo",
    "rit",         "ritard",     "ritardando", "ritenuto", "riten",     "rall",      "rallentando", "accel",
    "accelerando", "stringendo", "allargando", "mosso",    "l'istesso", "maestoso"};

struct Scalar {
  char32_t c;
  std::size_t at;  // byte position
};

std::vector<Scalar> scalars_of(std::string_view text) {
  std::vector<Scalar> out;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    out.push_back({base::next_scalar(text, pos), at});
  }
  return out;
}

// The names are string literals, so the views stay valid after the parsed text is gone.
std::optional<std::string_view> unit_of(char32_t c) {
  switch (c) {
    case U'\U0001D15C': return "breve";
    case U'\U0001D15D': return "whole";
    case U'\U0001D15E': return "half";
    case U'\U0001D15F': return "quarter";
    case U'\U0001D160': return "eighth";
    case U'\U0001D161': return "16th";
    default: return std::nullopt;
  }
}

bool word_char(char32_t c) {
  // The apostrophe counts as a letter so that "l'istesso" stays one word.
  return (c < 0x80 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'')) ||
         (c >= 0xAA && base::is_alphabetic(c));
}

// White space collapsed to single spaces, then white space and brackets
// trimmed from both ends.
std::string tidy_words(std::string_view text) {
  std::string joined;
  bool gap = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    const char32_t c = base::next_scalar(text, pos);
    if (base::is_white_space(c)) {
      gap = true;
      continue;
    }
    // A gap is written only before a following character, so white space at either end leaves
    // nothing behind.
    if (gap && !joined.empty()) joined += ' ';
    gap = false;
    joined.append(text.substr(at, pos - at));
  }
  auto trimmed = [](char c) { return c == ' ' || c == '(' || c == ')' || c == '[' || c == ']'; };
  std::size_t a = 0, b = joined.size();
  while (a < b && trimmed(joined[a])) ++a;
  while (b > a && trimmed(joined[b - 1])) --b;
  return joined.substr(a, b - a);
}

}  // namespace

bool is_tempo_text(std::string_view text) {
  const std::string lower = base::to_lower(text);
  std::string words;
  for (std::size_t pos = 0; pos < lower.size();) {
    const std::size_t at = pos;
    const char32_t c = base::next_scalar(lower, pos);
    // The typographic apostrophe becomes the plain one used in the word list.
    if (c == U'\u2019') words += '\'';
    else if (word_char(c)) words.append(lower, at, pos - at);
    else words += ' ';
  }
  for (std::size_t pos = 0; pos < words.size();) {
    // Neighbouring spaces give empty words, which match no entry.
    const std::size_t end = std::min(words.find(' ', pos), words.size());
    const std::string_view word(words.data() + pos, end - pos);
    if (std::find(kTempoWords.begin(), kTempoWords.end(), word) != kTempoWords.end()) return true;
    pos = end + 1;
  }
  return false;
}

// Works outwards from the first equals sign: left over dots to the note, right to the number. A
// quarter note followed by ". = ca. 96" gives one dot, 96 per minute, start 0 and end 14, the note
// itself taking four bytes.
std::optional<MetronomeMark> read_metronome_mark(std::string_view text) {
  const std::vector<Scalar> s = scalars_of(text);
  const auto eq = std::find_if(s.begin(), s.end(), [](const Scalar& x) { return x.c == U'='; });
  if (eq == s.end()) return std::nullopt;
  std::size_t i = static_cast<std::size_t>(eq - s.begin());
  auto skip_space_left = [&] {
    while (i > 0 && base::is_white_space(s[i - 1].c)) --i;
  };
  skip_space_left();
  if (i == 0) return std::nullopt;
  MetronomeMark mark;
  // Dots follow the note in the text, so they are met first on the way left; i must stay above 0
  // before each look at s[i - 1].
  while (s[i - 1].c == U'.' || s[i - 1].c == U'\U0001D16D') {
    ++mark.dots;
    --i;
    skip_space_left();
    if (i == 0) return std::nullopt;
  }
  const auto unit = unit_of(s[i - 1].c);
  if (!unit) return std::nullopt;
  mark.unit = *unit;
  mark.start = s[i - 1].at;

  std::size_t pos = eq->at + 1;
  auto skip_space_right = [&] {
    while (pos < text.size()) {
      std::size_t next = pos;
      if (!base::is_white_space(base::next_scalar(text, next))) break;
      pos = next;
    }
  };
  skip_space_right();
  const std::string_view rest = text.substr(pos);
  // "ca." is tried before "ca", or its dot would be left in front of the digits and the mark
  // refused.
  if (rest.starts_with("ca.")) pos += 3;
  else if (rest.starts_with("c.") || rest.starts_with("ca")) pos += 2;
  else if (rest.starts_with("circa")) pos += 5;
  skip_space_right();
  std::size_t end = pos;
  std::uint32_t value = 0;
  // A fourth digit is read only to be refused: "1200" gives no mark rather than 120.
  while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - pos < 4)
    value = value * 10 + static_cast<std::uint32_t>(text[end++] - '0');
  const std::size_t digits = end - pos;
  if (digits < 2 || digits > 3) return std::nullopt;
  mark.per_minute = value;
  mark.end = end;
  return mark;
}

std::string expand_ligatures(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    switch (base::next_scalar(text, pos)) {
      case U'\uFB00': out += "ff"; break;
      case U'\uFB01': out += "fi"; break;
      case U'\uFB02': out += "fl"; break;
      case U'\uFB03': out += "ffi"; break;
      case U'\uFB04': out += "ffl"; break;
      case U'\uFB05':
      case U'\uFB06': out += "st"; break;
      default: out.append(text.substr(at, pos - at));
    }
  }
  return out;
}

std::vector<TempoMark> read_tempo_marks(const PagePrimitives& page, const std::vector<Staff>& staves) {
  std::vector<TempoMark> out;
  const float W = page.page_size[0], H = page.page_size[1];
  if (!(W > 0) || !(H > 0) || staves.empty()) return out;
  struct Line {
    float x0, x1, y;
    std::string text;
  };
  std::vector<Line> lines;
  std::optional<Line> open;
  for (std::size_t i = 0; i < page.texts.size(); ++i) {
    // The flag list may be shorter than the texts; runs past its end are kept.
    if (i < page.text_identity.size() && page.text_identity[i]) continue;
    const PageText& r = page.texts[i];
    const float x0 = r.box.left * W, x1 = r.box.right * W, top = r.box.top * H, bottom = r.box.bottom * H;
    const float b = std::max(std::fabs(bottom - top), 0.001f);
    if (open) {
      const float g = x0 - open->x1;
      // Tolerances scale with the run's height: at 10 points, bottoms may differ by 3 and the gap
      // may run from -2 to 6, with a space added above 1. Only the line still open is tried, so
      // the order of the runs matters.
      if (std::fabs(bottom - open->y) <= 0.3f * b && -0.2f * b <= g && g <= 0.6f * b) {
        if (g > 0.1f * b) open->text += ' ';
        open->text += r.text;
        open->x1 = std::max(open->x1, x1);
        continue;
      }
      lines.push_back(std::move(*open));
    }
    open = Line{x0, x1, bottom, r.text};
  }
  if (open) lines.push_back(std::move(*open));

  std::vector<std::size_t> tops;
  for (std::size_t i = 0; i < staves.size(); ++i) {
    // Only staves with none higher in their system can take a mark; staves with equal tops all
    // stay.
    const bool highest = std::none_of(staves.begin(), staves.end(), [&](const Staff& o) {
      return o.system == staves[i].system && o.top < staves[i].top;
    });
    if (highest) tops.push_back(i);
  }

  for (const Line& line : lines) {
    const auto metronome = read_metronome_mark(line.text);
    if (!metronome && !is_tempo_text(line.text)) continue;
    std::optional<std::size_t> staff;
    float best = 0;
    for (std::size_t i : tops) {
      const Staff& s = staves[i];
      // A quarter of the staff's height is the unit of reach. For a staff 40 points high, the
      // line's bottom must be less than 80 points above the staff's top and less than 5 below it.
      const float n = (s.bottom - s.top) * H / 4;
      const float d = s.top * H - line.y;
      if (!(-0.5f * n < d && d < 8 * n && line.x0 < s.x1 * W && line.x1 > s.x0 * W - 2 * n)) continue;
      if (!staff || d < best) staff = i, best = d;
    }
    if (!staff) continue;
    std::string words = line.text;
    // The space keeps words on either side of the cut apart. "Allegro (" and ")" become "Allegro (
    // )", which tidy_words trims to "Allegro".
    if (metronome) words = line.text.substr(0, metronome->start) + " " + line.text.substr(metronome->end);
    words = tidy_words(expand_ligatures(words));
    TempoMark mark;
    mark.staff = *staff;
    mark.x = line.x0 / W;
    // Words beside a metronome mark that name no tempo are dropped, and the mark keeps its number
    // alone.
    if (is_tempo_text(words)) mark.words = std::move(words);
    else if (!metronome) continue;
    if (metronome)
      mark.metronome = MetronomeRead{SharedText::literal(metronome->unit), metronome->dots, metronome->per_minute};
    out.push_back(std::move(mark));
  }
  return out;
}

// Takes the first counted bar whose right edge lies beyond x, so the staff's bars must be listed
// from left to right. With edges at 0.4 and 0.7, x = 0.4 falls in the second bar and 0.9 in the
// last; a staff without counted bars gives none.
std::optional<std::size_t> tempo_mark_measure(const PageNotation& page, std::size_t staff, float x) {
  std::optional<std::size_t> last;
  for (std::size_t i = 0; i < page.measures.size(); ++i) {
    if (page.measures[i].staff != staff || !counts_as_bar(page, staff, i)) continue;
    if (x < page.measures[i].x1) return i;
    last = i;
  }
  return last;
}

}  // namespace tolvarine::score_reader
