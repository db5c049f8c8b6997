// The score library in the program: a fresh profile starts on the recent
// scores with the sample scores, a score opens from its row, the search and the
// paging of the list, a library file that cannot be read is kept and said,
// a library archive exported and imported back through its dialogs, and the
// texts of finished transfers.
#include <imgui.h>
#include <imgui_internal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "library/library_rig.hpp"
#include "test_paths.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/frame/window_state.hpp"
#include "tolvarine/client/library/library.hpp"
#include "tolvarine/client/library/panel.hpp"
#include "tolvarine/client/library/pieces.hpp"
#include "tolvarine/client/library/score_info.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/core/library/browse.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/library_file.hpp"
#include "tolvarine/core/library/worker/samples.hpp"
#include "tolvarine/core/library/worker/searcher.hpp"
#include "ui/widget_rig.hpp"

namespace tolvarine::client::library {
namespace {

using namespace frame;
namespace fs = std::filesystem;
namespace cl = core::library;

// A fresh profile: the screen opens on the recent scores, where nothing
// opened yet leaves the sample scores as starter tiles; the Library tab
// lists them too.
TEST(LibraryScreen, AFreshProfileStartsOnTheRecentScopeWithTheSampleScores) {
  namespace lib = client::library;
  LibraryRig rig;
  // The rig forces the Library scope, so this puts back the scope that a default-constructed
  // screen state has. It has to happen before the first frame, which already draws by it. The
  // table view set by the rig stays as it is.
  app::record_of<library::LibraryState>(rig.state()).screen.scope = lib::LibraryScreenState{}.scope;
  rig.frame();
  // The controller is made during the first frame, not by the rig. The rig's library()
  // dereferences it without a check, so this has to hold before anything below reads the manifest.
  ASSERT_TRUE(app::record_of<library::LibraryState>(rig.state()).controller);
  EXPECT_TRUE(app::record_of<library::LibraryState>(rig.state()).screen_open)
      << "no score open: the library stays shown";
  EXPECT_EQ(rig.library().manifest.scores.size(), cl::sample_score_table().size());
  EXPECT_TRUE(fs::is_regular_file(rig.library_json())) << "the seeded library was saved";
  rig.frame();
  EXPECT_EQ(app::record_of<library::LibraryState>(rig.state()).screen.scope, lib::LibraryScope::Recent);
  EXPECT_TRUE(rig.has_text("Score library"));
  // The 3 is the size of the sample table. A sample added or removed changes this text and the
  // other counts in this suite that build on it, such as "48 of 49" for 46 added scores.
  EXPECT_TRUE(rig.has_text("3 scores \u00b7 0 setlists"));
  EXPECT_TRUE(rig.has_text("Starter scores"));
  EXPECT_FALSE(rig.has_text("The scores you open show here."));
  // The starter tiles cut their titles at size 12 to a width of 111, where the table uses 13 and
  // 260, so has_title cannot find them. The cut comes before the display order is made, as in the
  // rig's table_title. With other numbers or another order the exact comparison fails on long
  // titles.
  for (const auto& sample : cl::sample_score_table()) {
    const std::string tile =
        client::ui::bidi_display_text(client::ui::truncate_to_width(std::string(sample.title), 12, 111)).str();
    EXPECT_TRUE(rig.has_text(tile)) << sample.title << ": a starter tile";
  }
  EXPECT_FALSE(rig.has_text("+ Add Score")) << "not the Library scope";
  const auto tab = rig.text_at("Library");
  ASSERT_TRUE(tab);
  rig.click(nudge(*tab));
  rig.frame();
  EXPECT_EQ(app::record_of<library::LibraryState>(rig.state()).screen.scope, lib::LibraryScope::Library);
  for (const auto& sample : cl::sample_score_table())
    EXPECT_TRUE(rig.has_title(std::string(sample.title))) << sample.title;
}

TEST(LibraryScreen, OpensOnItsCards) {
  LibraryRig rig;
  // Puts back the view of a default screen state in place of the rig's table, before anything has
  // been drawn.
  app::record_of<library::LibraryState>(rig.state()).screen.view = client::library::LibraryScreenState{}.view;
  rig.frame();
  rig.frame();
  EXPECT_EQ(app::record_of<library::LibraryState>(rig.state()).screen.view, client::library::LibraryView::Cards);
  EXPECT_FALSE(rig.has_text("Diff.")) << "no table header";
}

TEST(LibraryScreen, AScoreOpensFromItsRowAndTheFileMenuBringsTheLibraryBack) {
  LibraryRig rig;
  rig.frame();
  rig.frame();
  const auto& sample = cl::sample_score_table()[0];
  // The row is found by its painted text and not by its place, so the sort order of the table does
  // not matter here. The title has to go through table_title, since has_text and text_at work on
  // what was painted.
  const auto row = rig.text_at(rig.table_title(std::string(sample.title)));
  ASSERT_TRUE(row);
  rig.click(nudge(*row));
  ASSERT_TRUE(app::is_local(rig.state().document));
  const fs::path opened = rig.state().document.path;
  EXPECT_EQ(opened.filename(), fs::path(std::string(sample.file_name)));
  EXPECT_FALSE(app::record_of<library::LibraryState>(rig.state()).screen_open) << "the score is shown";
  // The record is found by the very path the document was opened with. A last_opened of 0 means
  // not opened yet, which is also what keeps a score out of the recent list.
  const auto it = std::find_if(rig.library().manifest.scores.begin(), rig.library().manifest.scores.end(),
                               [&](const cl::ScoreRecord& s) { return s.file_path == opened; });
  ASSERT_NE(it, rig.library().manifest.scores.end());
  EXPECT_NE(it->last_opened, 0u) << "the library notes the opening";
  rig.frame();
  EXPECT_FALSE(rig.text_at("Score library"));

  // The command brings the library screen back without closing the document, so the score and the
  // library are both open afterwards and only screen_open decides which one is in front.
  ASSERT_TRUE(registry::run_command("score library", rig.state(), rig.runner.context()));
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.text_at("Score library")) << "back to the library";
  EXPECT_TRUE(app::is_local(rig.state().document)) << "the score stays open behind it";
}

TEST(LibraryScreen, TheScopeTabsShowRecentScoresTheLibraryAndRooms) {
  LibraryRig rig;
  rig.frame();
  rig.frame();
  auto& screen = app::record_of<library::LibraryState>(rig.state()).screen;
  // Clicks a text of the last painted frame and paints one more, so the next call sees the new
  // screen. It returns false when the text was not there, and the ASSERT_TRUE around each call
  // then ends the test at the missing label.
  const auto click_text = [&](const std::string& text) {
    const auto at = rig.text_at(text);
    if (at) rig.click(nudge(*at));
    rig.frame();
    return at.has_value();
  };
  const std::string sample(cl::sample_score_table()[0].title);
  ASSERT_TRUE(click_text("Recent"));
  EXPECT_EQ(screen.scope, client::library::LibraryScope::Recent);
  EXPECT_TRUE(rig.has_text("Starter scores")) << "nothing opened yet: the samples";
  EXPECT_FALSE(rig.has_text("+ Add Score")) << "the library's buttons are for its own scope";
  ASSERT_TRUE(click_text("Rooms"));
  EXPECT_EQ(screen.scope, client::library::LibraryScope::Rooms);
  EXPECT_FALSE(rig.has_title(sample)) << "the rooms view, not the scores";
  ASSERT_TRUE(click_text("Library"));
  EXPECT_EQ(screen.scope, client::library::LibraryScope::Library);
  EXPECT_TRUE(rig.has_text("+ Add Score"));

  // A score opened from the library is the first of the recent ones.
  ASSERT_TRUE(click_text(rig.table_title(sample)));
  ASSERT_TRUE(app::is_local(rig.state().document));
  ASSERT_TRUE(registry::run_command("score library", rig.state(), rig.runner.context()));
  rig.frame();
  rig.frame();
  ASSERT_TRUE(click_text("Recent"));
  // The click on the row gave the sample a last_opened time. One opened score is enough to replace
  // the starter tiles: the heading turns from "Starter scores" to "Recently opened".
  EXPECT_TRUE(rig.has_text("Recently opened"));
  EXPECT_FALSE(rig.has_text("Starter scores"));
}

// The library shown over an open score is the whole screen's: nothing of
// the score (its page, the tool rail, the palette) lies over it, and a click
// on it is the library's.
TEST(LibraryScreen, OverAnOpenScoreTheLibraryTakesThePointer) {
  LibraryRig rig({0, 0, 1000, 800});
  rig.frame();
  rig.frame();
  const std::string first(cl::sample_score_table()[0].title);
  const auto row = rig.text_at(rig.table_title(first));
  ASSERT_TRUE(row);
  rig.click(nudge(*row));
  ASSERT_TRUE(app::is_local(rig.state().document));
  // The board has no page rectangles until it has laid out the opened score, which can take
  // several frames. Reading page_rects[0] before that would read past the end of an empty vector.
  ASSERT_TRUE(rig.frames_until([&] { return !app::record_of<records::BoardRecord>(rig.state()).page_rects.empty(); }));
  // A copy, so that it keeps the place where the board drew the page while the library covers it
  // and the board's own record may change.
  const base::Rect page = app::record_of<records::BoardRecord>(rig.state()).page_rects[0];
  // ImGui keeps a window object after the program stops submitting it and clears its Active flag.
  // The pointer taken here can therefore still be read once the library is open, to tell that the
  // rail is no longer drawn.
  const ImGuiWindow* rail = ImGui::FindWindowByName("tool_rail");
  ASSERT_TRUE(rail && rail->Active);
  // The centre of the rail is worked out while the rail is drawn, and used as a pointer position
  // after it has gone.
  const Point on_rail{(rail->Rect().Min.x + rail->Rect().Max.x) / 2, (rail->Rect().Min.y + rail->Rect().Max.y) / 2};

  ASSERT_TRUE(registry::run_command("score library", rig.state(), rig.runner.context()));
  rig.frame();
  rig.frame();
  const std::string second(cl::sample_score_table()[1].title);
  const auto title = rig.text_at(rig.table_title(second));
  ASSERT_TRUE(title);
  // The pointer where the rail was, over the row where the page lies under
  // it, and over the row's title, is the library's.
  EXPECT_FALSE(rail->Active) << "the rail is not drawn";
  // ImGui works out the hovered window at the start of a frame from the pointer's position, so
  // each point gets a frame of its own. The hovered window may be a child inside the library,
  // which is why the name of its root window is compared.
  for (const Point at : {on_rail, Point{(page.left + page.right) / 2, title->y + 2}, nudge(*title)}) {
    rig.frame({toolkit::PointerMoved{at}});
    const ImGuiWindow* hovered = ImGui::GetCurrentContext()->HoveredWindow;
    ASSERT_NE(hovered, nullptr);
    EXPECT_EQ(std::string_view(hovered->RootWindow->Name), client::library::kLibraryWindowId) << at.x;
  }
  // Shows that the second point above really lay within the page's rectangle. Without this, the
  // hover check could pass merely because the page was somewhere else.
  ASSERT_TRUE(page.contains({(page.left + page.right) / 2, title->y + 2}));
  // Hovering alone does not prove that clicks arrive, so the second sample is opened through its
  // row while the first one is still the open document.
  rig.click(nudge(*title));
  rig.frame();
  EXPECT_EQ(rig.state().document.path.filename(), fs::path(std::string(cl::sample_score_table()[1].file_name)))
      << "the row's score opened";
}

// A score opened from a file outside the library (File > Open, the command
// line) joins the library as opened, and the recent scores list it.
TEST(LibraryScreen, AScoreOpenedFromAFileIsAmongTheRecentlyOpened) {
  LibraryRig rig;
  app::record_of<library::LibraryState>(rig.state()).screen.scope = client::library::LibraryScope::Recent;
  rig.frame();
  ASSERT_TRUE(app::record_of<library::LibraryState>(rig.state()).controller);
  // The file lies in a folder of its own and is not one of the samples, so no record in the
  // manifest has its path before it is opened.
  fs::create_directories(rig.dir / "elsewhere");
  const fs::path pdf = rig.dir / "elsewhere/Nocturne.pdf";
  fs::copy_file(fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data/ly_violin.pdf", pdf);
  app::open_document(rig.state(), rig.runner.context(), pdf);
  const cl::ScoreRecord* record = nullptr;
  // Opening the file adds its record over the following frames. Both conditions are needed, since
  // a record that is there but has no opening time yet would not be listed as recent. The pointer
  // is looked up anew on each try because the vector may have grown and moved its elements in
  // between.
  ASSERT_TRUE(rig.frames_until([&] {
    const auto& scores = rig.library().manifest.scores;
    const auto it = std::find_if(scores.begin(), scores.end(), [&](const cl::ScoreRecord& s) {
      return cl::same_path(s.file_path, pdf) && s.last_opened != 0;
    });
    record = it == scores.end() ? nullptr : &*it;
    return record != nullptr;
  })) << rig.status();
  // The title is copied now because the pointer leads into the manifest's vector, and the command
  // and frames below may change that vector.
  const std::string title = record->title;

  ASSERT_TRUE(registry::run_command("close score", rig.state(), rig.runner.context()));
  app::record_of<library::LibraryState>(rig.state()).screen_open = true;
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.has_text("Recently opened"));
  EXPECT_TRUE(rig.has_text(client::ui::bidi_display_text(client::ui::truncate_to_width(title, 12, 111)).str()))
      << title;
}

// The instruments picked at the first start leave the other starter scores
// out of the home screen's lists; a line says so and shows them all.
TEST(LibraryScreen, StarterScoresLeftOutForTheUsersInstrumentsAreSaidAndShownOnRequest) {
  namespace lib = client::library;
  struct Case {
    const char* what;
    lib::LibraryScope scope;
  };
  for (const Case c : {Case{"recent", lib::LibraryScope::Recent}, Case{"all scores", lib::LibraryScope::Library}}) {
    SCOPED_TRACE(c.what);
    LibraryRig rig;
    app::record_of<library::LibraryState>(rig.state()).screen_open = false;  // the home screen's own library card
    app::record_of<library::LibraryState>(rig.state()).screen.scope = c.scope;
    app::record_of<library::LibraryState>(rig.state()).screen.view = lib::LibraryView::Cards;
    // The profile is set before the first frame, as if the picker had been answered already. Of
    // the three samples one is for guitar, hence "1 of 3" below.
    rig.state().history.config.instrument_profile = {core::InstrumentKind::Guitar};
    // The starter scores shown, by the first letters of their titles.
    const auto shown = [&] {
      // Counts the samples whose title's first six bytes occur anywhere in the painted text. A
      // prefix is enough because cards may cut a title short. It relies on the samples' beginnings
      // differing from one another and not turning up in other texts on the screen.
      int n = 0;
      for (const auto& sample : cl::sample_score_table())
        n += rig.all_text().find(std::string(sample.title).substr(0, 6)) != std::string::npos;
      return n;
    };
    rig.frame();
    rig.frame();
    ASSERT_TRUE(rig.has_text("Starter scores for Guitar: 1 of 3.")) << rig.all_text();
    EXPECT_EQ(shown(), 1);
    ASSERT_TRUE(rig.has_text("Show all"));
    rig.click(nudge(*rig.text_at("Show all")));
    rig.frame();
    // "Show all" sets this flag in the screen state and "Only Guitar" takes the list back to the
    // filtered one. The instrument profile itself is not touched by either.
    EXPECT_TRUE(app::record_of<library::LibraryState>(rig.state()).screen.every_starter_score);
    EXPECT_TRUE(rig.has_text("All 3 starter scores."));
    EXPECT_EQ(shown(), 3);
    ASSERT_TRUE(rig.has_text("Only Guitar"));
    rig.click(nudge(*rig.text_at("Only Guitar")));
    rig.frame();
    EXPECT_TRUE(rig.has_text("Starter scores for Guitar: 1 of 3."));
  }
}

TEST(LibraryScreen, TheSearchFieldNarrowsTheList) {
  LibraryRig rig;
  rig.frame();
  const auto samples = cl::sample_score_table();
  struct Case {
    std::string query;
    std::size_t expected_rows;
  };
  const std::string first_title(samples[0].title);
  // An empty query filters nothing, a full title leaves its own row alone, and a query without a
  // match gives no rows and the line that nothing matches. The second case relies on no other
  // sample matching the first one's title.
  const Case cases[] = {
      {"", samples.size()},
      {first_title, 1},
      {"zzzz no such score", 0},
  };
  for (const auto& c : cases) {
    // The text is put straight into the screen state, past the search field. Typing into the field
    // is covered by the test of the rows that carry over modes and searches.
    app::record_of<library::LibraryState>(rig.state()).screen.search_text = c.query;
    rig.frame();
    rig.frame();
    std::size_t rows = 0;
    // has_title compares whole painted texts, so the query shown in the search field counts as a
    // row only if it equals a title exactly as the table cuts it.
    for (const auto& s : samples) rows += rig.has_title(std::string(s.title)) ? 1 : 0;
    EXPECT_EQ(rows, c.expected_rows) << c.query;
    if (c.expected_rows == 0) {
      EXPECT_TRUE(rig.has_text(std::string(cl::kNothingMatches)));
    }
  }
}

// The bookmark hits the results show are found once per text and library,
// and found again when either changes.
TEST(LibraryScreen, TheSearchResultsFollowTheTextAndTheLibrary) {
  LibraryRig rig;
  rig.frame();
  auto& screen = app::record_of<library::LibraryState>(rig.state()).screen;
  auto& m = rig.library().manifest;
  m.scores[0].bookmarks.push_back({"bm_q", "Quodlibet variation", 1, std::nullopt, 0});
  // The bookmark was written straight into the manifest, so this call is what tells the library
  // that its contents changed. Hits found earlier for the same text would otherwise have no reason
  // to be found again.
  cl::mark_library_changed(rig.library());
  screen.search_text = "quodlibet";
  ASSERT_TRUE(rig.frames_until([&] { return rig.has_text("Quodlibet variation"); }));
  screen.search_text = "quodlibet zzzz";
  ASSERT_TRUE(rig.frames_until([&] { return rig.has_text(std::string(cl::kNothingMatches)); }));
  EXPECT_FALSE(rig.has_text("Quodlibet variation"));
  // Text and library change together here, and the text goes back to one that has been answered
  // before. The old answer for "quodlibet" held the title "variation", so a result kept by its
  // text alone would show up as the wrong bookmark below.
  screen.search_text = "quodlibet";
  m.scores[0].bookmarks[0].title = "Quodlibet finale";
  cl::mark_library_changed(rig.library());
  ASSERT_TRUE(rig.frames_until([&] { return rig.has_text("Quodlibet finale"); }));
  EXPECT_FALSE(rig.has_text("Quodlibet variation"));
}

// Adds `count` copies of the first score, the i-th (from 0) titled
// `title(i)`, each with a hash of its own.
void add_scores(LibraryRig& rig, int count, const std::function<std::string(int)>& title) {
  auto& m = rig.library().manifest;
  // A copy and not a reference, because push_back may move the vector's elements and leave a
  // reference to the first one dangling. The library must hold at least one score, which it does
  // after a fresh profile's first frame.
  const cl::ScoreRecord model = m.scores[0];
  for (int i = 0; i < count; ++i) {
    cl::ScoreRecord s = model;
    // The ids run from "extra-0", so a second call on the same library would repeat them. The
    // copies keep the model's file path, which means that they differ only in id, title and hash.
    s.id = "extra-" + std::to_string(i);
    s.title = title(i);
    // The number is appended to 64 letters, giving "aaa…a0", "aaa…a1" and so on. Distinct hashes
    // keep the copies from counting as one and the same score.
    s.sha256_hash = std::string(64, 'a') + std::to_string(i);
    m.scores.push_back(std::move(s));
  }
  cl::mark_library_changed(rig.library());
}

// A searcher whose searches wait until they are let go (on the way out at
// the latest).
struct HeldSearches {
  // The mutex guards `held`, which the test's thread clears while the searcher's work reads it. It
  // goes from true to false once and is not set again, so searches that start after let_go run
  // straight through.
  std::mutex mutex;
  std::condition_variable changed;
  bool held = true;
  std::unique_ptr<cl::LibrarySearcher> searcher() {
    // The function handed to the searcher captures this object, so the object has to outlive every
    // search that may still be running in it. The tests wait for the searcher to be idle before
    // they end for that reason.
    return std::make_unique<cl::LibrarySearcher>([this](const cl::UserLibraryManifest& library,
                                                        const cl::LibrarySearchQuestion& q,
                                                        cl::ScoreSearchCache& cache) {
      std::unique_lock lock(mutex);
      // The condition is tested before waiting and after each wake-up. A let_go that came before
      // the search began is therefore not missed, and a wake-up without cause does not let the
      // search through.
      changed.wait(lock, [&] { return !held; });
      // The lock is given up before the real search, which may take long. Held through it, the
      // lock would block let_go and any other search that wants to look at the flag.
      lock.unlock();
      return cl::answer_library_search(library, q, cache);
    });
  }
  void let_go() {
    {
      // The lock ends with the inner block, before the notification, so that a woken search can
      // take the mutex at once.
      std::lock_guard lock(mutex);
      held = false;
    }
    changed.notify_all();
  }
  ~HeldSearches() { let_go(); }
};

// A search of a large library runs beside the frame: the frames go on while
// it is held, showing that it searches, and its results show once it is
// answered.
TEST(LibraryScreen, ALargeLibraryIsSearchedBesideTheFrame) {
  LibraryRig rig;
  rig.frame();
  add_scores(rig, 12, [](int i) { return "Nocturne " + std::to_string(i + 1); });
  auto& c = rig.library();
  // With the limit at 1, the 15 scores (3 samples and 12 added ones) count as a library large
  // enough to be searched beside the frame. It is set before the search text, so the first search
  // already goes to the held searcher.
  c.search_beside_from = 1;
  HeldSearches searches;
  c.searcher = searches.searcher();
  auto& screen = app::record_of<library::LibraryState>(rig.state()).screen;
  screen.search_text = "nocturne 11";
  // Waiting for this text makes sure that the search was really handed over and is being held.
  // Only then does the missing result below say anything.
  ASSERT_TRUE(rig.frames_until([&] { return rig.has_text("Searching\u2026"); }));
  rig.frame();
  EXPECT_FALSE(rig.has_text("Nocturne 11")) << "not listed before it is answered";
  searches.let_go();
  ASSERT_TRUE(rig.frames_until([&] { return rig.has_text("Nocturne 11"); }));
  // has_text wants the whole text to be equal, so "Nocturne 11" and "Nocturne 12" are told apart,
  // and the query "nocturne 11" in lower case is not taken for a result.
  EXPECT_FALSE(rig.has_text("Nocturne 12"));
  // `searches` is declared after the rig and so is destroyed before it, while the controller still
  // owns the searcher. Waiting here makes sure that no search is still using the mutex of an
  // object about to go.
  c.searcher->wait_idle();
}

// A large library put in another order than its titles' is sorted beside
// the frame too: the frames go on, the rows keep their order until the new
// one is ready, and it shows by itself then.
TEST(LibraryScreen, ALargeLibraryIsSortedByComposerBesideTheFrame) {
  LibraryRig rig;
  rig.frame();
  add_scores(rig, 12, [](int i) { return "Nocturne " + std::to_string(i + 1); });
  auto& c = rig.library();
  // Composers in the titles' reverse order: "Nocturne 12" is first by composer.
  for (auto& score : c.manifest.scores)
    if (score.title.rfind("Nocturne ", 0) == 0)
      score.composers = {std::string(1, static_cast<char>('Z' - std::stoi(score.title.substr(9))))};
  // The loop gave each nocturne the letter that lies its number of places before Z: substr(9)
  // skips "Nocturne " and leaves the number, so 1 gets Y and 12 gets N. By composer 12 comes
  // first, by title 1 does, and comparing these two tells the orders apart.
  cl::mark_library_changed(c);
  c.search_beside_from = 1;
  HeldSearches searches;
  c.searcher = searches.searcher();
  // `a` before `b` as the rows read, along each row of the grid, then down.
  auto above = [&](const std::string& a, const std::string& b) {
    // False as long as either title is not painted, which lets frames_until call it before the
    // rows are there. Cards in one row share the same y, and then the x decides.
    const auto pa = rig.text_at(a), pb = rig.text_at(b);
    return pa && pb && (pa->y < pb->y || (pa->y == pb->y && pa->x < pb->x));
  };
  // This comes true although the searcher is already held, so the order by title does not wait for
  // it. It also fixes the starting order that the later checks compare with.
  ASSERT_TRUE(rig.frames_until([&] { return above("Nocturne 1", "Nocturne 12"); })) << rig.all_text();
  auto& screen = app::record_of<library::LibraryState>(rig.state()).screen;
  screen.sort = cl::LibrarySortKey::Composer;
  // Waits until the newest question put to the searcher asks for the composer order. Without this,
  // the next check could find the old order only because the new one had not been requested yet.
  ASSERT_TRUE(rig.frames_until([&] {
    const auto asked = c.searcher->newest();
    return asked && asked->sort == cl::LibrarySortKey::Composer;
  })) << "the order is asked for beside the frame";
  rig.frame();
  EXPECT_TRUE(above("Nocturne 1", "Nocturne 12")) << "the order before stays until the new one is ready";
  searches.let_go();
  ASSERT_TRUE(rig.frames_until([&] { return above("Nocturne 12", "Nocturne 1"); })) << rig.all_text();
  c.searcher->wait_idle();
}

TEST(LibraryScreen, ALongListShowsFortyEightRowsAPage) {
  LibraryRig rig;
  rig.frame();
  auto& m = rig.library().manifest;
  // 46 added scores and the 3 samples make 49, one more than a page of 48, so the button appears
  // with a single row left to show.
  add_scores(rig, 46, [](int i) { return "Etude " + std::to_string(i + 1); });
  ASSERT_EQ(m.scores.size(), 49u);
  rig.frame();
  rig.frame();
  const auto more = rig.text_at("Show more (48 of 49)");
  ASSERT_TRUE(more);
  rig.click(nudge(*more));
  // The click raises the limit by a whole page, from 48 to 96, and not to the number of scores.
  // shown_rows brings it down to the rows there are: with 49 scores and a limit of 96 it gives 49.
  EXPECT_EQ(app::record_of<library::LibraryState>(rig.state()).screen.grid_limit, 96u);
  rig.frame();
  EXPECT_FALSE(rig.text_at("Show more (48 of 49)"));
  EXPECT_EQ(client::library::shown_rows(49, app::record_of<library::LibraryState>(rig.state()).screen.grid_limit), 49u);
}

// "Show more" alone sets how many rows show: another mode, then a search
// with 60 matches after one click, shows all 60 at once.
TEST(LibraryScreen, TheRowsShownCarryOverModesAndSearches) {
  LibraryRig rig;
  rig.frame();
  // The titles run from "Nocturne 1" to "Nocturne 60" and on from "Etude 61" to "Etude 120". With
  // the 3 samples that makes 123 scores, of which 60 match the later search.
  add_scores(rig, 120, [](int i) { return (i < 60 ? "Nocturne " : "Etude ") + std::to_string(i + 1); });
  rig.frame();
  rig.frame();
  const auto more = rig.text_at("Show more (48 of 123)");
  ASSERT_TRUE(more) << rig.all_text();
  rig.click(nudge(*more));
  auto& screen = app::record_of<library::LibraryState>(rig.state()).screen;
  // 96 is below the 123 scores but above the 60 matches. A limit that fell back to 48 on a change
  // of mode or text would hide 12 of the matches and bring "Show more" back.
  EXPECT_EQ(screen.grid_limit, 96u);
  rig.frame();
  ASSERT_TRUE(rig.text_at("Setlists (0)"));
  rig.click(nudge(*rig.text_at("Setlists (0)")));
  rig.frame();
  ASSERT_TRUE(rig.text_at("All Scores (123)"));
  rig.click(nudge(*rig.text_at("All Scores (123)")));
  EXPECT_EQ(screen.choices.mode, client::library::LibraryMode::AllScores);
  EXPECT_EQ(screen.grid_limit, 96u) << "the modes keep it";
  rig.frame();
  // The search field ends 8 points before the first mode button.
  const auto all = rig.text_at("All Scores (123)");
  ASSERT_TRUE(all);
  const std::string hint = "Search scores, bookmarks, setlists\u2026";
  EXPECT_TRUE(rig.text_at(hint)) << "the empty field shows its hint";
  // The point is 150 to the left of the first mode button's label, which is well inside the search
  // field, since the field ends 8 points before that button. The field needs the focus before the
  // text event below can reach it.
  rig.click({all->x - 150, all->y + 4});
  rig.frame();
  EXPECT_TRUE(rig.text_at(hint)) << "focused and still empty";
  rig.frame({toolkit::TextEvent{"nocturne"}});
  rig.frame();
  rig.frame();
  EXPECT_EQ(screen.search_text, "nocturne");
  EXPECT_FALSE(rig.text_at(hint));
  EXPECT_EQ(screen.grid_limit, 96u) << "so does the search";
  std::size_t nocturnes = 0;
  // The typed "nocturne" is in lower case and has no space after it, so the search field's own
  // text is not counted among the rows.
  for (const auto& t : rig.texts()) {
    nocturnes += t.starts_with("Nocturne ") ? 1 : 0;
    EXPECT_FALSE(t.starts_with("Show more")) << t;
  }
  EXPECT_EQ(nocturnes, 60u);
}

TEST(LibraryStart, AnUnreadableLibraryFileIsKeptAndTheUserIsTold) {
  LibraryRig rig;
  // The controller reads its file when it is made in the first frame, so the damaged file has to
  // be in place before any frame is run.
  const fs::path file = rig.library_json();
  fs::create_directories(file.parent_path());
  const std::string garbage = "{\"version\": 1, \"scores\": [ not json";
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // when the library starts.
  std::ofstream(file) << garbage;
  rig.frame();
  rig.frame();
  ASSERT_TRUE(app::record_of<library::LibraryState>(rig.state()).controller);
  // A library without scores is not seeded when its file exists but cannot be read. Seeding would
  // fill it with samples, and saving that could write over what the user still has.
  EXPECT_TRUE(rig.library().manifest.scores.empty()) << "not seeded over the user's library";
  EXPECT_FALSE(rig.status().empty()) << "the user is told";
  // The unreadable file is kept: either where it was or aside under another name.
  bool kept = false;
  // The test looks through the whole folder for the same bytes and so does not depend on the name
  // the file was given. An entry that cannot be read, such as a subfolder, just does not match.
  for (const auto& e : fs::directory_iterator(file.parent_path())) {
    auto bytes = base::read_regular_file(e.path(), 1 << 20);
    if (bytes && std::string(bytes->begin(), bytes->end()) == garbage) kept = true;
  }
  EXPECT_TRUE(kept);
}

TEST(LibraryArchive, ExportedLibraryImportsBackThroughItsDialogs) {
  LibraryRig rig;
  rig.state().test_session = true;
  rig.frame();
  // The export takes its destination from test_export_path. The name is given without an
  // extension, and the file ends up as "Backup.tvlib".
  const fs::path target = rig.dir / "Backup";
  app::record_of<library::LibraryState>(rig.state()).test_export_path = target;
  // The action only opens the dialog. The archive is written after "Export" has been pressed in
  // it.
  client::library::perform(rig.state(), rig.runner.context(), cl::library_action::ExportLibrary{});
  ASSERT_TRUE(app::record_of<library::LibraryState>(rig.state()).export_dialog);
  rig.frame();
  rig.frame();
  EXPECT_NE(rig.all_text().find("Your whole library in one file: 3 scores and 0 setlists, with their folders,"),
            std::string::npos);
  EXPECT_TRUE(app::record_of<frame::FrameWindowsRecord>(rig.state()).about_modal_open == false);
  const auto export_button = rig.text_at("Export");
  ASSERT_TRUE(export_button);
  rig.click(nudge(*export_button));
  // The dialog goes away with the click while the export is still to finish, so its end can only
  // be seen in the status text. That is why the next step waits for the text.
  EXPECT_FALSE(app::record_of<library::LibraryState>(rig.state()).export_dialog);
  ASSERT_TRUE(rig.frames_until([&] { return rig.status().starts_with("Exported"); })) << rig.status();
  EXPECT_EQ(rig.status(), "Exported 3 scores and 3 annotation files. Saved " + (rig.dir / "Backup.tvlib").string());
  ASSERT_TRUE(fs::is_regular_file(rig.dir / "Backup.tvlib")) << "the extension is added";

  // The preview counts the archive's scores already in the library by
  // their hashes, which the library's worker makes after the start.
  ASSERT_TRUE(rig.frames_until([&] {
    const auto& scores = rig.library().manifest.scores;
    return std::all_of(scores.begin(), scores.end(), [](const cl::ScoreRecord& s) { return !s.sha256_hash.empty(); });
  }));
  // Opening the archive goes to the library's import.
  ASSERT_TRUE(app::route_special_open(rig.state(), rig.dir / "Backup.tvlib"));
  ASSERT_TRUE(app::record_of<library::LibraryState>(rig.state()).import_dialog);
  // The wait ends at any phase other than reading. A failed reading therefore shows at once in the
  // assertion after it, and does not run through all the frames of a wait for the preview.
  ASSERT_TRUE(rig.frames_until([&] {
    return !std::holds_alternative<client::library::ArchiveReading>(
        app::record_of<library::LibraryState>(rig.state()).import_dialog->phase);
  }));
  ASSERT_TRUE(std::holds_alternative<cl::ArchivePreview>(
      app::record_of<library::LibraryState>(rig.state()).import_dialog->phase));
  // The preview shows once the dialog has measured its new content.
  EXPECT_TRUE(rig.frames_until([&] {
    return rig.all_text().find("3 of these scores are already in your library.") != std::string::npos;
  })) << rig.all_text();
  const auto import_button = rig.text_at("Import");
  ASSERT_TRUE(import_button);
  rig.click(nudge(*import_button));
  // The dialog stays open while the import runs, so it can be dereferenced on each frame. Its
  // phase changes to the summary when the import is done.
  ASSERT_TRUE(rig.frames_until([&] {
    return std::holds_alternative<cl::ArchiveImportSummary>(
        app::record_of<library::LibraryState>(rig.state()).import_dialog->phase);
  }));
  rig.frame();
  EXPECT_NE(rig.all_text().find("Nothing new: all 3 scores were already in your"), std::string::npos);
  rig.frame({press(toolkit::Key::Escape)});
  EXPECT_FALSE(app::record_of<library::LibraryState>(rig.state()).import_dialog);
  // The imported scores were matched by their hashes with those in the library, so they were
  // counted as unchanged and not added a second time.
  EXPECT_EQ(rig.library().manifest.scores.size(), 3u) << "nothing doubled";
}

TEST(LibraryArchive, TheImportDialogShowsEachPhaseAndIsHeldWhileImporting) {
  LibraryRig rig;
  rig.frame();
  namespace lib = client::library;
  // A reference to the optional in the library's record. Assigning to it opens the dialog in the
  // phase wanted, without an archive on disk, and after a click or a key it tells whether the
  // dialog has closed.
  auto& d = app::record_of<library::LibraryState>(rig.state()).import_dialog;
  // The annotation count is 4 in each preview made here, so has_annotations alone decides whether
  // "4 Annotation files" is painted.
  const auto preview = [](std::uint64_t scores, std::uint64_t setlists, bool annotations) {
    cl::ArchivePreview p;
    for (std::uint64_t i = 1; i <= scores; ++i) p.sample_titles.push_back("Piece " + std::to_string(i));
    p.score_count = scores;
    p.setlist_count = setlists;
    p.annotation_count = 4;
    p.has_annotations = annotations;
    return p;
  };
  // The preview lists five titles and counts the rest. With 7 scores, "Piece 1" to "Piece 5" are
  // shown, then "and 2 more". With exactly 5 there is no such line, which is the edge where "and 0
  // more" would appear.
  const struct {
    const char* what;
    lib::ArchiveImportPhase phase;
    std::vector<std::string> shown, hidden;
  } cases[] = {
      {"seven scores",
       preview(7, 1, false),
       {"7 Scores", "1 Setlist", "Piece 1", "Piece 5", "and 2 more", "Keep mine", "Take the archive's"},
       {"Piece 6", "4 Annotation files"}},
      {"five scores with their annotations",
       preview(5, 0, true),
       {"5 Scores", "0 Setlists", "4 Annotation files", "Piece 5"},
       {"and 0 more"}},
      {"reading", lib::ArchiveReading{}, {"Reading the library\u2026", "Cancel"}, {}},
      {"importing", lib::ArchiveImporting{}, {"Importing into your library\u2026"}, {"Cancel"}},
      {"failed",
       lib::ArchiveFailed{"This is not a Tolvarine library."},
       {"This is not a Tolvarine library.", "Close"},
       {}},
  };
  for (const auto& c : cases) {
    d = lib::ArchiveImportDialog{rig.dir / "Backup.tvlib", c.phase, false};
    rig.frame();
    rig.frame();
    EXPECT_TRUE(rig.has_text("Backup.tvlib")) << c.what;
    for (const auto& t : c.shown) EXPECT_TRUE(rig.has_text(t)) << c.what << ": " << t << " in " << rig.all_text();
    for (const auto& t : c.hidden) EXPECT_FALSE(rig.has_text(t)) << c.what << ": " << t;
  }
  // The round close button (34 across: a disc and its ring) leaves the
  // title row while importing, and comes back once the dialog may close.
  const auto close_circles = [&] {
    // Counts the circles of radius 17 in the whole frame, including those the library screen
    // behind the dialog may paint. For that reason the checks below compare with the count while
    // reading and do not expect a fixed number.
    int n = 0;
    for (const auto& s : rig.runner.context().shapes())
      if (const auto* c = std::get_if<toolkit::CircleShape>(&s.shape.kind); c && c->radius == 17) ++n;
    return n;
  };
  d = lib::ArchiveImportDialog{rig.dir / "Backup.tvlib", lib::ArchiveReading{}, false};
  rig.frame();
  const int reading = close_circles();
  EXPECT_GE(reading, 2);
  d->phase = lib::ArchiveImporting{};
  rig.frame();
  // Exactly the disc and the ring are gone, and nothing else of that size may change between the
  // two frames.
  EXPECT_EQ(close_circles(), reading - 2);
  d->phase = lib::ArchiveFailed{"This is not a Tolvarine library."};
  rig.frame();
  EXPECT_EQ(close_circles(), reading);

  // Nothing to import: the button does nothing; the choice is still taken.
  d = lib::ArchiveImportDialog{rig.dir / "Backup.tvlib", preview(0, 0, false), false};
  rig.frame();
  rig.frame();
  ASSERT_TRUE(rig.text_at("Import"));
  rig.click(nudge(*rig.text_at("Import")));
  // The click must neither close the dialog nor start an import. The phase is read only after the
  // dialog is known to be there still.
  ASSERT_TRUE(d);
  EXPECT_TRUE(std::holds_alternative<cl::ArchivePreview>(d->phase));
  // The archive's version is chosen first and the user's own after it, so the second click has to
  // undo the first.
  for (bool take : {true, false}) {
    rig.click(nudge(*rig.text_at(take ? "Take the archive's" : "Keep mine")));
    EXPECT_EQ(d->take_archive, take);
  }
  // While importing, Escape leaves the dialog; once done, it closes it.
  d->phase = lib::ArchiveImporting{};
  rig.frame({press(toolkit::Key::Escape)});
  ASSERT_TRUE(d) << "held while importing";
  // A summary with nothing set has no scores added, updated or unchanged, which gives the text
  // "Nothing was imported." and a dialog that Escape may close.
  d->phase = cl::ArchiveImportSummary{};
  rig.frame();
  EXPECT_TRUE(rig.has_text("Nothing was imported.")) << rig.all_text();
  rig.frame({press(toolkit::Key::Escape)});
  EXPECT_FALSE(d);
}

// After an import "View in Library" closes the window onto the library's
// scope, "Close" just closes it; neither is offered before the end.
TEST(LibraryArchive, TheFinishedImportShowsTheLibraryOrCloses) {
  namespace lib = client::library;
  for (const bool view : {true, false}) {
    SCOPED_TRACE(view);
    LibraryRig rig;
    rig.frame();
    auto& d = app::record_of<library::LibraryState>(rig.state()).import_dialog;
    // The scope starts on Recent so that both ways leave a trace: "View in Library" has to change
    // it and "Close" has to leave it.
    app::record_of<library::LibraryState>(rig.state()).screen.scope = lib::LibraryScope::Recent;
    d = lib::ArchiveImportDialog{rig.dir / "Backup.tvlib", cl::ArchiveImportSummary{}, false};
    rig.frame();
    rig.frame();
    // The window's own "Close", painted after the library screen's.
    std::optional<Point> button;
    // The loop does not stop at the first match. Each one overwrites the one before, so the last
    // painted text wins, and that is the one in the window on top.
    for (const auto& s : rig.runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind);
          t && t->text == (view ? "View in Library" : "Close"))
        button = t->pos;
    ASSERT_TRUE(button) << rig.all_text();
    rig.click(nudge(*button));
    EXPECT_FALSE(d);
    EXPECT_EQ(app::record_of<library::LibraryState>(rig.state()).screen.scope,
              view ? lib::LibraryScope::Library : lib::LibraryScope::Recent);
  }
}

