// The Transpose window in headless frames over the LilyPond three-page
// score: opened and closed by Ctrl+T, its interval and instrument buttons,
// "Back to original", the pages row, the rows of bars in doubt or left as
// printed with their fix buttons, and the View menu's entry.

#include "tolvarine/client/transposition/transpose_window.hpp"

#include <algorithm>

#include "../playback/playback_rig.hpp"
#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/transposition/state.hpp"
#include "tolvarine/client/transposition/transpose_entry.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::transposition {
namespace {

struct TransposeRig : frame::FrameRig {
  TransposeRig() {
    runner.next_input().screen = {0, 0, 1200, 1000};  // the whole window shows
    playback::open_three_pages(state());
    state().document.render_failed = true;  // no page pictures needed
  }
  // Runs one frame after the click, so the checks that follow see texts laid out after the press.
  void press_text(const std::string& text) {
    const auto at = text_at(text);
    ASSERT_TRUE(at) << text;
    click(frame::nudge(*at));
    frame();
  }
  // Compares whole texts, so "0" is not found inside "+10"; shows_start is for lines whose ending
  // varies.
  bool shows(const std::string& text) {
    const auto t = texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  bool shows_start(const std::string& start) {
    for (const auto& t : texts())
      if (t.starts_with(start)) return true;
    return false;
  }
  // Types into the pages field, which a click gives the keyboard.
  void type_pages(const std::string& text) {
    // The field is found by its placeholder, which goes away once something is typed. With text
    // already in the field there is no click here, and the event goes to whatever holds the
    // keyboard.
    const auto field = text_at("All pages (e.g. 1, 3-5)");
    if (field) click(frame::nudge(*field));
    frame({toolkit::TextEvent{text}});
    frame();
  }
  // The page's drawing as leaving the first measure of the page as printed.
  void leave_first_measure_as_printed(std::uint64_t page) {
    // The score is refreshed first and the overlay put in afterwards, under a key of page, flats
    // and interval. A test must therefore set the interval before calling this, or the overlay is
    // filed under an interval that is no longer shown.
    transposition::refresh_transposed_score(state());
    const auto& p = state().document.reading->pages[page];
    const auto& m = p.measures[0];
    const auto& staff = p.staves[m.staff];
    auto overlay = std::make_shared<core::transpose::TransposedOverlay>();
    // The box spans the measure from x0 to x1 and its staff from top to bottom, with 0.01 more
    // above and below. Staff positions are fractions of the page height, so that margin is a
    // hundredth of the page.
    overlay->undrawn_bars.push_back({m.x0, staff.top - 0.01f, m.x1, staff.bottom + 0.01f});
    const auto& t = app::record_of<transposition::TranspositionState>(state());
    app::record_of<transposition::TranspositionState>(state()).overlay_cache[{page, t.prefer_flats, t.semitones}] =
        std::move(overlay);
  }
};

// On a screen shorter than its rows the window keeps to the screen, and
// its content scrolls instead of running off the bottom.
TEST(TransposeWindow, OnAShortScreenItKeepsToTheScreen) {
  // The plain rig is used because TransposeRig would make the screen 1000 high, with room for
  // every row.
  frame::FrameRig rig;  // 800 by 600
  playback::open_three_pages(rig.state());
  rig.state().document.render_failed = true;
  tolvarine::client::transposition::open_transpose_dialog(rig.state());
  rig.frame();
  rig.frame();
  const auto window = chrome::find_rect(rig.runner.context(), tolvarine::client::transposition::kTransposeWindowId);
  ASSERT_TRUE(window);
  // The bottom edge has to stay 16 above the screen's end, with 1 allowed for rounding: 600 - 16 +
  // 1 = 585. The top edge likewise may not rise above 72 - 1 = 71.
  EXPECT_LE(window->bottom, 600 - 16 + 1);
  EXPECT_GE(window->top, 72 - 1);
}

TEST(TransposeWindow, CtrlTOpensAndClosesIt) {
  TransposeRig rig;
  rig.frame();
  // Shows that the text is absent while the window is closed, so finding it later proves that the
  // window opened.
  EXPECT_FALSE(rig.shows("Interval"));
  rig.frame({frame::press(toolkit::Key::T, frame::kCtrl)}, frame::kCtrl);
  EXPECT_TRUE(app::record_of<transposition::TranspositionState>(rig.state()).dialog_open);
  rig.frame();
  rig.frame();
  for (const char* t : {"Transpose", "Interval", "Concert pitch", "0", "Instrument", "Concert", "Bb Instrument",
                        "Eb Instrument", "F Instrument", "Prefer flats", "Back to original", "Close"})
    EXPECT_TRUE(rig.shows(t)) << t;
  // The same keys close the window again, and the flag is already down after that one frame.
  rig.frame({frame::press(toolkit::Key::T, frame::kCtrl)}, frame::kCtrl);
  EXPECT_FALSE(app::record_of<transposition::TranspositionState>(rig.state()).dialog_open);
}

// Ctrl+T typed quickly (or in a slow frame) brings its keys in one frame,
// Ctrl already up at the frame's end: the T was pressed with Ctrl and
// picks no text tool; the window opens all the same.
TEST(TransposeWindow, CtrlTInOneFrameOpensItAndPicksNoTool) {
  TransposeRig rig;
  rig.frame();
  const auto before = app::record_of<records::ToolState>(rig.state()).active_tool;
  // Press and release both carry Ctrl, but the frame itself is given no modifiers, which is how
  // Ctrl looks when it is up by the frame's end. Code that asked the frame instead of the key
  // event would take this for a plain T.
  rig.frame(
      {frame::press(toolkit::Key::T, frame::kCtrl), toolkit::KeyEvent{toolkit::Key::T, false, false, frame::kCtrl}});
  EXPECT_TRUE(app::record_of<transposition::TranspositionState>(rig.state()).dialog_open);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, before);
  // Without this check the comparison above would also pass if the text tool had been active from
  // the start.
  EXPECT_NE(app::record_of<records::ToolState>(rig.state()).active_tool, core::tool_byte(core::Tool::Text));
  // The T alone still picks the text tool.
  rig.frame({frame::press(toolkit::Key::T)});
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, core::tool_byte(core::Tool::Text));
}

