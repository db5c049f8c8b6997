// A layout that settles a frame later is drawn by that frame: the window
// asks for frames while each one's picture differs from the one before, and
// stops once two are the same, or after a bounded run of a layout that
// never settles.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <string>

#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/toolkit/settle.hpp"

using namespace tolvarine::client::toolkit;

namespace tolvarine::client::toolkit {

namespace {

// A card that sizes itself to its text, as the program's cards do.
void card(const std::string& text) {
  ImGui::SetNextWindowPos({40, 40});
  ImGui::Begin("card", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
  ImGui::TextUnformatted(text.c_str());
  ImGui::End();
}

float card_width() { return ImGui::FindWindowByName("card")->Size.x; }

}  // namespace

// The card's text grows in a frame that no input follows: its new size
// comes only in the frames after, which the settle rule asks for; once the
// card holds still nothing more is asked.
TEST(FrameSettle, AsksForFramesUntilACardHasTakenItsSize) {
  HeadlessRunner runner;
  FrameSettle settle;
  std::string text = "Pen";
  const auto frame = [&] { return draw_digest(*runner.frame_of([&](Context&) { card(text); })); };
  // The card as first shown has settled after its first frames.
  int asked = 0;
  bool more = settle.next_frame_wanted(frame(), true);
  while (more && asked < 50) {
    ++asked;
    more = settle.next_frame_wanted(frame(), false);
  }
  ASSERT_FALSE(more);
  const float narrow = card_width();
  // A worker's answer lengthens the text: one frame draws it, with no input.
  text = "Highlighter: Color and Size, the whole row";
  more = settle.next_frame_wanted(frame(), false);
  EXPECT_TRUE(more) << "the frame that changed the text asks for the next";
  EXPECT_EQ(card_width(), narrow) << "an auto-sized card takes its new size a frame later";
  asked = 0;
  while (more && asked < 50) {
    ++asked;
    more = settle.next_frame_wanted(frame(), false);
  }
  EXPECT_FALSE(more);
  EXPECT_LE(asked, 4);
  const float settled = card_width();
  EXPECT_GT(settled, narrow);
  // Further frames change nothing: the last one asked for drew the settled card.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(settle.next_frame_wanted(frame(), false)) << i;
  EXPECT_EQ(card_width(), settled);
}

// A layout that never holds still (two sizes in turn) is drawn a bounded
// number of frames and then left, so that the window can sleep; input
// starts a new run.
TEST(FrameSettle, ALayoutThatNeverSettlesIsLeftAfterABoundedRun) {
  FrameSettle settle;
  int asked = 0;
  for (int i = 0; i < 100; ++i) asked += settle.next_frame_wanted(static_cast<std::uint64_t>(i % 2), i == 0);
  EXPECT_EQ(asked, FrameSettle::kMostUnsettledFrames);
  EXPECT_TRUE(settle.next_frame_wanted(7, true)) << "input starts a new run";
  // The same picture twice asks nothing, and ends a run.
  EXPECT_FALSE(settle.next_frame_wanted(7, false));
  EXPECT_TRUE(settle.next_frame_wanted(8, false));
}

// The digest tells frames apart by what they draw: the same frame twice is
// the same, a card moved by one pixel or a text changed is not.
TEST(FrameSettle, TheDigestFollowsWhatAFrameDraws) {
  HeadlessRunner runner;
  const auto digest = [&](float x, const char* text) {
    return draw_digest(*runner.frame_of([&](Context&) {
      ImGui::SetNextWindowPos({x, 40});
      ImGui::Begin("still", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
      ImGui::TextUnformatted(text);
      ImGui::End();
    }));
  };
  for (int i = 0; i < 3; ++i) (void)digest(40, "a");
  const std::uint64_t same = digest(40, "a");
  EXPECT_EQ(digest(40, "a"), same);
  EXPECT_NE(digest(41, "a"), same);
  (void)digest(40, "a");
  EXPECT_NE(digest(40, "b"), same);
}

// A focused field's caret blinks by the time alone: the wait given after a
// frame ends where the caret next turns on or off, so the frame asked for
// then is the one that draws the turn; without a focused field, no wait.
TEST(FrameSettle, TheCaretsNextBlinkIsWhereItsPictureChanges) {
  HeadlessRunner runner;
  char text[32] = "Adagio";
  bool focus = true;
  const auto frame = [&] {
    return draw_digest(*runner.frame_of([&](Context&) {
      ImGui::SetNextWindowPos({40, 40});
      ImGui::Begin("field", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
      if (focus) ImGui::SetKeyboardFocusHere();
      ImGui::InputText("##name", text, sizeof text);
      ImGui::End();
    }));
  };
  EXPECT_FALSE(caret_blink_wait()) << "no field yet";
  (void)frame();
  focus = false;
  std::uint64_t last = frame();
  // Frames of a sixtieth of a second each: every turn of the caret comes
  // within a frame of the wait foretold after the frame before it.
  for (int turn = 0; turn < 3; ++turn) {
    const auto wait = caret_blink_wait();
    ASSERT_TRUE(wait) << turn;
    EXPECT_GT(wait->count(), 0);
    EXPECT_LE(wait->count(), 1200);
    int frames = 0;
    std::uint64_t now = last;
    while (now == last && frames < 200) {
      now = frame();
      ++frames;
    }
    EXPECT_NEAR(frames * 1000.0 / 60, static_cast<double>(wait->count()), 1000.0 / 60 + 6) << turn;
    last = now;
  }
  ImGui::ClearActiveID();
  (void)frame();
  EXPECT_FALSE(caret_blink_wait()) << "the field let go of the keys";
}

}  // namespace tolvarine::client::toolkit
