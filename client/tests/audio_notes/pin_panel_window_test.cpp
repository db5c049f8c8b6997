// The open audio pin's panel in a real OpenGL window under Xvfb: a tool
// window at the bottom centre over an undarkened screen, its "New" mark in
// its warm colour. TOLVARINE_KEEP_SCREENSHOTS keeps the screenshot in the
// temporary folder. Skipped where no display exists.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdlib>
#include <filesystem>

#include "first_run.hpp"
#include "screenshot_file.hpp"
#include "tolvarine/base/uuid.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/audio_notes/audio_windows.hpp"
#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/records/codec.hpp"
#include "tolvarine/platform/audio_notes/recording.hpp"

using namespace tolvarine;
using namespace tolvarine::client;

namespace tolvarine::client::audio_notes {
namespace {

namespace fs = std::filesystem;

// The program object is made inside `capture_frames` and the test never holds it, so the window's
// place is handed over through this variable. The test clears it first.
std::optional<base::Rect> g_panel;  // the window as the last frame placed it

// Shows the panel from the first frame. Teo is both the user and the pin's author, and Ana's take
// has no note, which is what brings up the "New" mark the test looks for.
struct PanelApp : toolkit::App {
  app::AppState state = app::construct_app_state(tolvarine::client::test::picker_answered());
  PanelApp() {
    state.document.source = app::LocalDocument{};
    state.document.markup_doc = std::make_shared<crdt::Doc>();
    state.history.config.username = "Teo";
    const auto wav = platform::audio_notes::encode_wav16(std::vector<float>(16000, 0.2f), 16000);
    core::AudioData pin;
    pin.id = base::new_uuid_v7().to_string();
    pin.author = "Teo";
    pin.wav_bytes = wav;
    state.document.markup.audios[pin.id] = pin;
    // The pin is written to the document from the markup in memory; the take follows in its own
    // write and is then put into memory with the same bytes.
    core::write_markup_doc(state.document.markup, *state.document.markup_doc);
    auto map = state.document.markup_doc->get_or_create_map(core::markup_maps::audio_takes);
    const std::string key = base::new_uuid_v7().to_string();
    const crdt::Bytes take = core::encode_echo_take({pin.id, "Ana", 1.0f, wav});
    {
      auto txn = state.document.markup_doc->write();
      map.insert(txn, key, crdt::Value::bytes(take));
      txn.commit();
    }
    state.document.markup.audio_takes[key] = take;
    app::record_of<audio_notes::AudioNotesRecord>(state).open_pin = audio_notes::OpenAudioPin{pin.id, {}, {}};
  }
  void update(toolkit::Context& context) override {
    frame::windows_and_modals(state, context);
    // `WasActive` tells of the frame before, so the place is first taken in the second frame that
    // draws the window.
    if (const ImGuiWindow* w = ImGui::FindWindowByName(audio_notes::kAudioPinWindowId); w && w->WasActive)
      g_panel = base::Rect{w->Pos.x, w->Pos.y, w->Pos.x + w->Size.x, w->Pos.y + w->Size.y};
  }
  void save(toolkit::Storage&) override {}
  // The background is pure white, so any shade laid over the screen would show as a channel below
  // 255.
  std::array<float, 4> clear_color() const override { return {1, 1, 1, 1}; }
};

TEST(AudioPinPanelWindow, StandsAtTheBottomCentreOverTheUndarkenedScreen) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  g_panel.reset();
  // Five frames give the window time to settle at its bottom edge before the picture is taken.
  auto shot = toolkit::capture_frames(
      1000, 700, [](toolkit::CreationContext&) { return std::make_unique<PanelApp>(); }, 5);
  ASSERT_TRUE(shot) << shot.error();
  ASSERT_TRUE(g_panel);
  // Half of the 1000 wide screen is 500; a bottom edge at 650 leaves 50 of the 700 free below the
  // window.
  EXPECT_NEAR((g_panel->left + g_panel->right) / 2, 500, 1);
  EXPECT_NEAR(g_panel->bottom, 650, 1);
  EXPECT_NEAR(g_panel->width(), 360, 1);
  const auto pixel = [&](std::uint32_t x, std::uint32_t y) {
    // Four bytes to a pixel, row after row: pixel (5, 5) starts at (5 * 1000 + 5) * 4 = 20020.
    const std::size_t i = (std::size_t{y} * shot->width + x) * 4;
    return std::array<int, 3>{shot->rgba[i], shot->rgba[i + 1], shot->rgba[i + 2]};
  };
  for (int channel : pixel(5, 5)) EXPECT_EQ(channel, 255) << "no shield: the board stays in use";
  // The "New" mark's warm pixels inside the window.
  std::size_t warm = 0;
  for (auto y = static_cast<std::uint32_t>(g_panel->top); y < static_cast<std::uint32_t>(g_panel->bottom); ++y)
    for (auto x = static_cast<std::uint32_t>(g_panel->left); x < static_cast<std::uint32_t>(g_panel->right); ++x) {
      const auto p = pixel(x, y);
      // Each channel may be off by up to 11, which allows for blended edges: (205, 165, 90)
      // counts, (225, 160, 92) does not.
      warm += std::abs(p[0] - 210) < 12 && std::abs(p[1] - 160) < 12 && std::abs(p[2] - 92) < 12;
    }
  EXPECT_GT(warm, 5u);
  // A failed run keeps its picture too, without the variable being set.
  if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS"))
    client::testing::write_ppm(fs::temp_directory_path() / "audio-pin-panel.ppm", *shot);
}

}  // namespace
}  // namespace tolvarine::client::audio_notes
