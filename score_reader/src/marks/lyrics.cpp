/*
 * Picks the sung text out of a page's text runs and places it syllable by syllable under the
 * notes. read_lyrics cuts the runs into words, removes doubled ones, joins single glyphs, splits
 * the words into tokens and gathers these into lines under each staff. The line filters run in a
 * fixed order, since the later ones rely on what the earlier ones removed; the lines left are
 * numbered as verses from the top. Text tokens then get their hyphens, extender and note, and at
 * the end words broken across a system are marked as continuing.
 */
#include "marks/lyrics.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "engraver/habits.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::score_reader {

namespace {
using namespace std::string_view_literals;

// Performance words set below a staff that are never sung, compared lower
// case without trailing full stops.
constexpr std::array non_lyric_words = {
    "rit"sv,        "ritard"sv,      "ritardando"sv, "riten"sv,      "ritenuto"sv,  "rall"sv,      "rallentando"sv,
    "accel"sv,      "accelerando"sv, "tempo"sv,      "cresc"sv,      "crescendo"sv, "decresc"sv,   "decrescendo"sv,
    "dim"sv,        "diminuendo"sv,  "poco"sv,       "molto"sv,      "più"sv,       "piu"sv,       "meno"sv,
    "sempre"sv,     "espress"sv,     "espressivo"sv, "legato"sv,     "ped"sv,       "morendo"sv,   "smorz"sv,
    "smorzando"sv,  "calando"sv,     "string"sv,     "stringendo"sv, "sost"sv,      "sostenuto"sv, "ten"sv,
    "tenuto"sv,     "simile"sv,      "sf"sv,         "sfz"sv,        "fz"sv,        "rfz"sv,       "mf"sv,
    "mp"sv,         "pp"sv,          "ppp"sv,        "ff"sv,         "fff"sv,       "cantabile"sv, "rubato"sv,
    "allargando"sv, "tranquillo"sv,  "marcato"sv,    "leggiero"sv,
};
// A changed list needs this number changed with it. Entries must be lower case and without a
// trailing full stop, or the lookup in filter_line cannot match them.
static_assert(non_lyric_words.size() == 53);

// Dynamics as printed, case and all.
constexpr std::array dynamic_words = {
    "f"sv,   "p"sv,   "ff"sv,  "pp"sv,  "mf"sv,  "mp"sv,   "sf"sv,   "fp"sv,   "fz"sv,   "rf"sv,   "fff"sv,
    "ppp"sv, "sff"sv, "sfz"sv, "sfp"sv, "rfz"sv, "ffff"sv, "pppp"sv, "sffz"sv, "sfpp"sv, "rinf"sv, "sfffz"sv,
};

// When clean_words joins single glyphs, one of these may overlap the glyph before it further than
// a letter may.
constexpr std::u32string_view lyric_punctuation = U",.;:!?\u2026\u2019\u201D\u00BB)'\"";
// What may follow the root letter in a chord name, tested character by character and not as whole
// suffixes.
constexpr std::u32string_view chord_characters = U"#b\u266F\u266DmMajindusgo\u00B0\u00F8+-()/0123456789ABCDEFG";

// Hyphen-minus, hyphen and en dash all separate syllables.
bool is_hyphen(char32_t c) { return c == U'-' || c == U'\u2010' || c == U'\u2013'; }

template <class List>
bool listed(const List& list, std::string_view text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

std::u32string scalars(std::string_view text) {
  std::u32string out;
  // next_scalar moves `at` forward, which is why the loop has no step of its own.
  for (std::size_t at = 0; at < text.size();) out += base::next_scalar(text, at);
  return out;
}

std::string utf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) base::append_utf8(out, c);
  return out;
}

// base is the estimated baseline. single marks a word of one character and stays set when
// clean_words adds glyphs to it, so that the next glyph can still join.
struct LyricWord {
  std::string text;
  float x0 = 0, x1 = 0, base = 0, size = 0;
  bool single = false;
};