TEST(TransposeWindow, IntervalAndInstrumentButtonsSetTheInterval) {
  TransposeRig rig;
  transposition::open_transpose_dialog(rig.state());
  rig.frame();
  rig.frame();
  rig.press_text("+1");
  EXPECT_EQ(app::record_of<transposition::TranspositionState>(rig.state()).semitones, 1);
  EXPECT_TRUE(rig.shows("Up a minor second"));
  // An instrument sets its interval outright and does not add to the current one: from 1 the
  // result is 9, not 10. The step down after it counts from there, 9 - 1 = 8.
  rig.press_text("Eb Instrument");
  EXPECT_EQ(app::record_of<transposition::TranspositionState>(rig.state()).semitones, 9);
  // The button bears the minus sign U+2212, not a hyphen. The literal is split because a hex
  // escape takes in every hex digit after it, so \x92 followed directly by 1 would be read as one
  // escape.
  rig.press_text(
      "\xE2\x88\x92"
      "1");
  EXPECT_EQ(app::record_of<transposition::TranspositionState>(rig.state()).semitones, 8);
  EXPECT_TRUE(rig.shows("+8"));
  rig.press_text("Back to original");
  EXPECT_EQ(app::record_of<transposition::TranspositionState>(rig.state()).semitones, 0);
  // Going back to the original leaves flats off as well as the interval at 0.
  EXPECT_FALSE(app::record_of<transposition::TranspositionState>(rig.state()).prefer_flats);

  // At an octave up the step up does nothing.
  transposition::set_transposition(rig.state(), 12, false);
  rig.frame();
  rig.frame();
  rig.press_text("+1");
  EXPECT_EQ(app::record_of<transposition::TranspositionState>(rig.state()).semitones, 12);
  // Starting at -11 tests both sides of the lower limit: the first step reaches -12 and the second
  // leaves it there.
  transposition::set_transposition(rig.state(), -11, false);
  rig.frame();
  rig.frame();
  rig.press_text(
      "\xE2\x88\x92"
      "1");
  EXPECT_EQ(app::record_of<transposition::TranspositionState>(rig.state()).semitones, -12);
  rig.press_text(
      "\xE2\x88\x92"
      "1");
  EXPECT_EQ(app::record_of<transposition::TranspositionState>(rig.state()).semitones, -12);

  rig.press_text("Close");
  EXPECT_FALSE(app::record_of<transposition::TranspositionState>(rig.state()).dialog_open);
}