// A name cut to its line is whole in its hover text; one that fits has none.
TEST(LibraryArchive, ACutNameIsWholeInItsHoverText) {
  const std::string long_name = "The whole library of the quartet from last spring.tvlib";
  for (const std::string& name : {std::string("Backup.tvlib"), long_name}) {
    client::ui::Response r;
    // The function runs anew for each frame and stores the label's response in `r`, so after a
    // frame `r` holds the rectangle the label was last given.
    client::ui::WidgetRig rig([&](toolkit::Context& c) { r = client::library::single_line_label(c, name, 11, {}); });
    // The narrow window is what cuts the long name. It has to be set before the first frame,
    // because the label is measured against the width it finds there.
    rig.window_size = {160, 200};
    rig.frame();
    const auto label = rig.shapes<toolkit::TextShape>();
    ASSERT_EQ(label.size(), 1u);
    const bool cut = name == long_name;
    EXPECT_EQ(label[0].text != name, cut) << label[0].text;
    EXPECT_EQ(label[0].text.ends_with("\u2026"), cut) << label[0].text;
    rig.move(client::ui::middle(r.rect));
    // The hover text appears only after the pointer has rested on the label for a while, so the
    // move is followed by a wait.
    rig.wait(1.0);
    std::string hover;
    // Hover text may be wrapped, with each line a shape of its own. The lines are joined with
    // spaces and must give the full name again.
    for (const auto& t : rig.shapes<toolkit::TextShape>())
      if (t.text != label[0].text) hover += (hover.empty() ? "" : " ") + t.text;
    EXPECT_EQ(hover, cut ? name : "");
  }
}

