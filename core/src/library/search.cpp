/*
 * Filters and orders library scores for a query, and supplies the text folding, key parsing and
 * natural ordering this needs. Query text is folded, split into words and relieved of a musical
 * key if it names one. Scores are then tested, cheap conditions before words, and sorted by title,
 * composer or another field. One search works straight from the records. The other keeps folded
 * texts, parsed keys, a three-byte index and finished orders in a cache, which stays usable only
 * while the caller's revision and the score array are the same.
 */
#include "tolvarine/core/library/search.hpp"

#include <unicode/uchar.h>

#include <algorithm>
#include <numeric>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core::library {
namespace {

// Search words hold no white space, so the spaces here stop a word from matching across two parts:
// "bc" is not found where one part ends in "ab" and the next begins with "cd".
constexpr std::string_view kSeparator = " \x1f ";

// One character's full lower-case mapping without context. Of the root
// locale's unconditional mappings only U+0130 lowers to more than one
// character; every other one is the simple mapping.
void append_folded(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
  } else if (c == 0x130) {
    out += "i\xCC\x87";
  } else {
    base::append_utf8(out, static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))));
  }
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The folder names a folder filter compares.
std::vector<std::string> virtual_components(std::string_view text) {
  std::vector<std::string> out;
  // Empty pieces and dots are dropped, so "/Jazz//Solo/" gives Jazz and Solo. After the last piece
  // start becomes size + 1, which ends the loop.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('/', start), text.size());
    const std::string_view piece = text.substr(start, end - start);
    if (!piece.empty() && piece != "." && piece != "..") out.push_back(base::utf8_lossy(piece));
    start = end + 1;
  }
  return out;
}

// With subfolders the chosen path need only be a leading part: Jazz takes in Jazz/Solo. An empty
// choice then matches every folder, and without subfolders only scores that lie in no folder. The
// size test must come first, as std::equal would otherwise read past the score's list.
bool components_match(const std::vector<std::string>& score, const std::vector<std::string>& chosen,
                      bool include_subfolders) {
  if (include_subfolders)
    return score.size() >= chosen.size() && std::equal(chosen.begin(), chosen.end(), score.begin());
  return score == chosen;
}

// With hashes set, only the entries lose their leading "#", so the caller must pass a wanted text
// already stripped of it.
bool list_has_folded(const std::vector<std::string>& list, std::string_view wanted, bool hashes) {
  for (const std::string& entry : list)
    if (hashes ? text_equals_folded(without_leading_hashes(entry), wanted) : text_equals_folded(entry, wanted))
      return true;
  return false;
}

// The query as one search takes it: parsed once.
struct PreparedQuery {
  // These three are references, so the query, words and key given to the constructor must outlive
  // this object. A temporary must not be passed for them.
  const LibraryQuery& query;
  const std::vector<std::string>& words;
  const std::optional<std::string>& key_filter;
  std::vector<std::string> chosen_folder;
  std::string tag;  // without its leading "#"

  PreparedQuery(const LibraryQuery& q, const std::vector<std::string>& w, const std::optional<std::string>& k)
      : query(q), words(w), key_filter(k) {
    // A root without a folder leaves the list empty, which stands for the top of that root.
    if (q.root_id || q.folder_path) chosen_folder = path_component_texts(q.folder_path.value_or(""));
    if (q.tag) tag = std::string(without_leading_hashes(*q.tag));
  }
};

// Compares normalized forms, so "c sharp min" on a score equals "C# minor". The key argument must
// already be normalized, and a score whose key is missing or cannot be parsed does not match.
bool key_is(const ScoreRecord& score, const std::string& key) {
  if (!score.key_signature) return false;
  const auto k = normalize_key_text(*score.key_signature);
  return k && *k == key;
}

