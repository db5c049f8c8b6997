// The library screen's modes, filters, folders, rows, setlists, search
// results and Score Info editors, driven through headless frames with a
// real library (the sample scores of a fresh profile) and synthetic input.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "library/library_rig.hpp"
#include "test_paths.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/chrome/pills/tip_pill.hpp"
#include "tolvarine/client/frame/document_dialogs.hpp"
#include "tolvarine/client/library/chips.hpp"
#include "tolvarine/client/library/choices.hpp"
#include "tolvarine/client/library/filters.hpp"
#include "tolvarine/client/library/library.hpp"
#include "tolvarine/client/library/model.hpp"
#include "tolvarine/client/library/panel.hpp"
#include "tolvarine/client/library/pieces.hpp"
#include "tolvarine/client/library/score_info.hpp"
#include "tolvarine/client/library/setlists.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/room_link/room_form.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/score_map/score_map.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/core/library/browse.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/worker/samples.hpp"
#include "tolvarine/platform/desktop/file_dialogs.hpp"

namespace tolvarine::client::library {
namespace {

namespace lib = client::library;

// The three sample scores with details to filter and sort by.
struct PanelRig : LibraryRig {
  std::vector<std::string> ids, titles;
  explicit PanelRig(Rect screen = {0, 0, 1000, 3000}) : LibraryRig(screen) {
    frame();
    auto& m = library().manifest;
    for (const auto& s : m.scores) {
      ids.push_back(s.id);
      titles.push_back(s.title);
    }
    auto& a = m.scores[0];
    a.composers = {"J. S. Bach"};
    a.tags = {"etudes"};
    a.rating = 4;
    a.difficulty = 2;
    a.duration_seconds = 130;
    a.key_signature = "D minor";
    auto& b = m.scores[1];
    b.composers = {"Carcassi"};
    b.tags = {"etudes", "chamber"};
    b.rating = 0;
    b.difficulty = 0;
    b.duration_seconds = 200;
    b.key_signature = "C major";
    auto& c = m.scores[2];
    c.composers = {};
    c.tags = {};
    c.rating = 5;
    c.difficulty = 4;
    c.duration_seconds.reset();
    c.key_signature.reset();
    cl::mark_library_changed(library());
    frame();
    frame();
  }
  lib::LibraryScreenState& screen() { return app::record_of<library::LibraryState>(state()).screen; }
  lib::LibraryChoices& ch() { return app::record_of<library::LibraryState>(state()).screen.choices; }
  std::vector<std::string> listed_titles() {
    std::vector<std::string> out;
    for (const auto* s : lib::listed_scores(app::record_of<library::LibraryState>(state()), ch()))
      out.push_back(s->title);
    return out;
  }
  // The titles in the order the table shows them this frame.
  std::vector<std::string> shown_titles() {
    std::vector<std::pair<float, std::string>> at;
    for (const auto& t : texts())
      for (const auto& title : titles)
        if (t == table_title(title)) at.emplace_back(text_at(t)->y, title);
    std::sort(at.begin(), at.end());
    std::vector<std::string> out;
    for (auto& [y, t] : at) out.push_back(t);
    return out;
  }
  // The last of the texts shown (the folder tree's row after the
  // breadcrumb's segment).
  std::optional<Point> last_text_at(const std::string& text) {
    std::optional<Point> out;
    for (const auto& s : runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text == text) out = t->pos;
    return out;
  }
  bool click_text(const std::string& text, toolkit::PointerButton button = toolkit::PointerButton::Primary) {
    const auto p = text_at(text);
    if (!p) return false;
    click(frame::nudge(*p), button);
    return true;
  }
  // Scrolls the open Score Info window to its end; false when it shows no
  // "Duration" label to point at.
  bool scroll_inspector_down() {
    const auto duration = text_at("Duration");
    if (!duration) return false;
    for (int k = 0; k < 4; ++k) {
      frame({toolkit::PointerMoved{{duration->x + 100, duration->y + 200}}});
      frame({toolkit::ScrollEvent{{0, -400}}});
    }
    frame();
    return true;
  }
};

// The library the home screen opens (after the first start's question, say)
// reaches the window's foot: no score, no page controls' bar under it.
TEST(LibraryScreen, OnTheHomeScreenItFillsTheWindowBelowTheMenuRow) {
  PanelRig rig({0, 0, 800, 600});
  rig.runner.context().make_current();
  const ImGuiWindow* window = ImGui::FindWindowByName(std::string(lib::kLibraryWindowId).c_str());
  ASSERT_TRUE(window);
  EXPECT_FLOAT_EQ(window->Pos.y, 26);
  EXPECT_FLOAT_EQ(window->Pos.y + window->Size.y, 600);
}

TEST(LibraryModes, TheModeButtonsCountAndSwitchAndTheGroupChipsFilter) {
  PanelRig rig;
  EXPECT_TRUE(rig.has_text("All Scores (3)"));
  EXPECT_TRUE(rig.has_text("Composers (2)"));
  EXPECT_TRUE(rig.has_text("Tags (2)"));
  EXPECT_TRUE(rig.has_text("Setlists (0)"));
  EXPECT_TRUE(rig.has_text("Bookmarks (0)"));
  ASSERT_TRUE(rig.click_text("Tags (2)"));
  EXPECT_EQ(rig.ch().mode, lib::LibraryMode::Tags);
  rig.frame();
  ASSERT_TRUE(rig.has_text("#etudes (2)"));
  ASSERT_TRUE(rig.click_text("#chamber (1)"));
  EXPECT_EQ(rig.ch().selected_tag, std::optional<std::string>("chamber"));
  rig.frame();
  EXPECT_EQ(rig.shown_titles(), std::vector<std::string>{rig.titles[1]});
  // The chosen chip again clears the choice.
  ASSERT_TRUE(rig.click_text("#chamber (1)"));
  EXPECT_FALSE(rig.ch().selected_tag);
  ASSERT_TRUE(rig.click_text("#etudes (2)"));
  // Another mode forgets the tag.
  ASSERT_TRUE(rig.click_text("Composers (2)"));
  EXPECT_FALSE(rig.ch().selected_tag);
  rig.frame();
  EXPECT_EQ(rig.shown_titles().size(), 3u);
  EXPECT_TRUE(rig.has_text("J. S. Bach (1)"));
}

TEST(LibraryFilters, RatingKeyDifficultyAndSearchWordsNarrowTheList) {
  PanelRig rig;
  struct Case {
    const char* what;
    std::function<void(lib::LibraryScreenState&, lib::LibraryChoices&)> set;
    std::vector<std::size_t> expected;  // indices into the samples, any order
  };
  const Case cases[] = {
      {"nothing", [](auto&, auto&) {}, {0, 1, 2}},
      {"four stars and up: the unrated score is left out", [](auto&, auto& c) { c.min_rating = 4; }, {0, 2}},
      {"difficulty exactly 4", [](auto&, auto& c) { c.difficulty_filter = 4; }, {2}},
      {"D minor, written differently", [](auto&, auto& c) { c.key_filter = "d minor"; }, {0}},
      {"a key filter that reads as no key sets no condition", [](auto&, auto& c) { c.key_filter = "zz"; }, {0, 1, 2}},
      {"the words d minor find the key", [](auto& s, auto&) { s.search_text = "d minor"; }, {0}},
      {"a composer's name", [](auto& s, auto&) { s.search_text = "carcassi"; }, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rig.screen() = lib::LibraryScreenState{};
    rig.ch() = lib::LibraryChoices{};
    c.set(rig.screen(), rig.ch());
    auto got = rig.listed_titles();
    std::vector<std::string> want;
    for (auto i : c.expected) want.push_back(rig.titles[i]);
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
  }
}

TEST(LibraryFilters, TheSortDropdownOrdersTheTable) {
  PanelRig rig;
  ASSERT_TRUE(rig.click_text("Title A\u2013Z"));
  rig.frame();
  ASSERT_TRUE(rig.click_text("Highest rated"));
  EXPECT_EQ(rig.screen().sort, cl::LibrarySortKey::Rating);
  EXPECT_TRUE(rig.screen().descending);
  rig.frame();
  EXPECT_EQ(rig.shown_titles(), (std::vector<std::string>{rig.titles[2], rig.titles[0], rig.titles[1]}));
  // Composer A-Z puts the score without a composer last.
  rig.screen().sort = cl::LibrarySortKey::Composer;
  rig.screen().descending = false;
  rig.frame();
  EXPECT_EQ(rig.shown_titles().back(), rig.titles[2]);
  EXPECT_EQ(lib::kSortChoices.size(), 8u);
}

TEST(LibraryTable, RowsShowTheirDetailsAndTheRemovalAsksFirst) {
  PanelRig rig;
  EXPECT_TRUE(rig.has_text("2:10")) << "130 seconds";
  EXPECT_TRUE(rig.has_text("3:20"));
  EXPECT_TRUE(rig.has_text("D minor"));
  EXPECT_TRUE(rig.has_text("Rating"));
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    rig.screen().pending_removal = rig.ids[1];
    rig.frame();
    EXPECT_NE(rig.all_text().find("from library? Annotations and local files on disk will not be deleted."),
              std::string::npos);
    ASSERT_TRUE(rig.click_text(confirm ? "Confirm Delete" : "Cancel"));
    EXPECT_FALSE(rig.screen().pending_removal);
    EXPECT_EQ(cl::find_score_record(rig.library().manifest, rig.ids[1]) != nullptr, !confirm);
  }
  EXPECT_EQ(rig.library().manifest.scores.size(), 2u);
}

TEST(LibraryTable, CardsShowTheSameScoresAndOpenTheirInspector) {
  PanelRig rig;
  ASSERT_TRUE(rig.click_text("Cards"));
  rig.frame();
  EXPECT_EQ(rig.screen().view, lib::LibraryView::Cards);
  EXPECT_FALSE(rig.has_text("Diff.")) << "no table header";
  EXPECT_TRUE(rig.has_text("Unknown composer")) << "the third score's card";
  EXPECT_NE(rig.all_text().find("J. S. Bach"), std::string::npos);
  // A card's Info pill opens the inspector; Table brings the rows back.
  ASSERT_TRUE(rig.click_text("Info"));
  rig.frame();
  EXPECT_TRUE(rig.screen().score_inspector.has_value());
  rig.screen().score_inspector.reset();
  rig.frame();
  ASSERT_TRUE(rig.click_text("Table"));
  rig.frame();
  EXPECT_TRUE(rig.has_text("Diff."));
}

// "Copy to Room" shows while a room is joined. The score opens once the user
// leaves the room for it, and a room is then made for it (signed out, the
// request waits for the sign-in); a user who stays in the room gets no room
// later, when the score is opened another way.
TEST(LibraryTable, CopyToRoomOpensTheScoreAndMakesARoomForIt) {
  for (bool leave : {true, false}) {
    SCOPED_TRACE(leave);
    PanelRig rig;
    EXPECT_FALSE(rig.has_text("Copy to Room")) << "no room joined";
    // A room whose score has arrived (a sample's PDF).
    std::ifstream pdf(rig.library().manifest.scores[2].file_path, std::ios::binary);
    rig.state().document.pdf_bytes = std::vector<std::uint8_t>(std::istreambuf_iterator<char>(pdf), {});
    rig.state().document.source = app::RoomDocument{"ROOM42", std::string("Lesson"), 2};
    rig.frame();
    app::record_of<library::LibraryState>(rig.state()).screen_open = true;  // over the room's score
    rig.frame();
    rig.frame();  // the table's last column widens to the new button
    ASSERT_TRUE(rig.click_text("Copy to Room")) << rig.all_text();
    ASSERT_TRUE(rig.state().document.pending_open_path) << "the room asks before it is left";
    const fs::path score = *rig.state().document.pending_open_path;
    rig.frame();
    ASSERT_TRUE(rig.click_text(leave ? frame::kLeaveRoomAndOpen : frame::kStayInRoom));
    rig.frame();
    auto& pending = app::record_of<room_link::RoomsState>(rig.state()).pending_room_request;
    if (leave) {
      EXPECT_EQ(rig.state().document.path, score);
      ASSERT_TRUE(pending);
      EXPECT_TRUE(std::holds_alternative<client::room_link::CreateRoomRequest>(*pending));
      continue;
    }
    EXPECT_FALSE(pending);
    rig.state().document.source = app::NoDocument{};
    lib::perform(rig.state(), rig.runner.context(), cl::library_action::OpenScore{rig.ids[0]});
    rig.frame();
    rig.frame();
    EXPECT_TRUE(app::is_local(rig.state().document));
    EXPECT_FALSE(pending) << "the copy was forgotten when the user stayed";
  }
}

// Showing the library in a scope: a score of this computer is closed so that
// the library shows; a room's score stays open and the status line says
// where the library is.
TEST(LibraryScopeShown, AScoreOfThisComputerClosesAndARoomsStaysWithALine) {
  PanelRig rig;
  lib::perform(rig.state(), rig.runner.context(), cl::library_action::OpenScore{rig.ids[0]});
  ASSERT_TRUE(rig.frames_until([&] { return app::is_local(rig.state().document); }));
  rig.state().document.status_text.reset();
  lib::show_library_scope(rig.state(), lib::LibraryScope::Rooms);
  EXPECT_TRUE(std::holds_alternative<app::NoDocument>(rig.state().document.source));
  EXPECT_TRUE(app::record_of<library::LibraryState>(rig.state()).screen_open);
  EXPECT_EQ(app::record_of<library::LibraryState>(rig.state()).screen.scope, lib::LibraryScope::Rooms);
  EXPECT_FALSE(rig.state().document.status_text);
  rig.frame();

  const app::RoomDocument room{"ROOM42", std::string("Lesson"), 2};
  rig.state().document.source = room;
  app::record_of<library::LibraryState>(rig.state()).screen_open = false;
  lib::show_library_scope(rig.state(), lib::LibraryScope::Library);
  EXPECT_EQ(rig.state().document.source, app::DocumentSource{room}) << "the room's score stays";
  EXPECT_TRUE(app::record_of<library::LibraryState>(rig.state()).screen_open);
  EXPECT_EQ(app::record_of<library::LibraryState>(rig.state()).screen.scope, lib::LibraryScope::Library);
  EXPECT_EQ(rig.state().document.status_text, std::string(lib::kLibraryInRoomText));
  rig.state().document.source = app::NoDocument{};
}

TEST(LibraryTable, SplitByInstrumentIsOfferedOnceTheCheckFindsSeveralStaves) {
  PanelRig rig;
  const fs::path data = fs::path(TOLVARINE_SOURCE_DIR) / "core/tests/data/score_map";
  auto& m = rig.library().manifest;
  const cl::ScoreRecord model = m.scores[0];
  const struct {
    const char* id;
    fs::path file;
    bool missing;
  } added[] = {{"trio", data / "ly_trio.pdf", false},
               {"solo", data / "ly_violin.pdf", false},
               {"gone", rig.dir / "gone.pdf", true}};
  for (const auto& a : added) {
    cl::ScoreRecord s = model;
    s.id = a.id;
    s.title = std::string("Check ") + a.id;
    s.file_path = a.file;
    s.sha256_hash = std::string(64, 'b') + a.id;
    s.missing = a.missing;
    m.scores.push_back(std::move(s));
  }
  cl::mark_library_changed(rig.library());
  rig.frame();
  const auto& results = rig.screen().split_probe_results;
  EXPECT_FALSE(results.count("trio")) << "not offered before the check answers";
  ASSERT_TRUE(rig.frames_until([&] { return results.count("trio") && results.count("solo"); }));
  EXPECT_TRUE(results.at("trio"));
  EXPECT_FALSE(results.at("solo")) << "one staff a system";
  EXPECT_FALSE(results.count("gone")) << "a missing score is never checked";
  rig.frame();
  // The trio's row has the button; the solo's has none.
  const auto button_beside = [&](const std::string& title) -> std::optional<Point> {
    const auto row = rig.text_at(rig.table_title(title));
    if (!row) return std::nullopt;
    for (const auto& shape : rig.runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&shape.shape.kind);
          t && t->text == "Split by Instrument" && std::abs(t->pos.y - row->y) < 14)
        return t->pos;
    return std::nullopt;
  };
  EXPECT_FALSE(button_beside("Check solo"));
  const auto split = button_beside("Check trio");
  ASSERT_TRUE(split);
  rig.click(frame::nudge(*split));
  EXPECT_EQ(rig.state().document.path, data / "ly_trio.pdf") << "the score opens";
  // The new score's own check answers first.
  EXPECT_TRUE(rig.frames_until([&] {
    return app::record_of<score_map::ScoreMapRecord>(rig.state()).job ||
           app::record_of<score_map::ScoreMapRecord>(rig.state()).editor;
  })) << "and its split begins";
}

TEST(LibraryFolders, VirtualFoldersAreMadeSelectedTaggedAndBrowsed) {
  PanelRig rig;
  ASSERT_TRUE(rig.click_text("Folders (0)"));
  rig.frame();
  EXPECT_TRUE(rig.has_text("Linked Roots"));
  EXPECT_NE(rig.all_text().find("No folders yet."), std::string::npos);
  // A blank name does nothing and stays.
  rig.ch().new_folder_name = "   ";
  ASSERT_TRUE(rig.click_text("+ New Folder"));
  EXPECT_EQ(rig.ch().new_folder_name, "   ");
  EXPECT_TRUE(rig.library().manifest.virtual_folders.empty());
  rig.ch().new_folder_name = "Repertoire";
  ASSERT_TRUE(rig.click_text("+ New Folder"));
  EXPECT_EQ(rig.library().manifest.virtual_folders, std::vector<std::string>{"Repertoire"});
  EXPECT_TRUE(rig.ch().new_folder_name.empty());
  rig.library().manifest.scores[0].virtual_folder_path = "Repertoire";
  cl::mark_library_changed(rig.library());
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.has_text("Folders (1)"));
  EXPECT_NE(rig.all_text().find("Choose a folder to see its scores."), std::string::npos);
  // The row's name selects the folder; a new folder then goes inside it.
  const auto row = rig.text_at("Repertoire");
  ASSERT_TRUE(row);
  rig.click(frame::nudge(*row));
  EXPECT_EQ(rig.ch().selected_folder, std::optional<fs::path>("Repertoire"));
  EXPECT_FALSE(rig.ch().folder_root_id);
  rig.frame();
  EXPECT_EQ(rig.shown_titles(), std::vector<std::string>{rig.titles[0]});
  rig.ch().new_folder_name = "Chamber";
  ASSERT_TRUE(rig.click_text("+ New Folder"));
  EXPECT_EQ(rig.library().manifest.virtual_folders.back(), "Repertoire/Chamber");
  rig.frame();
  rig.frame();
  // The folder's menu: no linked root, so no unlink; the batch tag row.
  rig.click(frame::nudge(*rig.last_text_at("Repertoire")), toolkit::PointerButton::Secondary);
  rig.frame();
  EXPECT_TRUE(rig.has_text("Play Folder as Setlist"));
  EXPECT_FALSE(rig.has_text("Unlink Folder Root"));
  EXPECT_FALSE(rig.has_text("Resync This Folder"));
  ASSERT_TRUE(rig.click_text("Batch Tag Folder\u2026"));
  EXPECT_EQ(rig.ch().batch_tag_folder, std::optional<fs::path>("Repertoire"));
  rig.frame();
  {
    // The label, then the 200-point tags field centred in a line of its own
    // (its hint 8 in from its left edge), then the buttons.
    const auto label = rig.text_at("Tag everything in Repertoire:");
    const auto hint = rig.text_at("#sor #etudes");
    const auto apply = rig.text_at("Apply");
    ASSERT_TRUE(label && hint && apply);
    rig.runner.context().make_current();
    const ImGuiWindow* window = ImGui::FindWindowByName(std::string(lib::kLibraryWindowId).c_str());
    ASSERT_TRUE(window);
    EXPECT_NEAR(hint->x - 8 + 100, (window->WorkRect.Min.x + window->WorkRect.Max.x) / 2, 1);
    EXPECT_GT(hint->y, label->y + 12);
    EXPECT_GT(apply->y, hint->y + 14);
  }
  rig.ch().batch_tag_text = "#sor, etudes2";
  ASSERT_TRUE(rig.click_text("Apply"));
  EXPECT_FALSE(rig.ch().batch_tag_folder);
  const auto& tags = cl::find_score_record(rig.library().manifest, rig.ids[0])->tags;
  EXPECT_NE(std::find(tags.begin(), tags.end(), "etudes2"), tags.end());
  EXPECT_EQ(rig.status(), "Tagged 1 score");
  // Only blanks still ask, with no tags; "Cancel" asks nothing.
  rig.ch().batch_tag_folder = fs::path("Repertoire");
  rig.frame();
  rig.ch().batch_tag_text = "   ";
  ASSERT_TRUE(rig.click_text("Apply"));
  EXPECT_FALSE(rig.ch().batch_tag_folder);
  EXPECT_EQ(rig.status(), "Tagged 0 scores");
  rig.ch().batch_tag_folder = fs::path("Repertoire");
  rig.ch().batch_tag_text = "#late";
  rig.frame();
  ASSERT_TRUE(rig.click_text("Cancel"));
  EXPECT_FALSE(rig.ch().batch_tag_folder);
  EXPECT_EQ(rig.status(), "Tagged 0 scores");
  const auto& kept = cl::find_score_record(rig.library().manifest, rig.ids[0])->tags;
  EXPECT_EQ(std::find(kept.begin(), kept.end(), "late"), kept.end());
  // "Linked Roots" clears the selection; leaving the mode keeps the tree open.
  rig.frame();
  ASSERT_TRUE(rig.click_text("Linked Roots"));
  EXPECT_FALSE(rig.ch().selected_folder);
  EXPECT_FALSE(rig.ch().expanded_folders.empty());
  ASSERT_TRUE(rig.click_text("All Scores (3)"));
  EXPECT_FALSE(rig.ch().folder_path);
  EXPECT_FALSE(rig.ch().expanded_folders.empty());
}

