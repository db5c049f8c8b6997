// Whether a fingering-like item belongs to a text: over text items with their
// fonts, and over the page's words with their split groups.
#include "marks/fingering_text.hpp"

#include <gtest/gtest.h>

namespace tolvarine::score_reader {
namespace {

using marks::fingering_cluster_has_text;
using marks::TextItem;

// An item ten points high on the line at y = 100 (or `dy` below it),
// starting at x and `width` wide.
TextItem item(const char* text, std::optional<std::uint64_t> font, float x, float width = 6, float dy = 0) {
  return TextItem{text, font, x, x + width, 100 + dy, 10};
}

TEST(FingeringClusterHasText, Neighbours) {
  // Staff space 10: neighbours lie less than 15 points apart.
  const struct {
    const char* what;
    std::vector<TextItem> items;  // the first is the candidate
    bool want;
  } cases[] = {
      {"a lone digit", {item("3", 1, 50), item("dolce", 2, 80, 30)}, false},
      {"among digits of another font", {item("3", 1, 50), item("4", 2, 61), item("12", 2, 72)}, false},
      {"beside a word of another font", {item("3", 1, 50), item("dolce", 2, 61, 30)}, true},
      {"beside a word of its own font", {item("3", 1, 50), item("dolce", 1, 61, 30)}, false},
      {"a word half a size lower", {item("3", 1, 50), item("dolce", 2, 61, 30, 5)}, false},
      {"a word just within half a size", {item("3", 1, 50), item("dolce", 2, 61, 30, 4.9f)}, true},
      {"a word 1.5 spaces away", {item("3", 1, 50), item("dolce", 2, 71, 30)}, false},
      {"items without a font", {item("3", std::nullopt, 50), item("dolce", std::nullopt, 61, 30)}, true},
      {"through a finger letter", {item("p", 1, 50), item("i", 2, 61), item("dolce", 3, 72, 30)}, true},
      {"a letter's neighbour in the candidate's font",
       {item("p", 1, 50), item("i", 2, 61), item("dolce", 1, 72, 30)},
       true},
      {"the word is in the letter's font", {item("p", 1, 50), item("i", 2, 61), item("dolce", 2, 72, 30)}, false},
      {"digits do not spread", {item("3", 1, 50), item("4", 2, 61), item("dolce", 3, 72, 30)}, false},
      {"an empty text counts as digits", {item("3", 1, 50), item("", 2, 61)}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(fingering_cluster_has_text(c.items, 0, 10), c.want) << c.what;
  EXPECT_FALSE(fingering_cluster_has_text(cases[2].items, 5, 10));
}

PageWord word(const char* text, std::uint64_t group, float x, float width = 6) {
  PageWord w;
  w.text = text;
  w.group = group;
  w.x0 = x;
  w.x1 = x + width;
  w.y0 = 90;
  w.y1 = 100;
  w.size = 10;
  return w;
}

TEST(FingeringJoinedToText, SplitWordsAreOnePiece) {
  const struct {
    const char* what;
    std::vector<PageWord> words;
    bool want;
  } cases[] = {
      {"pieces of one split word", {word("p", 1, 50), word("i", 1, 56), word("m", 1, 62)}, false},
      {"pieces of a split word beside a word", {word("p", 1, 50), word("i", 1, 56), word("dolce", 0, 66, 30)}, true},
      {"words of the page pass are never one piece", {word("3", 0, 50), word("cresc.", 0, 61, 30)}, true},
      {"a digit beside digits", {word("3", 0, 50), word("45", 0, 61)}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(fingering_joined_to_text(c.words, 0, 10), c.want) << c.what;
}

}  // namespace
}  // namespace tolvarine::score_reader
