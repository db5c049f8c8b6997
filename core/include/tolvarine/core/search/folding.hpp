#pragma once
// What the search fields match: a typed query and every candidate text are
// lower-cased and the accents of common Latin letters are folded away, so
// that "ř" and "á" are found by typing "r" and "a".

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvarine::core {

// Appends the text to `out` with the lower-case Latin letters of the folding
// table (à to a, ç to c, ł to l, ř to r, ...) replaced by their plain ASCII
// letter; every other character, capitals with accents included, is copied
// as it is. Invalid UTF-8 is copied as U+FFFD.
void fold_latin_accents(std::string_view text, std::string& out);

// The text as a search compares it: invalid UTF-8 replaced, the Unicode lower
// case of the whole text, then the Latin accents folded.
std::string fold_search_text(std::string_view text);

// The texts one candidate offers to a search, visited in this order: the
// single texts (an absent one is skipped), the fixed group, then each list
// element by element.
struct SearchTexts {
  std::span<const std::optional<std::string>> single;
  std::span<const std::string> group;
  std::span<const std::vector<std::string>> lists;
};

// True at the first text whose folded form holds `folded_query` (already
// folded with fold_search_text) as a byte-wise substring; false when none
// does.
bool any_text_contains(const SearchTexts& texts, std::string_view folded_query);

}  // namespace tolvarine::core
