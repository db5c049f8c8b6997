/*
 * Draws the settings for the pen, highlighter, barre, ligado and voice highlighter, and for a
 * selected stroke or ligado. The tool pages edit the remembered tool values in place, and the page
 * to draw is chosen by the active tool. The pages for a selected item edit a copy, store it in the
 * document and let the matching tool take over the new values. The voice page does both at once,
 * since a change there also restyles a selected voice highlight.
 */
#include "tolvarine/client/chrome/tool_settings/pages/strokes.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/tool_settings/colour_choice.hpp"
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/chrome/tool_settings/restyle.hpp"
#include "tolvarine/client/chrome/tool_settings/widgets.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/remembered_styles.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::Tool;

constexpr std::uint8_t kLowestAlpha = 26;
// The same floor as a slider value: 26 / 255 is about 0.10, so the opacity row starts at roughly
// ten percent.
constexpr float kLowestOpacity = kLowestAlpha / 255.0f;

// Rounds to the nearest step and clamps before narrowing, so a value above 1 cannot wrap to a low
// alpha: 0.5 gives 127.5 and so 128, and 1.2 gives 306 and so 255. The long literals match the
// type lround returns, which std::clamp needs.
std::uint8_t alpha_of(float opacity) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(opacity * 255), 0L, 255L));
}

// "Opacity" over a colour's alpha, never below 26 of 255.
bool opacity_of(toolkit::Context& context, core::Color& colour) {
  // The floor is applied to the displayed value alone. A colour with alpha 10 shows as 26 / 255
  // but keeps its 10 until the slider is moved.
  float v = std::max(colour[3], kLowestAlpha) / 255.0f;
  if (!opacity_row(context, "Opacity", v, kLowestOpacity, 1)) return false;
  colour[3] = alpha_of(v);
  return true;
}

// Ends by opening the next slot, so the caller can draw its control straight after the caption.
void colour_caption(toolkit::Context& context, PageRow& row) {
  row.next();
  caption_label(context, "Color");
  row.next();
}

// The controls write directly into the remembered tools, so their change reports are not needed
// here; the straight-line flag lives in the tool state beside them.
void pen_page(app::AppState& state, toolkit::Context& context, PageRow& row) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  (void)colour_choice_row(context, row, t.pen_color);
  row.space(6);
  row.next();
  (void)tool_slider_row(context, "Thickness", t.pen_thickness, 1, 40);
  row.space(6);
  row.next();
  if (straight_line_toggle(context, "Straight Line", app::record_of<records::ToolState>(state).pen_straight_line)
          .clicked)
    app::record_of<records::ToolState>(state).pen_straight_line =
        !app::record_of<records::ToolState>(state).pen_straight_line;
}

void highlighter_page(app::AppState& state, toolkit::Context& context, PageRow& row) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  // A picked colour brings its own alpha, which may lie under the floor of the opacity row.
  // Raising it here keeps the two in step: 10 becomes 26, while 200 stays.
  if (colour_choice_row(context, row, t.highlighter_color))
    t.highlighter_color[3] = std::max(t.highlighter_color[3], kLowestAlpha);
  row.space(6);
  row.next();
  (void)opacity_of(context, t.highlighter_color);
  row.space(6);
  row.next();
  (void)tool_slider_row(context, "Thickness", t.highlighter_thickness, 6, 60);
  row.space(6);
  row.next();
  if (straight_line_toggle(context, "Straight Line",
                           app::record_of<records::ToolState>(state).highlighter_straight_line)
          .clicked)
    app::record_of<records::ToolState>(state).highlighter_straight_line =
        !app::record_of<records::ToolState>(state).highlighter_straight_line;
}

