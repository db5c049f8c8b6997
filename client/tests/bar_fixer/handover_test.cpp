// Handing a bar to the bar fixer: the bar the transposed drawings left as
// printed that is chosen, the bar in doubt of the transposed pages, and what
// the hand-over leaves behind (the tool, the page, the highlight) when it
// selects a bar and when it cannot.

#include "tolvarine/client/bar_fixer/handover.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/bar_fixer/review_commands.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/transposition/bar_handover.hpp"
#include "tolvarine/client/transposition/state.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
namespace sr = score_reader;
using core::BarLocation;
namespace fs = std::filesystem;

sr::Staff staff(float top, float bottom) {
  sr::Staff s;
  s.top = top;
  s.bottom = bottom;
  s.x0 = 0.05f;
  s.x1 = 0.95f;
  return s;
}

sr::Measure measure(std::uint64_t staff, float x0, float x1) {
  sr::Measure m;
  m.staff = staff;
  m.x0 = x0;
  m.x1 = x1;
  return m;
}

// Two pages of one system of two staves, three bars each. Page 0 lists its
// measures staff by staff (bars 1, 2, 3 on staff 0, then on staff 1); page 1
// mixes them, staff 1 holding its measures 0, 2 and 5 (bars 4, 5, 6).
std::shared_ptr<const sr::Carried> two_pages() {
  auto r = std::make_shared<sr::Carried>();
  sr::PageNotation page;
  page.staves = {staff(0.10f, 0.14f), staff(0.20f, 0.24f)};
  page.measures = {measure(0, 0.1f, 0.3f), measure(0, 0.3f, 0.5f), measure(0, 0.5f, 0.7f),
                   measure(1, 0.1f, 0.3f), measure(1, 0.3f, 0.5f), measure(1, 0.5f, 0.7f)};
  r->pages.push_back(page);
  page.measures = {measure(1, 0.1f, 0.3f), measure(0, 0.1f, 0.3f), measure(1, 0.3f, 0.5f),
                   measure(0, 0.3f, 0.5f), measure(0, 0.5f, 0.7f), measure(1, 0.5f, 0.7f)};
  r->pages.push_back(page);
  return r;
}

struct HandoverRig {
  fs::path dir = fs::temp_directory_path() / ("tolvarine-handover-" + std::to_string(::getpid()));
  app::AppState state = app::construct_app_state(
      core::LoadedSettings{core::default_history_config(), dir / "settings.json"});
  HandoverRig() {
    fs::create_directories(dir);
    state.document.source = app::LocalDocument{};
    state.document.reading = two_pages();
    transposition::set_transposition(state, 2, false);
    transposition::refresh_transposed_score(state);
  }
  ~HandoverRig() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  // The page's drawing as leaving these rectangles as printed.
  void undrawn(std::uint64_t page, std::vector<core::transpose::OverlayRect> bars) {
    auto overlay = std::make_shared<core::transpose::TransposedOverlay>();
    overlay->undrawn_bars = std::move(bars);
    app::record_of<transposition::TranspositionState>(state).overlay_cache[{page, false, std::int8_t{2}}] = std::move(
        overlay);
  }
};

// A rectangle over a measure starting at x0 that spans both staves.
core::transpose::OverlayRect over(float x0) { return {x0, 0.05f, x0 + 0.2f, 0.3f}; }

TEST(BarLeftAsPrinted, TheLowestBarNumberFirstThenTheFirstMet) {
  {
    // Page 0 meets bar 3 (measure 2) before bar 2 (measure 4: the second
    // rectangle spans staff 1 only).
    HandoverRig rig;
    rig.undrawn(0, {over(0.5f), {0.3f, 0.15f, 0.5f, 0.3f}});
    EXPECT_EQ(transposition::first_bar_left_as_printed(rig.state), (transposition::BarOnStaff{0, 1, 2}));
  }
  {
    // Bar 2 on both staves: staff 0's measure 1 is met first.
    HandoverRig rig;
    rig.undrawn(0, {over(0.3f)});
    rig.undrawn(1, {over(0.1f)});
    EXPECT_EQ(transposition::first_bar_left_as_printed(rig.state), (transposition::BarOnStaff{0, 0, 2}));
  }
  {
    // Page 1's measure 5 is the third measure of staff 1.
    HandoverRig rig;
    rig.undrawn(1, {{0.5f, 0.19f, 0.7f, 0.25f}});
    EXPECT_EQ(transposition::first_bar_left_as_printed(rig.state), (transposition::BarOnStaff{1, 1, 3}));
  }
}

