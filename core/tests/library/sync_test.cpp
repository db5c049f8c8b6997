/*
 * Tests how a watched folder on disk is compared with the library and how the differences are
 * written to it. The WatchedFolder tests create real files, call sync, which scans the folder and
 * applies the changes to the manifest, and check the reported kinds and the records. State carries
 * over from one sync to the next, so the order of steps within a test matters. The SyncApplication
 * tests need no files: they build the changes by hand and apply them in time-limited slices,
 * comparing the outcome with a single write.
 */
#include "tolvarine/core/library/sync.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "tolvarine/core/library/helpers.hpp"

namespace tolvarine::core::library {
namespace {

namespace fs = std::filesystem;

// All of a sync's changes in one slice without a time limit.
void apply_sync_changes(UserLibraryManifest& manifest, std::vector<SyncChange> changes,
                        std::vector<ScoreRecord> added) {
  SyncApplication(std::move(changes), std::move(added))
      .apply_slice(manifest, std::chrono::steady_clock::duration::max());
}

// Default content for tests in which the bytes do not matter. Files with this same content count
// as copies of each other, so tests that need several scores pass their own.
constexpr std::string_view kPdf = "%PDF-1.4\n1 0 obj << /Type /Page >> endobj\n%%EOF\n";

class WatchedFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    base = fs::temp_directory_path() / ("sync_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    // The watched root is a subfolder of base, so tests can put files beside it that a sync must
    // not see.
    fs::create_directories(base / "root");
    root = {"root_1", base / "root", "root", true, true, std::nullopt, 0};
    manifest = new_user_library_manifest("k");
    // The manifest holds its own copy of the root. A test that edits root changes what the next
    // sync scans, while score_count is updated in the manifest's copy.
    manifest.watched_roots = {root};
  }
  void TearDown() override { fs::remove_all(base); }

