#include "page/tuplet_numbers.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "page/page_words.hpp"

namespace tolvarine::score_reader {
std::optional<std::uint8_t> small_decimal(std::string_view t) {
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  unsigned v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<unsigned>(c - '0');
    if (v > 255) return std::nullopt;
  }
  return static_cast<std::uint8_t>(v);
}

TupletNumber parse_tuplet_number(std::string_view text) {
  const std::size_t colon = text.find(':');
  const bool ratio = colon != std::string_view::npos;
  const auto n = small_decimal(ratio ? text.substr(0, colon) : text);
  const auto m = ratio ? small_decimal(text.substr(colon + 1)) : std::optional<std::uint8_t>(0);
  if (!n || !m || *n < 2 || text.starts_with("0") || (ratio && *m == 0)) return {};
  if (ratio) return {*n, 1, *m};
  switch (*n) {
    case 3: return {3, 1, 2};
    case 5: return {5, 1, 4};
    case 6: return {6, 1, 4};
    default: return {*n, 0, 0};
  }
}

std::vector<TupletChar> tuplet_chars(const PagePass& pass) {
  std::vector<TupletChar> out;
  for (const PageSymbol& s : pass.symbols) {
    if (!pass.glyph_of(s)) continue;
    if (s.symbol.kind == SymbolKind::TupletDigit) out.push_back({s.glyph, static_cast<char>('0' + s.symbol.number)});
    else if (s.symbol.kind == SymbolKind::TupletColon) out.push_back({s.glyph, ':'});
  }
  return out;
}

void tuplet_number_text(std::span<const std::size_t> group, std::span<const TupletChar> chars, std::string& text) {
  for (std::size_t k : group)
    if (k < chars.size()) text += chars[k].c;
}

std::vector<std::size_t> tuplet_number_glyphs(std::span<const std::size_t> group, std::span<const TupletChar> chars) {
  std::vector<std::size_t> out;
  for (std::size_t k : group)
    if (k < chars.size()) out.push_back(chars[k].glyph);
  return out;
}

