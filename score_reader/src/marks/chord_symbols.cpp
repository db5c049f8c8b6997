/*
 * Finds chord symbols on a page and parses their text. read_chord_symbols pools text characters
 * and accidental glyphs, sorts them by left edge, lets chord_words group them and gives each word
 * to parse_harmony. A parsed word survives only if most words at its height parse too, no notehead
 * covers it and a staff lies close below. It is then tied to a note, and staves with a symbol on
 * nearly every onset lose theirs at the end. parse_harmony peels the text from the front: root,
 * bass after a slash, kind prefix, then suffixes.
 */
#include "marks/chord_symbols.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "reading/chord_kinds.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::score_reader {

namespace {

constexpr char32_t kSharp = U'\u266F', kFlat = U'\u266D', kNatural = U'\u266E';
constexpr char32_t kDoubleSharp = U'\U0001D12A', kDoubleFlat = U'\U0001D12B';

bool is_root_letter(char c) { return c >= 'A' && c <= 'G'; }

// The characters deleted before a chord text is read.
bool is_dropped(char c) { return c == ' ' || c == '(' || c == ')' || c == ',' || c == '[' || c == ']'; }

// Text and music glyphs both end up here, so ASCII and Unicode signs count alike. A natural sign
// has no value, which makes read_chord_root stop at it.
std::optional<int> accidental_value(char32_t c) {
  switch (c) {
    case U'#':
    case kSharp: return 1;
    case U'b':
    case kFlat: return -1;
    case kDoubleSharp: return 2;
    case kDoubleFlat: return -2;
    default: return std::nullopt;
  }
}

// The degree whose semitone a kind's tones hold is altered, any other added.
Degree alteration(std::string_view kind, std::uint8_t value, std::int8_t alter) {
  // Semitones above the root within one octave: 5 is 7, 9 is 2, 11 is 5 and 13 is 9. Other values
  // would also get 9, so the caller must let only these four through. A kind without known tones
  // yields Add.
  const std::uint8_t semitone = value == 5 ? 7 : value == 9 ? 2 : value == 11 ? 5 : 9;
  const auto tones = chord_kind_tones(kind);
  const bool held = tones && std::find(tones->begin(), tones->end(), semitone) != tones->end();
  return {value, alter, held ? DegreeKind::Alter : DegreeKind::Add};
}

// The suffixes after the kind's prefix: sus, add, omit, no, a closing "+"
// and alterations. False when something else is left.
bool read_suffixes(std::string_view rest, ChordRead& chord) {
  using namespace std::string_view_literals;
  auto kind_is = [&](std::string_view k) { return chord.kind == k; };
  // The result has three states: none when the word is not there, false when it is there without a
  // valid degree number, true when both were consumed. "no3" appends {3, 0, Subtract}.
  auto numbered = [&](std::string_view word, DegreeKind kind) -> std::optional<bool> {
    if (!rest.starts_with(word)) return std::nullopt;
    const auto n = read_degree_number(rest.substr(word.size()));
    if (!n) return false;
    chord.degrees.push_back({n->value, 0, kind});
    rest = n->rest;
    return true;
  };
  // Each pass either consumes part of rest or returns false, so the loop ends.
  while (!rest.empty()) {
    bool sus = false;
    std::uint8_t sus_degree = 4;
    // The numbered forms are tried before the bare "sus", which would otherwise leave the digit
    // behind to fail as a suffix. A bare "sus" means the fourth.
    if (rest.starts_with("sus4"sv) || rest.starts_with("sus2"sv)) {
      sus = true, sus_degree = rest[3] == '2' ? 2 : 4;
      rest.remove_prefix(4);
    } else if (rest.starts_with("sus"sv)) {
      sus = true;
      rest.remove_prefix(3);
    }
    if (sus) {
      // Only a plain major chord has a suspended kind of its own. Any other kind is kept and its
      // third replaced: "sus2" then subtracts degree 3 and adds degree 2.
      if (kind_is("major")) {
        chord.kind = *chord_kind_constant(sus_degree == 2 ? "suspended-second" : "suspended-fourth");
      } else {
        chord.degrees.push_back({3, 0, DegreeKind::Subtract});
        chord.degrees.push_back({sus_degree, 0, DegreeKind::Add});
      }
      continue;
    }
    if (auto r = numbered("add"sv, DegreeKind::Add)) {
      if (!*r) return false;
      continue;
    }
    if (auto r = numbered("omit"sv, DegreeKind::Subtract)) {
      if (!*r) return false;
      continue;
    }
    // Matches only when "+" is all that is left. In "+5" the sign belongs to the number and is
    // read as an alteration below.
    if (rest == "+"sv) {
      if (kind_is("major")) chord.kind = *chord_kind_constant("augmented");
      else if (kind_is("dominant")) chord.kind = *chord_kind_constant("augmented-seventh");
      else if (kind_is("dominant-ninth")) chord.kind = *chord_kind_constant("augmented-ninth");
      else chord.degrees.push_back({5, 1, DegreeKind::Alter});
      rest.remove_prefix(1);
      continue;
    }
    if (auto r = numbered("no"sv, DegreeKind::Subtract)) {
      if (!*r) return false;
      continue;
    }
    const char sign = rest.front();
    // Here "+" raises and "-" lowers. "#9b13" takes two passes: 9 with +1, then 13 with -1.
    if (sign != '#' && sign != '+' && sign != '-' && sign != 'b') return false;
    const auto n = read_degree_number(rest.substr(1));
    if (!n || (n->value != 5 && n->value != 9 && n->value != 11 && n->value != 13)) return false;
    chord.degrees.push_back(alteration(chord.kind.view(), n->value, sign == '#' || sign == '+' ? 1 : -1));
    rest = n->rest;
  }
  return true;
}

// ---------------------------------------------------------------------------
// The page's characters, words and their places.

struct ChordChar {
  char32_t code = 0;
  float x0 = 0, x1 = 0, y = 0;
  float size = 0;  // width-relative; 0 for symbols
  bool symbol = false;
  bool triangle = false;
};

// A word's say on whether the text at its height is a line of chord symbols.
struct LineVote {
  float y = 0;
  bool parses = false;
};

struct Span {
  float x0 = 0, x1 = 0, y = 0;
};

// Spreads the letters of each word evenly over its width: "Am7" from 0.10 to 0.13 gives three
// characters 0.01 wide. They share the lower edge of the run's box as y.
void text_chars(const PagePrimitives& page, float aspect, std::vector<ChordChar>& out) {
  for (std::size_t r = 0; r < page.texts.size(); ++r) {
    if (r < page.text_identity.size() && page.text_identity[r]) continue;
    const PageText& run = page.texts[r];
    std::vector<std::u32string> words;
    bool in_word = false;
    for (std::size_t at = 0; at < run.text.size();) {
      const char32_t c = base::next_scalar(run.text, at);
      if (base::is_white_space(c)) {
        in_word = false;
        continue;
      }
      if (!in_word) words.emplace_back();
      in_word = true;
      words.back() += c;
    }
    // Word extents are used only if their number equals the words split here; otherwise the
    // indices would not correspond, and each word falls back to the box of the whole run.
    const bool own_extents = r < page.text_words.size() && page.text_words[r].size() == words.size();
    for (std::size_t w = 0; w < words.size(); ++w) {
      const float x0 = own_extents ? page.text_words[r][w].first : run.box.left;
      const float x1 = own_extents ? page.text_words[r][w].second : run.box.right;
      const float n = static_cast<float>(std::max<std::size_t>(1, words[w].size()));
      for (std::size_t i = 0; i < words[w].size(); ++i)
        out.push_back({words[w][i], x0 + (x1 - x0) * static_cast<float>(i) / n,
                       x0 + (x1 - x0) * static_cast<float>(i + 1) / n, run.box.bottom, run.size * aspect});
    }
  }
}

void symbol_chars(const PagePrimitives& page, std::span<const PageSymbol> symbols, std::vector<ChordChar>& out) {
  for (const PageSymbol& s : symbols) {
    if (s.symbol.kind != SymbolKind::Accidental || s.glyph >= page.glyphs.size()) continue;
    char32_t code = 0;
    // The continue in the default case moves on to the next symbol, so accidentals other than
    // sharp, flat and natural are left out.
    switch (s.symbol.accidental) {
      case AccidentalKind::Sharp: code = kSharp; break;
      case AccidentalKind::Flat: code = kFlat; break;
      case AccidentalKind::Natural: code = kNatural; break;
      default: continue;
    }
    const TextGlyph& g = page.glyphs[s.glyph];
    out.push_back({code, g.x, g.x + g.extent, g.y, 0, true, false});
  }
}

// Degree sign, slashed o and the two triangle characters; joins lets these be up to 1.4 times the
// first character's size instead of 1.05.
bool is_wide_sign(char32_t c) { return c == U'\u00B0' || c == U'\u00F8' || c == U'\u0394' || c == U'\u2206'; }

// Whether C joins the word started by S.
bool joins(const ChordChar& s, const ChordChar& c, float right, float aspect) {
  // A slight overlap with the word so far is allowed, up to 0.15 of the first character's size.
  if (c.x0 < right - 0.15f * s.size) return false;
  // Accidental glyphs may sit a full size off the line, text only 0.6. Sizes are relative to the
  // page width, so they are divided by aspect before being compared with heights.
  const float t = c.symbol ? s.size : 0.6f * s.size;
  const float dy = c.y - s.y;
  if (!(std::fabs(dy) <= t / aspect)) return false;
  // Symbols have size 0 and always meet this limit.
  if (!(c.size <= (is_wide_sign(c.code) ? 1.4f : 1.05f) * s.size)) return false;
  // Small text may be raised but not lowered: below 0.6 of the first size it must stay near the
  // baseline or lie above it. y grows downwards, so c.y < s.y means higher.
  if (!c.symbol && !(c.size >= 0.6f * s.size || std::fabs(dy) <= 0.1f * s.size / aspect || c.y < s.y)) return false;
  if (c.triangle) {
    const float w = c.x1 - c.x0;
    if (!(dy < -0.3f * s.size / aspect) || !(0.3f * s.size <= w && w <= s.size)) return false;
  }
  return true;
}

// Needs chars sorted by left edge. Each word grows from its first text character, and that
// character, not the latest one, sets the line and size the others are held to. Accidental glyphs
// never start a word.
std::vector<std::vector<std::size_t>> chord_words(const std::vector<ChordChar>& chars, float aspect) {
  std::vector<std::vector<std::size_t>> words;
  std::vector<bool> taken(chars.size(), false);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (taken[i] || chars[i].symbol) continue;
    const ChordChar& s = chars[i];
    taken[i] = true;
    float right = s.x1;
    std::vector<std::size_t> word{i};
    for (std::size_t j = i + 1; j < chars.size(); ++j) {
      if (taken[j]) continue;
      const ChordChar& c = chars[j];
      // Later characters start even further right, so nothing after this one can close the gap.
      // This holds only because of the sort.
      if (c.x0 > right + 0.3f * s.size) break;
      // A character that does not fit is passed over without ending the word, and stays free for
      // another. Lines of text that overlap in x are separated this way.
      if (!joins(s, c, right, aspect)) continue;
      taken[j] = true;
      right = c.x1;
      word.push_back(j);
    }
    words.push_back(std::move(word));
  }
  return words;
}