// Every condition but the search words.
bool cheap_conditions_hold(const ScoreRecord& score, const PreparedQuery& p) {
  const LibraryQuery& q = p.query;
  // The default library takes in every score, so its id skips the membership test.
  if (q.library_id && *q.library_id != kDefaultLibraryId &&
      std::find(score.library_ids.begin(), score.library_ids.end(), *q.library_id) == score.library_ids.end())
    return false;
  if (q.root_id) {
    if (!score.root_id || *score.root_id != *q.root_id || !score.relative_path) return false;
    // The file name is removed before comparing: "Bach/Suites/1.pdf" is tested as Bach, Suites.
    // With a root chosen, folder_path means a folder on disk below that root, and the virtual
    // folder is not looked at.
    if (!components_match(path_component_texts(score.relative_path->parent_path()), p.chosen_folder,
                          q.include_subfolders))
      return false;
  } else if (q.folder_path) {
    if (!score.virtual_folder_path) return false;
    if (!components_match(virtual_components(*score.virtual_folder_path), p.chosen_folder, q.include_subfolders))
      return false;
  }
  if (q.composer && !list_has_folded(score.composers, *q.composer, false)) return false;
  if (q.genre && !list_has_folded(score.genres, *q.genre, false)) return false;
  if (q.tag && !list_has_folded(score.tags, p.tag, true)) return false;
  if (q.min_rating && score.rating < *q.min_rating) return false;
  if (q.difficulty && score.difficulty != *q.difficulty) return false;
  if (p.key_filter && !key_is(score, *p.key_filter)) return false;
  return true;
}

// Every word must occur, in any order and also inside longer words: "son" is found in "sonata".
bool words_found(const std::string& text, const std::vector<std::string>& words) {
  for (const std::string& w : words)
    if (text.find(w) == std::string::npos) return false;
  return true;
}

// Building the search text folds every text field of the score, so it is left until the cheap
// conditions have passed. The caller lends scratch so that its memory is reused from score to
// score.
bool matches(const ScoreRecord& score, const PreparedQuery& p, std::string& scratch) {
  if (!cheap_conditions_hold(score, p)) return false;
  if (p.words.empty()) return true;
  score_search_text_into(score, scratch);
  return words_found(scratch, p.words);
}

std::weak_ordering reverse(std::weak_ordering o) {
  if (o < 0) return std::weak_ordering::greater;
  if (o > 0) return std::weak_ordering::less;
  return o;
}

// string_view compares bytes as unsigned values, which UTF-8 text and the length bytes in natural
// keys both depend on.
std::weak_ordering bytes_order(std::string_view a, std::string_view b) {
  const int c = a.compare(b);
  return c < 0 ? std::weak_ordering::less : c > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent;
}

template <class T>
std::weak_ordering number_order(T a, T b) {
  return a < b ? std::weak_ordering::less : a > b ? std::weak_ordering::greater : std::weak_ordering::equivalent;
}

// An empty first entry counts as no composer, even when later entries are filled. The pointer
// leads into the score and lives no longer than it.
const std::string* first_composer(const ScoreRecord& s) {
  if (s.composers.empty() || s.composers.front().empty()) return nullptr;
  return &s.composers.front();
}

// "Tomas Anton Verel" gives "Verel Tomas Anton Verel".
std::string composer_sort_text(std::string_view composer) {
  // Overwritten by each word found, so it ends as the last one. A single name is doubled, "Bach"
  // giving "Bach Bach", and a text of white space leaves it empty.
  std::string_view last;
  for (std::size_t pos = 0; pos < composer.size();) {
    const std::size_t start = pos;
    const char32_t c = base::next_scalar(composer, pos);
    if (base::is_white_space(c)) continue;
    std::size_t end = pos;
    while (end < composer.size()) {
      std::size_t next = end;
      if (base::is_white_space(base::next_scalar(composer, next))) break;
      // Moves past a character only once it is known not to be white space, so the word ends just
      // before the gap.
      end = next;
    }
    last = composer.substr(start, end - start);
    pos = end;
  }
  std::string out(last);
  out += ' ';
  // The whole name follows the last word so that composers who share a surname are ordered by
  // their full names.
  out += composer;
  return out;
}

// A folded text rewritten so that comparing bytes gives the natural order:
// every digit run becomes a marker byte, its length without leading zeros
// (two bytes, high first) and those digits. Digits occur nowhere else, so a
// marker meets either another run's marker (the numbers then compare by
// length, then digit by digit) or a character, which it orders as any
// digit would.
void append_natural_key(std::string_view folded, std::string& out) {
  // "op 9" ends in the marker, lengths 0 and 1, then "9"; "op 12" has lengths 0 and 2, then "12".
  // The shorter number therefore sorts first, as 9 < 12.
  for (std::size_t i = 0; i < folded.size();) {
    if (!is_digit(folded[i])) {
      out.push_back(folded[i++]);
      continue;
    }
    std::size_t end = i;
    while (end < folded.size() && is_digit(folded[end])) ++end;
    // Skipping zeros gives "007" and "7" the same key. A run of zeros alone becomes a marker with
    // length 0 and no digits, which sorts below any other number.
    std::size_t start = i;
    while (start < end && folded[start] == '0') ++start;
    // The length must fit in two bytes, so only the first 65,535 significant digits of a run
    // count.
    const std::size_t length = std::min<std::size_t>(end - start, 0xFFFF);
    out.push_back('0');
    out.push_back(static_cast<char>(length >> 8));
    out.push_back(static_cast<char>(length & 0xFF));
    out.append(folded.substr(start, length));
    i = end;
  }
}

