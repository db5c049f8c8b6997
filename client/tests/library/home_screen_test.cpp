// The home screen: a fresh profile lands on the dashboard with the sample
// scores as starter tiles in the library card, their first pages arriving
// from the thumbnail worker, and as library cards a tab away; a score opens
// from a card and closing it comes
// back home with the score first among the recent tiles. The library card's
// scope tabs choose the recent tiles, the library or the rooms. The grid pages 48
// cards at a time however large the library, a card's Info pill opens its
// inspector and its right-click menu offers what it should; and the small
// rules of the tiles, the cards and the reveal.
#include <imgui_internal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/library/grid.hpp"
#include "tolvarine/client/library/home_screen.hpp"
#include "tolvarine/client/library/library.hpp"
#include "tolvarine/client/library/model.hpp"
#include "tolvarine/client/library/panel.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/library/thumbnails.hpp"
#include "tolvarine/client/preferences/state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/room_link/room_form.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/dashboard_rooms.hpp"
#include "tolvarine/client/rooms/rooms_view.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/library/browse.hpp"
#include "tolvarine/core/library/starter_order.hpp"
#include "tolvarine/core/library/worker/controller.hpp"
#include "tolvarine/core/library/worker/samples.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "ui/widget_rig.hpp"

namespace tolvarine::client::library {
namespace {

using namespace frame;
namespace fs = std::filesystem;
namespace cl = core::library;
namespace lib = client::library;

struct HomeRig : FrameRig {
  fs::path dir;
  // What must live as long as the rig (a fake worker's ends).
  std::vector<std::shared_ptr<void>> keep;
  explicit HomeRig(Rect screen = {0, 0, 1200, 1400}) : FrameRig(screen) {
    dir = fs::temp_directory_path() / ("tolvarine-home-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    state().history.path = dir / "history.json";
    state().document.source = app::NoDocument{};
  }
  ~HomeRig() {
    app::record_of<library::LibraryState>(state()).controller.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  cl::LibraryController& library() { return *app::record_of<library::LibraryState>(state()).controller; }
  // The library card's Library scope, for the tests of its cards (the card
  // opens on the recent scores).
  void show_library_scope() {
    app::record_of<library::LibraryState>(state()).screen.scope = lib::LibraryScope::Library;
  }
  // Frames until the sections have come in and taken their places (the
  // dashboard's reveal, the cards sized from the frame before).
  void settle() { ASSERT_TRUE(frames_until_settled()); }
  std::size_t count_text(const std::string& t) {
    const auto all = texts();
    return static_cast<std::size_t>(std::count(all.begin(), all.end(), t));
  }
  std::size_t count_prefix(const std::string& prefix) {
    std::size_t n = 0;
    for (const auto& t : texts()) n += t.starts_with(prefix) ? 1 : 0;
    return n;
  }
  std::size_t textured_meshes() {
    std::size_t n = 0;
    for (const auto& s : runner.context().shapes())
      if (const auto* m = std::get_if<toolkit::MeshShape>(&s.shape.kind); m && m->texture != nullptr) {
        const auto* info = runner.context().textures().find(m->texture);
        n += info != nullptr && info->name.starts_with("library_thumb_") ? 1 : 0;
      }
    return n;
  }
  // The last place the text was painted (the card rather than a tile).
  std::string all_text() {
    std::string out;
    for (const auto& t : texts()) out += t + " ";
    return out;
  }
  std::optional<Point> last_text_at(const std::string& text) {
    std::optional<Point> out;
    for (const auto& s : runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text == text) out = t->pos;
    return out;
  }
};

TEST(HomeScreen, AFreshProfileSeesTheSampleScoresOpensOneAndComesBackHome) {
  HomeRig rig;
  const auto samples = cl::sample_score_table();
  // The first frame that shows the samples' cards: their first pages are
  // still on their way (after that the worker may finish at any frame).
  ASSERT_TRUE(rig.frames_until([&] {
    for (const auto& s : samples)
      if (rig.count_prefix(std::string(s.title).substr(0, 8)) != 1) return false;
    return true;
  }));
  const std::size_t first_textured = rig.textured_meshes();
  rig.settle();
  ASSERT_TRUE(app::record_of<library::LibraryState>(rig.state()).controller);
  EXPECT_FALSE(app::record_of<library::LibraryState>(rig.state()).screen_open)
      << "the dashboard, not the library screen";
  EXPECT_TRUE(rig.text_at("Welcome to Tolvarine"));
  const toolkit::Texture* logo = lib::dashboard_logo(rig.runner.context());
  ASSERT_TRUE(logo) << "the window icon decodes";
  EXPECT_EQ(lib::dashboard_logo(rig.runner.context()), logo) << "decoded once";
  EXPECT_TRUE(rig.text_at("Score library"));
  // The library card opens on the recent scores: nothing opened yet, so the
  // samples are the starter tiles.
  EXPECT_EQ(app::record_of<library::LibraryState>(rig.state()).screen.scope, lib::LibraryScope::Recent);
  EXPECT_TRUE(rig.text_at("Starter scores"));
  EXPECT_FALSE(rig.text_at("The scores you open show here."));
  for (const auto& s : samples)
    EXPECT_EQ(rig.count_prefix(std::string(s.title).substr(0, 8)), 1u) << s.title << ": a tile";

  // The first pages come from the worker and the PNG cache, never awaited.
  EXPECT_LT(first_textured, samples.size()) << "the first frames show placeholders";
  ASSERT_TRUE(rig.frames_until([&] { return rig.textured_meshes() == samples.size(); })) << rig.textured_meshes();
  const fs::path thumbs = lib::find_thumbnails(rig.runner.context())->cache.queue.folder();
  std::size_t pngs = 0;
  for (const auto& e : fs::directory_iterator(thumbs)) pngs += e.path().extension() == ".png" ? 1 : 0;
  EXPECT_EQ(pngs, samples.size()) << "each first page kept as PNG";

  // The library is a tab away, with a card for each sample.
  const auto first_library_tab = rig.text_at("Library");
  ASSERT_TRUE(first_library_tab);
  rig.click(nudge(*first_library_tab));
  rig.frame();
  EXPECT_EQ(app::record_of<library::LibraryState>(rig.state()).screen.scope, lib::LibraryScope::Library);
  EXPECT_FALSE(rig.text_at("Starter scores"));
  EXPECT_TRUE(rig.text_at("+ Add Score"));
  for (const auto& s : samples)
    EXPECT_EQ(rig.count_prefix(std::string(s.title).substr(0, 8)), 1u) << s.title << ": a card";

  // Open the second sample from its library card.
  const std::string title(samples[1].title);
  const auto card = rig.last_text_at(title);
  ASSERT_TRUE(card);
  rig.click(nudge(*card));
  ASSERT_TRUE(app::is_local(rig.state().document));
  EXPECT_EQ(rig.state().document.path.filename(), fs::path(std::string(samples[1].file_name)));
  rig.frame();
  EXPECT_FALSE(rig.text_at("Welcome to Tolvarine")) << "the score replaces the home screen";

  // Back home: the score leads the recent tiles, with its Resume badge.
  ASSERT_TRUE(registry::run_command("close score", rig.state(), rig.runner.context()));
  EXPECT_TRUE(std::holds_alternative<app::NoDocument>(rig.state().document.source));
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.text_at("Welcome to Tolvarine"));
  const auto recent_tab = rig.text_at("Recent");
  ASSERT_TRUE(recent_tab);
  rig.click(nudge(*recent_tab));
  rig.frame();
  EXPECT_TRUE(rig.text_at("Recently opened"));
  EXPECT_FALSE(rig.text_at("Starter scores"));
  EXPECT_EQ(rig.count_text("Resume"), 1u);
  const auto recent = lib::recently_opened(rig.library().manifest);
  ASSERT_EQ(recent.size(), 1u);
  EXPECT_EQ(recent[0]->title, title);

  // Its tile opens it again; the tile's place is kept for the screen.
  const auto tile = rig.text_at(title);
  ASSERT_TRUE(tile);
  EXPECT_EQ(rig.count_text(title), 1u) << "the tile, and no card in this scope";
  EXPECT_TRUE(
      rig.runner.context().memory().find<Rect>(ImHashStr(("library_recent_tile_rect" + recent[0]->id).c_str())));
  rig.click(nudge(*tile));
  ASSERT_TRUE(app::is_local(rig.state().document));
  EXPECT_EQ(rig.state().document.path.filename(), fs::path(std::string(samples[1].file_name)));
  ASSERT_TRUE(registry::run_command("close score", rig.state(), rig.runner.context()));
  rig.frame();
  rig.frame();

  // The library is a tab away.
  const auto library_tab = rig.text_at("Library");
  ASSERT_TRUE(library_tab);
  rig.click(nudge(*library_tab));
  rig.frame();
  EXPECT_TRUE(rig.text_at("+ Add Score"));
  EXPECT_FALSE(rig.text_at("Close")) << "the library card is not closed";
  EXPECT_FALSE(app::record_of<library::LibraryState>(rig.state()).screen_open);
}

// A user who plays the guitar is offered the guitar's sample, as a card
// and as a starter tile, and not the others.
TEST(HomeScreen, TheStarterScoresAreThoseOfTheInstrumentsPlayed) {
  HomeRig rig;
  rig.state().history.config.instrument_profile = {core::InstrumentKind::Guitar};
  const auto samples = cl::sample_score_table();
  const auto shown = [&](std::size_t i) { return rig.count_prefix(std::string(samples[i].title).substr(0, 8)); };
  for (const auto scope : {lib::LibraryScope::Library, lib::LibraryScope::Recent}) {
    app::record_of<library::LibraryState>(rig.state()).screen.scope = scope;
    ASSERT_TRUE(rig.frames_until([&] { return shown(1) == 1; })) << rig.all_text();
    rig.settle();
    EXPECT_EQ(rig.text_at("Starter scores").has_value(), scope == lib::LibraryScope::Recent);
    EXPECT_EQ(shown(0), 0u) << samples[0].title;
    EXPECT_EQ(shown(2), 0u) << samples[2].title;
  }
}

// The library card's Library scope: a search of spaces leaves the kind's
// view, a real search shows the results instead; "Reset Sample Scores…"
// asks first, in the frame it was chosen.
TEST(HomeScreen, TheLibraryCardsScopes) {
  HomeRig rig;
  rig.show_library_scope();
  rig.settle();
  auto& screen = app::record_of<library::LibraryState>(rig.state()).screen;
  const std::string first(cl::sample_score_table()[0].title);
  screen.search_text = "   ";
  rig.frame();
  EXPECT_EQ(rig.count_text(first), 1u) << "the card of All Scores";
  EXPECT_FALSE(rig.text_at("Show more (48 of 3)"));
  screen.search_text = "zzzz-nothing";
  rig.frame();
  EXPECT_EQ(rig.count_text(first), 0u) << rig.all_text();
  screen.search_text.clear();
  rig.frame();

  // The reset of the samples is asked for, not done.
  const auto menu = rig.text_at("Import / Export");
  ASSERT_TRUE(menu);
  rig.click(nudge(*menu));
  rig.frame();
  const auto reset = rig.text_at("Reset Sample Scores\u2026");
  ASSERT_TRUE(reset) << rig.all_text();
  rig.click(nudge(*reset));
  EXPECT_TRUE(screen.confirm_sample_reset);
  EXPECT_TRUE(rig.text_at("Write the sample scores again as they shipped?")) << "in the same frame";
}

// The Recent scope of a library nothing was opened from: the tiles of the
// samples whose file is there, in the order of the instruments played; the
// user's own scores and a sample whose file is gone have none.
TEST(HomeScreen, TheLibraryCardsRecentScopeShowsThePresentSamples) {
  HomeRig rig;
  rig.frame();
  auto& m = rig.library().manifest;
  const auto samples = cl::sample_score_table();
  ASSERT_EQ(m.scores.size(), samples.size());
  cl::ScoreRecord own = m.scores[0];
  own.id = "own-score";
  own.title = "Own Etude";
  own.is_sample = false;
  own.sha256_hash = "own";
  m.scores.push_back(own);
  const auto gone = std::find_if(m.scores.begin(), m.scores.end(),
                                 [&](const cl::ScoreRecord& s) { return s.title == samples[2].title; });
  ASSERT_NE(gone, m.scores.end());
  gone->missing = true;
  cl::mark_library_changed(rig.library());
  app::record_of<library::LibraryState>(rig.state()).screen.scope = lib::LibraryScope::Recent;
  rig.settle();
  EXPECT_TRUE(rig.text_at("Starter scores")) << rig.all_text();
  std::set<std::string> tiles;
  for (const auto& s : m.scores)
    if (rig.count_prefix(s.title.substr(0, 8)) == 1) tiles.insert(s.title);
  EXPECT_EQ(tiles, (std::set<std::string>{std::string(samples[0].title), std::string(samples[1].title)}));
  EXPECT_EQ(rig.count_text("Own Etude"), 0u) << "no tile for the user's own score";
  EXPECT_EQ(rig.count_prefix(std::string(samples[2].title).substr(0, 8)), 0u) << "no tile for the missing file";
  EXPECT_FALSE(rig.text_at("+ Add Score")) << "the Library scope's header is not drawn";
}

// The Rooms tab of the library card opens the library screen, where the
// rooms view is drawn; closed again, the card is back on the scope it opens
// on, the recent scores.
TEST(HomeScreen, TheLibraryCardsRoomsTabOpensTheLibraryScreen) {
  HomeRig rig;
  rig.settle();
  auto& lib_state = app::record_of<library::LibraryState>(rig.state());
  const auto rooms = rig.text_at("Rooms");
  ASSERT_TRUE(rooms);
  rig.click(nudge(*rooms));
  rig.frame();
  EXPECT_TRUE(lib_state.screen_open);
  EXPECT_EQ(lib_state.screen.scope, lib::LibraryScope::Rooms);
  const auto close = rig.text_at("Close");
  ASSERT_TRUE(close) << "the library screen, which can be closed: " << rig.all_text();
  EXPECT_FALSE(rig.text_at("Welcome to Tolvarine")) << "the dashboard is not drawn under it";
  rig.click(nudge(*close));
  rig.frame();
  rig.frame();
  EXPECT_FALSE(lib_state.screen_open);
  EXPECT_EQ(lib_state.screen.scope, lib::LibraryScope::Recent);
  EXPECT_TRUE(rig.text_at("Welcome to Tolvarine"));
  EXPECT_TRUE(rig.text_at("Starter scores")) << "the card shows the recent scores again";
  EXPECT_FALSE(rig.text_at("+ Add Score"));
  EXPECT_FALSE(rig.text_at("Close"));
  EXPECT_FALSE(lib_state.screen_open) << "and does not open the screen again";
}

// "Cancel" on the sample reset's question resets nothing and takes the
// question away; "Reset Sample Scores" puts back the sample that was removed.
TEST(HomeScreen, TheSampleResetsQuestionCancelsOrResets) {
  HomeRig rig;
  rig.settle();
  auto& screen = app::record_of<library::LibraryState>(rig.state()).screen;
  auto& scores = rig.library().manifest.scores;
  const std::string question = "Write the sample scores again as they shipped?";
  scores.erase(scores.begin());
  cl::mark_library_changed(rig.library());
  for (const char* answer : {"Cancel", "Reset Sample Scores"}) {
    screen.confirm_sample_reset = true;
    rig.frame();
    ASSERT_TRUE(rig.text_at(question));
    const auto button = rig.last_text_at(answer);
    ASSERT_TRUE(button) << answer;
    rig.click(nudge(*button));
    rig.frame();
    EXPECT_FALSE(screen.confirm_sample_reset) << answer;
    EXPECT_FALSE(rig.text_at(question)) << answer;
    EXPECT_EQ(scores.size(), std::string_view(answer) == "Cancel" ? 2u : 3u) << answer;
  }
}

// While the worker indexes, the title line of the library card and of the
// library screen (one routine) says what it is at; no more once answered.
TEST(HomeScreen, TheTitleLineShowsWhatIsBeingIndexed) {
  HomeRig rig;
  rig.settle();
  auto [requests, waiting] = base::make_channel<cl::LibraryRequest>();
  auto [answers, results] = base::make_channel<cl::LibraryResult>();
  rig.library().worker = cl::LibraryWorkerLink{std::move(requests), std::move(results), 0, {}, {}};
  ASSERT_TRUE(cl::send_library_request(rig.library(), rig.dir / "Nocturne.pdf", std::nullopt));
  ASSERT_TRUE(cl::send_library_request(rig.library(), rig.dir / "Air.pdf", std::nullopt));
  const std::string line = "3 scores \u00b7 0 setlists \u00b7 indexing Nocturne.pdf and 1 more\u2026";
  for (const bool screen : {false, true}) {
    app::record_of<library::LibraryState>(rig.state()).screen_open = screen;
    rig.frame();
    EXPECT_TRUE(rig.text_at(line)) << screen << ": " << rig.all_text();
  }
  for (const char* name : {"Nocturne.pdf", "Air.pdf"})
    ASSERT_TRUE(answers.send(cl::ScoreFileRead{rig.dir / name, std::nullopt, tl::unexpected(std::string("no"))}));
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.text_at("3 scores \u00b7 0 setlists")) << rig.all_text();
}

// On a narrow and a medium page the library card's rows (the title line,
// the header's buttons and menus, the new library's form, the questions,
// the search row and its chips) stay inside the card, going on to new
// lines where they must.
TEST(HomeScreen, TheLibraryCardsRowsStayInsideItOnNarrowAndMediumPages) {
  struct Case {
    const char* what;
    std::function<void(HomeRig&)> set;
  };
  const Case cases[] = {
      {"the header", [](HomeRig&) {}},
      {"the new library's form",
       [](HomeRig& r) { app::record_of<library::LibraryState>(r.state()).screen.choices.creating_library = true; }},
      {"the reset question",
       [](HomeRig& r) { app::record_of<library::LibraryState>(r.state()).screen.confirm_sample_reset = true; }},
      {"the removal question",
       [](HomeRig& r) {
         app::record_of<library::LibraryState>(r.state()).screen.pending_removal = r.library().manifest.scores[0].id;
       }},
      {"a search", [](HomeRig& r) { app::record_of<library::LibraryState>(r.state()).screen.search_text = "a"; }},
      {"the indexing status",
       [](HomeRig& r) {
         auto [requests, waiting] = base::make_channel<cl::LibraryRequest>();
         auto [answers, results] = base::make_channel<cl::LibraryResult>();
         r.library().worker = cl::LibraryWorkerLink{std::move(requests), std::move(results), 0, {}, {}};
         r.keep.emplace_back(std::make_shared<base::Receiver<cl::LibraryRequest>>(std::move(waiting)));
         r.keep.emplace_back(std::make_shared<base::Sender<cl::LibraryResult>>(std::move(answers)));
         for (const char* name : {"Sonata in C major, first movement.pdf", "b.pdf", "c.pdf"})
           ASSERT_TRUE(cl::send_library_request(r.library(), r.dir / name, std::nullopt));
       }},
  };
  // Pages with a column 560 and 760 points wide.
  for (const float page : {700.0f, 1000.0f}) {
    const float width = lib::dashboard_page_layout(page - 48).width;
    for (const Case& c : cases) {
      HomeRig rig({0, 0, page, 2400});
      rig.show_library_scope();
      rig.frame();
      c.set(rig);
      rig.settle();
      const auto title = rig.text_at("Score library");
      ASSERT_TRUE(title) << c.what;
      // The library card: the narrowest card outline around its title as
      // wide as the column.
      std::optional<Rect> card;
      for (const auto& s : rig.runner.context().shapes())
        if (const auto* group = std::get_if<toolkit::CompositeShape>(&s.shape.kind); group && !group->shapes.empty())
          if (const auto* r = std::get_if<toolkit::RectShape>(&group->shapes.back().kind);
              r && r->rect.contains(*title) && r->rect.width() >= width - 1 &&
              (!card || r->rect.width() < card->width()))
            card = r->rect;
      ASSERT_TRUE(card) << c.what;
      EXPECT_NEAR(card->width(), width, 1) << c.what;
      int checked = 0;
      for (const auto& s : rig.runner.context().shapes()) {
        const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind);
        if (!t || t->pos.y < card->top || t->pos.y > card->bottom) continue;
        EXPECT_GE(t->pos.x, card->left) << width << ", " << c.what << ": " << t->text;
        EXPECT_LE(t->pos.x + client::ui::text_extent(t->text, t->size).x, card->right)
            << width << ", " << c.what << ": " << t->text;
        ++checked;
      }
      EXPECT_GT(checked, 10) << c.what;
    }
  }
}

TEST(HomeScreen, TenThousandScoresDrawOnePageOfCards) {
  HomeRig rig({0, 0, 1200, 3200});
  rig.show_library_scope();
  rig.frame();
  auto& m = rig.library().manifest;
  const cl::ScoreRecord model = m.scores[0];
  for (int i = 0; i < 10000; ++i) {
    cl::ScoreRecord s = model;
    s.id = "many-" + std::to_string(i);
    s.title = "Etude " + std::to_string(i + 1);
    s.is_sample = false;
    s.sha256_hash = "b";  // no picture to make
    m.scores.push_back(std::move(s));
  }
  cl::mark_library_changed(rig.library());
  rig.settle();
  // The samples first, then by title "Etude 1" to "Etude 45" fill the page.
  EXPECT_EQ(rig.count_prefix("Etude "), 45u);
  EXPECT_EQ(rig.count_prefix("Capricho"), 1u) << "its card";
  const std::string more = "Show more (48 of 10003)";
  const auto button = rig.text_at(more);
  ASSERT_TRUE(button);
  rig.click(nudge(*button));
  EXPECT_EQ(app::record_of<library::LibraryState>(rig.state()).screen.grid_limit, 96u);
  rig.frame();
  EXPECT_GT(rig.count_prefix("Etude "), 45u) << "a second page below the first";
  EXPECT_LE(rig.count_prefix("Etude "), 96u);
}

// Of twelve scores opened, the Recent scope shows the eight opened last.
TEST(HomeScreen, TheRecentScopeShowsTheEightOpenedLast) {
  HomeRig rig({0, 0, 1200, 3200});
  rig.frame();
  auto& m = rig.library().manifest;
  const cl::ScoreRecord model = m.scores[0];
  for (int i = 1; i <= 12; ++i) {
    cl::ScoreRecord s = model;
    s.id = "opened-" + std::to_string(i);
    s.title = "Opened " + std::to_string(i);
    s.is_sample = false;
    s.sha256_hash = "b";  // no picture to make
    s.last_opened = 1000 + static_cast<std::uint64_t>(i);
    m.scores.push_back(std::move(s));
  }
  cl::mark_library_changed(rig.library());
  app::record_of<library::LibraryState>(rig.state()).screen.scope = lib::LibraryScope::Recent;
  rig.settle();
  EXPECT_TRUE(rig.text_at("Recently opened"));
  EXPECT_EQ(rig.count_prefix("Opened "), 8u) << rig.all_text();
  EXPECT_TRUE(rig.text_at("Opened 12")) << "the latest first";
  EXPECT_TRUE(rig.text_at("Opened 5"));
  EXPECT_FALSE(rig.text_at("Opened 4"));
}

TEST(HomeScreen, TheInfoPillOpensTheInspectorAndTheMenuOffersTheCardsEntries) {
  HomeRig rig;
  rig.show_library_scope();
  rig.settle();
  const auto info = rig.last_text_at("Info");
  ASSERT_TRUE(info);
  // The pills sit right to left along the card's bottom: "Info" rightmost,
  // past the title block beside the thumbnail.
  const auto title_at = rig.last_text_at(std::string(cl::sample_score_table()[0].title));
  ASSERT_TRUE(title_at);
  EXPECT_GT(info->x, title_at->x + 100);
  rig.click(nudge(*info));
  ASSERT_TRUE(app::record_of<library::LibraryState>(rig.state()).screen.score_inspector)
      << "the pill opens the inspector";
  EXPECT_TRUE(std::holds_alternative<app::NoDocument>(rig.state().document.source)) << "and not the score";
  app::record_of<library::LibraryState>(rig.state()).screen.score_inspector.reset();
  rig.settle();

  const std::string title(cl::sample_score_table()[0].title);
  const auto card = rig.last_text_at(title);
  ASSERT_TRUE(card);
  rig.click(nudge(*card), toolkit::PointerButton::Secondary);
  rig.frame();
  for (const char* entry :
       {"Open score", "Info\u2026", "Show in folder", "Export to forScore (CSV)\u2026", "Remove from library\u2026"})
    EXPECT_TRUE(rig.text_at(entry)) << entry;
  EXPECT_FALSE(rig.text_at("Add to setlist")) << "no setlists yet";
  EXPECT_FALSE(rig.text_at("Copy to Room")) << "no room to copy to";
  const auto remove = rig.text_at("Remove from library\u2026");
  ASSERT_TRUE(remove);
  rig.click(nudge(*remove));
  ASSERT_TRUE(app::record_of<library::LibraryState>(rig.state()).screen.pending_removal);
  EXPECT_EQ(rig.library().manifest.scores.size(), 3u) << "removal waits for its confirmation";
  rig.frame();
  const std::string question = "Remove \u201c" + title +
                               "\u201d from library? Annotations and local files on disk will not be deleted.";
  EXPECT_NE(rig.all_text().find(question), std::string::npos) << rig.all_text();
  // Cancel keeps the score; Confirm Delete removes it from the library only.
  const auto cancel = rig.text_at("Cancel");
  ASSERT_TRUE(cancel);
  rig.click(nudge(*cancel));
  EXPECT_FALSE(app::record_of<library::LibraryState>(rig.state()).screen.pending_removal);
  EXPECT_EQ(rig.library().manifest.scores.size(), 3u);
  const auto it = std::find_if(rig.library().manifest.scores.begin(), rig.library().manifest.scores.end(),
                               [&](const cl::ScoreRecord& s) { return s.title == title; });
  ASSERT_NE(it, rig.library().manifest.scores.end());
  const fs::path file = it->file_path;
  app::record_of<library::LibraryState>(rig.state()).screen.pending_removal = it->id;
  rig.frame();
  const auto confirm = rig.text_at("Confirm Delete");
  ASSERT_TRUE(confirm);
  rig.click(nudge(*confirm));
  EXPECT_EQ(rig.library().manifest.scores.size(), 2u);
  EXPECT_TRUE(fs::exists(file)) << "the file stays on disk";
  rig.frame();
  EXPECT_FALSE(rig.text_at("Confirm Delete"));
}

// The card menu's "Add to setlist" row keeps its label while the pointer
// opens its submenu of setlists beside it.
TEST(HomeScreen, TheAddToSetlistRowKeepsItsLabelWithItsSubmenuOpen) {
  HomeRig rig;
  rig.show_library_scope();
  rig.settle();
  cl::SetlistRecord set;
  set.id = "sunday";
  set.name = "Sunday service";
  rig.library().manifest.setlists.push_back(set);
  cl::mark_library_changed(rig.library());
  rig.settle();
  const auto card = rig.last_text_at(std::string(cl::sample_score_table()[0].title));
  ASSERT_TRUE(card);
  rig.click(nudge(*card), toolkit::PointerButton::Secondary);
  rig.frame();
  const auto row = rig.text_at("Add to setlist");
  ASSERT_TRUE(row);
  for (int i = 0; i < 4; ++i) rig.frame({toolkit::PointerMoved{nudge(*row)}});
  ASSERT_TRUE(rig.text_at("Sunday service")) << "the submenu is open";
  const auto& context = rig.runner.context();
  const toolkit::PaintedShape* label = nullptr;
  for (const auto& s : context.shapes())
    if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text == "Add to setlist") label = &s;
  ASSERT_TRUE(label);
  const auto& t = std::get<toolkit::TextShape>(label->shape.kind);
  const auto box = context.lay_out_text(t.text, t.size).layout;
  EXPECT_GE(t.pos.x, label->clip.left);
  EXPECT_LE(t.pos.x + box.width(), label->clip.right + 1);
  EXPECT_GE(t.pos.y, label->clip.top);
  EXPECT_LE(t.pos.y + box.height(), label->clip.bottom + 1);
}

