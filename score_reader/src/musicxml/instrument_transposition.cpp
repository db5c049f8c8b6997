/*
 * Works out from a part's name how its instrument transposes. The name is split into lower-case
 * words, which then run through rules in a fixed order where the first match returns, so specific
 * names stand before the families whose words they share. Clarinet, trumpet, horn and cornet also
 * need a key, which is read from the words and looked up in a table. A name that no rule knows
 * counts as concert pitch, while a known family without a usable key is unresolved.
 */
#include "tolvarine/score_reader/musicxml/instrument_transposition.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::score_reader {
namespace {

using Tag = NameTransposition::Tag;
using Words = std::vector<std::string>;
using List = std::initializer_list<std::string_view>;

// Octaves are kept apart from the interval: a tenor saxophone is -1, -2, -1, which is 2 semitones
// plus an octave, 14 in all, downwards. The casts need values that fit in eight bits.
NameTransposition known(int diatonic, int chromatic, int octave) {
  return {Tag::Known, static_cast<std::int8_t>(diatonic), static_cast<std::int8_t>(chromatic),
          static_cast<std::int8_t>(octave)};
}
constexpr NameTransposition kConcert{};
// Differs from kConcert by its tag alone if the intervals are zero in both, so callers must look
// at the tag before using the numbers.
constexpr NameTransposition kUnresolved{Tag::Unresolved, 0, 0, 0};

// Compares whole words, so "cor" is not found in "corno" and each spelling needs its own list
// entry.
bool has(const Words& words, std::string_view w) { return std::find(words.begin(), words.end(), w) != words.end(); }
template <typename L>
bool has_in(const Words& words, const L& list) {
  return std::any_of(list.begin(), list.end(), [&](std::string_view w) { return has(words, w); });
}
bool has_any(const Words& words, List list) { return has_in(words, list); }

// The search goes on behind the inserted text, so a replacement is not scanned again. The text to
// find must not be empty, as an empty string matches at every position.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

constexpr auto kClarinet = std::to_array<std::string_view>({"clarinet", "clarinets", "clarinetto", "clarinetti",
                                                            "clarinette", "clarinettes", "clarinete", "clarinetes",
                                                            "klarinette", "klarinetten", "cl", "clar", "clt", "klar"});
constexpr auto kTrumpet = std::to_array<std::string_view>({"trumpet", "trumpets", "trompet", "trompetten", "tromba",
                                                           "trombe", "trompete", "trompeten", "trompette", "trompettes",
                                                           "tpt", "tpts", "trp", "trpt"});
constexpr auto kHorn = std::to_array<std::string_view>({"horn", "horns", "corno", "corni", "cor", "cors", "hn", "hns",
                                                        "hr", "waldhorn", "hörner", "hörn", "trompa", "trompas"});
constexpr auto kCornet = std::to_array<std::string_view>({"cornet", "cornets", "kornett", "cnt"});
constexpr auto kFlute = std::to_array<std::string_view>({"fl", "flöte", "flauto", "flute"});

// The values index by_family in family_in_key, so their order must stay that of the table's
// columns.
enum class Family { Clarinet, Trumpet, Horn, Cornet };

NameTransposition saxophone(const Words& words) {
  struct Voice {
    std::string_view word;
    int d, c, o;
  };
  constexpr std::array<Voice, 14> voices{{{"sopranino", 2, 3, 0},
                                          {"soprano", -1, -2, 0},
                                          {"alto", -5, -9, 0},
                                          {"alt", -5, -9, 0},
                                          {"tenor", -1, -2, -1},
                                          {"baritone", -5, -9, -1},
                                          {"bariton", -5, -9, -1},
                                          {"bass", -1, -2, -2},
                                          {"s", -1, -2, 0},
                                          {"a", -5, -9, 0},
                                          {"t", -1, -2, -1},
                                          {"ten", -1, -2, -1},
                                          {"bar", -5, -9, -1},
                                          {"bari", -5, -9, -1}}};
  // The order of the table decides, not the order of the words: a name with both "alto" and "bass"
  // is read as alto.
  for (const Voice& v : voices)
    if (has(words, v.word)) return known(v.d, v.c, v.o);
  return kUnresolved;
}

// Clarinet, trumpet, horn and cornet by the pitch class of their key (C = 0).
NameTransposition family_in_key(Family family, int pitch_class) {
  using T = std::array<int, 3>;
  struct Row {
    int key;
    std::array<std::optional<T>, 4> by_family;
  };
  static const std::array<Row, 8> table{{
      {2, {T{1, 2, 0}, T{1, 2, 0}, T{-6, -10, 0}, std::nullopt}},
      {3, {T{2, 3, 0}, T{2, 3, 0}, T{-5, -9, 0}, T{2, 3, 0}}},
      {4, {std::nullopt, T{2, 4, 0}, T{-5, -8, 0}, std::nullopt}},
      {5, {std::nullopt, T{3, 5, 0}, T{-4, -7, 0}, std::nullopt}},
      {7, {std::nullopt, std::nullopt, T{-3, -5, 0}, std::nullopt}},
      {8, {std::nullopt, std::nullopt, T{-2, -4, 0}, std::nullopt}},
      {9, {T{-2, -3, 0}, T{-2, -3, 0}, T{-2, -3, 0}, T{-2, -3, 0}}},
      {10, {T{-1, -2, 0}, T{-1, -2, 0}, std::nullopt, T{-1, -2, 0}}},
  }};
  // C has no row in the table and is settled here: concert pitch for three families, unresolved
  // for the horn.
  if (pitch_class == 0) return family == Family::Horn ? kUnresolved : kConcert;
  for (const Row& row : table) {
    if (row.key != pitch_class) continue;
    // An empty cell means that this family is not resolved in this key, such as a cornet in D.
    const auto& t = row.by_family[static_cast<std::size_t>(family)];
    return t ? known((*t)[0], (*t)[1], (*t)[2]) : kUnresolved;
  }
  return kUnresolved;
}

// The key is the word after "in" or "en", or else the first word. "Trumpet in D" gives "d", pitch
// class 2 and so 1, 2, 0; "Bb Clarinet" gives "bb", pitch class 10 and so -1, -2, 0.
NameTransposition with_key(Family family, const Words& words, std::string_view name) {
  const bool german = has_any(
      words, {"klar", "kornett", "hörner", "trompete", "waldhorn", "trompeten", "klarinette", "klarinetten"});
  // "B. Clarinet" means a bass clarinet, not one in B. The raw name is needed because name_words
  // drops the dot. German names are left out, since there "b" is a key.
  bool b_dot = false;
  if (!german) b_dot = base::to_lower(base::trim_start(name)).starts_with("b.") && words.size() == 2;
  // Returns before any key is read, so a bass clarinet gets the same result whatever key its name
  // gives.
  if (family == Family::Clarinet &&
      (has_any(words, {"bas", "bass", "bajo", "basso", "basse", "bassklarinette"}) || b_dot))
    return known(-1, -2, -1);
  std::string_view key_word;
  const auto in = std::find_if(words.begin(), words.end(), [](const std::string& w) { return w == "in" || w == "en"; });
  if (in != words.end()) {
    // Also keeps the next line from reading past the last word.
    if (in + 1 == words.end()) return kUnresolved;
    key_word = *(in + 1);
  } else {
    // A bare family name such as "Horn 2" has one word left once its number is dropped, and so no
    // key.
    if (words.size() < 2) return kUnresolved;
    key_word = words.front();
  }
  const std::optional<std::uint8_t> pitch = parse_key_name(key_word, german);
  return pitch ? family_in_key(family, *pitch) : kUnresolved;
}

}  // namespace