// Where a score's sort keys lie in an arena of keys: its folded title and,
// for the composer order, its first composer's sort text, each written so
// that comparing bytes gives the natural order.
struct KeySpans {
  // Offsets rather than views, because the arena may move in memory while later keys are appended.
  std::uint32_t title_begin = 0, title_end = 0, composer_begin = 0, composer_end = 0;
  bool has_composer = false;
};

// Appends to the arena without touching what is there, so spans handed out earlier stay right.
// folded is only working space and is cleared before each use. Without a composer the composer
// span is empty.
KeySpans write_sort_keys(const ScoreRecord& s, bool by_composer, std::string& arena, std::string& folded) {
  KeySpans k;
  folded.clear();
  fold_text_into(s.title, folded);
  k.title_begin = static_cast<std::uint32_t>(arena.size());
  append_natural_key(folded, arena);
  k.title_end = static_cast<std::uint32_t>(arena.size());
  const std::string* composer = by_composer ? first_composer(s) : nullptr;
  k.has_composer = composer != nullptr;
  k.composer_begin = static_cast<std::uint32_t>(arena.size());
  if (composer) {
    folded.clear();
    fold_text_into(composer_sort_text(*composer), folded);
    append_natural_key(folded, arena);
  }
  k.composer_end = static_cast<std::uint32_t>(arena.size());
  return k;
}

// The library's order of two scores from their keys: the chosen field,
// reversed when descending (a score with no composer comes last either
// way), then the title, then the id.
std::weak_ordering order_by_keys(const ScoreRecord& a, const KeySpans& ka, const ScoreRecord& b, const KeySpans& kb,
                                 std::string_view arena, bool descending, LibrarySortKey sort_key) {
  auto view = [&](std::uint32_t begin, std::uint32_t end) { return arena.substr(begin, end - begin); };
  const std::string_view ta = view(ka.title_begin, ka.title_end), tb = view(kb.title_begin, kb.title_end);
  std::weak_ordering primary = std::weak_ordering::equivalent;
  switch (sort_key) {
    case LibrarySortKey::Title: primary = bytes_order(ta, tb); break;
    case LibrarySortKey::Composer:
      // Returned before the descending step, which would otherwise move the scores without a
      // composer to the front.
      if (ka.has_composer != kb.has_composer)
        return ka.has_composer ? std::weak_ordering::less : std::weak_ordering::greater;
      if (ka.has_composer)
        primary = bytes_order(view(ka.composer_begin, ka.composer_end), view(kb.composer_begin, kb.composer_end));
      break;
    case LibrarySortKey::DateAdded: primary = number_order(a.date_added, b.date_added); break;
    case LibrarySortKey::LastOpened: primary = number_order(a.last_opened, b.last_opened); break;
    case LibrarySortKey::Rating: primary = number_order(a.rating, b.rating); break;
    case LibrarySortKey::Difficulty: primary = number_order(a.difficulty, b.difficulty); break;
  }
  // Only the chosen field is reversed. Sorted by descending rating, two scores rated 5 and titled
  // "A" and "B" still come out A, then B.
  if (primary != 0) return descending ? reverse(primary) : primary;
  if (sort_key != LibrarySortKey::Title)
    if (const auto t = bytes_order(ta, tb); t != 0) return t;
  // Scores with different ids never compare as equal, so the result does not depend on their order
  // in the list.
  return bytes_order(a.id, b.id);
}

}  // namespace

// Appends to out and does not clear it, which lets callers join several folded texts in one
// buffer.
void fold_text_into(std::string_view text, std::string& out) {
  for (std::size_t pos = 0; pos < text.size();) {
    // A run of ASCII bytes is lowered in place in one step.
    std::size_t end = pos;
    while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
    if (end > pos) {
      const std::size_t at = out.size();
      out.resize(at + (end - pos));
      // Taken after the resize, which may have moved the buffer.
      char* w = out.data() + at;
      for (std::size_t i = pos; i < end; ++i) {
        const char c = text[i];
        *w++ = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
      }
      pos = end;
      continue;
    }
    // next_scalar moves pos past the character it reads, and that is what advances the loop here.
    append_folded(base::next_scalar(text, pos), out);
  }
}

