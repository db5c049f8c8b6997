// The setlist bar's contents in headless frames: its items in order, the
// disabled way back, the cut next title, the hover texts and the flags.
#include <gtest/gtest.h>
#include <imgui.h>

#include "tolvarine/client/board/setlist_bar.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/texts.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;

namespace tolvarine::client::board {

namespace {

struct Pill {
  std::string text;
  bool enabled = true;
  base::Rect rect;
};

// Runs the bar in a window at the screen's top-left; the pill buttons are
// plain 90 by 27 point buttons that note how they were asked for.
struct BarRig {
  HeadlessRunner runner{base::Rect{0, 0, 1000, 200}};
  board::SetlistBarInputs in{rgb(148, 85, 23),     rgb(20, 20, 20), rgb(120, 120, 120),
                             "Gala \u00B7 1 of 3", std::nullopt,    std::string("Second")};
  board::SetlistBarOutputs out;
  std::vector<Pill> pills;
  board::SetlistBarButtons buttons() {
    auto pill = [this](Context&, const std::string& text, bool enabled) {
      ImGui::BeginDisabled(!enabled);
      const bool clicked = ImGui::Button(text.c_str(), ImVec2(90, 27));
      ImGui::EndDisabled();
      const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
      pills.push_back({text, enabled, {a.x, a.y, b.x, b.y}});
      return board::PillResponse{clicked, ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)};
    };
    return {pill, [pill](Context& c, const std::string& text) { return pill(c, text, true); }};
  }
  std::vector<std::string> frame(std::vector<RawEvent> events = {}) {
    pills.clear();
    out = {};
    runner.frame_of(
        [&](Context& context) {
          ImGui::SetNextWindowPos(ImVec2(0, 0));
          ImGui::SetNextWindowSize(ImVec2(1000, 200));
          ImGui::Begin("bar", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
          board::setlist_bar_contents(context, in, out, buttons());
          ImGui::End();
        },
        std::move(events));
    std::vector<std::string> texts;
    for (const auto& s : runner.context().shapes())
      if (const auto* t = std::get_if<TextShape>(&s.shape.kind)) texts.push_back(t->text);
    return texts;
  }
  base::Rect pill(const std::string& text) const {
    for (const auto& p : pills)
      if (p.text == text) return p.rect;
    return {};
  }
  // Hovers a point for two frames and gives the second frame's texts.
  std::vector<std::string> hover(base::Point at) {
    frame({PointerMoved{at}});
    return frame({PointerMoved{at}});
  }
  void click(base::Point at) {
    frame({PointerMoved{at}});
    frame({PointerButtonEvent{at, PointerButton::Primary, true, {}}});
    frame({PointerButtonEvent{at, PointerButton::Primary, false, {}}});
  }
};

base::Point centre(base::Rect r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

bool contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

TEST(SetlistBar, TheFirstItemOffersNoWayBack) {
  BarRig rig;
  const auto texts = rig.frame();
  EXPECT_EQ(texts, (std::vector<std::string>{"\u266B", "Gala \u00B7 1 of 3", "Next: Second"}));
  ASSERT_EQ(rig.pills.size(), 3u);
  EXPECT_EQ(rig.pills[0].text, "Previous score");
  EXPECT_FALSE(rig.pills[0].enabled);
  EXPECT_EQ(rig.pills[1].text, "Next score");
  EXPECT_EQ(rig.pills[2].text, "End setlist");
  // The last items follow one another 6 points apart.
  EXPECT_FLOAT_EQ(rig.pills[2].rect.left - rig.pills[1].rect.right, 6);
  // Its hover text still tells where back would go: nowhere.
  EXPECT_TRUE(contains(rig.hover(centre(rig.pill("Previous score"))), "Back to: "));
  rig.click(centre(rig.pill("Previous score")));
  EXPECT_FALSE(rig.out.go_back);
}

TEST(SetlistBar, ClicksSetTheirFlags) {
  BarRig rig;
  rig.in.back_title = "Opening";
  rig.frame();
  EXPECT_TRUE(rig.pills[0].enabled);
  EXPECT_TRUE(contains(rig.hover(centre(rig.pill("Previous score"))), "Back to: Opening"));
  struct Case {
    const char* pill;
    bool board::SetlistBarOutputs::*flag;
  };
  const Case cases[] = {{"Previous score", &board::SetlistBarOutputs::go_back},
                        {"Next score", &board::SetlistBarOutputs::go_next},
                        {"End setlist", &board::SetlistBarOutputs::end_setlist}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pill);
    rig.frame();
    const auto at = centre(rig.pill(c.pill));
    bool set = false;
    rig.frame({PointerMoved{at}});
    rig.frame({PointerButtonEvent{at, PointerButton::Primary, true, {}}});
    rig.frame({PointerButtonEvent{at, PointerButton::Primary, false, {}}});
    set = rig.out.*c.flag;
    EXPECT_TRUE(set);
    EXPECT_EQ(rig.out.go_back + rig.out.go_next + rig.out.end_setlist, 1);
  }
}

TEST(SetlistBar, TheLastItemHasNoNextAndEndIsAlwaysThere) {
  BarRig rig;
  rig.in.next_title.reset();
  const auto texts = rig.frame();
  EXPECT_EQ(texts, (std::vector<std::string>{"\u266B", "Gala \u00B7 1 of 3"}));
  ASSERT_EQ(rig.pills.size(), 2u);
  EXPECT_EQ(rig.pills[1].text, "End setlist");
}

TEST(SetlistBar, ALongNextTitleIsCutToFitAndShownWholeOnHover) {
  BarRig rig;
  rig.in.next_title = std::string(80, 'W') + " Sonata";
  const auto texts = rig.frame();
  ASSERT_EQ(texts.size(), 3u);
  const std::string& cut = texts[2];
  ASSERT_GE(cut.size(), 3u);
  EXPECT_EQ(cut.substr(0, 7), "Next: W");
  EXPECT_EQ(cut.substr(cut.size() - 3), "\u2026");
  // The text sits right before the next button; hovering it gives the full title.
  const auto next = rig.pill("Next score");
  const auto hovered = rig.hover({next.left - 20, next.top + 6});
  EXPECT_TRUE(contains(hovered, "Next: " + *rig.in.next_title));
  float width = 0;
  rig.runner.frame_of([&](Context&) { width = ui::text_width(cut, 12); });
  EXPECT_LE(width, 200);
  EXPECT_GT(width, 150);
}

TEST(SetlistBar, TheSetlistLineAndRightToLeftNames) {
  EXPECT_EQ(board::setlist_line("Gala", 2, 12), "Gala \u00B7 2 of 12");
  // Hebrew letters come out in visual order (a line led by them reads from
  // the right, the left-to-right run "1 of 3" keeping its order); a text
  // without them is kept.
  EXPECT_EQ(ui::bidi_display_text("\u05D0\u05D1\u05D2 \u00B7 1 of 3"), "1 of 3 \u00B7 \u05D2\u05D1\u05D0");
  EXPECT_EQ(ui::bidi_display_text("Gala \u05D0\u05D1\u05D2"), "Gala \u05D2\u05D1\u05D0");
  EXPECT_EQ(ui::bidi_display_text("Gala \u00B7 1 of 3"), "Gala \u00B7 1 of 3");
  EXPECT_EQ(ui::bidi_display_text("\u05D0\u05D1\n\u05D2\u05D3"), "\u05D1\u05D0\n\u05D3\u05D2");
  EXPECT_FALSE(ui::has_right_to_left("\u0660\u0661"));  // Arabic-Indic digits alone
  BarRig rig;
  rig.in.setlist_line = board::setlist_line("\u05D0\u05D1\u05D2", 1, 3);
  const auto texts = rig.frame();
  EXPECT_EQ(texts.at(1), ui::bidi_display_text(rig.in.setlist_line));
}

}  // namespace tolvarine::client::board
