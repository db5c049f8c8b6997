/*
 * Pins how settings values are repaired: numbers outside a range move to a limit, unusable ones
 * fall back to a fixed value, and records come back as repaired copies. The first four tests call
 * single-value helpers. The last three fill a record with bad fields, pass it through its
 * sanitizer and check the result, then change a few fields and call again. The tests share only
 * the two float constants, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tolvarine/core/settings/devices.hpp"
#include "tolvarine/core/settings/metronome.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::core {
namespace {

constexpr float nan_f = std::numeric_limits<float>::quiet_NaN();
constexpr float inf_f = std::numeric_limits<float>::infinity();

TEST(SettingsNormalising, FloatClamps) {
  struct Case {
    // A plain function pointer lets all clamps with this signature share one table.
    float (*fn)(float);
    float in, out;
  };
  // NaN and infinity give a fallback, not a limit: a NaN stamp scale gives 1.5 between its limits
  // 0.5 and 6, and an infinite unit scale gives 1, not 1.5. Chord size keeps a small positive 0.5
  // but turns zero and negatives into 20.
  const Case cases[] = {
      {clamp_metric_ruler_size, 50, 36}, {clamp_metric_ruler_size, 2, 6},    {clamp_metric_ruler_size, nan_f, 12},
      {clamp_stamp_scale, 10, 6},        {clamp_stamp_scale, 0.1f, 0.5f},    {clamp_stamp_scale, nan_f, 1.5f},
      {clamp_stroke_width, 20, 8},       {clamp_stroke_width, 0.5f, 1},      {clamp_text_size, 40, 32},
      {clamp_text_size, 2, 6},           {clamp_unit_scale, 3, 1.5f},        {clamp_unit_scale, 0.1f, 0.5f},
      {clamp_unit_scale, inf_f, 1},      {clamp_fretboard_size, 10, 24},     {clamp_fretboard_size, 500, 160},
      {clamp_playback_speed, 10, 3},     {clamp_playback_speed, 0, 0.25f},   {clamp_playback_speed, nan_f, 1},
      {normalize_chord_size, 0, 20},     {normalize_chord_size, -1, 20},     {normalize_chord_size, inf_f, 20},
      {normalize_chord_size, nan_f, 20}, {normalize_chord_size, 0.5f, 0.5f},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fn(c.in), c.out) << c.in;
}

TEST(SettingsNormalising, SmallCounts) {
  EXPECT_EQ(clamp_bpm(20), 30);
  EXPECT_EQ(clamp_bpm(300), 240);
  EXPECT_EQ(clamp_bpm(120), 120);
  // A flash time is not rounded to a near one: 1500 becomes 0, while 2000 is kept.
  EXPECT_EQ(valid_mask_flash_ms(1500), 0u);
  EXPECT_EQ(valid_mask_flash_ms(2000), 2000u);
  EXPECT_EQ(normalize_keyboard_octaves(7), 3);
  EXPECT_EQ(normalize_keyboard_octaves(0), 2);
  EXPECT_EQ(map_style_code(0), 4);
  EXPECT_EQ(map_style_code(9), 5);
  // Voice 4 falls back to 1 and not to 3, the nearest valid voice.
  EXPECT_EQ(normalize_voice_kind(0), 1);
  EXPECT_EQ(normalize_voice_kind(4), 1);
  EXPECT_EQ(normalize_voice_kind(3), 3);
  EXPECT_EQ(voice_highlight_color(1, 128), (Rgba{255, 107, 107, 128}));
  EXPECT_EQ(clamp_violin_midi(40), 55);
  EXPECT_EQ(clamp_violin_midi(120), 96);
  EXPECT_EQ(effective_fingering_filter(8), 0);
  EXPECT_EQ(effective_fingering_filter(5), 5);
  // Lying between two accepted durations is not enough: 250 becomes 220, while 300 stands.
  EXPECT_EQ(normalize_hold_duration_ms(250), 220u);
  EXPECT_EQ(normalize_hold_duration_ms(300), 300u);
}

TEST(SettingsNormalising, DiagramSizeSteps) {
  struct Case {
    float scale, next;
  };
  // The result is the first of 0.6, 0.8, 1.0, 1.2 and 1.5 that lies clearly above the scale,
  // wrapping to 0.6 after the last. 1.4995 counts as already at 1.5; without that tolerance the
  // step would hardly change the size.
  const Case cases[] = {{0.6f, 0.8f}, {0.8f, 1.0f}, {1.0f, 1.2f}, {1.2f, 1.5f},    {1.5f, 0.6f},  {0.55f, 0.6f},
                        {1.1f, 1.2f}, {1.6f, 0.6f}, {0.1f, 0.6f}, {1.4995f, 0.6f}, {nan_f, 0.6f}, {inf_f, 0.6f}};
  for (const Case& c : cases) EXPECT_EQ(next_size_preset(c.scale), c.next) << c.scale;
  EXPECT_EQ(scale_percent_label(1.0f), "100%");
  EXPECT_EQ(scale_percent_label(0.6f), "60%");
  EXPECT_EQ(scale_percent_label(1.234f), "123%");
  // The label shows the clamped scale, so 3.0 reads 150%. Non-finite scales read 100%, even minus
  // infinity, which a bare clamp would send to 50%.
  EXPECT_EQ(scale_percent_label(3.0f), "150%");
  EXPECT_EQ(scale_percent_label(0.1f), "50%");
  EXPECT_EQ(scale_percent_label(nan_f), "100%");
  EXPECT_EQ(scale_percent_label(-inf_f), "100%");
}

TEST(SettingsNormalising, LabelTexts) {
  EXPECT_EQ(normalize_ligado_articulation(" P "), "P");
  // Spaces are trimmed but case matters, and an unknown text gives an empty result. The barre
  // prefix differs: its fallback is "C".
  EXPECT_EQ(normalize_ligado_articulation("p"), "");
  EXPECT_EQ(normalize_ligado_articulation("HP"), "");
  EXPECT_EQ(normalize_barre_prefix(" B "), "B");
  EXPECT_EQ(normalize_barre_prefix("X"), "C");
  EXPECT_EQ(normalize_barre_fraction("1/2"), "");
  EXPECT_EQ(normalize_barre_fraction(" ⅔"), "⅔");
}

TEST(SettingsNormalising, ToolRecords) {
  MetricRulerConfig ruler;
  ruler.num_beats = 0;
  ruler.polyrhythm = PolyrhythmRatio{0, 15};
  ruler.modulation_badge = "♩ = ?";
  MetricRulerConfig r = effective_ruler_config(ruler);
  EXPECT_EQ(r.num_beats, 1);
  EXPECT_EQ(r.polyrhythm, (PolyrhythmRatio{1, 12}));
  EXPECT_FALSE(r.modulation_badge);
  ruler.modulation_badge = "♪ = ♪";
  ruler.num_beats = 20;
  r = effective_ruler_config(ruler);
  EXPECT_EQ(r.num_beats, 12);
  EXPECT_EQ(r.modulation_badge, "♪ = ♪");

  ViolinGuideStyle guide;
  guide.start_finger = 7;
  guide.end_finger = 4;
  guide.subdivisions = 12;
  ViolinGuideStyle g = normalize_violin_guide_style(guide);
  // A finger of 7 is dropped rather than clamped, while subdivisions are clamped to 1 through 8.
  EXPECT_FALSE(g.start_finger);
  EXPECT_EQ(g.end_finger, 4);
  EXPECT_EQ(g.subdivisions, 8);
  guide.subdivisions = 0;
  EXPECT_EQ(normalize_violin_guide_style(guide).subdivisions, 1);
}

TEST(SettingsNormalising, Metronome) {
  MetronomeConfig m;
  m.bpm = 20;
  m.beats = 0;
  m.step = 0;
  m.ramp.stop_bpm = 300;
  m.pulse.gap_pattern = {GapPattern::Kind::RandomDrop, 0, 0, 100};
  m.pulse.sparse_anchor = {SparseAnchorMode::Kind::DownbeatEveryNBars, 0};
  MetronomeConfig s = sanitize_metronome_config(m);
  // This floor is 40, while clamp_bpm stops at 30, so the two limits cannot be merged.
  EXPECT_EQ(s.bpm, 40);
  EXPECT_EQ(s.beats, 1);
  EXPECT_EQ(s.step, 1);
  EXPECT_EQ(s.ramp.stop_bpm, 240);
  EXPECT_EQ(s.pulse.gap_pattern.probability_percent, 90);
  EXPECT_EQ(s.pulse.sparse_anchor.every_n_bars, 1);
  m.pulse.gap_pattern = {GapPattern::Kind::Periodic, 0, 0, 0};
  s = sanitize_metronome_config(m);
  // Zero sounding bars become 1, but zero silent bars stay, since a pattern without silence is
  // usable.
  EXPECT_EQ(s.pulse.gap_pattern.on_bars, 1);
  EXPECT_EQ(s.pulse.gap_pattern.silent_bars, 0);
}

TEST(SettingsNormalising, PedalAndAcoustic) {
  EXPECT_EQ(default_pedal_config().key_bindings.size(), 7u);
  EXPECT_EQ(pedal_config_fill_default().key_bindings.size(), 9u);
  PedalConfig p;
  p.debounce_ms = 50;
  using K = StandardPedalKey::Kind;
  // The first binding of a key wins, so six entries shrink to four: Space, a, b and raw code 9.
  // Several keys may share an action, and an explicit None holds its key against the later
  // LastPage.
  p.key_bindings = {{{K::Space, 0}, PedalAction::NextPage},  {{K::Space, 0}, PedalAction::PreviousPage},
                    {{K::Char, 'a'}, PedalAction::NextPage}, {{K::Char, 'b'}, PedalAction::NextPage},
                    {{K::RawKeyCode, 9}, PedalAction::None}, {{K::RawKeyCode, 9}, PedalAction::LastPage}};
  PedalConfig s = sanitize_pedal_config(p);
  EXPECT_EQ(s.debounce_ms, 100u);
  ASSERT_EQ(s.key_bindings.size(), 4u);
  EXPECT_EQ(s.key_bindings[0].action, PedalAction::NextPage);
  EXPECT_EQ(s.key_bindings[3].action, PedalAction::None);
  p.debounce_ms = 5000;
  EXPECT_EQ(sanitize_pedal_config(p).debounce_ms, 1500u);

  AcousticPageTurnConfig a;
  a.anticipation_beats = 6.5f;
  a.min_confidence = 0.2f;
  a.instrument_pitch_range = {60, 60};
  AcousticPageTurnConfig sa = sanitize_acoustic_config(a);
  EXPECT_EQ(sa.anticipation_beats, 4.0f);
  EXPECT_EQ(sa.min_confidence, 0.5f);
  EXPECT_EQ(sa.instrument_pitch_range, (PitchRange{40, 88}));
  // Infinity gives 1 beat, not the upper limit of 4 that 6.5 was pulled to.
  a.anticipation_beats = inf_f;
  a.min_confidence = 1.0f;
  sa = sanitize_acoustic_config(a);
  EXPECT_EQ(sa.anticipation_beats, 1.0f);
  EXPECT_EQ(sa.min_confidence, 0.99f);
}

}  // namespace
}  // namespace tolvarine::core
