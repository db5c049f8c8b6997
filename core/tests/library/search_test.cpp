/*
 * Tests the library search from the text functions up to whole result lists. The first tests call
 * the folding, word splitting, comparison and key parsing functions on their own. The LibraryList
 * fixture then filters and sorts four records, and its find runs each query twice, once plainly
 * and once through a cache, and expects the same ids. Cache and revision last for one test, so a
 * test that edits a record in place has to raise revision before it calls find again.
 */
#include "tolvarine/core/library/search.hpp"

#include <gtest/gtest.h>

#include "tolvarine/core/library/helpers.hpp"

namespace tolvarine::core::library {
namespace {

// The path is built from the id, so the id can also be found by text through the file name. That
// is how a search for "verel" reaches a record titled "Sonata 10".
ScoreRecord score(std::string id, std::string title) {
  ScoreRecord s = new_score_record(id, "/scores/" + id + ".pdf", "");
  s.title = std::move(title);
  return s;
}

std::vector<std::string> ids(const std::vector<const ScoreRecord*>& found) {
  std::vector<std::string> out;
  for (const auto* s : found) out.push_back(s->id);
  return out;
}

TEST(LibrarySearch, FoldsWithoutContextAndKeepsAccents) {
  EXPECT_EQ(normalize_search_text("ΟΔΟΣ Verël İ"), "οδοσ verël i\u0307");
  // A no-break space separates words like any other space, leading hashes are dropped, and a word
  // made only of hashes disappears.
  EXPECT_EQ(split_search_words("  #Jazz\u00A0 ## verel\t"), (std::vector<std::string>{"jazz", "verel"}));
  EXPECT_TRUE(split_search_words(" ### ").empty());
}

TEST(LibrarySearch, NaturalOrder) {
  // The result reads like a three-way comparison: negative, zero or positive. Digit runs compare
  // as numbers, so 2 comes before 10 although "1" sorts before "2" as a character.
  EXPECT_TRUE(search_sort_key("Etude 2", "Etude 10") < 0);
  EXPECT_TRUE(search_sort_key("Op. 9", "op. 10") < 0);
  EXPECT_TRUE(search_sort_key("A1", "a01") == 0);
  // Leading zeros and case do not count, so these two are equal. Lists need a further tie-break
  // for such titles, which the Orders test covers.
  EXPECT_TRUE(search_sort_key("x007y", "X7Y") == 0);
  EXPECT_TRUE(search_sort_key("b", "A") > 0);
  EXPECT_TRUE(search_sort_key("ab", "abc") < 0);
  const auto prefix_first = [](std::string_view a, std::string_view b) {
    // The prefix is passed already folded. A title that begins with it sorts before one that
    // merely contains it.
    return prefix_order(prefix_key(a, "verel"), prefix_key(b, "verel"));
  };
  EXPECT_TRUE(prefix_first("Verel Suite", "A Verel Prelude") < 0);
  // Neither title begins with the prefix, so the ordinary order decides.
  EXPECT_TRUE(prefix_first("A", "B") < 0);
  EXPECT_TRUE(prefix_first("VEREL 10", "verel 9") > 0) << "natural order among the prefixed";
}

TEST(LibrarySearch, KeyNames) {
  // Each pair holds an input and the expected key, with nullopt for text that is no key. Case
  // matters for a lone letter: "c" is minor and "C" is major. It matters for a one-letter suffix
  // too, where "Bbm" is minor and "CM" is major.
  const std::pair<std::string_view, std::optional<std::string_view>> cases[] = {
      {"c minor", "C minor"},       {"Es-Dur", "Eb major"},   {"F sharp minor", "F# minor"},
      {"Bbm", "Bb minor"},          {"CM", "C major"},        {"fis-moll", "F# minor"},
      {"H-Dur", std::nullopt},      {"Des-Dur", "Db major"},  {"B\u266D major", "Bb major"},
      {"f\u266F", "F# minor"},      {"c", "C minor"},         {"C", "C major"},
      {"", std::nullopt},           {"Cx", std::nullopt},     {"C mi", std::nullopt},
      {"X major", std::nullopt},    {"As-dur", "Ab major"},   {"  d Mineur ", "D minor"},
      {"e flat major", "Eb major"}, {"Gis Moll", "G# minor"},
  };
  for (const auto& [text, key] : cases) {
    const auto got = normalize_key_text(text);
    // Both sides become an optional string_view so that they compare directly. The view points
    // into got, which lives until the end of the pass.
    EXPECT_EQ(got ? std::optional<std::string_view>(*got) : std::nullopt, key) << text;
  }
}

TEST(LibrarySearch, SearchTextTakesOutTheFirstKeyPair) {
  auto parsed = parse_search_text("verel c minor fugue");
  // The two words that form the key leave the word list, and the words around them keep their
  // order.
  EXPECT_EQ(parsed.words, (std::vector<std::string>{"verel", "fugue"}));
  EXPECT_EQ(parsed.key, "C minor");
  EXPECT_EQ(parse_search_text("es dur").key, "Eb major");
  // This pair yields no key, so both words stay as ordinary search words.
  parsed = parse_search_text("fis dur");
  EXPECT_FALSE(parsed.key);
  EXPECT_EQ(parsed.words.size(), 2u);
  // A lone letter is not taken as a key inside a search text, although normalize_key_text accepts
  // "c" by itself.
  EXPECT_FALSE(parse_search_text("a b c").key);
}

class LibraryList : public ::testing::Test {
 protected:
  void SetUp() override {
    ScoreRecord a = score("a", "Invention");
    a.composers = {"T. A. Verel"};
    // Spelled differently from the key of b on purpose: a key filter has to find both.
    a.key_signature = "c-moll";
    a.tags = {"#Jazz"};
    a.rating = 5;
    a.root_id = "r";
    a.relative_path = "Baroque/Verel/Invention.pdf";
    a.date_added = 10;
    ScoreRecord b = score("verel-invention", "Sonata 10");
    b.key_signature = "C minor";
    b.rating = 3;
    b.root_id = "r";
    // One folder below that of a, which separates a search with subfolders from one without.
    b.relative_path = "Baroque/Verel/Inventions/1.pdf";
    b.library_ids.push_back("lib_x");
    b.date_added = 30;
    ScoreRecord c = score("c", "sonata 3");
    c.composers = {"Verël"};
    c.root_id = "r";
    // The small b makes this a different folder from "Baroque/Verel", so the folder filters below
    // must leave c out.
    c.relative_path = "baroque/Verel/x.pdf";
    // The same time as b, so sorting by date has a tie to settle.
    c.date_added = 30;
    c.virtual_folder_path = "Repertoire/Chamber";
    ScoreRecord d = score("d", "Sonata 2");
    d.tags = {"jazz"};
    // An empty composer name has to sort like no composer at all.
    d.composers = {""};
    d.date_added = 20;
    scores = {a, b, c, d};
  }
  // Returns ids in result order. The found pointers refer into scores, so they are turned into ids
  // at once and a later push_back cannot leave them dangling.
  std::vector<std::string> find(const LibraryQuery& q, LibrarySortKey key = LibrarySortKey::Title,
                                bool descending = false) {
    const auto plain = ids(search_scores(scores, q, descending, key));
    // The cached search, kept across every query of a test, answers the same.
    EXPECT_EQ(ids(search_scores(scores, q, descending, key, cache, revision)), plain) << q.text;
    return plain;
  }
  std::vector<ScoreRecord> scores;
  ScoreSearchCache cache;
  // Tells the cache whether its stored texts are still current. Tests raise it after changing a
  // record in place.
  std::uint64_t revision = 0;
};

TEST_F(LibraryList, CachedSearchFollowsTheRevision) {
  LibraryQuery q;
  q.text = "toccata";
  EXPECT_TRUE(find(q).empty());
  scores[3].title = "Toccata";
  // Unchanged revision: the cached texts still hold the old title.
  EXPECT_TRUE(search_scores(scores, q, false, LibrarySortKey::Title, cache, revision).empty());
  ++revision;
  EXPECT_EQ(find(q), std::vector<std::string>{"d"});
  scores.push_back(score("e", "Toccata 2"));  // a longer list is never read through the old cache
  EXPECT_EQ(find(q), (std::vector<std::string>{"d", "e"}));
}

TEST_F(LibraryList, FiltersByEachCondition) {
  struct Case {
    LibraryQuery query;
    std::vector<std::string> found;
  };
  // Starts from a default query and lets the given function set the fields under test, so each
  // case names just what it filters by.
  auto q = [](auto&& set) {
    LibraryQuery query;
    set(query);
    return query;
  };
  const std::vector<std::string> all_by_title = {"d", "c", "verel-invention", "a"};
  // Results are in title order. An unknown key, a rating of 0 and a difficulty of 0 filter
  // nothing. Words match inside longer ones: "sonata 1" finds "Sonata 10" alone, since neither
  // "Sonata 2" nor "sonata 3" has a 1.
  const Case cases[] = {
      {LibraryQuery{}, {"a", "d", "c", "verel-invention"}},
      {q([](auto& x) { x.text = "  # "; }), {"a", "d", "c", "verel-invention"}},
      {q([](auto& x) { x.text = "#jazz"; }), {"a", "d"}},
      {q([](auto& x) { x.text = "verel"; }), {"a", "verel-invention"}},
      {q([](auto& x) { x.text = "c minor"; }), {"a", "verel-invention"}},
      {q([](auto& x) { x.text = "c min verel"; }), {"a", "verel-invention"}},
      {q([](auto& x) { x.key_signature = "xyz"; }), {"a", "d", "c", "verel-invention"}},
      {q([](auto& x) { x.key_signature = "C-Moll"; }), {"a", "verel-invention"}},
      {q([](auto& x) { x.library_id = "default"; }), {"a", "d", "c", "verel-invention"}},
      {q([](auto& x) { x.library_id = "lib_x"; }), {"verel-invention"}},
      {q([](auto& x) {
         // Without subfolders the score must lie directly in the folder, which holds for a alone.
         x.root_id = "r";
         x.folder_path = "Baroque/Verel";
       }),
       {"a"}},
      {q([](auto& x) {
         x.root_id = "r";
         x.folder_path = "Baroque/Verel";
         x.include_subfolders = true;
       }),
       {"a", "verel-invention"}},
      {q([](auto& x) {
         // A root without a folder takes in the whole tree below it. Only d is absent, because it
         // has no root.
         x.root_id = "r";
         x.include_subfolders = true;
       }),
       {"a", "c", "verel-invention"}},
      {q([](auto& x) { x.folder_path = "Repertoire"; }), {}},
      {q([](auto& x) {
         // Without a root the folder is matched against the virtual folder path.
         // "Repertoire/Chamber" lies below "Repertoire", so c needs include_subfolders to be
         // found.
         x.folder_path = "Repertoire";
         x.include_subfolders = true;
       }),
       {"c"}},
      {q([](auto& x) { x.composer = " t. a. VEREL "; }), {"a"}},
      {q([](auto& x) { x.tag = "##JAZZ"; }), {"a", "d"}},
      {q([](auto& x) { x.min_rating = 0; }), {"a", "d", "c", "verel-invention"}},
      {q([](auto& x) { x.min_rating = 5; }), {"a"}},
      {q([](auto& x) { x.difficulty = 0; }), {"a", "d", "c", "verel-invention"}},
      {q([](auto& x) { x.text = "sonata 1"; }), {"verel-invention"}},
  };
  for (const Case& c : cases) EXPECT_EQ(find(c.query), c.found) << c.query.text;
}

TEST_F(LibraryList, Orders) {
  // Scores without a composer come last, in title order: "Sonata 2" before "Sonata 10". Sorting in
  // descending order swaps a and c but leaves those two at the end.
  EXPECT_EQ(find({}, LibrarySortKey::Composer), (std::vector<std::string>{"a", "c", "d", "verel-invention"}));
  EXPECT_EQ(find({}, LibrarySortKey::Composer, true), (std::vector<std::string>{"c", "a", "d", "verel-invention"}));
  // Newest first; equal times by title ascending even so.
  EXPECT_EQ(find({}, LibrarySortKey::DateAdded, true), (std::vector<std::string>{"c", "verel-invention", "d", "a"}));
  // Unrated scores sort below a rating of 3, again by title among themselves.
  EXPECT_EQ(find({}, LibrarySortKey::Rating), (std::vector<std::string>{"d", "c", "verel-invention", "a"}));
  // Titles equal but for case and leading zeros: the smaller id first, in
  // either direction.
  const std::vector<ScoreRecord> twins = {score("y", "a01"), score("x", "A1")};
  const auto titles_of = [](const std::vector<const ScoreRecord*>& found) {
    std::vector<std::string> out;
    for (const ScoreRecord* s : found) out.push_back(s->id + " " + s->title);
    return out;
  };
  for (bool descending : {false, true})
    EXPECT_EQ(titles_of(search_scores(twins, {}, descending, LibrarySortKey::Title)),
              (std::vector<std::string>{"x A1", "y a01"}))
        << descending;
  // Titles with numbers, ties and accents (an accented letter by its code
  // point, after every ASCII one).
  std::vector<ScoreRecord> titled;
  // The id is the position in this list, and the expected strings read as id, then title. "Sonata
  // 007" and "Sonata 7" tie, so id 3 precedes id 4. The long run of nines checks that a number too
  // large for a signed 64-bit integer still sorts.
  for (const char* t : {"Sonata 10", "sonata 3", "Sonata 2", "Sonata 007", "Sonata 7", "Sonata", "Sonata 2b",
                        "\u00C9tude 9", "etude 10", "Op. 9 No. 2", "op. 10", "A1", "a01", "x99999999999999999999"})
    titled.push_back(score(std::to_string(titled.size()), t));
  EXPECT_EQ(titles_of(search_scores(titled, {}, false, LibrarySortKey::Title)),
            (std::vector<std::string>{"11 A1", "12 a01", "8 etude 10", "9 Op. 9 No. 2", "10 op. 10", "5 Sonata",
                                      "2 Sonata 2", "6 Sonata 2b", "1 sonata 3", "3 Sonata 007", "4 Sonata 7",
                                      "0 Sonata 10", "13 x99999999999999999999", "7 \u00C9tude 9"}));
}

TEST(LibrarySearch, SearchTextOfAScore) {
  ScoreRecord s = score("s", "Air");
  s.file_path = "/x/Verel-Invention.PDF";
  s.tags = {"##Solo"};
  s.key_signature = "D major";
  // The text starts non-empty to show that the function replaces what was there instead of
  // appending to it.
  std::string text = "left from another score";
  score_search_text_into(s, text);
  // The fields are joined by a unit separator with a space on either side. An empty field keeps
  // its place, tags lose their hashes, and of the path only the folded file name is used.
  EXPECT_EQ(text, "air \x1f  \x1f solo \x1f d major \x1f verel-invention.pdf");
}

}  // namespace
}  // namespace tolvarine::core::library