// The progress row: the toolkit's spinner, an arc as tall as an interactive
// row in the colour of the theme's widget text (so it shows on light and
// dark windows alike), and beside it the text at 13 points in the colour
// given, both on one centre line; it turns from frame to frame. The import
// dialog centres the row.
TEST(LibraryArchive, TheProgressRowSpinsInTheToolkitsColourBesideItsText) {
  namespace ui = client::ui;
  const std::string text = "Reading the library\u2026";
  const toolkit::Color given = toolkit::rgb(1, 2, 3);
  const struct {
    core::AppTheme theme;
    ui::PaletteRow spinner;
  } cases[] = {{core::AppTheme::SonataGold, ui::PaletteRow::BodyText},
               {core::AppTheme::IvoryWhite, ui::PaletteRow::BodyText},
               {core::AppTheme::DarkRosewood, ui::PaletteRow::StrongText}};
  for (const auto& c : cases) {
    client::ui::WidgetRig rig([&](toolkit::Context& ctx) { client::library::progress_row(ctx, text, given); });
    rig.theme(c.theme);
    rig.frame();
    const auto label = rig.shapes<toolkit::TextShape>();
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].text, text);
    EXPECT_FLOAT_EQ(label[0].size, 13);
    EXPECT_EQ(label[0].color, given);
    const auto arcs = rig.shapes<toolkit::PathShape>();
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].stroke.color, ui::palette(c.spinner, c.theme)) << static_cast<int>(c.theme);
    // An arc of radius 8 about the centre of an 18-point square, 8 left of
    // the text, on the text's centre line.
    const auto& pts = arcs[0].points;
    // The centre is worked out from the arc's first, middle and last point, as the centre of the
    // circle through all three. For (8,0), (0,8) and (-8,0) the determinant is 256 and each
    // squared length is 64, which gives the centre (0,0) and the radius 8.
    ASSERT_GE(pts.size(), 3u);
    const Point a = pts.front(), b = pts[pts.size() / 2], d = pts.back();
    const float det = 2 * (a.x * (b.y - d.y) + b.x * (d.y - a.y) + d.x * (a.y - b.y));
    // The determinant is close to 0 when the three points lie on one line or fall together. No
    // circle is defined then, and the divisions below would give useless numbers.
    ASSERT_GT(std::abs(det), 1e-3f);
    const auto sq = [](Point p) { return p.x * p.x + p.y * p.y; };
    const Point centre{(sq(a) * (b.y - d.y) + sq(b) * (d.y - a.y) + sq(d) * (a.y - b.y)) / det,
                       (sq(a) * (d.x - b.x) + sq(b) * (a.x - d.x) + sq(d) * (b.x - a.x)) / det};
    EXPECT_NEAR(std::hypot(a.x - centre.x, a.y - centre.y), ui::kSpinnerSize / 2 - 1, 0.05f);
    // From the left the row has the spinner's square, a gap of 8 and the text. With an 18-point
    // square, a text at x = 26 means that the spinner starts at 0 and has its centre at 9.
    const float spinner_left = label[0].pos.x - 8 - ui::kSpinnerSize;
    EXPECT_NEAR(centre.x, spinner_left + ui::kSpinnerSize / 2, 0.05f);
    EXPECT_NEAR(centre.y, label[0].pos.y + 13.0f / 2, 0.05f);
    // The width runs from the left edge of the spinner's square to the end of the text: 18 and 8
    // and the text's own width. The dialog centres the row by this number, so it must match what
    // is painted.
    EXPECT_NEAR(client::library::progress_row_width(text), label[0].pos.x + ui::text_width(text, 13) - spinner_left,
                0.01f);
    rig.frame();
    // `arcs` is kept from the frame before and still holds the old points. Equal points would mean
    // that the spinner stands still.
    EXPECT_NE(rig.shapes<toolkit::PathShape>().at(0).points, arcs[0].points) << "it turns";
  }
  // In the import dialog, centred in the dialog, itself centred on the
  // 1000-point screen.
  LibraryRig rig;
  rig.frame();
  app::record_of<library::LibraryState>(rig.state()).import_dialog = client::library::ArchiveImportDialog{
      rig.dir / "Backup.tvlib", client::library::ArchiveReading{}, false};
  rig.frame();
  rig.frame();
  const auto at = rig.text_at(text);
  ASSERT_TRUE(at);
  const float row_left = at->x - 8 - ui::kSpinnerSize;
  EXPECT_NEAR(row_left + client::library::progress_row_width(text) / 2, 500, 2);
}

