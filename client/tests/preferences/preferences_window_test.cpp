// The Preferences window in the program's frames: opened from an open
// score by the Edit menu's row and Ctrl+, behind the modal gate, its page
// kept in the state, the registered page bodies drawn, and the pages'
// switches and choices stored in the settings file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/account/state.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/preferences/pages.hpp"
#include "tolvarine/client/preferences/preferences.hpp"
#include "tolvarine/client/preferences/state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::preferences {
namespace {

using namespace frame;
namespace fs = std::filesystem;
namespace pr = client::preferences;

struct PreferencesRig : FrameRig {
  fs::path dir;
  explicit PreferencesRig(Rect screen = {0, 0, 1100, 900}) : FrameRig(screen) {
    dir = fs::temp_directory_path() / ("tolvarine-preferences-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    state().history.path = dir / "history.json";
    state().document.page_sizes.assign(3, {612, 792});
  }
  ~PreferencesRig() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  core::HistoryConfig stored() { return core::load_history_config(state().history.path).config; }
  void show_page(std::string_view page) {
    const auto at = text_at(std::string(page));
    ASSERT_TRUE(at) << page;
    click(nudge(*at));
    frame();
  }
  void open_on(std::string_view page) {
    app::record_of<preferences::PreferencesState>(state()).open = true;
    // The window finds its place in its first frames.
    frame();
    frame();
    show_page(page);
  }
};

TEST(PreferencesWindow, OpensFromAnOpenScoreBehindTheModalGate) {
  PreferencesRig rig;
  auto& s = rig.state();
  app::record_of<records::ToolState>(s).active_tool = 1;  // the pen
  rig.frame();
  // The Edit menu's last row.
  std::vector<chrome::MenuEntry> edit;
  for (const auto& rows : registry::registry().rows_of(registry::Menu::Edit)) rows(s, rig.runner.context(), edit);
  const chrome::MenuEntry* row = chrome::find_menu_entry(edit, "Preferences\u2026");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->shortcut, "Ctrl+,");
  EXPECT_EQ(edit.back().label, "Preferences\u2026");
  row->action(s, rig.runner.context());
  rig.frame();
  EXPECT_TRUE(app::record_of<preferences::PreferencesState>(s).open);
  EXPECT_TRUE(rig.text_at("Preferences"));
  // Behind the window the board takes no key.
  rig.frame({press(toolkit::Key::E)});
  rig.frame({press(toolkit::Key::Right, kCtrl)}, kCtrl);
  EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, 1);
  EXPECT_EQ(s.document.current_page, 0u);
  rig.show_page("Metronome");
  EXPECT_EQ(app::record_of<preferences::PreferencesState>(s).page, 5u);
  rig.frame({press(toolkit::Key::Escape)});
  EXPECT_FALSE(app::record_of<preferences::PreferencesState>(s).open);
  // Ctrl+, opens it again on its first page; asked again while open, it
  // keeps the page shown.
  rig.frame({press(toolkit::Key::Comma, kCtrl)}, kCtrl);
  rig.frame();
  EXPECT_TRUE(app::record_of<preferences::PreferencesState>(s).open);
  EXPECT_EQ(app::record_of<preferences::PreferencesState>(s).page, 0u);
  app::record_of<preferences::PreferencesState>(s).page = 3;
  pr::open_preferences(s);
  EXPECT_EQ(app::record_of<preferences::PreferencesState>(s).page, 3u);
}

// With no score open the chord does not work, so the Edit menu's row does
// not name it; the row still opens the window.
TEST(PreferencesWindow, OnTheHomeScreenTheRowNamesNoChordThatDoesNothing) {
  PreferencesRig rig;
  auto& s = rig.state();
  s.document.source = app::NoDocument{};
  rig.frame();
  rig.frame({press(toolkit::Key::Comma, kCtrl)}, kCtrl);
  rig.frame();
  EXPECT_FALSE(app::record_of<preferences::PreferencesState>(s).open);
  std::vector<chrome::MenuEntry> edit;
  for (const auto& rows : registry::registry().rows_of(registry::Menu::Edit)) rows(s, rig.runner.context(), edit);
  const chrome::MenuEntry* row = chrome::find_menu_entry(edit, "Preferences\u2026");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->shortcut, "");
  row->action(s, rig.runner.context());
  rig.frame();
  EXPECT_TRUE(app::record_of<preferences::PreferencesState>(s).open);
}