// The result is true for a new fraction or prefix, not for colour or thickness, although an edit
// to any of them is remembered.
bool barre_page(app::AppState& state, toolkit::Context& context, PageRow& row) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  bool changed = colour_choice_row(context, row, t.barre_color);
  row.space(6);
  row.next();
  // The |= evaluates its right side every time; with || the slider would vanish on the frame the
  // colour changes.
  changed |= tool_slider_row(context, "Thickness", t.barre_thickness, 1, 20);
  row.space(6);
  row.next();
  bool style = false;
  if (auto picked = barre_chips(context, t.barre_fraction, t.barre_prefix)) {
    t.barre_fraction = picked->first;
    t.barre_prefix = picked->second;
    style = true;
  }
  if (changed || style) (void)records::remember_tool_style(state.history, t, records::ToolStyle::Barre);
  return style;
}

// The ligado's four controls over the given values; true when one changed.
bool ligado_controls(toolkit::Context& context, PageRow& row, core::Color& colour, float& thickness, float& letter,
                     std::string& articulation) {
  bool changed = colour_choice_row(context, row, colour);
  row.space(6);
  row.next();
  changed |= tool_slider_row(context, "Thickness", thickness, 1, 20);
  row.space(6);
  row.next();
  changed |= tool_slider_row(context, "Letter", letter, 8, 40);
  row.space(6);
  row.next();
  if (auto picked = articulation_chips(context, articulation)) {
    articulation = *picked;
    changed = true;
  }
  return changed;
}

// Hands the remembered fields over by reference, so they are already updated when the style is
// remembered.
void ligado_page(app::AppState& state, toolkit::Context& context, PageRow& row) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  if (ligado_controls(context, row, t.ligado_color, t.ligado_thickness, t.ligado_text_size, t.ligado_articulation))
    (void)records::remember_tool_style(state.history, t, records::ToolStyle::Ligado);
}

// The remembered values must be final before this is called, because the selected highlight is
// restyled from them.
void remember_voice(app::AppState& state) {
  (void)records::remember_tool_style(state.history, app::record_of<records::ToolState>(state).remembered,
                                     records::ToolStyle::Voice);
  (void)restyle_selected_voice_highlight(state);
}

void voice_highlighter_page(app::AppState& state, toolkit::Context& context, PageRow& row) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  colour_caption(context, row);
  if (auto voice = voice_picker(context, core::normalize_voice_kind(t.voice))) {
    t.voice = core::normalize_voice_kind(*voice);
    // Derived from the voice just set, so the order of these lines matters. The current alpha is
    // passed along, so switching voices keeps the chosen opacity.
    t.voice_color = core::voice_highlight_color(t.voice, t.voice_color[3]);
    remember_voice(state);
  }
  row.space(6);
  row.next();
  bool changed = tool_slider_row(context, "Size", t.voice_size, 4, 24);
  row.space(6);
  row.next();
  changed |= opacity_of(context, t.voice_color);
  // One call covers size and opacity, so an edit to either also reaches the selected highlight.
  if (changed) remember_voice(state);
  // Which voices the page shows, and the one an audition plays alone; not saved.
  row.space(2);
  row.separator();
  row.space(2);
  row.next();
  caption_label(context, "Show");
  records::VoiceShowFilter& show = app::record_of<records::PaintState>(state).voice_show;
  // Chips of their own: the voice buttons before them carry the same names.
  ImGui::PushID("voice_show");
  row.next();
  // A click resets the filter before the voice chips are drawn, so they already appear unselected
  // in the same frame.
  if (small_chip_button(context, "All", !show.on).clicked) show = {false, 0};
  for (std::uint8_t voice = 1; voice <= 3; ++voice) {
    row.next();
    if (small_chip_button(context, voice_label(voice), show.on && core::normalize_voice_kind(show.voice) == voice)
            .clicked)
      show = {true, voice};
  }
  ImGui::PopID();
}

}  // namespace

// Passes on the barre page's result; for the other tools it is false even after an edit, and a
// tool without a page draws nothing.
bool stroke_tool_settings_page(app::AppState& state, toolkit::Context& context) {
  PageRow row;
  switch (static_cast<Tool>(app::record_of<records::ToolState>(state).active_tool)) {
    case Tool::Pen: pen_page(state, context, row); return false;
    case Tool::Highlighter: highlighter_page(state, context, row); return false;
    case Tool::Barre: return barre_page(state, context, row);
    case Tool::Ligado: ligado_page(state, context, row); return false;
    case Tool::VoiceHighlighter: voice_highlighter_page(state, context, row); return false;
    default: return false;
  }
}