TEST(LibraryArchive, TheExportDialogClosesWithoutExportingOnEscapeCancelAndItsCloseButton) {
  LibraryRig rig;
  rig.state().test_session = true;
  rig.frame();
  app::record_of<library::LibraryState>(rig.state()).test_export_path = rig.dir / "never";
  for (const char* way : {"Escape", "Cancel", "close button"}) {
    // Each way of closing starts from a dialog opened anew, since the one before has just been
    // closed.
    client::library::perform(rig.state(), rig.runner.context(), cl::library_action::ExportLibrary{});
    rig.frame();
    rig.frame();
    // The title row: "Export Library" at 17 points in the strong colour,
    // the round close button (34 across) at its end.
    std::optional<toolkit::TextShape> title;
    std::optional<Point> close;
    // Later shapes overwrite earlier ones here as well, so the title and the circle found are the
    // last ones painted, which belong to the dialog on top.
    for (const auto& shape : rig.runner.context().shapes()) {
      if (const auto* t = std::get_if<toolkit::TextShape>(&shape.shape.kind); t && t->text == "Export Library")
        title = *t;
      if (const auto* c = std::get_if<toolkit::CircleShape>(&shape.shape.kind); c && c->radius == 17) close = c->center;
    }
    ASSERT_TRUE(title && close) << way;
    EXPECT_EQ(title->size, 17);
    EXPECT_EQ(title->color, ui::palette(rig.runner.context(), ui::PaletteRow::StrongText));
    EXPECT_GT(close->x, title->pos.x + 300) << "at the row's end";
    // `way` is a plain character pointer. Comparing it with a string_view compares the letters,
    // where two pointers would compare only addresses.
    if (way == std::string_view("Escape")) rig.frame({press(toolkit::Key::Escape)});
    else if (way == std::string_view("Cancel")) rig.click(nudge(*rig.text_at("Cancel")));
    else rig.click(*close);
    EXPECT_FALSE(app::record_of<library::LibraryState>(rig.state()).export_dialog) << way;
  }
  EXPECT_FALSE(rig.status().starts_with("Exporting"));
  EXPECT_FALSE(fs::exists(rig.dir / "never.tvlib"));
}