std::vector<std::string> name_words(std::string_view name) {
  // Lower case must come first, because the replacements below and the word lists of the rules are
  // in lower case.
  std::string text = base::to_lower(name);
  replace_all(text, "\u266D", "b");
  replace_all(text, "\u266F", "#");
  replace_all(text, "-flat", "b");
  // Has to run before the split at white space: "B flat" becomes "bb" and stays one word, which
  // the key lookup can read.
  replace_all(text, " flat", "b");
  replace_all(text, "-sharp", "#");
  std::vector<std::string> pieces(1);
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = base::next_scalar(text, pos);
    if (base::is_white_space(c) || c == U'(' || c == U')' || c == U',' || c == U'.' || c == U'/') {
      // A run of separators opens just one new piece. A separator at the end can leave an empty
      // last piece, which the loop below drops.
      if (!pieces.back().empty()) pieces.emplace_back();
    } else {
      // Copies all bytes of the character, so letters such as "ö" stay whole.
      pieces.back().append(text, start, pos - start);
    }
  }
  std::vector<std::string> words;
  // Digits at the end are cut for good, so "horn2" becomes "horn". Digits at the front are skipped
  // only for the test: "2nd" leaves "nd" and is dropped as numbering, but a word that is kept
  // retains them.
  for (std::string& piece : pieces) {
    while (!piece.empty() && piece.back() >= '0' && piece.back() <= '9') piece.pop_back();
    std::string_view rest = piece;
    while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') rest.remove_prefix(1);
    if (rest.empty() || rest == "i" || rest == "ii" || rest == "iii" || rest == "iv" || rest == "st" || rest == "nd" ||
        rest == "rd" || rest == "th")
      continue;
    words.push_back(std::move(piece));
  }
  return words;
}

