/*
 * Shows the fretboard settings in two forms, one for the tool and one for a selected diagram, and
 * puts the chosen style on a diagram. Both pages write to the tool's remembered style and leave
 * the diagram alone; apply_fretboard_style remembers that style and restyles the selected diagram,
 * or else the one open in the grid editor. A click on Standard tuning is kept as an empty list,
 * and fret counts are shown and applied as 4 or 5.
 */
#include "tolvarine/client/chrome/tool_settings/pages/fretboard.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/tool_settings/colour_choice.hpp"
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/chrome/tool_settings/restyle.hpp"
#include "tolvarine/client/chrome/tool_settings/widgets.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/remembered_styles.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/markup/ranges.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::client::chrome {
namespace {

// The strings run from the high E down to the low one. The first entry must stay Standard:
// preset_tuning turns it into an empty list, and tuning_preset_name reads an empty list as it.
constexpr std::array<TuningPreset, 4> kPresets{{
    {"Standard", {"E", "B", "G", "D", "A", "E"}},
    {"Drop D", {"E", "B", "G", "D", "A", "D"}},
    {"Lute", {"E", "B", "F♯", "D", "A", "E"}},
    {"Double Drop D", {"D", "B", "G", "D", "A", "D"}},
}};

// Brings a stored count to one of the two that the chips offer: 3 gives 4, 7 gives 5.
std::uint8_t fret_count(std::uint8_t frets) { return frets >= 5 ? 5 : 4; }

// The fret count chips and the tuning chips; true when one was clicked.
bool frets_and_tuning(toolkit::Context& context, PageRow& row, std::uint8_t shown_frets,
                      const std::vector<std::string>& shown_tuning, std::uint8_t& frets,
                      std::vector<std::string>& tuning) {
  bool changed = false;
  row.space(6);
  row.next();
  caption_label(context, "Frets");
  for (const std::uint8_t n : {std::uint8_t{4}, std::uint8_t{5}}) {
    row.next();
    if (small_chip_button(context, std::to_string(n), fret_count(shown_frets) == n).clicked) {
      frets = n;
      changed = true;
    }
  }
  // The tunings follow on this line where the screen leaves them room, else
  // they start the next one (and run on to a third on the narrowest).
  constexpr float kGap = 6;
  // The caption and the chips with their gaps, summed before they are drawn so that the block can
  // move to a new line as a whole.
  float tunings = ui::text_extent("Tuning", 12).x;
  for (const TuningPreset& p : kPresets) tunings += kGap + small_chip_width(p.name);
  row.space(6);
  row.space(2);
  if (row.fits(context, 6 + 1 + 6 + 2 + kGap + tunings)) {
    row.separator();
    row.space(2);
  } else {
    row.new_line();
  }
  row.next();
  caption_label(context, "Tuning");
  // Taken once before the loop. The tool page passes one list as both shown_tuning and tuning, so
  // a click rewrites it halfway; this name points into kPresets and stays valid.
  const std::optional<std::string_view> current = tuning_preset_name(shown_tuning);
  for (const TuningPreset& p : kPresets) {
    if (!row.fits(context, small_chip_width(p.name))) row.new_line();
    row.next();
    if (small_chip_button(context, p.name, current == p.name).clicked) {
      tuning = preset_tuning(p);
      changed = true;
    }
  }
  return changed;
}

}  // namespace

std::span<const TuningPreset> tuning_presets() { return kPresets; }

std::optional<std::string_view> tuning_preset_name(const std::vector<std::string>& tuning) {
  // A list that isn't six strings long reads as Standard, the empty one included. Six strings that
  // match no preset give nothing, so no chip is lit.
  if (tuning.size() != 6) return kPresets[0].name;
  for (const TuningPreset& p : kPresets)
    if (std::equal(tuning.begin(), tuning.end(), p.strings.begin())) return p.name;
  return std::nullopt;
}

std::vector<std::string> preset_tuning(const TuningPreset& preset) {
  if (preset.name == kPresets[0].name) return {};
  return {preset.strings.begin(), preset.strings.end()};
}