// While an archive import runs the library is not exported: the dialog
// does not open, and an export chosen in a dialog opened before waits too.
TEST(LibraryArchive, NoExportWhileAnArchiveImports) {
  namespace lib = client::library;
  LibraryRig rig;
  rig.state().test_session = true;
  rig.frame();
  app::record_of<library::LibraryState>(rig.state()).test_export_path = rig.dir / "held";
  const std::string waiting = "One library is still being imported. Try again when it has finished.";
  // Putting a dialog in the importing phase here is enough to stand for a running import. No
  // archive is read, so the phase stays until the test changes it.
  auto& import = app::record_of<library::LibraryState>(rig.state()).import_dialog;
  import = lib::ArchiveImportDialog{rig.dir / "Backup.tvlib", lib::ArchiveImporting{}, false};
  lib::perform(rig.state(), rig.runner.context(), cl::library_action::ExportLibrary{});
  EXPECT_FALSE(app::record_of<library::LibraryState>(rig.state()).export_dialog);
  EXPECT_EQ(rig.status(), waiting);
  import.reset();
  // Both refusals give the same message. Without clearing it, the second check would be met by the
  // text left from the first.
  app::set_status_text(rig.state(), "");
  lib::perform(rig.state(), rig.runner.context(), cl::library_action::ExportLibrary{});
  ASSERT_TRUE(app::record_of<library::LibraryState>(rig.state()).export_dialog);
  import = lib::ArchiveImportDialog{rig.dir / "Backup.tvlib", lib::ArchiveImporting{}, false};
  // The choice is handed over directly, as if "Export" had been pressed in the dialog opened
  // before. The dialog closes all the same, and only the export is turned down.
  lib::finish_export_dialog(rig.state(), rig.runner.context(), lib::ExportChoice::Export);
  EXPECT_FALSE(app::record_of<library::LibraryState>(rig.state()).export_dialog);
  EXPECT_EQ(rig.status(), waiting);
  // A wrongly started export would not have to write its file at once. These frames give it the
  // chance to show before the file is looked for.
  for (int i = 0; i < 5; ++i) rig.frame();
  EXPECT_FALSE(fs::exists(rig.dir / "held.tvlib"));
}