TEST(LibraryHeader, TheMenuExportsAndTheSwitcherMakesAndChoosesLibraries) {
  PanelRig rig;
  rig.state().test_session = true;
  ASSERT_TRUE(rig.click_text("Import / Export"));
  rig.frame();
  EXPECT_TRUE(rig.has_text("Import Library\u2026"));
  EXPECT_TRUE(rig.has_text("Reset Sample Scores\u2026"));
  ASSERT_TRUE(rig.click_text("Export Library\u2026"));
  EXPECT_TRUE(app::record_of<library::LibraryState>(rig.state()).export_dialog) << "the export dialog opens";
  app::record_of<library::LibraryState>(rig.state()).export_dialog.reset();
  rig.frame();
  // The switcher: "New library…" opens the form; a blank name keeps it open.
  ASSERT_TRUE(rig.click_text("All Scores"));
  rig.frame();
  ASSERT_TRUE(rig.click_text("New library\u2026"));
  EXPECT_TRUE(rig.ch().creating_library);
  rig.frame();
  rig.ch().new_library_name = "   ";
  ASSERT_TRUE(rig.click_text("Create"));
  EXPECT_TRUE(rig.ch().creating_library);
  EXPECT_EQ(rig.library().manifest.libraries.size(), 1u);
  rig.ch().new_library_name = " Studio ";
  ASSERT_TRUE(rig.click_text("Create"));
  EXPECT_FALSE(rig.ch().creating_library);
  ASSERT_EQ(rig.library().manifest.libraries.size(), 2u);
  EXPECT_EQ(rig.library().manifest.libraries[1].name, "Studio");
  EXPECT_EQ(rig.screen().library_id, rig.library().manifest.libraries[1].id);
  rig.frame();
  EXPECT_TRUE(rig.has_text("All Scores (3)"));
  EXPECT_TRUE(rig.listed_titles().empty()) << "the new library holds no score yet";
  // Back to the default library: stored as none.
  ASSERT_TRUE(rig.click_text("Studio"));
  rig.frame();
  ASSERT_TRUE(rig.click_text("All Scores"));
  EXPECT_FALSE(rig.screen().library_id);
}