std::string normalize_search_text(std::string_view text) {
  std::string out;
  fold_text_into(text, out);
  return out;
}

// Returns a view into the given text, so that text must outlive the result. "##jazz" gives "jazz",
// and "#" alone gives an empty view.
std::string_view without_leading_hashes(std::string_view s) {
  while (!s.empty() && s.front() == '#') s.remove_prefix(1);
  return s;
}

// Folds first and splits at white space afterwards, so "#Jazz Op.9 ##" gives "jazz" and "op.9". A
// word made only of "#" is dropped, since an empty word would be found in every text.
std::vector<std::string> split_search_words(std::string_view text) {
  const std::string folded = normalize_search_text(text);
  std::vector<std::string> words;
  std::string_view rest = folded;
  std::size_t pos = 0;
  std::size_t start = std::string_view::npos;
  auto flush = [&](std::size_t end) {
    if (start == std::string_view::npos) return;
    const std::string_view piece = without_leading_hashes(rest.substr(start, end - start));
    if (!piece.empty()) words.emplace_back(piece);
    start = std::string_view::npos;
  };
  while (pos < rest.size()) {
    const std::size_t at = pos;
    const char32_t c = base::next_scalar(rest, pos);
    // The word ends at the start of the white space character, not at pos, which already lies
    // behind it.
    if (base::is_white_space(c)) flush(at);
    else if (start == std::string_view::npos) start = at;
  }
  // The last word usually has no white space after it, so it is closed here.
  flush(rest.size());
  return words;
}

// Must agree with the byte order of append_natural_key, since sorting relies on that one and
// direct comparisons on this. Both texts must already be folded.
std::weak_ordering natural_order_folded(std::string_view a, std::string_view b) {
  // Bytes of UTF-8 compare in code point order, and ASCII digits never occur
  // inside a longer sequence, so the walk can go byte by byte.
  std::size_t i = 0, j = 0;
  for (;;) {
    if (i == a.size()) return j == b.size() ? std::weak_ordering::equivalent : std::weak_ordering::less;
    if (j == b.size()) return std::weak_ordering::greater;
    if (is_digit(a[i]) && is_digit(b[j])) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && is_digit(a[ei])) ++ei;
      while (ej < b.size() && is_digit(b[ej])) ++ej;
      std::size_t si = i, sj = j;
      while (si < ei && a[si] == '0') ++si;
      while (sj < ej && b[sj] == '0') ++sj;
      // Without leading zeros the longer run is the larger number, so nothing is converted and
      // numbers of any length cannot overflow. Runs of equal length compare digit by digit.
      if (ei - si != ej - sj) return ei - si < ej - sj ? std::weak_ordering::less : std::weak_ordering::greater;
      if (const int c = a.substr(si, ei - si).compare(b.substr(sj, ej - sj)); c != 0)
        return c < 0 ? std::weak_ordering::less : std::weak_ordering::greater;
      // Equal numbers are stepped over whole, even when their zeros differ: "a07b" and "a7b"
      // compare as equivalent.
      i = ei;
      j = ej;
      continue;
    }
    if (a[i] != b[j])
      return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? std::weak_ordering::less
                                                                                 : std::weak_ordering::greater;
    ++i;
    ++j;
  }
}

std::weak_ordering search_sort_key(std::string_view a, std::string_view b) {
  return natural_order_folded(normalize_search_text(a), normalize_search_text(b));
}

// Only text is folded here, so folded_prefix must come folded already. An empty prefix marks every
// text as prefixed.
PrefixKey prefix_key(std::string_view text, std::string_view folded_prefix) {
  PrefixKey k;
  k.folded = normalize_search_text(text);
  k.prefixed = k.folded.starts_with(folded_prefix);
  return k;
}

// Texts that begin with the prefix come first: for "be", "Beethoven" precedes "Albeniz". Within
// each group natural order decides.
std::weak_ordering prefix_order(const PrefixKey& a, const PrefixKey& b) {
  if (a.prefixed != b.prefixed) return a.prefixed ? std::weak_ordering::less : std::weak_ordering::greater;
  return natural_order_folded(a.folded, b.folded);
}