TEST(HomeScreen, OnlyDetectedDetailsCarryTheStar) {
  HomeRig rig;
  rig.show_library_scope();
  rig.frame();
  auto& scores = rig.library().manifest.scores;
  ASSERT_EQ(scores.size(), 3u);
  const cl::MetadataConfidence kinds[] = {cl::MetadataConfidence::High, cl::MetadataConfidence::Uncertain,
                                          cl::MetadataConfidence::UserVerified};
  for (std::size_t i = 0; i < 3; ++i) scores[i].confidence = kinds[i];
  cl::mark_library_changed(rig.library());
  rig.settle();
  auto stars = [&] {
    std::size_t n = 0;
    for (const auto& s : rig.runner.context().shapes())
      // The badge's star: a pentagon (and its five tips) in the accent at alpha 200.
      if (const auto* p = std::get_if<toolkit::PathShape>(&s.shape.kind);
          p && p->closed && p->points.size() == 5 && p->fill.a == 200)
        ++n;
    return n;
  };
  EXPECT_EQ(stars(), 1u);
  scores[1].confidence = cl::MetadataConfidence::Inferred;
  cl::mark_library_changed(rig.library());
  rig.frame();
  EXPECT_EQ(stars(), 2u);
}

// An empty library: its Library scope says how to fill it; the recent
// scores, with no sample to start from, say what will show there.
TEST(HomeScreen, AnEmptyLibrarySaysHowToFillIt) {
  const struct {
    lib::LibraryScope scope;
    const char* text;
  } cases[] = {
      {lib::LibraryScope::Library,
       "Your library is empty. Add scores, link a folder, or open a PDF: every score you open is kept here."},
      {lib::LibraryScope::Recent, "The scores you open show here."},
  };
  for (const auto& c : cases) {
    HomeRig rig;
    app::record_of<library::LibraryState>(rig.state()).screen.scope = c.scope;
    rig.frame();
    rig.library().manifest.scores.clear();
    cl::mark_library_changed(rig.library());
    rig.settle();
    EXPECT_TRUE(rig.text_at(c.text)) << rig.all_text();
    EXPECT_FALSE(rig.text_at("Starter scores"));
  }
}