// Gives a pitch class from 0 to 11, or nothing if any part of the word is left unread. The word
// must already be in lower case.
std::optional<std::uint8_t> parse_key_name(std::string_view word, bool german) {
  if (word.empty()) return std::nullopt;
  // A lone "b" is B flat in German names and is refused elsewhere, rather than read as B natural.
  // "bb" goes on to the roots below.
  if (word == "b") return german ? std::optional<std::uint8_t>(10) : std::nullopt;
  struct Whole {
    std::string_view word;
    std::uint8_t pc;
  };
  constexpr std::array<Whole, 8> wholes{
      {{"h", 11}, {"es", 3}, {"as", 8}, {"des", 1}, {"ges", 6}, {"ces", 11}, {"fis", 6}, {"cis", 1}}};
  // These must be tried before the roots: "es" would match root "e" and fail on the leftover "s".
  for (const Whole& w : wholes)
    if (word == w.word) return w.pc;
  struct Root {
    std::string_view prefix;
    int pc;
  };
  constexpr std::array<Root, 14> roots{{{"do", 0},
                                        {"re", 2},
                                        {"mi", 4},
                                        {"fa", 5},
                                        {"sol", 7},
                                        {"la", 9},
                                        {"si", 11},
                                        {"a", 9},
                                        {"b", 11},
                                        {"c", 0},
                                        {"d", 2},
                                        {"e", 4},
                                        {"f", 5},
                                        {"g", 7}}};
  // The first matching prefix wins, so syllables have to stand before letters: "do" would
  // otherwise match "d" and leave an "o" that is no accidental.
  const auto root = std::find_if(roots.begin(), roots.end(), [&](const Root& r) { return word.starts_with(r.prefix); });
  if (root == roots.end()) return std::nullopt;
  const std::string_view rest = word.substr(root->prefix.size());
  int accidental = 0;
  if (rest == "#" || rest == "sharp" || rest == "-sharp") accidental = 1;
  else if (rest == "b" || rest == "flat" || rest == "-flat") accidental = -1;
  else if (!rest.empty()) return std::nullopt;
  // Wraps at both ends of the octave: "cb" is 0 - 1 = -1 and becomes 11, "b#" is 11 + 1 = 12 and
  // becomes 0.
  return static_cast<std::uint8_t>(((root->pc + accidental) % 12 + 12) % 12);
}