// Numeric tokens are carried along so that filter_line can weigh them against the text. Hyphens
// and underscores have a position but leave their text empty.
enum class TokenKind : std::uint8_t { Text, Hyphen, Underscore, Numeric };

struct LyricToken {
  TokenKind kind = TokenKind::Text;
  std::string text;
  float x0 = 0, x1 = 0, base = 0, size = 0;
  bool is_text() const { return kind == TokenKind::Text; }
};

struct LyricLine {
  float y = 0;
  std::vector<LyricToken> tokens;
};

// Steps 1 and 2: the words of the runs that may be sung.
std::vector<LyricWord> run_words(const PagePrimitives& page) {
  std::vector<LyricWord> words;
  for (std::size_t r = 0; r < page.texts.size(); ++r) {
    if ((r < page.text_italic.size() && page.text_italic[r]) ||
        (r < page.text_identity.size() && page.text_identity[r]))
      continue;
    const PageText& run = page.texts[r];
    // A positive size is needed later, where tolerances scale with it and sizes are divided by one
    // another.
    if (!(run.size > 0) || base::is_blank(run.text)) continue;
    const std::u32string text = scalars(run.text);
    struct Cut {
      std::size_t start, length;
    };
    std::vector<Cut> cuts;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (base::is_white_space(text[i])) continue;
      // A cut opens at each character that starts the run or follows white space, so cuts.back()
      // exists whenever a length is counted.
      if (i == 0 || base::is_white_space(text[i - 1])) cuts.push_back({i, 0});
      ++cuts.back().length;
    }
    // The given word extents are matched by position, so they are used only when their number
    // equals the words found here. Otherwise each character gets an equal share: a box from 0.10
    // to 0.20 with 10 characters puts a word of 3, starting at character 4, at 0.14 to 0.17.
    const bool own_extents = r < page.text_words.size() && page.text_words[r].size() == cuts.size();
    const float w = run.box.width() / static_cast<float>(std::max<std::size_t>(1, text.size()));
    for (std::size_t k = 0; k < cuts.size(); ++k) {
      LyricWord word;
      word.text = utf8(std::u32string_view(text).substr(cuts[k].start, cuts[k].length));
      // Takes the baseline to lie a fifth of the size above the bottom of the box; y grows
      // downwards.
      word.base = run.box.bottom - 0.2f * run.size;
      word.size = run.size;
      word.single = cuts[k].length == 1;
      if (own_extents) {
        word.x0 = page.text_words[r][k].first, word.x1 = page.text_words[r][k].second;
      } else {
        word.x0 = run.box.left + static_cast<float>(cuts[k].start) * w;
        word.x1 = word.x0 + static_cast<float>(cuts[k].length) * w;
      }
      words.push_back(std::move(word));
    }
  }
  return words;
}

