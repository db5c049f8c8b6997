/*
 * Derives the transposition of an instrument from its written name. name_words breaks the name
 * into normalised lower-case words, and instrument_transposition tests them against word lists,
 * from special cases to general families. For a family such as the clarinets, family_and_key reads
 * the key with parse_key_name and looks up the result for that key. A name that fits no rule
 * counts as concert pitch, while one that should state more than it does is unresolved.
 */
#include "tolvarine/score_reader/musicxml/transpose.hpp"

#include <algorithm>

#include "musicxml/instrument_names.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::score_reader::musicxml {

namespace names = instrument_names;

namespace {

// `from` must not be empty, or the search would never advance. Replaced text is not searched
// again.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t done = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, done)) {
    out.append(text, done, at - done);
    out.append(to);
    done = at + from.size();
  }
  out.append(text, done, std::string::npos);
  text = std::move(out);
}

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

class Words {
 public:
  explicit Words(std::vector<std::string> words) : words_(std::move(words)) {}

  // Matches whole words, whereas contains() also finds a part inside a word.
  bool has(std::string_view word) const { return std::find(words_.begin(), words_.end(), word) != words_.end(); }
  template <class List>
  bool has_any(const List& list) const {
    // Empty list entries are skipped.
    return std::any_of(list.begin(), list.end(), [&](std::string_view w) { return !w.empty() && has(w); });
  }
  bool contains(std::string_view part) const {
    return std::any_of(words_.begin(), words_.end(),
                       [&](const std::string& w) { return w.find(part) != std::string::npos; });
  }
  const std::vector<std::string>& list() const { return words_; }

 private:
  std::vector<std::string> words_;
};

// The first matching list wins, and its index becomes the Family, so the order of family_words
// must follow the enum.
std::optional<names::Family> family_of(const Words& words) {
  for (std::size_t f = 0; f < names::family_words.size(); ++f)
    if (words.has_any(names::family_words[f])) return static_cast<names::Family>(f);
  return std::nullopt;
}

NameTransposition family_and_key(std::string_view name, const Words& words, names::Family family) {
  const bool german = words.has_any(names::german);
  bool b_dot = false;
  if (!german) {
    // Looks at the raw name because name_words drops the dot. "B. Clarinet" has two words and
    // counts as a bass clarinet; in a German name B is a key.
    const std::string start = base::to_lower(base::trim_start(name));
    b_dot = start.starts_with("b.") && words.list().size() == 2;
  }
  if (family == names::Clarinet && (words.has_any(names::bass_clarinet) || b_dot))
    return NameTransposition::known(-1, -2, -1);

  const auto& list = words.list();
  const auto in = std::find_if(list.begin(), list.end(), [](const std::string& w) { return w == "in" || w == "en"; });
  std::string_view key;
  // The key follows "in" or "en", as in "Clarinet in A"; without them it is the first word, as in
  // "Bb Trumpet". A name of a single word states no key and stays unresolved.
  if (in != list.end()) {
    if (in + 1 == list.end()) return NameTransposition::unresolved();
    key = *(in + 1);
  } else {
    if (list.size() < 2) return NameTransposition::unresolved();
    key = list.front();
  }
  const auto pitch_class = parse_key_name(key, german);
  if (!pitch_class) return NameTransposition::unresolved();
  return names::family_keys[family][*pitch_class];
}

}  // namespace

std::vector<std::string> name_words(std::string_view name) {
  std::string text = base::to_lower(name);
  // Flats and sharps are joined to their letter before splitting, so "B flat Clarinet" gives "bb"
  // and "clarinet" and not three words.
  replace_all(text, "\u266D", "b");
  replace_all(text, "\u266F", "#");
  replace_all(text, "-flat", "b");
  replace_all(text, " flat", "b");
  replace_all(text, "-sharp", "#");

  std::vector<std::string> pieces(1);
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t begin = pos;
    const char32_t c = base::next_scalar(text, pos);
    if (base::is_white_space(c) || c == U'(' || c == U')' || c == U',' || c == U'.' || c == U'/') {
      // Adds a new piece only after a filled one, so runs of separators leave at most one empty
      // piece, dropped below.
      if (!pieces.back().empty()) pieces.emplace_back();
    } else {
      pieces.back().append(text, begin, pos - begin);
    }
  }

  std::vector<std::string> words;
  for (std::string& piece : pieces) {
    while (!piece.empty() && is_ascii_digit(piece.back())) piece.pop_back();
    std::string_view rest = piece;
    while (!rest.empty() && is_ascii_digit(rest.front())) rest.remove_prefix(1);
    if (rest.empty() || std::find(names::numbering.begin(), names::numbering.end(), rest) != names::numbering.end())
      continue;
    words.push_back(std::move(piece));
  }
  return words;
}