// A word without a letter or digit, such as a dash, has no vote and cannot outweigh the chord
// symbols beside it.
bool votes(char32_t c) {
  return (c < 0x80 && std::isalnum(static_cast<unsigned char>(c))) || base::is_alphabetic(c) ||
         base::is_letter_or_digit(c);
}

float staff_height(const Staff& s) { return s.bottom - s.top; }

// Takes the nearest staff whose top is below the point by at most 1.25 staff heights.
std::optional<std::size_t> chord_staff(const std::vector<Staff>& staves, float x, float y) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < staves.size(); ++i) {
    const Staff& s = staves[i];
    if (!(s.x0 <= x && x <= s.x1 + 0.01f) || !(y < s.top) || !(s.top - y <= 1.25f * staff_height(s))) continue;
    if (!best || s.top - y < staves[*best].top - y) best = i;
  }
  if (!best) return std::nullopt;
  // Text closer to the bottom of a staff above belongs to that staff and is refused. With the
  // lower staff 0.04 away and an upper one 0.03 away the result is none; equal distances keep the
  // lower staff.
  const float below = staves[*best].top - y;
  for (const Staff& s : staves)
    if (y >= s.bottom && y - s.bottom < below && s.x0 - 0.01f <= x && x <= s.x1 + 0.01f) return std::nullopt;
  return best;
}