TEST(TransposeWindow, ThePagesRowAppliesWhatIsTypedAndKeepsTheSetOnAnError) {
  TransposeRig rig;
  transposition::open_transpose_dialog(rig.state());
  rig.frame();
  rig.frame();
  for (const char* t : {"Pages", "All pages (e.g. 1, 3-5)", "All pages"}) EXPECT_TRUE(rig.shows(t)) << t;
  // A reference into the state, not a copy, so each check below reads what the record holds after
  // the latest frame.
  const auto& t = app::record_of<transposition::TranspositionState>(rig.state());
  rig.type_pages("2-3");
  EXPECT_EQ(t.page_text, "2-3");
  // Typed pages count from 1 and the set from 0, so "2-3" becomes {1, 2}.
  EXPECT_EQ(t.page_set, (std::set<std::uint64_t>{1, 2}));
  EXPECT_TRUE(rig.shows("Pages 2\u20133"));
  EXPECT_FALSE(rig.shows("All pages (e.g. 1, 3-5)"));

  // Sent without a click, since the field still has the keyboard and its placeholder is gone. The
  // text joins what is there and gives "2-3,9", whose 9 lies beyond the three pages.
  rig.frame({toolkit::TextEvent{",9"}});
  rig.frame();
  EXPECT_EQ(t.page_text, "2-3,9");
  EXPECT_EQ(t.page_error, "Page 9 is past the last page (3).");
  // The text in the field and the set in force now differ: the set stays as the last readable text
  // left it, until a valid text or the button replaces it.
  EXPECT_EQ(t.page_set, (std::set<std::uint64_t>{1, 2}));
  EXPECT_TRUE(rig.shows("Page 9 is past the last page (3)."));
  // The error is shown in place of the summary of pages, not beside it.
  EXPECT_FALSE(rig.shows("Pages 2\u20133"));
  // The field holds the keyboard: a red ring round it.
  const toolkit::Color red = ui::palette(ui::PaletteRow::Red, ui::effective_app_theme(rig.runner.context()));
  // The ring is looked for among the shapes of the frame, as any rectangle with a red stroke 2
  // wide; its place is not checked.
  bool ring = false;
  for (const auto& shape : rig.runner.context().shapes())
    if (const auto* r = std::get_if<toolkit::RectShape>(&shape.shape.kind); r && r->stroke == toolkit::Stroke{2, red})
      ring = true;
  EXPECT_TRUE(ring);

  rig.press_text("All pages");
  EXPECT_EQ(t.page_text, "");
  // The set has no value at all, which means every page; an empty set would be something else.
  EXPECT_FALSE(t.page_set);
  EXPECT_FALSE(t.page_error);
}

