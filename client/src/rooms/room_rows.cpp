/*
 * Draws the rows of the room panel for invitations, requests to present and members. The
 * invitation and request rows place their buttons from the right end and do not act on a click;
 * they write the chosen action into pending for the caller to carry out. The member row leaves its
 * buttons to a callback and keeps their measured width between frames, because it must place them
 * before it knows their size.
 */
#include "tolvarine/client/rooms/room_rows.hpp"

#include <imgui.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "tolvarine/client/rooms/share_panel.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/core/account/invites.hpp"

namespace tolvarine::client::rooms {

namespace {

using ui::PaletteRow;

constexpr float kRowText = 12.5f;
constexpr float kButtonText = 12;

struct RowButton {
  const char* label;
  toolkit::Color color;
};

// The text plus the frame padding on both sides. It is needed before drawing, since a button
// placed from the right must know its own width first.
float button_width(const char* label) {
  return ui::text_extent(label, kButtonText).x + 2 * ImGui::GetStyle().FramePadding.x;
}

// The buttons laid from the row's right end leftwards, on the label's line,
// centred on its height; the index of the one clicked.
std::optional<std::size_t> right_end_buttons(toolkit::Context& context, const toolkit::Rect& label,
                                             std::initializer_list<RowButton> buttons) {
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  // The cursor stands at the start of the line below the label.
  const ImVec2 below = ImGui::GetCursorScreenPos();
  float x = below.x + ImGui::GetContentRegionAvail().x;
  std::optional<std::size_t> clicked;
  // Counts down along with the reverse walk, so the result is the index in the caller's order. For
  // Approve and Deny, Deny is drawn first with index 1, then Approve with 0.
  std::size_t i = buttons.size();
  for (auto it = std::rbegin(buttons); it != std::rend(buttons); ++it) {
    --i;
    x -= button_width(it->label);
    const float height = ui::text_extent(it->label, kButtonText).y + 2 * ImGui::GetStyle().FramePadding.y;
    // In a narrow row the buttons stop at the label's end instead of running over its text.
    ImGui::SetCursorScreenPos({std::max(x, label.right + spacing), (label.top + label.bottom - height) / 2});
    ImGui::PushID(it->label);
    if (ui::TextButton{it->label, {{}, it->color, {}, kButtonText, false}, 0, {}}.show(context).clicked) clicked = i;
    ImGui::PopID();
    x -= spacing;
  }
  // The next row starts below the taller of the label and the buttons.
  ImGui::SetCursorScreenPos({below.x, std::max(ImGui::GetCursorScreenPos().y, below.y)});
  // An empty item after moving the cursor, so that ImGui counts the new position in the window's
  // content size.
  ImGui::Dummy({0, 0});
  return clicked;
}

}  // namespace

void invitation_status_row(toolkit::Context& context, const core::RoomInvitation& invitation,
                           std::optional<RoomPanelAction>& pending) {
  // The username keeps the Revoke buttons of different rows from sharing one ID.
  ImGui::PushID(invitation.username.c_str());
  const PaletteRow row = invitation.status == "accepted" ? PaletteRow::Green : PaletteRow::MutedText;
  const ui::Response label = ui::text_label(context,
                                            core::invitation_status_text(invitation.username, invitation.status),
                                            kRowText, ui::palette(context, row));
  // The status is tested first, so the button is drawn only for a pending invitation. The test
  // then asks whether there is an index at all, so index 0 counts as a click.
  if (invitation.status == "pending" &&
      right_end_buttons(context, label.rect, {{"Revoke", ui::palette(context, PaletteRow::BodyText)}}))
    pending = RevokeInvitation{invitation.username, invitation.id};
  ImGui::PopID();
}

void presenter_request_row(toolkit::Context& context, const core::PresentRequest& request,
                           std::optional<RoomPanelAction>& pending) {
  ImGui::PushID(request.from_username.c_str());
  const ui::Response label = ui::text_label(context, request.from_username + " wants to present", kRowText,
                                            ui::palette(context, PaletteRow::StrongText));
  const auto answer = right_end_buttons(
      context, label.rect,
      {{"Approve", ui::palette(context, PaletteRow::Green)}, {"Deny", ui::palette(context, PaletteRow::BodyText)}});
  // Index 0 is Approve, so changing the order of the buttons above would swap the answers.
  if (answer) pending = AnswerPresenterRequest{request.from_username, *answer == 0};
  ImGui::PopID();
}

// Uses the widest the window may become, cut off at the screen's edge, not its present width. A
// window that is still narrow therefore does not force the buttons onto a second line.
float room_window_content_right(toolkit::Context& context) {
  const float window_right = std::min(ImGui::GetWindowPos().x + kRoomWindowMaxWidth, context.input().screen.right);
  return window_right - ImGui::GetStyle().WindowPadding.x;
}

// Draws the dot, the name, any badges and the caller's buttons as one group, and returns the
// response of the name, which is the clickable part.
ui::Response room_member_row(toolkit::Context& context, std::string_view name, toolkit::Color colour, bool is_local,
                             bool presenting, const MemberRowColours& colours, const std::function<void()>& actions) {
  constexpr float kRowHeight = 22, kNameText = 13, kGap = 6;
  // Passes both ends of the name, since a string_view need not end in a null character.
  ImGui::PushID(name.data(), name.data() + name.size());
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float right = start.x + ImGui::GetContentRegionAvail().x;
  ImGui::BeginGroup();
  // The presence dot, centred in its cell on the row's middle.
  const ui::Response dot = ui::add_widget("member_dot", {8, kRowHeight}, ui::Sense::Hover);
  if (dot.visible && ui::painter_visible())
    context.paint({toolkit::CircleShape{{dot.rect.left + 4, dot.rect.top + kRowHeight / 2}, 3, colour, {}}});
  float x = dot.rect.right + 4;
  // Places each text at x, centred on the row's height, then moves x past it, so the order of the
  // calls is the order on screen.
  auto label = [&](std::string_view text, toolkit::Color color, ui::Sense sense) {
    const float height = ui::text_extent(text, kNameText).y;
    ImGui::SetCursorScreenPos({x, start.y + (kRowHeight - height) / 2});
    const ui::Response r = ui::text_label(context, text, kNameText, color, 0, sense);
    x = r.rect.right + kGap;
    return r;
  };
  const ui::Response shown = label(name, presenting ? colours.presenting_name : colours.name, ui::Sense::Click);
  if (is_local) (void)label("(You)", colours.secondary, ui::Sense::Hover);
  if (presenting) (void)label("\U0001F451 Presenter", colours.presenter_badge, ui::Sense::Hover);
  // The buttons end at the row's right end: their width is the one they
  // took when last drawn (none before the first time).
  float& width = context.memory().data<float>(ImGui::GetID("member_actions_width"), 0.0f);
  // Buttons that do not fit beside the name go on a line of their own.
  const bool below = width > 0 && x + kGap + width > room_window_content_right(context);
  // With a right end of 300 and buttons 90 wide, they start at 210; if the name and badges reach
  // 230, they start at 236 instead. On a line of their own they keep to the right end but start no
  // further left than the name.
  ImGui::SetCursorScreenPos(below ? ImVec2{std::max(dot.rect.right + 4, right - width), start.y + kRowHeight + 2}
                                  : ImVec2{std::max(x + kGap, right - width), start.y});
  ImGui::BeginGroup();
  if (actions) actions();
  ImGui::EndGroup();
  // After EndGroup the last item is the button group, so this is its true width. It is stored
  // through the reference for the next frame and must be read before the outer group ends, or the
  // whole row would be measured.
  width = ImGui::GetItemRectSize().x;
  ImGui::EndGroup();
  ImGui::PopID();
  return shown;
}

}  // namespace tolvarine::client::rooms
