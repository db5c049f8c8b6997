/*
 * Builds the tools' working values from the saved settings, field by field. Free values such as
 * colours are copied as they are, while many choices, sizes and speeds pass through a core
 * function first, so later code gets the corrected value. The settings come in as const, so a
 * corrected value lives in the returned copy and is not written back here. A new remembered field
 * needs its own line here, or it keeps the default of RememberedTools.
 */
#include "tolvarine/client/tools/remembered.hpp"

#include "tolvarine/core/click_track/ruler_clicks.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::client::tools {

RememberedTools remembered_tools_from_settings(const core::HistoryConfig& s) {
  RememberedTools t;
  t.pen_color = s.last_pen_color;
  t.pen_thickness = s.last_pen_thickness;
  t.highlighter_color = s.last_highlighter_color;
  t.highlighter_thickness = s.last_highlighter_thickness;
  t.text_color = s.last_text_color;
  t.text_size = s.last_text_size;
  t.comment_color = s.last_comment_color;
  t.barre_color = s.last_barre_color;
  t.barre_thickness = s.last_barre_thickness;
  // Fraction and prefix are corrected independently, so one bad setting does not disturb the
  // other.
  t.barre_fraction = core::normalize_barre_fraction(s.last_barre_fraction);
  t.barre_prefix = core::normalize_barre_prefix(s.last_barre_prefix);
  t.ligado_color = s.last_ligado_color;
  t.ligado_thickness = s.last_ligado_thickness;
  t.ligado_text_size = s.last_ligado_text_size;
  t.ligado_articulation = core::normalize_ligado_articulation(s.last_ligado_articulation);
  t.zelk_color = s.last_zelk_color;
  t.zelk_size = s.last_zelk_size;
  t.voice = core::normalize_voice_kind(s.last_voice);
  t.voice_color = s.last_voice_color;
  t.voice_size = s.last_voice_size;
  t.fretboard_color = s.last_fretboard_color;
  t.fretboard_size = core::clamp_fretboard_size(s.last_fretboard_size);
  t.fretboard_frets = core::map_style_code(s.last_fretboard_frets);
  t.fretboard_tuning = s.last_fretboard_tuning;
  // The tools get the effective configuration, which may differ from the stored one; colour, size
  // and tempo are separate settings.
  t.metric_ruler_config = core::effective_ruler_config(s.last_metric_ruler_config);
  t.metric_ruler_color = s.last_metric_ruler_color;
  t.metric_ruler_size = core::clamp_metric_ruler_size(s.last_metric_ruler_size);
  t.metric_ruler_bpm = core::clamp_click_bpm(s.last_metric_ruler_bpm);
  t.mask_shape = s.last_mask_shape;
  t.mask_style = s.last_mask_style;
  t.mask_flash_ms = core::valid_mask_flash_ms(s.last_mask_flash_ms);
  t.violin_guide_style = core::normalize_violin_guide_style(s.last_violin_guide_style);
  t.violin_guide_color = s.last_violin_guide_color;
  // Shares its limits with the piano guide width below, so a change to clamp_stamp_scale moves
  // both.
  t.violin_guide_width = core::clamp_stamp_scale(s.last_violin_guide_width);
  t.hairpin_guide_kind = s.last_hairpin_guide_kind;
  t.hairpin_guide_style = s.last_hairpin_guide_style;
  t.hairpin_guide_color = s.last_hairpin_guide_color;
  // The hairpin width is held to the stroke limits, not to the stamp scale used for the violin and
  // piano guides.
  t.hairpin_guide_width = core::clamp_stroke_width(s.last_hairpin_guide_width);
  // The aperture borrows the text size limits, so changing those also changes how wide a hairpin
  // may open.
  t.hairpin_guide_aperture = core::clamp_text_size(s.last_hairpin_guide_aperture);
  t.piano_guide_style = s.last_piano_guide_style;
  t.piano_guide_color = s.last_piano_guide_color;
  t.piano_guide_width = core::clamp_stamp_scale(s.last_piano_guide_width);
  t.violin_fingerboard_preset = s.last_violin_fingerboard_preset;
  t.violin_fingerboard_instrument = s.last_violin_fingerboard_instrument;
  t.violin_fingerboard_color = s.last_violin_fingerboard_color;
  t.violin_fingerboard_scale = core::clamp_unit_scale(s.last_violin_fingerboard_scale);
  t.violin_harmonic_style = core::normalize_harmonic_style(s.last_violin_harmonic_style);
  t.violin_harmonic_color = s.last_violin_harmonic_color;
  t.piano_keyboard_preset = s.last_piano_keyboard_preset;
  t.piano_keyboard_labels = s.last_piano_keyboard_labels;
  t.piano_keyboard_hand = s.last_piano_keyboard_hand;
  t.piano_keyboard_color = s.last_piano_keyboard_color;
  t.piano_keyboard_octaves = core::normalize_keyboard_octaves(s.last_piano_keyboard_octaves);
  t.piano_keyboard_scale = core::clamp_unit_scale(s.last_piano_keyboard_scale);
  // Stored in an encoded form and parsed once here, so users of RememberedTools work with the
  // parsed result.
  t.magic_pen_tools = core::parse_magic_pen_tools(s.magic_pen_tools);
  return t;
}

}  // namespace tolvarine::client::tools