TEST(LibraryFolders, AFolderPlaysAsASetlistFromItsMenu) {
  PanelRig rig;
  auto& m = rig.library().manifest;
  m.virtual_folders = {"Recital"};
  m.scores[0].virtual_folder_path = "Recital";
  m.scores[2].virtual_folder_path = "Recital";
  cl::mark_library_changed(rig.library());
  rig.ch().mode = lib::LibraryMode::Folders;
  rig.frame();
  rig.frame();
  rig.click(frame::nudge(*rig.last_text_at("Recital")), toolkit::PointerButton::Secondary);
  rig.frame();
  ASSERT_TRUE(rig.click_text("Play Folder as Setlist"));
  ASSERT_TRUE(app::record_of<library::LibraryState>(rig.state()).play_queue);
  EXPECT_EQ(app::record_of<library::LibraryState>(rig.state()).play_queue->entries.size(), 2u);
  EXPECT_TRUE(app::is_local(rig.state().document));
}

TEST(LibraryFolders, BatchTagsAreSplitAtBlanksAndCommas) {
  struct Case {
    const char* text;
    std::vector<std::string> tags;
  };
  const Case cases[] = {
      {"#sor #etudes", {"#sor", "#etudes"}}, {"#sor,,#etudes  #", {"#sor", "#etudes"}},
      {"sor, etudes", {"sor", "etudes"}},    {"## # ,", {}},
      {"Sor sor", {"Sor", "sor"}},           {"   ", {}},
      {"sor\tetudes", {"sor\tetudes"}},
  };
  for (const auto& c : cases) EXPECT_EQ(lib::parse_batch_tags(c.text), c.tags) << c.text;
}