TEST(LibraryOpen, PathsTheViewerOpensAreLeftToIt) {
  LibraryRig rig;
  EXPECT_FALSE(app::route_special_open(rig.state(), rig.dir / "a.tvlib")) << "no library before the first frame";
  rig.frame();
  // With the library running, these two are still turned down, so it is the kind of file that
  // decides now. Neither file exists, which shows that the answer comes from the path alone.
  EXPECT_FALSE(app::route_special_open(rig.state(), rig.dir / "score.pdf"));
  EXPECT_FALSE(app::route_special_open(rig.state(), rig.dir / "score.zelk"));
}

TEST(ScoreInfo, EditsSendOnlyTheFieldsTheUserChanged) {
  // The record as it was when editing began. edited_record compares the working copy with it to
  // find what the user changed, then puts just those fields on the library's current record, or
  // returns nothing when there are none.
  cl::ScoreRecord base;
  base.id = "s";
  base.title = "Old";
  base.tags = {"a"};
  base.confidence = cl::MetadataConfidence::Inferred;
  struct Case {
    const char* what;
    std::function<void(cl::ScoreRecord& library, cl::ScoreRecord& working)> change;
    std::function<void(const std::optional<cl::ScoreRecord>&)> check;
  };
  // A changed title also raises the confidence to UserVerified, unless the user set the
  // confidence, which is then kept. In the last case the tags are "a" in both base and working
  // copy, so they count as untouched and the library's "b" stays.
  const Case cases[] = {
      {"nothing changed", [](auto&, auto&) {}, [](const auto& r) { EXPECT_FALSE(r); }},
      {"a title typed", [](auto&, auto& w) { w.title = "New"; },
       [](const auto& r) {
         ASSERT_TRUE(r);
         EXPECT_EQ(r->title, "New");
         EXPECT_EQ(r->confidence, cl::MetadataConfidence::UserVerified);
       }},
      {"the details confirmed", [](auto&, auto& w) { w.confidence = cl::MetadataConfidence::High; },
       [](const auto& r) {
         ASSERT_TRUE(r);
         EXPECT_EQ(r->confidence, cl::MetadataConfidence::High) << "not forced to verified";
         EXPECT_EQ(r->title, "Old");
       }},
      {"a tag changed elsewhere meanwhile",
       [](auto& l, auto& w) {
         l.tags = {"b"};
         w.title = "New";
       },
       [](const auto& r) {
         ASSERT_TRUE(r);
         EXPECT_EQ(r->title, "New");
         EXPECT_EQ(r->tags, std::vector<std::string>{"b"}) << "the other change is kept";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh copies for each case, so that one case's changes do not reach the next.
    cl::ScoreRecord library = base, working = base;
    c.change(library, working);
    c.check(client::library::edited_record(library, base, working));
  }
  // Spaces around each entry are trimmed and empty entries dropped, while spaces within an entry
  // and the order stay. The four pieces here give two names and a "J. S." in three entries.
  EXPECT_EQ(client::library::split_list_text(" Bach, , J. S. ,Handel "),
            (std::vector<std::string>{"Bach", "J. S.", "Handel"}));
}

TEST(ScoreInfo, OpensFromItsRowSavesAnEditAndDeletesAfterConfirmation) {
  LibraryRig rig;
  rig.frame();
  rig.frame();
  const auto info = rig.text_at("Info");
  ASSERT_TRUE(info);
  rig.click(nudge(*info));
  ASSERT_TRUE(app::record_of<library::LibraryState>(rig.state()).screen.score_inspector);
  // Several rows have an "Info" button and the first one painted need not belong to the first
  // score, so the id is taken from the window that opened. It is copied because the window that
  // holds it is gone after the deletion.
  const std::string id = app::record_of<library::LibraryState>(rig.state()).screen.score_inspector->inspected_id;
  rig.frame();
  EXPECT_TRUE(rig.text_at("Delete from Library\u2026"));

  // A tag set elsewhere, then the user's new title: both stay.
  cl::find_score_record(rig.library().manifest, id)->tags = {"elsewhere"};
  cl::mark_library_changed(rig.library());
  rig.frame();
  // Stands for typing in the title field: only the window's working copy changes, and the next
  // frame carries the change over to the library.
  app::record_of<library::LibraryState>(rig.state()).screen.score_inspector->record.title = "Renamed";
  rig.frame();
  const cl::ScoreRecord* record = cl::find_score_record(rig.library().manifest, id);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->title, "Renamed");
  EXPECT_EQ(record->tags, std::vector<std::string>{"elsewhere"});
  EXPECT_EQ(record->confidence, cl::MetadataConfidence::UserVerified);
  cl::wait_for_library_saves(rig.library());
  EXPECT_TRUE(rig.library().dirty || fs::is_regular_file(rig.library_json()));

  rig.frame();
  // The first click deletes nothing. It makes "Confirm Delete" appear, and only a click on that
  // removes the score.
  rig.click(nudge(*rig.text_at("Delete from Library\u2026")));
  rig.frame();
  const auto confirm = rig.text_at("Confirm Delete");
  ASSERT_TRUE(confirm);
  rig.click(nudge(*confirm));
  // The score is looked up again by its id. The `record` pointer from above must not be used any
  // more, since the deletion changed the vector it leads into.
  EXPECT_FALSE(cl::find_score_record(rig.library().manifest, id)) << "removed";
  EXPECT_FALSE(app::record_of<library::LibraryState>(rig.state()).screen.score_inspector) << "the window closed";
  EXPECT_EQ(rig.library().manifest.scores.size(), cl::sample_score_table().size() - 1);
}

// A right-to-left title is shown in the Score Info window's field in display
// order, shaped, through the one bidi code; typed over, the new title is the
// score's, kept in reading order.
TEST(ScoreInfo, ARightToLeftTitleIsShownShapedAndRenamedByTyping) {
  const struct {
    const char* what;
    std::string title, typed;
  } cases[] = {
      {"arabic", "\u0627\u0644\u0639\u0631\u0628\u064a\u0629", "\u0633\u0644\u0627\u0645 2"},
      {"hebrew", "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd", "\u05d1\u05e8\u05d0\u05e9\u05d9\u05ea"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LibraryRig rig;
    rig.frame();
    cl::ScoreRecord& score = rig.library().manifest.scores.at(0);
    score.title = c.title;
    cl::mark_library_changed(rig.library());
    const std::string id = score.id;
    // The window is opened from the record after its title was changed, so its working copy starts
    // with the new title and the title does not count as an edit.
    app::record_of<library::LibraryState>(rig.state()).screen.score_inspector = client::library::inspect_score(score);
    rig.frame();
    rig.frame();
    // Just above the file's name, in the field, the title in display order.
    std::optional<Point> file;
    for (const auto& s : rig.runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text.starts_with("File: "))
        file = t->pos;
    ASSERT_TRUE(file) << rig.all_text();
    // The library behind the window may paint the same title in its table. Only texts within the
    // 40 points above the "File: " line are taken, which keeps the search to the window's own
    // field.
    const auto in_field = [&](const std::string& text) -> std::optional<Point> {
      for (const auto& s : rig.runner.context().shapes())
        if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind);
            t && t->text == text && t->pos.y > file->y - 40 && t->pos.y < file->y)
          return t->pos;
      return std::nullopt;
    };
    const std::string shown = client::ui::bidi_display_text(c.title).str();
    // The display form has to differ from the stored title, or the two checks below could not tell
    // display order from reading order.
    ASSERT_NE(shown, c.title);
    const auto field = in_field(shown);
    ASSERT_TRUE(field) << rig.all_text();
    EXPECT_FALSE(in_field(c.title)) << "never in reading order";

    // Renamed: the whole title selected and typed over.
    rig.click(nudge(*field));
    // Ctrl is given both with the key and as the modifier held during the frame. With the whole
    // title selected, the text event replaces it, where it would otherwise be added to the old
    // one.
    rig.frame({press(toolkit::Key::A, kCtrl)}, kCtrl);
    rig.frame({toolkit::TextEvent{c.typed}});
    rig.frame();
    rig.frame();
    const cl::ScoreRecord* record = cl::find_score_record(rig.library().manifest, id);
    ASSERT_TRUE(record);
    // The record gets the text just as it was typed, and only the painting turns it into display
    // order. Storing the display form would turn it around again at the next drawing.
    EXPECT_EQ(record->title, c.typed);
    EXPECT_TRUE(in_field(client::ui::bidi_display_text(c.typed).str())) << rig.all_text();
  }
}

