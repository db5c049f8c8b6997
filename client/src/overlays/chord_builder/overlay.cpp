#include "tolvarine/client/overlays/chord_builder/overlay.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/tool_settings/chord_rows.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/stamps/chord_stamps.hpp"
#include "tolvarine/client/ui/cards/cards.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/core/chords/chords.hpp"
#include "tolvarine/core/markup/geometry/chord_symbol.hpp"

namespace tolvarine::client::overlays {

namespace {

constexpr float kSpacing = 3;     // between the chips of a row
constexpr float kRowSpacing = 4;  // between the rows
constexpr float kGuessedHeight = 220;

// Below the stamp as the page shows it, its left edge under the chord's.
base::Point builder_anchor(const OverlayInput& input, const core::ChordStampData& stamp) {
  const float zoom = input.zoom > 0 ? input.zoom : 1;
  const float w = input.page_rect.width() / zoom, h = input.page_rect.height() / zoom;
  const core::ShapeBounds b = core::piano_layout_bounds(
      core::chord_symbol_runs(stamp.chord, stamp.style, stamp.pos.x * w, stamp.pos.y * h, stamp.size));
  return {input.page_rect.left + b.min_x * zoom, input.page_rect.top + b.max_y * zoom + 6};
}

// A label in its column, then the row's picker beside it.
template <class Picker>
void builder_row(toolkit::Context& context, const char* label, Picker&& picker) {
  const float x = ImGui::GetCursorScreenPos().x;
  const core::AppTheme theme = ui::effective_app_theme(context);
  (void)ui::text_label(context, label, 12, ui::palette(ui::PaletteRow::BodyText, theme));
  ImGui::SameLine(0, 0);
  ImGui::Dummy(ImVec2(std::max(x + kChordBuilderLabelColumn - ImGui::GetCursorScreenPos().x, 0.0f), 0));
  ImGui::SameLine(0, 0);
  ImGui::BeginGroup();
  picker();
  ImGui::EndGroup();
}

// Applies what the builder asked for; whether the stamp was written.
bool apply_chord(app::AppState& state, const core::ChordStampData& stamp, const core::Chord& chord) {
  auto& b = app::record_of<records::OverlayState>(state).chord_builder;
  const bool found = tools::apply_chord_to_stamp(state, chord, b.stamp_id);
  if (const auto now = tools::read_chord_stamp(state, b.stamp_id)) {
    b.text = core::format_chord_symbol(now->chord, now->style);
    b.seen = now->chord;
    return found && now->chord != stamp.chord;
  }
  return false;
}

}  // namespace

bool chord_builder_overlay(app::AppState& state, toolkit::Context& context, const OverlayInput& input) {
  auto& b = app::record_of<records::OverlayState>(state).chord_builder;
  if (!b.open || b.page != input.page_index || input.page_dragged) return false;
  const auto stamp = tools::read_chord_stamp(state, b.stamp_id);
  // Deleted meanwhile, or the score locked (a room made read-only, the
  // timeline showing the past): nothing to edit, and nothing is written.
  if (!stamp || tools::editing_locked(state)) {
    tools::close_page_chord_builder(state);
    return false;
  }
  if (b.seen != stamp->chord) {  // changed elsewhere (an undo, the panel's quick changes)
    b.text = core::format_chord_symbol(stamp->chord, stamp->style);
    b.seen = stamp->chord;
  }
  core::Chord chord = stamp->chord;
  bool picked = false;
  const base::Point size{kChordBuilderWidth, b.height > 0 ? b.height : kGuessedHeight};
  const base::Point at = place_in_clip(builder_anchor(input, *stamp), size, input.clip_rect);
  ImGui::SetNextWindowPos(ImVec2(at.x, at.y));
  ImGui::SetNextWindowSizeConstraints(ImVec2(kChordBuilderWidth, 0), ImVec2(kChordBuilderWidth, FLT_MAX));
  const std::string id = "chord_builder##" + std::to_string(input.page_index);
  base::Rect shown{at.x, at.y, at.x + size.x, at.y + size.y};
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBackground;
  if (ImGui::Begin(id.c_str(), nullptr, flags)) {
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ui::inset_card(context, id, false, [&] {
      ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(kSpacing, kRowSpacing));
      builder_row(context, "Root", [&] { chrome::chord_root_picker(context, kSpacing, chord.root, picked); });
      builder_row(context, "Chord", [&] { chrome::chord_kind_picker(context, kSpacing, chord, picked); });
      builder_row(context, "Alter", [&] { chrome::chord_alteration_picker(context, kSpacing, chord, picked); });
      builder_row(context, "Mode", [&] { chrome::chord_mode_picker(context, kSpacing, chord.mode, picked); });
      builder_row(context, "Bass", [&] { chrome::chord_bass_picker(context, kSpacing, chord.bass, picked); });
      builder_row(context, "Type a chord", [&] {
        chrome::chord_builder_row(context, b.min_width, b.text, b.editing_existing, b.confirm_request, b.close_request);
      });
      ImGui::PopStyleVar();
    });
    const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    shown = {p.x, p.y, p.x + s.x, p.y + s.y};
    b.height = s.y;
  }
  ImGui::End();
  context.request_repaint();

  bool wrote = false;
  if (picked) wrote |= apply_chord(state, *stamp, chord);
  if (b.confirm_request) {
    b.confirm_request = false;
    // A text the reader refuses changes nothing; its message stays shown.
    if (const auto parsed = core::parse_chord_symbol(b.text)) wrote |= apply_chord(state, *stamp, *parsed);
  }
  const ImGuiIO& io = ImGui::GetIO();
  const base::Rect grown{shown.left - 2, shown.top - 2, shown.right + 2, shown.bottom + 2};
  const bool click_outside = b.armed && clicked_this_frame() && ImGui::IsMousePosValid(&io.MousePos) &&
                             !grown.contains({io.MousePos.x, io.MousePos.y});
  if (b.close_request || toolkit::key_pressed(context, toolkit::Key::Escape) || click_outside) {
    // The chord keeps every change: a typed chord not yet confirmed goes in.
    const auto now = tools::read_chord_stamp(state, b.stamp_id);
    if (now && b.text != core::format_chord_symbol(now->chord, now->style))
      if (const auto parsed = core::parse_chord_symbol(b.text)) wrote |= apply_chord(state, *stamp, *parsed);
    tools::close_page_chord_builder(state);
    return wrote;
  }
  // Armed once the press that opened it (a double click's second press
  // among them) is over: its release is no click outside.
  if (!ImGui::IsMouseDown(ImGuiMouseButton_Left) && !ImGui::IsMouseReleased(ImGuiMouseButton_Left)) b.armed = true;
  return wrote;
}

}  // namespace tolvarine::client::overlays