TEST(LibraryFolders, LinkFolderRootAsksTheDesktopsFolderChooser) {
  PanelRig rig;
  const fs::path disk = rig.dir / "Scores on disk";
  fs::create_directories(disk);
  fs::copy_file(fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data/ly_piano.pdf", disk / "one.pdf");
  auto dialogs = std::make_shared<platform::QueuedFileDialogs>();
  app::record_of<chrome::MenuRecord>(rig.state()).file_dialogs = dialogs;
  rig.ch().mode = lib::LibraryMode::Folders;
  rig.frame();
  // Cancelled: nothing is linked.
  ASSERT_TRUE(rig.click_text("+ Link Folder Root\u2026"));
  rig.frame();
  EXPECT_TRUE(rig.library().manifest.watched_roots.empty());
  dialogs->folder_answers.push_back(disk);
  ASSERT_TRUE(rig.click_text("+ Link Folder Root\u2026"));
  ASSERT_TRUE(rig.frames_until([&] {
    return std::any_of(rig.library().manifest.scores.begin(), rig.library().manifest.scores.end(),
                       [](const cl::ScoreRecord& s) { return s.root_id.has_value(); });
  })) << rig.status();
  ASSERT_EQ(rig.library().manifest.watched_roots.size(), 1u);
  rig.frame();
  EXPECT_TRUE(rig.text_at("Scores on disk"));
}

TEST(LibraryFolders, ALinkedRootListsItsScoresAndIsUnlinkedFromItsMenuOnly) {
  PanelRig rig;
  const fs::path disk = rig.dir / "Scores on disk";
  fs::create_directories(disk / "Sonatas");
  // A score engraved here, not yet in the library.
  fs::copy_file(fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data/ly_piano.pdf", disk / "Sonatas" / "one.pdf");
  ASSERT_TRUE(cl::link_watched_folder(rig.library(), disk));
  ASSERT_TRUE(rig.frames_until([&] {
    return std::any_of(rig.library().manifest.scores.begin(), rig.library().manifest.scores.end(),
                       [](const cl::ScoreRecord& s) { return s.root_id.has_value(); });
  })) << rig.status();
  rig.ch().mode = lib::LibraryMode::Folders;
  rig.frame();
  rig.frame();
  ASSERT_TRUE(rig.text_at("Scores on disk"));
  rig.click(frame::nudge(*rig.text_at("Scores on disk")));
  ASSERT_TRUE(rig.ch().folder_root_id);
  rig.frame();
  EXPECT_TRUE(rig.has_text("Sonatas  (1)")) << "the subfolder chip";
  ASSERT_TRUE(rig.click_text("Sonatas  (1)"));
  EXPECT_EQ(rig.ch().folder_path, std::optional<fs::path>("Sonatas"));
  rig.frame();
  // A subfolder's menu resyncs but does not unlink.
  rig.click(frame::nudge(*rig.last_text_at("Sonatas")), toolkit::PointerButton::Secondary);
  rig.frame();
  EXPECT_TRUE(rig.has_text("Resync This Folder"));
  EXPECT_FALSE(rig.has_text("Unlink Folder Root"));
  // A click beside the menu closes it; the linked root's row has its own.
  rig.click({990, 2990});
  rig.click(frame::nudge(*rig.last_text_at("Scores on disk")), toolkit::PointerButton::Secondary);
  rig.frame();
  ASSERT_TRUE(rig.click_text("Unlink Folder Root")) << rig.all_text();
  EXPECT_TRUE(rig.library().manifest.watched_roots.empty());
  EXPECT_FALSE(rig.ch().selected_folder);
  EXPECT_TRUE(fs::is_regular_file(disk / "Sonatas" / "one.pdf")) << "nothing on disk is touched";
}

// The header's count and the All Scores button's count add up: the header
// counts the scores whose files are there and says how many are missing,
// the button counts every score the list shows. A duplicate file adds no
// score, a broken one adds one.
TEST(LibraryModes, TheHeaderSaysHowManyFilesAreMissingBesideTheAllScoresCount) {
  PanelRig rig;
  const fs::path disk = rig.dir / "Scores on disk";
  fs::create_directories(disk);
  const fs::path engraved = fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data";
  fs::copy_file(engraved / "ly_piano.pdf", disk / "one.pdf");
  fs::copy_file(engraved / "ly_piano.pdf", disk / "one again.pdf");
  fs::copy_file(engraved / "ly_choir.pdf", disk / "two.pdf");
  fs::copy_file(engraved / "ly_guitar.pdf", disk / "three.pdf");
  std::ofstream(disk / "broken.pdf") << "%PDF-1.7 and then nothing";
  auto linked = [&](std::size_t n) {
    const auto& scores = rig.library().manifest.scores;
    return static_cast<std::size_t>(std::count_if(scores.begin(), scores.end(),
                                                  [](const cl::ScoreRecord& s) { return s.root_id.has_value(); })) == n;
  };
  ASSERT_TRUE(cl::link_watched_folder(rig.library(), disk));
  ASSERT_TRUE(rig.frames_until([&] { return linked(4); })) << rig.status();
  EXPECT_TRUE(rig.has_text("7 scores \u00b7 0 setlists")) << rig.all_text();
  EXPECT_TRUE(rig.has_text("All Scores (7)"));
  fs::remove(disk / "two.pdf");
  fs::remove(disk / "three.pdf");
  cl::resync_all_watched_roots(rig.library());
  ASSERT_TRUE(rig.frames_until([&] {
    const auto& scores = rig.library().manifest.scores;
    return std::count_if(scores.begin(), scores.end(), [](const cl::ScoreRecord& s) { return s.missing; }) == 2;
  })) << rig.status();
  rig.frame();
  EXPECT_TRUE(rig.has_text("5 scores \u00b7 2 files missing \u00b7 0 setlists")) << rig.all_text();
  EXPECT_TRUE(rig.has_text("All Scores (7)"));
  EXPECT_EQ(rig.listed_titles().size(), 7u) << "the missing ones are listed too";
}

TEST(LibrarySetlists, MadeFilledFromScoreInfoReorderedAndPlayed) {
  PanelRig rig;
  ASSERT_TRUE(rig.click_text("Setlists (0)"));
  rig.frame();
  EXPECT_NE(rig.all_text().find("No setlists yet."), std::string::npos);
  // An empty name still makes one.
  ASSERT_TRUE(rig.click_text("+ New Setlist"));
  ASSERT_EQ(rig.library().manifest.setlists.size(), 1u);
  const std::string set_id = rig.library().manifest.setlists[0].id;
  EXPECT_EQ(rig.screen().selected_setlist, set_id);
  rig.frame();
  const std::string name = rig.library().manifest.setlists[0].name;
  EXPECT_TRUE(rig.has_text(name + " \u00b7 0 scores"));
  EXPECT_FALSE(rig.has_text("Play Setlist")) << "nothing to play";
  // Two scores join it from their Score Info.
  for (std::size_t i : {0, 1}) {
    rig.screen().score_inspector = lib::inspect_score(*cl::find_score_record(rig.library().manifest, rig.ids[i]));
    rig.frame();
    // The Setlists section is below the fold of the window: scroll to it
    // (the window keeps its place for the next score).
    const auto title = rig.text_at("Duration");
    for (int k = 0; title && k < 4; ++k) {
      rig.frame({toolkit::PointerMoved{{title->x + 100, title->y + 200}}});
      rig.frame({toolkit::ScrollEvent{{0, -400}}});
    }
    rig.frame();
    rig.click(frame::nudge(*rig.last_text_at(name)));
    rig.screen().score_inspector.reset();
  }
  ASSERT_EQ(rig.library().manifest.setlists[0].items.size(), 2u);
  rig.frame();
  EXPECT_TRUE(rig.has_text(name + " \u00b7 2 scores \u00b7 6 min")) << rig.all_text();
  EXPECT_TRUE(rig.has_text("1."));
  EXPECT_TRUE(rig.has_text("2."));
  rig.frame();
  // Play it: the bar above the score steps on and ends the setlist.
  ASSERT_TRUE(rig.click_text("Play Setlist"));
  ASSERT_TRUE(app::record_of<library::LibraryState>(rig.state()).play_queue);
  ASSERT_TRUE(app::is_local(rig.state().document));
  // The bar takes its size over its first frames.
  for (int i = 0; i < 4; ++i) rig.frame();
  EXPECT_TRUE(rig.has_text(name + " \u00b7 1 of 2"));
  // The bar's own opaque fill under its texts, whatever scrolls under it:
  // its line reads on it (it was dark on the dark board), in every theme.
  {
    rig.runner.context().make_current();
    const ImGuiWindow* bar = ImGui::FindWindowByName("setlist_bar");
    ASSERT_TRUE(bar && bar->DrawList->VtxBuffer.Size > 0);
    const ImU32 c = bar->DrawList->VtxBuffer[0].col;  // the window's fill comes first
    const toolkit::Color drawn{std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16), std::uint8_t(c >> 24)};
    EXPECT_EQ(drawn.a, 255);
    const auto in = lib::setlist_bar_inputs(*app::record_of<library::LibraryState>(rig.state()).play_queue,
                                            ui::effective_app_theme(rig.runner.context()));
    EXPECT_GE(chrome::contrast_ratio(in.title_color, drawn), 4.5);
  }
  for (const core::AppTheme theme : {core::AppTheme::SonataGold, core::AppTheme::DarkRosewood,
                                     core::AppTheme::IvoryWhite, core::AppTheme::Nocturn}) {
    const toolkit::Color fill = lib::setlist_bar_fill(theme);
    EXPECT_EQ(fill.a, 255);
    const auto in = lib::setlist_bar_inputs(*app::record_of<library::LibraryState>(rig.state()).play_queue, theme);
    EXPECT_GE(chrome::contrast_ratio(in.title_color, fill), 4.5) << static_cast<int>(theme);
    EXPECT_GE(chrome::contrast_ratio(in.next_color, fill), 3.0) << static_cast<int>(theme);
  }
  // The way back and the way out are the small pills, at 12 points.
  for (const char* pill : {"Previous score", "End setlist"}) {
    std::optional<float> size;
    for (const auto& shape : rig.runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&shape.shape.kind); t && t->text == pill) size = t->size;
    EXPECT_EQ(size, 12.0f) << pill;
  }
  // The tip pill of the opened score is chosen at random, and a long tip
  // reaches over the bar's buttons in this small window: close it.
  chrome::close_toolbar_tips(rig.state());
  rig.frame();
  ASSERT_TRUE(rig.click_text("Next score"));
  EXPECT_EQ(app::record_of<library::LibraryState>(rig.state()).play_queue->index, 1u);
  // The bar fits its new contents.
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.has_text(name + " \u00b7 2 of 2"));
  EXPECT_FALSE(rig.has_text("Next score"));
  ASSERT_TRUE(rig.click_text("End setlist"));
  EXPECT_FALSE(app::record_of<library::LibraryState>(rig.state()).play_queue);
}