// Steps 3 to 5: words in x order, each drawn once, letter-spaced glyphs joined.
std::vector<LyricWord> clean_words(std::vector<LyricWord> words, float aspect) {
  base::sort_stable(words.begin(), words.end(),
                    [](const LyricWord& a, const LyricWord& b) { return base::total_less(a.x0, b.x0); });
  std::vector<LyricWord> kept;
  for (LyricWord& word : words) {
    bool twice = false;
    // Because the words are sorted by x0, the backward walk can end at the first one that starts
    // too far left. A second copy must have the same text and nearly the same baseline.
    for (auto k = kept.rbegin(); k != kept.rend() && word.x0 - k->x0 < 0.2f * word.size * aspect; ++k)
      if (k->text == word.text && std::fabs(k->base - word.base) < 0.05f * word.size) {
        twice = true;
        break;
      }
    if (!twice) kept.push_back(std::move(word));
  }
  std::vector<LyricWord> joined;
  for (LyricWord& word : kept) {
    if (word.single) {
      const std::u32string text = scalars(word.text);
      const bool punctuation = std::all_of(
          text.begin(), text.end(), [](char32_t c) { return lyric_punctuation.find(c) != std::u32string_view::npos; });
      // The allowed overlap in ems: punctuation may reach further back over the letter before it.
      const float t = punctuation ? 0.3f : 0.1f;
      // The nearest earlier glyph of the same line: the lines of all staves
      // interleave in x order, so the search passes over the other lines
      // (a bounded number of words back, so a page of glyphs stays linear).
      const auto scan_end = joined.rbegin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(joined.size(), 256));
      auto k = std::find_if(joined.rbegin(), scan_end, [&](const LyricWord& w) {
        const float gap = word.x0 - w.x1;
        // The gap must lie between -t and 0.04 ems. Size 0.02 at aspect 1.4 makes an em 0.028
        // wide, so a letter may start up to 0.0028 before or 0.00112 after the end of the previous
        // one.
        return w.single && std::fabs(w.base - word.base) < 0.25f * word.size &&
               std::fabs(w.size / word.size - 1) < 0.25f && -t * word.size * aspect < gap &&
               gap < 0.04f * word.size * aspect;
      });
      if (k != scan_end) {
        // The joined word keeps the base and size of its first glyph, while x1 moves on so that
        // the next glyph is measured from the new end.
        k->text += word.text;
        k->x1 = std::max(k->x1, word.x1);
        continue;
      }
    }
    joined.push_back(std::move(word));
  }
  return joined;
}

// Step 6: a word cut into hyphens, underscores and pieces.
void word_tokens(const LyricWord& word, std::vector<LyricToken>& out) {
  const std::u32string text = scalars(word.text);
  // Equal shares per character again: "la-la" from 0.10 to 0.15 gives "la" up to 0.12, a hyphen up
  // to 0.13 and "la" up to 0.15.
  const float w = (word.x1 - word.x0) / static_cast<float>(std::max<std::size_t>(1, text.size()));
  auto kind_of = [](char32_t c) { return is_hyphen(c) ? 1 : c == U'_' ? 2 : 0; };
  for (std::size_t i = 0; i < text.size();) {
    const int kind = kind_of(text[i]);
    std::size_t j = i;
    while (j < text.size() && kind_of(text[j]) == kind) ++j;
    LyricToken token;
    token.x0 = word.x0 + static_cast<float>(i) * w;
    token.x1 = word.x0 + static_cast<float>(j) * w;
    token.base = word.base, token.size = word.size;
    const std::u32string_view piece = std::u32string_view(text).substr(i, j - i);
    // Advanced here, before the branches, because a dropped piece leaves through continue and the
    // loop would otherwise read it forever.
    i = j;
    if (kind == 1) {
      token.kind = TokenKind::Hyphen;
    } else if (kind == 2) {
      token.kind = TokenKind::Underscore;
    } else {
      token.text = utf8(piece);
      // The digit test comes first, so "a2" is Numeric although it has a letter. A piece with
      // neither letters nor stray digits, such as "..." or a bare "1.", makes no token.
      if (has_stray_digit(token.text)) token.kind = TokenKind::Numeric;
      else if (std::any_of(piece.begin(), piece.end(), [](char32_t c) { return base::is_alphabetic(c); }))
        token.kind = TokenKind::Text;
      else continue;
    }
    out.push_back(std::move(token));
  }
}

float space_of(const Staff& s) { return (s.bottom - s.top) / 4; }