TEST(BarLeftAsPrinted, ARectangleMustStartAtTheMeasureAndSpanItsStaff) {
  const struct {
    core::transpose::OverlayRect rect;
    bool found;
  } cases[] = {
      {{0.5f + 0.000005f, 0.05f, 0.7f, 0.3f}, true},
      {{0.5f + 0.00002f, 0.05f, 0.7f, 0.3f}, false},
      {{0.5f, 0.20f, 0.7f, 0.3f}, false},   // at staff 1's top is not above it
      {{0.5f, 0.15f, 0.7f, 0.24f}, false},  // nor at its bottom below it
      {{0.55f, 0.05f, 0.7f, 0.3f}, false},
  };
  for (const auto& c : cases) {
    HandoverRig rig;
    rig.undrawn(0, {c.rect});
    EXPECT_EQ(transposition::first_bar_left_as_printed(rig.state).has_value(), c.found)
        << c.rect[0] << " " << c.rect[1];
  }
  // At concert pitch nothing is drawn, so nothing is left as printed.
  HandoverRig rig;
  rig.undrawn(0, {over(0.5f)});
  transposition::set_transposition(rig.state, 0, false);
  EXPECT_FALSE(transposition::first_bar_left_as_printed(rig.state));
}

TEST(BarLeftAsPrinted, TheBarIsOpenedShownAndHighlighted) {
  HandoverRig rig;
  rig.state.document.current_page = 0;
  rig.undrawn(1, {{0.5f, 0.19f, 0.7f, 0.25f}});
  transposition::fix_first_bar_left_as_printed(rig.state);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, records::kBarFixerTool);
  EXPECT_EQ(app::record_of<bar_fixer::BarFixerRecord>(rig.state).session.selected_bar, (BarLocation{1, 5, 1, 6}));
  EXPECT_EQ(rig.state.document.current_page, 1u);
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state).scroll_to_page, 1u);
  ASSERT_TRUE(app::record_of<bar_fixer::BarFixerRecord>(rig.state).bar_highlight);
  const base::Rect r = app::record_of<bar_fixer::BarFixerRecord>(rig.state).bar_highlight->rect;
  EXPECT_FLOAT_EQ(r.left, 0.5f);
  EXPECT_FLOAT_EQ(r.right, 0.7f);
  EXPECT_NEAR(r.top, 0.16f, 1e-6);  // a staff's height above and below it
  EXPECT_NEAR(r.bottom, 0.28f, 1e-6);
  // The frame keeps the highlight while the bar stays selected and ends it
  // with the selection, and with the tool.
  bar_fixer::sync_open(rig.state);
  bar_fixer::refresh_session(rig.state);
  EXPECT_TRUE(app::record_of<bar_fixer::BarFixerRecord>(rig.state).bar_highlight);
  app::record_of<bar_fixer::BarFixerRecord>(rig.state).session.selected_bar->bar = 5;
  bar_fixer::refresh_session(rig.state);
  EXPECT_FALSE(app::record_of<bar_fixer::BarFixerRecord>(rig.state).bar_highlight);
  bar_fixer::reveal_bar(rig.state, BarLocation{1, 5, 1, 6});
  app::record_of<records::ToolState>(rig.state).active_tool = 0;
  bar_fixer::sync_open(rig.state);
  EXPECT_FALSE(app::record_of<bar_fixer::BarFixerRecord>(rig.state).bar_highlight);
}

TEST(BarHandOver, ABarThatCannotBeSelectedChangesNothingButTheSessionComesBack) {
  HandoverRig rig;
  app::record_of<records::ToolState>(rig.state).active_tool = 0;
  rig.state.document.current_page = 1;
  app::record_of<bar_fixer::BarFixerRecord>(rig.state).bar_highlight = bar_fixer::BarHighlight{
      {0, 0, 0, 1}, {0.1f, 0.1f, 0.3f, 0.3f}};
  app::record_of<bar_fixer::BarFixerRecord>(rig.state).session.touch_input =
      true;  // the user's session, not a fresh one
  const auto before = app::record_of<bar_fixer::BarFixerRecord>(rig.state).bar_highlight;
  const struct { std::uint64_t page, staff, ordinal; } cases[] = {{2, 0, 1}, {0, 5, 1}, {0, 1, 4}};
  for (const auto& c : cases) {
    EXPECT_FALSE(
        bar_fixer::hand_bar_to_fixer(rig.state, [&c](core::BarFixerSession& session, core::BarFixerHost& host) {
          return core::open_bar_for_fixing(session, host, c.page, c.staff, c.ordinal);
        }));
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, 0);
    EXPECT_EQ(rig.state.document.current_page, 1u);
    EXPECT_FALSE(app::record_of<records::BoardRecord>(rig.state).scroll_to_page);
    EXPECT_EQ(app::record_of<bar_fixer::BarFixerRecord>(rig.state).bar_highlight, before);
    EXPECT_TRUE(app::record_of<bar_fixer::BarFixerRecord>(rig.state).session.touch_input);
  }
  // A failing operation still puts the session back.
  EXPECT_THROW(
      bar_fixer::hand_bar_to_fixer(
          rig.state, [](core::BarFixerSession&, core::BarFixerHost&) -> bool { throw std::runtime_error("failed"); }),
      std::runtime_error);
  EXPECT_TRUE(app::record_of<bar_fixer::BarFixerRecord>(rig.state).session.touch_input);
  // An ordinal of 0 is the first measure of the staff.
  EXPECT_TRUE(bar_fixer::hand_bar_to_fixer(rig.state, [](core::BarFixerSession& session, core::BarFixerHost& host) {
    return core::open_bar_for_fixing(session, host, 1, 0, 0);
  }));
  EXPECT_EQ(app::record_of<bar_fixer::BarFixerRecord>(rig.state).session.selected_bar, (BarLocation{1, 1, 0, 4}));
}