NameTransposition instrument_transposition(std::string_view name) {
  const Words words = name_words(name);
  // Reached for an empty name and for one made up of numbering alone, such as "2".
  if (words.empty()) return kConcert;
  if (has_any(words, {"sax", "saxes", "saxofon", "saxophon", "saxofono", "saxophone"})) return saxophone(words);
  const bool horn_word = has_in(words, kHorn);
  // Must come before the horn family. "E. Hn." would otherwise be read as a horn in E and get -5,
  // -8 instead of -4, -7.
  if ((has(words, "english") && horn_word) || (has(words, "anglais") && horn_word) ||
      (has(words, "inglese") && horn_word) || has(words, "englischhorn") || (has(words, "e") && has(words, "hn")))
    return known(-4, -7, 0);
  // "Basset Horn" also holds a horn word, and as a family name its first word would yield no key.
  if (has_any(words, {"basset", "bassetthorn"})) return known(-4, -7, 0);
  // Looks inside the words because an apostrophe does not split them: "d'amore" is a single word.
  if (has_any(words, {"ob", "oboe"}) && std::any_of(words.begin(), words.end(), [](const std::string& w) {
        return w.find("amore") != std::string::npos;
      }))
    return known(-2, -3, 0);
  const bool flute = has_in(words, kFlute);
  if (flute && has_any(words, {"alto", "alt"})) return known(-3, -5, 0);
  if (flute && has(words, "bass")) return known(0, 0, -1);
  // Has to stand before the piccolo rule, which would put a piccolo trumpet an octave up.
  if (has_in(words, kTrumpet) && has_any(words, {"picc", "piccolo"})) return kUnresolved;
  if (has_any(words, {"picc", "ottavino", "piccolo"})) return known(0, 0, 1);
  if (has(words, "kleine") && has(words, "flöte")) return known(0, 0, 1);
  // The family is only noted here and used at the end, so that the rules between can test for it
  // or return first. A name with words of two families takes the earlier one in this chain.
  std::optional<Family> family;
  if (has_in(words, kClarinet)) family = Family::Clarinet;
  else if (has_in(words, kTrumpet)) family = Family::Trumpet;
  else if (horn_word) family = Family::Horn;
  else if (has_in(words, kCornet)) family = Family::Cornet;
  // Needs a word from both lists: "double" counts only together with a word such as "bass", while
  // "contrabass" is in both and suffices alone. The family test keeps out "Contrabass Clarinet",
  // and the last list "Contrabass Tuba".
  if (!family &&
      has_any(words, {"cbs", "double", "string", "contrabass", "kontrabass", "kontrabasse", "contrebasse",
                      "contrabasses", "contrabbasso", "cb", "db"}) &&
      has_any(words, {"cbs", "contrabass", "kontrabass", "kontrabasse", "contrebasse", "contrabasses", "contrabbasso",
                      "bass", "cb", "db"}) &&
      !has_any(words, {"tuba", "flute", "posaune", "bassoon", "trombone", "trombones", "fagott"}))
    return known(0, 0, -1);
  if (has_any(words, {"cbn", "cbsn", "kontrafagott", "contrabassoon", "contrafagotto", "contrebasson"}))
    return known(0, 0, -1);
  if (has_any(words, {"bass", "b"}) && has_any(words, {"gtr", "guit", "guitar"})) return known(0, 0, -1);
  if (has_any(words, {"electric", "elettrico", "eléctrico", "électrique", "elektrischer"}) &&
      has_any(words, {"bass", "bajo", "basso", "basse"}))
    return known(0, 0, -1);
  if (has_any(words, {"bassgitarre", "e-bass"})) return known(0, 0, -1);
  if (has_any(words, {"glsp", "glock", "glockenspiel"})) return known(0, 0, 2);
  if (has_any(words, {"celesta", "celeste"})) return known(0, 0, 1);
  if (has_any(words, {"xyl", "xylo", "xylophon", "xylophone"})) return known(0, 0, 1);
  if (has_any(words, {"flghn", "flicorno", "flugelhorn", "flügelhorn"})) return known(-1, -2, 0);
  if (has_any(words, {"mph", "mello", "mellophone"})) return known(-4, -7, 0);
  if (has_any(words, {"rec", "recorder"}) && has_any(words, {"s", "soprano", "descant"})) return known(0, 0, 1);
  // Guitar words overrule the family: "Cl. Guitar" holds the clarinet word "cl" but ends at
  // concert pitch.
  if (family && !has_any(words, {"gtr", "chit", "guit", "guitar", "chitarra", "guitarra"}))
    return with_key(*family, words, name);
  return kConcert;
}

}  // namespace tolvarine::score_reader
