/*
 * Shows the bowed-string fingerboard section of the toolbar and applies its choices. The page
 * draws the controls from the tool's remembered style and returns a FingerboardChoice;
 * fingerboard_section then remembers each choice, saves the settings and edits the fingerboard.
 * While the grid editor is open that edit goes to the editor's copy, otherwise to the stored
 * target, which is written back. The section fills the remembered style from the given record
 * before the page draws, so the controls show that record's scale, colour and instrument.
 */
#include "tolvarine/client/chrome/tool_settings/pages/fingerboard.hpp"

#include <imgui.h>

#include <array>
#include <vector>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/tool_settings/colour_choice.hpp"
#include "tolvarine/client/chrome/tool_settings/option_picker.hpp"
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/chrome/tool_settings/restyle.hpp"
#include "tolvarine/client/chrome/tool_settings/widgets.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/remembered_styles.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/client/tools/taps/item_taps.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/core/markup/geometry/violin_fingerboard.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::FingerboardInstrument;
using core::FingerboardPreset;
using core::ViolinFingerboardData;

// Indexed by the preset's number. The settings page reads it without a check for each i below
// core::kFingerboardPresetCount, so a new preset needs a label here.
constexpr std::array<std::string_view, 6> kPresetLabels{"1st Hi 2", "1st Lo 2", "1st Lo 1",
                                                        "1st Hi 3", "3rd Pos",  "5th Pos"};
constexpr std::array<std::string_view, 3> kInstrumentLabels{"Violin", "Viola", "Cello"};

// The stored fingerboard the section edits outside the grid editor.
std::optional<ViolinFingerboardData> stored_target(app::AppState& state) {
  return selected_or_last_record<ViolinFingerboardData>(
      state, app::record_of<records::ToolState>(state).stamps.fingerboard_settings_target);
}

// `edit` (true when it changed the record) on the grid editor's copy, else
// on the stored target, which is then written. True when it changed.
template <class Edit>
bool edit_target(app::AppState& state, Edit&& edit) {
  // The editor's copy is changed in place and not stored here.
  if (auto& editor = app::record_of<records::OverlayState>(state).violin_fingerboard_editor) return edit(editor->item);
  // Read afresh on each call, so that two choices in one frame build on each other instead of the
  // second undoing the first.
  std::optional<ViolinFingerboardData> fingerboard = stored_target(state);
  // `edit` works on a local copy: with no target or no change nothing is written.
  if (!fingerboard || !edit(*fingerboard)) return false;
  store_violin_fingerboard(state, *fingerboard);
  return true;
}

void save_settings(app::AppState& state) {
  // A failed save only shows a status message; the new values stay in memory and in use.
  if (auto saved = core::save_history_config(state.history); !saved)
    app::set_status_text(state, "Could not save the settings: " + saved.error());
}

// The tool's preset, scale (clamped) and colour into the settings file.
void remember_fingerboard_style(app::AppState& state) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  // Clamped in the remembered style itself, so the value saved here is also the one the section
  // later copies to the fingerboard.
  t.violin_fingerboard_scale = core::clamp_unit_scale(t.violin_fingerboard_scale);
  (void)records::store_tool_style(state.history.config, t, records::ToolStyle::Fingerboard);
  save_settings(state);
}

}  // namespace

std::string_view fingerboard_preset_label(FingerboardPreset preset) {
  const auto i = static_cast<std::size_t>(preset);
  // A number past the labels gets the first one instead of a read outside the array.
  return i < kPresetLabels.size() ? kPresetLabels[i] : kPresetLabels[0];
}

std::string_view fingerboard_instrument_label(FingerboardInstrument instrument) {
  const auto i = static_cast<std::size_t>(instrument);
  return i < kInstrumentLabels.size() ? kInstrumentLabels[i] : kInstrumentLabels[0];
}

void store_violin_fingerboard(app::AppState& state, const ViolinFingerboardData& fingerboard) {
  tools::store_placed_record(state, core::sanitize_violin_fingerboard(fingerboard));
}

