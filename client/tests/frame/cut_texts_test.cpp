// Windows at 800 x 600 in headless frames: none of their texts runs past
// the window's edge or the screen's (the walk over the frame's painted
// texts of cut_texts.hpp), whatever each shows.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cut_texts.hpp"
#include "frame/frame_rig.hpp"
#include "service/test_service.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/account/updates.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/pills/tip_pill.hpp"
#include "tolvarine/client/chrome/tool_settings/panel.hpp"
#include "tolvarine/client/hands_free/page_turn.hpp"
#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/lessons/recap.hpp"
#include "tolvarine/client/preferences/preferences.hpp"
#include "tolvarine/client/preferences/state.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/core/room/lesson_recap.hpp"
#include "tolvarine/core/tools/tool.hpp"
#include "tolvarine/platform/credentials/store.hpp"
#include "ui/widget_rig.hpp"

namespace tolvarine::client::frame {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
namespace us = platform::update_state;

// Two frames of the body, the second once the windows have taken their sizes.
std::vector<test::CutText> cut_in(ui::WidgetRig& rig) {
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
    ui::WidgetRig rig([&](toolkit::Context& c) { (void)account::show_update_window(c, state); });
    const auto cut = cut_in(rig);
    EXPECT_TRUE(cut.empty()) << test::describe(cut);
  }
}

TEST(CutTexts, TheRecapAndItsCloseQuestionFitTheirTexts) {
  {
    SCOPED_TRACE("the close question");
    ui::WidgetRig rig([](toolkit::Context& c) { (void)lessons::recap_close_prompt(c); });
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
    ui::WidgetRig rig([&](toolkit::Context& c) {
      (void)lessons::lesson_recap_dialog(c, recap, {}, "Partita No. 3: the string crossings, slower.");
    });
    const auto cut = cut_in(rig);
    EXPECT_TRUE(cut.empty()) << test::describe(cut);
  }
}