// Step 7: the staff a token is sung under, if any.
std::optional<std::size_t> token_staff(const PageNotation& notation, const LyricToken& t) {
  const float cx = (t.x0 + t.x1) / 2;
  std::optional<std::size_t> best;
  for (std::size_t s = 0; s < notation.staves.size(); ++s) {
    const Staff& st = notation.staves[s];
    // The token must be centred within the staff's width and have its baseline at least half a
    // space below it.
    if (!(st.x0 <= cx && cx <= st.x1) || !(t.base >= st.bottom + 0.5f * space_of(st))) continue;
    std::optional<float> limit;
    // Text may reach down to the nearest lower staff that overlaps this one sideways; with none,
    // 10 staff spaces are allowed. For a bottom of 0.14 and a space of 0.01 the baseline must be
    // at 0.145 or lower, and the top of the letters, taken as 0.7 of the size above it, must be
    // above 0.24.
    for (const Staff& o : notation.staves)
      if (o.top > st.bottom && o.x0 < st.x1 && o.x1 > st.x0 && (!limit || o.top < *limit)) limit = o.top;
    if (!(t.base - 0.7f * t.size < limit.value_or(st.bottom + 10 * space_of(st)))) continue;
    // If more than one staff qualifies, the lowest wins.
    if (!best || st.bottom > notation.staves[*best].bottom) best = s;
  }
  if (!best) return std::nullopt;
  // Text that overlaps a tablature staff in height is left out, even when a staff above it
  // qualified.
  for (const TabStaff& tab : notation.tabs)
    if (t.base > tab.top && t.base - 0.7f * t.size < tab.bottom) return std::nullopt;
  return best;
}

bool is_tempo(std::string_view text) {
  if (text.size() != 5) return false;
  std::string lower;
  for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower == "tempo";
}

// Step 8.2: numbers, performance words and small print out of a line.
void filter_line(LyricLine& line) {
  base::sort_stable(line.tokens.begin(), line.tokens.end(),
                    [](const LyricToken& a, const LyricToken& b) { return base::total_less(a.x0, b.x0); });
  const auto count = [&](TokenKind k) {
    return std::count_if(line.tokens.begin(), line.tokens.end(), [&](const LyricToken& t) { return t.kind == k; });
  };
  // Counted before the numbers are dropped, since afterwards they could no longer outweigh the
  // text. Equal counts keep the line.
  if (count(TokenKind::Text) < count(TokenKind::Numeric)) {
    line.tokens.clear();
    return;
  }
  std::vector<LyricToken> kept;
  for (LyricToken& t : line.tokens) {
    if (t.kind == TokenKind::Numeric) continue;
    if (t.is_text()) {
      std::string_view plain = t.text;
      while (!plain.empty() && plain.back() == '.') plain.remove_suffix(1);
      // The first list ignores case and trailing full stops, while the second takes the token
      // exactly as printed, so "f" is dropped and "F" is kept.
      if (listed(non_lyric_words, base::to_lower(plain)) || listed(dynamic_words, t.text)) {
        // In "a tempo" the "a" has already been kept by the time "tempo" is refused, so it is
        // taken out again.
        if (is_tempo(t.text) && !kept.empty() && kept.back().is_text() && kept.back().text == "a") kept.pop_back();
        continue;
      }
    }
    kept.push_back(std::move(t));
  }
  line.tokens = std::move(kept);
  if (line.tokens.empty()) return;
  std::vector<float> sizes;
  for (const LyricToken& t : line.tokens) sizes.push_back(t.size);
  std::sort(sizes.begin(), sizes.end());
  // The median, or the upper of the two middle sizes for an even count. Sizes 4, 10, 10 and 10
  // give 10, and the 4 is dropped as less than 5. The token that supplied the median stays, so the
  // line does not become empty here.
  const float m = sizes[sizes.size() / 2];
  std::erase_if(line.tokens, [&](const LyricToken& t) { return t.size < 0.5f * m; });
}

std::vector<std::size_t> text_token_indices(const LyricLine& line) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < line.tokens.size(); ++i)
    if (line.tokens[i].is_text()) out.push_back(i);
  return out;
}

