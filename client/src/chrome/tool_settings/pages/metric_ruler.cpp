/*
 * Draws the metric ruler's settings and applies them to a ruler in the document. Both pages work
 * on local copies of the config, colour, size and custom-rhythm flag, which metric_ruler_controls
 * edits in place; the tool page fills them from the remembered style, the other from the selected
 * ruler. After an edit the copies go to the remembered style, and apply_metric_ruler_style
 * normalises that, remembers it and updates the target ruler. The custom flag travels beside the
 * config because a custom rhythm is read from the document separately and not from the config's
 * polyrhythm.
 */
#include "tolvarine/client/chrome/tool_settings/pages/metric_ruler.hpp"

#include <imgui.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/tool_settings/colour_choice.hpp"
#include "tolvarine/client/chrome/tool_settings/option_picker.hpp"
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/chrome/tool_settings/restyle.hpp"
#include "tolvarine/client/chrome/tool_settings/settings_row.hpp"
#include "tolvarine/client/chrome/tool_settings/widgets.hpp"
#include "tolvarine/client/records/remembered_styles.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/tools/ranges/range_records.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/core/markup/doc/moves.hpp"
#include "tolvarine/core/rhythm/rhythm.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::Subdivision;

constexpr std::string_view kDrop = " ⏷";

// The short label goes on the closed chip; the list shows both, as in "1/8  Eighth".
struct SubdivisionRow {
  Subdivision value;
  std::string_view short_label;
  std::string_view long_label;
};
constexpr std::array<SubdivisionRow, 9> kSubdivisions{{
    {Subdivision::Quarter, "1/4", "Quarter"},
    {Subdivision::Eighth, "1/8", "Eighth"},
    {Subdivision::Sixteenth, "1/16", "Sixteenth"},
    {Subdivision::ThirtySecond, "1/32", "Thirty-second"},
    {Subdivision::Triplet, "3", "Triplet"},
    {Subdivision::Sextuplet, "6", "Sextuplet"},
    {Subdivision::Quintuplet, "5", "Quintuplet"},
    {Subdivision::Septuplet, "7", "Septuplet"},
    {Subdivision::Compound, "6/8", "Compound 6/8"},
}};

constexpr std::array<core::PolyrhythmRatio, 5> kRatios{{{3, 2}, {4, 3}, {5, 4}, {3, 4}, {2, 3}}};
// These strings are themselves the stored badge values and are matched exactly, so respelling one
// would leave rulers that carry the old text without a marked option.
constexpr std::array<std::string_view, 4> kBadges{"♩ = ♩.", "♩. = ♩", "♪ = ♪", "♩ = ♪."};

std::string ratio_text(const core::PolyrhythmRatio& r) {
  return std::to_string(r.top) + ":" + std::to_string(r.bottom);
}

// A polyrhythm choice: a ratio, or none with the custom flag set or not.
struct PolyChoice {
  std::optional<core::PolyrhythmRatio> ratio;
  bool custom = false;
};

// A small chip with its tooltip; true when clicked.
bool chip(toolkit::Context& context, PageRow& row, std::string_view label, bool selected, std::string_view tooltip) {
  row.next();
  const ui::Response r = small_chip_button(context, label, selected);
  ui::hover_text(context, r, tooltip);
  return r.clicked;
}

// Keeps the count between 1 and 12. The chip call stands first in each condition, so both chips
// are drawn at the limits too, where a click has no effect.
bool beats_controls(toolkit::Context& context, PageRow& row, std::uint8_t& beats) {
  bool changed = false;
  row.next();
  caption_label(context, "Beats");
  if (chip(context, row, "−", false, "Fewer beats") && beats > 1) {
    --beats;
    changed = true;
  }
  row.next();
  value_label(context, std::to_string(beats));
  if (chip(context, row, "+", false, "More beats") && beats < 12) {
    ++beats;
    changed = true;
  }
  return changed;
}

