#include "tolvarine/core/search/folding.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

TEST(SearchFolding, FoldsCaseAndTheTablesLatinAccentsOnly) {
  struct Case {
    const char* text;
    const char* folded;
  };
  const Case cases[] = {
      {"Dvořák", "dvorak"},
      {"ÀÁÂÃÄÅĀ àáâãäåā", "aaaaaaa aaaaaaa"},  // capitals are lowered first
      {"çćč èéêëēě ìíîïī ł ñńň", "ccc eeeeee iiiii l nnn"},
      {"òóôõöøō ř śš ùúûüūů ýÿ źżž", "ooooooo r ss uuuuuu yy zzz"},
      {"Æsir", "æsir"},      // æ is no accented a
      {"Straße", "straße"},  // ß stays
      {"Erdős", "erdős"},    // ő is not in the table
      {"ðþœ", "ðþœ"},
      {"ΣΟΦΟΣ", "σοφος"},  // final sigma of the whole text
      {"İ", "i\u0307"},    // full lower-case mapping
      {"\u05E9\u05DC\u05D5\u05DD", "\u05E9\u05DC\u05D5\u05DD"},
      {"a\xff!", "a\uFFFD!"},  // invalid bytes replaced
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fold_search_text(c.text), c.folded) << c.text;
  }
  // Folding alone leaves capitals and appends to what the buffer holds.
  std::string out = "x:";
  fold_latin_accents("Éé", out);
  EXPECT_EQ(out, "x:Ée");
}

TEST(SearchFolding, AnyTextContainsVisitsEveryKindOfText) {
  const std::optional<std::string> single[] = {std::nullopt, std::string("Brno Rehearsal")};
  const std::string group[] = {"ABC123", "Zdeněk"};
  const std::vector<std::string> lists[] = {{}, {"viola", "Špaček"}};
  const SearchTexts all{single, group, lists};
  struct Case {
    const char* query;
    bool found;
  };
  const Case cases[] = {
      {"rehearsal", true}, {"abc1", true},   {"zdenek", true}, {"spacek", true},
      {"ss", false},       {"cello", false}, {"", true},
  };
  for (const Case& c : cases) EXPECT_EQ(any_text_contains(all, fold_search_text(c.query)), c.found) << c.query;
  EXPECT_FALSE(any_text_contains({}, "a")) << "no texts at all";
}

}  // namespace
}  // namespace tolvarine::core