std::optional<NoteRef> chord_note(const PageNotation& notation, std::size_t staff, float x, float aspect) {
  const float space = aspect * staff_height(notation.staves[staff]) / 4;
  for (std::size_t m = 0; m < notation.measures.size(); ++m) {
    const Measure& bar = notation.measures[m];
    // The first measure that fits wins. The half space of slack takes in a symbol that starts
    // slightly left of its measure, unless an earlier measure in the list already covers that
    // point.
    if (bar.staff != staff || !(bar.x0 - 0.5f * space <= x && x < bar.x1)) continue;
    if (!bar.music || bar.music->heads.empty()) return std::nullopt;
    const MeasureMusic& music = *bar.music;
    const float target = x + 0.6f * space;
    std::optional<std::size_t> nearest;
    float distance = 0;
    for (std::size_t i = 0; i < music.heads.size() && i < music.notes.size(); ++i) {
      const float d = std::fabs(music.heads[i].x - target);
      // Looks for the head closest to a point 0.6 of a space right of the symbol's left edge, and
      // ignores heads 1.5 spaces or more away.
      if (d < 1.5f * space && (!nearest || d < distance)) nearest = i, distance = d;
    }
    if (!nearest) return std::nullopt;
    // Returns the first note with the same onset, so every head of a chord leads to the same
    // reference.
    for (std::size_t j = 0; j < music.notes.size(); ++j)
      if (music.notes[j].onset == music.notes[*nearest].onset) return NoteRef{m, j};
    return std::nullopt;
  }
  return std::nullopt;
}

