// Whether a fingering-like word belongs to a text: the page's words with
// their split groups.
#include "marks/fingering_text.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tolvarine::score_reader {
namespace {

// A word ten points high on the line at y = 100 (or `dy` below it), starting
// at x and `width` wide; `group` the split word it is a piece of, 0 for none.
PageWord item(const char* text, std::uint64_t group, float x, float width = 6, float dy = 0) {
  PageWord w;
  w.text = text;
  w.group = group;
  w.x0 = x;
  w.x1 = x + width;
  w.y0 = 90 + dy;
  w.y1 = 100 + dy;
  w.size = 10;
  return w;
}

TEST(FingeringJoinedToText, Neighbours) {
  // Staff space 10: neighbours lie less than 15 points apart.
  const struct {
    const char* what;
    std::vector<PageWord> items;  // the first is the candidate
    bool want;
  } cases[] = {
      {"a lone digit", {item("3", 1, 50), item("dolce", 2, 80, 30)}, false},
      {"among digits of another piece", {item("3", 1, 50), item("4", 2, 61), item("12", 2, 72)}, false},
      {"beside a word of another piece", {item("3", 1, 50), item("dolce", 2, 61, 30)}, true},
      {"beside a piece of its own word", {item("3", 1, 50), item("dolce", 1, 61, 30)}, false},
      {"a word half a size lower", {item("3", 1, 50), item("dolce", 2, 61, 30, 5)}, false},
      {"a word just within half a size", {item("3", 1, 50), item("dolce", 2, 61, 30, 4.9f)}, true},
      {"a word 1.5 spaces away", {item("3", 1, 50), item("dolce", 2, 71, 30)}, false},
      {"words of no split word", {item("3", 0, 50), item("dolce", 0, 61, 30)}, true},
      {"through a finger letter", {item("p", 1, 50), item("i", 2, 61), item("dolce", 3, 72, 30)}, true},
      {"a letter's neighbour in the candidate's word",
       {item("p", 1, 50), item("i", 2, 61), item("dolce", 1, 72, 30)},
       true},
      {"the word is of the letter's split word", {item("p", 1, 50), item("i", 2, 61), item("dolce", 2, 72, 30)}, false},
      {"digits do not spread", {item("3", 1, 50), item("4", 2, 61), item("dolce", 3, 72, 30)}, false},
      {"an empty text counts as digits", {item("3", 1, 50), item("", 2, 61)}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(fingering_joined_to_text(c.items, 0, 10), c.want) << c.what;
  EXPECT_FALSE(fingering_joined_to_text(cases[2].items, 5, 10));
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