TEST(HomeScreen, TheDashboardHasItsFaintRosetteInTheTopRightCorner) {
  HomeRig rig({0, 0, 1200, 1400});
  rig.settle();
  const float size = lib::dashboard_ornament_size(1200);
  std::optional<toolkit::CircleShape> outer;
  for (const auto& s : rig.runner.context().shapes())
    if (const auto* c = std::get_if<toolkit::CircleShape>(&s.shape.kind); c && c->radius == size) outer = *c;
  ASSERT_TRUE(outer) << "the rosette's outer ring";
  EXPECT_NEAR(outer->center.x, 1200 - 0.12f * size, 1);
  EXPECT_EQ(outer->stroke.color.a, 8) << "3 % opacity";
  for (const auto& [width, expected] : {std::pair{400.0f, 180.0f}, {1000.0f, 340.0f}, {2000.0f, 460.0f}})
    EXPECT_FLOAT_EQ(lib::dashboard_ornament_size(width), expected) << width;
}

// On a medium page the library's cards are narrow: a card's line of details
// breaks within the card instead of running past its edge.
TEST(HomeScreen, ACardsDetailsStayInsideItsCardOnAMediumPage) {
  HomeRig rig({0, 0, 1000, 1400});
  rig.show_library_scope();
  rig.settle();
  int lines = 0;
  for (const auto& s : rig.runner.context().shapes()) {
    const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind);
    if (!t || t->size != 11 || t->text.find("Key: ") == std::string::npos) continue;
    std::optional<Rect> card;
    for (const auto& c : rig.runner.context().shapes())
      if (const auto* group = std::get_if<toolkit::CompositeShape>(&c.shape.kind); group && !group->shapes.empty())
        if (const auto* r = std::get_if<toolkit::RectShape>(&group->shapes.back().kind); r && r->rect.contains(t->pos))
          if (!card || r->rect.width() < card->width()) card = r->rect;
    ASSERT_TRUE(card) << t->text;
    EXPECT_LE(t->pos.x + client::ui::text_extent(t->text, 11).x, card->right) << t->text;
    ++lines;
  }
  EXPECT_GE(lines, 3) << "the three samples' details";
}

