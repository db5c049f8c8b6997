#pragma once
// The metronome on the simulated clock: an application state whose click
// tracks use no device and read a clock the test moves by hand, and headless
// frames to tick it in.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../ui/widget_rig.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/metronome/engine.hpp"

namespace tolvarine::client::metronome {

struct MetronomeRig {
  ui::WidgetRig ui;
  toolkit::HeadlessRunner& runner = ui.runner;
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("tolvarine-metronome-" + std::to_string(::getpid()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  app::AppState state = app::construct_app_state(core::LoadedSettings{core::default_history_config(), dir / "h.json"});
  std::shared_ptr<core::PlayerTime> now = std::make_shared<core::PlayerTime>(std::chrono::steady_clock::now());

  MetronomeRig() {
    std::filesystem::create_directories(dir);
    runner.next_input().screen = {0, 0, 1280, 720};  // the whole bar fits
    state.document.source = app::LocalDocument{};
    state.audio_output_mode = core::kAudioSimulatedClock;
    app::record_of<metronome::MetronomeRuntime>(state).now = [t = now] { return *t; };
  }
  ~MetronomeRig() { std::filesystem::remove_all(dir); }
  MetronomeRig(const MetronomeRig&) = delete;
  MetronomeRig& operator=(const MetronomeRig&) = delete;

  core::MetronomeConfig& saved() { return state.history.config.metronome; }
  void advance(double secs) const {
    *now += std::chrono::duration_cast<core::PlayerTime::duration>(std::chrono::duration<double>(secs));
  }
  // One frame of `body` inside the rig's window.
  void frame(std::function<void(toolkit::Context&)> body, std::vector<toolkit::RawEvent> events = {}) {
    ui.body = std::move(body);
    ui.frame(std::move(events));
  }
  void tick() {
    frame([&](toolkit::Context& c) { metronome::metronome_tick(state, c); });
  }
  // Ticks at `step` seconds until `secs` have passed.
  void play_for(double secs, double step) {
    for (double t = 0; t + 1e-9 < secs; t += step) {
      advance(std::min(step, secs - t));
      tick();
    }
  }
  float position() {
    return core::ruler_player_position(*app::record_of<metronome::MetronomeRuntime>(state).click_track);
  }
  std::uint16_t track_tempo() {
    return core::click_track_tempo(*app::record_of<metronome::MetronomeRuntime>(state).click_track);
  }
  // The settings file as it was last saved.
  core::MetronomeConfig on_disk() { return core::load_history_config(dir / "h.json").config.metronome; }
};

}  // namespace tolvarine::client::metronome