// Step 8.3: lines that are not sung text.
void keep_lyric_lines(std::vector<LyricLine>& lines, bool close_words, float aspect) {
  std::erase_if(lines, [&](const LyricLine& line) {
    const auto texts = text_token_indices(line);
    // Lines emptied by filter_line go here too. The lines that remain have at least two text
    // tokens, which lets keep_verse_block read a first token without a test.
    if (texts.size() < 2) return true;
    std::vector<std::string_view> words;
    for (std::size_t i : texts) words.push_back(line.tokens[i].text);
    if (is_chord_line(words)) return true;
    // Tight spacing is judged for the whole line only when the engraver sets lyrics close; for the
    // others read_lyrics judges it word by word.
    if (!close_words) return false;
    int pairs = 0, tight = 0;
    for (std::size_t i = 1; i < line.tokens.size(); ++i) {
      const LyricToken &a = line.tokens[i - 1], &b = line.tokens[i];
      if (!a.is_text() || !b.is_text()) continue;
      ++pairs;
      if (b.x0 - a.x1 < 0.35f * a.size * aspect) ++tight;
    }
    // A majority of tight pairs marks running text: 2 of 3 drop the line, 1 of 2 keep it. Words
    // with a hyphen or underscore between them form no pair.
    return pairs >= 1 && tight > 0.5f * static_cast<float>(pairs);
  });
}

// Step 8.4: the verses stand one under another from near the staff down.
void keep_verse_block(std::vector<LyricLine>& lines, const Staff& staff) {
  // Expects the lines sorted from top to bottom, with none empty.
  if (lines.empty()) return;
  // When even the top line is more than 8 spaces below the staff, no line is taken as a verse.
  if (lines.front().y - staff.bottom > 8 * space_of(staff)) {
    lines.clear();
    return;
  }
  // The first wide gap ends the block and drops what lies below it. With size 0.01, lines at 0.20,
  // 0.22 and 0.25 keep the first two, since the step of 0.03 exceeds 2.5 sizes.
  std::size_t keep = 1;
  while (keep < lines.size() && lines[keep].y - lines[keep - 1].y <= 2.5f * lines[keep].tokens.front().size) ++keep;
  lines.resize(keep);
}

struct TokenMarks {
  bool hyphen_before = false, hyphen_after = false, extend = false;
};

// Step 9: the hyphens and extender around one text token.
TokenMarks token_marks(const PagePrimitives& page, const LyricLine& line, const LyricToken& t, float prev_right,
                       float next_left, float aspect) {
  // The search windows below reach this far, 0.3 ems, into the tokens on both sides of a gap.
  const float u = 0.3f * t.size * aspect;
  // A drawn hyphen has its centre between 0.1 and 0.55 sizes above the baseline and is at most 1.2
  // ems long, which keeps longer rules out.
  const float lo = t.base - 0.55f * t.size, hi = t.base - 0.1f * t.size, longest = 1.2f * t.size * aspect;
  auto hyphen_in = [&](float from, float to) {
    auto inside = [&](float x) { return from < x && x < to; };
    // A hyphen can be a typed character, a stroked line or a filled quad, so three lists are
    // searched, by the centre of the mark in x.
    for (const LyricToken& h : line.tokens)
      if (h.kind == TokenKind::Hyphen && inside((h.x0 + h.x1) / 2)) return true;
    for (const HorizontalLine& s : page.horizontal_lines)
      if (lo < s.y && s.y < hi && std::fabs(s.x_to - s.x_from) <= longest && inside((s.x_from + s.x_to) / 2))
        return true;
    for (const FracQuad& q : page.quads) {
      float x0 = q.p[0].x, x1 = x0, y0 = q.p[0].y, y1 = y0;
      for (const FracPoint& p : q.p)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      const float width = x1 - x0, height = y1 - y0, cy = (y0 + y1) / 2;
      // The shape must be flat and at least twice as wide as high; the height is multiplied by the
      // aspect to be comparable with a width.
      if (height < t.size / 6 && width >= 2 * height * aspect && width <= longest && lo < cy && cy < hi &&
          inside((x0 + x1) / 2))
        return true;
    }
    return false;
  };
  TokenMarks m;
  // With equal sizes, a mark between two text tokens is found from both sides: as hyphen_after of
  // the left one and as hyphen_before of the right one.
  m.hyphen_before = hyphen_in(prev_right - u, t.x0 + u);
  m.hyphen_after = hyphen_in(t.x1 - u, next_left + u);
  for (const LyricToken& e : line.tokens) {
    const float c = (e.x0 + e.x1) / 2;
    if (e.kind == TokenKind::Underscore && t.x1 - u < c && c < next_left + u) m.extend = true;
  }
  if (!m.extend)
    for (const HorizontalLine& s : page.horizontal_lines) {
      const float x0 = std::min(s.x_from, s.x_to), length = std::fabs(s.x_to - s.x_from);
      // A drawn extender lies within 0.2 sizes of the baseline, starts between 0.1 ems before and
      // 1 em after the token's end, and is at least 0.8 ems long.
      if (std::fabs(s.y - t.base) <= 0.2f * t.size && x0 < next_left && t.x1 - 0.1f * t.size * aspect <= x0 &&
          x0 <= t.x1 + t.size * aspect && length >= 0.8f * t.size * aspect) {
        m.extend = true;
        break;
      }
    }
  return m;
}

