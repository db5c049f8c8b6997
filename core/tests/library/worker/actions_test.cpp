/*
 * Tests what each library action does to the controller, the play queue and the window. The
 * fixture sends every action through act, while RecordingHost takes the window's place: it notes
 * the requests and answers dialogs with paths the test has set beforehand. Tests then check the
 * manifest, the dirty flag, the queue and the recorded calls. The recordings grow throughout a
 * test, which is why most checks look at the last entry. The final tests cover routing of opened
 * files, room names and page colours.
 */
#include "tolvarine/core/library/worker/actions.hpp"

#include <gtest/gtest.h>

#include "library/temp_folder.hpp"
#include "tolvarine/core/containers/zip.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/worker/samples.hpp"

namespace tolvarine::core::library {
namespace {

namespace fs = std::filesystem;

// Records what the actions ask of the window.
struct RecordingHost : LibraryActionHost {
  // Set by a test to choose what the host answers.
  bool scripted = false, load_pending = false, in_room = false;
  std::optional<fs::path> document;
  // Answers for the dialogs. An empty one means that the user cancelled. They stay set until the
  // test changes them.
  std::optional<fs::path> next_open, next_save, next_folder;
  std::vector<std::string> statuses;
  std::vector<fs::path> opened;
  // The outer optional tells whether the host was called at all, the inner one what it was given.
  // A call that clears the jump thus differs from no call.
  std::optional<std::optional<std::uint64_t>> page_jump;
  std::optional<std::optional<fs::path>> room_copy;
  bool part_map = false, export_dialog = false, view_reset = false, inspected_cleared = false;
  std::string selected_setlist, selected_library;
  // Requests in the order they came. Opened documents and statuses have lists of their own and do
  // not appear here.
  std::vector<std::string> calls;

