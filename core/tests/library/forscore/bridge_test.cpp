/*
 * Takes forScore packages through import into a library and writes setlists back out as packages.
 * An import has three steps in a fixed order: the container is read into a staging folder, its
 * PDFs are placed in the import folder against the hashes already known, and the bridge then turns
 * both results into scores, bookmarks and perhaps a setlist. One test feeds the bridge hand-made
 * results to reach cases a real package would seldom hold. Others cover the preview rows, the
 * export of a setlist with an unreadable score, and the choice of a free file name.
 */
#include "tolvarine/core/library/forscore/bridge.hpp"

#include <gtest/gtest.h>

#include "library/forscore/forscore_fixture.hpp"
#include "tolvarine/core/containers/zip.hpp"
#include "tolvarine/core/library/forscore/container_import.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/manifest.hpp"

namespace tolvarine::core::library {
namespace {

namespace fs = std::filesystem;

// These are the hashes by which the PDF import recognises files the library already has. They are
// a snapshot, so the test collects them again before the second import.
std::set<std::string> hashes(const UserLibraryManifest& m) {
  std::set<std::string> out;
  for (const auto& s : m.scores) out.insert(s.sha256_hash);
  return out;
}

TEST_F(ForscoreFiles, APackageBecomesScoresBookmarksAndASetlistAndASecondImportAddsNothing) {
  UserLibraryManifest library = new_user_library_manifest("k");
  // The library has to exist for options.library_id to take effect; the next test passes an
  // unknown id and gets only "default".
  library.libraries.push_back({"lib_choir", "Choir", false, 1});
  auto import = import_forscore_container(dir_ / "spring.4ss", staging_, kForscoreImportLimits);
  ASSERT_TRUE(import) << import.error().text();
  ForscoreBridgeOptions options;
  options.tags = {"#Spring Concert"};
  options.library_id = "lib_choir";
  // The folder list gets the cleaned path together with its parent, "Concerts" and
  // "Concerts/Spring". The score's own path loses only its outer blanks and reads "Concerts /
  // Spring".
  options.folder = " Concerts / Spring ";
  options.create_setlist = true;
  const fs::path imports = staging_ / "imports";
  auto files = import_pdfs_into_folder(forscore_pdfs_to_import(*import), imports, hashes(library));
  ASSERT_TRUE(files) << files.error();
  const ForscoreBridgeResult r = forscore_to_library(library, *import, *files, options, 1000);
  EXPECT_EQ(r.title, "Spring & Summer");
  EXPECT_EQ(r.new_score_ids.size(), 2u);
  EXPECT_EQ(r.bookmark_count, 4u);
  EXPECT_EQ(library.virtual_folders, (std::vector<std::string>{"Concerts", "Concerts/Spring"}));
  ASSERT_EQ(library.scores.size(), 2u);
  const ScoreRecord& song = library.scores[1];
  EXPECT_EQ(song.title, "Song Title");
  EXPECT_EQ(song.composers, (std::vector<std::string>{"Bach", "Handel"}));
  // The extra tag "#Spring Concert" loses its "#", goes to lower case and has its blank replaced
  // by a hyphen, then joins the package's own tags.
  EXPECT_EQ(song.tags, (std::vector<std::string>{"a", "b", "c", "spring-concert"}));
  EXPECT_EQ(song.library_ids, (std::vector<std::string>{"default", "lib_choir"}));
  EXPECT_EQ(song.key_signature, "Eb major");
  EXPECT_EQ(song.virtual_folder_path, "Concerts / Spring");
  EXPECT_EQ(song.confidence, MetadataConfidence::High);
  EXPECT_EQ(song.file_path.parent_path(), imports);
  ASSERT_EQ(song.bookmarks.size(), 3u);
  EXPECT_EQ(song.bookmarks[1], (ScoreBookmark{"ab", "Second", 2, 3, 1000}));
  // A bookmark without a usable id gets one made from its position in the list and its page index,
  // both counted from 0: here position 2 and page 4. The same input gives the same id again, so a
  // later import can recognise the bookmark.
  EXPECT_EQ(song.bookmarks[2], (ScoreBookmark{"bm_2_4", "Finale", 4, 2, 1000}));
  ASSERT_TRUE(r.setlist_id);
  const SetlistRecord& set = library.setlists.back();
  // The time passed to the bridge, 1000, becomes part of the setlist id and is stamped on the
  // bookmarks; passing it in keeps the expected values fixed.
  EXPECT_EQ(set.id, "set_1000_0");
  EXPECT_EQ(set.library_id, "lib_choir");
  ASSERT_EQ(set.items.size(), 5u);
  EXPECT_EQ(set.items[1].bookmark_id, "bm_2_4");
  EXPECT_EQ(set.items[4].sequence, 4u);

  // The same package again: known PDFs merge, bookmarks are reused.
  auto again = import_forscore_container(dir_ / "spring.4ss", staging_ / "again", kForscoreImportLimits);
  ASSERT_TRUE(again);
  auto files2 = import_pdfs_into_folder(forscore_pdfs_to_import(*again), imports, hashes(library));
  ASSERT_TRUE(files2);
  // With this switched off the second run makes no setlist, and its summary below leaves out both
  // the setlist and the bookmarks, of which none are new.
  options.create_setlist = false;
  const ForscoreBridgeResult second = forscore_to_library(library, *again, *files2, options, 2000);
  EXPECT_EQ(second.duplicate_count, 2u);
  EXPECT_EQ(second.bookmark_count, 0u);
  EXPECT_TRUE(second.new_score_ids.empty());
  EXPECT_EQ(library.scores.size(), 2u);
  EXPECT_EQ(import_summary_text(r), "Imported \u201cSpring & Summer\u201d with 4 bookmarks & created a setlist!");
  EXPECT_EQ(import_summary_text(second),
            "Imported \u201cSpring & Summer\u201d! (2 scores were already in your library.)");
}

// Five files stand for two package scores. The first two share a hash and yield one score. The
// third has another hash with the same first 16 characters, so its id gets "_2". The fourth is the
// score already in the library, and the last points to score 9, which does not exist, and yields
// no id.
TEST(ForscoreBridge, DuplicatesWithinOneImportAndIdsThatShareTheirStart) {
  UserLibraryManifest library = new_user_library_manifest("k");
  ScoreRecord existing = new_score_record("score_x", "/lib/x.pdf", std::string(64, 'b'));
  existing.rating = 2;
  existing.title = "Mine";
  library.scores.push_back(existing);
  ForscoreImport import;
  import.name = "Set";
  ForscoreScore s;
  s.metadata.title = "Theirs";
  s.metadata.composer = "Byrd";
  s.metadata.rating = 9;
  // Both bookmarks claim "id1", so the second must get a made-up id. Their pages are odd on
  // purpose: page 0 is raised to the first page, index 0, and the range from 4 to 2 becomes the
  // single page with index 3.
  s.bookmarks = {{"Intro", std::nullopt, "id1", 0, 0, 1}, {"Coda", std::nullopt, "id1", 4, 2, 1}};
  import.scores = {s, s};
  import.order = {{true, 5, 0}, {false, 0, 1}, { false, 0, 7 }};
  const std::string a = std::string(16, 'a') + std::string(48, '1');
  const std::string b = std::string(16, 'a') + std::string(48, '2');
  const std::vector<ImportedPdfFile> files = {{"/imp/a.pdf", a, 0, 3, 10, false},
                                              {"/imp/a.pdf", a, 1, 3, 10, false},
                                              {"/imp/b.pdf", b, 1, 3, 10, false},
                                              {"/imp/x.pdf", std::string(64, 'b'), 0, 3, 10, true},
                                              {"/imp/z.pdf", "", 9, 3, 10, false}};
  ForscoreBridgeOptions options;
  options.create_setlist = true;
  options.library_id = "lib_none";
  const auto r = forscore_to_library(library, import, files, options, 5);
  EXPECT_EQ(r.score_ids, (std::vector<std::string>{"score_aaaaaaaaaaaaaaaa", "score_aaaaaaaaaaaaaaaa",
                                                   "score_aaaaaaaaaaaaaaaa_2", "score_x"}));
  EXPECT_EQ(r.new_score_ids.size(), 2u);
  // The repeated hash within the import and the score already in the library count alike, one
  // each.
  EXPECT_EQ(r.duplicate_count, 2u);
  // Merging fills gaps only: the title and rating the user had are kept, while the empty composer
  // list takes "Byrd".
  EXPECT_EQ(library.scores[0].title, "Mine");
  EXPECT_EQ(library.scores[0].rating, 2);
  EXPECT_EQ(library.scores[0].composers, std::vector<std::string>{"Byrd"});
  const ScoreRecord& first = library.scores[1];
  // The package's rating of 9 is cut to 5.
  EXPECT_EQ(first.rating, 5);
  EXPECT_EQ(first.library_ids, std::vector<std::string>{"default"});
  ASSERT_EQ(first.bookmarks.size(), 2u);
  EXPECT_EQ(first.bookmarks[0], (ScoreBookmark{"id1", "Intro", 0, 1, 5}));
  EXPECT_EQ(first.bookmarks[1], (ScoreBookmark{"bm_1_3", "Coda", 3, 1, 5})) << "an identifier in use is not taken";
  ASSERT_TRUE(r.setlist_id);
  const auto& items = library.setlists.back().items;
  // Three order entries leave two items, because the last one refers to score 7 and the package
  // has only two.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_FALSE(items[0].bookmark_id) << "a bookmark that does not resolve makes a plain item";
  // The unknown "lib_none" is not copied into the setlist.
  EXPECT_FALSE(library.setlists.back().library_id);
}

TEST(ForscorePreview, ScoreRowsAndTheirToggles) {
  ForscoreScore s;
  s.metadata.title = "Suite";
  s.pdf_page_count = 1;
  s.bookmarks = {{"Gigue", "Bach", std::nullopt, 4, 9, 1}};
  auto rows = initial_expanded_rows(1);
  EXPECT_EQ(rows, std::vector<bool>{true});
  const ForscorePreviewRow row = preview_score_row(s, 0, rows);
  EXPECT_TRUE(row.has_bookmarks && row.expanded);
  EXPECT_EQ(row.page_text, "1");
  // The score has no composer of its own, and the one given on its bookmark is not taken over; the
  // row says "Various".
  EXPECT_EQ(row.composer_text, "Various");
  EXPECT_EQ(row.type, "Master PDF Score");
  toggle_expanded_row(rows, 0);
  EXPECT_FALSE(preview_score_row(s, 0, rows).expanded);
  // A toggle past the end is ignored and does not lengthen the list, and a row past the end counts
  // as collapsed.
  toggle_expanded_row(rows, 3);
  EXPECT_EQ(rows, std::vector<bool>{false});
  EXPECT_FALSE(preview_score_row(s, 5, rows).expanded);
  s.pdf_page_count = 0;
  s.metadata.composer = "Bach";
  // A page count of 0 gives empty text instead of "0".
  EXPECT_EQ(preview_score_row(s, 0, initial_expanded_rows(2)).page_text, "");
  EXPECT_EQ(preview_score_row(s, 0, {}).composer_text, "Bach");
  EXPECT_EQ(page_range_text(4, 9, true), "Page 4\u20139");
  // An end page before the start is dropped, leaving a single page.
  EXPECT_EQ(page_range_text(4, 2, true), "Page 4");
}

TEST_F(ForscoreFiles, ASetlistPackageNamesWhatItLeftOut) {
  fs::create_directories(staging_);
  // The stream is a temporary, so the file is flushed and closed before its path is returned.
  auto pdf = [&](const char* name, std::string_view text) {
    std::ofstream(staging_ / name, std::ios::binary) << text;
    return staging_ / name;
  };
  ScoreRecord a = new_score_record("a", pdf("Song.pdf", "%PDF-a"), "");
  a.title = "Song A";
  // This path is not written to disk, so the score cannot be packed. It has the same file name as
  // score a, which forces a second name in the package.
  ScoreRecord b = new_score_record("b", staging_ / "sub" / "Song.pdf", "");
  b.title = "Song B";
  ScoreRecord c = new_score_record("c", pdf("Other.pdf", "%PDF-c"), "");
  SetlistRecord set;
  set.name = "Gig";
  // Score a appears twice: the manifest lists it for both items, but the package holds its PDF
  // once.
  set.items = {{"a", {}, {}, {}, 0}, {"b", {}, {}, {}, 1}, {"a", {}, {}, {}, 2}, {"c", {}, {}, {}, 3}};
  auto package = write_forscore_setlist_export(set, {a, b, c});
  ASSERT_TRUE(package) << package.error();
  EXPECT_EQ(package->left_out, std::vector<std::string>{"Song B"});
  const fs::path file = staging_ / "Gig.4ss";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(package->bytes.data()), static_cast<std::streamsize>(package->bytes.size()));
  auto zip = containers::ZipReader::open(file);
  ASSERT_TRUE(zip);
  std::vector<std::string> names;
  for (const auto& e : zip->entries()) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"manifest.xml", "index.csv", "Song.pdf", "Other.pdf"}));
  std::uint64_t total = 0;
  const auto manifest = zip->read(*zip->find("manifest.xml"), kForscoreImportLimits, total);
  const auto parsed = parse_forscore_setlist(std::string(manifest->begin(), manifest->end()));
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->items.size(), 4u);
  // The left-out score keeps its item and its reserved name, although no such file is in the
  // package. The four positions of the setlist therefore stay as they were.
  EXPECT_EQ(parsed->items[1].file, "Song (2).pdf");
  // Read back as a forScore package, the left-out score is a warning.
  auto back = import_forscore_container(file, staging_ / "back", kForscoreImportLimits);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->scores.size(), 2u);
  EXPECT_EQ(back->name, "Gig");
}