// White space at either end and letter case are ignored: " Bach " equals "BACH".
bool text_equals_folded(std::string_view a, std::string_view b) {
  return normalize_search_text(base::trim(a)) == normalize_search_text(base::trim(b));
}

// Reads English and German key names into one form, letter, accidental, space and mode, or gives
// nullopt. "fis-moll" is split into F, "is" and "moll" and becomes "F# minor"; "Des-dur" becomes
// "Db major".
std::optional<std::string> normalize_key_text(std::string_view text) {
  std::string input(base::trim(text));
  for (auto [from, to] : {std::pair<std::string_view, std::string_view>{"\u266D", "b"}, {"\u266F", "#"}}) {
    // The search goes on behind the replacement, so several signs in one text are all turned into
    // plain "b" or "#".
    for (std::size_t at = input.find(from); at != std::string::npos; at = input.find(from, at + to.size()))
      input.replace(at, from.size(), to);
  }
  if (input.empty()) return std::nullopt;
  char letter = input.front();
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
  if (letter < 'A' || letter > 'G') return std::nullopt;
  // A view into input, which must not change from here on. The spelling as typed is kept because a
  // lone m or M is told apart by case further down.
  const std::string_view original_rest = std::string_view(input).substr(1);
  const std::string lowered = base::to_lower(original_rest);
  std::string_view rest = lowered;
  auto drop_dashes = [](std::string_view& s) {
    while (!s.empty() && (s.front() == '-' || s.front() == ' ')) s.remove_prefix(1);
  };
  drop_dashes(rest);
  std::string_view accidental;
  // The order of these tests matters: "sharp" has to be tried before the single "s", or "A sharp"
  // would be taken for A flat followed by "harp".
  if (rest.starts_with("flat")) {
    accidental = "b";
    rest.remove_prefix(4);
  } else if (rest.starts_with("sharp")) {
    accidental = "#";
    rest.remove_prefix(5);
  } else if (rest.starts_with("is")) {
    accidental = "#";
    rest.remove_prefix(2);
  } else if (rest.starts_with("es")) {
    accidental = "b";
    // Covers the short German forms, where A flat is "As" and E flat is "Es": "Es-dur" becomes "Eb
    // major".
    rest.remove_prefix(2);
  } else if (!rest.empty() && rest.front() == 's' && (letter == 'A' || letter == 'E')) {
    accidental = "b";
    rest.remove_prefix(1);
  } else if (!rest.empty() && rest.front() == '#') {
    accidental = "#";
    rest.remove_prefix(1);
  } else if (!rest.empty() && rest.front() == 'b') {
    const std::string_view after = rest.substr(1);
    if (base::count_scalars(after) < 2 || !after.starts_with("ur")) {
      accidental = "b";
      rest.remove_prefix(1);
    }
  }
  drop_dashes(rest);
  const std::string_view mode_text = base::trim(rest);
  std::string_view mode;
  if (mode_text.empty()) {
    // With no mode given the case of the letter decides, as in German usage: "a" is A minor and
    // "A" is A major.
    mode = text.empty() || !(input.front() >= 'a' && input.front() <= 'z') ? "major" : "minor";
  } else if (base::count_scalars(mode_text) == 1) {
    // Judged as written: the last character of the original text.
    const std::string_view written = base::trim(original_rest);
    std::size_t pos = 0, last = 0;
    // Steps through whole characters to find where the last one starts. "Cm" then gives minor and
    // "CM" major, a difference the lowered text has lost.
    while (pos < written.size()) {
      last = pos;
      base::next_scalar(written, pos);
    }
    const std::string_view c = written.substr(last);
    if (c == "M") mode = "major";
    else if (c == "m") mode = "minor";
    else return std::nullopt;
  } else if (mode_text.size() == 2) {
    // No two-letter text is accepted as a mode.
    return std::nullopt;
  } else if (mode_text.starts_with("min")) {
    mode = "minor";
  } else if (mode_text.size() >= 4 && mode_text.starts_with("moll")) {
    mode = "minor";
  } else if (mode_text.starts_with("maj")) {
    mode = "major";
  } else if (mode_text.starts_with("dur")) {
    mode = "major";
  } else {
    return std::nullopt;
  }
  std::string out(1, letter);
  out += accidental;
  out += ' ';
  out += mode;
  return out;
}

