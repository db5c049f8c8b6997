#pragma once
// Hands-free gestures, the acoustic page turn, the page-turn pedal and the
// instrument profile, as kept in the settings file.

#include <cstdint>
#include <set>
#include <vector>

#include "tolvarine/core/settings/values.hpp"

namespace tolvarine::core {

struct GestureSensitivities {
  GestureSensitivity long_blink = GestureSensitivity::Medium;
  GestureSensitivity lip_left = GestureSensitivity::Medium;
  GestureSensitivity lip_right = GestureSensitivity::Medium;
  bool operator==(const GestureSensitivities&) const = default;
};

struct GestureActionMapping {
  NavAction long_blink = NavAction::PageDown;
  NavAction lip_right = NavAction::ScrollDown;
  NavAction lip_left = NavAction::ScrollUp;
  bool invert_lips = false;
  float scroll_percent = 0.3f;
  bool operator==(const GestureActionMapping&) const = default;
};

struct GestureConfig {
  GestureSensitivities sensitivity;
  GestureActionMapping mapping;
  bool operator==(const GestureConfig&) const = default;
};

struct HandsFreePrefs {
  GestureConfig config;
  bool enabled = false;  // the switch itself lives in memory only
  bool operator==(const HandsFreePrefs&) const = default;
};

struct PitchRange {
  std::uint8_t low_midi = 40;
  std::uint8_t high_midi = 88;
  bool operator==(const PitchRange&) const = default;
};

struct AcousticPageTurnConfig {
  bool enabled = false;
  float anticipation_beats = 1.0f;
  float min_confidence = 0.82f;
  PitchRange instrument_pitch_range;
  bool operator==(const AcousticPageTurnConfig&) const = default;
};

struct AcousticTurnPrefs {
  AcousticPageTurnConfig config;
  bool show_status = true;
  std::uint16_t count_in_bpm = 80;
  bool turn_enabled = false;      // in memory only
  bool highlight_played = false;  // in memory only
  bool operator==(const AcousticTurnPrefs&) const = default;
};

// Anticipation 0 to 4 (not finite: 1), confidence 0.5 to 0.99 (not finite:
// 0.82), a pitch range whose low note is not below its high note: 40 to 88.
AcousticPageTurnConfig sanitize_acoustic_config(const AcousticPageTurnConfig& config);

// A pedal key; Char carries a Unicode scalar, RawKeyCode a key code.
struct StandardPedalKey {
  enum class Kind : std::uint8_t {
    PageDown,
    PageUp,
    ArrowDown,
    ArrowUp,
    ArrowRight,
    ArrowLeft,
    Space,
    Enter,
    Backspace,
    Char,
    RawKeyCode
  };
  Kind kind = Kind::PageDown;
  std::uint32_t value = 0;  // Char and RawKeyCode only
  bool operator==(const StandardPedalKey&) const = default;
};

struct PedalBinding {
  StandardPedalKey key;
  PedalAction action = PedalAction::NextPage;
  bool operator==(const PedalBinding&) const = default;
};

struct PedalConfig {
  bool enabled = true;
  std::uint64_t debounce_ms = 450;
  bool suppress_key_repeat = true;
  bool visual_feedback = true;
  bool haptic_feedback = true;
  std::vector<PedalBinding> key_bindings;
  bool operator==(const PedalConfig&) const = default;
};

// The record's own default: nine bindings, ArrowDown and ArrowUp included.
PedalConfig pedal_config_fill_default();
// The factory pedal settings: seven bindings, no ArrowDown, no ArrowUp.
PedalConfig default_pedal_config();
// Debounce 100 to 1500 ms; of several bindings with the same key the first stays.
PedalConfig sanitize_pedal_config(PedalConfig config);

using InstrumentProfile = std::set<InstrumentKind>;

}  // namespace tolvarine::core