// The program at 800 x 600 with its settings in a folder of the test's own.
struct SmallProgram : frame::FrameRig {
  std::filesystem::path dir;
  explicit SmallProgram(toolkit::Rect screen = {0, 0, 800, 600}) : FrameRig(screen) {
    dir = std::filesystem::temp_directory_path() / ("tolvarine-cut-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    state().history.path = dir / "history.json";
    state().document.page_sizes.assign(3, {612, 792});
  }
  ~SmallProgram() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // A score open at 100 %, with the tool card and the tip bar shown.
  void show_tool_cards() {
    auto& s = state();
    s.document.zoom = 1;
    records::reset_page_textures(app::record_of<records::BoardRecord>(s), runner.context().textures(), 3);
    app::record_of<records::ToolbarState>(s).show_tool_settings = true;
    app::record_of<records::ToolbarState>(s).show_tip_bar = true;
  }
  // The texts cut in this frame and in each as the wheel over `at` scrolls
  // on to the foot of what scrolls there.
  std::vector<test::CutText> cut_while_scrolling(toolkit::Point at) {
    frame({toolkit::PointerMoved{at}});
    frame();
    std::vector<test::CutText> cut = test::cut_texts(runner.context());
    for (int i = 0; i < 12; ++i) {
      frame({toolkit::ScrollEvent{{0, -120}}});
      frame();
      for (auto& c : test::cut_texts(runner.context())) cut.push_back(std::move(c));
    }
    return cut;
  }
};

// Every page of the Preferences, scrolled from its top to its foot; the
// pedal's page also while it learns a key and after it learned one that is
// a tool's shortcut, the account's page with people blocked.
TEST(CutTexts, ThePreferencesPagesFitTheirTexts) {
  for (std::size_t page = 0; page < preferences::kPreferencePages.size(); ++page) {
    for (const int phase : {0, 1, 2}) {
      const bool pedal = preferences::kPreferencePages[page] == "Page Turner Pedal";
      if (phase > 0 && !pedal) continue;
      SCOPED_TRACE(std::string(preferences::kPreferencePages[page]) + " " + std::to_string(phase));
      SmallProgram rig;
      auto& s = rig.state();
      s.history.config.blocked_users = {"mallory", "trudy"};
      app::record_of<hands_free::HandsFreeState>(s).pedal_learning = phase == 1;
      if (phase == 2)
        app::record_of<hands_free::HandsFreeState>(s).last_learned_pedal_key = hands_free::pedal_key_code(
            toolkit::Key::B);
      app::record_of<preferences::PreferencesState>(s).open = true;
      app::record_of<preferences::PreferencesState>(s).page = page;
      rig.frame();
      rig.frame();
      rig.runner.context().make_current();
      const ImGuiWindow* window = ImGui::FindWindowByName(std::string(preferences::kPreferencesWindowId).c_str());
      ASSERT_TRUE(window);
      // Over the page's body, right of the list of pages.
      const auto cut = rig.cut_while_scrolling(
          {window->Pos.x + window->Size.x - 120, window->Pos.y + window->Size.y / 2});
      EXPECT_TRUE(cut.empty()) << test::describe(cut);
    }
  }
}

// Every tool in turn over an open score: its card's rows and hints and the
// tips beside them stay within the card, the tip pill and the screen.
TEST(CutTexts, TheToolCardsAndTheirTipsFitTheirTexts) {
  SmallProgram rig;
  auto& s = rig.state();
  rig.show_tool_cards();
  ASSERT_TRUE(chrome::toolbar_tips_due(s));
  for (std::size_t t = 0; t < core::kToolCount; ++t) {
    const auto tool = static_cast<std::uint8_t>(t);
    SCOPED_TRACE(std::string(core::tool_variant_name(core::tool_from_byte(tool).value_or(core::Tool::None))));
    app::record_of<records::ToolState>(s).active_tool = tool;
    rig.frame();  // the pill chooses its tip for the tool
    // Each of the tool's tips in turn (none has more than eight).
    for (int tip = 0; tip < 8; ++tip) {
      s.tip_index = static_cast<std::uint64_t>(tip);
      for (int i = 0; i < 3; ++i) rig.frame();
      const auto cut = test::cut_texts(rig.runner.context());
      EXPECT_TRUE(cut.empty()) << test::describe(cut);
    }
  }
}

// The Comment tool's card is its hint alone: the hint wraps within the
// width the panel may take, not the card's own (which fits the hint, so it
// would only narrow it), and every line of it stands inside the card, off
// its edges, and clear of the tip pill below the card.
TEST(CutTexts, TheCommentToolsHintStandsWholeInItsCard) {
  constexpr std::string_view kHint =
      "ℹ Click anywhere on the score to leave a comment, or click your own pin to edit it";
  for (const toolkit::Rect screen : {toolkit::Rect{0, 0, 800, 600}, toolkit::Rect{0, 0, 1280, 1024}}) {
    SCOPED_TRACE(std::to_string(int(screen.right)) + " x " + std::to_string(int(screen.bottom)));
    SmallProgram rig(screen);
    auto& s = rig.state();
    rig.show_tool_cards();
    ASSERT_TRUE(chrome::toolbar_tips_due(s));
    app::record_of<records::ToolState>(s).active_tool = core::tool_byte(core::Tool::Comment);
    ASSERT_TRUE(rig.frames_until_settled());
    auto& context = rig.runner.context();
    const auto card = chrome::find_rect(context, "settings_pill");
    const auto tip = chrome::find_rect(context, "tip_pill");
    ASSERT_TRUE(card && tip);
    std::vector<std::pair<std::string, toolkit::Rect>> lines;
    for (const auto& painted : context.shapes()) {
      const auto* t = std::get_if<toolkit::TextShape>(&painted.shape.kind);
      if (!t || t->text.empty() || kHint.find(t->text) == std::string_view::npos || t->pos.y < card->top ||
          t->pos.y > card->bottom)
        continue;
      const toolkit::Rect ink = context.lay_out_text(t->text, t->size, t->family).ink;
      lines.emplace_back(
          t->text, toolkit::Rect{t->pos.x + ink.left, t->pos.y + ink.top, t->pos.x + ink.right, t->pos.y + ink.bottom});
    }
    ASSERT_EQ(lines.size(), 1u) << "a panel this wide holds the hint on one line";
    EXPECT_EQ(lines[0].first, kHint);
    // Off the card's right edge and its foot by more than its padding, and
    // clear of the pill.
    constexpr float kOff = chrome::kToolSettingsPaddingX + 1;
    for (const auto& [text, ink] : lines) {
      SCOPED_TRACE(text);
      EXPECT_GE(ink.left, card->left + chrome::kToolSettingsPaddingX - 1);  // where every row starts
      EXPECT_LE(ink.right, card->right - kOff);
      EXPECT_LE(ink.bottom, card->bottom - kOff);
      EXPECT_LE(ink.bottom, tip->top);
    }
  }
}

// Signed in with a long name: the account's page of the Preferences, the
// account window, and the window while it asks for the mailed code of a
// deletion.
TEST(CutTexts, TheAccountPageAndWindowFitTheirTexts) {
  platform::testing::TestService service;
  SmallProgram rig;
  auto& s = rig.state();
  account::ui_state(s).transport = service.shared_transport();
  account::ui_state(s).base_url = [&] { return service.base_url(); };
  const std::string email = "henrietta.vanderbilt-okonkwo@example.test";
  platform::MemoryCredentialStore store;
  ASSERT_TRUE(store.save({service.add_user(email, "pw", "henrietta_vanderbilt"), email}));
  s.credentials = std::make_unique<platform::MemoryCredentialStore>(store);
  ASSERT_TRUE(rig.frames_until([&] { return account::signed_in(s) != nullptr; }));
  s.history.config.blocked_users = {"mallory", "bartholomew_featherstonehaugh"};
  const auto page = std::find(preferences::kPreferencePages.begin(), preferences::kPreferencePages.end(),
                              std::string_view("Account & Rooms"));
  ASSERT_NE(page, preferences::kPreferencePages.end());
  app::record_of<preferences::PreferencesState>(s).open = true;
  app::record_of<preferences::PreferencesState>(s).page = static_cast<std::size_t>(
      page - preferences::kPreferencePages.begin());
  auto cut_now = [&] {
    EXPECT_TRUE(rig.frames_until_settled());
    return test::cut_texts(rig.runner.context());
  };
  {
    SCOPED_TRACE("the page");
    const auto cut = cut_now();
    EXPECT_TRUE(cut.empty()) << test::describe(cut);
  }
  app::record_of<preferences::PreferencesState>(s).open = false;
  account::ui_state(s).account_window_open = true;
  {
    SCOPED_TRACE("the window");
    const auto cut = cut_now();
    EXPECT_TRUE(cut.empty()) << test::describe(cut);
  }
  const auto deletion = rig.text_at("Delete account...");
  ASSERT_TRUE(deletion);
  rig.click(frame::nudge(*deletion));
  ASSERT_TRUE(rig.frames_until([&] { return rig.text_at("Confirm code").has_value(); }));
  {
    SCOPED_TRACE("the deletion's code");
    const auto cut = cut_now();
    EXPECT_TRUE(cut.empty()) << test::describe(cut);
  }
  account::wait_for_jobs(s);
}

}  // namespace
}  // namespace tolvarine::client::frame