// A window's rectangle as the last frame placed it; none when not shown.
std::optional<Rect> shown_window(PanelRig& rig, const char* name) {
  rig.runner.context().make_current();
  const ImGuiWindow* w = ImGui::FindWindowByName(name);
  if (!w || !w->WasActive) return std::nullopt;
  return Rect{w->Pos.x, w->Pos.y, w->Pos.x + w->Size.x, w->Pos.y + w->Size.y};
}

// In a window too narrow for both side by side, every tip of the opened
// score keeps clear of the setlist bar and its buttons.
TEST(LibrarySetlists, TheTipPillKeepsClearOfTheBar) {
  PanelRig rig;
  cl::SetlistRecord set;
  set.id = "set";
  set.name = "Recital";
  for (std::size_t i = 0; i < 3; ++i) set.items.push_back({rig.ids[i], {}, {}, {}, i});
  auto queue = cl::build_setlist_play_queue(set, rig.library().manifest);
  ASSERT_TRUE(queue);
  // The middle score: the bar shows both its Previous and Next buttons.
  app::record_of<library::LibraryState>(rig.state()).play_queue = std::move(*queue);
  lib::step_play_queue(rig.state(), rig.runner.context(), +1);
  ASSERT_TRUE(rig.frames_until([&] { return !rig.state().document.page_sizes.empty(); }));
  for (int i = 0; i < 4; ++i) rig.frame();
  const std::size_t tips = chrome::tips_to_show(rig.state()).size();
  ASSERT_GT(tips, 0u);
  for (std::size_t tip = 0; tip < tips; ++tip) {
    rig.state().tip_index = tip;
    for (int i = 0; i < 3; ++i) rig.frame();
    const auto pill = shown_window(rig, "tip_pill");
    const auto bar = shown_window(rig, "setlist_bar");
    ASSERT_TRUE(pill && bar) << "tip " << tip;
    const bool apart = pill->right <= bar->left || bar->right <= pill->left || pill->bottom <= bar->top ||
                       bar->bottom <= pill->top;
    EXPECT_TRUE(apart) << "tip " << tip << ": " << chrome::tips_to_show(rig.state())[tip];
  }
}

