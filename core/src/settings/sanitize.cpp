#include <algorithm>
#include <cmath>

#include "tolvarine/core/settings/devices.hpp"
#include "tolvarine/core/settings/metronome.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::core {
namespace {

template <class T>
T clamp_to(T v, T lo, T hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

// NaN gives the fallback; otherwise clamped (infinities land on the ends).
float clamp_or(float v, float lo, float hi, float nan_value) { return std::isnan(v) ? nan_value : clamp_to(v, lo, hi); }
// Not finite gives the fallback.
float clamp_finite_or(float v, float lo, float hi, float fallback) {
  return std::isfinite(v) ? clamp_to(v, lo, hi) : fallback;
}

std::uint8_t one_to(std::uint8_t v, std::uint8_t hi) { return clamp_to<std::uint8_t>(v, 1, hi); }

std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

float clamp_playback_speed(float speed) { return clamp_finite_or(speed, 0.25f, 3.0f, 1.0f); }

MetricRulerConfig effective_ruler_config(const MetricRulerConfig& config) {
  MetricRulerConfig out = config;
  out.num_beats = one_to(out.num_beats, 12);
  if (out.polyrhythm) {
    out.polyrhythm->top = one_to(out.polyrhythm->top, 12);
    out.polyrhythm->bottom = one_to(out.polyrhythm->bottom, 12);
  }
  if (out.modulation_badge) {
    static constexpr std::string_view badges[] = {"♩ = ♩.", "♩. = ♩", "♩ = ♪.", "♪ = ♪"};
    if (std::find(std::begin(badges), std::end(badges), *out.modulation_badge) == std::end(badges))
      out.modulation_badge.reset();
  }
  return out;
}

float clamp_metric_ruler_size(float size) { return clamp_or(size, 6.0f, 36.0f, 12.0f); }

ViolinGuideStyle normalize_violin_guide_style(const ViolinGuideStyle& style) {
  ViolinGuideStyle out = style;
  if (out.start_finger && *out.start_finger >= 5) out.start_finger.reset();
  if (out.end_finger && *out.end_finger >= 5) out.end_finger.reset();
  out.subdivisions = one_to(out.subdivisions, 8);
  return out;
}

float clamp_stamp_scale(float scale) { return clamp_or(scale, 0.5f, 6.0f, 1.5f); }
float clamp_stroke_width(float width) { return clamp_or(width, 1.0f, 8.0f, 1.5f); }
float clamp_text_size(float size) { return clamp_or(size, 6.0f, 32.0f, 12.0f); }
std::uint8_t normalize_keyboard_octaves(std::uint8_t octaves) { return octaves <= 2 ? 2 : 3; }

float next_size_preset(float scale) {
  for (const float size : {0.6f, 0.8f, 1.0f, 1.2f, 1.5f})
    if (size > scale + 0.001f) return size;
  return 0.6f;
}

std::string scale_percent_label(float scale) {
  return std::to_string(std::lround(clamp_unit_scale(scale) * 100)) + "%";
}
std::uint8_t clamp_violin_midi(std::uint8_t midi) { return clamp_to<std::uint8_t>(midi, 55, 96); }

HarmonicStyle normalize_harmonic_style(const HarmonicStyle& style) {
  HarmonicStyle out = style;
  out.stopped_pitch = clamp_violin_midi(out.stopped_pitch);
  return out;
}

std::uint8_t normalize_voice_kind(std::uint8_t kind) { return kind >= 1 && kind <= 3 ? kind : 1; }

Rgba voice_highlight_color(std::uint8_t kind, std::uint8_t alpha) {
  switch (normalize_voice_kind(kind)) {
    case 2: return {77, 150, 255, alpha};
    case 3: return {255, 217, 61, alpha};
    default: return {255, 107, 107, alpha};
  }
}

float clamp_fretboard_size(float size) { return std::isnan(size) ? 24.0f : clamp_to(size, 24.0f, 160.0f); }
std::uint8_t map_style_code(std::uint8_t frets) { return frets < 5 ? 4 : 5; }

std::string normalize_ligado_articulation(std::string_view text) {
  std::string_view t = trim(text);
  return t.empty() || t == "H" || t == "P" || t == "S" ? std::string(t) : std::string();
}

std::string normalize_barre_prefix(std::string_view text) {
  std::string_view t = trim(text);
  return t == "C" || t == "B" ? std::string(t) : std::string("C");
}

std::string normalize_barre_fraction(std::string_view text) {
  std::string_view t = trim(text);
  return t == "½" || t == "⅓" || t == "⅔" ? std::string(t) : std::string();
}

float normalize_chord_size(float size) { return std::isfinite(size) && size > 0.0f ? size : 20.0f; }
std::uint8_t effective_fingering_filter(std::uint8_t stored) { return stored > 7 ? 0 : stored; }

std::uint32_t normalize_hold_duration_ms(std::uint32_t ms) { return ms == 160 || ms == 220 || ms == 300 ? ms : 220; }

MetronomeConfig sanitize_metronome_config(const MetronomeConfig& config) {
  MetronomeConfig out = config;
  out.bpm = clamp_to<std::uint16_t>(out.bpm, 40, 240);
  out.ramp.stop_bpm = clamp_to<std::uint16_t>(out.ramp.stop_bpm, 40, 240);
  out.step = clamp_to<std::uint16_t>(out.step, 1, 20);
  out.beats = one_to(out.beats, 12);
  GapPattern& gap = out.pulse.gap_pattern;
  if (gap.kind == GapPattern::Kind::Periodic) {
    gap.on_bars = one_to(gap.on_bars, 8);
    gap.silent_bars = std::min<std::uint8_t>(gap.silent_bars, 8);
  } else if (gap.kind == GapPattern::Kind::RandomDrop) {
    gap.probability_percent = std::min<std::uint8_t>(gap.probability_percent, 90);
  }
  SparseAnchorMode& anchor = out.pulse.sparse_anchor;
  if (anchor.kind == SparseAnchorMode::Kind::DownbeatEveryNBars) anchor.every_n_bars = one_to(anchor.every_n_bars, 8);
  return out;
}

AcousticPageTurnConfig sanitize_acoustic_config(const AcousticPageTurnConfig& config) {
  AcousticPageTurnConfig out = config;
  out.anticipation_beats = clamp_finite_or(out.anticipation_beats, 0.0f, 4.0f, 1.0f);
  out.min_confidence = clamp_finite_or(out.min_confidence, 0.5f, 0.99f, 0.82f);
  if (out.instrument_pitch_range.low_midi >= out.instrument_pitch_range.high_midi)
    out.instrument_pitch_range = PitchRange{};
  return out;
}

namespace {
PedalBinding bind(StandardPedalKey::Kind key, PedalAction action) { return {{key, 0}, action}; }
}  // namespace

PedalConfig pedal_config_fill_default() {
  using K = StandardPedalKey::Kind;
  PedalConfig config;
  config.key_bindings = {bind(K::PageDown, PedalAction::NextPage),      bind(K::ArrowRight, PedalAction::NextPage),
                         bind(K::ArrowDown, PedalAction::NextPage),     bind(K::Enter, PedalAction::NextPage),
                         bind(K::Space, PedalAction::NextPage),         bind(K::PageUp, PedalAction::PreviousPage),
                         bind(K::ArrowLeft, PedalAction::PreviousPage), bind(K::ArrowUp, PedalAction::PreviousPage),
                         bind(K::Backspace, PedalAction::PreviousPage)};
  return config;
}

PedalConfig default_pedal_config() {
  PedalConfig config = pedal_config_fill_default();
  std::erase_if(config.key_bindings, [](const PedalBinding& b) {
    return b.key.kind == StandardPedalKey::Kind::ArrowDown || b.key.kind == StandardPedalKey::Kind::ArrowUp;
  });
  return config;
}

PedalConfig sanitize_pedal_config(PedalConfig config) {
  config.debounce_ms = clamp_to<std::uint64_t>(config.debounce_ms, 100, 1500);
  std::vector<PedalBinding> kept;
  kept.reserve(config.key_bindings.size());
  for (const PedalBinding& b : config.key_bindings)
    if (std::none_of(kept.begin(), kept.end(), [&](const PedalBinding& k) { return k.key == b.key; }))
      kept.push_back(b);
  config.key_bindings = std::move(kept);
  return config;
}

}  // namespace tolvarine::core
