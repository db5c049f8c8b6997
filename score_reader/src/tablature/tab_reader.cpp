#include "tablature/tab_reader.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "page/staff_labels.hpp"
#include "tablature/bar_check.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::score_reader::tablature {
namespace {

// A note name printed at the left end of a line.
struct TuningLetter {
  std::size_t line = 0;
  std::uint8_t pitch_class = 0;
};

// One digit: a one-character text run or a path drawn as a digit.
struct TabDigit {
  std::size_t line = 0;
  float x0 = 0, x1 = 0, height = 0;
  std::uint8_t digit = 0;
};

struct FretMark {
  std::size_t line = 0;
  float x = 0;
  std::uint8_t fret = 0;
};

// A string tuned by a text such as "⑥=D": line and MIDI number.
struct StringAnnotation {
  std::size_t line = 0;
  std::uint8_t midi = 0;
};

std::u32string scalars(std::string_view text) {
  std::u32string out;
  for (std::size_t pos = 0; pos < text.size();) out.push_back(base::next_scalar(text, pos));
  return out;
}

// The line of frame `t` that the point lies on.
std::optional<std::size_t> line_at(const StaffLines& t, float cy) {
  const float line = std::round((cy - t.top) / t.space);
  if (!(line >= 0 && line <= 5)) return std::nullopt;
  if (!(std::fabs(cy - (t.space * line + t.top)) < 0.45f * t.space)) return std::nullopt;
  return static_cast<std::size_t>(line);
}

// The staff that tab frame `t` belongs to: the lowest unpaired staff above
// it, less than 16 of its spaces away, overlapping it across the page.
std::optional<std::size_t> pair_staff(const StaffLines& t, const std::vector<StaffLines>& staves,
                                      const std::vector<bool>& paired) {
  std::optional<std::size_t> best;
  for (std::size_t s = 0; s < staves.size(); ++s) {
    const StaffLines& st = staves[s];
    if (paired[s] || !(t.top > st.bottom) || !(16 * st.space > t.top - st.bottom) || !(t.x1 > st.x0) || !(st.x1 > t.x0))
      continue;
    if (!best || !base::total_less(st.bottom, staves[*best].bottom)) best = s;
  }
  return best;
}

// The fret of one word of a run: "5", "12", "(5)", "<7>", "5." and the like.
std::optional<std::uint8_t> word_fret(std::u32string_view w) {
  while (!w.empty() && w.back() == U'.') w.remove_suffix(1);
  if (w.empty()) return std::nullopt;
  while (!w.empty() && (w.front() == U'<' || w.front() == U'(')) w.remove_prefix(1);
  while (!w.empty() && (w.back() == U'>' || w.back() == U')')) w.remove_suffix(1);
  if (w.empty() || w.size() > 2) return std::nullopt;
  unsigned value = 0;
  for (char32_t c : w) {
    if (c < U'0' || c > U'9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - U'0');
  }
  if (w.size() == 2 && value > 24) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

// The fret numbers of a run read as words, all or none.
std::vector<FretMark> run_frets(const PageText& run, std::size_t line, float sx, float sy) {
  const std::u32string text = scalars(run.text);
  struct Word {
    std::size_t s, e;
  };
  std::vector<Word> words;
  for (std::size_t i = 0; i < text.size();) {
    if (base::is_white_space(text[i])) {
      ++i;
      continue;
    }
    std::size_t e = i;
    while (e < text.size() && !base::is_white_space(text[e])) ++e;
    words.push_back({i, e});
    i = e;
  }
  const float left = run.box.left * sx, width = run.box.width() * sx;
  const auto c = static_cast<float>(text.size());
  std::vector<FretMark> out;
  for (std::size_t k = 0; k < words.size(); ++k) {
    const auto [s, e] = words[k];
    const std::optional<std::uint8_t> fret = word_fret(std::u32string_view(text).substr(s, e - s));
    if (!fret) return {};
    const float half = static_cast<float>(e - s) * 0.55f * run.size * sy * 0.5f;
    float x = 0;
    if (words.size() == 1) x = left + width * 0.5f;
    else if (k == 0) x = left + half;
    else if (k + 1 == words.size()) x = left + width - half;
    else x = static_cast<float>(s + e) * width * 0.5f / c + left;
    out.push_back({line, x, *fret});
  }
  return out;
}

// Digits side by side on a line joined into numbers; numbers above 24 are
// dropped.
std::vector<FretMark> join_digits(std::vector<TabDigit> digits) {
  if (digits.size() >= 2) {
    base::sort_stable(digits.begin(), digits.end(), [](const TabDigit& a, const TabDigit& b) {
      if (a.line != b.line) return a.line < b.line;
      return base::total_less(a.x0, b.x0);
    });
    std::vector<TabDigit> kept;
    for (const TabDigit& d : digits)
      if (kept.empty() || d.line != kept.back().line || !(std::fabs(d.x0 - kept.back().x0) < 0.1f)) kept.push_back(d);
    digits = std::move(kept);
  }
  std::vector<FretMark> out;
  for (std::size_t i = 0; i < digits.size();) {
    std::uint64_t value = digits[i].digit;
    float right = digits[i].x1;
    const float gap = 0.35f * digits[i].height;
    std::size_t j = i + 1;
    for (; j < digits.size() && digits[j].line == digits[i].line && digits[j].x0 - right < gap; ++j) {
      value = std::min<std::uint64_t>(value * 10 + digits[j].digit, 1000);
      right = digits[j].x1;
    }
    if (value < 25) out.push_back({digits[i].line, (digits[i].x0 + right) * 0.5f, static_cast<std::uint8_t>(value)});
    i = j;
  }
  return out;
}

// Six string names on lines 0 to 5, tuned upwards from the lowest string.
std::optional<Tuning> tuning_of_letters(std::vector<TuningLetter> letters) {
  if (letters.size() < 2) return std::nullopt;
  base::sort_stable(letters.begin(), letters.end(), [](const TuningLetter& a, const TuningLetter& b) {
    return a.line != b.line ? a.line < b.line : a.pitch_class < b.pitch_class;
  });
  letters.erase(std::unique(letters.begin(), letters.end(),
                            [](const TuningLetter& a, const TuningLetter& b) {
                              return a.line == b.line && a.pitch_class == b.pitch_class;
                            }),
                letters.end());
  if (letters.size() != 6) return std::nullopt;
  for (std::size_t k = 0; k < 6; ++k)
    if (letters[k].line != k) return std::nullopt;
  Tuning t{};
  t[5] = static_cast<std::uint8_t>(letters[5].pitch_class + 36);
  for (std::size_t k = 5; k-- > 0;) {
    unsigned v = letters[k].pitch_class + 24u;
    while (v <= t[k + 1]) v += 12;
    t[k] = static_cast<std::uint8_t>(v);
  }
  return t;
}

bool is_name_char(char32_t c) {
  return (c >= U'A' && c <= U'Z') || c == U'#' || c == U'b' || c == U'\u266D' || c == U'\u266F';
}

// The string annotations of the page ("⑥=D", "3=G#"), from its text runs
// joined into lines, in the order found.
std::vector<StringAnnotation> string_annotations(const PagePrimitives& prims, float sx, float sy) {
  struct Run {
    float y, x0, x1;
    const std::string* text;
  };
  std::vector<Run> runs;
  for (const PageText& r : prims.texts) runs.push_back({r.box.top * sy, r.box.left * sx, r.box.right * sx, &r.text});
  base::sort_stable(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
    if (base::total_less(a.y, b.y)) return true;
    if (base::total_less(b.y, a.y)) return false;
    return base::total_less(a.x0, b.x0);
  });
  // Runs within a point of a line's height and less than 8 points right of
  // its end join it. A run a hair higher than the run left of it sorts
  // before it, so a line's text is put together in the order of its runs'
  // left edges.
  struct TextLine {
    float y, x1;
    std::vector<const Run*> runs;
    std::string text() const {
      std::vector<const Run*> ordered = runs;
      base::sort_stable(ordered.begin(), ordered.end(),
                        [](const Run* a, const Run* b) { return base::total_less(a->x0, b->x0); });
      std::string out;
      for (const Run* r : ordered) out += *r->text;
      return out;
    }
  };
  std::vector<TextLine> lines;
  for (const Run& r : runs) {
    if (!lines.empty() && std::fabs(r.y - lines.back().y) < 1.0f && r.x0 - lines.back().x1 < 8.0f) {
      lines.back().runs.push_back(&r);
      lines.back().x1 = r.x1;
    } else {
      lines.push_back({r.y, r.x1, {&r}});
    }
  }
  std::vector<StringAnnotation> out;
  for (const TextLine& l : lines) {
    std::u32string text = scalars(l.text());
    std::erase_if(text, [](char32_t c) { return base::is_white_space(c); });
    for (std::size_t p = 1; p < text.size(); ++p) {
      if (text[p] != U'=') continue;
      const char32_t mark = text[p - 1];
      std::string name;
      for (std::size_t q = p + 1; q < text.size() && q <= p + 2 && is_name_char(text[q]); ++q)
        base::append_utf8(name, text[q]);
      std::optional<std::uint8_t> pc = parse_note_name(name);
      if (!pc && !name.empty()) {
        std::size_t first = 0;
        base::next_scalar(name, first);
        pc = parse_note_name(std::string_view(name).substr(0, first));
      }
      std::optional<std::size_t> line;
      if (mark >= U'\u2460' && mark <= U'\u2465') line = mark - U'\u2460';
      else if (mark >= U'1' && mark <= U'6') line = mark - U'1';
      if (!line || !pc) continue;
      const int p0 = kStandardTuning[*line];
      for (int m = p0 - 6; m <= p0 + 6; ++m)
        if (m % 12 == *pc) {
          out.push_back({*line, static_cast<std::uint8_t>(m)});
          break;
        }
    }
  }
  return out;
}

}  // namespace

std::optional<std::uint8_t> parse_note_name(std::string_view text) {
  const std::u32string name = scalars(base::trim(text));
  if (name.empty() || name.size() > 2 || name[0] < U'A' || name[0] > U'G') return std::nullopt;
  static constexpr int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A to G
  int pc = kLetters[name[0] - U'A'];
  if (name.size() == 2) {
    if (name[1] == U'#' || name[1] == U'\u266F') ++pc;
    else if (name[1] == U'b' || name[1] == U'\u266D') --pc;
    else return std::nullopt;
  }
  return static_cast<std::uint8_t>((pc + 12) % 12);
}

std::vector<TabStaffRead> read_tab_staves(const TabPage& page, std::optional<Tuning>& tuning) {
  const PagePrimitives& prims = page.primitives;
  const float sx = page.sx, sy = page.sy;
  std::vector<bool> paired(page.staves.size(), false);
  std::optional<std::vector<StringAnnotation>> annotations;
  std::vector<TabStaffRead> out;
  for (const StaffLines& t : page.tab_frames) {
    const std::optional<std::size_t> staff = pair_staff(t, page.staves, paired);
    if (!staff) continue;
    paired[*staff] = true;

    std::vector<TuningLetter> letters;
    std::vector<TabDigit> digits;
    std::vector<FretMark> frets;
    for (const PageText& r : prims.texts) {
      const float cx = (r.box.left + r.box.right) * 0.5f * sx;
      if (t.x0 - 3 * t.space > cx || cx > t.x1 + 0.5f * t.space) continue;
      const std::optional<std::size_t> line = line_at(t, (r.box.top + r.box.bottom) * 0.5f * sy);
      if (!line) continue;
      if (cx < t.x0 + 2.5f * t.space) {
        if (auto pc = parse_note_name(r.text)) letters.push_back({*line, *pc});
        continue;
      }
      const std::string_view trimmed = base::trim(r.text);
      if (trimmed.size() == 1 && trimmed[0] >= '0' && trimmed[0] <= '9') {
        digits.push_back({*line, r.box.left * sx, r.box.right * sx, r.box.height() * sy,
                          static_cast<std::uint8_t>(trimmed[0] - '0')});
        continue;
      }
      for (const FretMark& f : run_frets(r, *line, sx, sy)) frets.push_back(f);
    }
    if (prims.texts.empty())
      for (const ShapeRecord& p : prims.shapes) {
        const float cx = (p.box.left + p.box.right) * 0.5f * sx;
        if (t.x0 + 2.5f * t.space > cx || cx > t.x1 + 0.5f * t.space) continue;
        const float h = p.box.height() * sy;
        if (!(0.6f * t.space <= h && h <= 1.6f * t.space)) continue;
        const std::optional<std::size_t> line = line_at(t, (p.box.top + p.box.bottom) * 0.5f * sy);
        const OutlineDigit d = read_outline_digit(p, sx, sy);
        if (line && d.confident) digits.push_back({*line, p.box.left * sx, p.box.right * sx, h, d.digit});
      }
    for (const FretMark& f : join_digits(std::move(digits))) frets.push_back(f);

    Tuning used = kStandardTuning;
    if (std::optional<Tuning> named = tuning_of_letters(std::move(letters))) {
      tuning = *named;
      used = *named;
    } else {
      if (!annotations) annotations = string_annotations(prims, sx, sy);
      if (!annotations->empty()) {
        if (!tuning) tuning = kStandardTuning;
        for (const StringAnnotation& a : *annotations) (*tuning)[a.line] = a.midi;
      }
      if (tuning) used = *tuning;
    }

    TabStaffRead read{{}, t.top, t.bottom, t.x0, t.x1, *staff};
    for (const FretMark& f : frets) read.notes.push_back({f.x, static_cast<std::uint8_t>(used[f.line] + f.fret)});
    out.push_back(std::move(read));
  }
  return out;
}

std::vector<TabStaff> read_tablature(const TabPage& page, std::vector<Measure>& measures, std::optional<Tuning>& tuning,
                                     const std::vector<bool>& drawn_as_paths, const std::vector<bool>& clef_seen) {
  const std::vector<TabStaffRead> reads = read_tab_staves(page, tuning);
  check_bars_against_tab(measures, reads, {page.staves, page.sx, drawn_as_paths, clef_seen, page.primitives.engraver});
  std::vector<TabStaff> out;
  for (const TabStaffRead& r : reads)
    out.push_back({r.top / page.sy, r.bottom / page.sy, r.x0 / page.sx, r.x1 / page.sx, r.staff});
  return out;
}

}  // namespace tolvarine::score_reader::tablature
