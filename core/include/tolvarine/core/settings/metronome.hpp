#pragma once
// The metronome preferences kept in the settings file. Reading keeps what the
// file holds; every user of the values works on sanitize_metronome_config.

#include <cstdint>
#include <optional>

#include "tolvarine/core/settings/values.hpp"

namespace tolvarine::core {

struct TempoRamp {
  bool enabled = false;
  RampDirection direction = RampDirection::Up;
  RampEvery every;
  std::uint16_t stop_bpm = 120;
  bool operator==(const TempoRamp&) const = default;
};

// Which bars the pulse trainer leaves silent.
struct GapPattern {
  enum class Kind : std::uint8_t { None, Periodic, RandomDrop };
  Kind kind = Kind::None;
  std::uint8_t on_bars = 0;              // Periodic
  std::uint8_t silent_bars = 0;          // Periodic
  std::uint8_t probability_percent = 0;  // RandomDrop
  bool operator==(const GapPattern&) const = default;
};

// Which beats click.
struct SparseAnchorMode {
  enum class Kind : std::uint8_t { AllBeats, DownbeatOnly, DownbeatEveryNBars, BackbeatsOnly, OffbeatsOnly };
  Kind kind = Kind::AllBeats;
  std::uint8_t every_n_bars = 0;  // DownbeatEveryNBars
  bool operator==(const SparseAnchorMode&) const = default;
};

struct PulseStrengtheningConfig {
  GapPattern gap_pattern;
  SparseAnchorMode sparse_anchor;
  bool mute_glow_in_silence = false;
  bool operator==(const PulseStrengtheningConfig&) const = default;
};

struct MetronomeConfig {
  std::uint16_t bpm = 80;
  std::uint8_t beats = 4;
  MetronomeSound sound = MetronomeSound::Woodblock;
  bool accent = true;
  std::uint16_t step = 5;
  TempoRamp ramp;
  bool head_tempo = false;
  Sensitivity head_sensitivity = Sensitivity::Medium;
  bool head_invert = false;
  std::optional<Rgb> glow_color;
  PulseStrengtheningConfig pulse;
  bool operator==(const MetronomeConfig&) const = default;
};

// A copy with every value in the range the metronome uses.
MetronomeConfig sanitize_metronome_config(const MetronomeConfig& config);

}  // namespace tolvarine::core