TEST(HomeScreenRules, TheDashboardsColumnByThePagesWidth) {
  using L = lib::DashboardLayout;
  struct Case {
    float available, width, inset;
    L layout;
  };
  for (const Case c : {Case{2000, 1400, 300, L::Wide},      // at most 1400
                       Case{1040, 968, 36, L::Wide},        // 72 of margins
                       Case{1039, 760, 139.5f, L::Medium},  // at most 760
                       Case{700, 644, 28, L::Medium},       // 56 of margins
                       Case{699, 560, 69.5f, L::Narrow}, Case{500, 460, 20, L::Narrow},
                       Case{200, 240, 0, L::Narrow}}) {  // never below 240, the inset never below 0
    const lib::DashboardColumn column = lib::dashboard_page_layout(c.available);
    EXPECT_FLOAT_EQ(column.width, c.width) << c.available;
    EXPECT_FLOAT_EQ(column.left_inset, c.inset) << c.available;
    EXPECT_EQ(column.layout, c.layout) << c.available;
  }
}

TEST(HomeScreenRules, GridColumns) {
  struct Case {
    float width;
    int columns;
    float card;
  };
  for (const Case c : {Case{219, 1, 219}, Case{452, 2, 220}, Case{1000, 4, 241}, Case{2000, 4, 491}}) {
    const auto g = lib::grid_columns(c.width);
    EXPECT_EQ(g.count, c.columns) << c.width;
    EXPECT_FLOAT_EQ(g.card_width, c.card) << c.width;
  }
}