// Symbols over nine tenths of a staff's onsets are the staff's own text (a
// lyric line of letters, say), not chord symbols.
void drop_chords_on_crowded_staves(const PageNotation& notation, std::vector<ChordSymbol>& chords) {
  std::vector<std::uint64_t> staves;
  for (const ChordSymbol& c : chords) staves.push_back(c.staff);
  std::sort(staves.begin(), staves.end());
  staves.erase(std::unique(staves.begin(), staves.end()), staves.end());
  for (std::uint64_t staff : staves) {
    // Only symbols tied to a note count towards the limit, and fewer than four are too few to
    // judge a staff by.
    const auto noted = std::count_if(chords.begin(), chords.end(),
                                     [&](const ChordSymbol& c) { return c.staff == staff && c.note; });
    if (noted < 4) continue;
    std::uint64_t onsets = 0;
    for (const Measure& m : notation.measures) {
      if (m.staff != staff || !m.music) continue;
      // Notes with the same onset count once, provided they are adjacent in the list.
      for (std::size_t i = 0; i < m.music->notes.size(); ++i)
        if (i == 0 || !(m.music->notes[i].onset == m.music->notes[i - 1].onset)) ++onsets;
    }
    // The nine tenths are tested in whole numbers: 9 symbols over 10 onsets compare 90 with 90 and
    // go, 8 compare 80 with 90 and stay. Symbols without a note are removed as well.
    if (static_cast<std::uint64_t>(noted) * 10 >= onsets * 9)
      std::erase_if(chords, [&](const ChordSymbol& c) { return c.staff == staff; });
  }
}

}  // namespace