// Preset and instrument are only reported, and the caller writes them to the remembered style.
// Scale and colour are written to it at once and reported together by `changed`.
FingerboardChoice violin_fingerboard_settings_page(app::AppState& state, toolkit::Context& context) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  FingerboardChoice out;
  const bool editing = app::record_of<records::OverlayState>(state).violin_fingerboard_editor.has_value();
  // Left empty while the grid editor is open, which also disables the chip that opens it.
  const std::optional<ViolinFingerboardData> target = editing ? std::nullopt : stored_target(state);
  PageRow row{kInstrumentRowGap};
  row.next();
  // The chip in an area of its own: only it is disabled.
  ImGui::PushID("edit_grid");
  ImGui::BeginGroup();
  const ui::Response edit = small_chip_button(context, "Edit Grid ⏷", editing, target.has_value(),
                                              "Open the grid over the diagram: tap a cell for a finger, beside two "
                                              "for a bracket");
  ImGui::EndGroup();
  ImGui::PopID();
  if (edit.clicked && target) (void)tools::open_violin_fingerboard_editor(state, target->id);

  row.space(4);
  row.next();
  std::vector<PickerOption<FingerboardPreset>> presets;
  for (std::uint8_t i = 0; i < core::kFingerboardPresetCount; ++i) {
    const auto preset = static_cast<FingerboardPreset>(i);
    presets.push_back({std::string(kPresetLabels[i]), preset == t.violin_fingerboard_preset, preset});
  }
  out.preset = option_picker(context, "violin_fingerboard_presets",
                             "Preset: " + std::string(fingerboard_preset_label(t.violin_fingerboard_preset)) + " ⏷",
                             false, std::nullopt, presets);

  row.space(4);
  row.next();
  out.instrument = option_picker(context, "violin_fingerboard_instrument",
                                 std::string(fingerboard_instrument_label(t.violin_fingerboard_instrument)) + " ⏷",
                                 false, std::nullopt, string_instrument_options(t.violin_fingerboard_instrument));

  row.space(4);
  row.next();
  const ui::Response scale = small_chip_button(
      context, "Scale: " + core::scale_percent_label(t.violin_fingerboard_scale), false);
  ui::hover_text(context, scale, "Click for the next size");
  if (scale.clicked) {
    t.violin_fingerboard_scale = core::next_size_preset(t.violin_fingerboard_scale);
    out.changed = true;
  }
  row.divider();
  row.next();
  // An id of its own keeps this picker's popup apart from the default one of other colour rows.
  if (swatch_picker(context, t.violin_fingerboard_color, tool_swatches(), "violin_fingerboard_any_colour"))
    out.changed = true;
  return out;
}

void fingerboard_section(app::AppState& state, toolkit::Context& context, bool& changed,
                         const std::optional<std::string>& id) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  // While the grid editor is open its copy is the fingerboard being edited:
  // the stored one would undo every change made on the page.
  if (id && !app::record_of<records::OverlayState>(state).violin_fingerboard_editor)
    if (const std::optional<ViolinFingerboardData> f = stored_record<ViolinFingerboardData>(state, *id)) {
      // The page shows the remembered style, so the record's values go in before it draws. A later
      // scale or colour change writes both fields: without this, changing the colour would also
      // give the record the tool's old scale.
      t.violin_fingerboard_scale = f->scale;
      t.violin_fingerboard_color = f->color;
      t.violin_fingerboard_instrument = f->instrument;
    }
  (void)toolbar_chip(context, "🎻 Fingerboard", kChipBorder, id.has_value());
  section_divider(context);
  const FingerboardChoice choice = violin_fingerboard_settings_page(state, context);

  // Read after the page, since its Edit Grid chip may just have opened the editor.
  const bool editing = app::record_of<records::OverlayState>(state).violin_fingerboard_editor.has_value();
  if (choice.preset) {
    t.violin_fingerboard_preset = *choice.preset;
    remember_fingerboard_style(state);
    const bool rebuilt = edit_target(state, [&](ViolinFingerboardData& f) {
      ViolinFingerboardData next = core::apply_fingerboard_preset(f, *choice.preset);
      const bool differs = next != f;
      f = std::move(next);
      return differs;
    });
    // With the editor open a preset counts as a change even when the grid comes out the same.
    if (rebuilt || editing) changed = true;
  }
  if (choice.instrument) {
    t.violin_fingerboard_instrument = *choice.instrument;
    (void)records::store_tool_style(state.history.config, t, records::ToolStyle::FingerboardInstrument);
    save_settings(state);
    if (edit_target(state, [&](ViolinFingerboardData& f) {
          const bool differs = f.instrument != *choice.instrument;
          f.instrument = *choice.instrument;
          return differs;
        }))
      changed = true;
  }
  if (choice.changed) {
    // Comes before the edit, because it clamps the scale that is then compared with and copied to
    // the record.
    remember_fingerboard_style(state);
    if (edit_target(state, [&](ViolinFingerboardData& f) {
          // Both fields are compared before they are overwritten; the result decides whether the
          // record is stored.
          const bool differs = f.scale != t.violin_fingerboard_scale || f.color != t.violin_fingerboard_color;
          f.scale = t.violin_fingerboard_scale;
          f.color = t.violin_fingerboard_color;
          return differs;
        }))
      changed = true;
  }
}

}  // namespace tolvarine::client::chrome