TEST(HomeScreenRules, RevealAndBadgeAndTint) {
  EXPECT_EQ(lib::reveal_eased(0, 0), 0.0f);
  EXPECT_EQ(lib::reveal_eased(0.039, 1), 0.0f) << "the second section starts 0.04 s later";
  EXPECT_GT(lib::reveal_eased(0.1, 1), 0.0f);
  EXPECT_EQ(lib::reveal_eased(0.28, 0), 1.0f);
  EXPECT_LT(lib::reveal_eased(0.28, 1), 1.0f);
  EXPECT_NEAR(lib::reveal_eased(0.14, 0), 1 - 0.125, 1e-5) << "ease-out cubic";

  const std::uint64_t now = 1'700'000'000;
  struct Badge {
    std::uint64_t last_opened;
    bool shown;
  };
  for (const Badge b : {Badge{now - 86399, true}, Badge{now - 86400, false}, Badge{0, false}, Badge{now + 50, true}})
    EXPECT_EQ(lib::resume_badge_due(b.last_opened, now), b.shown) << b.last_opened;

  using ui::PaletteRow;
  EXPECT_EQ(lib::recent_tile_tint(ui::palette(PaletteRow::Window, core::AppTheme::DarkRosewood)),
            toolkit::rgb(184, 174, 156));
  EXPECT_EQ(lib::recent_tile_tint(ui::palette(PaletteRow::Window, core::AppTheme::IvoryWhite)),
            toolkit::rgb(255, 255, 255));
}

// The reveal's clock keeps the toolkit's time whole: ten hours into a run a
// section first shown starts the whole six points down (a clock kept in
// single precision is a millisecond off there, and the section would have
// begun to move), and the reveal plays once.
TEST(HomeScreenRules, TheRevealClockKeepsItsPrecisionLateInARunAndPlaysOnce) {
  float slide = 0;  // the space above the section while it moves
  client::ui::WidgetRig rig([&](toolkit::Context& c) {
    const float top = ImGui::GetCursorScreenPos().y;
    lib::animated_section(c, 0, [&] {
      const float offset = ImGui::GetCursorScreenPos().y - top;
      slide = offset > 0 ? offset - ImGui::GetStyle().ItemSpacing.y : 0;
      ImGui::Dummy(ImVec2(10, 10));
    });
  });
  const double start = 36000.001;
  const auto frame_at = [&](double time) {
    rig.context().make_current();
    ImGui::GetCurrentContext()->Time = time - 1.0 / 60;  // the frame adds its step
    rig.frame();
  };
  frame_at(start);
  EXPECT_NEAR(slide, 6, 1e-3) << "six points below its place on its first frame";
  frame_at(start + 0.05);
  EXPECT_GT(slide, 0) << "still on its way";
  EXPECT_LT(slide, 6);
  frame_at(start + 0.29);
  EXPECT_FLOAT_EQ(slide, 0);
  frame_at(start + 100);
  EXPECT_FLOAT_EQ(slide, 0) << "the reveal is not played again";
}

// The home screen the program starts on is drawn still from its first
// frame: its sections at their places, nothing moving.
TEST(HomeScreenRules, TheRevealTakenAsPlayedDrawsTheSectionsAtTheirPlaces) {
  float slide = -1;
  bool skipped = false;
  client::ui::WidgetRig rig([&](toolkit::Context& c) {
    if (!std::exchange(skipped, true)) lib::skip_reveal(c);
    const float top = ImGui::GetCursorScreenPos().y;
    lib::animated_section(c, 3, [&] {
      const float offset = ImGui::GetCursorScreenPos().y - top;
      slide = offset > 0 ? offset - ImGui::GetStyle().ItemSpacing.y : 0;
      ImGui::Dummy(ImVec2(10, 10));
    });
  });
  rig.frame();
  EXPECT_FLOAT_EQ(slide, 0) << "at its place on its first frame";
  EXPECT_FALSE(rig.context().repaint_signal()->take()) << "no frame asked for to move it";
}

TEST(HomeScreenRules, RecentOrderTooltipAndCardTexts) {
  cl::UserLibraryManifest m;
  auto add = [&](std::string id, std::string title, std::uint64_t opened) {
    cl::ScoreRecord s;
    s.id = std::move(id);
    s.title = std::move(title);
    s.last_opened = opened;
    m.scores.push_back(std::move(s));
  };
  add("a", "Etude 10", 5);
  add("b", "never", 0);
  add("c", "Etude 2", 5);
  add("d", "Later", 9);
  std::vector<std::string> order;
  for (const auto* s : lib::recently_opened(m)) order.push_back(s->id);
  EXPECT_EQ(order, (std::vector<std::string>{"d", "c", "a"})) << "latest first, ties by natural title order";

  cl::ScoreRecord s;
  s.title = "Chaconne";
  EXPECT_EQ(lib::score_tooltip_text(s), "Chaconne");
  EXPECT_EQ(lib::composer_line(s), "Unknown composer");
  s.composers = {"Bach", "Busoni"};
  EXPECT_EQ(lib::score_tooltip_text(s), "Chaconne \u2014 Bach, Busoni");
  EXPECT_EQ(lib::card_details_text(s), "");
  s.key_signature = "D minor";
  s.duration_seconds = 3725;
  s.missing = true;
  s.file_path = "/scores/chaconne.zelk";
  EXPECT_EQ(lib::card_details_text(s), "Key: D minor \u00b7 1:02:05 \u00b7 File missing \u00b7 Annotated");
}

}  // namespace
}  // namespace tolvarine::client::library

