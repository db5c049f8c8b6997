/*
 * Draws the update window and reports what the user chose in it. update_window does nothing unless
 * modal_open is set; then show_update_window opens the modal, update_window_content lays out the
 * body for the current state, and the resulting UpdateAction goes to apply_update_action. The
 * drawing functions take the update state as const and change nothing in it, so a new button needs
 * both an action here and a case there.
 */
#include <imgui.h>

#include <algorithm>

#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/account/updates.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/frames.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::account {
namespace {

using toolkit::Color;
using ui::PaletteRow;
namespace us = platform::update_state;

// Shared by the text wrapping, the progress bar and the modal's width, so these stay in line when
// it changes.
constexpr float kContentWidth = 440;
constexpr float kBodySize = 13.5f;

using ui::space;

void body_text(toolkit::Context& context, std::string_view text, PaletteRow row, core::AppTheme theme) {
  (void)ui::text_label(context, text, kBodySize, ui::palette(row, theme), kContentWidth);
}

// The primary pill, then the secondary text button beside it.
UpdateAction action_row(toolkit::Context& context, const platform::UpdateWindowText& text, core::AppTheme theme,
                        UpdateAction primary, UpdateAction secondary) {
  UpdateAction chosen = UpdateAction::None;
  if (ui::large_glow_pill(context, text.primary).clicked) chosen = primary;
  ImGui::SameLine(0, 8);
  const float top = ImGui::GetCursorPosY();
  // Centres the 34-high text button in a row 44 high by moving it down (44 - 34) / 2 = 5.
  ImGui::SetCursorPosY(top + (44 - 34) / 2.0f);
  ui::TextButton button = ui::themed_text_button(text.secondary, about::secondary_button_style(theme));
  button.min_size = {0, 34};
  if (button.show(context).clicked) chosen = secondary;
  return chosen;
}

void progress_bar(toolkit::Context& context, float percent, core::AppTheme theme) {
  constexpr float kHeight = 24;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // Reserves the space before the visibility test, so the layout is the same whether or not the
  // bar is painted. The position is read beforehand because Dummy moves the cursor.
  ImGui::Dummy(ImVec2(kContentWidth, kHeight));
  if (!ui::painter_visible()) return;
  // 45 percent gives 0.45 and a fill 440 * 0.45 = 198 wide. Values below 0 or above 100 are held
  // at the ends, so the fill cannot leave the bar.
  const float fraction = std::clamp(percent / 100.0f, 0.0f, 1.0f);
  context.paint({toolkit::RectShape{{at.x, at.y, at.x + kContentWidth, at.y + kHeight},
                                    {12, 12, 12, 12},
                                    ui::palette(PaletteRow::Field, theme),
                                    {1, ui::palette(PaletteRow::Border, theme)}}});
  // At zero the fill would have no width, so only the empty field is drawn.
  if (fraction > 0)
    context.paint({toolkit::RectShape{{at.x, at.y, at.x + kContentWidth * fraction, at.y + kHeight},
                                      {12, 12, 12, 12},
                                      ui::palette(PaletteRow::Accent, theme),
                                      {}}});
}

}  // namespace