  // Writes a file with a fixed modification time. With the default time, rewriting a file leaves
  // its time as it was, which the tests use to hide a change from the sync.
  void file(const std::string& relative, std::string_view content = kPdf, const char* time = "2024-01-02 03:04:05") {
    const fs::path p = base / "root" / relative;
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so touch sets the time after the
    // last write.
    std::ofstream(p, std::ios::binary) << content;
    const std::string cmd = "touch -d '" + std::string(time) + "' '" + p.string() + "'";
    // A fatal assertion needs a void function, and it leaves only this helper, not the calling
    // test.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  // One sync applied to the library, as the program does it.
  std::vector<SyncChange> sync() {
    auto r = sync_watched_root(root, manifest.watched_roots, manifest.scores);
    EXPECT_TRUE(r) << r.error();
    if (!r) return {};
    skipped = r->skipped;
    // The changes are copied because the test still inspects them after they are applied. The
    // added records are not needed again and are moved.
    auto changes = r->changes;
    apply_sync_changes(manifest, r->changes, std::move(r->added));
    return changes;
  }
  // Turns changes into short words for comparison. Added files and annotation changes also show
  // their path, while the other kinds appear as the bare word.
  std::vector<std::string> kinds(const std::vector<SyncChange>& changes) {
    // Indexed by the position of the alternative in SyncChange, so this order must follow the
    // order of the variant.
    static constexpr const char* names[] = {"added", "moved", "modified", "missing", "annotation"};
    std::vector<std::string> out;
    for (const auto& c : changes) {
      std::string k = names[c.index()];
      if (const auto* a = std::get_if<SyncAdded>(&c)) k += " " + a->relative_path.string();
      if (const auto* a = std::get_if<SyncAnnotationChanged>(&c))
        k += " " + a->relative_path.string() + (a->annotated ? " on" : " off");
      out.push_back(k);
    }
    return out;
  }
  using K = std::vector<std::string>;

  fs::path base;
  WatchedDirectoryRoot root;
  UserLibraryManifest manifest;
  std::vector<std::string> skipped;
};

TEST_F(WatchedFolder, FindsLibraryFilesButNotHiddenLinkedOrOtherOnes) {
  // The suffix is recognised in any case.
  file("SONATA.PDF", "%PDF a");
  // With no PDF of that name beside it, such a file becomes a score itself. Next to its PDF it is
  // an annotation mark instead, as the next test shows.
  file("notes.Zelk", "loose notes");
  file("cover.jpg", "jpg");
  file(".hidden/x.pdf", "%PDF b");
  file(".dot.pdf", "%PDF c");
  file("Sub/Deep/Etude.pdf", "%PDF d");
  fs::create_directories(base / "outside");
  // The content differs from the other files. If the link were followed, this would appear as a
  // new score and not be dropped as a copy.
  std::ofstream(base / "outside/linked.pdf") << "%PDF e";
  fs::create_directory_symlink(base / "outside", base / "root/LinkedFolder");
  fs::create_symlink(base / "outside/linked.pdf", base / "root/link.pdf");
  // The order is by bytes, with capitals first, which puts "notes.Zelk" last.
  EXPECT_EQ(kinds(sync()), (K{"added SONATA.PDF", "added Sub/Deep/Etude.pdf", "added notes.Zelk"}));
  ASSERT_EQ(manifest.scores.size(), 3u);
  EXPECT_EQ(manifest.scores[0].sha256_hash, sha256_bytes_hex(std::string_view("%PDF a")));
  // The folders on the way to the file become tags in lower case.
  EXPECT_EQ(manifest.scores[1].tags, (std::vector<std::string>{"sub", "deep"}));
  EXPECT_EQ(manifest.watched_roots[0].score_count, 3u);
  // Not recursive: the sub-folder's score goes missing.
  root.is_recursive = false;
  EXPECT_EQ(kinds(sync()), (K{"missing"}));
  // The missing record stays in the library but is no longer counted.
  EXPECT_EQ(manifest.watched_roots[0].score_count, 2u);
}

TEST_F(WatchedFolder, FollowsRenamesChangesDeletionsAndAnnotations) {
  file("Sonata.pdf", "%PDF one");
  file("Air.pdf", "%PDF two");
  // Belongs to Sonata.pdf although the case differs, and adds no score of its own.
  file("sonata.ZELK", "marks");
  EXPECT_EQ(kinds(sync()), (K{"added Air.pdf", "added Sonata.pdf", "annotation Sonata.pdf on"}));
  ASSERT_EQ(manifest.scores.size(), 2u);
  EXPECT_TRUE(manifest.scores[1].annotated);
  const std::string sonata_id = manifest.scores[1].id;
  manifest.scores[1].title = "Kept title";

  // Nothing changed: nothing to report.
  EXPECT_TRUE(sync().empty());
  // Renamed: the record keeps its id and metadata.
  fs::rename(base / "root/Sonata.pdf", base / "root/Renamed.pdf");
  // Removed together with the rename. The next sync reports the move alone, and the lost
  // annotation follows one sync later.
  fs::remove(base / "root/sonata.ZELK");
  EXPECT_EQ(kinds(sync()), (K{"moved"}));
  EXPECT_EQ(manifest.scores[1].id, sonata_id);
  EXPECT_EQ(manifest.scores[1].title, "Kept title");
  EXPECT_EQ(manifest.scores[1].relative_path, fs::path("Renamed.pdf"));
  EXPECT_EQ(kinds(sync()), (K{"annotation Renamed.pdf off"}));
  // Changed content with a new time: re-read; the same size and time: not noticed.
  file("Air.pdf", "%PDF TWO", "2024-01-02 03:04:05");
  EXPECT_TRUE(sync().empty());
  file("Air.pdf", "%PDF 2!", "2025-06-07 08:09:10");
  EXPECT_EQ(kinds(sync()), (K{"modified"}));
  EXPECT_EQ(manifest.scores[0].sha256_hash, sha256_bytes_hex(std::string_view("%PDF 2!")));
  // Deleted: missing once, then nothing; back with the same content: modified.
  fs::rename(base / "root/Air.pdf", base / "Air.pdf");
  EXPECT_EQ(kinds(sync()), (K{"missing"}));
  EXPECT_TRUE(manifest.scores[0].missing);
  EXPECT_TRUE(sync().empty());
  fs::rename(base / "Air.pdf", base / "root/Air.pdf");
  EXPECT_EQ(kinds(sync()), (K{"modified"}));
  EXPECT_FALSE(manifest.scores[0].missing);
  // A copy of content already in the library adds nothing.
  file("Copy.pdf", "%PDF 2!");
  EXPECT_TRUE(sync().empty());
}

TEST_F(WatchedFolder, TwoIdenticalNewFilesAddOneScore) {
  file("a.pdf", "%PDF same");
  file("b.pdf", "%PDF same");
  // Both files are reported as added. Only applying the changes finds that the second has the same
  // content and drops it.
  EXPECT_EQ(kinds(sync()), (K{"added a.pdf", "added b.pdf"}));
  EXPECT_EQ(manifest.scores.size(), 1u);
}

TEST_F(WatchedFolder, UnchangedFilesAreNotRead) {
  file("a.pdf", "%PDF a");
  file("a.zelk", "marks");
  sync();
  // Unreadable now: only a read would fail.
  fs::permissions(base / "root/a.pdf", fs::perms::none);
  fs::permissions(base / "root/a.zelk", fs::perms::none);
  // Scans without applying, so the entries can be looked at as the scan made them.
  const auto scan = scan_watched_root(root, manifest.scores);
  // The rights come back before the first assertion that could end the test.
  fs::permissions(base / "root/a.pdf", fs::perms::owner_all);
  fs::permissions(base / "root/a.zelk", fs::perms::owner_all);
  ASSERT_TRUE(scan);
  ASSERT_EQ(scan->files.size(), 1u);
  // The hash is taken over from the known record, since the file could not be opened.
  EXPECT_EQ(scan->files[0].sha256_hash, manifest.scores[0].sha256_hash);
  EXPECT_TRUE(scan->files[0].annotated);
}

TEST_F(WatchedFolder, NamesThatAreNotUtf8AreLeftOutWithAReason) {
  file("ok.pdf", "%PDF ok");
  // This byte is an accented e in Latin-1 but is not valid UTF-8 by itself. The message shows the
  // replacement character in its place.
  file("caf\xE9.pdf", "%PDF latin1");
  EXPECT_EQ(kinds(sync()), (K{"added ok.pdf"}));
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_NE(skipped[0].find("caf\uFFFD.pdf: the name is not valid UTF-8"), std::string::npos) << skipped[0];
}

TEST_F(WatchedFolder, TheRootMustBeAFolder) {
  file("x.pdf");
  root.root_path = base / "root/x.pdf";
  EXPECT_EQ(sync_watched_root(root, {}, {}).error(), (base / "root/x.pdf").string() + " is not a folder");
  root.root_path = base / "nowhere";
  // This message comes from the system, so only a part of it is compared.
  EXPECT_NE(sync_watched_root(root, {}, {}).error().find("No such file"), std::string::npos);
}

TEST(SyncApplication, SlicesWriteWhatOneWriteDoesAndTheLibraryMayChangeBetween) {
  // 600 new files, two with the same content, one moved and one gone record,
  // an annotation mark on a new file.
  UserLibraryManifest library = new_user_library_manifest("k");
  library.watched_roots.push_back({"r", "/s", "s", true, true, std::nullopt, 0});
  auto record = [](const std::string& rel, const std::string& hash) {
    ScoreRecord r = new_score_record("", "/s/" + rel, hash);
    r.root_id = "r";
    r.relative_path = rel;
    return r;
  };
  for (const char* id : {"moved", "gone"}) {
    // 64 letters m or g, the length of a SHA-256 in hex. Neither is a hex digit, so they cannot
    // equal the hash of a new file.
    ScoreRecord r = record(std::string(id) + ".pdf", std::string(64, id[0]));
    r.id = id;
    library.scores.push_back(r);
  }
  std::vector<SyncChange> changes;
  std::vector<ScoreRecord> added;
  for (int i = 0; i < 600; ++i) {
    const std::string rel = "new/" + std::to_string(i) + ".pdf";
    // Number 100 takes the content of number 1. The 600 added files therefore make 599 records,
    // and with the two old ones 601.
    const std::string hash = sha256_bytes_hex(base::byte_span(std::to_string(i == 100 ? 1 : i)));
    changes.emplace_back(SyncAdded{"/s/" + rel, "r", rel, hash, 1, 1});
    added.push_back(record(rel, hash));
  }
  changes.emplace_back(SyncMoved{"moved", "/s/moved.pdf", "/s/m/moved.pdf", "m/moved.pdf", 1, 1});
  changes.emplace_back(SyncMissing{"gone", "/s/gone.pdf"});
  // Refers to a record that this same run adds in an earlier slice.
  changes.emplace_back(SyncAnnotationChanged{"r", "new/7.pdf", true});

  UserLibraryManifest whole = library;
  apply_sync_changes(whole, changes, added);
  ASSERT_EQ(whole.scores.size(), 601u) << "the same content is added once";
  // All 601 records except the missing one.
  EXPECT_EQ(whole.watched_roots[0].score_count, 600u);

  UserLibraryManifest sliced = library;
  SyncApplication application(changes, added);
  std::size_t slices = 0, ids = 0;
  // With no time allowed, a call stops after 256 changes. The 603 changes take 256, 256 and 91, so
  // two calls return false and the third returns true.
  while (!application.apply_slice(sliced, std::chrono::steady_clock::duration::zero())) {
    ++slices;
    ids += application.take_added_ids().size();
    // Index 2 is the first added record, after the two old ones. Removing it shifts the records
    // behind it, and later slices must still find the right ones.
    if (slices == 1) sliced.scores.erase(sliced.scores.begin() + 2);  // the user removes one meanwhile
  }
  // The loop body does not run for the call that finishes, so the ids of the last slice are
  // collected here.
  ids += application.take_added_ids().size();
  EXPECT_EQ(slices, 2u) << "256 changes in each slice that runs out of time";
  EXPECT_EQ(ids, 599u);
  ASSERT_EQ(sliced.scores.size(), 600u);
  // One record was removed, so from index 2 on each record matches the one a place further along
  // in whole.
  for (std::size_t i = 2; i < sliced.scores.size(); ++i) {
    // The time of adding may differ between the two runs, so it is made equal before comparing.
    whole.scores[i + 1].date_added = sliced.scores[i].date_added;
    EXPECT_EQ(sliced.scores[i], whole.scores[i + 1]) << i;
  }
  EXPECT_EQ(*sliced.scores[0].relative_path, "m/moved.pdf");
  EXPECT_TRUE(sliced.scores[1].missing);
  EXPECT_EQ(sliced.watched_roots[0].score_count, 599u);
}

// A large library's index is built in slices too: slices without time left
// index 256 records each before any change is applied, and the changes then
// come out as one write makes them.
TEST(SyncApplication, ALargeLibrarysIndexIsBuiltInSlices) {
  UserLibraryManifest library = new_user_library_manifest("k");
  for (int i = 0; i < 1000; ++i) {
    // The number at the end makes each hash unique, so no two records count as the same content.
    ScoreRecord r = new_score_record("", "/s/" + std::to_string(i) + ".pdf", std::string(64, 'a') + std::to_string(i));
    r.id = "s" + std::to_string(i);
    library.scores.push_back(std::move(r));
  }
  const std::vector<SyncChange> changes = {SyncMissing{"s999", "/s/999.pdf"}};
  UserLibraryManifest whole = library;
  apply_sync_changes(whole, changes, {});
  SyncApplication application(changes, {});
  std::size_t slices = 0;
  // 1000 records fill three slices of 256, which makes 768. The fourth call indexes the remaining
  // 232 and applies the change.
  for (; !application.apply_slice(library, std::chrono::steady_clock::duration::zero()); ++slices)
    EXPECT_FALSE(library.scores[999].missing) << "no change before the index is whole";
  EXPECT_EQ(slices, 3u) << "256 records in each slice that runs out of time";
  EXPECT_EQ(library, whole);
}

}  // namespace
}  // namespace tolvarine::core::library