TEST(TransposeWindow, BarsInDoubtComeBeforeBarsLeftAsPrinted) {
  TransposeRig rig;
  transposition::open_transpose_dialog(rig.state());
  // The interval comes before the overlay because it is part of the cache key the helper writes.
  transposition::set_transposition(rig.state(), 2, false);
  rig.leave_first_measure_as_printed(0);
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.shows_start("1 bar could not be read"));
  // No bar is in doubt yet, so only the button for bars left as printed is offered.
  EXPECT_FALSE(rig.shows("Fix the first doubtful bar"));
  ASSERT_TRUE(rig.shows("Fix the first bar left as printed"));

  // A bar on page 2 the reader was not sure of.
  auto doubtful = std::make_shared<score_reader::Carried>(*rig.state().document.reading);
  // The change is made to a copy, which then takes the old reading's place in the document. The
  // bar now has no music, only the reason why it is missing.
  doubtful->pages[1].measures[0].music = tl::unexpected(score_reader::Culprit::UnreadNote);
  // Its heads were read by eye: it has something to play, so it is up for
  // review.
  doubtful->pages[1].measures[0].by_eye.push_back({});
  rig.state().document.reading = doubtful;
  // Put in again for the new reading, so that both kinds of bar exist at once: one left as printed
  // on the first page and one in doubt on the second. The checks below then show which kind wins.
  rig.leave_first_measure_as_printed(0);
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.shows_start("1 of "));
  EXPECT_FALSE(rig.shows_start("1 bar could not be read"));
  // While a bar is in doubt, its row and button stand in place of those for bars left as printed,
  // though such a bar comes earlier in the score.
  EXPECT_FALSE(rig.shows("Fix the first bar left as printed"));
  rig.press_text("Fix the first doubtful bar");
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, records::kBarFixerTool);
  ASSERT_TRUE(app::record_of<bar_fixer::BarFixerRecord>(rig.state()).session.selected_bar);
  // Pages and measures count from 0, so this is the first measure of the second page, the one made
  // doubtful above. The board is asked to scroll to that same page.
  EXPECT_EQ(app::record_of<bar_fixer::BarFixerRecord>(rig.state()).session.selected_bar->page, 1u);
  EXPECT_EQ(app::record_of<bar_fixer::BarFixerRecord>(rig.state()).session.selected_bar->measure, 0u);
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state()).scroll_to_page, 1u);
  EXPECT_TRUE(app::record_of<bar_fixer::BarFixerRecord>(rig.state()).bar_highlight);
}

TEST(TransposeWindow, FixingTheFirstBarLeftAsPrintedOpensItInTheBarFixer) {
  TransposeRig rig;
  transposition::open_transpose_dialog(rig.state());
  transposition::set_transposition(rig.state(), 2, false);
  // The last of the three pages is used, so the selection, the current page and the highlight must
  // all follow the bar and cannot pass by staying at the start.
  rig.leave_first_measure_as_printed(2);
  rig.frame();
  rig.frame();
  rig.press_text("Fix the first bar left as printed");
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, records::kBarFixerTool);
  ASSERT_TRUE(app::record_of<bar_fixer::BarFixerRecord>(rig.state()).session.selected_bar);
  EXPECT_EQ(app::record_of<bar_fixer::BarFixerRecord>(rig.state()).session.selected_bar->page, 2u);
  EXPECT_EQ(app::record_of<bar_fixer::BarFixerRecord>(rig.state()).session.selected_bar->measure, 0u);
  EXPECT_EQ(rig.state().document.current_page, 2u);
  ASSERT_TRUE(app::record_of<bar_fixer::BarFixerRecord>(rig.state()).bar_highlight);
  EXPECT_EQ(app::record_of<bar_fixer::BarFixerRecord>(rig.state()).bar_highlight->bar.page, 2u);
}

TEST(TransposeWindow, TheViewMenuEntryNamesTheInterval) {
  TransposeRig rig;
  auto entry = transposition::transpose_entry(rig.state());
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->label, "Transpose\xE2\x80\xA6");
  EXPECT_TRUE(entry->enabled);
  transposition::set_transposition(rig.state(), 2, false);
  EXPECT_EQ(transposition::transpose_entry(rig.state())->label, "Transpose\xE2\x80\xA6 (+2)");
  // In the menu a downward interval is written with a plain hyphen, unlike the U+2212 on the
  // window's step button.
  transposition::set_transposition(rig.state(), -5, false);
  EXPECT_EQ(transposition::transpose_entry(rig.state())->label, "Transpose\xE2\x80\xA6 (-5)");
  // This entry was made while the interval was still 0. Its action works on the state handed to
  // it, so it opens the window all the same.
  entry->action(rig.state(), rig.runner.context());
  EXPECT_TRUE(app::record_of<transposition::TranspositionState>(rig.state()).dialog_open);
  // A score without a read bar has no entry.
  auto unread = std::make_shared<score_reader::Carried>(*rig.state().document.reading);
  // Every measure on every page loses its music here, as a single bar still read would not be the
  // case under test.
  for (auto& page : unread->pages)
    for (auto& m : page.measures) m.music = tl::unexpected(score_reader::Culprit::UnreadNote);
  rig.state().document.reading = unread;
  EXPECT_FALSE(transposition::transpose_entry(rig.state()));
}

}  // namespace
}  // namespace tolvarine::client::transposition