TEST(BarHandOver, RevealingABarOfAPageNotReadClearsTheHighlight) {
  HandoverRig rig;
  rig.state.document.current_page = 1;
  bar_fixer::reveal_bar(rig.state, BarLocation{0, 0, 0, 1});
  ASSERT_TRUE(app::record_of<bar_fixer::BarFixerRecord>(rig.state).bar_highlight);
  EXPECT_EQ(rig.state.document.current_page, 0u);
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state).scroll_to_page, 0u);
  // A scroll still pending is asked again; on the current page none is.
  app::record_of<records::BoardRecord>(rig.state).scroll_to_page = 1;
  bar_fixer::reveal_bar(rig.state, BarLocation{0, 1, 0, 2});
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state).scroll_to_page, 0u);
  app::record_of<records::BoardRecord>(rig.state).scroll_to_page.reset();
  bar_fixer::reveal_bar(rig.state, BarLocation{0, 1, 0, 2});
  EXPECT_FALSE(app::record_of<records::BoardRecord>(rig.state).scroll_to_page);
  bar_fixer::reveal_bar(rig.state, BarLocation{7, 0, 0, 1});
  EXPECT_FALSE(app::record_of<bar_fixer::BarFixerRecord>(rig.state).bar_highlight);
  EXPECT_EQ(rig.state.document.current_page, 7u);
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state).scroll_to_page, 7u);
}

TEST(DoubtfulBars, CountedAndFixedOnTheTransposedPages) {
  HandoverRig rig;
  auto reading = std::make_shared<sr::Carried>(*two_pages());
  reading->pages[0].measures[4].music = tl::unexpected(sr::Culprit::UnreadNote);  // bar 2
  reading->pages[1].measures[1].music = tl::unexpected(sr::Culprit::Tuplet);      // bar 4
  rig.state.document.reading = reading;
  const struct {
    std::optional<std::set<std::uint64_t>> pages;
    std::vector<std::uint64_t> bars;
    std::uint64_t total;
  } cases[] = {
      {std::nullopt, {2, 4}, 6},
      {std::set<std::uint64_t>{1}, {4}, 3},
      {std::set<std::uint64_t>{}, {}, 0},
  };
  for (const auto& c : cases) {
    app::record_of<transposition::TranspositionState>(rig.state).page_set = c.pages;
    const core::BarsOnPages count = transposition::doubtful_bars_summary(rig.state);
    EXPECT_EQ(count.to_review, c.bars);
    EXPECT_EQ(count.bars, c.total);
  }

  app::record_of<transposition::TranspositionState>(rig.state).page_set.reset();
  transposition::fix_first_doubtful_bar(rig.state);
  EXPECT_EQ(app::record_of<bar_fixer::BarFixerRecord>(rig.state).session.selected_bar, (BarLocation{0, 4, 1, 2}));

  app::record_of<transposition::TranspositionState>(rig.state).page_set = std::set<std::uint64_t>{1};
  transposition::fix_first_doubtful_bar(rig.state);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, records::kBarFixerTool);
  EXPECT_EQ(app::record_of<bar_fixer::BarFixerRecord>(rig.state).session.selected_bar, (BarLocation{1, 1, 0, 4}));
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state).scroll_to_page, 1u);
  ASSERT_TRUE(app::record_of<bar_fixer::BarFixerRecord>(rig.state).bar_highlight);
  EXPECT_EQ(app::record_of<bar_fixer::BarFixerRecord>(rig.state).bar_highlight->bar, (BarLocation{1, 1, 0, 4}));

  // No bar in doubt on the chosen pages: nothing happens.
  app::record_of<records::ToolState>(rig.state).active_tool = 0;
  app::record_of<transposition::TranspositionState>(rig.state).page_set = std::set<std::uint64_t>{};
  transposition::fix_first_doubtful_bar(rig.state);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, 0);
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer
