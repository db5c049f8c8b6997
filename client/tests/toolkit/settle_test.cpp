// A layout that settles a frame later is drawn by that frame: the window
// asks for frames while each one's picture differs from the one before, and
// stops once two are the same, or after a bounded run of a layout that
// never settles.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <functional>
#include <optional>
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

// A frame that would put on the screen the picture it shows already is not
// drawn: a still window draws nothing however many frames are asked for;
// each thing that changes the picture with the same draw lists (a texture's
// pixels, the window's size or fill, pixels the window system lost) draws
// one frame, and the frames after it none again.
TEST(ShownFrame, DrawsOnlyAFrameThatChangesWhatTheWindowShows) {
  HeadlessRunner runner;
  std::string text = "Page 2";
  const auto lists = [&] { return list_looks(*runner.frame_of([&](Context&) { card(text); })); };
  for (int i = 0; i < 4; ++i) (void)lists();
  const FrameLook still{lists(), 1600, 1000, 1, {0.1f, 0.1f, 0.12f, 1}, false};
  ASSERT_EQ(lists(), still.lists) << "the card has settled";
  struct Case {
    const char* what;
    std::function<void(FrameLook&, ShownFrame&)> change;
    bool drawn;
  };
  const Case cases[] = {
      {"the same picture asked for again", [](FrameLook&, ShownFrame&) {}, false},
      {"the card's text changed",
       [&](FrameLook& look, ShownFrame&) {
         text = "Page 3";
         look.lists = lists();
         text = "Page 2";
       },
       true},
      {"a texture it draws given other pixels under the same draw lists",
       [](FrameLook& look, ShownFrame&) { look.textures_changed = true; }, true},
      {"the framebuffer resized", [](FrameLook& look, ShownFrame&) { look.width = 1280; }, true},
      {"another fill behind the windows", [](FrameLook& look, ShownFrame&) { look.clear[2] = 0.3f; }, true},
      {"the window system lost the window's pixels", [](FrameLook&, ShownFrame& shown) { shown.lost(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShownFrame shown;
    ASSERT_TRUE(shown.redraw(still).draw) << "the first frame is drawn";
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(shown.redraw(still).draw) << "a still window draws no frame";
    FrameLook next = still;
    c.change(next, shown);
    const FrameRedraw redraw = shown.redraw(next);
    EXPECT_EQ(redraw.draw, c.drawn);
    EXPECT_FALSE(redraw.part) << "a window that copies no part draws each frame whole";
    next.textures_changed = false;
    EXPECT_FALSE(shown.redraw(next).draw) << "the changed picture is drawn once";
  }
}

// Over a page that fills the window, a card in its corner fades: only the
// card's list changes, and a window that can put a part of a frame on the
// screen draws the card's box alone (a point more about it), not the page
// under the rest of the window. A card that moves draws where it was and
// where it is; anything that changes the whole picture draws it whole.
TEST(ShownFrame, DrawsThePartOfTheWindowThatChanged) {
  HeadlessRunner runner;
  float alpha = 1, card_x = 1400;
  bool page = true, card = true;
  const auto lists = [&] {
    return list_looks(*runner.frame_of([&](Context&) {
      ImGui::GetBackgroundDrawList()->AddRectFilled({0, 0}, {1600, 1000}, IM_COL32(250, 248, 240, 255));
      if (page) {
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize({1600, 1000});
        ImGui::Begin("page", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        ImGui::GetWindowDrawList()->AddRectFilled({100, 0}, {1500, 1000}, IM_COL32(255, 255, 255, 255));
        ImGui::End();
      }
      if (!card) return;
      ImGui::GetForegroundDrawList()->AddRectFilled({card_x, 900}, {card_x + 120.5f, 936},
                                                    IM_COL32(15, 13, 10, static_cast<int>(217 * alpha)), 14);
      ImGui::GetForegroundDrawList()->AddText({card_x + 12, 910},
                                              IM_COL32(237, 228, 214, static_cast<int>(255 * alpha)), "Page 2");
    }));
  };
  const auto look = [&] { return FrameLook{lists(), 1600, 1000, 1, {0, 0, 0, 1}, false}; };
  // The part drawn holds what the card covers, and little more.
  struct Case {
    const char* what;
    std::function<void()> change;
    std::optional<base::Rect> covered;
  };
  const Case cases[] = {
      {"the card fades", [&] { alpha = 0.5f; }, base::Rect{1400, 900, 1520.5f, 936}},
      {"the card moves left", [&] { card_x = 1300; }, base::Rect{1300, 900, 1520.5f, 936}},
      {"the card goes, and its list with it", [&] { card = false; }, base::Rect{1400, 900, 1520.5f, 936}},
      {"the page goes: the window's whole", [&] { page = false; }, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    alpha = 1, card_x = 1400, page = card = true;
    ShownFrame shown(true);
    EXPECT_FALSE(shown.redraw(look()).part) << "the first frame is drawn whole";
    EXPECT_FALSE(shown.redraw(look()).draw);
    c.change();
    const FrameRedraw redraw = shown.redraw(look());
    EXPECT_TRUE(redraw.draw);
    ASSERT_EQ(redraw.part.has_value(), c.covered.has_value());
    if (!c.covered) continue;
    const base::Rect& p = *redraw.part;
    const base::Rect& k = *c.covered;
    EXPECT_TRUE(p.left <= k.left && p.top <= k.top && p.right >= k.right && p.bottom >= k.bottom);
    EXPECT_TRUE(p.left >= k.left - 3 && p.top >= k.top - 3 && p.right <= k.right + 3 && p.bottom <= k.bottom + 3);
    EXPECT_EQ(p.left, std::floor(p.left)) << "whole points";
    EXPECT_EQ(p.right, std::floor(p.right));
  }
  // What changes the picture under unchanged lists draws it whole.
  alpha = 1;
  ShownFrame shown(true);
  (void)shown.redraw(look());
  alpha = 0.5f;
  FrameLook faded = look();
  faded.textures_changed = true;
  EXPECT_FALSE(shown.redraw(faded).part) << "a texture it draws changed";
  faded = look();
  faded.pixels_per_point = 1.5f;
  faded.width = 2400, faded.height = 1500;
  (void)shown.redraw(faded);
  alpha = 0.25f;
  faded.lists = look().lists;
  const FrameRedraw scaled = shown.redraw(faded);
  EXPECT_TRUE(scaled.draw);
  EXPECT_FALSE(scaled.part) << "at a scale of pixels that whole points do not land on";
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
