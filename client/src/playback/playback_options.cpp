/*
 * Draws the playback options and reports what the user did with them. The panel works frame by
 * frame and saves nothing itself: the checkbox writes through the caller's reference, while a new
 * tempo and a press on the jump button come back in the result. set_play_doubtful_bars is the
 * separate step that stores the checkbox value and runs the document steps depending on it. Rows
 * are placed by absolute screen position, so the helpers take care where they leave the ImGui
 * cursor.
 */
#include "tolvarine/client/playback/playback_options.hpp"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/serif_label.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/checkbox.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::playback {
using toolkit::Color;
using toolkit::Context;
using toolkit::rgb;

namespace {

constexpr float kStepperButton = 20, kStepperGap = 4, kLabelSize = 13.5f;
// The first two decide when the stepper's buttons are enabled, and kStep is the change per click,
// so "+" at 120 gives 125.
constexpr std::uint16_t kSlowest = 30, kFastest = 240, kStep = 5;

// A text in the serif face at `size` with its top left corner at `at`.
void serif_text(Context& context, std::string_view text, float size, Color color, toolkit::Point at) {
  // The cursor is put back afterwards, so the text takes no room in the layout and whatever is
  // drawn next starts where it would have without it.
  const ImVec2 cursor = ImGui::GetCursorScreenPos();
  ImGui::SetCursorScreenPos(ImVec2(at.x, at.y));
  (void)ui::serif_text_label(context, text, size, color);
  ImGui::SetCursorScreenPos(cursor);
}

// Measures with the same font and size that serif_text draws with; otherwise centred and
// right-aligned texts would be off.
toolkit::Point serif_extent(Context& context, std::string_view text, float size) {
  return ui::text_extent(text, size, ui::serif_font(context, size).font);
}

// Moves the cursor and does not restore it, so the caller has to set the position for whatever
// follows.
ui::Response step_button(Context& context, ui::IconKind icon, const char* id, const char* title, bool enabled,
                         float left, float top) {
  ImGui::SetCursorScreenPos(ImVec2(left, top));
  chrome::RailButton button;
  button.icon = ui::RailIcon{"", icon};
  button.name = id;
  button.title = title;
  button.size = kStepperButton;
  button.enabled = enabled;
  return chrome::rail_icon_button(context, button);
}

}  // namespace

std::optional<std::uint16_t> tempo_stepper(Context& context, std::uint16_t tempo, Color value) {
  // Laid out from the right end of the row: "+", the value, "−".
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float right = at.x + ImGui::GetContentRegionAvail().x;
  const std::string text = std::to_string(tempo) + " BPM";
  // The width of the value has to be known before "−" can be placed, as it changes with the number
  // of digits. With the right end at 300 and a text 60 wide, "+" starts at 280, the text at 216
  // and "−" at 192.
  const toolkit::Point extent = serif_extent(context, text, kLabelSize);
  std::optional<std::uint16_t> out;
  const float plus_left = right - kStepperButton;
  if (step_button(context, ui::IconKind::Plus, kTempoUpId, "Faster", tempo < kFastest, plus_left, at.y).clicked)
    out = static_cast<std::uint16_t>(std::min<int>(tempo + kStep, 65535));
  const float text_left = plus_left - kStepperGap - extent.x;
  serif_text(context, text, kLabelSize, value, {text_left, at.y + (kStepperButton - extent.y) / 2});
  const float minus_left = text_left - kStepperGap - kStepperButton;
  // The subtraction is done in int and held at 0 before narrowing, so a small tempo cannot wrap
  // round to a huge one.
  if (step_button(context, ui::IconKind::Minus, kTempoDownId, "Slower", tempo > kSlowest, minus_left, at.y).clicked)
    out = static_cast<std::uint16_t>(std::max<int>(tempo - kStep, 0));
  // Leaves the cursor under the row, wherever the buttons put it. The empty Dummy makes ImGui
  // count the moved position towards the size of the window, which moving the cursor alone does
  // not do.
  ImGui::SetCursorScreenPos(ImVec2(at.x, at.y + kStepperButton));
  ImGui::Dummy(ImVec2(0, 0));
  return out;
}

std::optional<std::uint16_t> tempo_row(Context& context, std::uint16_t tempo, const PlaybackOptionsColors& colors) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const toolkit::Point extent = serif_extent(context, "Tempo", kLabelSize);
  // Since serif_text restores the cursor, the stepper begins at the same height and the label and
  // buttons share one row.
  serif_text(context, "Tempo", kLabelSize, colors.label, {at.x, at.y + (kStepperButton - extent.y) / 2});
  return tempo_stepper(context, tempo, colors.value);
}