namespace tolvarine::client::library {
namespace {

// A guest's cluster on the greeting row: "Sign in" opens the sign-in
// window, and the theme menu changes the theme and stores it.
TEST(HomeScreen, TheGuestSignsInOrPicksAThemeOnTheGreetingRow) {
  HomeRig rig;
  ui::apply_app_theme(rig.runner.context(), rig.state().history.config.theme);
  client::account::store_button_rect(rig.runner.context(), {1, 2, 3, 4});
  rig.settle();
  const auto sign_in = rig.text_at("Sign in");
  ASSERT_TRUE(sign_in) << rig.all_text();
  EXPECT_FALSE(client::account::stored_button_rect(rig.runner.context()))
      << "the hero drew no settings button, so none is anchored";
  rig.state().test_session = true;  // the service of a test session: nowhere
  rig.click(nudge(*sign_in));
  EXPECT_TRUE(client::account::ui_state(rig.state()).sign_in_open);
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.text_at("E-mail")) << "the sign-in window shows over the home screen";
  client::account::ui_state(rig.state()).sign_in_open = false;
  rig.frame();
  EXPECT_FALSE(rig.text_at("E-mail"));
  const auto theme_button = rig.text_at("Sonata Gold");
  ASSERT_TRUE(theme_button);
  rig.click(nudge(*theme_button));
  rig.frame();
  for (const char* name : {"Dark Rosewood", "Ivory White", "Spruce"}) EXPECT_TRUE(rig.text_at(name)) << name;
  const auto nocturn = rig.text_at("Nocturn");
  ASSERT_TRUE(nocturn);
  rig.click(nudge(*nocturn));
  EXPECT_EQ(rig.state().history.config.theme, core::AppTheme::Nocturn);
  EXPECT_EQ(core::load_history_config(rig.state().history.path).config.theme, core::AppTheme::Nocturn) << "stored";
  rig.frame();
  rig.frame();
  EXPECT_FALSE(rig.text_at("Dark Rosewood")) << "the menu closed";
  EXPECT_TRUE(rig.text_at("Nocturn")) << "the button names the theme in use";
}

// The rooms of the recent list in a card of the dashboard: the live one
// first, then the latest joined; a card walks into its room (signed out, the
// join waits for the sign-in).
TEST(HomeScreen, RecentRoomsHaveACardAndOneIsEntered) {
  const auto room = [](const char* code, const char* name, std::uint64_t when) {
    core::HistoryItem item;
    item.id = code;
    item.item_type = core::HistoryItemType::RemoteRoom;
    item.name = name;
    item.last_accessed = when;
    return item;
  };
  core::HistoryConfig config;
  config.items = {room("OLD1", "Duets", 10), room("NEW2", "Quartet", 30), room("MID3", "Trio", 20)};
  const auto codes = [](const std::vector<const core::HistoryItem*>& items) {
    std::vector<std::string> out;
    for (const auto* i : items) out.push_back(i->id);
    return out;
  };
  EXPECT_EQ(codes(client::rooms::dashboard_rooms(config)), (std::vector<std::string>{"NEW2", "MID3", "OLD1"}));
  EXPECT_EQ(codes(client::rooms::dashboard_rooms(config, "OLD1")), (std::vector<std::string>{"OLD1", "NEW2", "MID3"}))
      << "the live room first";

  HomeRig rig;
  rig.settle();
  EXPECT_TRUE(rig.text_at("No rooms yet. Join one with a code above.")) << "no rooms yet";
  rig.state().history.config.items.insert(rig.state().history.config.items.end(), config.items.begin(),
                                          config.items.end());
  rig.settle();
  ASSERT_TRUE(rig.text_at("Recent rooms")) << rig.all_text();
  const auto quartet = rig.text_at("Quartet"), trio = rig.text_at("Trio");
  ASSERT_TRUE(quartet && trio);
  EXPECT_LT(quartet->x, trio->x) << "the latest first";
  rig.click(nudge(*trio));
  const auto& pending = app::record_of<room_link::RoomsState>(rig.state()).pending_room_request;
  ASSERT_TRUE(pending);
  ASSERT_TRUE(std::holds_alternative<client::room_link::JoinRoomRequest>(*pending));
  EXPECT_EQ(std::get<client::room_link::JoinRoomRequest>(*pending).code, "MID3");
}

TEST(HomeScreen, PreferencesChangeTheThemeAndKeepIt) {
  HomeRig rig;
  // The fonts and the theme installed before the first frame, as the
  // program's start does: a new theme then rebuilds them between frames.
  ui::apply_app_theme(rig.runner.context(), rig.state().history.config.theme);
  rig.settle();
  ASSERT_TRUE(registry::run_command("preferences", rig.state(), rig.runner.context()));
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.text_at("General"));
  // The theme cards are on the Display & Board page.
  const auto display = rig.text_at("Display & Board");
  ASSERT_TRUE(display);
  rig.click(nudge(*display));
  rig.frame();
  EXPECT_EQ(app::record_of<preferences::PreferencesState>(rig.state()).page, 1u);
  EXPECT_TRUE(rig.text_at("Default")) << "Sonata Gold is in use";
  const auto ivory = rig.text_at("Ivory White");
  ASSERT_TRUE(ivory);
  rig.click(nudge(*ivory));
  EXPECT_EQ(rig.state().history.config.theme, core::AppTheme::IvoryWhite);
  rig.frame();
  EXPECT_TRUE(rig.text_at("Active"));
  EXPECT_FALSE(rig.text_at("Default"));
  auto reread = core::load_history_config(rig.state().history.path);
  EXPECT_EQ(reread.config.theme, core::AppTheme::IvoryWhite) << "stored";
  rig.frame({press(toolkit::Key::Escape)});
  rig.frame();
  EXPECT_FALSE(app::record_of<preferences::PreferencesState>(rig.state()).open) << "Escape closes the window";
  EXPECT_FALSE(rig.text_at("Display & Board"));
}

// The ids of records, in order.
std::vector<std::string> ids_of(std::span<const cl::ScoreRecord* const> scores) {
  std::vector<std::string> out;
  for (const cl::ScoreRecord* s : scores) out.push_back(s->id);
  return out;
}

std::size_t present_samples(std::span<const cl::ScoreRecord* const> scores) {
  return static_cast<std::size_t>(std::count_if(scores.begin(), scores.end(),
                                                [](const cl::ScoreRecord* s) { return s->is_sample && !s->missing; }));
}