bool fretboard_tool_settings_page(app::AppState& state, toolkit::Context& context) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  PageRow row;
  bool changed = colour_choice_row(context, row, t.fretboard_color);
  row.space(6);
  row.next();
  changed |= tool_slider_row(context, "Size", t.fretboard_size, 24, 160);
  row.space(6);
  row.next();
  // The slider works on a float, so the fret goes through a copy and is rounded and clamped to a
  // byte's range before the cast, which would otherwise wrap.
  float fret = t.fretboard_starting_fret;
  if (tool_slider_row(context, "Fret", fret, 1, 19))
    t.fretboard_starting_fret = core::clamp_fret_count(
        static_cast<std::uint8_t>(std::clamp(std::lround(fret), 0L, 255L)));
  changed |= frets_and_tuning(context, row, t.fretboard_frets, t.fretboard_tuning, t.fretboard_frets,
                              t.fretboard_tuning);
  return changed;
}

bool selected_fretboard_settings_page(app::AppState& state, toolkit::Context& context,
                                      const core::FretboardDiagramData& diagram) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  PageRow row;
  row.next();
  caption_label(context, "Color");
  row.next();
  // The controls show the diagram's values through copies, and only a value the user moves reaches
  // the remembered style.
  core::Color colour = diagram.color;
  bool changed = false;
  if (swatch_picker(context, colour)) {
    t.fretboard_color = colour;
    changed = true;
  }
  row.space(6);
  row.next();
  float size = diagram.size;
  if (tool_slider_row(context, "Size", size, 24, 160)) {
    t.fretboard_size = size;
    changed = true;
  }
  changed |= frets_and_tuning(context, row, diagram.num_frets, diagram.tuning, t.fretboard_frets, t.fretboard_tuning);
  row.hint(context, "ℹ Double-click to re-open the grid editor");
  return changed;
}

bool apply_fretboard_style(app::AppState& state) {
  const auto& t = app::record_of<records::ToolState>(state).remembered;
  (void)records::remember_tool_style(state.history, t, records::ToolStyle::Fretboard);
  const auto& selection = app::record_of<records::ToolState>(state).selection;
  // The selection goes before the editor; with neither, the style is remembered but nothing is
  // restyled and the result is false.
  if (selection && selection->variant == core::MarkupVariant::FretboardDiagram)
    return restyle_fretboard_diagram(state, selection->id);
  const auto& editor = app::record_of<records::OverlayState>(state).fretboard_editor;
  if (editor && editor->opened_id) return restyle_fretboard_diagram(state, *editor->opened_id);
  return false;
}

bool restyle_fretboard_diagram(app::AppState& state, std::string_view id) {
  const auto& t = app::record_of<records::ToolState>(state).remembered;
  const auto take_style = [&](core::FretboardDiagramData& d) {
    d.size = t.fretboard_size;
    d.color = t.fretboard_color;
    d.num_frets = fret_count(t.fretboard_frets);
    d.tuning = t.fretboard_tuning;
  };
  const auto restyle = [&](core::FretboardDiagramData& d) {
    take_style(d);
    // Positions count from 0, so going from 5 frets to 4 drops a dot at 4 and keeps one at 3. A
    // barre past the last fret goes the same way.
    std::erase_if(d.dots, [&](const core::FretTriple& dot) { return dot[1] >= d.num_frets; });
    if (d.barre && (*d.barre)[0] >= d.num_frets) d.barre.reset();
  };
  auto& editor = app::record_of<records::OverlayState>(state).fretboard_editor;
  // The open editor's copy takes the style alone and keeps dots beyond the last fret, so a step
  // here from 5 to 4 and back loses none. It isn't stored here.
  if (editor && editor->opened_id == id) {
    take_style(editor->item);
    return true;
  }
  std::optional<core::FretboardDiagramData> diagram = selected_record<core::FretboardDiagramData>(
      state, {core::MarkupVariant::FretboardDiagram, std::string(id)});
  if (!diagram) return false;
  restyle(*diagram);
  tools::store_placed_record(state, *diagram);
  return true;
}

}  // namespace tolvarine::client::chrome