Syllabic syllabic_of(bool before, bool after) {
  if (before) return after ? Syllabic::Middle : Syllabic::End;
  return after ? Syllabic::Begin : Syllabic::Single;
}

bool has_hyphen_before(Syllabic s) { return s == Syllabic::Middle || s == Syllabic::End; }

// Step 11: the first syllable of a verse goes on the word its staff's
// counterpart in the previous system left open.
void continue_broken_words(const std::vector<Staff>& staves, std::vector<Syllable>& syllables) {
  // Relies on the syllables being sorted by staff, verse and x: later entries overwrite earlier
  // ones, so the last syllable of a line decides whether its word is left open.
  std::map<std::pair<std::uint64_t, std::uint8_t>, bool> line_continues;
  for (const Syllable& s : syllables)
    line_continues[{s.staff, s.verse}] = s.syllabic == Syllabic::Begin || s.syllabic == Syllabic::Middle;
  std::set<std::pair<std::uint64_t, std::uint8_t>> seen;
  for (Syllable& s : syllables) {
    if (!seen.insert({s.staff, s.verse}).second || s.staff >= staves.size()) continue;
    const std::uint64_t system = staves[s.staff].system;
    // The first system has none before it, and subtracting 1 from the unsigned 0 would wrap.
    if (system == 0) continue;
    std::size_t k = 0;
    // k is the staff's place within its system, counted from 0; the staff with the same place in
    // the system before is its counterpart.
    for (std::size_t i = 0; i < s.staff; ++i) k += staves[i].system == system;
    std::optional<std::size_t> previous;
    for (std::size_t i = 0, n = 0; i < staves.size() && !previous; ++i)
      if (staves[i].system == system - 1 && n++ == k) previous = i;
    if (!previous) continue;
    const auto open = line_continues.find({*previous, s.verse});
    if (open == line_continues.end() || !open->second) continue;
    // The syllable gains a hyphen on its left side and keeps its right side. Whether it leaves its
    // own word open does not change, so the map built above stays right.
    if (s.syllabic == Syllabic::Begin) s.syllabic = Syllabic::Middle;
    else if (s.syllabic == Syllabic::Single) s.syllabic = Syllabic::End;
  }
}

}  // namespace

// Counts the words that read as chord names and asks for more than half: "Am F G7 la" has 3 of 4,
// and 6 > 4. A single hit proves little, as a sung word like "Go" passes the letter test too. An
// empty list is no chord line.
bool is_chord_line(const std::vector<std::string_view>& words) {
  std::size_t chords = 0;
  for (std::string_view w : words) {
    if (w == "N.C.") {
      ++chords;
      continue;
    }
    const std::u32string text = scalars(w);
    if (text.empty() || text.size() > 10 || !(text[0] >= U'A' && text[0] <= U'G')) continue;
    if (std::all_of(text.begin() + 1, text.end(),
                    [](char32_t c) { return chord_characters.find(c) != std::u32string_view::npos; }))
      ++chords;
  }
  return 2 * chords > words.size();
}

