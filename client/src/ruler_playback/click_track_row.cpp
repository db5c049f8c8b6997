/*
 * Draws the row of click track controls and reports what was clicked as an ask instead of acting
 * on it while drawing. The controls edit local copies of the tempo and the rail mode;
 * ruler_click_track_row then compares these with the stored values and calls a setter only for
 * what differs. A play or stop request is carried out last, after a tempo or rail change from the
 * same frame has been stored.
 */
#include "tolvarine/client/ruler_playback/click_track_row.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/chrome/tool_settings/widgets.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/ruler_playback/click_track.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"

namespace tolvarine::client::ruler_playback {
namespace {

struct RailChip {
  std::string_view label;
  std::string_view tooltip;
};
// Indexed by the numeric value of the rail mode, so the entries have to stay in the enum's order.
// Each tooltip names the mode that the next click leads to.
constexpr std::array<RailChip, 3> kRailChips{{
    {"T+B", "Both rails sound. Click to hear the top rail only"},
    {"T", "Top rail only. Click to hear the bottom rail only"},
    {"B", "Bottom rail only. Click to hear both rails"},
}};

bool chip(toolkit::Context& context, chrome::PageRow& row, std::string_view label, bool selected,
          std::string_view tooltip) {
  row.next();
  const ui::Response r = chrome::small_chip_button(context, label, selected);
  ui::hover_text(context, r, tooltip);
  return r.clicked;
}

// A drag field over 40..240, half a beat per minute for every point dragged;
// a double click types a value (its fraction dropped). The number stands at
// 11 points in the proportional face, in a field 19 points high. True when
// the field reports a change.
bool tempo_drag_field(toolkit::Context& context, int& value) {
  constexpr float kTextSize = 11, kHeight = 19;
  ImFont* font = context.family(std::string(ui::kProportional));
  // The fallback keeps the FontSize reads below from going through a null pointer.
  if (font == nullptr) font = ImGui::GetFont();
  const float window_scale = ImGui::GetCurrentWindow()->FontWindowScale;
  ImGui::PushFont(font);
  // The window scale multiplies the font's own size: a 22 point font gets 0.5 and so shows at 11.
  ImGui::SetWindowFontScale(font->FontSize > 0 ? kTextSize / font->FontSize : 1);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4, std::max(0.0f, (kHeight - kTextSize) / 2)));
  // Measured after the font and scale are set; the 8 is the frame padding of 4 on either side.
  ImGui::SetNextItemWidth(ImGui::CalcTextSize("240").x + 8);
  const bool changed = ImGui::DragInt("##click_track_bpm", &value, 0.5f, 40, 240, "%d");
  ImGui::PopStyleVar();
  // The scale belongs to the window, so the rest of the row would keep the field's size without
  // this.
  ImGui::SetWindowFontScale(window_scale);
  ImGui::PopFont();
  ui::hover_text(context, ui::last_item_response(), "Tempo in BPM. Drag, or double-click to type");
  return changed;
}

}  // namespace

ClickTrackAsk click_track_controls(toolkit::Context& context, bool playing, bool has_two_rails, std::uint16_t& bpm,
                                   core::RailMode& rail_mode) {
  ClickTrackAsk ask;
  // Its "−" and "+" beside the beats' own.
  ImGui::PushID("click_track");
  chrome::PageRow row;
  row.space(4);
  if (chip(context, row, playing ? "■" : "▶", playing,
           playing ? "Stop the click track (Space)" : "Play the click track (Space)"))
    ask.toggle_requested = true;
  if (chip(context, row, "−", false, "Slower")) {
    bpm = core::step_click_bpm(bpm, false);
    ask.changed = true;
  }
  // The tempo field does not step the row itself, as chip does.
  row.next();
  int typed = bpm;
  if (tempo_drag_field(context, typed) && typed != bpm) {
    // DragInt does not hold typed text to its drag range. Clamping before the cast turns 70000
    // into 65535 instead of letting it wrap to 4464; clamp_click_bpm then applies the tempo's own
    // limits.
    bpm = core::clamp_click_bpm(static_cast<std::uint16_t>(std::clamp(typed, 0, 65535)));
    ask.changed = true;
  }
  if (chip(context, row, "+", false, "Faster")) {
    bpm = core::step_click_bpm(bpm, true);
    ask.changed = true;
  }
  if (has_two_rails) {
    // A mode beyond the table shows the last entry rather than reading past the end.
    const RailChip& c = kRailChips[std::min<std::size_t>(static_cast<std::size_t>(rail_mode), kRailChips.size() - 1)];
    if (chip(context, row, c.label, rail_mode != core::RailMode::Both, c.tooltip)) {
      rail_mode = core::next_rail_mode(rail_mode);
      ask.changed = true;
    }
  }
  ImGui::PopID();
  return ask;
}

void ruler_click_track_row(app::AppState& state, toolkit::Context& context, bool has_two_rails) {
  auto& tools = app::record_of<records::ToolState>(state);
  auto& ruler_playback = app::record_of<ruler_playback::RulerPlaybackRecord>(state);
  std::uint16_t bpm = tools.remembered.metric_ruler_bpm;
  core::RailMode mode = ruler_playback.rail_mode;
  ImGui::SameLine(0, 6);
  const ClickTrackAsk ask = click_track_controls(context, ruler_playback.player.has_value(), has_two_rails, bpm, mode);
  if (ask.changed) {
    if (bpm != tools.remembered.metric_ruler_bpm) ruler_playback::set_ruler_tempo(state, bpm);
    if (mode != ruler_playback.rail_mode) ruler_playback::set_ruler_rail_mode(state, mode);
  }
  if (ask.toggle_requested) ruler_playback::toggle_ruler_click_track(state);
}

}  // namespace tolvarine::client::ruler_playback
