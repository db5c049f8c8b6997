/*
 * Handles popovers anchored to a widget and wraps two other widgets for their callers.
 * toggle_popup_on_click opens or closes a popup from its anchor's response, and show_popover_below
 * lays out the content while it is open; both need the same popup id. An open popup keeps ImGui
 * from reporting hover on the anchor, so sense_beside_popup fills that in and has to run before
 * the toggle reads the response.
 */
#include "tolvarine/client/ui/widgets/wrappers.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cstdio>
#include <string_view>

#include "tolvarine/client/ui/acoustic/badge.hpp"
#include "tolvarine/client/ui/widgets/popup_frame.hpp"
#include "tolvarine/client/ui/widgets/toggle.hpp"

namespace tolvarine::client::ui {
namespace detail {

// Returns true when the content was laid out in this call, even if the popup was told to close
// during it.
bool show_popover_below(toolkit::Context& context, unsigned popup_id, const Response& anchor,
                        const std::function<void()>& content) {
  if (!ImGui::IsPopupOpen(popup_id, ImGuiPopupFlags_None)) return false;
  const ui::PopupFrameStyle area = ui::popup_frame_style(context);
  // Kept on the screen with the size the popup had in the last frame (a
  // popup is laid out unseen in its first).
  ImVec2 at(anchor.rect.left, anchor.rect.bottom);
  char name[32];
  // ImGui gives a popup's window this name, so the format must stay equal to ImGui's own.
  std::snprintf(name, sizeof name, "##Popup_%08x", popup_id);
  if (const ImGuiWindow* last = ImGui::FindWindowByName(name)) {
    const toolkit::Rect& screen = context.input().screen;
    // With the anchor at 900, a popup 300 wide and a screen ending at 1000, it opens at 700. For a
    // popup larger than the screen the left and top edges win.
    at.x = std::max(std::min(at.x, screen.right - last->Size.x), screen.left);
    at.y = std::max(std::min(at.y, screen.bottom - last->Size.y), screen.top);
  }
  ImGui::SetNextWindowPos(at);
  ImGui::SetNextWindowSizeConstraints(ImVec2(anchor.rect.width(), 0), ImVec2(FLT_MAX, FLT_MAX));
  if (!ImGui::BeginPopupEx(popup_id, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoTitleBar |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove))
    return false;
  {
    const ui::PopupFrameStyle inside = ui::popup_frame_style(context);
    content();
  }
  // A press outside the popup has closed it already; what is left is Escape
  // and a click, not a drag, that began anywhere but on the anchor.
  const ImGuiIO& io = ImGui::GetIO();
  // This is where the press began, not where the mouse is now. Presses on the anchor are left out
  // because toggle_popup_on_click answers them; a click inside the popup does close it.
  const ImVec2 pressed_at = io.MouseClickedPos[ImGuiMouseButton_Left];
  const bool click = ImGui::IsMouseReleased(ImGuiMouseButton_Left) &&
                     !ImGui::IsMouseDragPastThreshold(ImGuiMouseButton_Left) &&
                     !anchor.rect.contains({pressed_at.x, pressed_at.y});
  if (click || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) {
    ImGui::CloseCurrentPopup();
    context.request_repaint();
  }
  ImGui::EndPopup();
  return true;
}

}  // namespace detail

void sense_beside_popup(Response& anchor) {
  const ImVec2 lo(anchor.rect.left, anchor.rect.top), hi(anchor.rect.right, anchor.rect.bottom);
  const bool over = ImGui::IsMouseHoveringRect(lo, hi) &&
                    ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByPopup);
  // Flags already set are kept; this only adds what the popup held back.
  anchor.hovered = anchor.hovered || over;
  if (over && !anchor.clicked) {
    const ImVec2 pressed_at = ImGui::GetIO().MouseClickedPos[ImGuiMouseButton_Left];
    // As with a button, the press must have begun on the anchor, not just ended there.
    anchor.clicked = ImGui::IsMouseReleased(ImGuiMouseButton_Left) &&
                     anchor.rect.contains({pressed_at.x, pressed_at.y});
  }
}

bool toggle_popup_on_click(toolkit::Context& context, unsigned popup_id, const Response& anchor) {
  bool open = ImGui::IsPopupOpen(popup_id, ImGuiPopupFlags_None);
  // A press on the anchor can make ImGui close the popup before the release counts as a click. The
  // state at the press is remembered so that the release finds was_open true and does not open it
  // again.
  bool& open_at_press = context.memory().data<bool>(popup_id);
  if (anchor.hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) open_at_press = open;
  if (anchor.clicked) {
    const bool was_open = open || open_at_press;
    // The depth of popups begun around this call is the level to close to, so enclosing popups
    // stay open and those nested in this one go with it.
    if (open) ImGui::ClosePopupToLevel(ImGui::GetCurrentContext()->BeginPopupStack.Size, true);
    if (!was_open) ImGui::OpenPopupEx(popup_id, ImGuiPopupFlags_None);
    open = !was_open;
    open_at_press = false;
    context.request_repaint();
  }
  return open;
}

Response chord_accidental_chip(toolkit::Context& context, bool enabled, std::uint8_t accidental, bool selected) {
  static constexpr std::array<std::string_view, 3> kLabels = {"\u266E", "\u266F", "\u266D"};
  // Only 0, 1 and 2 have a label: natural, sharp and flat. Others draw nothing and return an empty
  // response.
  if (accidental >= kLabels.size()) return {};
  // This sets the flag by which create_room_toggle dims its colours.
  ImGui::BeginDisabled(!enabled);
  Response r = ui::create_room_toggle(context, kLabels[accidental], selected);
  ImGui::EndDisabled();
  return r;
}

bool acoustic_badge_button(toolkit::Context& context, ui::AcousticBadgeState state) {
  return ui::acoustic_turn_status_badge(context, state).clicked;
}

}  // namespace tolvarine::client::ui