// A leading verse label is skipped before digits are looked for: "1.", "2a)" and "1.Ah" have none
// left, while "12" and "a2" do. Leading digits are a label only with a full stop or bracket after
// them, with at most one lower-case letter between.
bool has_stray_digit(std::string_view text) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  while (i < text.size() && digit(text[i])) ++i;
  std::size_t label = 0;
  if (i > 0) {
    std::size_t j = i;
    if (j < text.size() && text[j] >= 'a' && text[j] <= 'z') ++j;
    if (j < text.size() && (text[j] == '.' || text[j] == ')')) label = j + 1;
  }
  const std::string_view rest = text.substr(label);
  return std::any_of(rest.begin(), rest.end(), digit);
}

std::optional<NoteRef> find_syllable_note(const std::vector<Measure>& measures, std::size_t staff, float x,
                                          float tolerance) {
  const auto bar = std::find_if(measures.begin(), measures.end(),
                                [&](const Measure& m) { return m.staff == staff && m.x0 <= x && x < m.x1; });
  if (bar == measures.end() || !bar->music) return std::nullopt;
  const MeasureMusic& music = *bar->music;
  struct Pair {
    Frac onset;
    float x = 0;
    std::size_t note = 0;
  };
  std::vector<Pair> pairs;
  for (std::size_t j = 0; j < music.notes.size() && j < music.heads.size(); ++j) {
    const NoteEvent& n = music.notes[j];
    // One entry is made per onset, placed at the head of its highest note; on equal pitch the one
    // listed first stays.
    auto p = std::find_if(pairs.begin(), pairs.end(), [&](const Pair& q) { return q.onset == n.onset; });
    if (p == pairs.end()) pairs.push_back({n.onset, music.heads[j].x, j});
    else if (n.midi > music.notes[p->note].midi) p->x = music.heads[j].x, p->note = j;
  }
  if (pairs.empty()) return std::nullopt;
  base::sort_stable(pairs.begin(), pairs.end(),
                    [](const Pair& a, const Pair& b) { return base::total_less(a.x, b.x); });
  std::size_t best = 0;
  for (std::size_t i = 1; i < pairs.size(); ++i)
    if (std::fabs(x - pairs[i].x) < std::fabs(x - pairs[best].x)) best = i;
  const float d = std::fabs(x - pairs[best].x);
  std::optional<std::size_t> neighbour;
  // The onset on the other side of x gives the spacing to judge by; before the first and after the
  // last onset there is none.
  if (x >= pairs[best].x) {
    if (best + 1 < pairs.size()) neighbour = best + 1;
  } else if (best > 0) {
    neighbour = best - 1;
  }
  // Between two onsets the syllable must lie within 40 percent of the spacing from the nearer one.
  // With heads at 0.30 and 0.40, x 0.33 goes to the first, while 0.345 is too near the middle and
  // gets no note. At the outer sides of the bar the fixed tolerance applies.
  const bool accepted = neighbour ? d <= 0.4f * std::fabs(pairs[*neighbour].x - pairs[best].x) : d < tolerance;
  if (!accepted) return std::nullopt;
  return NoteRef{static_cast<std::uint64_t>(bar - measures.begin()), pairs[best].note};
}