// Draws the three pickers and writes each pick straight into config and custom. An option's mark
// is worked out before its picker runs, so a new pick shows as marked on the next draw.
bool rhythm_pickers(toolkit::Context& context, PageRow& row, core::MetricRulerConfig& config, bool& custom) {
  bool changed = false;
  std::vector<PickerOption<Subdivision>> subdivisions;
  // Stays at "1/4" when the config holds a subdivision that the table lacks.
  std::string_view current = kSubdivisions[0].short_label;
  for (const SubdivisionRow& s : kSubdivisions) {
    if (s.value == config.subdivision) current = s.short_label;
    subdivisions.push_back(
        {std::string(s.short_label) + "  " + std::string(s.long_label), s.value == config.subdivision, s.value});
  }
  row.next();
  if (const auto chosen = option_picker(context, "metric_ruler_subdivision", std::string(current) + std::string(kDrop),
                                        true, std::nullopt, subdivisions)) {
    config.subdivision = *chosen;
    changed = true;
  }

  std::vector<PickerOption<PolyChoice>> polys;
  // Off, the ratios and Custom exclude each other, which is why the first two also test the custom
  // flag. A ratio outside kRatios marks no option, yet the chip still names it.
  polys.push_back({"Off", !custom && !config.polyrhythm, {}});
  for (const core::PolyrhythmRatio& r : kRatios)
    polys.push_back({ratio_text(r), !custom && config.polyrhythm == r, {r, false}});
  polys.push_back({"Custom", custom, {std::nullopt, true}});
  row.next();
  if (const auto chosen = option_picker(context, "metric_ruler_poly", poly_chip_label(config, custom),
                                        custom || config.polyrhythm.has_value(), std::nullopt, polys)) {
    // Ratio and flag are replaced together, so no earlier choice lingers: Custom clears the ratio,
    // a ratio clears the flag, and Off clears both.
    config.polyrhythm = chosen->ratio;
    custom = chosen->custom;
    changed = true;
  }

  std::vector<PickerOption<std::optional<std::string>>> badges;
  badges.push_back({"None", !config.modulation_badge, std::nullopt});
  // An unset badge compares unequal to each text, which leaves "None" as the marked option.
  for (std::string_view b : kBadges) badges.push_back({std::string(b), config.modulation_badge == b, std::string(b)});
  row.next();
  if (const auto chosen = option_picker(context, "metric_ruler_badge", badge_chip_label(config),
                                        config.modulation_badge.has_value(), std::nullopt, badges)) {
    config.modulation_badge = *chosen;
    changed = true;
  }
  return changed;
}

}  // namespace

// The custom flag outranks a ratio that is still set. Without it, a 4:3 config reads "Poly 4:3"
// followed by the drop mark.
std::string poly_chip_label(const core::MetricRulerConfig& config, bool custom_rhythm) {
  if (custom_rhythm) return "Custom" + std::string(kDrop);
  if (config.polyrhythm) return "Poly " + ratio_text(*config.polyrhythm) + std::string(kDrop);
  return "Poly off" + std::string(kDrop);
}

// Shortens the badge for the chip by dropping its spaces, so "♩ = ♩." becomes "♩=♩.". Going byte
// by byte keeps the note signs whole, because no byte of a multi-byte UTF-8 character equals a
// space.
std::string badge_chip_label(const core::MetricRulerConfig& config) {
  if (!config.modulation_badge) return "Badge" + std::string(kDrop);
  std::string out;
  for (char c : *config.modulation_badge)
    if (c != ' ') out += c;
  return out + std::string(kDrop);
}

// Edits the caller's copies in place and returns true when a control changed one of them. Each
// result is folded in with its own if, so an early change does not keep the later controls from
// being drawn. Nothing is stored here; that is up to the calling page.
bool metric_ruler_controls(toolkit::Context& context, core::MetricRulerConfig& config, bool& custom_rhythm,
                           core::Color& colour, float& size) {
  bool changed = false;
  PageRow row;
  row.next();
  caption_label(context, "Color");
  row.next();
  if (swatch_picker(context, colour, tool_swatches(), "metric_ruler")) changed = true;
  row.space(6);
  row.next();
  if (tool_slider_row(context, "Size", size, 6, 36, 44)) changed = true;
  row.separator();
  if (beats_controls(context, row, config.num_beats)) changed = true;
  row.separator();
  if (rhythm_pickers(context, row, config, custom_rhythm)) changed = true;
  row.separator();
  if (chip(context, row, "1 & 2 &", config.show_labels, "Counting labels")) {
    config.show_labels = !config.show_labels;
    changed = true;
  }
  if (chip(context, row, "Hemiola", config.hemiola, "Bracket 3+3 against 2+2+2")) {
    config.hemiola = !config.hemiola;
    changed = true;
  }
  return changed;
}

void metric_ruler_tool_settings_page(app::AppState& state, toolkit::Context& context, bool& changed) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  core::MetricRulerConfig config = t.metric_ruler_config;
  bool custom = app::record_of<records::ToolState>(state).ranges.ruler_custom_rhythm;
  core::Color colour = t.metric_ruler_color;
  float size = t.metric_ruler_size;
  // Runs before the click track row, so that row's two_rails flag already follows a rhythm picked
  // in this frame.
  const bool edited = metric_ruler_controls(context, config, custom, colour, size);
  (void)registry::registry().run_settings_row(kClickTrackRow, state, context,
                                              {.item = {}, .two_rails = custom || config.polyrhythm.has_value()});
  if (!edited) return;
  // The copies have to be written back before the apply call, which takes no style argument and
  // reads the remembered one.
  t.metric_ruler_config = config;
  app::record_of<records::ToolState>(state).ranges.ruler_custom_rhythm = custom;
  t.metric_ruler_color = colour;
  t.metric_ruler_size = size;
  if (apply_metric_ruler_style(state)) changed = true;
}

