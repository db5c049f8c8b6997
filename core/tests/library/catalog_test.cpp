/*
 * Checks how catalogue numbers, composers, works and keys are recognised in free text, and that
 * the built-in tables of composers and works keep the form the lookups expect. The table test runs
 * the rows through the same normalising and parsing functions that the other tests call on plain
 * text, so a badly spelled row fails here. Its counts are fixed, which means that adding, removing
 * or reordering rows calls for new numbers in this test. The last test follows a file name through
 * to its title and key.
 */
#include "tolvarine/core/library/catalog.hpp"

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/knowledge.hpp"
#include "tolvarine/core/library/search.hpp"
#include "tolvarine/core/library/sniffer.hpp"

namespace tolvarine::core::library {
namespace {

using Texts = std::vector<std::string>;

// A bare "No. 2" is no catalogue number, and "No." extends an opus only: "BWV 1006 No. 1" stays
// "BWV 1006". The K in "Track3" does not count because it stands inside a word. Repeats are kept
// in text order, and a letter after the number keeps its case, so 1006a and 1006A are two results.
TEST(CatalogNumbers, CanonicalForms) {
  const std::pair<std::string_view, Texts> cases[] = {
      {"Partita No. 2", {}},
      {"Verel Partita bwv1004", {"BWV 1004"}},
      {"Quessel KV 331a", {"K. 331a"}},
      {"op.27, nr.2 and Op 13", {"Op. 27 No. 2", "Op. 13"}},
      {"Opus 10 n 12", {"Op. 10 No. 12"}},
      {"K. 331 / K331 / kv 331", {"K. 331", "K. 331", "K. 331"}},
      {"Track3", {}},
      {"in D 7", {"D. 7"}},
      {"D7", {"D. 7"}},
      {"Op. 2 No. 3", {"Op. 2 No. 3"}},
      {"BWV 1006 No. 1", {"BWV 1006"}},
      {"BWV 1001 & BWV 1002", {"BWV 1001", "BWV 1002"}},
      {"BWV 1006a, BWV 1006A", {"BWV 1006a", "BWV 1006A"}},
      {"Hob. XVI", {}},
      {"hob 16 woo 59 rv 269 hwv 56", {"Hob. 16", "WoO 59", "RV 269", "HWV 56"}},
      {"Étude Op. 10 No. 3", {"Op. 10 No. 3"}},
  };
  for (const auto& [text, numbers] : cases) EXPECT_EQ(catalog_numbers_in_text(text), numbers) << text;
}

// The result vector has its full size before the first thread starts, so each thread writes to its
// own element and nothing is reallocated. The index is captured by value because the loop changes
// it. The results are read only after all threads have been joined.
TEST(CatalogNumbers, ThePatternIsSharedByThreadsFromItsFirstUse) {
  std::vector<std::thread> threads;
  std::vector<Texts> found(4);
  for (std::size_t i = 0; i < found.size(); ++i)
    threads.emplace_back([&, i] { found[i] = catalog_numbers_in_text("Sonata K331, Op. 9 No. 2"); });
  for (auto& t : threads) t.join();
  for (const auto& f : found) EXPECT_EQ(f, (Texts{"K. 331", "Op. 9 No. 2"}));
}

TEST(KnownMusic, EveryRowIsWellFormed) {
  const auto composers = known_composers();
  const auto works = known_works();
  ASSERT_EQ(composers.size(), 77u);
  ASSERT_EQ(works.size(), 96u);
  // The periods in their groups, in table order.
  std::vector<std::pair<std::string, int>> groups;
  // Runs of equal periods are counted, not totals, so a row in the wrong place is noticed even if
  // the sums agree. That is why "Romantic" appears twice, with 33 rows and with 1.
  for (const auto& c : composers) {
    EXPECT_FALSE(c.aliases.empty()) << c.name;
    // An alias must already be in normal form: normalising it again may change nothing.
    for (const auto& a : c.aliases) EXPECT_EQ(normalize_for_match(a), a) << c.name;
    if (groups.empty() || groups.back().first != c.era) groups.emplace_back(c.era, 0);
    ++groups.back().second;
  }
  EXPECT_EQ(groups, (std::vector<std::pair<std::string, int>>{{"Baroque", 11},
                                                              {"Renaissance", 3},
                                                              {"Classical", 10},
                                                              {"Romantic", 33},
                                                              {"Impressionist", 3},
                                                              {"Romantic", 1},
                                                              {"Modern", 12},
                                                              {"Ragtime", 1},
                                                              {"Tango", 1},
                                                              {"Contemporary", 2}}));
  std::map<std::string, int> prefixes;
  int keys = 0, without_aliases = 0;
  for (const auto& w : works) {
    // The composer has to be written exactly as in the composer table, since an alias would find
    // the row but fail the comparison of names. The && keeps a failed lookup from being
    // dereferenced.
    EXPECT_TRUE(find_composer_by_name(w.composer) && find_composer_by_name(w.composer)->name == w.composer) << w.title;
    for (const auto& a : w.aliases) EXPECT_EQ(normalize_for_match(a), a) << w.title;
    if (w.catalog) {
      // The stored number must parse to itself and to nothing else. The part before the first
      // blank then serves as its prefix, so "Op. 27 No. 2" counts under "Op.".
      EXPECT_EQ(catalog_numbers_in_text(*w.catalog), Texts{*w.catalog}) << w.title;
      ++prefixes[w.catalog->substr(0, w.catalog->find(' '))];
    } else {
      // A work with no catalogue number needs an alias, or there would be nothing to find it by.
      EXPECT_FALSE(w.aliases.empty()) << w.title;
      ++prefixes["none"];
    }
    if (w.key) {
      EXPECT_EQ(normalize_key_text(*w.key), *w.key) << w.title;
      ++keys;
    }
    if (w.aliases.empty()) ++without_aliases;
  }
  EXPECT_EQ(prefixes,
            (std::map<std::string, int>{
                {"Op.", 36}, {"BWV", 27}, {"K.", 11}, {"RV", 5}, {"HWV", 1}, {"WoO", 1}, {"D.", 1}, {"none", 14}}));
  EXPECT_EQ(keys, 88);
  EXPECT_EQ(without_aliases, 60);
}

TEST(KnownMusic, Lookups) {
  // Punctuation turns into blanks, but accents stay. So "dvorak" finds its row below, while
  // "Dvořák" does not.
  EXPECT_EQ(normalize_for_match("T.A. Saint-Saëns  "), "t a saint saëns");
  EXPECT_EQ(find_composer_in_text("J.S. Bach - Air")->name, "Johann Sebastian Bach");
  EXPECT_EQ(find_composer_in_text("Bachianas"), nullptr);
  // The row that stands first wins, wherever its alias is.
  EXPECT_EQ(find_composer_in_text("Ravel after Bach")->name, "Johann Sebastian Bach");
  EXPECT_EQ(find_composer_by_name("dvorak")->name, "Antonín Dvořák");
  EXPECT_EQ(find_composer_by_name("Dvořák"), nullptr);
  // The lookup by name wants the whole text to match, unlike the search within a text.
  EXPECT_EQ(find_composer_by_name("Chopin Nocturne"), nullptr);
  EXPECT_EQ(find_known_work("Partita BWV 1006"), (WorkMatch{"Johann Sebastian Bach", "Baroque", "E major"}));
  // An opus number needs the composer beside it, as many composers have an Op. 27; a BWV number is
  // enough alone.
  EXPECT_FALSE(find_known_work("Sonata Op. 27 No. 2"));
  EXPECT_EQ(find_known_work("Beethoven Sonata Op. 27 No. 2")->key, "C# minor");
  // A composer named in the text must agree with the work, so the nickname alone succeeds where
  // "Chopin" in front of it fails.
  EXPECT_FALSE(find_known_work("Chopin Moonlight Sonata"));
  EXPECT_EQ(find_known_work("moonlight sonata")->composer, "Ludwig van Beethoven");
  EXPECT_EQ(find_known_work("Ravel Bolero"), (WorkMatch{"Maurice Ravel", "Impressionist", std::nullopt}));
}

// Removing "in E minor" from "Sonata, in E minor, Op. 2" would leave two commas with a blank
// between them; one must remain. The full stop of "No. 1" has to survive the same tidying.
TEST(FileNameSniffer, TheKeyTakenOutLeavesTheTitleWellPunctuated) {
  const std::pair<const char*, const char*> cases[] = {
      {"Sonata No. 1 in E minor, Op. 2.pdf", "Sonata No. 1, Op. 2"},
      {"Sonata, in E minor, Op. 2.pdf", "Sonata, Op. 2"},
      {"Etude in C major.pdf", "Etude"},
      {"Waltz ,  Op. 64.pdf", "Waltz, Op. 64"},
  };
  for (const auto& [file, title] : cases) EXPECT_EQ(metadata_from_file_name(file).title, title) << file;
  EXPECT_EQ(metadata_from_file_name("Sonata No. 1 in E minor, Op. 2.pdf").key_signature, "E minor");
  // "G string" is not a key, so it stays, while commas at either end go and a doubled one becomes
  // single.
  EXPECT_EQ(tidy_title(" , Air ,, on the G string , "), "Air, on the G string");
}

}  // namespace
}  // namespace tolvarine::core::library