std::string normalize_chord_text(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    // next_scalar moves at past the character, so start to at covers its original bytes and other
    // characters are copied unchanged.
    const char32_t c = base::next_scalar(text, at);
    if (c < 0x80 && is_dropped(static_cast<char>(c))) continue;
    if (c == U'\u2212') out += '-';
    else out.append(text.substr(start, at - start));
  }
  return out;
}

std::string ascii_accidentals(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const char32_t c = base::next_scalar(text, at);
    if (c == kFlat) out += 'b';
    else if (c == kSharp) out += '#';
    else out.append(text.substr(start, at - start));
  }
  return out;
}

// rest is a view into the caller's text and must not outlive it. "Bb7" gives B with -1 and "7".
std::optional<ChordRoot> read_chord_root(std::string_view text) {
  if (text.empty() || !is_root_letter(text.front())) return std::nullopt;
  int alter = 0;
  std::size_t at = 1;
  while (at < text.size()) {
    // Decoding advances a copy, so a character that is no accidental stays at the front of rest.
    std::size_t next = at;
    const auto v = accidental_value(base::next_scalar(text, next));
    if (!v) break;
    alter += *v;
    // An alteration a signed byte cannot hold is no pitch.
    if (std::abs(alter) > std::numeric_limits<std::int8_t>::max()) return std::nullopt;
    at = next;
  }
  return ChordRoot{{static_cast<char32_t>(text.front()), static_cast<std::int8_t>(alter)}, text.substr(at)};
}

std::optional<DegreeNumber> read_degree_number(std::string_view text) {
  std::size_t n = 0;
  unsigned value = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') {
    // The cap at 100 stops a long run of digits from overflowing while keeping it out of range.
    // All digits are consumed first, so "135" is refused and not read as 13 followed by 5.
    value = std::min(100u, value * 10 + static_cast<unsigned>(text[n] - '0'));
    ++n;
  }
  if (n == 0 || value < 2 || value > 13) return std::nullopt;
  return DegreeNumber{static_cast<std::uint8_t>(value), text.substr(n)};
}

// Everything after the root must be understood, or the whole text is refused. The views below
// point into normal, which therefore has to stay unchanged until the end.
std::optional<ChordRead> parse_harmony(std::string_view text) {
  // A bracket right after the root letter opens the degrees, so "C(b9)" is
  // C with a flat ninth, not C flat: the root takes no accidentals then.
  std::size_t letter = 0;
  while (letter < text.size() && is_dropped(text[letter])) ++letter;
  const bool bracketed = letter + 1 < text.size() && (text[letter + 1] == '(' || text[letter + 1] == '[');
  const std::string normal = normalize_chord_text(text);
  // Normalizing turns "C(b9)" into "Cb9", so the bracket must be noticed beforehand. The root then
  // sees only "C", and "b9" is left for the suffixes.
  auto root = read_chord_root(bracketed ? std::string_view(normal).substr(0, 1) : std::string_view(normal));
  if (!root) return std::nullopt;
  std::string_view rest = bracketed ? std::string_view(normal).substr(1) : root->rest;
  // Keeps words such as "Do" from being read as a D chord. A D with an accidental is not affected.
  if (root->pitch.step == U'D' && root->pitch.alter == 0 && rest.starts_with('o')) return std::nullopt;

  ChordRead chord;
  chord.root = root->pitch;
  const std::size_t slash = rest.find('/');
  // A slash is a bass separator only before a letter A to G. In "C6/9" it stays in the text for
  // the kind to deal with.
  if (slash != std::string_view::npos && slash + 1 < rest.size() && is_root_letter(rest[slash + 1])) {
    const auto bass = read_chord_root(rest.substr(slash + 1));
    // The bass must reach the end of the text, so nothing may follow its accidentals.
    if (!bass || !bass->rest.empty()) return std::nullopt;
    chord.bass = bass->pitch;
    rest = rest.substr(0, slash);
  }
  chord.text = ascii_accidentals(rest);
  std::string_view remainder = chord.text;
  // Without a matching prefix the chord is major, and the whole text goes to read_suffixes. An
  // empty text thus makes "C" a plain major chord.
  if (const auto prefix = match_kind_prefix(chord.text)) {
    chord.kind = prefix->kind;
    if (prefix->implied_add) chord.degrees.push_back({*prefix->implied_add, 0, DegreeKind::Add});
    remainder.remove_prefix(prefix->length);
  } else {
    chord.kind = *chord_kind_constant("major");
  }
  if (!read_suffixes(remainder, chord)) return std::nullopt;
  return chord;
}

