/*
 * Exercises folder trees, setlist editing, quick search and facet counts on small libraries built
 * in memory. The helpers at the top make scores and watched roots with made-up disk paths. One
 * tree serves the path lookup and the id collection as well as the checks of its own shape, and
 * the search tests start from a manifest that the fixture builds anew for each of them. Several
 * inputs are added out of the expected order, so a lost sort shows up as a failure.
 */
#include "tolvarine/core/library/browse.hpp"

#include <gtest/gtest.h>

#include "tolvarine/core/library/helpers.hpp"

namespace tolvarine::core::library {
namespace {

// Without a relative path the file path falls back to the id ("/x/v.pdf" for "v") and
// relative_path is left as new_score_record made it, which gives a score that has no place under a
// root.
ScoreRecord at(std::string id, std::optional<std::string> root, std::optional<std::string> relative,
               std::optional<std::string> virtual_folder = std::nullopt) {
  ScoreRecord s = new_score_record(id, "/x/" + relative.value_or(id + ".pdf"), "");
  s.root_id = std::move(root);
  if (relative) s.relative_path = *relative;
  s.virtual_folder_path = std::move(virtual_folder);
  return s;
}

WatchedDirectoryRoot root(std::string id, std::string name) { return {id, "/disk/" + id, name, true, true, {}, 0}; }

std::vector<std::string> names(const std::vector<LibraryFolderNode>& nodes) {
  std::vector<std::string> out;
  for (const auto& n : nodes) out.push_back(n.name);
  return out;
}

// A taken name gets the next free number, in the order of the roots. "A (2)" is already r0's own
// name, so the second "A" becomes "A (3)". Virtual folders follow the roots and draw on the same
// names, which makes the virtual "Scores" the fourth.
TEST(FolderTree, TopLevelNamesAreUniqueAndKeysStable) {
  const std::vector<WatchedDirectoryRoot> roots = {root("r0", "A (2)"), root("r1", "Scores"), root("r2", "Scores"),
                                                   root("r3", "A"),     root("r4", "A"),      root("r5", "Scores")};
  const auto tree = build_library_folder_tree({}, roots, {"Scores"});
  EXPECT_EQ(names(tree),
            (std::vector<std::string>{"A (2)", "Scores", "Scores (2)", "A", "A (3)", "Scores (3)", "Scores (4)"}));
  // Keys come from the root id or the virtual path, not from the displayed name, so renumbering a
  // name leaves them alone.
  EXPECT_EQ(tree.back().key, "virtual:Scores");
  EXPECT_TRUE(tree.back().is_virtual);
  EXPECT_EQ(tree[1].key, "root:r1");
  EXPECT_TRUE(build_library_folder_tree({}, {}, {}).empty());
}

// "top" has a place on disk and a virtual folder, so it is listed in both. "lost" names a root but
// no relative path and is not counted: top, s2, s10 and x make 4.
TEST(FolderTree, ScoresFallIntoTheirFolders) {
  const std::vector<ScoreRecord> scores = {
      at("s10", "r", "Verel/Suite 10.pdf"), at("s2", "r", "Verel/Suite 2.pdf"),
      at("x", "r", "verel2/x.pdf"),         at("top", "r", "top.pdf", "Repertoire/Chamber"),
      at("lost", "r", std::nullopt),        at("v", std::nullopt, std::nullopt, "Repertoire/Chamber")};
  const auto tree = build_library_folder_tree(scores, {root("r", "Disk")}, {" Repertoire / Chamber//"});
  ASSERT_EQ(tree.size(), 2u);
  const LibraryFolderNode& disk = tree[0];
  EXPECT_EQ(disk.score_ids, std::vector<std::string>{"top"});
  EXPECT_EQ(names(disk.children), (std::vector<std::string>{"Verel", "verel2"}));
  // Numbers in names sort by value, so 2 comes before 10 although s10 was added first.
  EXPECT_EQ(disk.children[0].score_ids, (std::vector<std::string>{"s2", "s10"}));
  EXPECT_EQ(disk.children[0].key, "root:r/Verel");
  EXPECT_EQ(disk.children[0].root_path, std::filesystem::path("/disk/r/Verel"));
  EXPECT_EQ(disk.score_count, 4u);
  const LibraryFolderNode& rep = tree[1];
  ASSERT_EQ(rep.children.size(), 1u);
  EXPECT_EQ(rep.children[0].key, "virtual:Repertoire/Chamber");
  EXPECT_EQ(rep.children[0].score_ids, (std::vector<std::string>{"top", "v"}));
  EXPECT_EQ(rep.score_count, 2u);

  // The lookup returns a pointer into the tree, hence the comparison of addresses. Letter case
  // matters, and an unknown last part gives null instead of the nearest parent.
  EXPECT_EQ(match_score_path(tree, "Disk/Verel"), &disk.children[0]);
  EXPECT_EQ(match_score_path(tree, "Disk/Nothing"), nullptr);
  EXPECT_EQ(match_score_path(tree, "disk"), nullptr);
  // A folder's own scores come first, then those of its children in tree order.
  EXPECT_EQ(folder_score_ids(disk, true), (std::vector<std::string>{"top", "s2", "s10", "x"}));
  EXPECT_EQ(folder_score_ids(disk, false), (std::vector<std::string>{"top"}));
  EXPECT_EQ(build_folder_breadcrumbs("A/B", "Linked Roots"),
            (std::vector<FolderCrumb>{{"Linked Roots", "", true}, {"A", "A", false}, {"B", "A/B", false}}));
}

TEST(SetlistItems, RemoveAndMoveRenumber) {
  SetlistRecord s{"set", "S", std::nullopt, {{"a", {}, {}, {}, 7}, {"b", {}, {}, {}, 7}, {"c", {}, {}, {}, 7}}, 0, 0};
  auto order = [&] {
    std::string out;
    for (const auto& i : s.items) out += i.score_id + std::to_string(i.sequence);
    return out;
  };
  // Position 3 is past the end of three items, so nothing moves. The sequences keep their odd
  // starting value 7, which shows that a refused move does not renumber either.
  move_setlist_item(s, 0, 3);
  EXPECT_EQ(order(), "a7b7c7");
  move_setlist_item(s, 0, 2);
  EXPECT_EQ(order(), "b0c1a2");
  remove_setlist_item(s, 3);
  EXPECT_EQ(order(), "b0c1a2");
  remove_setlist_item(s, 1);
  EXPECT_EQ(order(), "b0a1");
}

class QuickSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    m = new_user_library_manifest("k");
    ScoreRecord a = new_score_record("a", "/a.pdf", "");
    a.title = "A Verel Prelude";
    // Together with b's 1000000000 this makes 5000000000, more than 32 bits hold, so the setlist
    // total below must stop at 4294967295.
    a.duration_seconds = 4000000000u;
    ScoreRecord b = new_score_record("b", "/b.pdf", "");
    b.title = "Verel Suite";
    b.key_signature = "C minor";
    b.duration_seconds = 1000000000u;
    b.composers = {"Holt", "Ambra"};
    ScoreRecord w = new_score_record("w", "/w.pdf", "");
    w.title = "Waltz in A";
    w.bookmarks = {{"bm", "Trio", 3, std::nullopt, 0}};
    w.library_ids = {"lib"};
    m.scores = {a, b, w};
    m.setlists = {{"s1",
                   "Verel evening",
                   std::nullopt,
                   {{"a", {}, "c minor", {}, 0}, {"b", {}, {}, {}, 1}, {"gone", {}, {}, {}, 2}},
                   0,
                   0},
                  {"s2", "Waltzes", "lib", {}, 0, 0}};
  }
  UserLibraryManifest m;
};