TEST(LibraryTexts, ArchiveImportSummaries) {
  struct Case {
    cl::ArchiveImportSummary summary;
    std::string text;
  };
  // Builds a summary from one with nothing set, so that each case names just the fields that
  // matter to its text.
  auto with = [](auto f) {
    cl::ArchiveImportSummary s;
    f(s);
    return s;
  };
  // Unchanged scores are told with "Nothing new" when nothing else happened, and 1 has a wording
  // of its own. Otherwise the sentences come in order: what was added or updated, then what was
  // skipped, failed or kept aside. Kept files are mentioned without their names.
  const Case cases[] = {
      {{}, "Nothing was imported."},
      {with([](auto& s) { s.unchanged_scores = 1; }), "Nothing new: that score was already in your library."},
      {with([](auto& s) { s.unchanged_scores = 4; }), "Nothing new: all 4 scores were already in your library."},
      {with([](auto& s) {
         s.added = {"a", "b", "c"};
         s.added_setlists = 1;
         s.scores_skipped = 2;
       }),
       "Added 3 scores and 1 setlist. 2 scores were damaged and skipped."},
      {with([](auto& s) { s.annotations_failed = 1; }), "Nothing was imported. 1 annotation file could not be read."},
      {with([](auto& s) { s.updated_scores = 1; }), "Updated 1 score already in your library."},
      {with([](auto& s) {
         s.updated_scores = 2;
         s.kept_aside = {"a.zelk", "b.zelk"};
       }),
       "Updated 2 scores already in your library. Your replaced annotation files were kept beside them."},
  };
  for (const auto& c : cases) EXPECT_EQ(client::library::archive_import_summary_text(c.summary), c.text);
}