namespace {

bool bare_numeral(const std::string& text) { return text == "2" || text == "4"; }

TupletCandidate word_candidate(const PagePass& pass, std::size_t i, const TupletNumber& p) {
  const PageWord& word = pass.words[i];
  TupletCandidate c;
  c.word = i;
  if (word.glyph) c.glyphs.push_back(*word.glyph);
  c.x0 = word.x0, c.y0 = word.y0, c.x1 = word.x1, c.y1 = word.y1;
  c.cx = (word.x0 + word.x1) / 2, c.cy = (word.y0 + word.y1) / 2;
  c.known_ratio = p.kind, c.m = p.m, c.italic = word.italic, c.n = p.n;
  c.shown_ratio = word.text.find(':') != std::string::npos ? 1 : 0;
  return c;
}

bool digit_word(const PageWord& w) {
  return !w.text.empty() && std::all_of(w.text.begin(), w.text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits word `o` is set on word `a`'s baseline just after it (`after`) or
// just before it, from `lo` to `hi` of its size away.
bool digit_beside(const PageWord& a, const PageWord& o, bool after, float lo, float hi) {
  if (&o == &a || !digit_word(o) || !(std::fabs(o.baseline - a.baseline) < 0.2f * a.size) ||
      !(std::fabs(o.size - a.size) < 0.2f * a.size))
    return false;
  const float d = after ? o.x0 - a.x1 : a.x0 - o.x1;
  return lo * a.size <= d && d <= hi * a.size;
}

// The digits word set close on the colon word `colon`'s baseline, just
// before it or just after it.
std::optional<std::size_t> beside_colon(std::span<const PageWord> words, std::size_t colon, bool before) {
  for (std::size_t i = 0; i < words.size(); ++i)
    if (digit_beside(words[colon], words[i], !before, -0.1f, 0.3f)) return i;
  return std::nullopt;
}

// The number whose figure is a word: its words left to right.
struct DigitRun {
  std::vector<std::size_t> words;
  std::string text;
};

// The one-figure words of a page, of which a number set figure by figure
// is made (MuseScore shows each character on its own).
class Figures {
 public:
  explicit Figures(std::span<const PageWord> words) : words_(words) {
    for (std::size_t i = 0; i < words.size(); ++i)
      if (figure(i)) figures_.push_back(i);
  }

  // The figure set right against figure `w`'s right side (`after`) or its
  // left one, where a figure's advance ends. Two numbers side by side stand
  // apart by a little more (MuseScore's triplets' 3s between staves, a
  // fifth of their size).
  std::optional<std::size_t> abutting(std::size_t w, bool after) const {
    if (!figure(w)) return std::nullopt;
    for (std::size_t i : figures_)
      if (digit_beside(words_[w], words_[i], after, -0.05f, 0.05f)) return i;
    return std::nullopt;
  }

  // The number of figure `w`, from the figure set against it on its left
  // to the one on its right. A tuplet's number has one figure or two ("10",
  // "11"): a figure among more is a longer number's (a metronome mark's
  // "120"), read on its own.
  DigitRun run(std::size_t w) const {
    const auto left = abutting(w, false), right = abutting(w, true);
    const DigitRun alone{{w}, words_[w].text};
    if (left && right) return alone;
    if (left) return abutting(*left, false) ? alone : DigitRun{{*left, w}, words_[*left].text + words_[w].text};
    if (right) return abutting(*right, true) ? alone : DigitRun{{w, *right}, words_[w].text + words_[*right].text};
    return alone;
  }

 private:
  bool figure(std::size_t i) const { return words_[i].text.size() == 1 && digit_word(words_[i]); }

  std::span<const PageWord> words_;
  std::vector<std::size_t> figures_;
};

// A ratio set word by word, "7", ":" and "6" (or "1", "0", ":", "8"), each
// character shown on its own (MuseScore): for its first word, the words of
// its two numbers and their text.
struct SplitRatio {
  DigitRun before, after;
  std::size_t colon = 0;
  std::string text() const { return before.text + ":" + after.text; }
};
std::vector<std::optional<SplitRatio>> split_ratios(std::span<const PageWord> words, const Figures& figures) {
  std::vector<std::optional<SplitRatio>> out(words.size());
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (words[k].text != ":") continue;
    const auto first = beside_colon(words, k, true), last = beside_colon(words, k, false);
    if (!first || !last) continue;
    SplitRatio r{figures.run(*first), figures.run(*last), k};
    const std::size_t start = r.before.words.front();
    if (!out[start]) out[start] = std::move(r);
  }
  return out;
}

// The words a ratio set word by word holds, but for its first, of those
// read as a tuplet number.
std::vector<bool> in_split_ratio(std::span<const PageWord> words, std::span<const std::optional<SplitRatio>> ratios) {
  std::vector<bool> in(words.size());
  for (std::size_t i = 0; i < ratios.size(); ++i) {
    if (!ratios[i] || parse_tuplet_number(ratios[i]->text()).kind == 2) continue;
    for (const auto* run : {&ratios[i]->before, &ratios[i]->after})
      for (std::size_t w : run->words)
        if (w != i) in[w] = true;
    in[ratios[i]->colon] = true;
  }
  return in;
}

// A ratio's number shown with its note value ("3:2" and a small eighth just
// after it, on its baseline): its box reaches over the note, whose head and
// flag are set in the number's size.
void take_in_note_value(const PagePass& pass, const PageWord& word, TupletCandidate& c) {
  if (!pass.primitives || word.text.find(':') == std::string::npos) return;
  const float w = pass.page_size[0], h = pass.page_size[1];
  for (const PageSymbol& y : pass.symbols) {
    if (y.symbol.kind != SymbolKind::Head && y.symbol.kind != SymbolKind::Flag) continue;
    const TextGlyph* g = pass.glyph_of(y);
    if (!g || !(g->size * h < 1.5f * word.size)) continue;
    const float x = g->x * w, gy = g->y * h;
    if (word.x1 - 0.2f * word.size <= x && x <= word.x1 + word.size && word.y0 - 1.5f * word.size <= gy &&
        gy <= word.y1 + 0.5f * word.size)
      c.x1 = std::fmax(c.x1, (g->x + g->extent) * w);
  }
  c.cx = (c.x0 + c.x1) / 2;
}

}  // namespace

std::vector<TupletCandidate> tuplet_candidates(const PagePass& pass) {
  std::vector<TupletCandidate> out;
  const Figures figures(pass.words);
  const std::vector<std::optional<SplitRatio>> ratios = split_ratios(pass.words, figures);
  const std::vector<bool> in_ratio = in_split_ratio(pass.words, ratios);
  // A box over word `first` reaching over the words of `runs`.
  const auto widen = [&](TupletCandidate& c, std::initializer_list<const DigitRun*> runs) {
    for (const DigitRun* run : runs)
      for (std::size_t w : run->words) {
        const PageWord& o = pass.words[w];
        c.x1 = std::fmax(c.x1, o.x1), c.y0 = std::fmin(c.y0, o.y0), c.y1 = std::fmax(c.y1, o.y1);
      }
    c.cx = (c.x0 + c.x1) / 2, c.cy = (c.y0 + c.y1) / 2;
  };
  for (std::size_t i = 0; i < pass.words.size(); ++i) {
    if (ratios[i]) {
      const TupletNumber p = parse_tuplet_number(ratios[i]->text());
      if (p.kind != 2) {
        TupletCandidate c = word_candidate(pass, i, p);
        c.shown_ratio = 1;
        widen(c, {&ratios[i]->before, &ratios[i]->after});
        out.push_back(std::move(c));
        continue;
      }
    }
    if (in_ratio[i]) continue;
    const std::string& t = pass.words[i].text;
    const bool digits_only = digit_word(pass.words[i]);
    // A number set figure by figure is read from its first figure.
    if (figures.abutting(i, false)) continue;
    const DigitRun run = digits_only ? figures.run(i) : DigitRun{{i}, t};
    if ((!digits_only && t.find(':') == std::string::npos) || run.text == "1" || bare_numeral(run.text)) continue;
    const TupletNumber p = parse_tuplet_number(run.text);
    if (p.kind == 2 || after_word_ending(pass.words, pass.words[i], "ABCDEFG")) continue;
    out.push_back(word_candidate(pass, i, p));
    if (run.words.size() > 1) widen(out.back(), {&run});
    take_in_note_value(pass, pass.words[i], out.back());
  }
  if (!pass.primitives) return out;
  const float w = pass.page_size[0], h = pass.page_size[1];
  const std::vector<TextGlyph>& glyphs = pass.primitives->glyphs;
  std::vector<TupletChar> chars = tuplet_chars(pass);
  sort_items_by_glyph_x(chars, glyphs);
  std::vector<bool> used(chars.size(), false);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (used[i]) continue;
    std::vector<std::size_t> run{i};
    for (std::size_t j = i + 1; j < chars.size(); ++j) {
      if (used[j]) continue;
      const TextGlyph& A = glyphs[chars[run.back()].glyph];
      const TextGlyph& B = glyphs[chars[j].glyph];
      const float size = A.size * h;
      if ((B.x - (A.x + A.extent)) * w < 0.3f * size && std::fabs(B.y - A.y) * h < 0.2f * size) run.push_back(j);
    }
    for (std::size_t k : run) used[k] = true;
    std::string text;
    tuplet_number_text(run, chars, text);
    const TupletNumber p = parse_tuplet_number(text);
    if (p.kind == 2) continue;
    const TextGlyph& F = glyphs[chars[run.front()].glyph];
    const TextGlyph& L = glyphs[chars[run.back()].glyph];
    const float x0 = F.x * w, x1 = (L.x + L.extent) * w, y = F.y * h, s = F.size * h;
    TupletCandidate c;
    c.glyphs = tuplet_number_glyphs(run, chars);
    c.x0 = x0, c.y0 = y - s / 2, c.x1 = x1, c.y1 = y;
    c.cx = (x0 + x1) / 2, c.cy = y - s / 4;
    c.known_ratio = p.kind == 1 || p.n == 2 || p.n == 4 ? 1 : 0;
    c.m = p.kind == 1 ? p.m : 3;
    c.n = p.n;
    c.shown_ratio = text.find(':') != std::string::npos ? 1 : 0;
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<TupletCandidate> numeral_word_candidates(const PagePass& pass) {
  std::vector<TupletCandidate> out;
  // The words of a ratio set word by word are that ratio's.
  const Figures figures(pass.words);
  const std::vector<std::optional<SplitRatio>> ratios = split_ratios(pass.words, figures);
  std::vector<bool> in_ratio = in_split_ratio(pass.words, ratios);
  for (std::size_t i = 0; i < ratios.size(); ++i)
    if (ratios[i] && parse_tuplet_number(ratios[i]->text()).kind != 2) in_ratio[i] = true;
  for (std::size_t i = 0; i < pass.words.size(); ++i) {
    const std::string& t = pass.words[i].text;
    if (!bare_numeral(t) || in_ratio[i]) continue;
    // A figure of a longer number ("2" of "12") is no number of its own.
    if (figures.abutting(i, false) || figures.abutting(i, true)) continue;
    const TupletNumber p = parse_tuplet_number(t);
    out.push_back(word_candidate(pass, i, {p.n, 1, 3}));
  }
  return out;
}

bool bare_numeral_word(const PagePass& pass, const TupletCandidate& c) {
  // A ratio set word by word ("2" ":" "3") opens with such a word; the
  // ratio itself is no fingering.
  return c.shown_ratio == 0 && c.word && *c.word < pass.words.size() && bare_numeral(pass.words[*c.word].text);
}

}  // namespace tolvarine::score_reader