// What the dashboard lists, made afresh from the library as it is now: the
// starter order of All Scores with the counts above it; the scores opened,
// and the starter tiles of the whole library.
struct FreshLists {
  std::vector<std::string> order;
  std::size_t samples = 0, suited = 0;
  std::vector<std::string> opened, tiles;
  std::size_t all_samples = 0, all_suited = 0;
  std::uint64_t missing = 0;  // the scores whose files are missing
};
FreshLists fresh_lists(LibraryState& lib, const core::InstrumentProfile& played) {
  auto& c = *lib.controller;
  const auto& screen = lib.screen;
  FreshLists out;
  const auto rows = cl::search_library_scores(c, score_query(screen, screen.choices), screen.descending, screen.sort);
  out.order = ids_of(starter_order(screen, rows, played));
  out.samples = present_samples(rows);
  out.suited = present_samples(cl::order_samples_by_instruments(rows, played));
  out.opened = ids_of(recently_opened(c.manifest));
  std::vector<const cl::ScoreRecord*> all;
  for (const auto& s : c.manifest.scores) all.push_back(&s);
  for (const cl::ScoreRecord* s : starter_order(screen, all, played))
    if (s->is_sample && !s->missing) out.tiles.push_back(s->id);
  out.all_samples = present_samples(all);
  out.all_suited = present_samples(cl::order_samples_by_instruments(all, played));
  out.missing = static_cast<std::uint64_t>(
      std::count_if(all.begin(), all.end(), [](const cl::ScoreRecord* s) { return s->missing; }));
  return out;
}

// The lists the dashboard keeps over the library (the starter order of
// All Scores with the counts above it, the recent scope's scores and
// starter tiles, the title line's counts) are those made afresh after each
// kind of change, with the library listed on the frame or beside it; and
// a frame that changes nothing makes none of them again.
TEST(HomeScreenKeptLists, TheKeptListsAreThoseMadeAfreshAfterEachChange) {
  for (const bool beside : {false, true}) {
    SCOPED_TRACE(beside ? "listed beside the frame" : "listed on the frame");
    HomeRig rig;
    rig.frame();
    auto& lib = app::record_of<LibraryState>(rig.state());
    auto& c = rig.library();
    auto& m = c.manifest;
    auto& screen = lib.screen;
    auto& ch = screen.choices;
    if (beside) ch.list_beside_from = 0;
    auto& played = rig.state().history.config.instrument_profile;
    played = {core::InstrumentKind::Guitar};
    const auto guitar = std::find_if(m.scores.begin(), m.scores.end(), [](const cl::ScoreRecord& s) {
      return std::find(s.tags.begin(), s.tags.end(), "Guitar") != s.tags.end();
    });
    ASSERT_NE(guitar, m.scores.end());
    const cl::ScoreRecord guitar_sample = *guitar;
    // The user's own scores, rated 0 to 5, beside the samples.
    for (int i = 0; i < 6; ++i) {
      cl::ScoreRecord s = guitar_sample;
      s.id = "own-" + std::to_string(i);
      s.title = "Own Study " + std::string(1, static_cast<char>('F' - i));
      s.is_sample = false;
      s.tags = {"Guitar"};
      s.rating = static_cast<std::uint8_t>(i);
      s.file_path = rig.dir / (s.id + ".pdf");
      s.sha256_hash = "none";  // no picture to make
      m.scores.push_back(std::move(s));
    }
    cl::mark_library_changed(c);

    auto fresh_in_each_scope = [&](const std::string& after) {
      SCOPED_TRACE("after " + after);
      for (const auto scope : {LibraryScope::Library, LibraryScope::Recent}) {
        SCOPED_TRACE(scope == LibraryScope::Library ? "the Library scope" : "the Recent scope");
        screen.scope = scope;
        if (scope == LibraryScope::Library) {
          ASSERT_TRUE(rig.frames_until([&] { return listing_is_current(lib) && !ch.listed.searching; }));
        }
        rig.settle();
        const FreshLists fresh = fresh_lists(lib, played);
        if (scope == LibraryScope::Library) {
          EXPECT_EQ(ids_of(ch.listed_starters.order), fresh.order);
          EXPECT_EQ(ch.listed_starters.samples, fresh.samples);
          EXPECT_EQ(ch.listed_starters.suited, fresh.suited);
        } else {
          EXPECT_EQ(ids_of(ch.recent.opened), fresh.opened);
          if (fresh.opened.empty()) {
            EXPECT_EQ(ids_of(ch.recent.tiles), fresh.tiles);
            EXPECT_EQ(ch.recent.starters.samples, fresh.all_samples);
            EXPECT_EQ(ch.recent.starters.suited, fresh.all_suited);
          }
        }
        EXPECT_EQ(ch.counts.counted, m.scores.size());
        EXPECT_EQ(ch.counts.missing, fresh.missing);
        // A frame that changes nothing makes none of them again.
        const std::array<std::uint64_t, 3> made{ch.listed_starters.made, ch.recent.made, ch.recent.starters.made};
        rig.frame();
        EXPECT_EQ((std::array<std::uint64_t, 3>{ch.listed_starters.made, ch.recent.made, ch.recent.starters.made}),
                  made);
      }
    };
    fresh_in_each_scope("the library was filled");

    struct Change {
      std::string name;
      std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"a sample added",
         [&] {
           cl::ScoreRecord s = guitar_sample;
           s.id = "added-guitar";
           s.title = "Added Guitar Study";
           s.file_path = rig.dir / "added.pdf";
           s.sha256_hash = "none";
           m.scores.push_back(std::move(s));
           cl::mark_library_changed(c);
         }},
        {"a score renamed",
         [&] {
           cl::ScoreRecord renamed = *cl::find_score_record(m, "own-4");
           renamed.title = "Aaa Renamed Study";
           perform(rig.state(), rig.runner.context(),
                   cl::library_action::SaveScoreRecord{std::make_shared<const cl::ScoreRecord>(std::move(renamed))});
         }},
        {"a sample's file gone",
         [&] {
           cl::find_score_record(m, "added-guitar")->missing = true;
           cl::mark_library_changed(c);
         }},
        {"a sample removed",
         [&] { perform(rig.state(), rig.runner.context(), cl::library_action::RemoveScore{guitar_sample.id}); }},
        {"a filter chosen", [&] { ch.min_rating = 3; }},
        {"a search typed",
         [&] {
           ch.min_rating.reset();
           screen.search_text = "own";
           screen.scope = LibraryScope::Library;
           ASSERT_TRUE(rig.frames_until([&] { return !ch.listed.searching && ch.listed.query.text == "own"; }));
           screen.search_text.clear();
         }},
        {"another instrument chosen", [&] { played = {core::InstrumentKind::Piano}; }},
        {"every starter score shown", [&] { screen.every_starter_score = true; }},
        {"a score opened", [&] { ASSERT_TRUE(cl::record_score_opened(c, rig.dir / "own-2.pdf")); }},
    };
    for (const auto& change : changes) {
      change.make();
      fresh_in_each_scope(change.name);
    }
  }
}

}  // namespace
}  // namespace tolvarine::client::library
