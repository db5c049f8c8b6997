/*
 * Holds the frame and the small controls that the audio windows share. begin_audio_window opens a
 * window and expects frame::end_modal afterwards whatever it returned, as its callers do. The
 * controls report clicks and leave acting on them to the caller, and player_info turns a live
 * player into plain values to draw from.
 */
#include "tolvarine/client/audio_notes/pieces.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "tolvarine/client/audio_notes/audio_notes.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"

namespace tolvarine::client::audio_notes {

namespace notes = platform::audio_notes;

bool begin_audio_window(toolkit::Context& context, const char* id, float width) {
  // The ImGui calls below act on whichever context is current, so this has to come first.
  context.make_current();
  const core::AppTheme theme = ui::effective_app_theme(context);
  frame::ModalFrameStyle style = frame::modal_frame_style(theme);
  style.shadow_blur = 16;
  style.shadow = {0, 0, 0, static_cast<std::uint8_t>(theme == core::AppTheme::DarkRosewood ? 120 : 40)};
  const base::Rect screen = context.input().screen;
  // The pivot puts the middle of the window's lower edge 50 points above the bottom of the screen:
  // on a screen of 1280 by 800 from the origin that is (640, 750). The window therefore grows
  // upwards as its content does.
  const bool open = frame::begin_framed_window(id, style, {(screen.left + screen.right) / 2, screen.bottom - 50},
                                               {0.5f, 1.0f}, true, width);
  // Above the board and the chrome's cards, below an open menu.
  if (open && !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel))
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  return open;
}

bool window_header(toolkit::Context& context, std::string_view title, float size, toolkit::Color color) {
  const float left = ImGui::GetCursorPosX();
  const float width = ImGui::GetContentRegionAvail().x;
  const ImVec2 top = ImGui::GetCursorPos();
  // The cross goes first, 34 points in from the right edge; the cursor then returns to the start
  // so the title lands on the same row.
  ImGui::SetCursorPos(ImVec2(left + width - 34, top.y));
  const bool clicked = ui::close_cross_button(context, "##audio_close_cross").clicked;
  const float bottom = ImGui::GetCursorPosY();
  ImGui::SetCursorPos(top);
  (void)ui::text_label(context, title, size, color);
  // The next row begins below the taller of the two, whichever was drawn last.
  ImGui::SetCursorPosY(std::max(ImGui::GetCursorPosY(), bottom));
  return clicked;
}

void divider(toolkit::Context& context, toolkit::Color color) {
  // The widget takes up its row even when it is not painted, so the layout stays the same.
  const ui::Response r = ui::add_widget("##audio_divider", {ImGui::GetContentRegionAvail().x, 1}, ui::Sense::Hover);
  if (r.visible && ui::painter_visible()) context.paint({toolkit::RectShape{r.rect, {}, color, {}}});
}

PlayerInfo player_info(notes::AudioNotePlayer& player) {
  PlayerInfo info;
  info.fraction = notes::audio_player_progress(player);
  info.position = audio_notes::audio_time_text(notes::audio_player_position_secs(player));
  info.length = audio_notes::audio_time_text(notes::audio_player_length_secs(player));
  info.finished = notes::audio_player_is_finished(player);
  // A clip that ran to its end need not count as paused, so it is ruled out here and the pill
  // offers Play again.
  info.playing = !notes::audio_player_is_paused(player) && !info.finished;
  return info;
}

bool play_pill(toolkit::Context& context, bool playing) {
  const ui::Response r = ui::small_glow_pill(context, playing ? "\u23F8" : "\u25B6");
  (void)ui::hover_text(context, r, playing ? "Pause" : "Play");
  return r.clicked;
}

// Changes fraction in place and returns true in the frames where the user moved it; the empty
// format hides the number. In a narrow window the slider still gets 120 points.
bool seek_slider(float& fraction) {
  ImGui::SetNextItemWidth(std::max(ImGui::GetContentRegionAvail().x, 120.0f));
  return ImGui::SliderFloat("##audio_seek", &fraction, 0.0f, 1.0f, "");
}

}  // namespace tolvarine::client::audio_notes
