// Windows at 800 x 600 in headless frames: none of their texts runs past
// the window's edge or the screen's (the walk over the frame's painted
// texts of cut_texts.hpp), whatever each shows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cut_texts.hpp"
#include "tolvarine/client/account/updates.hpp"
#include "tolvarine/client/lessons/recap.hpp"
#include "tolvarine/core/room/lesson_recap.hpp"
#include "ui/widget_rig.hpp"

namespace {

using namespace tolvarine;
using namespace tolvarine::client;
namespace us = platform::update_state;

// Two frames of the body, the second once the windows have taken their sizes.
std::vector<test::CutText> cut_in(test::WidgetRig& rig) {
  rig.frame();
  rig.frame();
  return test::cut_texts(rig.context());
}

TEST(CutTexts, TheUpdateWindowsFitTheirTexts) {
  const std::pair<const char*, platform::UpdateState> states[] = {
      {"checking", us::Checking{}},
      {"up to date", us::UpToDate{"0.1.85"}},
      {"offered", us::Available{"0.1.86", "https://example.com/tolvarine.deb", "Faster page turns.", {}, {}}},
      {"downloading", us::Downloading{"Downloading update\u2026 48 %", 48}},
      {"ready", us::ReadyToInstall{}},
      {"installing", us::FinishInstall{"The installer is finishing the update."}},
      {"failed", us::Failed{"Update failed: the downloaded package is empty"}},
  };
  for (const auto& [name, state] : states) {
    SCOPED_TRACE(name);
    test::WidgetRig rig([&](toolkit::Context& c) { (void)updates::show_update_window(c, state); });
    const auto cut = cut_in(rig);
    EXPECT_TRUE(cut.empty()) << test::describe(cut);
  }
}

TEST(CutTexts, TheRecapAndItsCloseQuestionFitTheirTexts) {
  {
    SCOPED_TRACE("the close question");
    test::WidgetRig rig([](toolkit::Context& c) { (void)lessons::recap_close_prompt(c); });
    const auto cut = cut_in(rig);
    EXPECT_TRUE(cut.empty()) << test::describe(cut);
  }
  for (const bool everyone : {false, true}) {
    SCOPED_TRACE(everyone ? "to everyone" : "to one address");
    core::LessonRecapState recap;
    recap.title = "Partita No. 3 in E Major, BWV 1006";
    recap.highlights = "Bars 12 to 20: the string crossings, slower.";
    recap.focus = "Relax the left thumb on the D-string shift, every day this week.";
    recap.started_at_ms = 1'700'000'000'000;
    recap.to_everyone = everyone;
    recap.notice = "The recap was copied with its link.";
    test::WidgetRig rig([&](toolkit::Context& c) {
      (void)lessons::lesson_recap_dialog(c, recap, {}, "Partita No. 3: the string crossings, slower.");
    });
    const auto cut = cut_in(rig);
    EXPECT_TRUE(cut.empty()) << test::describe(cut);
  }
}

}  // namespace