TEST(PlacingAFile, NeverReplacesWhatItCannotExamineOrRead) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("tolvarine_place_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  auto write = [&](const fs::path& p, std::string_view text) { std::ofstream(p, std::ios::binary) << text; };
  const std::string same = sha256_bytes_hex(base::byte_span("same"));
  write(dir / "t1", "same");
  write(dir / "Song.pdf", "other");
  write(dir / "Song (2).pdf", "same");
  // "Song.pdf" holds other content and is passed over. "Song (2).pdf" already has the wanted hash,
  // so it is returned as the result and the staged file is removed.
  EXPECT_EQ(place_under_free_name(dir / "t1", dir, "Song", "pdf", same).value(), dir / "Song (2).pdf");
  EXPECT_FALSE(fs::exists(dir / "t1"));
  write(dir / "t2", "new");
  // "x" equals no real SHA-256 text, so the existing files count as different and the next free
  // number, 3, is used.
  EXPECT_EQ(place_under_free_name(dir / "t2", dir, "Song", "pdf", "x").value(), dir / "Song (3).pdf");
  // The second name would be too long: its stem is shortened, at a
  // character's edge, so that " (2)" fits.
  const std::string stem = std::string(246, 's') + "\u00e9ss";
  // The stem has 246 + 2 + 2 = 250 bytes, and ".pdf" makes 254, which fits the usual limit of 255
  // bytes. Adding " (2)" would make 258. Cutting the stem to 247 bytes would split the two-byte
  // "é", so it goes back to 246, and the new name has 254.
  write(dir / (stem + ".pdf"), "different");
  write(dir / "t3", "new");
  EXPECT_EQ(place_under_free_name(dir / "t3", dir, stem, "pdf", "x").value(),
            dir / (std::string(246, 's') + " (2).pdf"));
  // The file that held the long name first must still have its old content.
  std::ifstream in(dir / (stem + ".pdf"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "different");
  // A name that cannot be examined (its folder is a file) ends the placing.
  write(dir / "t4", "new");
  auto refused = place_under_free_name(dir / "t4", dir / (stem + ".pdf"), "Song", "pdf", "x");
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("could not be examined"), std::string::npos) << refused.error();
  // The staged file is removed after a refusal too, so a caller cannot try again with it.
  EXPECT_FALSE(fs::exists(dir / "t4"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tolvarine::core::library