// Takes the first pair of neighbouring words that reads as a key out of the word list: "Bach C#
// minor suite" gives the key "C# minor" and the words "bach" and "suite". A letter without a mode
// remains an ordinary word.
ParsedSearch parse_search_text(std::string_view text) {
  ParsedSearch out;
  out.words = split_search_words(text);
  static constexpr std::string_view kModes[] = {"maj", "min", "dur", "moll", "major", "minor"};
  // Written as i + 1 < size so that an empty list does not wrap around below zero.
  for (std::size_t i = 0; i + 1 < out.words.size(); ++i) {
    const std::string& first = out.words[i];
    const std::string& second = out.words[i + 1];
    // The words are folded already, so lower-case letters suffice. At most two bytes are allowed:
    // "eb" can start a key, while "fis" stays a search word.
    if (first.empty() || first.size() > 2 || first.front() < 'a' || first.front() > 'g') continue;
    if (std::find(std::begin(kModes), std::end(kModes), second) == std::end(kModes)) continue;
    // The pair can still be refused, as with "ax min", and the walk then goes on to the next word.
    if (auto key = normalize_key_text(first + " " + second)) {
      out.key = std::move(key);
      // The erase invalidates first and second, so the function returns without using them again.
      out.words.erase(out.words.begin() + static_cast<std::ptrdiff_t>(i),
                      out.words.begin() + static_cast<std::ptrdiff_t>(i) + 2);
      return out;
    }
  }
  return out;
}

// Replaces what out held, unlike fold_text_into. The cached search stores exactly this text, so
// both searches find the same words.
void score_search_text_into(const ScoreRecord& score, std::string& out) {
  out.clear();
  bool first = true;
  auto part = [&](std::string_view text) {
    if (!first) out += kSeparator;
    first = false;
    fold_text_into(text, out);
  };
  part(score.title);
  part(score.notes);
  for (const auto& c : score.composers) part(c);
  for (const auto& a : score.arrangers) part(a);
  for (const auto& g : score.genres) part(g);
  // Tags lose their leading "#" just as search words do, so "#jazz" and "jazz" find the same
  // scores.
  for (const auto& t : score.tags) part(without_leading_hashes(t));
  if (score.key_signature) part(*score.key_signature);
  const std::string& native = score.file_path.native();
  const std::size_t slash = native.rfind('/');
  // Only the part after the last slash is searchable, so folder names do not produce hits.
  const std::string_view name = slash == std::string::npos ? std::string_view(native)
                                                           : std::string_view(native).substr(slash + 1);
  part(name == "." || name == ".." ? std::string_view() : name);
}

// Tests a single score. The words must be folded as split_search_words leaves them, and the key
// comes from key_filter in normalized form, since query.key_signature is not read here.
bool score_matches_query(const ScoreRecord& score, const LibraryQuery& query, const std::vector<std::string>& words,
                         const std::optional<std::string>& key_filter) {
  const PreparedQuery p(query, words, key_filter);
  std::string scratch;
  return matches(score, p, scratch);
}