void selected_metric_ruler_settings_page(app::AppState& state, toolkit::Context& context,
                                         const core::MetricRulerData& ruler, bool& changed) {
  core::MetricRulerConfig config = ruler.config;
  // The flag comes from the document: it is set when a custom rhythm is stored under this ruler's
  // id. The document is dereferenced without a test, so the page may be called only while one is
  // open.
  bool custom = core::read_custom_rhythm(state.document.markup_doc->read(), ruler.id).has_value();
  core::Color colour = ruler.color;
  float size = ruler.size;
  const bool edited = metric_ruler_controls(context, config, custom, colour, size);
  (void)registry::registry().run_settings_row(kClickTrackRow, state, context,
                                              {.item = {}, .two_rails = custom || config.polyrhythm.has_value()});
  // Leaving here means that merely showing a ruler does not replace the tool's remembered style.
  if (!edited) return;
  auto& t = app::record_of<records::ToolState>(state).remembered;
  // The whole style is copied, not just the edited field. The apply call writes the full
  // remembered style to the ruler, so a partial copy would put the tool's old values on it.
  t.metric_ruler_config = config;
  app::record_of<records::ToolState>(state).ranges.ruler_custom_rhythm = custom;
  t.metric_ruler_color = colour;
  t.metric_ruler_size = size;
  if (apply_metric_ruler_style(state)) changed = true;
}

// Brings the remembered style into its valid form, remembers it, then writes it to the selected
// ruler or, failing that, to the last one drawn. Returns true when the document was updated. The
// style is remembered before the target is looked up, so it is kept even when there is no ruler to
// change.
bool apply_metric_ruler_style(app::AppState& state) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  auto& ranges = app::record_of<records::ToolState>(state).ranges;
  // The corrected values go back into the remembered style first, so that the ruler written below
  // gets the same ones.
  t.metric_ruler_config = core::effective_ruler_config(t.metric_ruler_config);
  t.metric_ruler_size = core::clamp_metric_ruler_size(t.metric_ruler_size);
  const bool custom = ranges.ruler_custom_rhythm;
  if (custom) ranges.closed_rhythm_editor_ruler_id.reset();
  (void)records::remember_tool_style(state.history, t, records::ToolStyle::MetricRuler);

  const auto& selection = app::record_of<records::ToolState>(state).selection;
  const bool selected = selection && core::markup_variant_kind(selection->variant) == core::RecordKind::MetricRuler;
  // A selection of another kind does not count, and the last ruler's id is used in its place. That
  // id may be unset or no longer name a stored ruler; both cases end in false below.
  const std::optional<std::string> id = selected ? std::optional<std::string>(selection->id) : ranges.last_ruler_id;
  if (!id || !state.document.markup_doc) return false;
  std::optional<core::MetricRulerData> ruler = stored_record<core::MetricRulerData>(state, *id);
  if (!ruler) return false;
  const core::MetricRulerData before = *ruler;
  ruler->config = t.metric_ruler_config;
  // A ruler with a custom rhythm must not carry a preset ratio as well.
  if (custom) ruler->config.polyrhythm.reset();
  ruler->color = t.metric_ruler_color;
  ruler->size = t.metric_ruler_size;
  // Needs the finished config, so it follows the assignments above. The ruler's present custom
  // rhythm, if it has one, goes in with it to decide what happens to the stored rhythm.
  const core::RulerRhythmUpdate rhythm = core::refit_custom_rhythm(
      custom, ruler->config, core::read_custom_rhythm(state.document.markup_doc->read(), *id));
  // Both parts have to be unchanged. Going from Off to Custom can leave the ruler record equal
  // while its rhythm still has to be written.
  if (*ruler == before && rhythm.kind == core::RulerRhythmUpdate::Kind::Keep) return false;
  // Closes the undo step in progress, so this change does not merge with the edit before it.
  state.document.markup_undo->stop_capturing();
  tools::store_metric_ruler(state, *ruler, rhythm);
  // Closes the step again, so that the next edit starts its own and one undo takes back just this
  // restyle.
  state.document.markup_undo->stop_capturing();
  return true;
}

}  // namespace tolvarine::client::chrome
