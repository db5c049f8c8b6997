/*
 * Runs the sniffer and the container importer over generated inputs and compares kinds, names,
 * scores, bookmarks, playing order and warnings. Sniffing is checked on real paths and also on
 * bare names with an entry listing, where no file is needed. An import takes a source, a staging
 * folder and limits. The cases separate damage that ends an import with an error from damage that
 * leaves a warning and lets the other scores through.
 */
#include <gtest/gtest.h>

#include "library/forscore/forscore_fixture.hpp"
#include "tolvarine/core/library/forscore/container_import.hpp"
#include "tolvarine/core/library/forscore/sniff.hpp"

namespace tolvarine::core::library {
namespace {

namespace fs = std::filesystem;

TEST_F(ForscoreFiles, KindsAreToldFromNamesHeadsDirectoriesAndListings) {
  // The ending alone does not decide: one name in .pdf is a Score4sc, and one in .4sc is a
  // LoosePdfCollection.
  const std::pair<const char*, ForscoreKind> kinds[] = {
      {"song.4sc", ForscoreKind::Score4sc},
      {"gzip_named.pdf", ForscoreKind::Score4sc},
      {"not_gzip.4sc", ForscoreKind::LoosePdfCollection},
      {"spring.4ss", ForscoreKind::Setlist4ss},
      {"backup.4sb", ForscoreKind::Archive4sb},
      {"plain.4ss", ForscoreKind::Setlist4ss},
      {"indexed", ForscoreKind::CsvIndexWithPdfs},
      {"loose", ForscoreKind::LoosePdfCollection},
      {"indexed/index.csv", ForscoreKind::CsvIndexWithPdfs},
  };
  for (const auto& [name, kind] : kinds) {
    auto k = sniff_forscore_kind(dir_ / name);
    // Asserted, not expected, because dereferencing a result that holds an error is undefined.
    ASSERT_TRUE(k) << name << ": " << k.error().text();
    EXPECT_EQ(*k, kind) << name;
  }
  EXPECT_EQ(sniff_forscore_kind(dir_ / "text_only.zip").error().text(),
            "not a forScore file (" + (dir_ / "text_only.zip").string() + ": no scores inside)");
  // The message gives the ending in lower case, or the whole name when there is no ending.
  EXPECT_EQ(sniff_plain_file_kind("notes.TXT", {}).error().text(), "not a forScore file (txt)");
  EXPECT_EQ(sniff_plain_file_kind("README", {}).error().text(), "not a forScore file (README)");
  // A .4sc entry makes the listing a setlist even beside a CSV, while a CSV beside a PDF makes it
  // an index. The manifest is found inside a folder and in capitals.
  EXPECT_EQ(sniff_zip_kind("x.zip", "x.zip", {"a.csv", "b.4sc"}).value(), ForscoreKind::Setlist4ss);
  EXPECT_EQ(sniff_zip_kind("x.zip", "x.zip", {"Deep/MANIFEST.XML"}).value(), ForscoreKind::Setlist4ss);
  EXPECT_EQ(sniff_zip_kind("x.zip", "x.zip", {"a.csv", "b.pdf"}).value(), ForscoreKind::CsvIndexWithPdfs);
  // PDFs under __MACOSX or a dot folder do not count, nor do directory entries, so this listing
  // holds no scores.
  EXPECT_FALSE(sniff_zip_kind("x.zip", "x.zip", {"__MACOSX/a.pdf", ".x/b.pdf", "c/"}));
  // A missing path is an Io failure carrying the system's own text, apart from the refusals of
  // files of a wrong kind.
  EXPECT_EQ(sniff_forscore_kind(dir_ / "absent.4sc").error(),
            (ForscoreError{ForscoreFailure::Io, "No such file or directory"}));
  EXPECT_TRUE(is_forscore_import_path(dir_ / "spring.4ss"));
  EXPECT_TRUE(is_forscore_import_path(dir_ / "indexed/index.csv"));
  EXPECT_FALSE(is_forscore_import_path(dir_ / "text_only.zip"));
  // The sniffer accepts this folder, but it is not an import path itself; the index.csv inside it
  // is.
  EXPECT_FALSE(is_forscore_import_path(dir_ / "indexed"));
}

TEST_F(ForscoreFiles, AScoreFileCarriesItsPdfMetadataAndBookmarks) {
  auto r = import_forscore_container(dir_ / "song.4sc", staging_, kForscoreImportLimits);
  ASSERT_TRUE(r) << r.error().text();
  ASSERT_EQ(r->scores.size(), 1u);
  const ForscoreScore& s = r->scores[0];
  EXPECT_EQ(r->name, "Song Title");
  EXPECT_EQ(s.id, "item_0");
  EXPECT_EQ(s.metadata.file, "Song.pdf");
  EXPECT_EQ(s.metadata.composer, "Bach; Handel");
  EXPECT_EQ(s.metadata.tags, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(s.metadata.rating, 5);
  EXPECT_EQ(s.metadata.difficulty, 4);
  EXPECT_EQ(s.metadata.duration_seconds, 90u);
  EXPECT_EQ(s.metadata.key, "Eb major");
  EXPECT_EQ(s.pdf_page_count, 6u);
  // The PDF of a .4sc is held as bytes in memory; a folder import holds a path in the same
  // variant.
  ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(s.pdf));
  ASSERT_EQ(s.bookmarks.size(), 2u);
  EXPECT_EQ(s.bookmarks[0], (ForscoreBookmark{"Gavotte (Chopin)", "Chopin", std::nullopt, 1, 1, 1}));
  EXPECT_EQ(s.bookmarks[1], (ForscoreBookmark{"Second", std::nullopt, "ab", 3, 5, 2}));
  // The list joins the score's composers with those of its bookmarks: "Bach; Handel" is split at
  // the semicolon, Chopin comes from the first bookmark, and the result is sorted.
  EXPECT_EQ(r->composers, (std::vector<std::string>{"Bach", "Chopin", "Handel"}));
  // Two bookmarks give two order entries, not three for the score plus its bookmarks.
  EXPECT_EQ(r->order.size(), 2u);
  EXPECT_EQ(r->bookmark_total, 2u);
  auto untitled = import_forscore_container(dir_ / "untitled.4sc", staging_, kForscoreImportLimits);
  ASSERT_TRUE(untitled);
  EXPECT_EQ(untitled->scores[0].metadata.title, "Etude Op 10");
  EXPECT_FALSE(untitled->scores[0].metadata.rating);
}

TEST_F(ForscoreFiles, BadScoreFilesEndTheImportWithAClearError) {
  const std::pair<const char*, const char*> cases[] = {
      {"no_pdf.4sc", "the forScore container holds no PDF"},
      {"array_root.4sc", "the forScore container has an unexpected layout"},
      {"bomb.4sc", "refused an entry that expands too far: bomb.4sc"},
      {"plain.4ss", "not a forScore file (Setlist4ss that is not an archive)"},
  };
  for (const auto& [name, text] : cases) {
    auto r = import_forscore_container(dir_ / name, staging_, kForscoreImportLimits);
    ASSERT_FALSE(r) << name;
    EXPECT_EQ(r.error().text(), text) << name;
  }
  // An inner file that expands too far ends the whole package, unlike the broken.4sc of
  // spring.4ss, which costs a warning. The error names the inner file, not the package.
  EXPECT_EQ(import_forscore_container(dir_ / "bomb_inside.4sb", staging_, kForscoreImportLimits).error().text(),
            "refused an entry that expands too far: x.4sc");
  // The same song.4sc imports under the default limits, so the refusal can come only from the 100
  // bytes allowed here.
  ImportLimits small = kForscoreImportLimits;
  small.max_entry_bytes = 100;
  EXPECT_EQ(import_forscore_container(dir_ / "song.4sc", staging_, small).error().text(),
            "refused an entry that expands too far: song.4sc")
      << "a score file larger than an entry may be is refused before it is read";
}

TEST_F(ForscoreFiles, ASetlistPackageGivesItsPlayingOrder) {
  auto r = import_forscore_container(dir_ / "spring.4ss", staging_, kForscoreImportLimits);
  ASSERT_TRUE(r) << r.error().text();
  EXPECT_EQ(r->name, "Spring & Summer");
  EXPECT_EQ(r->kind, ForscoreKind::Setlist4ss);
  ASSERT_EQ(r->scores.size(), 2u);
  const ForscoreScore& etude = r->scores[0];
  const ForscoreScore& song = r->scores[1];
  EXPECT_EQ(etude.metadata.title, "Etude (Chopin)") << "an untitled score takes the item's title";
  EXPECT_EQ(etude.metadata.composer, "Chopin");
  EXPECT_EQ(song.metadata.file, "Song.4sc");
  ASSERT_EQ(song.bookmarks.size(), 3u);
  EXPECT_EQ(song.bookmarks[2], (ForscoreBookmark{"Finale", std::nullopt, std::nullopt, 5, 6, 1}));
  ASSERT_EQ(etude.bookmarks.size(), 1u);
  EXPECT_EQ(etude.bookmarks[0].title, "Coda");
  // Each entry is a bookmark flag, a bookmark index and a score index. {false, 0, 1} is the whole
  // of score 1, the song; {true, 2, 1} is its bookmark 2, the Finale, which may be played twice;
  // {true, 0, 0} is the Coda of the etude.
  const std::vector<ForscoreOrderEntry> order = {
      {false, 0, 1}, {true, 2, 1}, {false, 0, 0}, {true, 2, 1}, {true, 0, 0}};
  EXPECT_EQ(r->order, order);
  // A member that does not decompress and an item whose file is absent each leave a warning, and
  // the two good scores still import.
  EXPECT_EQ(r->warnings, (std::vector<std::string>{
                             "broken.4sc: could not decompress: broken.4sc: not gzip",
                             "setlist item \"Lost\" names a missing file (Gone.4sc)",
                         }));
  EXPECT_TRUE(fs::exists(staging_ / "Scores/Song.4sc"));
  EXPECT_FALSE(fs::exists(staging_ / "__MACOSX"));

  // A staging folder of its own keeps these files from mixing with those of the setlist above.
  auto backup = import_forscore_container(dir_ / "backup.4sb", staging_ / "b", kForscoreImportLimits);
  ASSERT_TRUE(backup);
  EXPECT_EQ(backup->name, "backup");
  ASSERT_EQ(backup->scores.size(), 2u);
  EXPECT_EQ(backup->scores[0].metadata.title, "Ay");
  // The order of the backup is each whole score in turn, with no bookmark entries.
  EXPECT_EQ(backup->order, (std::vector<ForscoreOrderEntry>{{false, 0, 0}, {false, 0, 1}}));
  auto text = import_forscore_container(dir_ / "text_only.zip", staging_ / "t", kForscoreImportLimits);
  EXPECT_FALSE(text) << "the sniffer finds no scores in it";
}

TEST_F(ForscoreFiles, ANameThePackageListsTwiceIsOneScore) {
  auto r = import_forscore_container(dir_ / "twice.4sb", staging_, kForscoreImportLimits);
  ASSERT_TRUE(r) << r.error().text();
  // The repeated name must not add a score of its own, nor push out the different one after it.
  ASSERT_EQ(r->scores.size(), 2u);
  EXPECT_EQ(r->scores[0].metadata.title, "Ay") << "the first entry of the name";
  EXPECT_EQ(r->scores[1].metadata.title, "Bee");
}

TEST_F(ForscoreFiles, AnIndexBesidePdfsGivesScoresAndBookmarks) {
  auto r = import_forscore_container(dir_ / "indexed", staging_, kForscoreImportLimits);
  ASSERT_TRUE(r) << r.error().text();
  EXPECT_EQ(r->name, "indexed");
  ASSERT_EQ(r->scores.size(), 1u);
  const ForscoreScore& s = r->scores[0];
  EXPECT_EQ(s.metadata.title, "Concerto");
  EXPECT_EQ(s.metadata.tags, (std::vector<std::string>{"rock", "pop", "live"}));
  EXPECT_EQ(s.metadata.duration_seconds, 185u);
  EXPECT_EQ(s.pdf_page_count, 12u);
  // The PDF is referred to where it lies and not copied to staging; std::get throws if the variant
  // held bytes instead.
  EXPECT_EQ(std::get<fs::path>(s.pdf), dir_ / "indexed" / "Concerto.pdf");
  ASSERT_EQ(s.bookmarks.size(), 2u);
  // The page ranges meet without a gap: 5 to 8, then 9 to 12, which is the last page of the PDF.
  EXPECT_EQ(s.bookmarks[0], (ForscoreBookmark{"Allegro \"Spring\"", std::nullopt, std::nullopt, 5, 8, 1}));
  EXPECT_EQ(s.bookmarks[1], (ForscoreBookmark{"Largo (Bach)", "Bach", std::nullopt, 9, 12, 1}));
  EXPECT_EQ(r->warnings, std::vector<std::string>{"the index lists Gone.pdf, which is not beside it"});
  // Choosing the index file equals choosing its folder, so the name is the folder's and not
  // "index".
  auto chosen = import_forscore_container(dir_ / "indexed/index.csv", staging_, kForscoreImportLimits);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->name, "indexed");

  auto loose = import_forscore_container(dir_ / "loose", staging_, kForscoreImportLimits);
  ASSERT_TRUE(loose);
  ASSERT_EQ(loose->scores.size(), 2u);
  // The .pdf ending is matched in any letter case.
  EXPECT_EQ(loose->scores[0].metadata.file, "A.PDF");
  EXPECT_EQ(loose->scores[1].metadata.title, "b");
  ASSERT_EQ(loose->warnings.size(), 1u);
  // One bad entry costs a warning and not the import. Only the start of the text is compared,
  // which leaves the wording of the reason free.
  EXPECT_TRUE(loose->warnings[0].starts_with("sub.pdf: ")) << loose->warnings[0];
}

}  // namespace
}  // namespace tolvarine::core::library