TEST(PreferencesWindow, DrawsTheBodyRegisteredForThePageShown) {
  PreferencesRig rig;
  app::record_of<preferences::PreferencesState>(rig.state()).open = true;
  rig.frame();
  const struct {
    const char* page;
    const char* shown;
  } cases[] = {
      {"General", "KEYBOARD"},
      {"Display & Board", "Tool Cursor"},
      {"Tools & Markups", "SECONDARY TOOLBAR"},
      {"Metronome", "HEAD TEMPO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    ASSERT_TRUE(registry::registry().preference_page_body(c.page));
    rig.show_page(c.page);
    EXPECT_TRUE(rig.text_at(c.shown));
    for (const auto& other : cases)
      if (&other != &c) {
        EXPECT_FALSE(rig.text_at(other.shown)) << other.shown;
      }
  }
  // The General page lists the menus' shortcuts, this window's among them.
  rig.show_page("General");
  EXPECT_TRUE(rig.text_at("Preferences\u2026"));
  EXPECT_TRUE(rig.text_at("Ctrl+,"));
}

// Each kind of row stores its setting in the file at once: a switch, a
// chip, a swatch of the glow colours.
TEST(PreferencesWindow, EachSwitchChipAndSwatchStoresItsSetting) {
  using Config = core::HistoryConfig;
  const Config fresh = core::default_history_config();
  const struct {
    const char* page;
    const char* click;  // a text, or the name of a glow swatch
    bool swatch;
    std::function<bool(const Config&)> holds;
  } cases[] = {
      {"Display & Board", "Tip Bar", false, [&](const Config& c) { return c.show_tip_bar != fresh.show_tip_bar; }},
      {"Display & Board", "Tool Cursor", false, [&](const Config& c) { return c.tool_cursor != fresh.tool_cursor; }},
      {"Tools & Markups", "Piano", false,
       [](const Config& c) { return c.instrument_profile.contains(core::InstrumentKind::Piano); }},
      {"Tools & Markups", "Smooth freehand ink", false,
       [&](const Config& c) { return c.magic_pen_smart_smoothing_enabled != fresh.magic_pen_smart_smoothing_enabled; }},
      {"Tools & Markups", "300 ms", false, [](const Config& c) { return c.magic_pen_hold_duration_ms == 300; }},
      {"Metronome", "Blue", true,
       [](const Config& c) {
         return c.metronome.glow_color == core::Rgb{37, 99, 235};
       }},
      {"Metronome", "High", false,
       [](const Config& c) { return c.metronome.head_sensitivity == core::Sensitivity::High; }},
      {"Metronome", "Dark during silence", false,
       [&](const Config& c) {
         return c.metronome.pulse.mute_glow_in_silence != fresh.metronome.pulse.mute_glow_in_silence;
       }},
      {"Metronome", "Invert head directions", false,
       [&](const Config& c) { return c.metronome.head_invert != fresh.metronome.head_invert; }},
      {"Account & Rooms", "Subtle", false,
       [](const Config& c) { return c.markup_arrival_flash_style == core::MarkupArrivalFlashStyle::subtle; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " / " + c.click);
    PreferencesRig rig;
    rig.open_on(c.page);
    ASSERT_FALSE(c.holds(rig.state().history.config));
    std::optional<Point> at;
    if (c.swatch) {
      // The swatch is its colour's circle.
      for (const auto& painted : rig.runner.context().shapes())
        if (const auto* circle = std::get_if<toolkit::CircleShape>(&painted.shape.kind);
            circle && circle->fill == toolkit::rgb(37, 99, 235) && circle->radius == 9)
          at = circle->center;
    } else if (auto text = rig.text_at(c.click)) {
      at = nudge(*text);
    }
    ASSERT_TRUE(at);
    rig.click(*at);
    rig.frame();
    EXPECT_TRUE(c.holds(rig.state().history.config));
    EXPECT_TRUE(c.holds(rig.stored())) << "saved";
  }
}

// The Auto Page Turn page's gesture rows: a drop-down and five
// sensitivity chips. Where the page is narrower than the row (the page
// scrolls, its bar taking room), the chips that do not fit go on to a next
// line: each chip shown stays whole inside the page (the last, "Maximum",
// was once cut at the page's edge), in every theme, the page scrolled down
// to the gestures where the screen is short.
TEST(PreferencesWindow, TheSensitivityChipsStayWholeInsideTheAutoPageTurnPage) {
  for (const Rect screen : {Rect{0, 0, 1280, 1024}, Rect{0, 0, 1100, 900}, Rect{0, 0, 800, 600}})
    for (const core::AppTheme theme : {core::AppTheme::DarkRosewood, core::AppTheme::IvoryWhite,
                                       core::AppTheme::SonataGold, core::AppTheme::Spruce, core::AppTheme::Nocturn}) {
      SCOPED_TRACE(testing::Message() << screen.right << "x" << screen.bottom << " " << core::enum_name(theme));
      PreferencesRig rig(screen);
      rig.state().history.config.theme = theme;
      client::ui::apply_app_theme(rig.runner.context(), theme);  // as the program does before its first frame
      rig.open_on("Auto Page Turn");
      const auto over_page = rig.text_at("Enable Hands-Free Page Turning");
      ASSERT_TRUE(over_page);
      // The chips of this frame inside the page, each checked whole.
      const auto chips_shown = [&] {
        std::size_t chips = 0;
        const auto& shapes = rig.runner.context().shapes();
        for (const auto& painted : shapes) {
          const auto* text = std::get_if<toolkit::TextShape>(&painted.shape.kind);
          if (!text) continue;
          const std::string_view t = text->text;
          if (t != "Low" && t != "Medium" && t != "High" && t != "Ultra High" && t != "Maximum") continue;
          // The chip: the narrowest filled rectangle under the text.
          std::optional<Rect> chip;
          for (const auto& under : shapes)
            if (const auto* r = std::get_if<toolkit::RectShape>(&under.shape.kind);
                r && r->rect.left <= text->pos.x && r->rect.right > text->pos.x && r->rect.top <= text->pos.y &&
                r->rect.bottom > text->pos.y && (!chip || r->rect.right - r->rect.left < chip->right - chip->left))
              chip = r->rect;
          if (!chip) {
            ADD_FAILURE() << t << " drawn without its chip";
            continue;
          }
          if (chip->bottom <= painted.clip.top || chip->top >= painted.clip.bottom) continue;  // scrolled away
          ++chips;
          EXPECT_LE(chip->right, painted.clip.right) << t << " cut at the page's right edge";
          EXPECT_GE(chip->left, painted.clip.left) << t;
        }
        return chips;
      };
      rig.frame({toolkit::PointerMoved{nudge(*over_page)}});
      EXPECT_TRUE(rig.frames_until([&] {
        if (chips_shown() >= 5) return true;
        rig.frame({toolkit::ScrollEvent{{0, -1}}});
        return false;
      })) << "a gesture row's chips shown";
    }
}

// The audition's note names at the foot of the tools' page: each choice
// stored as it is clicked.
TEST(PreferencesWindow, TheAuditionsNoteNamesAreChosenAndStored) {
  PreferencesRig rig;
  rig.open_on("Tools & Markups");
  const auto page = rig.text_at("SECONDARY TOOLBAR");
  ASSERT_TRUE(page);
  for (int i = 0; i < 10 && !rig.text_at("Do Re Mi"); ++i)
    rig.frame({toolkit::PointerMoved{*page}, toolkit::ScrollEvent{{0, -400}}});
  rig.frame();
  const auto solfege = rig.text_at("Do Re Mi");
  ASSERT_TRUE(solfege) << "at the page's foot";
  rig.click(nudge(*solfege));
  EXPECT_EQ(rig.state().history.config.audition_note_format, core::NoteNameFormat::Solfege);
  EXPECT_EQ(rig.stored().audition_note_format, core::NoteNameFormat::Solfege) << "saved";
  rig.frame();
  rig.click(nudge(*rig.text_at("ABCD")));
  EXPECT_EQ(rig.stored().audition_note_format, core::NoteNameFormat::Scientific);
}

// The account's section follows the session; the people blocked are listed
// and each can be unblocked.
TEST(PreferencesWindow, TheAccountPageSignsInAndUnblocks) {
  PreferencesRig rig;
  auto& s = rig.state();
  s.history.config.blocked_users = {"mallory", "trudy"};
  rig.open_on("Account & Rooms");
  EXPECT_TRUE(rig.text_at("ACCOUNT"));
  EXPECT_TRUE(rig.text_at("BLOCKED PEOPLE"));
  EXPECT_TRUE(rig.text_at("mallory"));
  const auto trudy = rig.text_at("trudy");
  ASSERT_TRUE(trudy);
  // The second "Unblock" is trudy's.
  std::vector<Point> unblocks;
  for (const auto& painted : rig.runner.context().shapes())
    if (const auto* t = std::get_if<toolkit::TextShape>(&painted.shape.kind); t && t->text == "Unblock")
      unblocks.push_back(t->pos);
  ASSERT_EQ(unblocks.size(), 2u);
  rig.click(nudge(unblocks[1]));
  rig.frame();
  EXPECT_EQ(s.history.config.blocked_users, std::vector<std::string>{"mallory"});
  EXPECT_EQ(rig.stored().blocked_users, std::vector<std::string>{"mallory"});
  EXPECT_FALSE(rig.text_at("trudy"));
  const auto sign_in = rig.text_at("Sign In\u2026");
  ASSERT_TRUE(sign_in);
  rig.click(nudge(*sign_in));
  EXPECT_TRUE(app::record_of<account::AccountUiState>(s).sign_in_open);
}

TEST(HeadTiltText, ZonesAndDirections) {
  const struct {
    float tilt, trigger;
    bool invert;
    const char* text;
  } cases[] = {
      {14.6f, 12, false, "Raised 14\u00b0 \u00b7 faster \u00b7 a step at 12\u00b0"},
      {14.6f, 12, true, "Raised 14\u00b0 \u00b7 slower \u00b7 a step at 12\u00b0"},
      {-9, 8, false, "Lowered 9\u00b0 \u00b7 slower \u00b7 a step at 8\u00b0"},
      {5, 8, false, "Raised 5\u00b0 \u00b7 a step at 8\u00b0"},
      {0.4f, 18, false, "At rest \u00b7 a step at 18\u00b0"},
  };
  for (const auto& c : cases) EXPECT_EQ(pr::head_tilt_text(c.tilt, c.trigger, 6, c.invert), c.text);
  const auto r = pr::head_tilt_reading(40, 12, 6);
  EXPECT_FLOAT_EQ(r.tilt, 1.0f) << "clamped at 30 degrees";
  EXPECT_EQ(r.zone, pr::HeadTiltReading::Zone::Up);
  EXPECT_EQ(pr::head_tilt_reading(std::nanf(""), 12, 6).zone, pr::HeadTiltReading::Zone::Neutral);
}

// A camera the test plays the thread of.
struct StillCamera final : client::hands_free::CameraRun {
  void stop() override {}
};

TEST(MetronomePage, TheHeadTiltGaugeRunsTheCameraAndFollowsTheHead) {
  PreferencesRig rig;
  auto& hf = app::record_of<hands_free::HandsFreeState>(rig.state());
  std::uint64_t clock = 0;
  hf.hub = std::make_shared<core::hands_free::HandsFreeHub>(rig.state().history.config.hands_free.config,
                                                            [&clock] { return clock; });
  int starts = 0;
  hf.camera_starter = [&starts](auto) -> std::unique_ptr<client::hands_free::CameraRun> {
    ++starts;
    return std::make_unique<StillCamera>();
  };
  rig.frame();
  EXPECT_FALSE(hf.camera) << "nothing asks for the camera yet";
  rig.open_on("Metronome");
  rig.frame();
  ASSERT_TRUE(hf.camera) << "the page's gauge asks for it";
  EXPECT_TRUE(rig.text_at("Look at the screen to see your head here.")) << "no head seen yet";

  // The head seen at rest, then raised 14 degrees.
  const auto head_at = [&](float pitch) {
    // Held a second, long enough for a step if one were taken.
    for (int i = 0; i < 15; ++i, clock += 66) hf.hub->on_face_result({}, pitch);
    rig.frame();
  };
  head_at(5);
  head_at(19);
  EXPECT_TRUE(rig.text_at("Raised 14\u00b0 \u00b7 faster \u00b7 a step at 12\u00b0"));
  EXPECT_TRUE(rig.text_at("Highest 14\u00b0 up, 0\u00b0 down"));
  // High sensitivity moves the step to 8 degrees at once.
  ASSERT_TRUE(rig.text_at("High"));
  rig.click(nudge(*rig.text_at("High")));
  rig.frame();
  EXPECT_TRUE(rig.text_at("Raised 14\u00b0 \u00b7 faster \u00b7 a step at 8\u00b0"));
  // Far down: past the gauge's end; the highest up stays.
  head_at(-35);
  EXPECT_TRUE(rig.text_at("Lowered 40\u00b0 \u00b7 slower \u00b7 a step at 8\u00b0"));
  EXPECT_TRUE(rig.text_at("Highest 14\u00b0 up, 40\u00b0 down"));
  head_at(5);
  EXPECT_TRUE(rig.text_at("Highest 14\u00b0 up, 40\u00b0 down")) << "never lowered by the page";
  EXPECT_EQ(starts, 1);

  // The window closed, the camera stops.
  app::record_of<preferences::PreferencesState>(rig.state()).open = false;
  rig.frame();
  rig.frame();
  EXPECT_FALSE(hf.camera);
  EXPECT_EQ(rig.state().history.config.metronome.bpm, core::MetronomeConfig{}.bpm)
      << "the tilts held for the gauge step no tempo";
}

}  // namespace
}  // namespace tolvarine::client::preferences
