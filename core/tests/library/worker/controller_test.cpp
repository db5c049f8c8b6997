// The library controller with its real worker thread (std::thread under
// base::WorkerThreads) and channels.
#include "tolvarine/core/library/worker/controller.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "tolvarine/base/worker_threads.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/library_file.hpp"

namespace tolvarine::core::library {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Each test gets a directory of its own, with input files under "scores", and gives its
// controllers data directories beside it. Requests go over a channel to a worker, and the answers
// change the library when the test polls, so a test must poll, through drain or poll_until, before
// it checks what a request did.
class Controller : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs going on at the same time apart, and the test's name keeps the
    // tests of one run apart. A directory left by an earlier process with the same id is removed
    // before use.
    base = fs::temp_directory_path() / ("controller_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    fs::create_directories(base / "scores");
  }
  void TearDown() override {
    // A worker can still be reading or writing under base after the test's own controller is gone,
    // so removing the directory waits until the workers are idle.
    library_worker_threads().wait_idle();
    std::error_code ec;
    // Removal needs write access to the directory, so that is given back first. Both calls report
    // through ec instead of throwing, so a failed cleanup does not fail the test.
    fs::permissions(base, fs::perms::owner_all, ec);
    fs::remove_all(base, ec);
  }
  fs::path pdf(const std::string& name, std::string_view content) {
    const fs::path p = base / "scores" / name;
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before its path is handed to a worker. A file of the same name is overwritten.
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }
  // Polls until `count` results have been applied (the worker is real).
  LibraryPollOutcome drain(LibraryController& c, std::size_t count) {
    LibraryPollOutcome all;
    // One poll can bring several answers, so the total may pass `count`. After 2000 polls, 2 ms or
    // more apart, it returns what it has, and the caller's checks fail instead of the test
    // hanging. Archive and forScore events are neither counted nor kept here; poll_until gathers
    // those.
    for (int i = 0; i < 2000 && all.added_score_ids.size() + all.duplicates_skipped + all.error_texts.size() +
                                        all.synced_root_ids.size() <
                                    count;
         ++i) {
      auto o = poll_library_results(c, Clock::now());
      all.added_score_ids.insert(all.added_score_ids.end(), o.added_score_ids.begin(), o.added_score_ids.end());
      all.synced_root_ids.insert(all.synced_root_ids.end(), o.synced_root_ids.begin(), o.synced_root_ids.end());
      all.error_texts.insert(all.error_texts.end(), o.error_texts.begin(), o.error_texts.end());
      all.duplicates_skipped += o.duplicates_skipped;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return all;
  }
  fs::path base;
};

// Three requests cover three outcomes: a new file, the same bytes under another name, and a file
// that does not exist. Together they make the count of 3 that drain waits for: one added, one
// duplicate, one error.
TEST_F(Controller, OneWorkerAnswersInOrderAndTheLibraryIsSaved) {
  LibraryController c = new_library_controller(base / "data", std::nullopt, std::nullopt);
  std::atomic<int> repaints = 0;
  c.repaint = [&] { ++repaints; };
  ASSERT_TRUE(send_library_request(c, pdf("Bach - Air.pdf", "%PDF air /Type /Page"), std::nullopt));
  ASSERT_TRUE(send_library_request(c, pdf("same.pdf", "%PDF air /Type /Page"), "Baroque/Bach"));
  ASSERT_TRUE(send_library_request(c, base / "scores/none.pdf", std::nullopt));
  // This holds even if the worker has already finished some of them, because the count goes down
  // when a poll takes an answer, not when the worker sends it.
  EXPECT_EQ(c.worker->pending, 3u);
  const auto o = drain(c, 3);
  EXPECT_EQ(c.worker->pending, 0u);
  // Each answer asks for a repaint; so does a save once it is written, which
  // may already have happened here.
  EXPECT_GE(repaints, 3);
  ASSERT_EQ(o.added_score_ids.size(), 1u);
  EXPECT_EQ(o.duplicates_skipped, 1u);
  ASSERT_EQ(o.error_texts.size(), 1u);
  EXPECT_TRUE(o.error_texts[0].starts_with((base / "scores/none.pdf").string() + ": ")) << o.error_texts[0];
  // The file name gives composer and title, with "Bach" filled out to the full name, and the
  // single page marker in the bytes gives the page count. The id is made from the first 16 hex
  // digits of the content's SHA-256, so it depends on the bytes and not on the path.
  const ScoreRecord& s = c.manifest.scores.at(0);
  EXPECT_EQ(s.title, "Air");
  EXPECT_EQ(s.composers, std::vector<std::string>{"Johann Sebastian Bach"});
  EXPECT_EQ(s.page_count, 1u);
  EXPECT_EQ(s.id, "score_" + sha256_bytes_hex(std::string_view("%PDF air /Type /Page")).substr(0, 16));
  EXPECT_FALSE(c.dirty);
  // dirty is already false once the save has been handed over, before the file need be written, so
  // the test waits here before it reads the library back. The three answers and the finished save
  // make at least 4 repaints.
  wait_for_library_saves(c);
  EXPECT_GE(repaints, 4);
  EXPECT_EQ(load_library_file(base / "data", "local_default", 0).manifest, c.manifest);
}

// A failed read changes nothing in the library, so it leaves nothing to
// save, also when it comes within the second after a save.
TEST_F(Controller, AFailedReadLeavesNothingToSave) {
  LibraryController c = new_library_controller(base / "data", std::nullopt, std::nullopt);
  ASSERT_TRUE(send_library_request(c, pdf("a.pdf", "%PDF a /Type /Page"), std::nullopt));
  EXPECT_EQ(drain(c, 1).added_score_ids.size(), 1u);
  EXPECT_FALSE(c.dirty);
  ASSERT_TRUE(send_library_request(c, base / "scores/none.pdf", std::nullopt));
  EXPECT_EQ(drain(c, 1).error_texts.size(), 1u);
  // The save rule holds back a second save for a second, so had the failed read marked the library
  // as changed, dirty would still be true here.
  EXPECT_FALSE(c.dirty);
}

// A switch drops the link to the worker, and with it the channel its answers come through. An
// answer to the old library's request therefore has no way into the new owner's library.
TEST_F(Controller, ResultsOfASwitchedAwayLibraryAreNeverApplied) {
  LibraryController c = new_library_controller(base / "data", std::nullopt, std::nullopt);
  ASSERT_TRUE(send_library_request(c, pdf("a.pdf", "%PDF a"), std::nullopt));
  EXPECT_TRUE(switch_library_owner(c, "ann@example.org"));
  EXPECT_FALSE(c.worker);
  EXPECT_EQ(c.manifest.user_key, library_owner_key("ann@example.org", std::nullopt));
  // Letting the old worker finish first gives a late answer its chance to appear, so the empty
  // poll that follows means something.
  library_worker_threads().wait_idle();
  EXPECT_TRUE(poll_library_results(c, Clock::now()).empty());
  EXPECT_TRUE(c.manifest.scores.empty());
  // Trimmed and in lower case, this is the owner already open, so there is nothing to switch and
  // the call returns false.
  EXPECT_FALSE(switch_library_owner(c, " Ann@Example.org "));
  // Signing out goes back to the local library.
  EXPECT_TRUE(switch_library_owner(c, std::nullopt));
  EXPECT_EQ(c.manifest.user_key, "local_default");
}

// A switch saves the open library first and goes ahead only if that succeeds. Otherwise the owner,
// the changes and the dirty flag all stay as they were, and the switch can be tried again.
TEST_F(Controller, ASwitchWhoseSaveFailsKeepsTheChangedLibrary) {
  LibraryController c = new_library_controller(base / "data", std::nullopt, std::nullopt);
  c.manifest.virtual_folders = {"Changed"};
  c.dirty = true;
  // The library's folder cannot be made: a file stands where it should be.
  fs::create_directories(base / "data/libraries");
  // A plain file in place of the directory makes the save fail for every user, root included,
  // which taking away permissions would not.
  std::ofstream(base / "data/libraries/local_default") << "in the way";
  EXPECT_FALSE(switch_library_owner(c, "ann@example.org"));
  EXPECT_FALSE(switch_library_owner(c, "ann@example.org"));
  EXPECT_EQ(c.manifest.user_key, "local_default");
  EXPECT_EQ(c.manifest.virtual_folders, std::vector<std::string>{"Changed"});
  EXPECT_TRUE(c.dirty);
  const auto o = poll_library_results(c, Clock::now());
  // Reported once, and the save rule's own attempt reports too.
  ASSERT_GE(o.error_texts.size(), 1u);
  EXPECT_NE(o.error_texts[0].find("stays open with its changes"), std::string::npos) << o.error_texts[0];
  fs::remove(base / "data/libraries/local_default");
  EXPECT_TRUE(switch_library_owner(c, "ann@example.org"));
  // The library is read back without waiting for saves, so the switch must have written it before
  // it returned.
  EXPECT_EQ(load_library_file(base / "data", "local_default", 0).manifest.virtual_folders,
            std::vector<std::string>{"Changed"});
}

// Closing, the worker has ended once the request at work is answered; what
// it answered is in the library, and the library on disk is the one in
// memory, a change made since the last save (less than a second ago) too.
TEST_F(Controller, ClosingEndsTheWorkerAndWritesWhatIsUnsaved) {
  LibraryController c = new_library_controller(base / "data", std::nullopt, std::nullopt);
  ASSERT_TRUE(send_library_request(c, pdf("first.pdf", "%PDF first"), std::nullopt));
  ASSERT_EQ(drain(c, 1).added_score_ids.size(), 1u);
  ASSERT_FALSE(c.dirty) << "saved by the poll";
  // The manifest is edited directly here, so mark_library_changed has to follow: that is what
  // tells the save rule there is something to write.
  c.manifest.virtual_folders = {"Just now"};
  mark_library_changed(c);
  (void)poll_library_results(c, Clock::now());
  ASSERT_TRUE(c.dirty) << "within the second after the last save";
  // Four requests at once mean that closing is likely to meet a worker with work still queued.
  // Each file holds its own name, so none counts as a duplicate of another.
  for (const char* name : {"a.pdf", "b.pdf", "c.pdf", "d.pdf"})
    ASSERT_TRUE(send_library_request(c, pdf(name, std::string("%PDF ") + name), std::nullopt));
  ASSERT_TRUE(c.worker && c.worker->end);
  // Closing resets c.worker, so a shared pointer of the test's own keeps the end record alive to
  // be looked at afterwards.
  const std::shared_ptr<LibraryWorkerEnd> end = c.worker->end;
  const LibraryPollOutcome closed = close_library(c, Clock::now());
  EXPECT_TRUE(closed.error_texts.empty()) << closed.error_texts.front();
  EXPECT_TRUE(end->ended);
  EXPECT_FALSE(c.worker);
  EXPECT_FALSE(c.dirty);
  const UserLibraryManifest saved = load_library_file(base / "data", "local_default", 0).manifest;
  EXPECT_EQ(saved.virtual_folders, std::vector<std::string>{"Just now"});
  EXPECT_EQ(saved.scores.size(), c.manifest.scores.size()) << "every answer taken in";
  // How many of the four are answered before the worker ends depends on timing, so the sum is
  // checked and not a fixed number: the 1 is first.pdf, and the total can be anything from 1 to 5.
  EXPECT_EQ(saved.scores.size(), 1 + closed.added_score_ids.size());
}

// A send that fails drops the link to the worker, returns false and leaves an error text for the
// next poll. Since no link is left, the following request starts a fresh worker.
TEST_F(Controller, ARequestTheWorkerCannotTakeIsReported) {
  LibraryController c = new_library_controller(base / "data", std::nullopt, std::nullopt);
  auto [sender, receiver] = base::make_channel<LibraryRequest>();
  auto [result_sender, result_receiver] = base::make_channel<LibraryResult>();
  { auto gone = std::move(receiver); }
  c.worker = LibraryWorkerLink{std::move(sender), std::move(result_receiver), 0, {}, {}};
  EXPECT_FALSE(send_library_request(c, pdf("a.pdf", "%PDF a"), std::nullopt));
  EXPECT_FALSE(c.worker);
  const auto o = poll_library_results(c, Clock::now());
  ASSERT_EQ(o.error_texts.size(), 1u);
  EXPECT_NE(o.error_texts[0].find("had stopped, so adding "), std::string::npos) << o.error_texts[0];
  // The next request starts a new worker.
  EXPECT_TRUE(send_library_request(c, pdf("b.pdf", "%PDF b"), std::nullopt));
  EXPECT_EQ(drain(c, 1).added_score_ids.size(), 1u);
}

// What the worker is indexing, while it is: the first file, folder or ZIP
// waiting, with the count of the others; requests that index nothing
// (an export) are passed over, and each answer takes its request away.
TEST_F(Controller, AnImportThatRunsOutOfMemoryFailsAlone) {
  // The sniffer's last resort asks for more memory than there is.
  LibraryWorkerServices services;
  // The request is handled directly in the test's thread, without controller or channel, so an
  // exception that got out would fail this test. It must come back as an ordinary answer that
  // carries the error and the file's path.
  services.first_page_text = [](PdfBytes) -> std::optional<std::string> { throw std::bad_alloc(); };
  // Name and bytes must tell the sniffer too little to stop early; otherwise first_page_text is
  // never called and nothing throws.
  const fs::path file = pdf("scan0001.pdf", "%PDF-1.4\n1 0 obj << /Type /Page >> endobj\n%%EOF\n");
  LibraryResult answer = handle_library_request(AddScoreFile{file, std::nullopt}, services);
  const auto& read = std::get<ScoreFileRead>(answer);
  ASSERT_FALSE(read.record);
  EXPECT_EQ(read.record.error(), "adding " + file.string() + " needed more memory than the computer could give");
  EXPECT_EQ(read.path, file);
}

// The test plays the worker itself: it holds the far ends of both channels, leaves the requests
// unread and sends the answers by hand. The status can then be checked between one answer and the
// next, and the files named need not exist.
TEST_F(Controller, TheIndexingStatusNamesWhatWaits) {
  LibraryController c = new_library_controller(base / "data", std::nullopt, std::nullopt);
  EXPECT_EQ(indexing_status(c), std::nullopt) << "no worker";
  auto [sender, receiver] = base::make_channel<LibraryRequest>();
  auto [answer, results] = base::make_channel<LibraryResult>();
  c.worker = LibraryWorkerLink{std::move(sender), std::move(results), 0, {}, {}};
  ASSERT_TRUE(send_archive_export_request(c, base / "out.tvlib", false));
  EXPECT_EQ(indexing_status(c), std::nullopt) << "an export indexes nothing";
  ASSERT_TRUE(send_library_request(c, base / "scores/Air.pdf", std::nullopt));
  WatchedDirectoryRoot root;
  root.id = "root";
  // The trailing slash leaves the path's last component empty, and the status must still say
  // "Choir".
  root.root_path = base / "Choir/";
  c.manifest.watched_roots.push_back(root);
  resync_watched_root(c, "root");
  ASSERT_TRUE(send_library_import_request(c, base / "Etudes.zip"));
  // Four requests wait: the export, Air.pdf, the Choir folder and Etudes.zip. The export is passed
  // over, so Air.pdf is named and the other two are counted.
  EXPECT_EQ(indexing_status(c), "Air.pdf and 2 more");
  // ASSERT_TRUE returns from the function it stands in, so this lambda has to return void.
  const auto answered = [&](LibraryResult r, std::optional<std::string> status) {
    ASSERT_TRUE(answer.send(std::move(r)));
    (void)poll_library_results(c, Clock::now());
    EXPECT_EQ(indexing_status(c), status);
  };
  // Every answer here is a failure, and each still takes its request away. The export's changes
  // nothing in the status, and then Air.pdf, Choir and Etudes.zip go in turn until nothing is left
  // to name.
  answered(LibraryArchiveExported{base / "out.tvlib", tl::unexpected(std::string("no"))}, "Air.pdf and 2 more");
  answered(ScoreFileRead{base / "scores/Air.pdf", std::nullopt, tl::unexpected(std::string("no"))}, "Choir and 1 more");
  answered(WatchedRootSynced{"root", tl::unexpected(std::string("no"))}, "Etudes.zip");
  answered(ZipArchiveImported{base / "Etudes.zip", tl::unexpected(std::string("no")), {}}, std::nullopt);
  EXPECT_EQ(c.worker->pending, 0u);
  EXPECT_TRUE(receiver.try_recv()) << "the requests went to the worker";
}

// The library file is not valid JSON. The controller still opens, flags that it replaced the file,
// and holds the message, which says under what name the damaged file is kept, until the first
// poll.
TEST_F(Controller, ADamagedLibraryFileIsReportedAndNotSeededOver) {
  fs::create_directories(base / "data/libraries/local_default");
  std::ofstream(base / "data/libraries/local_default/library.json") << "{oops";
  LibraryController c = new_library_controller(base / "data", std::nullopt, std::nullopt);
  EXPECT_TRUE(c.replaced_unreadable);
  const auto o = poll_library_results(c, Clock::now());
  ASSERT_EQ(o.error_texts.size(), 1u);
  EXPECT_NE(o.error_texts[0].find("is kept as "), std::string::npos);
}

// Linking a folder asks for its first sync by itself, so the test only has to drain one answer.
// The root's id in that answer is the one the link returned.
TEST_F(Controller, LinkedFoldersSyncThroughTheWorker) {
  LibraryController c = new_library_controller(base / "data", std::nullopt, std::nullopt);
  pdf("Chopin - Nocturne in E-flat major, Op. 9 No. 2.pdf", "%PDF n");
  const auto id = link_watched_folder(c, base / "scores");
  ASSERT_TRUE(id);
  const auto o = drain(c, 1);
  EXPECT_EQ(o.synced_root_ids, std::vector<std::string>{*id});
  ASSERT_EQ(c.manifest.scores.size(), 1u);
  // The key is read from the file name and written in short form, so "E-flat major" becomes "Eb
  // major".
  EXPECT_EQ(c.manifest.scores[0].key_signature, "Eb major");
  EXPECT_EQ(c.manifest.watched_roots[0].score_count, 1u);
  EXPECT_TRUE(c.manifest.watched_roots[0].last_synced_at);
  // The path ends in the single byte 0xE9, which is not valid UTF-8. The link is refused at once,
  // and the reason comes with the next poll.
  EXPECT_FALSE(link_watched_folder(c, "/tmp/caf\xE9"));
  EXPECT_EQ(poll_library_results(c, Clock::now()).error_texts.size(), 1u);

  // The focus trigger: a pass when the screen first shows, none 3 s after the
  // last on regaining focus, one after 5 s.
  ResyncTrigger t;
  // The times are handed in, so nothing has to wait for real seconds. The first pass is at 0 s.
  // Focus regained at 3 s is too soon after it, but at 6 s more than 5 s have gone by and a second
  // pass is sent. Each regaining needs the loss before it to be reported too.
  const auto t0 = Clock::now();
  resync_watched_roots_on_focus(c, t, true, true, t0);
  EXPECT_EQ(c.worker->pending, 1u);
  drain(c, 1);
  resync_watched_roots_on_focus(c, t, true, false, t0 + std::chrono::seconds(1));
  resync_watched_roots_on_focus(c, t, true, true, t0 + std::chrono::seconds(3));
  EXPECT_EQ(c.worker->pending, 0u);
  resync_watched_roots_on_focus(c, t, true, false, t0 + std::chrono::seconds(4));
  resync_watched_roots_on_focus(c, t, true, true, t0 + std::chrono::seconds(6));
  EXPECT_EQ(c.worker->pending, 1u);
  drain(c, 1);
}

// Opening finds the score by its file, with the path normalised, so a doubled slash still matches.
// A file not in the library returns false and leaves nothing to save.
TEST_F(Controller, OpeningAScoreNotesTimeAndAnnotations) {
  LibraryController c = new_library_controller(base / "data", std::nullopt, std::nullopt);
  const fs::path p = pdf("a.PDF", "%PDF a");
  c.manifest.scores.push_back(new_score_record("s", p, "h"));
  c.manifest.scores.push_back(new_score_record("t", p, "h2"));
  EXPECT_FALSE(record_score_opened(c, base / "scores/b.pdf"));
  EXPECT_FALSE(c.dirty);
  // A .zelk file beside the score, with the same stem, is what makes it annotated. That is looked
  // up again at every opening, so removing the file clears the mark the next time.
  std::ofstream(base / "scores/a.zelk") << "marks";
  EXPECT_TRUE(record_score_opened(c, base / "scores//a.PDF"));
  EXPECT_TRUE(c.manifest.scores[0].annotated);
  EXPECT_GT(c.manifest.scores[0].last_opened, 0u);
  // Both records name the same file, but opening it stamps only the first.
  EXPECT_EQ(c.manifest.scores[1].last_opened, 0u);
  fs::remove(base / "scores/a.zelk");
  record_score_opened(c, p);
  EXPECT_FALSE(c.manifest.scores[0].annotated);
}

// A score taken off the recent ones: every record of its file, and no
// other; the library is saved once something changed.
TEST_F(Controller, ForgettingAnOpenedScoreTakesItOffTheRecentOnes) {
  LibraryController c = new_library_controller(base / "data", std::nullopt, std::nullopt);
  const fs::path p = pdf("a.pdf", "%PDF a");
  const fs::path q = pdf("b.pdf", "%PDF b");
  c.manifest.scores.push_back(new_score_record("s", p, "h"));
  c.manifest.scores.push_back(new_score_record("t", q, "h2"));
  EXPECT_FALSE(forget_score_opened(c, p)) << "never opened";
  EXPECT_FALSE(c.dirty);
  ASSERT_TRUE(record_score_opened(c, p));
  ASSERT_TRUE(record_score_opened(c, q));
  // Opening the scores marked the library as changed, so the flag is cleared by hand to show that
  // forgetting a score sets it again.
  c.dirty = false;
  EXPECT_TRUE(forget_score_opened(c, base / "scores//a.pdf"));
  EXPECT_TRUE(c.dirty);
  EXPECT_EQ(c.manifest.scores[0].last_opened, 0u);
  EXPECT_GT(c.manifest.scores[1].last_opened, 0u);
  EXPECT_FALSE(forget_score_opened(c, p)) << "already off";
}

}  // namespace
}  // namespace tolvarine::core::library