// The branches index text.body directly, so they rely on platform::update_window_text for the
// number of lines: two or three for Available, two for FinishInstall and Failed, at least one for
// the rest.
UpdateAction update_window_content(toolkit::Context& context, const platform::UpdateState& state) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const platform::UpdateWindowText text = platform::update_window_text(state);
  UpdateAction chosen = UpdateAction::None;
  // With item spacing at zero, the space() calls alone set the vertical gaps. The push is undone
  // by the PopStyleVar at the end, so the function must not return in between.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
  if (ui::themed_modal_frame(context, text.title)) chosen = UpdateAction::Close;
  space(16);
  (void)ui::hairline_separator(context);
  space(16);
  // if constexpr is needed here: s.percent exists for Downloading, and a plain if would have to
  // compile it for every state type.
  std::visit(
      [&](const auto& s) {
        using S = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<S, us::Checking>) {
          const ImVec2 at = ImGui::GetCursorScreenPos();
          ImGui::Dummy(ImVec2(18, 18));
          if (ui::painter_visible())
            ui::paint_spinner(context, {at.x + 9, at.y + 9}, 18, ui::palette(PaletteRow::Accent, theme),
                              ImGui::GetTime());
          // The spinner's position comes from the current time, so it would stand still without a
          // new frame being asked for each time.
          context.request_repaint();
          ImGui::SameLine(0, 8);
          body_text(context, text.body[0], PaletteRow::BodyText, theme);
        } else if constexpr (std::is_same_v<S, us::Available>) {
          // The feed's own message first, when it says anything. (Strong
          // text: the on-accent colour would vanish on a light dialog.)
          std::size_t i = 0;
          // With three lines the message is body[0] and i moves on, so the next two are body[1]
          // and body[2]. With two lines i starts at 0 and they are body[0] and body[1].
          if (text.body.size() == 3) {
            body_text(context, text.body[i++], PaletteRow::StrongText, theme);
            space(12);
          }
          body_text(context, text.body[i++], PaletteRow::BodyText, theme);
          space(8);
          body_text(context, text.body[i], PaletteRow::MutedText, theme);
          space(24);
          // Assigned only when a button was clicked; a plain assignment would overwrite a Close
          // from the frame with None.
          if (UpdateAction a = action_row(context, text, theme, UpdateAction::UpdateNow, UpdateAction::Close);
              a != UpdateAction::None)
            chosen = a;
        } else if constexpr (std::is_same_v<S, us::Downloading>) {
          body_text(context, text.body[0], PaletteRow::BodyText, theme);
          space(12);
          progress_bar(context, s.percent, theme);
        } else if constexpr (std::is_same_v<S, us::ReadyToInstall>) {
          body_text(context, text.body[0], PaletteRow::BodyText, theme);
          space(24);
          if (UpdateAction a = action_row(context, text, theme, UpdateAction::InstallAndRestart, UpdateAction::Close);
              a != UpdateAction::None)
            chosen = a;
        } else if constexpr (std::is_same_v<S, us::FinishInstall>) {
          body_text(context, text.body[0], PaletteRow::BodyText, theme);
          space(8);
          body_text(context, text.body[1], PaletteRow::MutedText, theme);
        } else if constexpr (std::is_same_v<S, us::Failed>) {
          body_text(context, text.body[0], PaletteRow::Red, theme);
          space(12);
          body_text(context, text.body[1], PaletteRow::MutedText, theme);
          space(24);
          // The second button here opens the downloads page instead of closing, so this state is
          // closed through the frame.
          if (UpdateAction a = action_row(context, text, theme, UpdateAction::Retry, UpdateAction::OpenDownloads);
              a != UpdateAction::None)
            chosen = a;
        } else {
          // States without a branch of their own, such as Idle and UpToDate, show one line and no
          // buttons.
          body_text(context, text.body[0], PaletteRow::BodyText, theme);
        }
      },
      state);
  ImGui::PopStyleVar();
  return chosen;
}

// end_modal is called whether or not begin_modal returned true. When it returned false the content
// is skipped and the action stays None.
UpdateAction show_update_window(toolkit::Context& context, const platform::UpdateState& state) {
  frame::show_shield(context, std::string(kUpdateWindowId) + "_shield");
  UpdateAction action = UpdateAction::None;
  // The window holds the content's width and its margins.
  if (frame::begin_modal(context, kUpdateWindowId, ui::effective_app_theme(context),
                         frame::modal_width_for(kContentWidth)))
    action = update_window_content(context, state);
  frame::end_modal();
  return action;
}

void update_window(app::AppState& state, toolkit::Context& context) {
  if (!updates_state(state).modal_open) return;
  // The action is applied after the drawing has returned, so the state is not replaced while the
  // content still reads it by reference.
  apply_update_action(state, context, show_update_window(context, update_state(state)));
}

}  // namespace tolvarine::client::account
