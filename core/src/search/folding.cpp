/*
 * Searches texts without regard to case or to the accents in its table. A text is lower-cased, its
 * listed letters are replaced by plain ones, and the query is looked for as a substring. The query
 * itself is not folded here and must arrive already folded.
 */
#include "tolvarine/core/search/folding.hpp"

#include <string_view>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {
namespace {

// The lower-case Latin letters folded, each with its plain letter.
struct Folding {
  char plain;
  std::u32string_view letters;
};
constexpr Folding kFoldings[] = {
    {'a', U"\u00E0\u00E1\u00E2\u00E3\u00E4\u00E5\u0101"},
    {'c', U"\u00E7\u0107\u010D"},
    {'e', U"\u00E8\u00E9\u00EA\u00EB\u0113\u011B"},
    {'i', U"\u00EC\u00ED\u00EE\u00EF\u012B"},
    {'l', U"\u0142"},
    {'n', U"\u00F1\u0144\u0148"},
    {'o', U"\u00F2\u00F3\u00F4\u00F5\u00F6\u00F8\u014D"},
    {'r', U"\u0159"},
    {'s', U"\u015B\u0161"},
    {'u', U"\u00F9\u00FA\u00FB\u00FC\u016B\u016F"},
    {'y', U"\u00FD\u00FF"},
    {'z', U"\u017A\u017C\u017E"},
};

// The plain letter of a folded letter, or 0.
char plain_latin_letter(char32_t c) {
  // The table's letters lie between these two bounds; a letter added outside them would never be
  // found unless the bounds move too.
  if (c < 0xE0 || c > 0x17E) return 0;
  for (const Folding& f : kFoldings)
    if (f.letters.find(c) != std::u32string_view::npos) return f.plain;
  return 0;
}

bool folded_contains(std::string_view text, std::string_view folded_query) {
  return fold_search_text(text).find(folded_query) != std::string::npos;
}

}  // namespace

void fold_latin_accents(std::string_view text, std::string& out) {
  out.reserve(out.size() + text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    // next_scalar advances pos, which is why the loop has no step of its own.
    const char32_t c = base::next_scalar(text, pos);
    if (const char plain = plain_latin_letter(c)) out.push_back(plain);
    else base::append_utf8(out, c);
  }
}

std::string fold_search_text(std::string_view text) {
  std::string out;
  // Lowering comes first because the table holds lower-case letters alone.
  fold_latin_accents(base::to_lower(text), out);
  return out;
}

// An empty query matches as soon as one text is present; with no texts the answer is false.
bool any_text_contains(const SearchTexts& texts, std::string_view folded_query) {
  for (const auto& text : texts.single)
    if (text && folded_contains(*text, folded_query)) return true;
  for (const auto& text : texts.group)
    if (folded_contains(text, folded_query)) return true;
  for (const auto& list : texts.lists)
    for (const auto& text : list)
      if (folded_contains(text, folded_query)) return true;
  return false;
}

}  // namespace tolvarine::core