std::optional<std::uint8_t> parse_key_name(std::string_view word, bool german) {
  if (word.empty()) return std::nullopt;
  // A lone "b" is pitch class 10 in a German name; otherwise it gives no key.
  if (word == "b") return german ? std::optional<std::uint8_t>(10) : std::nullopt;
  for (const auto& k : names::whole_key_words)
    if (word == k.word) return k.pitch_class;

  std::optional<names::KeyWord> root;
  for (const auto& k : names::syllable_roots)
    if (word.starts_with(k.word)) {
      root = k;
      break;
    }
  if (!root)
    for (const auto& k : names::letter_roots)
      if (word.front() == k.word.front()) root = names::KeyWord{word.substr(0, 1), k.pitch_class};
  if (!root) return std::nullopt;

  const std::string_view rest = word.substr(root->word.size());
  for (const auto& a : names::accidentals)
    if (rest == a.text) return static_cast<std::uint8_t>((root->pitch_class + a.shift + 12) % 12);
  return std::nullopt;
}

// The order of the tests matters, as the first match returns: compound names must be caught before
// a general word in them leads to the wrong rule.
NameTransposition instrument_transposition(std::string_view name) {
  using T = NameTransposition;
  const Words words(name_words(name));

  if (words.has_any(names::saxophone)) {
    for (const auto& voice : names::saxophone_voices)
      if (words.has(voice.word)) return voice.value;
    return T::unresolved();
  }
  const bool horn = words.has_any(names::family_words[names::Horn]);
  // Tested before the families because "horn" alone would lead to the Horn family. The result is 4
  // steps and 7 semitones down, a fifth.
  if ((words.has("english") && horn) || (words.has("anglais") && horn) || (words.has("inglese") && horn) ||
      words.has("englischhorn") || (words.has("e") && words.has("hn")))
    return T::known(-4, -7, 0);
  if (words.has("basset") || words.has("bassetthorn")) return T::known(-4, -7, 0);
  if ((words.has("ob") || words.has("oboe")) && words.contains("amore")) return T::known(-2, -3, 0);
  const bool flute = words.has_any(names::flute);
  if (flute && (words.has("alto") || words.has("alt"))) return T::known(-3, -5, 0);
  if (flute && words.has("bass")) return T::known(0, 0, -1);
  const bool piccolo = words.has("picc") || words.has("piccolo");
  // Must precede the next test, or a piccolo trumpet would be taken for a piccolo flute.
  if (piccolo && words.has_any(names::family_words[names::Trumpet])) return T::unresolved();
  if (piccolo || words.has("ottavino")) return T::known(0, 0, 1);
  if (words.has("kleine") && words.has("flöte")) return T::known(0, 0, 1);

  const std::optional<names::Family> family = family_of(words);
  // Double basses are matched by a pair of words, so this is tried only when no family claims the
  // name.
  if (!family && words.has_any(names::double_bass_a) && words.has_any(names::double_bass_b) &&
      !words.has_any(names::double_bass_not))
    return T::known(0, 0, -1);
  if (words.has_any(names::contrabassoon)) return T::known(0, 0, -1);
  if ((words.has("bass") || words.has("b")) && words.has_any(names::guitar)) return T::known(0, 0, -1);
  if (words.has_any(names::electric) && words.has_any(names::electric_bass)) return T::known(0, 0, -1);
  if (words.has_any(names::bass_guitar)) return T::known(0, 0, -1);
  if (words.has_any(names::glockenspiel)) return T::known(0, 0, 2);
  if (words.has_any(names::celesta)) return T::known(0, 0, 1);
  if (words.has_any(names::xylophone)) return T::known(0, 0, 1);
  if (words.has_any(names::flugelhorn)) return T::known(-1, -2, 0);
  if (words.has_any(names::mellophone)) return T::known(-4, -7, 0);
  if (words.has_any(names::recorder) && words.has_any(names::recorder_soprano)) return T::known(0, 0, 1);

  // Comes last, so the instruments above have already been settled; words in not_a_family send the
  // name on to concert pitch.
  if (family && !words.has_any(names::not_a_family)) return family_and_key(name, words, *family);
  return T::concert();
}

}  // namespace tolvarine::score_reader::musicxml