std::vector<Syllable> read_lyrics(const PagePrimitives& page, const PageNotation& notation) {
  std::vector<Syllable> syllables;
  if (notation.staves.empty()) return syllables;
  const float width = page.page_size[0], height = page.page_size[1];
  // Turns heights into widths; a page without a positive size is treated as square.
  const float aspect = width > 0 && height > 0 ? height / width : 1.0f;
  const bool close_words = sets_lyrics_close(notation.slur_engraver);

  std::vector<std::vector<LyricLine>> lines(notation.staves.size());
  for (const LyricWord& word : clean_words(run_words(page), aspect)) {
    std::vector<LyricToken> tokens;
    word_tokens(word, tokens);
    for (LyricToken& t : tokens) {
      const auto staff = token_staff(notation, t);
      if (!staff) continue;
      auto& staff_lines = lines[*staff];
      // A line keeps the y of its first token, so it does not drift as tokens are added.
      auto line = std::find_if(staff_lines.begin(), staff_lines.end(),
                               [&](const LyricLine& l) { return std::fabs(l.y - t.base) < 0.35f * t.size; });
      if (line == staff_lines.end()) {
        staff_lines.push_back({t.base, {}});
        line = staff_lines.end() - 1;
      }
      line->tokens.push_back(std::move(t));
    }
  }

  for (std::size_t s = 0; s < lines.size(); ++s) {
    auto& staff_lines = lines[s];
    base::sort_stable(staff_lines.begin(), staff_lines.end(),
                      [](const LyricLine& a, const LyricLine& b) { return base::total_less(a.y, b.y); });
    for (LyricLine& line : staff_lines) filter_line(line);
    keep_lyric_lines(staff_lines, close_words, aspect);
    keep_verse_block(staff_lines, notation.staves[s]);

    const Staff& staff = notation.staves[s];
    for (std::size_t m = 0; m < staff_lines.size(); ++m) {
      LyricLine& line = staff_lines[m];
      // Capped because the verse number is stored in 8 bits.
      const auto verse = static_cast<std::uint8_t>(std::min<std::size_t>(m + 1, 255));
      base::sort_stable(line.tokens.begin(), line.tokens.end(),
                        [](const LyricToken& a, const LyricToken& b) { return base::total_less(a.x0, b.x0); });
      const auto texts = text_token_indices(line);
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const LyricToken& t = line.tokens[texts[i]];
        // At the two ends of the line the staff's edges bound the search for hyphens and
        // extenders.
        const float prev_right = i > 0 ? line.tokens[texts[i - 1]].x1 : staff.x0;
        const float next_left = i + 1 < texts.size() ? line.tokens[texts[i + 1]].x0 : staff.x1;
        const TokenMarks marks = token_marks(page, line, t, prev_right, next_left, aspect);
        const float close = 0.35f * t.size * aspect;
        const bool close_before = i > 0 && !marks.hyphen_before && t.x0 - prev_right < close;
        const bool close_after = next_left - t.x1 < close;
        bool look = true;
        // Where lyrics are not set close, a word pressed against its neighbour looks like running
        // text and gets no note. A word that is close on its right side alone is still looked up
        // when a hyphen or extender follows or when it is the last of the line.
        if (close_before) look = close_words;
        else if (!(marks.hyphen_after || marks.extend || i + 1 == texts.size())) look = !(close_after && !close_words);
        std::optional<NoteRef> note;
        if (look) note = find_syllable_note(notation.measures, s, (t.x0 + t.x1) / 2, t.size * aspect);

        // Two words that found the same note, with no hyphen between them, are sung together and
        // become one syllable with a space.
        if (i > 0 && !marks.hyphen_before && !syllables.empty() && syllables.back().staff == s &&
            syllables.back().verse == verse && syllables.back().note && note && *syllables.back().note == *note) {
          Syllable& last = syllables.back();
          last.text += ' ';
          last.text += t.text;
          last.right = t.x1;
          last.extend = marks.extend;
          // The merged syllable takes its left side from what was there before and its right side
          // from the word just added.
          last.syllabic = syllabic_of(has_hyphen_before(last.syllabic), marks.hyphen_after);
          // Looked up again from the middle of the merged text, so the result may be another note
          // than the one that joined the words, or none.
          last.note = find_syllable_note(notation.measures, s, (last.left + t.x1) / 2, t.size * aspect);
          continue;
        }
        syllables.push_back({s, verse, t.text, syllabic_of(marks.hyphen_before, marks.hyphen_after), marks.extend, t.x0,
                             t.x1, t.base, note});
      }
    }
  }
  base::sort_stable(syllables.begin(), syllables.end(), [](const Syllable& a, const Syllable& b) {
    if (a.staff != b.staff) return a.staff < b.staff;
    if (a.verse != b.verse) return a.verse < b.verse;
    return base::total_less(a.left, b.left);
  });
  continue_broken_words(notation.staves, syllables);
  return syllables;
}

}  // namespace tolvarine::score_reader
