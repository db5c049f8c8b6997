// The two preference pages of turning pages without hands, drawn in a
// headless window with the program's state: what each switch, chip and
// button stores and saves, the status lines, the live readings, the sound
// check run by the frame step on a tone played into the real listener.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <numbers>
#include <thread>

#include "hands_free/microphones.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/hands_free/acoustic.hpp"
#include "tolvarine/client/hands_free/gestures.hpp"
#include "tolvarine/client/hands_free/preference_pages.hpp"
#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/platform/listening/acoustic_listener.hpp"

namespace tolvarine::client::hands_free {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using core::PedalAction;
using core::StandardPedalKey;
using Kind = StandardPedalKey::Kind;
namespace fs = std::filesystem;

using Page = void (*)(app::AppState&, Context&);

// The page inside a window as tall as the screen; each frame runs the
// acoustic page turn's frame step first, as the program does.
struct PageRig {
  fs::path dir = fs::temp_directory_path() / ("tolvarine-pref-pages-" + std::to_string(::getpid()) + "-" +
                                              std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  HeadlessRunner runner{Rect{0, 0, 900, 1600}};
  app::AppState state;
  Page page;
  explicit PageRig(Page p)
      : state(app::construct_app_state(core::LoadedSettings{core::default_history_config(), dir / "settings.json"})),
        page(p) {
    fs::create_directories(dir);
    ui::install_font_definitions(runner.context());
    state.audio_output_mode = 2;  // no sound device in the tests
    app::record_of<hands_free::HandsFreeState>(state).acoustic.listener_starter = [](auto) { return nullptr; };
  }
  ~PageRig() {
    app::end_background_work(state);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  void frame(std::vector<RawEvent> events = {}) {
    runner.frame_of(
        [&](Context& c) {
          hands_free::acoustic_turn_frame_step(state, c, true);
          ImGui::SetNextWindowPos({0, 0});
          ImGui::SetNextWindowSize({900, 1600});
          ImGui::Begin("page", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
          page(state, c);
          ImGui::End();
        },
        std::move(events));
  }
  std::vector<TextShape> text_shapes() {
    std::vector<TextShape> out;
    for (const auto& s : runner.context().shapes())
      if (const auto* t = std::get_if<TextShape>(&s.shape.kind)) out.push_back(*t);
    return out;
  }
  std::optional<TextShape> text(std::string_view t) {
    for (auto& s : text_shapes())
      if (s.text == t) return s;
    return std::nullopt;
  }
  bool shows(std::string_view t) { return text(t).has_value(); }
  // A text the page may have broken into lines.
  bool shows_words(std::string_view t) {
    std::string all;
    for (const auto& s : text_shapes()) all += s.text + " ";
    return all.find(t) != std::string::npos;
  }
  // A click on the text, each part in its frame; false when it is not drawn.
  bool click(std::string_view t) {
    frame();
    const auto at = text(t);
    if (!at) return false;
    const Point p{at->pos.x + 3, at->pos.y + 3};
    frame({PointerMoved{p}});
    frame({PointerButtonEvent{p, PointerButton::Primary, true, {}}});
    frame({PointerButtonEvent{p, PointerButton::Primary, false, {}}});
    frame();
    return true;
  }
  std::optional<core::HistoryConfig> saved() {
    if (!fs::exists(state.history.path)) return std::nullopt;
    return core::load_history_config(state.history.path).config;
  }
};

TEST(PedalPreferences, EachControlStoresAndSavesItsSetting) {
  struct Case {
    const char* what;
    const char* click;
    std::function<void(app::AppState&)> before;
    std::function<bool(const core::PedalConfig&)> stored;
  };
  const Case cases[] = {
      {"the switch turns the pedal off",
       "Enable Pedal Control",
       {},
       [](const core::PedalConfig& p) { return !p.enabled; }},
      {"repeats are let through",
       "Suppress Held Pedal Repeat",
       {},
       [](const core::PedalConfig& p) { return !p.suppress_key_repeat; }},
      {"the indicator is switched off",
       "Visual Page Turn Indicator",
       {},
       [](const core::PedalConfig& p) { return !p.visual_feedback; }},
      {"the factory bindings come back, seven of them", "Reset to Factory Defaults",
       [](app::AppState& s) { s.history.config.pedal = core::pedal_config_fill_default(); },
       [](const core::PedalConfig& p) { return p == core::default_pedal_config(); }},
      {"the first row's key loses its binding",
       "Remove",
       {},
       [](const core::PedalConfig& p) {
         return p.key_bindings.size() == 6 && !core::find_pedal_binding(p, {Kind::PageDown});
       }},
  };
  for (const Case& c : cases) {
    PageRig rig(hands_free::pedal_preferences_page);
    if (c.before) c.before(rig.state);
    app::record_of<hands_free::HandsFreeState>(rig.state).pedal_keys.held.push_back({Kind::PageDown});
    rig.frame();
    rig.frame();
    EXPECT_FALSE(rig.saved()) << c.what << ": nothing is written while nothing changed";
    ASSERT_TRUE(rig.click(c.click)) << c.what;
    EXPECT_TRUE(c.stored(rig.state.history.config.pedal)) << c.what;
    const auto saved = rig.saved();
    ASSERT_TRUE(saved) << c.what;
    EXPECT_EQ(saved->pedal, rig.state.history.config.pedal) << c.what;
    // Switching the pedal off lets go of the keys held.
    EXPECT_EQ(app::record_of<hands_free::HandsFreeState>(rig.state).pedal_keys.held.empty(),
              !rig.state.history.config.pedal.enabled)
        << c.what;
  }
}

TEST(PedalPreferences, LearnPedalWaitsForAKeyAndTheHintNamesIt) {
  PageRig rig(hands_free::pedal_preferences_page);
  rig.frame();
  EXPECT_TRUE(rig.shows("Learn Pedal listens for the next key your pedal sends and adds it below, turning forward."));
  ASSERT_TRUE(rig.click("Learn Pedal"));
  EXPECT_TRUE(app::record_of<hands_free::HandsFreeState>(rig.state).pedal_learning);
  EXPECT_TRUE(rig.shows("Press your pedal now\u2026 (Esc to cancel)"));
  EXPECT_FALSE(rig.shows("Learn Pedal"));
  // What the frame's learn mode leaves behind after a key.
  app::record_of<hands_free::HandsFreeState>(rig.state).pedal_learning = false;
  const StandardPedalKey a{Kind::Char, 'a'};
  core::set_pedal_key_action(rig.state.history.config.pedal, a, PedalAction::PreviousPage);
  app::record_of<hands_free::HandsFreeState>(rig.state).last_learned_pedal_key = a;
  rig.frame();
  // A is the audio tool's shortcut too: the hint says the pedal takes it.
  EXPECT_TRUE(
      rig.shows_words("Learned Key 'A': Previous Page. Change it in its row below. It is also the Audio "
                      "tool's shortcut: while the pedal is on, the key turns the page and no longer picks "
                      "the tool."));
  // Its row's key stands out in the accent colour, the others do not.
  const auto accent = ui::palette(ui::PaletteRow::Accent, ui::effective_app_theme(rig.runner.context()));
  ASSERT_TRUE(rig.text("Key 'A'"));
  EXPECT_EQ(rig.text("Key 'A'")->color, accent);
  EXPECT_NE(rig.text("Page Down")->color, accent);
  // Q picks no tool: no warning.
  const StandardPedalKey q{Kind::Char, 'q'};
  core::set_pedal_key_action(rig.state.history.config.pedal, q, PedalAction::NextPage);
  app::record_of<hands_free::HandsFreeState>(rig.state).last_learned_pedal_key = q;
  rig.frame();
  EXPECT_TRUE(rig.shows("Learned Key 'Q': Next Page. Change it in its row below."));
  // The factory settings end learning and forget the learned key.
  app::record_of<hands_free::HandsFreeState>(rig.state).pedal_learning = true;
  ASSERT_TRUE(rig.click("Reset to Factory Defaults"));
  EXPECT_FALSE(app::record_of<hands_free::HandsFreeState>(rig.state).pedal_learning);
  EXPECT_FALSE(app::record_of<hands_free::HandsFreeState>(rig.state).last_learned_pedal_key);
  EXPECT_FALSE(core::find_pedal_binding(rig.state.history.config.pedal, a));
}

TEST(PedalPreferences, TheRowsOfferEveryActionButTheMetronome) {
  PageRig rig(hands_free::pedal_preferences_page);
  ASSERT_TRUE(rig.click("Next Page"));  // the first row's drop-down
  std::vector<std::string> offered;
  for (const auto& t : rig.text_shapes())
    for (const char* a : {"Next Page", "Previous Page", "Next Half-Page", "Previous Half-Page", "First Page",
                          "Last Page", "Nothing", "Metronome"})
      if (t.text == a) offered.push_back(a);
  EXPECT_NE(std::find(offered.begin(), offered.end(), "Last Page"), offered.end());
  EXPECT_NE(std::find(offered.begin(), offered.end(), "Nothing"), offered.end());
  EXPECT_EQ(std::find(offered.begin(), offered.end(), "Metronome"), offered.end());
  ASSERT_TRUE(rig.click("Last Page"));
  EXPECT_EQ(core::find_pedal_binding(rig.state.history.config.pedal, {Kind::PageDown}), PedalAction::LastPage);
  ASSERT_TRUE(rig.saved());
}

TEST(HandsFreePreferences, TheCustomScrollShowsAndStoresStepsOfFive) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float share, shown;
  };
  for (const Case c : {Case{0.3f, 30}, Case{0.33f, 35}, Case{nan, 30}, Case{0.01f, 5}, Case{2.0f, 100}})
    EXPECT_FLOAT_EQ(hands_free::custom_scroll_percent(c.share), c.shown) << c.share;
  EXPECT_FLOAT_EQ(hands_free::scroll_share_of_percent(35), 0.35f);
  EXPECT_FLOAT_EQ(hands_free::scroll_share_of_percent(nan), 0.3f);
  EXPECT_FLOAT_EQ(hands_free::scroll_share_of_percent(0), 0.05f);
}

TEST(HandsFreePreferences, ScrollPresetsHighlightTheStoredShareAndAClickStoresOne) {
  PageRig rig(hands_free::preferences_page);
  rig.frame();
  const core::AppTheme theme = ui::effective_app_theme(rig.runner.context());
  const Color chosen = ui::choice_chip_style(theme, true, 13).text_color;
  ASSERT_TRUE(rig.text("30% (Default)"));
  EXPECT_EQ(rig.text("30% (Default)")->color, chosen) << "the stored share's preset is highlighted";
  rig.state.history.config.hands_free.config.mapping.scroll_percent = 0.33f;
  rig.frame();
  for (const char* preset : {"10%", "20%", "30% (Default)", "50%", "100%"})
    EXPECT_NE(rig.text(preset)->color, chosen) << preset << ": 0.33 is no preset";
  EXPECT_FALSE(rig.saved()) << "showing a value stores nothing";
  ASSERT_TRUE(rig.click("50%"));
  EXPECT_FLOAT_EQ(rig.state.history.config.hands_free.config.mapping.scroll_percent, 0.5f);
  const auto saved = rig.saved();
  ASSERT_TRUE(saved);
  EXPECT_FLOAT_EQ(saved->hands_free.config.mapping.scroll_percent, 0.5f);
  // A sensitivity chip of the long blink, and the lip inversion.
  ASSERT_TRUE(rig.click("Ultra High"));
  EXPECT_EQ(rig.state.history.config.hands_free.config.sensitivity.long_blink, core::GestureSensitivity::UltraHigh);
  ASSERT_TRUE(rig.click("Invert Lip Directions"));
  EXPECT_TRUE(rig.state.history.config.hands_free.config.mapping.invert_lips);
  EXPECT_TRUE(rig.saved()->hands_free.config.mapping.invert_lips);
}

struct IdleCamera final : hands_free::CameraRun {
  void stop() override {}
};

TEST(HandsFreePreferences, TheSwitchAndTheCameraSetTheStatusAndTheLiveReadings) {
  PageRig rig(hands_free::preferences_page);
  rig.frame();
  EXPECT_TRUE(rig.shows("Off \u2014 the camera is not in use."));
  EXPECT_TRUE(rig.shows("Live readings appear here while the camera is on."));
  ASSERT_TRUE(rig.click("Enable Hands-Free Page Turning"));
  EXPECT_TRUE(rig.state.history.config.hands_free.enabled);
  EXPECT_TRUE(rig.saved()) << "a change of the switch writes the settings";
  EXPECT_FALSE(rig.saved()->hands_free.enabled) << "the switch itself lives in memory only";
  EXPECT_TRUE(rig.shows("On \u2014 the camera starts when a score is open."));
  // The camera runs: the live readings and their maxima, and a face turned away.
  auto& hub = hands_free::hands_free_hub(rig.state);
  app::record_of<hands_free::HandsFreeState>(rig.state).camera = std::make_unique<IdleCamera>();
  hub.set_enabled_mirror(true);
  hub.on_face_result({0.6f, 0.6f, 0.2f, 0.1f, 0}, 0);
  rig.frame();
  hub.on_face_result({0.1f, 0.1f, 0.05f, 0.05f, 0}, 0);
  rig.frame();
  EXPECT_TRUE(rig.shows("On \u2014 watching for gestures."));
  EXPECT_FALSE(rig.shows("Live readings appear here while the camera is on."));
  EXPECT_GT(app::record_of<hands_free::HandsFreeState>(rig.state).reading_maxima.eye_closure, 0.5f)
      << "the highest reading stays";
  EXPECT_FALSE(rig.shows("Looking away \u2014 gestures are ignored until you face the score."));
  hub.on_face_result({0, 0, 0, 0, 60}, 0);
  rig.frame();
  EXPECT_TRUE(rig.shows("Looking away \u2014 gestures are ignored until you face the score."));
  hands_free::reset_reading_maxima(rig.state);
  EXPECT_EQ(app::record_of<hands_free::HandsFreeState>(rig.state).reading_maxima.eye_closure, 0);
  app::record_of<hands_free::HandsFreeState>(rig.state).camera.reset();
}

TEST(HandsFreePreferences, TheAcousticStatusFollowsTheSwitchAndTheScore) {
  PageRig rig(hands_free::preferences_page);
  rig.frame();
  EXPECT_TRUE(rig.shows("Off \u2014 the microphone is not in use."));
  EXPECT_FALSE(rig.shows("Sound Check"));
  ASSERT_TRUE(rig.click("Enable Acoustic Page Turn (Experimental)"));
  EXPECT_TRUE(app::record_of<hands_free::HandsFreeState>(rig.state).acoustic.switched_on);
  EXPECT_TRUE(rig.saved());
  EXPECT_TRUE(rig.shows("On \u2014 the microphone opens when a score is open."));
  EXPECT_TRUE(rig.shows("Sound Check"));
  // A scan, once examined, cannot be followed.
  rig.state.document.reading = std::make_shared<score_reader::Carried>();
  rig.frame();
  rig.frame();
  EXPECT_TRUE(
      rig.shows("On \u2014 but the open score has no notation the app can read, so page turning is not "
                "supported for it."));
  // "Show Status on the Board" is stored; switched off it takes no clicks.
  ASSERT_TRUE(rig.click("Show Status on the Board"));
  EXPECT_FALSE(rig.state.history.config.acoustic_turn.show_status);
  ASSERT_TRUE(rig.click("Enable Acoustic Page Turn (Experimental)"));
  ASSERT_TRUE(rig.click("Show Status on the Board"));
  EXPECT_FALSE(rig.state.history.config.acoustic_turn.show_status);
}

TEST(HandsFreePreferences, AnUnreadableTurnAheadIsStoredSanitised) {
  PageRig rig(hands_free::preferences_page);
  rig.state.history.config.acoustic_turn.config.anticipation_beats = std::numeric_limits<float>::quiet_NaN();
  rig.frame();
  EXPECT_FLOAT_EQ(rig.state.history.config.acoustic_turn.config.anticipation_beats, 1.0f);
  ASSERT_TRUE(rig.saved());
  EXPECT_FLOAT_EQ(rig.saved()->acoustic_turn.config.anticipation_beats, 1.0f);
}

// A plucked tone at `midi`, struck every half second for `seconds`.
std::vector<float> struck_tone(int midi, double seconds) {
  std::vector<float> out(static_cast<std::size_t>(seconds * kRate), 0.0f);
  const double f = 440.0 * std::exp2((midi - 69.0) / 12.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = std::fmod(static_cast<double>(i) / kRate, 0.5);
    out[i] = static_cast<float>(
        0.2 * std::min(1.0, t / 0.005) * std::exp(-3 * t) *
        (std::sin(2 * std::numbers::pi * f * t) + 0.3 * std::sin(4 * std::numbers::pi * f * t)));
  }
  return out;
}

TEST(HandsFreePreferences, TheSoundCheckNamesTheNotePlayedAndStopsWithItsPage) {
  PageRig rig(hands_free::preferences_page);
  auto played = std::make_shared<std::atomic<bool>>(false);
  app::record_of<hands_free::HandsFreeState>(rig.state).acoustic.listener_starter =
      [played](std::shared_ptr<core::hands_free::AcousticTurnShared> s) {
        return std::make_shared<platform::listening::AcousticListener>(
            std::move(s), std::make_unique<PlayingMicrophone>(struck_tone(69, 6), played));
      };
  rig.state.history.config.hidden_bar_instrument.fixed = core::AuditionInstrumentKind::Piano;
  app::record_of<hands_free::HandsFreeState>(rig.state).acoustic.switched_on = true;
  rig.frame();
  EXPECT_TRUE(rig.shows("Start, then play: each note the page turner understands is shown as you play it."));
  EXPECT_FALSE(app::record_of<hands_free::HandsFreeState>(rig.state).acoustic.listener)
      << "no score is open and no check runs";
  ASSERT_TRUE(rig.click("Start"));
  EXPECT_TRUE(rig.shows("Stop"));
  EXPECT_TRUE(app::record_of<hands_free::HandsFreeState>(rig.state).acoustic.listener)
      << "the check makes the microphone listen";
  bool heard = false;
  for (const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
       !heard && std::chrono::steady_clock::now() < give_up;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    rig.frame();
    for (const auto& t : rig.text_shapes()) heard = heard || (t.text == "A4" && t.size == 28);
  }
  EXPECT_TRUE(heard) << "the tone is named large while it sounds";
  // Choosing another instrument is stored; the check keeps running.
  ASSERT_TRUE(rig.click("Violin"));
  EXPECT_EQ(rig.state.history.config.hidden_bar_instrument.fixed, core::AuditionInstrumentKind::Violin);
  ASSERT_TRUE(rig.saved());
  EXPECT_TRUE(app::record_of<hands_free::HandsFreeState>(rig.state).acoustic.shared->sound_check_running());
  // Another page of the window: the next frame step ends the check and the microphone.
  rig.page = hands_free::pedal_preferences_page;
  rig.frame();
  rig.frame();
  EXPECT_FALSE(app::record_of<hands_free::HandsFreeState>(rig.state).acoustic.shared->sound_check_running());
  EXPECT_FALSE(app::record_of<hands_free::HandsFreeState>(rig.state).acoustic.listener);
}

}  // namespace
}  // namespace tolvarine::client::hands_free
