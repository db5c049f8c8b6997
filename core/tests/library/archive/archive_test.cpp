/*
 * Exports a small library to an archive, reads it back, and imports and merges it into another
 * user's library, checking the results, the records and the files on disk. Scores are matched by
 * the SHA-256 of their content, so records with equal content share one file. An import first
 * places files and returns a result; a separate merge then takes that result and changes the
 * user's manifest. The fixtures build on each other: one makes the library to export, the next
 * exports it and adds a user who already owns one of the scores. A Python script stands in as a
 * second reader and writer of the format.
 */
#include "tolvarine/core/library/archive/archive.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "library/temp_folder.hpp"
#include "test_paths.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/sidecar/load.hpp"
#include "tolvarine/core/sidecar/state.hpp"

namespace tolvarine::core::library {
namespace {

namespace fs = std::filesystem;

std::string read_bytes_as_text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Collects what the command writes to standard output. popen hands the line to a shell, so paths
// in it need quotes. The exit status is dropped, and a pipe that cannot be opened gives an empty
// string; unique_ptr does not call pclose on null.
std::string run(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  char buffer[4096];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}
// The pieces are joined at compile time, so TOLVARINE_TEST_DATA must be a string literal. The
// closing space lets a sub-command follow directly.
const std::string kPeer = "python3 \"" TOLVARINE_TEST_DATA "/archive/archives.py\" ";

// Encodes real markings with one text, which load_sidecar can read back. The PDF path stored
// inside matches none of the scores in these tests.
std::vector<std::uint8_t> annotation_file(std::string_view text) {
  SidecarState s;
  TextData t;
  t.id = "text-1";
  t.text = std::string(text);
  s.texts.emplace(t.id, t);
  s.pdf_path = "/somewhere/else.pdf";
  return encode_sidecar(s).value();
}

class Archive : public TempFolderTest {
 protected:
  // Writes the file below music and records the hash of its content, so two calls with equal
  // content give two records with one hash. The title equals the id, which is how a skipped score
  // shows up by name later.
  ScoreRecord score(const std::string& id, const std::string& file, std::string_view content) {
    const fs::path p = write(fs::path("music") / file, content);
    // Here base:: means the namespace, although the fixture also has a folder named base: before a
    // :: the language looks up namespaces and types and passes over variables.
    ScoreRecord s = new_score_record(id, p, sha256_bytes_hex(base::byte_span(content)));
    s.title = id;
    return s;
  }
  // A library of five scores: two with the same content, one missing, one
  // kept as an annotation file, one in a watched folder.
  UserLibraryManifest library() {
    // Each score covers one path through the export. a has a watched folder and markings, b
    // repeats the content of a, c is marked missing, d is itself a .zelk file and e points to a
    // web address. The export should therefore keep a, b and d.
    UserLibraryManifest m = new_user_library_manifest("me");
    m.watched_roots.push_back({"root_1", base / "music", "Piano", true, false, std::nullopt, 0});
    ScoreRecord a = score("a", "Nocturne.pdf", "%PDF-nocturne");
    a.root_id = "root_1";
    a.relative_path = "Holt/Late/Nocturne.pdf";
    a.file_mtime = 77;
    a.annotated = true;
    const auto marks = annotation_file("Nocturne marks");
    write("music/Nocturne.zelk", std::string(marks.begin(), marks.end()));
    ScoreRecord b = score("b", "Copy.pdf", "%PDF-nocturne");
    ScoreRecord c = score("c", "Gone.pdf", "%PDF-gone");
    c.missing = true;
    ScoreRecord d = score("d", "Song.zelk", "zelk bytes");
    // This file lies beside d under a name that could pass for its markings. The export must count
    // one annotation, that of a, and leave this one out.
    write("music/Song.zelk.zelk", "never read");
    ScoreRecord e = score("e", "Air.pdf", "%PDF-air");
    // The file was written, but the record no longer leads to it. With the title emptied too, the
    // skipped entry is expected under an empty name.
    e.file_path = "https://example.org/Air.pdf";
    e.title = "";
    m.scores = {a, b, c, d, e};
    // The setlist names the missing c before b. After the export c is gone and the order of b must
    // close up from 1 to 0.
    m.setlists.push_back({"set_1", "Gig", std::nullopt, {{"c", {}, {}, {}, 0}, {"b", {}, {}, {}, 1}}, 5, 6});
    return m;
  }
};

TEST_F(Archive, ExportWritesTheFormatAPeerReads) {
  const fs::path out = base / "Scores.tvlib";
  ArchiveExportOptions options;
  options.created_at = 1234;
  options.has_annotations = true;
  auto summary = export_library_archive(library(), out, options, archive_annotations_beside);
  ASSERT_TRUE(summary) << summary.error();
  // Each pair holds the title and the reason; c and the empty title of e are the two scores left
  // out of the five.
  EXPECT_EQ(summary->skipped, (std::vector<std::pair<std::string, std::string>>{{"c", "missing"}, {"", "unreadable"}}));
  EXPECT_EQ(summary->score_count, 3u);
  EXPECT_EQ(summary->annotation_count, 1u);
  EXPECT_EQ(summary->archive_bytes, fs::file_size(out));
  EXPECT_FALSE(fs::exists(base / "Scores.tvlib.part"));

  const std::string h = sha256_bytes_hex(base::byte_span("%PDF-nocturne"));
  const std::string z = sha256_bytes_hex(base::byte_span("zelk bytes"));
  const std::string listing = run(kPeer + "check \"" + out.string() + "\"");
  // The shared PDF is listed once although a and b both use it. Score files carry 0 and the
  // annotation 8, the ZIP codes for stored and deflated. The last number is the size:
  // "%PDF-nocturne" has 13 bytes and "zelk bytes" 10. The fixed date keeps the time of the export
  // out of the entries.
  const std::string expected = "scores/" + h + ".pdf 0 1980-01-01 00:00:00 0 13\n" + "annotations/" + h +
                               ".zelk 8 1980-01-01 00:00:00 0 " +
                               std::to_string(archive_annotations_beside(library().scores[0], h)->size()) + "\n" +
                               "scores/" + z + ".zelk 0 1980-01-01 00:00:00 0 10\n";
  ASSERT_TRUE(listing.starts_with(expected)) << listing;
  // The newline in front ties the match to the start of a line, so the name cannot be found inside
  // a longer entry name.
  const std::size_t records_line = listing.find("\nlibrary.json 8 1980-01-01 00:00:00 0 ");
  const std::size_t manifest_line = listing.find("\ntvlib.json 8 1980-01-01 00:00:00 0 ");
  EXPECT_TRUE(records_line != std::string::npos && manifest_line > records_line) << listing;
  EXPECT_EQ(listing.find('\n', manifest_line + 1), listing.size() - 1) << "the manifest is the last entry";

  std::uint64_t total = 0;
  auto opened = check_archive_manifest(out, kLibraryArchiveLimits, total);
  ASSERT_TRUE(opened) << opened.error().text();
  const TvlibHeader& hd = opened->header;
  EXPECT_EQ(hd.format, "tolvarine-library");
  EXPECT_EQ(hd.client, "desktop");
  EXPECT_EQ(hd.created_at, 1234u);
  EXPECT_EQ(hd.total_pdf_bytes, 13u + 10u) << "one file shared by two scores counts once";
  const UserLibraryManifest& m = opened->manifest;
  // The user key and the watched folders belong to the exporting user's own setup and are not
  // carried along.
  EXPECT_TRUE(m.user_key.empty());
  EXPECT_TRUE(m.watched_roots.empty());
  ASSERT_EQ(m.scores.size(), 3u);
  // A path on the exporter's disk shrinks to its file name. The folder survives as a virtual one:
  // the root name "Piano" and the relative path "Holt/Late/Nocturne.pdf" give "Piano/Holt/Late",
  // and the fields tied to the watched root are cleared.
  EXPECT_EQ(m.scores[0].file_path, "Nocturne.pdf");
  EXPECT_EQ(m.scores[0].virtual_folder_path, "Piano/Holt/Late");
  EXPECT_FALSE(m.scores[0].root_id || m.scores[0].relative_path || m.scores[0].annotated);
  EXPECT_EQ(m.scores[0].file_mtime, 0u);
  EXPECT_EQ(m.scores[1].sha256_hash, m.scores[0].sha256_hash);
  EXPECT_EQ(m.scores[2].file_path, "Song.zelk");
  // Every parent of a virtual folder is listed too, not just the deepest one.
  EXPECT_EQ(m.virtual_folders, (std::vector<std::string>{"Piano", "Piano/Holt", "Piano/Holt/Late"}));
  ASSERT_EQ(m.setlists.size(), 1u);
  EXPECT_EQ(m.setlists[0].items, (std::vector<SetlistItem>{{"b", {}, {}, {}, 0}}));
}

TEST_F(Archive, AFailedExportLeavesTheOldArchiveAndNoPart) {
  const fs::path out = write("Old.tvlib", "the old archive");
  // A folder with something in it occupies the name of the temporary file, so that file cannot be
  // created and the export has to fail before it replaces the old archive.
  fs::create_directories(base / "Old.tvlib.part" / "in the way");
  auto failed = export_library_archive(library(), out, {}, {});
  EXPECT_FALSE(failed);
  EXPECT_EQ(read(out), "the old archive");
  // The extension is compared whole and without regard to case. A bare "tvlib" has no extension
  // and does not count, and setting the extension replaces an existing one instead of adding to
  // it.
  EXPECT_TRUE(is_tvlib_path("a.TVLIB") && is_tvlib_path("b.TvLib"));
  EXPECT_FALSE(is_tvlib_path("c.tvlib2") || is_tvlib_path("tvlib") || is_tvlib_path("d.zip"));
  EXPECT_EQ(with_tvlib_extension("Export.zip"), fs::path("Export.tvlib"));
}

TEST(ArchiveManifest, ReadingRules) {
  // Absent fields keep their defaults and unknown ones are passed over. A layout may be a plain
  // string or an object with a null value, and an array is read as the fields in their order, so
  // the third element, 5, is created_at.
  EXPECT_EQ(read_archive_manifest("{}").value(), TvlibHeader{});
  EXPECT_EQ(read_archive_manifest(R"({"format":"tolvarine-library","comment":[{"x":1}]})").value().version, 0u);
  EXPECT_EQ(read_archive_manifest(R"({"annotation_layout":"android"})").value().annotation_layout,
            AnnotationLayout::Android);
  EXPECT_EQ(read_archive_manifest(R"({"annotation_layout":{"android":null}})").value().annotation_layout,
            AnnotationLayout::Android);
  EXPECT_EQ(read_archive_manifest(R"(["tolvarine-library",1,5])").value().created_at, 5u);
  // Refused are a repeated field, an unknown layout, a fraction or a negative number as version,
  // 4294967296 as one more than 32 bits hold, null for a string, and anything after the closing
  // brace.
  for (const char* bad : {R"({"format":"a","format":"a"})", R"({"annotation_layout":"ios"})", R"({"version":1.0})",
                          R"({"version":-1})", R"({"version":4294967296})", R"({"client":null})", R"({} {})", R"({}x)"})
    EXPECT_FALSE(read_archive_manifest(bad)) << bad;
  TvlibHeader h;
  h.format = "tolvarine-library";
  h.version = 1;
  // Pins the exact text: the order of the fields, no spaces, and defaults written out instead of
  // left away.
  EXPECT_EQ(tvlib_header_to_json(h),
            R"({"format":"tolvarine-library","version":1,"created_at":0,"client":"","app_version":"",)"
            R"("has_annotations":false,"annotation_layout":"desktop-ios","score_count":0,"setlist_count":0,)"
            R"("annotation_count":0,"total_pdf_bytes":0})");
}

class BrokenArchives : public TempFolderTest {};

TEST_F(BrokenArchives, EachGivesItsErrorAndChangesNothing) {
  // The script writes its archives into the temporary folder and is expected to print nothing.
  ASSERT_EQ(run(kPeer + "make \"" + base.string() + "\""), "");
  const std::string not_library = "This is not a Tolvarine library.";
  const std::string newer = "This library was exported by a newer version of Tolvarine. Update Tolvarine to import it.";
  const std::pair<const char*, std::string> cases[] = {
      {"text.tvlib", not_library},
      {"no_manifest.tvlib", not_library},
      {"bad_json.tvlib", not_library},
      {"case.tvlib", not_library},
      {"v2.tvlib", newer},
      {"no_records.tvlib", "the library archive is damaged: library.json is absent"},
      {"records_v5.tvlib", newer},
      {"climb.tvlib", "refused an archive entry outside the import folder: ../x.pdf"},
      {"middle.tvlib", "refused an archive entry outside the import folder: a/../x.pdf"},
      {"root.tvlib", "refused an archive entry outside the import folder: /x.pdf"},
      {"drive.tvlib", "refused an archive entry outside the import folder: C:x.pdf"},
      {"backslash.tvlib", "refused an archive entry outside the import folder: a\\x.pdf"},
      {"pad_70k.tvlib", "refused an entry that expands too far: library.json"},
      {"absent.tvlib", "No such file or directory"},
  };
  const UserLibraryManifest mine = new_user_library_manifest("me");
  for (const auto& [name, text] : cases) {
    // Preview and import must refuse each archive with the same text, so a user cannot pass the
    // preview and then meet a different verdict. The refused entry names cover a parent step at
    // the start and in the middle, an absolute path, a drive letter and a backslash.
    auto preview = inspect_library_archive(base / name, mine);
    ASSERT_FALSE(preview) << name;
    EXPECT_EQ(preview.error().text(), text) << name;
    auto imported = import_library_archive(base / name, base / "imports", {}, false, std::nullopt,
                                           check_annotation_bytes, kLibraryArchiveLimits, 0);
    ASSERT_FALSE(imported) << name;
    EXPECT_EQ(imported.error().text(), text) << name;
  }
  EXPECT_FALSE(fs::exists(base / "imports")) << "nothing was written";
  for (const char* fine : {"no_version.tvlib", "dots.tvlib", "pad_60k.tvlib"})
    EXPECT_TRUE(inspect_library_archive(base / fine, mine)) << fine;
  auto fraction = inspect_library_archive(base / "records_fraction.tvlib", mine);
  ASSERT_FALSE(fraction);
  // For the broken records the kind of failure is checked and not the wording.
  EXPECT_EQ(fraction.error().failure, LibraryArchiveFailure::Damaged);
  EXPECT_EQ(inspect_library_archive(base / "records_broken.tvlib", mine).error().failure,
            LibraryArchiveFailure::Damaged);
}

// Adds the importing side: lib.tvlib, exported from the five scores, and mine, the library of a
// user who already has the nocturne under an own title, with own markings, a bookmark and a page
// count. The tests then see which of these survive.
class ArchiveImport : public Archive {
 protected:
  void SetUp() override {
    // The inherited set-up comes first, since the export right after it writes below the temporary
    // folder.
    Archive::SetUp();
    ArchiveExportOptions options;
    options.has_annotations = true;
    ASSERT_TRUE(export_library_archive(library(), base / "lib.tvlib", options, archive_annotations_beside));
    mine = new_user_library_manifest("other");
    ScoreRecord n = new_score_record("score_mine", write("mine/Nocturne.pdf", "%PDF-nocturne"),
                                     sha256_bytes_hex(base::byte_span("%PDF-nocturne")));
    n.title = "My Nocturne";
    n.page_count = 12;
    n.last_opened = 900;
    n.bookmarks = {{"bm_mine", "Mine", 3, std::nullopt, 1}};
    mine.scores.push_back(n);
    write("mine/Nocturne.zelk", "my own markings");
  }
  // The index of the user's files is built anew on each call, so changes a test makes to mine
  // beforehand take effect. This step places files but leaves mine alone; the merge changes it.
  // The flag chooses the archive's markings over the user's.
  Result<ArchiveImportResult, LibraryArchiveError> import(bool take) {
    return import_library_archive(base / "lib.tvlib", base / "imports", existing_score_files(mine), take, std::nullopt,
                                  check_annotation_bytes, kLibraryArchiveLimits, 4242);
  }
  UserLibraryManifest mine;
};

TEST_F(ArchiveImport, KeepMineLeavesTheUsersScoreAndMarkings) {
  auto preview = inspect_library_archive(base / "lib.tvlib", mine);
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->score_count, 3u);
  EXPECT_EQ(preview->duplicate_count, 2u) << "both records of the shared file";
  EXPECT_EQ(preview->annotation_count, 1u);
  EXPECT_TRUE(preview->warnings.empty());
  auto r = import(false);
  ASSERT_TRUE(r) << r.error().text();
  EXPECT_EQ(r->annotations_kept, 1u);
  EXPECT_EQ(r->annotations_written, 0u);
  // Of the two different files in the archive the user already has the nocturne, so the song alone
  // is copied.
  ASSERT_EQ(r->extracted.size(), 1u);
  // The pair is copied out, not bound by reference, because the result is moved into the merge
  // below while song_path is still needed after it.
  const auto [song_path, song_size] = r->extracted.begin()->second;
  EXPECT_EQ(song_path, base / "imports" / "Song.zelk");
  EXPECT_EQ(song_size, 10u);
  EXPECT_EQ(read(base / "mine/Nocturne.zelk"), "my own markings");
  const auto summary = merge_archive_into_library(mine, std::move(*r), false, 4242);
  EXPECT_EQ(summary.unchanged_scores, 1u);
  EXPECT_EQ(summary.updated_scores, 0u);
  ASSERT_EQ(summary.added.size(), 1u);
  // Three archive records end as one new score: both nocturne records map onto score_mine and the
  // song is added.
  ASSERT_EQ(mine.scores.size(), 2u);
  EXPECT_EQ(mine.scores[0].title, "My Nocturne");
  EXPECT_EQ(mine.scores[1].file_path, song_path);
  EXPECT_EQ(mine.scores[1].library_ids, std::vector<std::string>{"default"});
  // The archive's setlist named the shared file through its second record.
  ASSERT_EQ(mine.setlists.size(), 1u);
  EXPECT_EQ(mine.setlists[0].items, (std::vector<SetlistItem>{{"score_mine", {}, {}, {}, 0}}));
}

TEST_F(ArchiveImport, TakeTheArchivesKeepsTheReplacedMarkingsAside) {
  auto r = import(true);
  ASSERT_TRUE(r) << r.error().text();
  EXPECT_EQ(r->annotations_written, 1u);
  ASSERT_EQ(r->kept_aside.size(), 1u);
  EXPECT_EQ(r->kept_aside[0].parent_path(), base / "mine");
  EXPECT_EQ(read(r->kept_aside[0]), "my own markings");
  const auto written = read(base / "mine/Nocturne.zelk");
  EXPECT_TRUE(load_sidecar(base::byte_span(written)));
  // Building the library again rewrites the same files, so the markings beside its first score are
  // the bytes the archive was made from.
  EXPECT_EQ(written, read_bytes_as_text(*archive_annotations_beside(library().scores[0], "")));
  const auto summary = merge_archive_into_library(mine, std::move(*r), true, 4242);
  EXPECT_EQ(summary.updated_scores, 1u);
  EXPECT_EQ(summary.kept_aside.size(), 1u);
  // The reference is taken after the merge, since scores added by the merge could move the
  // vector's elements and leave an earlier reference dangling.
  const ScoreRecord& n = mine.scores[0];
  // Taking the archive's side brings its title and the annotated mark. The id, the last opening
  // and the bookmark stay the user's.
  EXPECT_EQ(n.title, "a");
  EXPECT_EQ(n.page_count, 12u) << "the archive's 0 does not replace a known count";
  EXPECT_EQ(n.last_opened, 900u);
  EXPECT_TRUE(n.annotated);
  EXPECT_EQ(n.id, "score_mine");
  EXPECT_EQ(n.bookmarks.size(), 1u);
  // A second take keeps the first kept copy and makes another.
  mine.scores.resize(1);
  auto again = import(true);
  ASSERT_TRUE(again);
  ASSERT_EQ(again->kept_aside.size(), 1u) << "a second kept copy, under a name of its own";
  // The four files are the PDF, its current markings and the two copies kept aside.
  EXPECT_EQ(std::distance(fs::directory_iterator(base / "mine"), fs::directory_iterator()), 4);
}

TEST_F(ArchiveImport, AFileOfTheSameContentIsReusedAndAMissingScoreRelinked) {
  // The wanted name is taken by other content, while the numbered name already holds the right
  // bytes. The import must compare contents, reuse "Song (2).zelk" and leave the first file as it
  // is.
  write("imports/Song.zelk", "different content");
  write("imports/Song (2).zelk", "zelk bytes");
  // A score marked missing does not count as a file the user has, so the nocturne is placed in the
  // import folder and the record is pointed there.
  mine.scores[0].missing = true;
  auto r = import(false);
  ASSERT_TRUE(r) << r.error().text();
  EXPECT_EQ(r->extracted.at(sha256_bytes_hex(base::byte_span("zelk bytes"))).first, base / "imports/Song (2).zelk");
  EXPECT_EQ(read(base / "imports/Song.zelk"), "different content");
  EXPECT_EQ(r->extracted.at(mine.scores[0].sha256_hash).first, base / "imports/Nocturne.pdf");
  EXPECT_EQ(r->annotations_written, 1u) << "the placed copy gets the archive's markings";
  const auto summary = merge_archive_into_library(mine, std::move(*r), false, 1);
  EXPECT_EQ(summary.relinked_scores, 1u);
  EXPECT_FALSE(mine.scores[0].missing);
  EXPECT_EQ(mine.scores[0].file_path, base / "imports/Nocturne.pdf");
  // The four files are the two songs, the placed nocturne and its markings.
  EXPECT_EQ(std::distance(fs::directory_iterator(base / "imports"), fs::directory_iterator()), 4)
      << "no temporary file stays";
}

TEST_F(ArchiveImport, RecordsWithoutTheirRightFileAreSkipped) {
  UserLibraryManifest records = new_user_library_manifest("");
  const std::string good = sha256_bytes_hex(base::byte_span("%PDF-x"));
  std::string upper = good;
  // The cast to unsigned char matters because toupper is undefined for negative values, which a
  // plain char can have.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ScoreRecord a = new_score_record("a", "A.pdf", upper);
  ScoreRecord b = new_score_record("b", "B.pdf", std::string(64, 'c'));
  ScoreRecord c = new_score_record("c", "C.pdf", std::string(64, 'd'));
  ScoreRecord d = new_score_record("d", "D.pdf", good);
  ScoreRecord e = d;
  e.id = "e";
  // a has the right content under an upper-case hash, b has an entry whose content does not match
  // its hash, c has no entry, and d and e share one good file. Three records must fall out and the
  // last two must end as one score.
  records.scores = {a, b, c, d, e};
  auto zip = containers::ZipWriter::create(base / "crafted.tvlib").value();
  // The lambda returns nothing because a fatal assertion needs a void function. A failure leaves
  // just the lambda, not the test.
  auto add = [&](const std::string& name, std::string_view text) {
    ASSERT_TRUE(zip.add_bytes(name, {text.begin(), text.end()}, true));
  };
  add("scores/" + upper + ".pdf", "%PDF-x");
  add("scores/" + std::string(64, 'c') + ".pdf", "not what the hash says");
  add("scores/" + good + ".pdf", "%PDF-x");
  add("annotations/" + std::string(64, 'c') + ".zelk", "x");
  add("library.json", library_manifest_to_json(records, base::json::Layout::compact));
  TvlibHeader h;
  h.format = "tolvarine-library";
  add("tvlib.json", tvlib_header_to_json(h));
  ASSERT_TRUE(zip.finish());
  auto preview = inspect_library_archive(base / "crafted.tvlib", mine);
  ASSERT_TRUE(preview);
  // The preview warns of c alone, the one record without an entry. The other two bad records show
  // up in the import, which counts 3.
  EXPECT_EQ(preview->warnings, std::vector<std::string>{"1 score is listed without a PDF and will be skipped."});
  auto r = import_library_archive(base / "crafted.tvlib", base / "imports", {}, false, std::nullopt,
                                  check_annotation_bytes, kLibraryArchiveLimits, 0);
  ASSERT_TRUE(r) << r.error().text();
  EXPECT_EQ(r->scores_skipped, 3u) << "upper-case hash, wrong content, no entry";
  EXPECT_EQ(r->extracted.size(), 1u);
  // The annotation belongs to the score with the wrong content. As that score was not placed, its
  // markings count neither as written nor as failed.
  EXPECT_EQ(r->annotations_written + r->annotations_failed, 0u);
  UserLibraryManifest target = new_user_library_manifest("t");
  const auto summary = merge_archive_into_library(target, std::move(*r), false, 7);
  // The new id comes from the first 16 digits of the hash and not from the id in the archive, "d".
  EXPECT_EQ(summary.added, std::vector<std::string>{"score_" + good.substr(0, 16)});
  EXPECT_EQ(target.scores.size(), 1u) << "the second record of the same file maps onto the first";
}

// The index of the user's files by content: scores without a hash are left
// out, and of two scores of one hash the later one is the file named.
TEST(ArchiveIndex, TheLastScoreOfAHashIsTheOneNamed) {
  UserLibraryManifest mine;
  const auto score = [&](std::string hash, std::string path, bool missing) {
    ScoreRecord s;
    s.sha256_hash = std::move(hash);
    s.file_path = std::move(path);
    s.missing = missing;
    mine.scores.push_back(std::move(s));
  };
  // The missing record comes first and the present one last under the same hash, so both the path
  // and the missing flag must be those of the later record.
  score("aa", "/old/a.pdf", true);
  score("", "/none.pdf", false);
  score("bb", "/b.pdf", false);
  score("aa", "/new/a.pdf", false);
  const auto index = existing_score_files(mine);
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(index.at("aa").file_path, "/new/a.pdf");
  EXPECT_FALSE(index.at("aa").missing);
  EXPECT_EQ(index.at("bb").file_path, "/b.pdf");
}

// An archive of the given records and score files, each stored or deflated.
void write_archive(const fs::path& file, std::vector<ScoreRecord> scores,
                   const std::vector<std::pair<std::string, bool>>& contents) {
  // Score entries are named by the true hash of their content, so a test that needs a bad entry
  // has to damage the file afterwards. The header goes in last, as in an export. A failed
  // assertion returns from this helper but does not stop the calling test.
  UserLibraryManifest records = new_user_library_manifest("");
  records.scores = std::move(scores);
  auto zip = containers::ZipWriter::create(file).value();
  for (const auto& [content, deflate] : contents)
    ASSERT_TRUE(zip.add_bytes("scores/" + sha256_bytes_hex(base::byte_span(content)) + ".pdf",
                              {content.begin(), content.end()}, deflate));
  ASSERT_TRUE(zip.add_bytes(
      "library.json",
      [&] {
        // The text is held in a variable so that begin and end belong to the same string; two
        // calls would give iterators into two different temporaries.
        const std::string j = library_manifest_to_json(records, base::json::Layout::compact);
        return std::vector<std::uint8_t>(j.begin(), j.end());
      }(),
      false));
  TvlibHeader h;
  h.format = "tolvarine-library";
  const std::string header = tvlib_header_to_json(h);
  ASSERT_TRUE(zip.add_bytes("tvlib.json", {header.begin(), header.end()}, false));
  ASSERT_TRUE(zip.finish());
}

std::vector<fs::path> files_in(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  // The error_code forms keep a folder that does not exist from throwing: it gives an empty list.
  // The order of a directory walk is unspecified, hence the sort below.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) out.push_back(it->path());
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(ArchiveImport, AScoreThatFailsIsLeftOutAloneAndAFailedImportLeavesNothing) {
  // Two scores under one 255-byte file name, a damaged entry between them
  // and a plain one: the second long name is shortened to take " (2)", the
  // damaged score alone is skipped.
  const std::string long_name = std::string(251, 'n') + ".pdf";
  const std::string damaged = "%PDF-" + std::string(400, 'd');
  auto record = [](const std::string& id, const std::string& file, const std::string& content) {
    return new_score_record(id, "/elsewhere/" + id + "/" + file, sha256_bytes_hex(base::byte_span(content)));
  };
  write_archive(base / "mixed.tvlib",
                {record("a", long_name, "%PDF-a"), record("c", "Broken.pdf", damaged), record("b", long_name, "%PDF-b"),
                 record("d", "Plain.pdf", "%PDF-d")},
                {{"%PDF-a", false}, {damaged, true}, {"%PDF-b", false}, {"%PDF-d", false}});
  // The deflated data of the damaged entry starts with a block of a kind
  // that does not exist.
  std::string bytes = read(base / "mixed.tvlib");
  const std::string entry = "scores/" + sha256_bytes_hex(base::byte_span(damaged)) + ".pdf";
  // The first match is the name in the entry's local header, which lies ahead of the directory at
  // the end of the ZIP file.
  const std::size_t name_at = bytes.find(entry);
  ASSERT_NE(name_at, std::string::npos);
  // In a local header the two bytes just before the name hold the length of the extra field, low
  // byte first. The data starts after the name and that field.
  const std::size_t extra = static_cast<unsigned char>(bytes[name_at - 2]) |
                            static_cast<std::size_t>(static_cast<unsigned char>(bytes[name_at - 1])) << 8;
  // Read from the lowest bit, 0xff sets the final-block flag and then block type 3, which deflate
  // reserves, so decompression fails at its first byte.
  bytes[name_at + entry.size() + extra] = '\xff';
  write("mixed.tvlib", bytes);

  auto r = import_library_archive(base / "mixed.tvlib", base / "imports", {}, false, std::nullopt,
                                  check_annotation_bytes, kLibraryArchiveLimits, 0);
  ASSERT_TRUE(r) << r.error().text();
  EXPECT_EQ(r->scores_skipped, 1u);
  EXPECT_TRUE(r->not_copied.empty()) << r->not_copied.front();
  // The name has 247 bytes, " (2)" and ".pdf" 4 each, together the 255 of the original name. Four
  // letters give way to the number and the extension is kept.
  const fs::path shortened = base / "imports" / (std::string(247, 'n') + " (2).pdf");
  EXPECT_EQ(files_in(base / "imports"),
            (std::vector<fs::path>{base / "imports/Plain.pdf", shortened, base / "imports" / long_name}));
  EXPECT_EQ(read(shortened), "%PDF-b");
  UserLibraryManifest target = new_user_library_manifest("t");
  EXPECT_EQ(merge_archive_into_library(target, std::move(*r), false, 7).added.size(), 3u);

  // An entry that expands far past its size ends the import: the score
  // copied before it goes too.
  const std::string bomb = "%PDF-" + std::string(1 << 20, ' ');
  write_archive(base / "bomb.tvlib", {record("a", "First.pdf", "%PDF-a"), record("z", "Bomb.pdf", bomb)},
                {{"%PDF-a", false}, {bomb, true}});
  auto refused = import_library_archive(base / "bomb.tvlib", base / "second", {}, false, std::nullopt,
                                        check_annotation_bytes, kLibraryArchiveLimits, 0);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().failure, LibraryArchiveFailure::ExpandsTooFar);
  // An empty list fits both a folder that was emptied and one that is not there.
  EXPECT_EQ(files_in(base / "second"), std::vector<fs::path>{});
}

TEST(ArchiveMerge, LibrariesSetlistsAndTheOneDefault) {
  ArchiveImportResult r;
  // All three incoming libraries claim to be the default, and the score below names a library that
  // none of them is. One default must remain, and the score falls back to it.
  r.manifest.libraries = {{"lib_a", "A", true, 1}, {"lib_b", "B", true, 2}, {"default", "Theirs", true, 0}};
  ScoreRecord s = new_score_record("s1", "S.pdf", std::string(64, 'a'));
  s.library_ids = {"lib_zzz"};
  s.virtual_folder_path = "Choir/Advent";
  r.manifest.scores = {s};
  r.extracted[s.sha256_hash] = {"/imports/S.pdf", 5};
  r.manifest.setlists = {{"set_1", "Gig", "lib_b", {{"gone", {}, {}, {}, 0}, {"s1", {}, {}, {}, 1}}, 10, 11}};
  UserLibraryManifest none;
  // The target already has a setlist with the id set_1. The incoming one must not replace it and
  // gets a new id, set_50_1, which contains the merge time of 50.
  none.setlists = {{"set_1", "Other", std::nullopt, {}, 99, 99}};
  // The result is passed without a move here because the second merge below uses it again.
  auto summary = merge_archive_into_library(none, r, false, 50);
  ASSERT_EQ(none.libraries.size(), 3u);
  EXPECT_EQ(std::count_if(none.libraries.begin(), none.libraries.end(),
                          [](const LibraryDefinition& l) { return l.is_default; }),
            1)
      << "one default, not three";
  EXPECT_TRUE(none.libraries[0].is_default);
  EXPECT_EQ(none.scores[0].library_ids, std::vector<std::string>{"default"});
  EXPECT_EQ(none.virtual_folders, (std::vector<std::string>{"Choir", "Choir/Advent"}));
  ASSERT_EQ(none.setlists.size(), 2u);
  EXPECT_EQ(none.setlists[1].id, "set_50_1");
  EXPECT_EQ(none.setlists[1].library_id, "lib_b");
  // The item "gone" matches no score and is dropped. The item for s1 follows the score to its new
  // id and moves from order 1 to 0.
  EXPECT_EQ(none.setlists[1].items, (std::vector<SetlistItem>{{none.scores[0].id, {}, {}, {}, 0}}));
  EXPECT_EQ(summary.added_setlists, 1u);

  UserLibraryManifest with_default = new_user_library_manifest("k");
  merge_archive_into_library(with_default, r, true, 50);
  // When the archive's side is taken, its default library gives its name to the user's own instead
  // of adding a second default.
  EXPECT_EQ(with_default.libraries[0].name, "Theirs");
  EXPECT_EQ(std::count_if(with_default.libraries.begin(), with_default.libraries.end(),
                          [](const LibraryDefinition& l) { return l.is_default; }),
            1);
  // Ids that are not in both lists are dropped, here x and y.
  EXPECT_EQ(known_library_ids({"x", "default", "y"}, {"default"}), std::vector<std::string>{"default"});
}

}  // namespace
}  // namespace tolvarine::core::library