TEST(LibraryTexts, ExportSummariesAndCounts) {
  const auto summary = [](std::uint64_t scores, std::uint64_t setlists, std::uint64_t annotations,
                          std::size_t skipped) {
    cl::ArchiveExportSummary s;
    s.score_count = scores;
    s.setlist_count = setlists;
    s.annotation_count = annotations;
    // The same entry is repeated as often as asked, since the text tells only how many scores were
    // left out and not which.
    s.skipped.assign(skipped, {"A", "missing"});
    return s;
  };
  // Setlists and annotation files are left out when there are none, but the scores are told even
  // at 0. Two parts are joined with "and", three with a comma and "and", and each count picks its
  // own singular or plural.
  const struct {
    cl::ArchiveExportSummary summary;
    std::string text;
  } cases[] = {
      {summary(1, 0, 0, 0), "Exported 1 score."},
      {summary(0, 0, 0, 0), "Exported 0 scores."},
      {summary(12, 2, 12, 0), "Exported 12 scores, 2 setlists and 12 annotation files."},
      {summary(1, 1, 0, 0), "Exported 1 score and 1 setlist."},
      {summary(2, 0, 1, 0), "Exported 2 scores and 1 annotation file."},
      {summary(3, 0, 0, 1), "Exported 3 scores. 1 score could not be read and was left out."},
      {summary(1, 2, 5, 2),
       "Exported 1 score, 2 setlists and 5 annotation files. 2 scores could not be read and were left out."},
  };
  for (const auto& c : cases) EXPECT_EQ(client::library::export_summary_text(c.summary), c.text);
  cl::UserLibraryManifest m = cl::new_user_library_manifest("k");
  // Two blank scores with one of them missing: the missing one is taken off the first number, so
  // it reads "1 score" and "1 file missing". With nothing missing that part is dropped, as in "3
  // scores · 0 setlists".
  m.scores.resize(2);
  m.scores[1].missing = true;
  EXPECT_EQ(client::library::counts_text(m), "1 score \u00b7 1 file missing \u00b7 0 setlists");
  EXPECT_EQ(client::library::show_more_label(48, 130), "Show more (48 of 130)");
  // A limit of 0 still shows a full page, so 48 scores all appear. A limit above the number of
  // scores gives the number itself, here 60 for 96.
  EXPECT_EQ(client::library::shown_rows(48, 0), 48u);
  EXPECT_EQ(client::library::shown_rows(60, 96), 60u);
}

}  // namespace
}  // namespace tolvarine::client::library