JumpButtonLook jump_button_look(core::AppTheme theme) {
  using core::AppTheme;
  switch (theme) {
    case AppTheme::DarkRosewood:
      return {rgb(32, 27, 23), rgb(90, 74, 56), rgb(210, 160, 92), rgb(242, 221, 184), rgb(237, 228, 214)};
    case AppTheme::IvoryWhite:
      return {rgb(234, 234, 237), rgb(210, 210, 215), rgb(86, 86, 90), rgb(18, 18, 20), rgb(28, 28, 31)};
    case AppTheme::Nocturn:
      return {rgb(232, 240, 248), rgb(204, 218, 234), rgb(28, 105, 196), rgb(14, 26, 42), rgb(20, 34, 52)};
    // These two themes leave the switch and take the colours after it, as would a value without a
    // case. With no default label, compilers can warn when a new theme is not handled.
    case AppTheme::SonataGold:
    case AppTheme::Spruce: break;
  }
  return {rgb(239, 230, 216), rgb(216, 200, 176), rgb(148, 85, 23), rgb(28, 21, 13), rgb(39, 31, 23)};
}

PlaybackOptionsResult options_panel(Context& context, bool& play_doubtful, std::uint16_t tempo,
                                    const PlaybackOptionsColors& colors) {
  PlaybackOptionsResult out;
  // An item without height that keeps the panel at least 180 wide, even when its container offers
  // less.
  ImGui::Dummy(ImVec2(std::max(180.0f, ImGui::GetContentRegionAvail().x), 0));
  (void)ui::serif_text_label(context, "Playback", 15, colors.heading);
  ui::space(4);
  (void)ui::themed_checkbox(context, play_doubtful,
                            ui::CheckboxLabel{"Play doubtful bars", kLabelSize, colors.label, true});
  ui::space(6);
  out.tempo = tempo_row(context, tempo, colors);
  ui::space(6);

  // The width is held at 1 or more, so the widget keeps a real size when the panel has no room
  // left. The click is read from this response, so it counts even if the drawing below is skipped.
  const ui::Response jump = ui::add_widget(kJumpToStartId, {std::max(1.0f, ImGui::GetContentRegionAvail().x), 26},
                                           ui::Sense::Click);
  ui::hand_cursor_if(jump.hovered);
  (void)ui::hover_text(context, jump, "Take the dial back to the first bar of the score.");
  if (ui::painter_visible()) {
    const JumpButtonLook look = jump_button_look(ui::effective_app_theme(context));
    const toolkit::Rect& r = jump.rect;
    // The background and its outline appear only under the pointer; the icon and the text are
    // drawn in either case.
    if (jump.hovered) context.paint({toolkit::RectShape{r, {6, 6, 6, 6}, look.fill, {1, look.stroke}}});
    // Centre of the icon, an upright bar with a triangle pointing left at it. With the row
    // starting at 0, `x` is 12: the bar covers 6.5 to 8.5, the triangle 9 to 16.5, and the text
    // begins at 26.
    const float x = r.left + 12, y = (r.top + r.bottom) / 2;
    context.paint({toolkit::RectShape{{x - 5.5f, y - 5, x - 3.5f, y + 5}, {0.5f, 0.5f, 0.5f, 0.5f}, look.icon, {}}});
    context.paint({toolkit::PathShape{{{x + 4.5f, y - 5}, {x + 4.5f, y + 5}, {x - 3, y}}, true, look.icon, {}}});
    const toolkit::Point extent = serif_extent(context, "Jump to Beginning", kLabelSize);
    serif_text(context, "Jump to Beginning", kLabelSize, jump.hovered ? look.text_hovered : look.text,
               {r.left + 26, y - extent.y / 2});
  }
  out.jump_to_start = jump.clicked;
  return out;
}

void set_play_doubtful_bars(app::AppState& state, bool on) {
  auto& history = app::record_of<core::LoadedSettings>(state);
  // An unchanged value ends here, so calling this every frame neither saves nor runs the document
  // steps again.
  if (history.config.play_doubtful_bars == on) return;
  history.config.play_doubtful_bars = on;
  if (!core::save_history_config(history)) app::set_status_text(state, "Could not save the settings");
  // Runs even after a failed save, because the setting in memory has changed all the same. It must
  // follow the assignment, so that the steps see the new value.
  registry::run_document_steps(registry::DocumentMoment::PassageSettingsChanged, state);
}

}  // namespace tolvarine::client::playback
