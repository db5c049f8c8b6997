// The Search PDF window in headless frames of the whole program: a query
// typed into its field searches an engraved score on a worker thread, the
// arrows step through the matches (the board scrolls to the current one and
// marks it), and the window's open and close rules.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <imgui.h>
#include <imgui_internal.h>

#include "frame/frame_rig.hpp"
#include "test_paths.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/pdf_search/record.hpp"
#include "tolvarine/client/pdf_search/search.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/toolkit/keys.hpp"

namespace tolvarine::client::pdf_search {
namespace {

namespace fs = std::filesystem;

// Twenty pages engraved by LilyPond whose only texts are the page numbers and
// the bar numbers (1, 5, 9, ... 397).
const fs::path kLongScore = fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data/long/ly_long.pdf";
constexpr std::size_t kPages = 20;

struct SearchRig : frame::FrameRig {
  explicit SearchRig(bool with_pdf = true) {
    if (!with_pdf) {
      frame();
      return;
    }
    auto bytes = base::read_regular_file(kLongScore, 1 << 24);
    EXPECT_TRUE(bytes);
    if (bytes) state().document.pdf_bytes = std::move(*bytes);
    state().document.page_sizes.assign(kPages, {595, 842});
    records::reset_page_textures(app::record_of<records::BoardRecord>(state()), runner.context().textures(), kPages);
    frame();
  }
  pdf_search::PdfSearchRecord& search() { return app::record_of<pdf_search::PdfSearchRecord>(state()); }
  records::SearchResults& results() { return app::record_of<records::BoardRecord>(state()).search; }
  void ctrl_f() { frame({frame::press(toolkit::Key::F, frame::kCtrl)}, frame::kCtrl); }
  // Opens the window; the field takes the keyboard in the next frame.
  void open() {
    ctrl_f();
    frame();
  }
  void type(const std::string& text) { frame({toolkit::TextEvent{text}}); }
  // Frames until the running search has answered.
  void wait() {
    ASSERT_TRUE(frames_until([&] { return !search().pending; })) << "the search answered";
    frame();
  }
  std::optional<base::Rect> chrome(const std::string& name) { return chrome::find_rect(runner.context(), name); }
  void press_button(const std::string& name) {
    const auto r = chrome(name);
    ASSERT_TRUE(r) << name;
    click({(r->left + r->right) / 2, (r->top + r->bottom) / 2});
    frame();
  }
  bool window_shown() { return chrome("pdf_search").has_value(); }
  // The status texts this frame painted.
  std::vector<std::string> statuses() {
    std::vector<std::string> out;
    for (const auto& t : texts())
      if (t.find(" of ") != std::string::npos || t == pdf_search::kPdfSearchErrorText) out.push_back(t);
    return out;
  }
  // The current match's mark (red, pulsing) on the screen, if painted.
  std::optional<base::Rect> current_mark() {
    for (const auto& s : runner.context().shapes())
      if (const auto* r = std::get_if<toolkit::RectShape>(&s.shape.kind);
          r && r->fill.r == 255 && r->fill.g == 0 && r->fill.b == 0 && r->stroke.width == 0)
        return r->rect;
    return std::nullopt;
  }
  std::vector<std::uint64_t> hit_pages() {
    std::vector<std::uint64_t> out;
    for (const auto& h : results().hits) out.push_back(h.page_index);
    return out;
  }
};

TEST(PdfSearch, TypingSearchesTheScoreAndTheArrowsStepRoundTheEnds) {
  SearchRig rig;
  EXPECT_FALSE(rig.window_shown());
  rig.open();
  ASSERT_TRUE(rig.window_shown());
  EXPECT_TRUE(rig.text_at(pdf_search::kPdfSearchWindowId)) << "the caption";
  EXPECT_TRUE(rig.statuses().empty()) << "nothing to count yet";
  // The bar numbers 21, 121, 213, 217, 221 and 321 stand on pages 2, 7, 11
  // (two), 12 and 17.
  rig.type("2");
  rig.type("1");
  EXPECT_EQ(rig.search().query, "21");
  rig.wait();
  ASSERT_EQ(rig.hit_pages(), (std::vector<std::uint64_t>{1, 6, 10, 10, 11, 16}));
  EXPECT_EQ(rig.statuses(), (std::vector<std::string>{"1 of 6"}));
  const struct {
    const char* button;
    std::size_t current;
    const char* status;
  } steps[] = {
      {"pdf_search:previous", 5, "6 of 6"},  // from the first round to the last
      {"pdf_search:previous", 4, "5 of 6"}, {"pdf_search:next", 5, "6 of 6"},
      {"pdf_search:next", 0, "1 of 6"},  // from the last round to the first
      {"pdf_search:next", 1, "2 of 6"},
  };
  auto expect_current_in_view = [&](std::size_t current) {
    for (int i = 0; i < 4; ++i) rig.frame();
    EXPECT_FALSE(rig.results().scroll_to_current) << "served";
    const auto mark = rig.current_mark();
    ASSERT_TRUE(mark) << "the current match is marked";
    const base::Rect view = *app::record_of<records::BoardRecord>(rig.state()).board_viewport;
    EXPECT_NEAR((mark->top + mark->bottom) / 2, (view.top + view.bottom) / 2, 2.0f);
    const base::Rect page =
        app::record_of<records::BoardRecord>(rig.state()).page_rects.at(rig.results().hits[current].page_index);
    EXPECT_TRUE(page.contains({(mark->left + mark->right) / 2, (mark->top + mark->bottom) / 2}));
    EXPECT_EQ(rig.state().document.current_page, rig.results().hits[current].page_index);
  };
  expect_current_in_view(0);
  for (const auto& s : steps) {
    SCOPED_TRACE(s.status);
    rig.press_button(s.button);
    EXPECT_EQ(rig.results().current, s.current);
    EXPECT_EQ(rig.statuses(), (std::vector<std::string>{s.status}));
    expect_current_in_view(s.current);
  }
}

TEST(PdfSearch, TheWindowComesUpOverTheCardsWithItsFieldReadyForTheNextKey) {
  SearchRig rig;
  rig.ctrl_f();
  // No key, no pointer: the frame in which the field takes the keyboard is
  // asked for at once, so that a digit typed next is not a notation shortcut.
  const auto due = rig.runner.context().repaint_signal()->peek();
  ASSERT_TRUE(due);
  EXPECT_LE(*due, toolkit::Clock::now());
  rig.frame();
  rig.frame({frame::press(toolkit::Key::Num2), toolkit::TextEvent{"2"}});
  EXPECT_EQ(rig.search().query, "2");
  EXPECT_EQ(app::record_of<records::ToolbarState>(rig.state()).notation_armed, records::kNoParkedTool);
  // A card that comes up later, as the notation tool's settings across the
  // top do, stays behind the window.
  app::record_of<records::ToolState>(rig.state()).active_tool = 11;
  rig.frame();
  rig.frame();
  const ImGuiWindow* search = ImGui::FindWindowByName(pdf_search::kPdfSearchWindowId);
  ASSERT_TRUE(search);
  EXPECT_EQ(GImGui->Windows.back(), search) << "in front of every other window";
}

TEST(PdfSearch, OnlyTheLastOfSeveralSearchesIsShown) {
  SearchRig rig;
  rig.open();
  // Three letters, three searches: "3", "39" and "397" (on the last page only).
  for (const char* c : {"3", "9", "7"}) rig.type(c);
  ASSERT_TRUE(rig.search().pending);
  rig.wait();
  EXPECT_EQ(rig.hit_pages(), (std::vector<std::uint64_t>{19}));
  for (int i = 0; i < 10; ++i) rig.frame();
  EXPECT_EQ(rig.hit_pages(), (std::vector<std::uint64_t>{19})) << "no older outcome arrives later";
}

TEST(PdfSearch, TheStatusOfEachOutcome) {
  struct Case {
    const char* what;
    bool with_pdf;
    bool broken;  // bytes that are no PDF
    const char* typed;
    bool backspace;  // then the query is emptied again
    std::vector<std::string> status;
  };
  const Case cases[] = {
      {"no match", true, false, "xyz", false, {"0 of 0"}},
      {"cleared", true, false, "9", true, {}},
      {"no PDF open: no search", false, false, "9", false, {"0 of 0"}},
      {"a PDF that does not open", true, true, "9", false, {pdf_search::kPdfSearchErrorText}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SearchRig rig(c.with_pdf);
    if (c.broken) rig.state().document.pdf_bytes = std::vector<std::uint8_t>{'n', 'o', 'p', 'e'};
    rig.open();
    rig.type(c.typed);
    if (!c.with_pdf) {
      EXPECT_FALSE(rig.search().pending);
    }
    rig.wait();
    if (c.backspace) {
      rig.frame({frame::press(toolkit::Key::Backspace)});
      rig.wait();
    }
    EXPECT_TRUE(rig.results().hits.empty());
    EXPECT_EQ(rig.statuses(), c.status);
  }
  // A failed search keeps the matches shown before it.
  SearchRig rig;
  rig.open();
  rig.type("397");
  rig.wait();
  rig.state().document.pdf_bytes = std::vector<std::uint8_t>{'n', 'o', 'p', 'e'};
  rig.type("x");
  rig.wait();
  EXPECT_TRUE(rig.search().error.has_value());
  EXPECT_EQ(rig.hit_pages(), (std::vector<std::uint64_t>{19}));
  EXPECT_EQ(rig.statuses(), (std::vector<std::string>{pdf_search::kPdfSearchErrorText}));
}

TEST(PdfSearch, RightToLeftQueriesStandAtTheFieldsRightEdge) {
  SearchRig rig;
  rig.open();
  rig.type("\u05E9\u05DC\u05D5\u05DD");
  rig.wait();
  EXPECT_EQ(rig.search().query, "\u05E9\u05DC\u05D5\u05DD");
  const auto at = rig.text_at("\u05DD\u05D5\u05DC\u05E9");
  ASSERT_TRUE(at) << "drawn in display order";
  const base::Rect window = *rig.chrome("pdf_search");
  EXPECT_GT(at->x, (window.left + window.right) / 2 - 40) << "towards the right edge of the 220-point field";
  EXPECT_EQ(rig.statuses(), (std::vector<std::string>{"0 of 0"}));
}

TEST(PdfSearch, WaysToCloseAndWhatClosingForgets) {
  enum class Way { Escape, CtrlF, Cross, CloseDocument };
  const struct {
    const char* what;
    Way way;
  } cases[] = {
      {"Escape", Way::Escape},
      {"Ctrl+F again", Way::CtrlF},
      {"the cross", Way::Cross},
      {"the score closes", Way::CloseDocument},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SearchRig rig;
    rig.open();
    rig.type("397");
    rig.wait();
    ASSERT_EQ(rig.results().hits.size(), 1u);
    switch (c.way) {
      case Way::Escape: rig.frame({frame::press(toolkit::Key::Escape)}); break;
      case Way::CtrlF: rig.ctrl_f(); break;
      case Way::Cross: rig.press_button("pdf_search:close"); break;
      case Way::CloseDocument: app::close_document(rig.state()); break;
    }
    EXPECT_FALSE(rig.search().open);
    EXPECT_TRUE(rig.search().query.empty());
    EXPECT_TRUE(rig.results().hits.empty());
    if (c.way != Way::CloseDocument) {
      EXPECT_FALSE(rig.window_shown()) << "not shown in the closing frame";
    }
  }
  // Reopened, the window is empty; Escape with it closed changes nothing of
  // it; full screen hides it and keeps it open.
  SearchRig rig;
  rig.frame({frame::press(toolkit::Key::Escape)});
  EXPECT_FALSE(rig.search().open);
  rig.open();
  EXPECT_TRUE(rig.search().query.empty());
  rig.state().shell.fullscreen = true;
  rig.frame();
  EXPECT_FALSE(rig.window_shown());
  EXPECT_TRUE(rig.search().open);
  rig.state().shell.fullscreen = false;
  rig.frame();
  EXPECT_TRUE(rig.window_shown());
}

TEST(PdfSearch, ASearchWhoseWorkerEndsWithoutAWordStopsWaiting) {
  SearchRig rig;
  rig.open();
  auto [tx, rx] = base::make_channel<render::TextSearchOutcome>();
  rig.search().pending = std::move(rx);
  rig.frame();
  EXPECT_TRUE(rig.search().pending) << "still searching";
  { auto gone = std::move(tx); }
  rig.frame();
  EXPECT_FALSE(rig.search().pending);
  EXPECT_TRUE(rig.search().error.has_value());
}

// Enter in the field steps to the next match and leaves the keyboard with
// the field, so that Enter after Enter steps on (the count with it) and the
// pages do not turn; in two pages a match is brought into view as in one.
TEST(PdfSearch, EnterStepsToTheNextMatchAndKeepsTheField) {
  for (const bool two_pages : {false, true}) {
    SCOPED_TRACE(two_pages ? "two pages" : "one page");
    SearchRig rig;
    if (two_pages) app::record_of<records::ToolbarState>(rig.state()).page_view_mode = core::PageViewMode::TwoPage;
    rig.open();
    // 33, 133, 233, 333 and 337.
    rig.type("33");
    rig.wait();
    ASSERT_EQ(rig.results().hits.size(), 5u);
    EXPECT_EQ(rig.statuses(), (std::vector<std::string>{"1 of 5"}));
    for (std::size_t step = 1; step <= 5; ++step) {
      SCOPED_TRACE(step);
      rig.frame({frame::press(toolkit::Key::Enter)});
      rig.frame({toolkit::KeyEvent{toolkit::Key::Enter, false, false, {}}});
      const std::size_t current = step % 5;
      EXPECT_EQ(rig.results().current, current);
      EXPECT_EQ(rig.statuses(), (std::vector<std::string>{std::to_string(current + 1) + " of 5"}));
      EXPECT_EQ(rig.search().query, "33");
      // The current match comes into view, on a page the board shows, and
      // the field has the keyboard again for the next Enter.
      const std::uint64_t page = rig.results().hits[current].page_index;
      const auto in_view = [&] {
        const auto mark = rig.current_mark();
        const auto& b = app::record_of<records::BoardRecord>(rig.state());
        const auto& visible = b.visible_pages;
        return mark && b.board_viewport &&
               b.board_viewport->contains({(mark->left + mark->right) / 2, (mark->top + mark->bottom) / 2}) &&
               std::find(visible.begin(), visible.end(), page) != visible.end();
      };
      EXPECT_TRUE(rig.frames_until([&] { return in_view() && rig.search().field_focused; }))
          << "page " << page + 1 << ": " << (rig.current_mark() ? rig.current_mark()->top : -1.0f) << ", the view from "
          << app::record_of<records::BoardRecord>(rig.state()).board_viewport->top;
      // It stays there.
      rig.frame();
      EXPECT_TRUE(in_view());
    }
  }
}

// Ctrl+F with the window open and its field let go (a click on the page)
// gives the field the keyboard again: the digits typed next are searched,
// not taken as the notation toolbar's keys. With the field holding the
// keyboard, Ctrl+F closes the window.
TEST(PdfSearch, CtrlFGivesAFieldLetGoTheKeyboardAgain) {
  SearchRig rig;
  rig.open();
  rig.type("39");
  rig.wait();
  ASSERT_TRUE(rig.search().field_focused);
  // A click on the board lets the field go.
  const base::Rect view = *app::record_of<records::BoardRecord>(rig.state()).board_viewport;
  rig.click({(view.left + view.right) / 2, view.bottom - 40});
  rig.frame();
  ASSERT_FALSE(rig.search().field_focused);
  rig.ctrl_f();
  EXPECT_TRUE(rig.search().open) << "not closed";
  ASSERT_TRUE(rig.frames_until([&] { return rig.search().field_focused; }));
  rig.frame({frame::press(toolkit::Key::Num7), toolkit::TextEvent{"7"}});
  EXPECT_EQ(rig.search().query, "397");
  EXPECT_EQ(app::record_of<records::ToolbarState>(rig.state()).notation_armed, records::kNoParkedTool);
  rig.ctrl_f();
  EXPECT_FALSE(rig.search().open);
}

}  // namespace
}  // namespace tolvarine::client::pdf_search