// Edits a by-value copy of the selected stroke. The active tool, not the stroke, decides which
// remembered style follows the edit; with any tool other than pen or highlighter just the stroke
// changes.
void selected_stroke_settings_page(app::AppState& state, toolkit::Context& context, core::StrokeData stroke,
                                   bool& changed) {
  const auto tool = static_cast<Tool>(app::record_of<records::ToolState>(state).active_tool);
  auto& t = app::record_of<records::ToolState>(state).remembered;
  // The tool whose style follows the stroke: the pen or the highlighter.
  core::Color* tool_colour = tool == Tool::Pen           ? &t.pen_color
                             : tool == Tool::Highlighter ? &t.highlighter_color
                                                         : nullptr;
  float* tool_thickness = tool == Tool::Pen           ? &t.pen_thickness
                          : tool == Tool::Highlighter ? &t.highlighter_thickness
                                                      : nullptr;
  // Called behind the null checks below, so the tool is then the pen or the highlighter and the
  // second branch can stand for the highlighter.
  const auto remember = [&] {
    (void)records::remember_tool_style(state.history, t,
                                       tool == Tool::Pen ? records::ToolStyle::Pen : records::ToolStyle::Highlighter);
  };
  PageRow row;
  // Colour and thickness are handled apart, so changing one does not carry the stroke's other
  // value into the tool's style.
  if (colour_choice_row(context, row, stroke.color)) {
    tools::store_placed_record(state, stroke);
    changed = true;
    if (tool_colour) {
      *tool_colour = stroke.color;
      remember();
    }
  }
  row.space(6);
  row.next();
  if (tool_slider_row(context, "Thickness", stroke.thickness, 1, 40)) {
    tools::store_placed_record(state, stroke);
    changed = true;
    if (tool_thickness) {
      *tool_thickness = stroke.thickness;
      remember();
    }
  }
  // Null for other tools, which hides the toggle. It sets how the tool draws from now on and
  // leaves the selected stroke as it is.
  bool* straight = tool == Tool::Pen           ? &app::record_of<records::ToolState>(state).pen_straight_line
                   : tool == Tool::Highlighter ? &app::record_of<records::ToolState>(state).highlighter_straight_line
                                               : nullptr;
  if (straight) {
    row.space(6);
    row.next();
    if (straight_line_toggle(context, "Straight Line", *straight).clicked) *straight = !*straight;
  }
}

void selected_ligado_settings_page(app::AppState& state, toolkit::Context& context, core::LigadoData ligado,
                                   bool& changed) {
  PageRow row;
  if (!ligado_controls(context, row, ligado.color, ligado.thickness, ligado.text_size, ligado.articulation)) return;
  auto& t = app::record_of<records::ToolState>(state).remembered;
  // The four values are copied even if just one was edited, so the tool takes over the complete
  // look of the selected ligado.
  t.ligado_color = ligado.color;
  t.ligado_thickness = ligado.thickness;
  t.ligado_text_size = ligado.text_size;
  t.ligado_articulation = ligado.articulation;
  (void)records::remember_tool_style(state.history, t, records::ToolStyle::Ligado);
  tools::store_placed_record(state, ligado);
  changed = true;
}

// Gives the selected voice highlight the remembered voice, colour and size together. Returns
// false, with nothing stored, when there is no selection or it is not a voice highlight; there is
// no fallback to the last placed item.
bool restyle_selected_voice_highlight(app::AppState& state) {
  const auto& selection = app::record_of<records::ToolState>(state).selection;
  if (!selection) return false;
  auto record = selected_record<core::VoiceHighlightData>(state, *selection);
  if (!record) return false;
  const auto& t = app::record_of<records::ToolState>(state).remembered;
  record->voice = core::normalize_voice_kind(t.voice);
  record->color = t.voice_color;
  record->size = t.voice_size;
  tools::store_placed_record(state, *record);
  return true;
}

}  // namespace tolvarine::client::chrome