  bool scripted_test() const override { return scripted; }
  void set_status(std::string text) override { statuses.push_back(std::move(text)); }
  void open_document(fs::path p) override {
    opened.push_back(p);
    // The document becomes current at once, without a loading phase.
    document = p;
  }
  std::optional<fs::path> current_document() const override { return document; }
  bool document_load_pending() const override { return load_pending; }
  void forget_current_document() override {
    document.reset();
    calls.push_back("forget");
  }
  bool room_joined() const override { return in_room; }
  std::vector<fs::path> choose_open_files(std::string_view, std::span<const std::string_view>) override {
    return next_open ? std::vector<fs::path>{*next_open} : std::vector<fs::path>{};
  }
  std::optional<fs::path> choose_open_file(std::string_view filter, std::span<const std::string_view>) override {
    calls.push_back("open dialog " + std::string(filter));
    return next_open;
  }
  std::optional<fs::path> choose_folder() override { return next_folder; }
  void save_with_dialog(std::string_view name, std::string_view, std::string_view, SaveWriter write) override {
    calls.push_back("save dialog " + std::string(name));
    // Runs the writer immediately and shows the text it returns as the status. On a cancelled
    // dialog the writer is not called.
    if (next_save) set_status(write(*next_save));
  }
  void reveal_path(const fs::path&) override { calls.push_back("reveal"); }
  void note_opened_score(const fs::path&) override { calls.push_back("noted"); }
  void end_welcome_browse() override { calls.push_back("end welcome"); }
  void set_pending_page_jump(std::optional<std::uint64_t> page) override { page_jump = page; }
  void request_part_map() override { part_map = true; }
  void set_pending_room_copy(std::optional<fs::path> p) override { room_copy = std::move(p); }
  void select_library(std::string id) override { selected_library = std::move(id); }
  void select_setlist(std::string id) override { selected_setlist = std::move(id); }
  void clear_inspected_score() override { inspected_cleared = true; }
  void reset_library_view() override { view_reset = true; }
  void ask_reset_samples() override { calls.push_back("ask reset"); }
  void show_export_dialog(std::uint64_t scores, std::uint64_t setlists) override {
    calls.push_back("export " + std::to_string(scores) + " " + std::to_string(setlists));
  }
  void begin_forscore_import(fs::path p) override { calls.push_back("forscore " + p.filename().string()); }
  void start_library_import(fs::path p) override { calls.push_back("tvlib " + p.filename().string()); }
  void enter_room(std::string code) override { calls.push_back("enter " + code); }
  void show_room_info(std::string code) override { calls.push_back("info " + code); }
  void search_rooms(std::string q) override { calls.push_back("search " + q); }
  void send_room_info(std::string code, RoomInfo) override { calls.push_back("send " + code); }
};

class LibraryActions : public TempFolderTest {
 protected:
  void SetUp() override {
    // Creates base, which the next lines already use.
    TempFolderTest::SetUp();
    c = new_library_controller(base / "data", std::nullopt, std::nullopt);
    ScoreRecord a = new_score_record("a", write("a.pdf", "%PDF a"), "ha");
    a.title = "Air";
    a.bookmarks = {{"bm_1", "Gigue", 4, 2, 0}};
    // No file is written for this score, and the missing flag is set by hand.
    ScoreRecord gone = new_score_record("gone", base / "gone.pdf", "hg");
    gone.missing = true;
    gone.virtual_folder_path = "Lost";
    c.manifest.scores = {a, gone};
    c.manifest.virtual_folders = {"Lost"};
    // The last number of an item is its place in the setlist, not its position in this list:
    // "gone" is 0, "Encore" 1 and the bookmark item 2.
    c.manifest.setlists = {{"set_1",
                            "Gig",
                            std::nullopt,
                            {{"gone", {}, {}, {}, 0}, {"a", "bm_1", {}, {}, 2}, {"a", {}, "Encore", {}, 1}},
                            1,
                            1},
                           {"set_gone", "Empty", std::nullopt, {{"gone", {}, {}, {}, 0}}, 1, 1}};
    // The edits above are setup, so tests start from an unchanged library.
    c.dirty = false;
  }
  void act(LibraryAction a) { perform_library_action(c, host, queue, std::move(a)); }
  LibraryController c;
  RecordingHost host;
  std::optional<PlayQueue> queue;
};

TEST_F(LibraryActions, OpeningScoresAndPlayingSetlists) {
  // A queue is already playing, to show which actions end it and which leave it alone.
  queue = PlayQueue{"old", {}, 0};
  act(la::OpenScore{"gone"});
  EXPECT_EQ(host.statuses.back(), "That score's file is missing. Resync its folder or reveal where it was.");
  EXPECT_TRUE(queue && host.opened.empty()) << "nothing changes";
  act(la::SplitByInstrument{"gone"});
  EXPECT_EQ(host.opened.back(), base / "gone.pdf") << "the split does not ask";
  EXPECT_TRUE(host.part_map);
  // Opening a single document ends the queue, unlike the refused attempt above.
  EXPECT_FALSE(queue);
  act(la::OpenScoreAtPage{"a", 7});
  EXPECT_EQ(host.page_jump, std::optional<std::uint64_t>(7));
  act(la::CopyToRoom{"a"});
  EXPECT_EQ(host.room_copy, std::optional<fs::path>(base / "a.pdf"));

  act(la::PlaySetlist{"set_1"});
  ASSERT_TRUE(queue);
  ASSERT_EQ(queue->entries.size(), 2u) << "the missing score is skipped";
  // The item's own title wins over the score's title "Air".
  EXPECT_EQ(queue->entries[0].title, "Encore");
  // An item with a bookmark takes its title and start page from the bookmark.
  EXPECT_EQ(queue->entries[1].title, "Gigue");
  EXPECT_EQ(queue->entries[1].start_page, 4u);
  const PlayQueue playing = *queue;
  act(la::PlaySetlist{"set_gone"});
  EXPECT_EQ(host.statuses.back(), "Nothing to play: the files in it are missing.");
  EXPECT_EQ(queue, playing) << "the queue playing stays";
  // The folder holds one score, but its file is missing, so it counts as having none.
  act(la::PlayFolder{"Lost", true});
  EXPECT_EQ(host.statuses.back(), "Nothing to play: there are no scores in that folder.");
}

TEST_F(LibraryActions, SetlistEditsMarkTheLibraryChanged) {
  // An unknown id changes nothing and leaves the library unmarked.
  act(la::DeleteSetlist{"none"});
  EXPECT_FALSE(c.dirty);
  act(la::AddToSetlist{"set_1", "a"});
  EXPECT_FALSE(c.dirty) << "a score is listed once";
  const auto updated = c.manifest.setlists[0].updated_at;
  // The setlist has three items, so 3 is one past the last index.
  act(la::MoveSetlistItem{"set_1", 0, 3});
  EXPECT_TRUE(c.dirty) << "an index out of range still counts as a change";
  // Not strictly greater, because the clock may not have advanced between the two edits.
  EXPECT_GE(c.manifest.setlists[0].updated_at, updated);
  c.dirty = false;
  // The score is not in this setlist, yet the edit still marks the library as changed.
  act(la::RemoveFromSetlist{"set_gone", "a"});
  EXPECT_TRUE(c.dirty);
  // Blank and empty names both fall back to the default name. The two setlists share it but must
  // get different ids.
  act(la::CreateSetlist{"  "});
  act(la::CreateSetlist{""});
  ASSERT_EQ(c.manifest.setlists.size(), 4u);
  EXPECT_EQ(c.manifest.setlists[2].name, "New Setlist");
  EXPECT_NE(c.manifest.setlists[2].id, c.manifest.setlists[3].id);
  EXPECT_EQ(host.selected_setlist, c.manifest.setlists[3].id);
  // Both spellings are the same tag once folded. Missing scores are tagged as well, so the one in
  // "Lost" counts. The second call finds the tag already there and reports 0.
  act(la::TagFolder{"Lost", {"#Solo", "solo"}});
  EXPECT_EQ(host.statuses.back(), "Tagged 1 score");
  act(la::TagFolder{"Lost", {"solo"}});
  EXPECT_EQ(host.statuses.back(), "Tagged 0 scores");
  act(la::ResyncFolders{});
  EXPECT_EQ(host.statuses.back(), "No folders are tracked yet. Link a folder under Folders and it stays in sync.");
  auto record = std::make_shared<ScoreRecord>(c.manifest.scores[0]);
  // Above the highest rating. Saving limits it to 5.
  record->rating = 9;
  act(la::SaveScoreRecord{record});
  EXPECT_EQ(c.manifest.scores[0].rating, 5);
  act(la::RemoveScore{"gone"});
  EXPECT_TRUE(host.inspected_cleared);
  // Removing a score also removes it from the setlists, which leaves two of the three items.
  EXPECT_EQ(c.manifest.setlists[0].items.size(), 2u);
}

TEST_F(LibraryActions, ExportsSayWhatTheyWroteAndLeftOut) {
  act(la::ExportSetlist{"set_1"});
  EXPECT_TRUE(host.statuses.empty()) << "a cancelled save does nothing";
  host.next_save = base / "Gig.4ss";
  act(la::ExportSetlist{"set_1"});
  // The export still succeeds without the missing score and names it in the status.
  EXPECT_EQ(host.statuses.back(), "Saved " + (base / "Gig.4ss").string() +
                                      "; left out, their PDFs could not be read: " + c.manifest.scores[1].title);
  EXPECT_TRUE(containers::ZipReader::open(base / "Gig.4ss"));
  host.next_save = base / "index.csv";
  act(la::ExportScoreIndex{"a"});
  EXPECT_EQ(host.statuses.back(), "Saved " + (base / "index.csv").string());
  EXPECT_TRUE(read(base / "index.csv").starts_with("Title,Composer"));
  // The folder does not exist, so the writer fails and its message becomes the status.
  host.next_save = base / "no such folder" / "index.csv";
  act(la::ExportScoreIndex{"a"});
  EXPECT_TRUE(host.statuses.back().starts_with("Could not save ")) << host.statuses.back();

  act(la::ExportLibrary{});
  // One score with a file and two setlists: the missing score is not counted.
  EXPECT_EQ(host.calls.back(), "export 1 2");
  for (auto& s : c.manifest.scores) s.missing = true;
  act(la::ExportLibrary{});
  EXPECT_EQ(host.calls.back(), "export 0 2") << "setlists alone are worth exporting";
  c.manifest.setlists.clear();
  act(la::ExportLibrary{});
  EXPECT_EQ(host.statuses.back(), "Your library is empty: there is nothing to export yet.");
}

TEST_F(LibraryActions, DialogsRoomsAndTheSampleReset) {
  // The file need not exist, because the action only passes the chosen path on.
  host.next_open = base / "set.4ss";
  act(la::ImportForscore{});
  EXPECT_EQ(host.calls.back(), "forscore set.4ss");
  host.next_open = base / "lib.tvlib";
  act(la::ImportLibrary{});
  EXPECT_EQ(host.calls.back(), "tvlib lib.tvlib");
  host.scripted = true;
  act(la::RevealPath{base});
  // In a scripted run the file manager stays closed, so the last call is still the import.
  EXPECT_NE(host.calls.back(), "reveal");
  act(la::EnterRoom{"ABC"});
  act(la::ShowRoomInfo{"ABC"});
  EXPECT_EQ(host.calls.back(), "info ABC");

  // Starts from an empty library, so the three samples are the only scores.
  c.manifest.scores.clear();
  c.manifest.samples_seeded = false;
  act(la::ResetSampleScores{});
  EXPECT_EQ(host.statuses.back(), "Sample scores reset: their markings are as they shipped.");
  ASSERT_EQ(c.manifest.scores.size(), 3u);
  host.document = c.manifest.scores[1].file_path;
  host.opened.clear();
  act(la::ResetSampleScores{});
  // The host drops the document before the samples are reset. Forgetting clears the current path,
  // so the action has to remember it beforehand to open it again.
  EXPECT_EQ(host.calls.back(), "forget");
  EXPECT_EQ(host.opened, std::vector<fs::path>{c.manifest.scores[1].file_path}) << "the open sample is opened again";
  host.document = base / "a.pdf";
  host.opened.clear();
  act(la::ResetSampleScores{});
  EXPECT_TRUE(host.opened.empty()) << "another document is left alone";
}

TEST_F(LibraryActions, OpenedPathsGoWhereTheyBelong) {
  // The header decides for CSV files: this one goes to the import, while "Name,Artist" opens as a
  // document.
  write("index.csv", "Title,Reference\n");
  write("other.csv", "Name,Artist\n");
  write("set.4ss", "");
  {
    // The block ends the writer's life before the archive is read for routing.
    auto zip = containers::ZipWriter::create(base / "pdfs.ZIP").value();
    ASSERT_TRUE(zip.add_bytes("a.pdf", {'%'}, false));
    ASSERT_TRUE(zip.finish());
  }
  // There is no such file, so the suffix alone decides, in any case.
  EXPECT_EQ(route_opened_path(base / "Lib.TvLib"), OpenedPathRoute::LibraryArchive);
  EXPECT_EQ(route_opened_path(base / "index.csv"), OpenedPathRoute::ForscoreImport);
  EXPECT_EQ(route_opened_path(base / "set.4ss"), OpenedPathRoute::ForscoreImport);
  EXPECT_EQ(route_opened_path(base / "pdfs.ZIP"), OpenedPathRoute::ZipOfPdfs) << "a loose collection is a ZIP of PDFs";
  EXPECT_EQ(route_opened_path(base / "other.csv"), OpenedPathRoute::Document);
  EXPECT_EQ(route_opened_path(base / "a.pdf"), OpenedPathRoute::Document);
}

TEST(AppActions, RoomNamesAndTheBlankPageColour) {
  std::vector<HistoryItem> items(3);
  // Shares its id with the room below but is a local document, so its name must not be used.
  items[0].id = "R1";
  items[0].item_type = HistoryItemType::LocalPdf;
  items[0].name = "A document";
  items[1].id = "R1";
  items[1].item_type = HistoryItemType::RemoteRoom;
  // A blank name counts as none, and the id is shown instead.
  items[1].name = "  ";
  items[2].id = "R2";
  items[2].item_type = HistoryItemType::RemoteRoom;
  items[2].name = " Quartet ";
  EXPECT_EQ(room_display_name(items, "R1"), "R1");
  // A name with visible text comes back as it is, including the spaces around it.
  EXPECT_EQ(room_display_name(items, "R2"), " Quartet ");
  EXPECT_EQ(room_display_name(items, "R3"), "R3");
  // 250, 246 and 238 are fa, f6 and ee in hex. The flag is false for this colour and true when red
  // is one step higher.
  EXPECT_EQ(blank_page_colour({250, 246, 238}), (BlankPageColour{"#faf6ee", false}));
  EXPECT_EQ(blank_page_colour({251, 246, 238}), (BlankPageColour{"#fbf6ee", true}));
}

}  // namespace
}  // namespace tolvarine::core::library