namespace tolvarine::core::library {
namespace {

// Polls until `done` holds for everything gathered (the worker is real).
template <class Done>
LibraryPollOutcome poll_until(LibraryController& c, Done done) {
  LibraryPollOutcome all;
  // `done` is asked before each poll, about everything gathered so far, so it must be false for an
  // empty outcome or nothing is polled. It gives up after 3000 polls, 2 ms or more apart. Synced
  // root ids are not gathered here; drain does that.
  for (int i = 0; i < 3000 && !done(all); ++i) {
    auto o = poll_library_results(c, std::chrono::steady_clock::now());
    for (auto& e : o.forscore_events) all.forscore_events.push_back(std::move(e));
    for (auto& e : o.archive_events) all.archive_events.push_back(std::move(e));
    all.added_score_ids.insert(all.added_score_ids.end(), o.added_score_ids.begin(), o.added_score_ids.end());
    all.error_texts.insert(all.error_texts.end(), o.error_texts.begin(), o.error_texts.end());
    all.duplicates_skipped += o.duplicates_skipped;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return all;
}
// The records of many ids (an import's, as its poll ends) are found
// together: the first record of each id, none for an id not there, in the
// order asked; through the merges' index while it is right for the
// library, else in one pass, never through an index made before the
// library changed.
TEST_F(Controller, TheRecordsOfManyIdsAreFoundTogether) {
  LibraryController c = new_library_controller(base / "data", std::nullopt, std::nullopt);
  c.manifest.scores.push_back(new_score_record("a", base / "a.pdf", "h1"));
  c.manifest.scores.push_back(new_score_record("b", base / "b.pdf", "h2"));
  c.manifest.scores.push_back(new_score_record("a", base / "a2.pdf", "h3"));
  mark_library_changed(c);
  // "a" belongs to two records and must give the first, "gone" must give a null pointer in its
  // place, and "b" is asked twice and must be answered twice.
  const std::vector<std::string> ids = {"b", "gone", "a", "b"};
  for (const bool indexed : {false, true}) {
    SCOPED_TRACE(indexed ? "through the index" : "in one pass");
    if (indexed) {
      ASSERT_TRUE(c.index.build(c.manifest, Clock::time_point::max()));
      // An index counts as right for the library only while its revision equals the library's. In
      // the first round no index has been built, so the same answers have to come from the single
      // pass.
      c.index_revision = c.revision;
    }
    const auto found = find_score_records(c, ids);
    // The results point into the manifest's own vector, so comparing addresses shows which of the
    // two "a" records was found. Such pointers hold only until the vector changes, so the expected
    // ones are made anew after the erase below.
    const std::vector<const ScoreRecord*> expected = {&c.manifest.scores[1], nullptr, &c.manifest.scores[0],
                                                      &c.manifest.scores[1]};
    EXPECT_EQ(found, expected);
  }
  // The index, of as many scores as the library holds again, still names
  // the places before the first score was removed.
  c.manifest.scores.erase(c.manifest.scores.begin());
  c.manifest.scores.push_back(new_score_record("c", base / "c.pdf", "h4"));
  mark_library_changed(c);
  const std::vector<std::string> left = {"a", "b", "c"};
  // The scores are now b, the second a, and c. The old index would put "a" at place 0 and "b" at
  // 1, but they are at 1 and 0. The size is 3 as before, so only the revision tells that the index
  // is out of date.
  const std::vector<const ScoreRecord*> expected = {&c.manifest.scores[1], &c.manifest.scores[0],
                                                    &c.manifest.scores[2]};
  EXPECT_EQ(find_score_records(c, left), expected);
  EXPECT_TRUE(find_score_records(c, {}).empty());
}

// One library is exported and a second, with its own data directory, takes the archive in. The
// second then takes a folder through the forScore import and a ZIP, so each step counts on the
// scores the one before it left: 2, then 3, then still 3.
TEST_F(Controller, ArchivesForScoreAndZipsGoThroughTheWorker) {
  LibraryController a = new_library_controller(base / "a", std::nullopt, std::nullopt);
  for (const char* name : {"One.pdf", "Two.pdf"}) {
    const fs::path p = pdf(name, std::string("%PDF /Type /Page ") + name);
    // The records are put in directly, without the worker, so they need the true hash of each
    // file's content: the duplicate found further down rests on it.
    a.manifest.scores.push_back(new_score_record(name, p, sha256_file_hex(p).value()));
  }
  const fs::path archive = base / "out.tvlib";
  ASSERT_TRUE(send_archive_export_request(a, archive, true));
  auto exported = poll_until(a, [](const LibraryPollOutcome& o) { return !o.archive_events.empty(); });
  ASSERT_EQ(exported.archive_events.size(), 1u);
  const auto& written = std::get<LibraryArchiveExported>(exported.archive_events[0]);
  ASSERT_TRUE(written.summary) << written.summary.error();
  EXPECT_EQ(written.summary->score_count, 2u);

  LibraryController b = new_library_controller(base / "b", std::nullopt, std::nullopt);
  ASSERT_TRUE(send_archive_check_request(b, archive));
  ASSERT_TRUE(send_archive_import_request(b, archive, false));
  // Both requests are already queued, and the answers come in the order asked: the check at place
  // 0, the merge at place 1.
  auto imported = poll_until(b, [](const LibraryPollOutcome& o) { return o.archive_events.size() == 2; });
  ASSERT_EQ(imported.archive_events.size(), 2u);
  EXPECT_EQ(std::get<LibraryArchiveChecked>(imported.archive_events[0]).preview->new_count, 2u);
  const auto& merged = std::get<ArchiveImportedEvent>(imported.archive_events[1]);
  ASSERT_TRUE(merged.summary) << merged.summary.error();
  EXPECT_EQ(merged.summary->added.size(), 2u);
  ASSERT_EQ(b.manifest.scores.size(), 2u);
  // The imported PDFs lie in the second library's own imports directory, so its records do not
  // point at the first library's files.
  EXPECT_EQ(b.manifest.scores[0].file_path.parent_path(), library_imports_dir(base / "b", "local_default") / "tvlib");
  EXPECT_FALSE(b.dirty) << "saved in the frame that applied it";

  // A folder of PDFs through the forScore import: opened, then placed.
  fs::create_directories(base / "set");
  std::ofstream(base / "set/Three.pdf") << "%PDF /Type /Page three";
  // These are the very bytes One.pdf was given at the start of the test, so it is recognised as a
  // duplicate although it comes by another route. Only Three.pdf is new.
  std::ofstream(base / "set/One.pdf") << "%PDF /Type /Page One.pdf";
  ASSERT_TRUE(open_forscore_container(b, base / "set"));
  auto opened = poll_until(b, [](const LibraryPollOutcome& o) { return !o.forscore_events.empty(); });
  auto& event = std::get<ForscoreOpenedEvent>(opened.forscore_events.at(0));
  ASSERT_TRUE(event.import) << event.import.error();
  ForscoreBridgeOptions options;
  options.create_setlist = true;
  // Opening only reads the container; the scores are placed by this second request. It takes the
  // opened import by move, so the event must not be used for it afterwards.
  ASSERT_TRUE(import_forscore_selection(b, base / "set", std::move(*event.import), options));
  auto placed = poll_until(b, [](const LibraryPollOutcome& o) { return !o.forscore_events.empty(); });
  const auto& done = std::get<ForscoreImportedEvent>(placed.forscore_events.at(0));
  ASSERT_TRUE(done.result) << done.result.error();
  EXPECT_EQ(done.result->new_score_ids.size(), 1u);
  EXPECT_EQ(done.result->duplicate_count, 1u) << "One.pdf came with the archive";
  EXPECT_TRUE(done.result->setlist_id);
  EXPECT_EQ(b.manifest.scores.size(), 3u);
  // The staging directory serves only between opening and placing, and must be gone once the
  // import is done.
  EXPECT_FALSE(fs::exists(forscore_staging_dir(b, base / "set")));

  // A ZIP of PDFs, and one that is a deflate bomb in disguise.
  {
    auto zip = containers::ZipWriter::create(base / "bundle.zip").value();
    ASSERT_TRUE(zip.add_bytes("Folder/Four.pdf", {'%', 'P', 'D', 'F', '4'}, true));
    // Twenty MiB of zero bytes deflate to a tiny fraction of that, so this entry expands far
    // beyond its stored size. The harmless Four.pdf comes before it in the ZIP, which shows that
    // one refused entry holds back the whole import.
    ASSERT_TRUE(zip.add_bytes("Folder/huge.pdf", std::vector<std::uint8_t>(20 << 20, 0), true));
    ASSERT_TRUE(zip.finish());
  }
  ASSERT_TRUE(send_library_import_request(b, base / "bundle.zip"));
  auto zipped = poll_until(b, [](const LibraryPollOutcome& o) { return !o.error_texts.empty(); });
  ASSERT_EQ(zipped.error_texts.size(), 1u);
  EXPECT_NE(zipped.error_texts[0].find("refused an entry that expands too far: Folder/huge.pdf"), std::string::npos)
      << zipped.error_texts[0];
  EXPECT_EQ(b.manifest.scores.size(), 3u) << "nothing of a refused ZIP reaches the library";
}

}  // namespace
}  // namespace tolvarine::core::library
