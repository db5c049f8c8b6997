/*
 * Turns a page's text runs and its single letter or digit glyphs into one list of words in page
 * points, and answers two questions about a word's neighbours on its line. Runs come first, each
 * split at white space, and then the glyphs, so the list is in source order, not in reading order.
 * Both kinds get a comparable size and a baseline, because the neighbour tests at the end measure
 * everything against those two values.
 */
#include "page/page_words.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::score_reader {
namespace {

// A run of several words takes each word's extent from the page reader when
// it has one per word: a run may space its words far apart (LilyPond sets two
// tuplet numbers as one run), so shares of the run's width by character count
// are only the fallback.
void run_words(const PageText& run, const std::vector<std::pair<float, float>>* extents, std::uint8_t italic,
               std::uint32_t font, float w, float h, std::vector<PageWord>& out) {
  const std::string_view trimmed = base::trim(run.text);
  if (trimmed.empty()) return;
  // Page fractions become points here. The baseline is estimated at a fifth of the font size above
  // the box's bottom: for a bottom at 100 and size 10 it is 98.
  const float x0 = run.box.left * w, x1 = run.box.right * w, y0 = run.box.top * h, y1 = run.box.bottom * h;
  const float size = run.size * h, baseline = y1 - 0.2f * size;
  struct Piece {
    std::size_t from, to;  // bytes
    std::size_t chars;
  };
  std::vector<Piece> pieces;
  std::size_t leading = 0;
  bool in_leading = true;
  std::size_t pos = 0;
  std::optional<Piece> open;
  const std::string_view text = run.text;
  while (pos < text.size()) {
    const std::size_t at = pos;
    const char32_t c = base::next_scalar(text, pos);
    if (base::is_white_space(c)) {
      if (in_leading) ++leading;
      if (open) pieces.push_back(*open), open.reset();
      continue;
    }
    in_leading = false;
    if (!open) open = Piece{at, pos, 0};
    // `pos` already stands past the scalar just read, so `to` is an exclusive byte end even after
    // a multi-byte character. Bytes cut the text; `chars` counts scalars for the width shares.
    open->to = pos;
    ++open->chars;
  }
  if (open) pieces.push_back(*open);
  // A lone word takes the run's whole box and ignores any measured extent; only this case sets
  // `whole_run`.
  if (pieces.size() == 1) {
    out.push_back({std::nullopt, std::string(trimmed), 0, x0, y0, x1, y1, size, baseline, 1, italic, font});
    return;
  }
  const float n = static_cast<float>(std::max<std::size_t>(base::count_scalars(text), 1));
  float at = static_cast<float>(leading);
  // Extents are matched to words by position, so they are used only when the counts agree.
  const bool measured = extents && extents->size() == pieces.size();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    const float c = static_cast<float>(p.chars);
    // For " ab cd", with n 6 and one leading space, "ab" gets 1/6 to 3/6 of the width and "cd" 4/6
    // to 6/6.
    const float a = measured ? (*extents)[i].first * w : x0 + (x1 - x0) * at / n;
    const float b = measured ? (*extents)[i].second * w : x0 + (x1 - x0) * (at + c) / n;
    out.push_back({std::nullopt, std::string(text.substr(p.from, p.to - p.from)), 0, a, y0, b, y1, size, baseline, 0,
                   italic, font});
    at += c + 1;
  }
}

bool ascii_letter_or_digit(std::uint32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::vector<PageWord> page_words(const PagePrimitives& page, float w, float h) {
  std::vector<PageWord> out;
  // The per-run lists may be shorter than `texts`; a run past their end gets no extents, no italic
  // and font 0.
  for (std::size_t k = 0; k < page.texts.size(); ++k)
    run_words(page.texts[k], k < page.text_words.size() ? &page.text_words[k] : nullptr,
              k < page.text_italic.size() ? page.text_italic[k] : 0, k < page.text_font.size() ? page.text_font[k] : 0,
              w, h, out);
  for (std::size_t j = 0; j < page.glyphs.size(); ++j) {
    const TextGlyph& g = page.glyphs[j];
    if (g.unicode == kNoUnicode || !ascii_letter_or_digit(g.unicode)) continue;
    const float x = g.x * w, y = g.y * h, s = g.size * h;
    const bool digit = g.unicode >= '0' && g.unicode <= '9';
    const MusicFontFamily family = digit ? classify_music_font(g.font) : MusicFontFamily::Other;
    const bool small_digits = family == MusicFontFamily::Legacy || family == MusicFontFamily::Feta;
    // With s 20, a Legacy or Feta digit is 10 high with size about 13.9; any other glyph is 15
    // high and keeps size 20.
    const float cap = small_digits ? 0.5f * s : 0.75f * s;
    const float size = small_digits ? cap / 0.72f : s;
    out.push_back({j, std::string(1, static_cast<char>(g.unicode)), 0, x, y - cap, x + g.extent * w, y, size, y, 0, 0});
  }
  return out;
}

namespace {

// A word of `word`'s size on its baseline, `gap` from it.
bool neighbour(const PageWord& word, const PageWord& w, float gap) {
  // Tolerances scale with `word`: at size 10 the baselines differ by less than 2, the sizes by
  // less than 2, and the gap is 0 to 10. Overlapping words give a negative gap and fail. The
  // address test excludes the word itself when it is an element of the span.
  return &w != &word && std::fabs(w.baseline - word.baseline) < 0.2f * word.size && gap >= 0 && gap <= word.size &&
         std::fabs(w.size - word.size) < 0.2f * word.size;
}

}  // namespace

// `last` is a set of characters, not a suffix: a word to the left matches when its final byte is
// any one of them.
bool after_word_ending(std::span<const PageWord> words, const PageWord& word, std::string_view last) {
  return std::any_of(words.begin(), words.end(), [&](const PageWord& w) {
    return !w.text.empty() && last.find(w.text.back()) != std::string_view::npos && neighbour(word, w, word.x0 - w.x1);
  });
}

bool before_digit_word(std::span<const PageWord> words, const PageWord& word) {
  return std::any_of(words.begin(), words.end(), [&](const PageWord& w) {
    return !w.text.empty() && w.text.front() >= '0' && w.text.front() <= '9' && neighbour(word, w, w.x0 - word.x1);
  });
}

}  // namespace tolvarine::score_reader