TEST_F(QuickSearch, HitsOfEachKindInTheirOrder) {
  EXPECT_TRUE(search_library(m, " # ", LibrarySearchKind::All, std::nullopt).empty());
  // b's title begins with the word, so it leads a, although a was added first and comes first by
  // alphabet.
  auto hits = search_library(m, "verel", LibrarySearchKind::All, std::nullopt);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(std::get<ScoreHit>(hits[0]).score_id, "b");
  EXPECT_EQ(std::get<ScoreHit>(hits[0]).composer_text, "Holt, Ambra");
  EXPECT_EQ(std::get<ScoreHit>(hits[1]).score_id, "a");
  // The item count includes "gone", which has no score in the manifest.
  EXPECT_EQ(std::get<SetlistHit>(hits[2]), (SetlistHit{"s1", "Verel evening", 3, 4294967295u}));
  EXPECT_EQ(search_library(m, "verel", LibrarySearchKind::Scores, std::nullopt).size(), 2u);

  // The bookmark is called "Trio"; it is found through the title of its score.
  hits = search_library(m, "waltz", LibrarySearchKind::Bookmarks, std::nullopt);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(std::get<BookmarkHit>(hits[0]), (BookmarkHit{std::nullopt, "bm", "w", "Waltz in A", "Trio", 3}));

  // A key pair narrows the scores only; bookmarks and setlists are matched by the words.
  hits = search_library(m, "c minor", LibrarySearchKind::All, std::nullopt);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(std::get<ScoreHit>(hits[0]).score_id, "b");
  EXPECT_EQ(std::get<SetlistHit>(hits[1]).setlist_id, "s1");

  EXPECT_EQ(search_library(m, "waltzes", LibrarySearchKind::Setlists, "other").size(), 0u);
  EXPECT_EQ(search_library(m, "waltzes", LibrarySearchKind::Setlists, "lib").size(), 1u);
  // "default" does not narrow the search: the setlist belongs to "lib" and is still found.
  EXPECT_EQ(search_library(m, "waltzes", LibrarySearchKind::Setlists, "default").size(), 1u);
}

// Spellings that differ in case, outer blanks or a leading "#" share one row, and blank tags are
// dropped. Rows go by falling count, then by name, so Ambra precedes Verel at 2 each.
TEST(Facets, CountsGroupAndOrder) {
  std::vector<ScoreRecord> scores;
  auto add = [&](std::vector<std::string> composers, std::vector<std::string> tags) {
    ScoreRecord s = new_score_record("s", "/s.pdf", "");
    s.composers = std::move(composers);
    s.tags = std::move(tags);
    scores.push_back(s);
  };
  add({"Verel", "Holt"}, {"  ", "#"});
  add({"verel ", "Holt", "Ambra"}, {"#jazz"});
  add({"Holt", "Ambra"}, {"Jazz", "#"});
  const auto facets = collect_score_rows(scores, std::nullopt);
  EXPECT_EQ(facets.composers, (std::vector<LibraryFacetRow>{{"Holt", 3}, {"Ambra", 2}, {"Verel", 2}}));
  EXPECT_EQ(facets.tags, (std::vector<LibraryFacetRow>{{"#", 2}, {"#jazz", 2}}));
  EXPECT_TRUE(facets.genres.empty());
}

}  // namespace
}  // namespace tolvarine::core::library