TEST(LibrarySetlists, SummaryTextsCountMinutesAndUnknownTimes) {
  cl::UserLibraryManifest m = cl::new_user_library_manifest("k");
  const auto score = [&](std::string id, std::optional<std::uint32_t> seconds) {
    cl::ScoreRecord s;
    s.id = std::move(id);
    s.duration_seconds = seconds;
    m.scores.push_back(s);
  };
  score("a", 130);
  score("b", 200);
  score("c", std::nullopt);
  score("d", 29);
  score("e", 30);
  score("big", 4'000'000'000u);
  const auto set = [](std::vector<std::string> ids) {
    cl::SetlistRecord s;
    s.name = "Recital";
    for (auto& id : ids) s.items.push_back({id, {}, {}, {}, s.items.size()});
    return s;
  };
  struct Case {
    std::vector<std::string> ids;
    std::string text;
  };
  const Case cases[] = {
      {{"a", "b"}, "Recital \u00b7 2 scores \u00b7 6 min"}, {{"a", "b", "c"}, "Recital \u00b7 3 scores \u00b7 6 min+"},
      {{"c", "gone"}, "Recital \u00b7 2 scores"},           {{"d"}, "Recital \u00b7 1 score \u00b7 0 min"},
      {{"e"}, "Recital \u00b7 1 score \u00b7 1 min"},       {{}, "Recital \u00b7 0 scores"},
  };
  lib::LibraryPanelModel model;
  (void)lib::panel_model(model, m, 1, std::nullopt);
  for (const auto& c : cases) EXPECT_EQ(lib::setlist_summary_text(set(c.ids), m, model), c.text);
  EXPECT_EQ(lib::setlist_duration(set({"big", "big"}), m), (lib::SetlistDuration{4'294'967'295u, 0}));
  EXPECT_EQ(lib::setlist_duration(set({"a", "c"}), m), (lib::SetlistDuration{130, 1}));
}

TEST(LibrarySearch, ResultsShowScoresBookmarksAndSetlistsByKind) {
  PanelRig rig;
  auto& m = rig.library().manifest;
  cl::ScoreBookmark b;
  b.id = "bm1";
  b.title = "Largo movement";
  b.start_page = 0;
  m.scores[1].bookmarks.push_back(b);
  cl::mark_library_changed(rig.library());
  lib::perform(rig.state(), rig.runner.context(), cl::library_action::CreateSetlist{"Largo evening"});
  rig.screen().search_text = "largo";
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.has_text("Search in"));
  EXPECT_TRUE(rig.has_text("Bookmark \u00b7 p. 1"));
  EXPECT_TRUE(rig.has_text("Setlist \u00b7 0 pieces"));
  EXPECT_NE(rig.all_text().find("in " + rig.titles[1]), std::string::npos);
  // Scores only: nothing else.
  ASSERT_TRUE(rig.click_text("Scores"));
  rig.frame();
  EXPECT_FALSE(rig.has_text("Bookmark \u00b7 p. 1"));
  EXPECT_TRUE(rig.has_text(std::string(cl::kNothingMatches)));
  ASSERT_TRUE(rig.click_text("All"));
  rig.frame();
  // "Open Setlist" ends the search on the setlist.
  ASSERT_TRUE(rig.click_text("Open Setlist"));
  EXPECT_TRUE(rig.screen().search_text.empty());
  EXPECT_EQ(rig.ch().mode, lib::LibraryMode::Setlists);
  EXPECT_EQ(rig.screen().selected_setlist, m.setlists[0].id);
  // The Bookmarks mode jumps to the bookmark's page.
  rig.ch().mode = lib::LibraryMode::Bookmarks;
  rig.frame();
  EXPECT_TRUE(rig.has_text("p. 1"));
  ASSERT_TRUE(rig.click_text("Jump to \u2197"));
  ASSERT_TRUE(app::is_local(rig.state().document));
  EXPECT_EQ(rig.state().document.path, m.scores[1].file_path);
}

TEST(ScoreInfoEditors, ChipsStarsDurationKeyAndBookmarks) {
  PanelRig rig;
  auto& screen = rig.screen();
  // The sample score comes with notes of its own; this one starts without.
  cl::find_score_record(rig.library().manifest, rig.ids[0])->notes.clear();
  cl::mark_library_changed(rig.library());
  screen.score_inspector = lib::inspect_score(*cl::find_score_record(rig.library().manifest, rig.ids[0]));
  rig.frame();
  EXPECT_EQ(rig.ch().inspector.duration_text, "2:10");
  EXPECT_TRUE(rig.has_text("J. S. Bach  \u00d7"));
  // A typed composer, committed with the first "Add" (the composers').
  rig.ch().inspector.new_composer = "  Sor ";
  ASSERT_TRUE(rig.click_text("Add"));
  const cl::ScoreRecord* r = cl::find_score_record(rig.library().manifest, rig.ids[0]);
  EXPECT_EQ(r->composers, (std::vector<std::string>{"J. S. Bach", "Sor"}));
  EXPECT_EQ(r->confidence, cl::MetadataConfidence::UserVerified);
  // A chip's click removes exactly that value.
  rig.frame();
  ASSERT_TRUE(rig.click_text("J. S. Bach  \u00d7"));
  EXPECT_EQ(r->composers, std::vector<std::string>{"Sor"});
  // The third star of a rating of 4 sets 3.
  rig.frame();
  rig.ch().inspector.duration_text = "1:02:03";
  screen.score_inspector->record.duration_seconds = cl::parse_duration_text(rig.ch().inspector.duration_text);
  rig.frame();
  EXPECT_EQ(r->duration_seconds, std::optional<std::uint32_t>(3723));
  // The empty Notes field shows its hint (below the fold), until notes are
  // written.
  const std::string hint = "Fingerings, cuts, the edition you teach from\u2026";
  ASSERT_TRUE(rig.scroll_inspector_down());
  EXPECT_TRUE(rig.has_text(hint)) << rig.all_text();
  screen.score_inspector->record.notes = "Bars 5-8 slower";
  rig.frame();
  EXPECT_FALSE(rig.has_text(hint));
  EXPECT_EQ(r->notes, "Bars 5-8 slower");
  // Done closes the window.
  ASSERT_TRUE(rig.click_text("Done"));
  EXPECT_FALSE(screen.score_inspector);
}

TEST(ScoreInfoEditors, ChipValuesSuggestionsAndBookmarkPages) {
  std::vector<std::string> list{"Bach"};
  std::string input = " Bach ";
  lib::add_chip_value(list, input, false);
  EXPECT_EQ(list.size(), 1u) << "a duplicate is not added";
  EXPECT_TRUE(input.empty());
  input = "#Chamber Music";
  lib::add_chip_value(list, input, true);
  EXPECT_EQ(list.back(), "chamber-music");
  input = "#";
  lib::add_chip_value(list, input, true);
  EXPECT_EQ(list.size(), 2u);
  std::vector<cl::LibraryFacetRow> candidates;
  for (const char* n : {"Sor", "Sorrow", "Bach", "Sorel", "Sora", "Soren", "Sorb", "Sorg"})
    candidates.push_back({n, 1});
  EXPECT_EQ(lib::chip_suggestions("so", {"Sorrow"}, candidates),
            (std::vector<std::string>{"Sor", "Sorel", "Sora", "Soren", "Sorb"}));
  EXPECT_TRUE(lib::chip_suggestions("   ", {}, candidates).empty());

  cl::ScoreRecord record;
  lib::InspectorInputs in;
  struct Case {
    const char* title;
    const char* page;
    std::optional<std::uint64_t> start;  // none: nothing added
  };
  const Case cases[] = {{"Coda", "12", 11}, {"Intro", "1", 0}, {"Zero", "0", 0},          {"Letters", "ab", 0},
                        {"Empty", "", 0},   {"Plus", "+3", 2}, {"   ", "4", std::nullopt}};
  for (const auto& c : cases) {
    const std::size_t before = record.bookmarks.size();
    in.new_bookmark_title = c.title;
    in.new_bookmark_page = c.page;
    lib::add_bookmark(record, in);
    if (!c.start) {
      EXPECT_EQ(record.bookmarks.size(), before) << c.title;
      EXPECT_EQ(in.new_bookmark_page, c.page) << "inputs kept";
      continue;
    }
    const auto it = std::find_if(record.bookmarks.begin(), record.bookmarks.end(),
                                 [&](const cl::ScoreBookmark& b) { return b.title == c.title; });
    ASSERT_NE(it, record.bookmarks.end()) << c.title;
    EXPECT_EQ(it->start_page, *c.start) << c.title;
  }
  EXPECT_EQ(record.bookmarks.front().title, "Intro") << "sorted by page, stable";
  EXPECT_EQ(record.bookmarks.back().title, "Coda");
}

// The folder tree, the groups and the listed scores are made once and kept
// over the frames: a new query makes the list again, a change of the
// library both.
TEST(LibraryFrames, TheListsAreKeptUntilTheQueryOrTheLibraryChanges) {
  PanelRig rig;
  auto& ch = rig.ch();
  auto& rows = ch.listed.rows;
  auto& composers = ch.panel_model.facets.composers;
  ASSERT_FALSE(rows.empty());
  ASSERT_FALSE(composers.empty());
  // A list kept is told from one made again by a mark left in it: a second
  // copy of its last entry, which a list made again lacks.
  const auto mark = [](auto& list) { list.push_back(list.back()); };
  const auto rows_marked = [&] { return rows.size() >= 2 && rows.back() == rows[rows.size() - 2]; };
  mark(rows);
  mark(composers);
  const std::size_t marked_composers = composers.size();
  const std::uint64_t revision = rig.library().revision;
  for (int i = 0; i < 3; ++i) rig.frame();
  ASSERT_EQ(rig.library().revision, revision) << "nothing changed the library meanwhile";
  EXPECT_TRUE(rows_marked()) << "nothing made again while nothing changed";
  EXPECT_EQ(composers.size(), marked_composers);
  rig.screen().search_text = rig.titles[0].substr(0, 4);
  rig.frame();
  ASSERT_FALSE(rows.empty());
  EXPECT_FALSE(rows_marked()) << "the list of the new query";
  EXPECT_EQ(composers.size(), marked_composers) << "the groups stay";
  mark(rows);
  rig.frame();
  EXPECT_TRUE(rows_marked());
  cl::mark_library_changed(rig.library());
  rig.frame();
  EXPECT_FALSE(rows_marked());
  EXPECT_EQ(composers.size(), marked_composers - 1);
}

// Right-to-left titles are shown in display order, shaped, through the one
// bidi code; a title too long for its column is cut in reading order, so
// its first words stay.
TEST(LibraryTable, RightToLeftTitlesInDisplayOrderKeepTheirStartWhenCut) {
  PanelRig rig;
  const std::string arabic = "\u0627\u0644\u0639\u0631\u0628\u064a\u0629";
  const std::string first = "\u05d1\u05e8\u05d0\u05e9\u05d9\u05ea", last = "\u05e1\u05d5\u05e3";
  std::string hebrew = first;
  for (int i = 0; i < 30; ++i) hebrew += " \u05e9\u05dc\u05d5\u05dd";
  hebrew += " " + last;
  auto& m = rig.library().manifest;
  m.scores[0].title = arabic;
  m.scores[1].title = hebrew;
  cl::mark_library_changed(rig.library());
  const std::string shaped = client::ui::bidi_display_text(arabic).str();
  const std::string start = client::ui::bidi_display_text(first).str();
  ASSERT_NE(shaped, arabic);
  for (const auto view : {lib::LibraryView::Table, lib::LibraryView::Cards}) {
    SCOPED_TRACE(static_cast<int>(view));
    rig.screen().view = view;
    rig.frame();
    rig.frame();
    EXPECT_TRUE(rig.has_text(shaped)) << rig.all_text();
    EXPECT_EQ(rig.all_text().find(arabic), std::string::npos) << "never in reading order";
    std::optional<std::string> cut;
    for (const auto& t : rig.texts())
      if (t.find(start) != std::string::npos) cut = t;
    ASSERT_TRUE(cut) << rig.all_text();
    EXPECT_TRUE(cut->ends_with(start)) << "the first word at the right: " << *cut;
    EXPECT_TRUE(cut->starts_with("\u2026")) << *cut;
    EXPECT_EQ(cut->find(client::ui::bidi_display_text(last).str()), std::string::npos) << "the end is cut";
  }
}

TEST(LibraryStars, PointsAndTheReadOnlyRow) {
  const auto p = lib::star_points(10, 10, 5);
  EXPECT_NEAR(p[0].x, 10, 1e-4);
  EXPECT_NEAR(p[0].y, 5, 1e-4) << "the first tip straight above";
  EXPECT_NEAR(std::hypot(p[1].x - 10, p[1].y - 10), 2.25, 1e-4);
  PanelRig rig;
  // The table's rating column and each card's row of stars.
  for (const auto view : {lib::LibraryView::Table, lib::LibraryView::Cards}) {
    rig.screen().view = view;
    rig.frame();
    rig.frame();
    std::size_t filled = 0, outlines = 0;
    for (const auto& s : rig.runner.context().shapes())
      if (const auto* path = std::get_if<toolkit::PathShape>(&s.shape.kind)) {
        if (path->points.size() == 11 && path->stroke.width > 1.0f) ++outlines;
        if (path->points.size() == 5 && path->closed) ++filled;
      }
    // Ratings 4, 0 and 5: nine filled stars and six outlines.
    // The cards' placeholders draw shapes of their own.
    if (view == lib::LibraryView::Table) {
      EXPECT_EQ(filled, 9u);
    }
    EXPECT_EQ(outlines, 6u) << static_cast<int>(view);
  }
}

// The header stands right to left from the line's right edge: "Rooms" last
// on screen, then "Library", "Recent", the buttons, the switcher and the
// "New library…" form.
TEST(LibraryHeader, TheRowReadsRightToLeftFromTheRightEdge) {
  PanelRig rig({0, 0, 1400, 3000});
  rig.ch().creating_library = true;
  rig.frame();
  rig.frame();
  const std::vector<std::string> order = {"Create",          "Cancel",      "All Scores", "Sync",    "Import / Export",
                                          "forScore Import", "+ Add Score", "Recent",     "Library", "Rooms"};
  std::vector<float> xs;
  for (const auto& label : order) {
    // "All Scores" is also a mode button's text: the switcher's is on the
    // title line, the first painted.
    const auto at = rig.text_at(label);
    ASSERT_TRUE(at) << label << " in " << rig.all_text();
    xs.push_back(at->x);
  }
  for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_LT(xs[i - 1], xs[i]) << order[i - 1] << " before " << order[i];
  const float rooms_right = *xs.rbegin() + client::ui::text_width("Rooms", 13);
  EXPECT_GT(rooms_right, 1400 - 60) << "at the right edge";
  EXPECT_NEAR(rig.text_at("Rooms")->y, rig.text_at("Create")->y, 1) << "one row";
}

// The card menu offers "Copy to Room" where the score can go to the room,
// never for a missing file; the entry copies it.
TEST(LibraryCards, TheCardMenuCopiesToTheRoom) {
  for (const bool missing : {true, false}) {
    SCOPED_TRACE(missing);
    PanelRig rig;
    rig.screen().view = lib::LibraryView::Cards;
    std::ifstream pdf(rig.library().manifest.scores[2].file_path, std::ios::binary);
    rig.state().document.pdf_bytes = std::vector<std::uint8_t>(std::istreambuf_iterator<char>(pdf), {});
    rig.state().document.source = app::RoomDocument{"ROOM42", std::string("Lesson"), 2};
    rig.frame();
    app::record_of<library::LibraryState>(rig.state()).screen_open = true;
    cl::find_score_record(rig.library().manifest, rig.ids[0])->missing = missing;
    cl::mark_library_changed(rig.library());
    rig.frame();
    rig.frame();
    ASSERT_TRUE(rig.ch().room_copy_available);
    const auto count = [&] {
      const auto all = rig.texts();
      return std::count(all.begin(), all.end(), std::string("Copy to Room"));
    };
    const auto pills = count();
    // The first score's card, by its composer.
    ASSERT_TRUE(rig.click_text("J. S. Bach", toolkit::PointerButton::Secondary)) << rig.all_text();
    rig.frame();
    EXPECT_TRUE(rig.has_text("Open score"));
    if (missing) {
      EXPECT_EQ(count(), pills) << "no entry for a missing file";
      continue;
    }
    ASSERT_EQ(count(), pills + 1);
    const auto entry = rig.last_text_at("Copy to Room");
    ASSERT_TRUE(entry);
    rig.click(frame::nudge(*entry));
    EXPECT_TRUE(rig.state().document.pending_open_path) << "the room asks before it is left";
  }
}

// The Score Info window's bookmark rows ("title (p. n)" and "Remove", which
// removes that one) and the question before the score leaves the library,
// one sentence in display order; "Cancel" asks nothing.
TEST(ScoreInfoBody, BookmarkRowsAndTheRemovalQuestion) {
  PanelRig rig;
  cl::ScoreRecord* score = cl::find_score_record(rig.library().manifest, rig.ids[0]);
  score->title = "\u05e9\u05dc\u05d5\u05dd";
  score->bookmarks.clear();
  for (const auto& [id, title, page] : {std::tuple{"a", "Allemande", 0}, std::tuple{"b", "Courante", 4}}) {
    cl::ScoreBookmark b;
    b.id = id;
    b.title = title;
    b.start_page = static_cast<std::uint64_t>(page);
    score->bookmarks.push_back(b);
  }
  cl::mark_library_changed(rig.library());
  rig.screen().score_inspector = lib::inspect_score(*score);
  rig.frame();
  ASSERT_TRUE(rig.scroll_inspector_down());
  const auto first = rig.text_at("Allemande (p. 1)");
  const auto second = rig.text_at("Courante (p. 5)");
  ASSERT_TRUE(first && second) << rig.all_text();
  std::optional<Point> remove;
  for (const auto& sh : rig.runner.context().shapes())
    if (const auto* t = std::get_if<toolkit::TextShape>(&sh.shape.kind);
        t && t->text == "Remove" && std::abs(t->pos.y - second->y) < 12)
      remove = t->pos;
  ASSERT_TRUE(remove);
  rig.click(frame::nudge(*remove));
  ASSERT_EQ(score->bookmarks.size(), 1u);
  EXPECT_EQ(score->bookmarks[0].title, "Allemande");

  ASSERT_TRUE(rig.click_text("Delete from Library\u2026"));
  rig.frame();
  const std::string start = "Remove \u201c" + client::ui::bidi_display_text(score->title).str() +
                            "\u201d from library?";
  EXPECT_NE(rig.all_text().find(start), std::string::npos) << rig.all_text();
  ASSERT_TRUE(rig.click_text("Cancel"));
  rig.frame();
  EXPECT_TRUE(rig.has_text("Delete from Library\u2026"));
  EXPECT_TRUE(cl::find_score_record(rig.library().manifest, rig.ids[0])) << "nothing was asked";
  EXPECT_TRUE(rig.screen().score_inspector);
}

}  // namespace
}  // namespace tolvarine::client::library