namespace {

constexpr std::uint32_t kTrigramBuckets = 1u << 16;

std::uint32_t trigram_bucket(const char* p) {
  // The bytes go through an unsigned type, because a negative char from a non-ASCII character
  // would otherwise set the higher bits. "abc" packs to 0x636261.
  const std::uint32_t v = static_cast<std::uint8_t>(p[0]) | static_cast<std::uint8_t>(p[1]) << 8 |
                          static_cast<std::uint32_t>(static_cast<std::uint8_t>(p[2])) << 16;
  // The product wraps at 32 bits and its upper 16 are kept, so the result is below
  // kTrigramBuckets.
  return (v * 2654435761u) >> 16;
}

// For every bucket of three-byte pieces, the scores whose text holds a
// piece of it, each once and in list order (pieces that share a bucket only
// add scores to search).
void build_trigram_buckets(ScoreSearchCache& cache) {
  cache.bucket_starts.assign(kTrigramBuckets + 1, 0);
  std::vector<std::uint32_t> seen(kTrigramBuckets, ~0u);
  // The first pass counts the scores of each bucket and the second writes them, so all lists fit
  // in one array without gaps. Both passes must skip the same repeats, or the lists would overrun
  // their places.
  for (int pass = 0; pass < 2; ++pass) {
    std::fill(seen.begin(), seen.end(), ~0u);
    std::vector<std::uint32_t> fill;
    if (pass == 1) {
      // Turns counts into starting positions: counts of 2, 0 and 3 give starts 0, 2, 2 and 5.
      // Bucket b then runs from entry b up to entry b + 1.
      for (std::uint32_t b = 0; b < kTrigramBuckets; ++b) cache.bucket_starts[b + 1] += cache.bucket_starts[b];
      cache.bucket_scores.resize(cache.bucket_starts[kTrigramBuckets]);
      fill.assign(cache.bucket_starts.begin(), cache.bucket_starts.end() - 1);
    }
    std::size_t begin = 0;
    for (std::uint32_t i = 0; i < cache.text_ends.size(); ++i) {
      const std::size_t end = cache.text_ends[i];
      // Pieces stay inside one score's text, so none spans the join with the next. Texts shorter
      // than three bytes add nothing.
      for (std::size_t k = begin; k + 3 <= end; ++k) {
        const std::uint32_t b = trigram_bucket(cache.texts.data() + k);
        // seen holds the last score entered for a bucket, so a piece that repeats within a score
        // is listed once.
        if (seen[b] == i) continue;
        seen[b] = i;
        if (pass == 0) ++cache.bucket_starts[b + 1];
        else cache.bucket_scores[fill[b]++] = i;
      }
      begin = end;
    }
  }
}

// The positions of `kept` in the chosen order: the keys the order compares
// are made once per score rather than once per comparison (the title and,
// for the composer order, the composer's sort text, folded and rewritten so
// that plain byte order is natural order).
std::vector<std::uint32_t> sorted_positions(const std::vector<const ScoreRecord*>& kept, bool descending,
                                            LibrarySortKey sort_key) {
  const bool by_composer = sort_key == LibrarySortKey::Composer;
  std::string arena, folded;
  std::vector<KeySpans> keys(kept.size());
  // All keys are written before sorting begins, because the comparison takes views into the arena.
  for (std::size_t i = 0; i < kept.size(); ++i) keys[i] = write_sort_keys(*kept[i], by_composer, arena, folded);
  std::vector<std::uint32_t> order(kept.size());
  std::iota(order.begin(), order.end(), 0u);
  // Sorts positions and leaves kept as it is. Being stable, it keeps list order for scores that
  // compare as equivalent.
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) {
    return order_by_keys(*kept[x], keys[x], *kept[y], keys[y], arena, descending, sort_key) < 0;
  });
  return order;
}

}  // namespace

// Returns pointers into scores, which are good only until that vector is changed or destroyed.
std::vector<const ScoreRecord*> search_scores(const std::vector<ScoreRecord>& scores, const LibraryQuery& query,
                                              bool descending, LibrarySortKey sort_key) {
  const ParsedSearch parsed = parse_search_text(query.text);
  std::optional<std::string> key_filter;
  if (query.key_signature) key_filter = normalize_key_text(*query.key_signature);
  const PreparedQuery p(query, parsed.words, key_filter);

  std::vector<const ScoreRecord*> kept;
  std::string scratch;
  for (const ScoreRecord& s : scores) {
    if (!matches(s, p, scratch)) continue;
    // A key typed in the search text applies in addition to the key filter, so a score has to
    // satisfy both.
    if (parsed.key && !key_is(s, *parsed.key)) continue;
    kept.push_back(&s);
  }
  const auto order = sorted_positions(kept, descending, sort_key);
  std::vector<const ScoreRecord*> out;
  out.reserve(kept.size());
  for (std::uint32_t i : order) out.push_back(kept[i]);
  return out;
}

