/*
 * Copies tool styles between the settings and the remembered tools through one table, kFields,
 * whose rows pair a settings field with its remembered copy and the style flags it belongs to.
 * Loading runs the readers of the rows. Storing runs the writers of those rows whose flags overlap
 * the requested ones, and reports whether a setting changed. Conversions are template arguments,
 * so a row needs no more than plain function pointers and flags.
 */
#include "tolvarine/client/records/remembered.hpp"

#include <type_traits>
#include <utility>

#include "tolvarine/client/records/remembered_styles.hpp"
#include "tolvarine/core/click_track/ruler_clicks.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/settings/tools.hpp"
#include "tolvarine/core/tools/magic_pen_dial.hpp"

namespace tolvarine::client::records {
namespace {

using core::HistoryConfig;
using S = ToolStyle;
using T = RememberedTools;

// One settings field and its remembered copy. A key that only mirrors
// another one (the stamps' left-hand and string pairs) has no reader.
struct FieldRow {
  // Null in a mirror row, so it has to be tested before the call.
  void (*read)(const HistoryConfig&, RememberedTools&);
  // Set in every row. Returns true only when the setting differed and was overwritten.
  bool (*write)(HistoryConfig&, const RememberedTools&);
  // What a store request is matched against. A row may carry several flags: last_lh_color is
  // written for StampColours as well as for LeftHandStamps.
  ToolStyle styles;
};

// A conversion left as nullptr keeps the value as it is.
template <auto Convert, class V>
auto converted(const V& value) {
  // Decided at compile time because a nullptr Convert cannot be called, so the other branch would
  // not compile for it.
  if constexpr (std::is_null_pointer_v<decltype(Convert)>) return value;
  else return Convert(value);
}

// Stored and Kept are pointers to members, so each pair of fields gets its own instance with the
// plain signature that FieldRow::read needs.
template <auto Stored, auto Kept, auto In>
void read_field(const HistoryConfig& settings, RememberedTools& tools) {
  tools.*Kept = converted<In>(settings.*Stored);
}

template <auto Stored, auto Kept, auto Out>
bool write_field(HistoryConfig& settings, const RememberedTools& tools) {
  // Converted before the comparison, so a remembered value that the conversion alters is compared
  // in the form that gets stored and does not count as a change again next time.
  auto value = converted<Out>(tools.*Kept);
  if (settings.*Stored == value) return false;
  settings.*Stored = std::move(value);
  return true;
}

// Read through `In` and written through `Out`, which is `In` itself where
// the two sides have one type: what is stored is what would be read back.
template <auto Stored, auto Kept, auto In = nullptr, auto Out = In>
constexpr FieldRow field(ToolStyle styles) {
  // magic_pen_tools is the one row that names two different conversions, one for each direction.
  return {&read_field<Stored, Kept, In>, &write_field<Stored, Kept, Out>, styles};
}

// zelk_color goes out to last_zelk_color, last_lh_color and last_string_color but is read back
// from the first alone. A reader here would let a mirrored key override it on load.
template <auto Stored, auto Kept>
constexpr FieldRow mirror(ToolStyle styles) {
  return {nullptr, &write_field<Stored, Kept, nullptr>, styles};
}

using H = HistoryConfig;
// A remembered field needs a row here to be loaded and stored. No two readers fill the same field,
// so the order of the rows does not affect the result of a load.
constexpr FieldRow kFields[] = {
    field<&H::last_pen_color, &T::pen_color>(S::Pen),
    field<&H::last_pen_thickness, &T::pen_thickness>(S::Pen),
    field<&H::last_highlighter_color, &T::highlighter_color>(S::Highlighter),
    field<&H::last_highlighter_thickness, &T::highlighter_thickness>(S::Highlighter),
    field<&H::last_text_color, &T::text_color>(S::Text),
    field<&H::last_text_size, &T::text_size>(S::Text),
    field<&H::last_comment_color, &T::comment_color>(S::Comment),
    field<&H::last_barre_color, &T::barre_color>(S::Barre),
    field<&H::last_barre_thickness, &T::barre_thickness>(S::Barre),
    field<&H::last_barre_fraction, &T::barre_fraction, &core::normalize_barre_fraction>(S::Barre),
    field<&H::last_barre_prefix, &T::barre_prefix, &core::normalize_barre_prefix>(S::Barre),
    field<&H::last_ligado_color, &T::ligado_color>(S::Ligado),
    field<&H::last_ligado_thickness, &T::ligado_thickness>(S::Ligado),
    field<&H::last_ligado_text_size, &T::ligado_text_size>(S::Ligado),
    field<&H::last_ligado_articulation, &T::ligado_articulation, &core::normalize_ligado_articulation>(S::Ligado),
    field<&H::last_zelk_color, &T::zelk_color>(S::StampColours),
    mirror<&H::last_lh_color, &T::zelk_color>(S::StampColours | S::LeftHandStamps),
    mirror<&H::last_string_color, &T::zelk_color>(S::StampColours | S::StringStamps),
    field<&H::last_zelk_size, &T::zelk_size>(S::StampSizes),
    mirror<&H::last_lh_size, &T::zelk_size>(S::StampSizes | S::LeftHandStamps),
    mirror<&H::last_string_size, &T::zelk_size>(S::StampSizes | S::StringStamps),
    field<&H::last_voice, &T::voice, &core::normalize_voice_kind>(S::Voice),
    field<&H::last_voice_color, &T::voice_color>(S::Voice),
    field<&H::last_voice_size, &T::voice_size>(S::Voice),
    field<&H::last_fretboard_color, &T::fretboard_color>(S::Fretboard),
    field<&H::last_fretboard_size, &T::fretboard_size, &core::clamp_fretboard_size>(S::Fretboard),
    field<&H::last_fretboard_frets, &T::fretboard_frets, &core::map_style_code>(S::Fretboard),
    field<&H::last_fretboard_tuning, &T::fretboard_tuning>(S::Fretboard),
    field<&H::last_metric_ruler_config, &T::metric_ruler_config, &core::effective_ruler_config>(S::MetricRuler),
    field<&H::last_metric_ruler_color, &T::metric_ruler_color>(S::MetricRuler),
    field<&H::last_metric_ruler_size, &T::metric_ruler_size, &core::clamp_metric_ruler_size>(S::MetricRuler),
    field<&H::last_metric_ruler_bpm, &T::metric_ruler_bpm, &core::clamp_click_bpm>(S::RulerTempo),
    field<&H::last_mask_shape, &T::mask_shape>(S::MaskingTape),
    field<&H::last_mask_style, &T::mask_style>(S::MaskingTape),
    field<&H::last_mask_flash_ms, &T::mask_flash_ms, &core::valid_mask_flash_ms>(S::MaskingTape),
    field<&H::last_violin_guide_style, &T::violin_guide_style, &core::normalize_violin_guide_style>(S::ViolinGuide),
    field<&H::last_violin_guide_color, &T::violin_guide_color>(S::ViolinGuide),
    field<&H::last_violin_guide_width, &T::violin_guide_width, &core::clamp_stamp_scale>(S::ViolinGuide),
    field<&H::last_hairpin_guide_kind, &T::hairpin_guide_kind>(S::HairpinGuide),
    field<&H::last_hairpin_guide_style, &T::hairpin_guide_style>(S::HairpinGuide),
    field<&H::last_hairpin_guide_color, &T::hairpin_guide_color>(S::HairpinGuide),
    field<&H::last_hairpin_guide_width, &T::hairpin_guide_width, &core::clamp_stroke_width>(S::HairpinGuide),
    field<&H::last_hairpin_guide_aperture, &T::hairpin_guide_aperture, &core::clamp_text_size>(S::HairpinGuide),
    field<&H::last_piano_guide_style, &T::piano_guide_style>(S::PianoGuide),
    field<&H::last_piano_guide_color, &T::piano_guide_color>(S::PianoGuide),
    field<&H::last_piano_guide_width, &T::piano_guide_width, &core::clamp_stamp_scale>(S::PianoGuide),
    field<&H::last_violin_fingerboard_preset, &T::violin_fingerboard_preset>(S::Fingerboard),
    field<&H::last_violin_fingerboard_scale, &T::violin_fingerboard_scale, &core::clamp_unit_scale>(S::Fingerboard),
    field<&H::last_violin_fingerboard_color, &T::violin_fingerboard_color>(S::Fingerboard),
    field<&H::last_violin_fingerboard_instrument, &T::violin_fingerboard_instrument>(S::FingerboardInstrument),
    field<&H::last_violin_harmonic_style, &T::violin_harmonic_style, &core::normalize_harmonic_style>(S::Harmonic),
    field<&H::last_violin_harmonic_color, &T::violin_harmonic_color>(S::Harmonic),
    field<&H::last_piano_keyboard_preset, &T::piano_keyboard_preset>(S::Keyboard),
    field<&H::last_piano_keyboard_octaves, &T::piano_keyboard_octaves, &core::normalize_keyboard_octaves>(S::Keyboard),
    field<&H::last_piano_keyboard_labels, &T::piano_keyboard_labels>(S::Keyboard),
    field<&H::last_piano_keyboard_hand, &T::piano_keyboard_hand>(S::Keyboard),
    field<&H::last_piano_keyboard_scale, &T::piano_keyboard_scale, &core::clamp_unit_scale>(S::Keyboard),
    field<&H::last_piano_keyboard_color, &T::piano_keyboard_color>(S::Keyboard),
    field<&H::magic_pen_tools, &T::magic_pen_tools, &core::parse_magic_pen_tools, &core::dial_tool_names>(
        S::MagicPenDial),
};

}  // namespace

// A remembered field that no row reads keeps the value RememberedTools starts with.
RememberedTools remembered_tools_from_settings(const core::HistoryConfig& settings) {
  RememberedTools tools;
  for (const FieldRow& row : kFields)
    if (row.read) row.read(settings, tools);
  return tools;
}

// Changes the settings in memory only. A caller that wants them saved can use the returned flag,
// or call remember_tool_style instead.
bool store_tool_style(core::HistoryConfig& settings, const RememberedTools& tools, ToolStyle styles) {
  bool changed = false;
  // Runs to the end of the table, since several rows can match one request: S::Pen covers both the
  // colour and the thickness, and stopping at the first change would leave the thickness
  // unwritten.
  for (const FieldRow& row : kFields)
    if (overlaps(row.styles, styles) && row.write(settings, tools)) changed = true;
  return changed;
}

Result<void> remember_tool_style(core::LoadedSettings& settings, const RememberedTools& tools, ToolStyle styles) {
  (void)store_tool_style(settings.config, tools, styles);
  // Saves even when no setting changed, and returns the result of the save. The styles are already
  // in settings.config by then, and a failed save is not rolled back here.
  return core::save_history_config(settings);
}

}  // namespace tolvarine::client::records
