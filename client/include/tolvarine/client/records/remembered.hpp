#pragma once
// The tools' remembered settings: copied from the settings record when the
// state is built, each taken through its tool's sanitiser. The tools read
// and change these copies and write the settings record themselves.

#include <cstdint>
#include <string>
#include <vector>

#include "tolvarine/core/settings/history_config.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::records {

struct RememberedTools {
  core::Rgba pen_color;
  float pen_thickness = 0;
  core::Rgba highlighter_color;
  float highlighter_thickness = 0;
  core::Rgba text_color;
  float text_size = 0;
  core::Rgba comment_color;
  core::Rgba barre_color;
  float barre_thickness = 0;
  std::string barre_fraction;
  std::string barre_prefix;
  core::Rgba ligado_color;
  float ligado_thickness = 0;
  float ligado_text_size = 0;
  std::string ligado_articulation;
  core::Rgba zelk_color;
  float zelk_size = 0;
  std::uint8_t voice = 1;
  core::Rgba voice_color;
  float voice_size = 0;
  core::Rgba fretboard_color;
  float fretboard_size = 0;
  std::uint8_t fretboard_frets = 4;
  std::vector<std::string> fretboard_tuning;
  std::uint8_t fretboard_starting_fret = 1;  // set by the tool settings panel
  core::MetricRulerConfig metric_ruler_config;
  core::Rgba metric_ruler_color;
  float metric_ruler_size = 0;
  std::uint16_t metric_ruler_bpm = 0;
  core::MaskingTapeShape mask_shape{};
  core::MaskingTapeStyle mask_style{};
  std::uint32_t mask_flash_ms = 0;
  core::ViolinGuideStyle violin_guide_style;
  core::Rgba violin_guide_color;
  float violin_guide_width = 0;
  core::HairpinKind hairpin_guide_kind{};
  core::HairpinStyle hairpin_guide_style;
  core::Rgba hairpin_guide_color;
  float hairpin_guide_width = 0;
  float hairpin_guide_aperture = 0;
  core::PianoGuideStyle piano_guide_style;
  core::Rgba piano_guide_color;
  float piano_guide_width = 0;
  core::FingerboardPreset violin_fingerboard_preset{};
  core::FingerboardInstrument violin_fingerboard_instrument{};
  core::Rgba violin_fingerboard_color;
  float violin_fingerboard_scale = 0;
  core::HarmonicStyle violin_harmonic_style;
  core::Rgba violin_harmonic_color;
  core::KeyboardPreset piano_keyboard_preset{};
  core::KeyboardLabels piano_keyboard_labels{};
  core::KeyboardHand piano_keyboard_hand{};
  core::Rgba piano_keyboard_color;
  std::uint8_t piano_keyboard_octaves = 2;
  float piano_keyboard_scale = 0;
  // The magic pen's dial as remembered (before the guitar toolbar filter).
  std::vector<core::Tool> magic_pen_tools;
};

RememberedTools remembered_tools_from_settings(const core::HistoryConfig& settings);

}  // namespace tolvarine::client::records