std::vector<const ScoreRecord*> search_scores(const std::vector<ScoreRecord>& scores, const LibraryQuery& query,
                                              bool descending, LibrarySortKey sort_key, ScoreSearchCache& cache,
                                              std::uint64_t revision) {
  // An edit in place changes neither the address nor the count, so the caller must pass a new
  // revision whenever a score's contents change.
  if (cache.revision != revision || cache.scores != scores.data() || cache.count > scores.size()) {
    cache = ScoreSearchCache{};
    cache.revision = revision;
    cache.scores = scores.data();
    cache.count = scores.size();
    std::string one;
    cache.text_ends.reserve(scores.size());
    cache.keys.reserve(scores.size());
    for (const ScoreRecord& s : scores) {
      score_search_text_into(s, one);
      cache.texts += one;
      // Stores only where each text ends. The text of score i begins where that of score i - 1
      // ended, or at 0 for the first.
      cache.text_ends.push_back(cache.texts.size());
      cache.keys.push_back(s.key_signature ? normalize_key_text(*s.key_signature) : std::nullopt);
    }
    build_trigram_buckets(cache);
  }
  // Each sort key has two neighbouring slots, ascending then descending. An order is computed when
  // first asked for and then kept with the cache.
  const std::size_t slot = static_cast<std::size_t>(sort_key) * 2 + (descending ? 1 : 0);
  if (!cache.orders[slot]) {
    std::vector<const ScoreRecord*> all;
    all.reserve(cache.count);
    for (std::size_t i = 0; i < cache.count; ++i) all.push_back(&scores[i]);
    cache.orders[slot] = sorted_positions(all, descending, sort_key);
  }

  const ParsedSearch parsed = parse_search_text(query.text);
  std::optional<std::string> key_filter;
  if (query.key_signature) key_filter = normalize_key_text(*query.key_signature);
  LibraryQuery without_key = query;
  without_key.key_signature.reset();
  // A named variable because PreparedQuery keeps a reference to it. The keys are compared below in
  // their cached form, so the cheap conditions need not parse them for each score.
  const std::optional<std::string> no_key;
  const PreparedQuery p(without_key, parsed.words, no_key);
  // The scores that may hold every word: those listed under the word's
  // rarest three-byte piece (of the word that has the rarest), each then
  // searched for all the words.
  std::vector<std::uint8_t> words_held;
  if (!parsed.words.empty()) {
    words_held.assign(scores.size(), 0);
    const std::uint32_t* first = nullptr;
    const std::uint32_t* last = nullptr;
    bool narrowed = false;
    for (const std::string& w : parsed.words)
      for (std::size_t k = 0; k + 3 <= w.size(); ++k) {
        const std::uint32_t b = trigram_bucket(w.data() + k);
        const std::uint32_t* f = cache.bucket_scores.data() + cache.bucket_starts[b];
        const std::uint32_t* l = cache.bucket_scores.data() + cache.bucket_starts[b + 1];
        // Keeps the shortest list over all pieces of all words. If "son" lists 400 scores and
        // "bwv" 12, only those 12 are searched. This loses nothing, since a score must hold every
        // piece of every word to match.
        if (!narrowed || l - f < last - first) {
          first = f;
          last = l;
          narrowed = true;
        }
      }
    auto test = [&](std::uint32_t i) {
      const std::size_t begin = i == 0 ? 0 : cache.text_ends[i - 1];
      const std::string_view text = std::string_view(cache.texts).substr(begin, cache.text_ends[i] - begin);
      for (const std::string& w : parsed.words)
        if (text.find(w) == std::string_view::npos) return;
      // Set only after the full words were found in the text, which removes scores listed because
      // two pieces share a bucket.
      words_held[i] = 1;
    };
    if (narrowed) {
      for (const std::uint32_t* it = first; it != last; ++it) test(*it);
    } else {
      // No word has three bytes, so there is no list to narrow by and every cached text is
      // searched.
      for (std::uint32_t i = 0; i < cache.count; ++i) test(i);
    }
  }
  std::vector<const ScoreRecord*> out;
  // Walks the finished order, so the matches come out sorted without another sort. An empty
  // words_held means that no words were given, and then no score is dropped for them.
  for (const std::uint32_t i : *cache.orders[slot]) {
    if (!words_held.empty() && !words_held[i]) continue;
    const ScoreRecord& s = scores[i];
    const auto& key = cache.keys[i];
    // Both sides are optional, so a score without a readable key differs from any requested key
    // and is left out.
    if (key_filter && key != key_filter) continue;
    if (parsed.key && key != parsed.key) continue;
    if (!cheap_conditions_hold(s, p)) continue;
    out.push_back(&s);
  }
  return out;
}

// The root is taken off and dots and empty parts are skipped, so "/a/./b/" gives a and b. ".." is
// dropped without going up a level: "a/../b" also gives a and b.
std::vector<std::string> path_component_texts(const std::filesystem::path& path) {
  std::vector<std::string> out;
  for (const auto& part : path.relative_path()) {
    const std::string& s = part.native();
    if (s.empty() || s == "." || s == "..") continue;
    out.push_back(base::utf8_lossy(s));
  }
  return out;
}

// Gives the last component that remains, so "x/y/" gives "y". A path with none, such as "/", gives
// an empty string.
std::string path_file_name_text(const std::filesystem::path& path) {
  const auto parts = path_component_texts(path);
  return parts.empty() ? std::string() : parts.back();
}

}  // namespace tolvarine::core::library
