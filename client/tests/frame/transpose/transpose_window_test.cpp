// The Transpose window in headless frames over the LilyPond three-page
// score: opened and closed by Ctrl+T, its interval and instrument buttons,
// "Back to original", and the View menu's entry.

#include "tolvarine/client/frame/transpose_window.hpp"

#include <algorithm>

#include "../../app/playback/playback_rig.hpp"
#include "frame/frame_rig.hpp"
#include "tolvarine/client/chrome/menus/transpose_entry.hpp"

namespace frame_test {
namespace {

// Works the window as a user would, finding buttons by their painted text and clicking there, then
// checks the transposition state and the labels. Some steps set the state directly to reach a
// limit quickly, and then need frames before the next click, because positions come from the last
// painted frame. The menu entry is tested without painting: it is built from the state and its
// action called by hand.
struct TransposeRig : FrameRig {
  TransposeRig() {
    test::open_three_pages(state());
    state().document.render_failed = true;  // no page pictures needed
  }
  // The assertion leaves only this helper when the text is missing; the test itself goes on. The
  // extra frame after the click paints the new state for the checks that follow.
  void press_text(const std::string& text) {
    const auto at = text_at(text);
    ASSERT_TRUE(at) << text;
    click(nudge(*at));
    frame();
  }
  bool shows(const std::string& text) {
    // Whole texts are compared, so "0" is not found inside a longer label.
    const auto t = texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
};

TEST(TransposeWindow, CtrlTOpensAndClosesIt) {
  TransposeRig rig;
  rig.frame();
  EXPECT_FALSE(rig.shows("Interval"));
  // The modifiers are given twice, on the key event and as held during the frame.
  rig.frame({press(Key::T, kCtrl)}, kCtrl);
  EXPECT_TRUE(rig.state().transposition.dialog_open);
  rig.frame();
  rig.frame();
  for (const char* t : {"Transpose", "Interval", "Concert pitch", "0", "Instrument", "Concert", "Bb Instrument",
                        "Eb Instrument", "F Instrument", "Prefer flats", "Back to original", "Close"})
    EXPECT_TRUE(rig.shows(t)) << t;
  rig.frame({press(Key::T, kCtrl)}, kCtrl);
  EXPECT_FALSE(rig.state().transposition.dialog_open);
}

TEST(TransposeWindow, IntervalAndInstrumentButtonsSetTheInterval) {
  TransposeRig rig;
  frame::open_transpose_dialog(rig.state());
  rig.frame();
  rig.frame();
  rig.press_text("+1");
  EXPECT_EQ(rig.state().transposition.semitones, 1);
  EXPECT_TRUE(rig.shows("Up a minor second"));
  rig.press_text("Eb Instrument");
  // An instrument button sets its interval outright: 9 replaces the 1 from before and is not added
  // to it.
  EXPECT_EQ(rig.state().transposition.semitones, 9);
  // The literal is split because a hex escape takes every hex digit after it, so a 1 directly
  // behind \x92 would become part of the escape.
  rig.press_text(
      "\xE2\x88\x92"
      "1");
  EXPECT_EQ(rig.state().transposition.semitones, 8);
  EXPECT_TRUE(rig.shows("+8"));
  rig.press_text("Back to original");
  EXPECT_EQ(rig.state().transposition.semitones, 0);
  EXPECT_FALSE(rig.state().transposition.prefer_flats);

  // At an octave up the step up does nothing.
  app::set_transposition(rig.state(), 12, false);
  rig.frame();
  rig.frame();
  rig.press_text("+1");
  EXPECT_EQ(rig.state().transposition.semitones, 12);
  // One step above the lower limit: the first press reaches -12, the second must leave it there.
  app::set_transposition(rig.state(), -11, false);
  rig.frame();
  rig.frame();
  rig.press_text(
      "\xE2\x88\x92"
      "1");
  EXPECT_EQ(rig.state().transposition.semitones, -12);
  rig.press_text(
      "\xE2\x88\x92"
      "1");
  EXPECT_EQ(rig.state().transposition.semitones, -12);

  rig.press_text("Close");
  EXPECT_FALSE(rig.state().transposition.dialog_open);
}

TEST(TransposeWindow, TheViewMenuEntryNamesTheInterval) {
  TransposeRig rig;
  auto entry = chrome::transpose_entry(rig.state());
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->label, "Transpose\xE2\x80\xA6");
  EXPECT_TRUE(entry->enabled);
  app::set_transposition(rig.state(), 2, false);
  // The entry is built anew for each check, as a label keeps the interval it was made with. A
  // negative interval has a plain hyphen here, unlike the window's step button.
  EXPECT_EQ(chrome::transpose_entry(rig.state())->label, "Transpose\xE2\x80\xA6 (+2)");
  app::set_transposition(rig.state(), -5, false);
  EXPECT_EQ(chrome::transpose_entry(rig.state())->label, "Transpose\xE2\x80\xA6 (-5)");
  // The entry made before the changes still works, since its action takes the state as an
  // argument.
  entry->action(rig.state(), rig.runner.context());
  EXPECT_TRUE(rig.state().transposition.dialog_open);
  // A score without a read bar has no entry.
  auto unread = std::make_shared<score_reader::Carried>(*rig.state().document.reading);
  // Every measure of a copy is marked unread, so the reading the document holds stays as it was
  // until the pointer is swapped.
  for (auto& page : unread->pages)
    for (auto& m : page.measures) m.music = tl::unexpected(score_reader::Culprit::UnreadNote);
  rig.state().document.reading = unread;
  EXPECT_FALSE(chrome::transpose_entry(rig.state()));
}

}  // namespace
}  // namespace frame_test
