// The metronome settings through the settings file: what is stored comes back
// as it was, out-of-range values included, and is brought into range only by
// those who use it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tolvarine/core/metronome/pattern.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::core {
namespace {
namespace fs = std::filesystem;

// Gives each test its own folder, named by process id and test name, so that runs side by side do
// not share a history.json. SetUp also removes what an earlier run may have left under the same
// name.
class MetronomeSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("metronome_settings_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(MetronomeSettingsFile, EveryFieldRoundTrips) {
  LoadedSettings settings(default_history_config(), dir / "history.json");
  settings.config.username = "anna";
  settings.config.show_metronome = false;
  // A reference into settings.config: what is assigned to it is what gets saved, and it later
  // serves as the expected value.
  MetronomeConfig& m = settings.config.metronome;
  // Tempo, beats, step, ramp stop, gap bars and anchor bars are all out of range, so a limit
  // applied while saving or loading would show in the comparison below.
  m = {300,
       0,
       MetronomeSound::HighLow,
       false,
       50,
       TempoRamp{true, RampDirection::Down, {RampEvery::Unit::Seconds, 0}, 10},
       true,
       Sensitivity::High,
       true,
       Rgb{1, 2, 250},
       PulseStrengtheningConfig{
           {GapPattern::Kind::Periodic, 0, 12, 0}, {SparseAnchorMode::Kind::DownbeatEveryNBars, 0}, true}};
  ASSERT_TRUE(save_history_config(settings));

  const LoadedSettings loaded = load_history_config(dir / "history.json");
  EXPECT_EQ(loaded.notice, "");
  EXPECT_EQ(loaded.config.metronome, m);
  EXPECT_EQ(loaded.config.username, "anna");
  EXPECT_FALSE(loaded.config.show_metronome);

  // The limits act on the returned config: 300 becomes 240, 0 beats 1, step 50 becomes 20 and the
  // ramp's stop at 10 becomes 40.
  const MetronomeConfig used = sanitize_metronome_config(loaded.config.metronome);
  EXPECT_EQ(used.bpm, 240);
  EXPECT_EQ(used.beats, 1);
  EXPECT_EQ(used.step, 20);
  EXPECT_EQ(used.ramp.stop_bpm, 40);
  EXPECT_EQ(used.ramp.every.count, 0);  // read as 1 where it is used
  EXPECT_EQ(used.pulse.gap_pattern, (GapPattern{GapPattern::Kind::Periodic, 1, 8, 0}));
  EXPECT_EQ(used.pulse.sparse_anchor.every_n_bars, 1);
  EXPECT_EQ(used.glow_color, (Rgb{1, 2, 250}));
  EXPECT_EQ(used.head_sensitivity, Sensitivity::High);
  // The unlimited config goes in, so build_click_pattern has to apply the limits itself: 1 + 8
  // bars of one beat at 240 bpm, 250 ms each, make 2250 ms.
  EXPECT_EQ(build_click_pattern(loaded.config.metronome).cycle_ms, 9 * 60000 / 240);
}

TEST_F(MetronomeSettingsFile, HandEditedValuesKeepTheRestOfTheFile) {
  const fs::path path = dir / "history.json";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is loaded.
  std::ofstream(path) << R"({"items": [], "username": "ben", "metronome": {"bpm": 20, "beats": 16, "step": 0,
      "ramp": {"stop_bpm": 999, "every": {"Bars": 0}},
      "pulse": {"gap_pattern": {"RandomDrop": {"probability_percent": 100}}, "sparse_anchor": "BackbeatsOnly"}},
      "last_metric_ruler_bpm": 133})";
  const LoadedSettings loaded = load_history_config(path);
  EXPECT_EQ(loaded.notice, "");
  EXPECT_EQ(loaded.config.username, "ben");
  EXPECT_EQ(loaded.config.last_metric_ruler_bpm, 133);
  const MetronomeConfig used = sanitize_metronome_config(loaded.config.metronome);
  EXPECT_EQ(used.bpm, 40);
  EXPECT_EQ(used.beats, 12);
  EXPECT_EQ(used.step, 1);
  // 999 is cut to the same upper limit as the tempo.
  EXPECT_EQ(used.ramp.stop_bpm, 240);
  EXPECT_EQ(used.pulse.gap_pattern.probability_percent, 90);
  EXPECT_EQ(used.pulse.sparse_anchor.kind, SparseAnchorMode::Kind::BackbeatsOnly);
  // Keys left out keep their defaults.
  EXPECT_EQ(used.sound, MetronomeSound::Woodblock);
  EXPECT_TRUE(used.accent);
  EXPECT_EQ(used.ramp.every.unit, RampEvery::Unit::Bars);
  EXPECT_FALSE(used.pulse.mute_glow_in_silence);
}

}  // namespace
}  // namespace tolvarine::core