std::vector<ChordSymbol> read_chord_symbols(const PagePrimitives& page, std::span<const PageSymbol> symbols,
                                            const PageNotation& notation) {
  std::vector<ChordSymbol> chords;
  if (notation.staves.empty()) return chords;
  const float width = page.page_size[0], height = page.page_size[1];
  const float aspect = width > 0 && height > 0 ? height / width : 1.0f;

  std::vector<ChordChar> chars;
  text_chars(page, aspect, chars);
  symbol_chars(page, symbols, chars);
  // chord_words relies on this order. The sort is stable, so characters with equal left edges keep
  // their order, text before accidental glyphs.
  base::sort_stable(chars.begin(), chars.end(),
                    [](const ChordChar& a, const ChordChar& b) { return base::total_less(a.x0, b.x0); });
  const auto words = chord_words(chars, aspect);

  struct Word {
    std::string text;
    std::optional<ChordRead> chord;
  };
  std::vector<Word> read(words.size());
  std::vector<LineVote> line_votes;
  // All words are parsed and have voted before any is accepted, because the test below needs the
  // votes of the complete line.
  for (std::size_t w = 0; w < words.size(); ++w) {
    bool voting = false;
    for (std::size_t i : words[w]) {
      base::append_utf8(read[w].text, chars[i].code);
      voting = voting || votes(chars[i].code);
    }
    read[w].chord = parse_harmony(read[w].text);
    const ChordChar& first = chars[words[w].front()];
    if (voting) line_votes.push_back({first.y, read[w].chord.has_value()});
  }
  std::vector<Span> heads;
  for (const PageSymbol& s : symbols)
    if (s.symbol.kind == SymbolKind::Head && s.glyph < page.glyphs.size()) {
      const TextGlyph& g = page.glyphs[s.glyph];
      heads.push_back({g.x, g.x + g.extent, g.y});
    }

  for (std::size_t w = 0; w < words.size(); ++w) {
    if (!read[w].chord) continue;
    const ChordChar& first = chars[words[w].front()];
    const ChordChar& last = chars[words[w].back()];
    // The em size is relative to the width; dividing by aspect gives a height that can be compared
    // with y.
    const float x = first.x0, y = first.y, h = first.size / aspect;
    int parsing = 0, other = 0;
    for (const LineVote& v : line_votes)
      if (std::fabs(v.y - y) < 0.3f * h) (v.parses ? parsing : other) += 1;
    // A tie is refused too. The word's own vote is among those counted, so a lone "A" beside two
    // ordinary words loses 1 to 2, while a chord alone on its line passes 1 to 0.
    if (parsing <= other) continue;
    // A head drawn over the word: its centre inside the word's em box, which
    // runs up from y (the box's lower edge) by one font size. Heads below
    // that edge are the notes the symbol stands over.
    if (std::any_of(heads.begin(), heads.end(),
                    [&](const Span& s) { return last.x1 > s.x0 && x < s.x1 && y - h < s.y && s.y < y; }))
      continue;
    const auto staff = chord_staff(notation.staves, x, y);
    if (!staff) continue;
    // Moving the chord out is possible because each word is visited once and its parse is not used
    // again.
    chords.push_back({*staff, x, y, std::move(*read[w].chord), chord_note(notation, *staff, x, aspect)});
  }
  // Has to run last, since it compares each staff's total of symbols with its onsets.
  drop_chords_on_crowded_staves(notation, chords);
  return chords;
}

}  // namespace tolvarine::score_reader
