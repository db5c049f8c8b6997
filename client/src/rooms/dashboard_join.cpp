/*
 * Draws the dashboard card where a user types a room code to join a room or asks to create a new
 * one. While the card is being drawn, its widgets only note a choice in `pending`.
 * join_room_card_stretched reads that choice once the section has closed, then enters the room or
 * opens the create prompt. The typed code lives in the context's memory, so it carries over from
 * frame to frame.
 */
#include "tolvarine/client/rooms/dashboard_join.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/library/home_screen.hpp"
#include "tolvarine/client/rooms/create_room_panel.hpp"
#include "tolvarine/client/rooms/dashboard_rooms.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/room_access.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/cards/cards.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"

namespace tolvarine::client::rooms {
using app::AppState;
using toolkit::Context;
using ui::PaletteRow;

namespace {

constexpr float kFieldHeight = 44, kFieldMargin = 14, kFieldText = 15, kMinimumRowWidth = 120;

}  // namespace

bool create_room_card(Context& context) {
  return create_room_choice_card(context, 0, paint_pdf_choice_icon, "Create a Room",
                                 "Open a score and invite people to play it with you", true, false);
}

void room_code_row(Context& context, float width, std::string& code, std::optional<JoinRoomChoice>& pending) {
  // Drops the horizontal item gap but keeps the vertical one. The matching pop is at the end, so
  // an early return in between would leave the style stack unbalanced.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, ImGui::GetStyle().ItemSpacing.y));
  const core::AppTheme theme = ui::effective_app_theme(context);
  const ui::Response field = ui::hinted_row(context, "dashboard_room_code", std::max(width, kMinimumRowWidth),
                                            kFieldHeight, code, kFieldMargin, kFieldText, kRoomCodeHint,
                                            ui::palette(PaletteRow::MutedText, theme), ui::text_field_style(theme));
  ui::space(8);
  const bool clicked = ui::large_glow_pill(context, "Join Room").clicked;
  // Enter counts in the frame where the field gives up focus, so pressing it while something else
  // is focused does not join.
  const bool entered = field.lost_focus && toolkit::key_pressed(context, toolkit::Key::Enter);
  if (clicked || entered) {
    std::string cleaned = normalize_room_code(code);
    // A code that normalizes to nothing leaves `pending` as it was, so the button does nothing on
    // an empty field.
    if (!cleaned.empty()) pending = JoinRoomByCode{std::move(cleaned)};
  }
  ui::space(8);
  // Checked last, so a click here would replace a join noted in the same frame.
  if (create_room_card(context)) pending = StartNewRoom{};
  ImGui::PopStyleVar();
}

void join_room_section(Context& context, std::string& code, std::optional<JoinRoomChoice>& pending,
                       float extra_height) {
  library::animated_section(context, 2, [&] {
    const ui::Response card = ui::raised_card(context, "join_room", [&] {
      const float width = ImGui::GetContentRegionAvail().x;
      // Zero height but full width: it stretches the card's content to the available width without
      // adding a visible row.
      ImGui::Dummy(ImVec2(width, 0));
      (void)ui::text_label(context, "Rooms", 17, ui::palette(context, PaletteRow::StrongText));
      ui::space(4);
      (void)ui::text_label(context, "Join a shared room with its code, or create one from a PDF score.", 13,
                           ui::palette(context, PaletteRow::MutedText), width);
      ui::space(12);
      (void)ui::text_label(context, "Room code", 12, ui::palette(context, PaletteRow::BodyText));
      ui::space(6);
      room_code_row(context, width, code, pending);
      if (extra_height > 0) ui::space(extra_height);
    });
    context.memory().data<toolkit::Rect>(ImHashStr(kJoinRoomRectId)) = card.rect;
  });
}

void join_room_card(AppState& state, Context& context) { join_room_card_stretched(state, context, 0); }

void join_room_card_stretched(AppState& state, Context& context, float extra_height) {
  std::string& code = context.memory().data<std::string>(ImHashStr(kJoinRoomCodeId));
  std::optional<JoinRoomChoice> pending;
  join_room_section(context, code, pending, extra_height);
  if (!pending) return;
  if (auto* join = std::get_if<JoinRoomByCode>(&*pending)) {
    // The request uses the normalized copy held in `pending`, so emptying the field first does not
    // touch it.
    code.clear();
    enter_room(state, context, room_link::JoinRoomRequest{join->code});
  } else {
    open_create_room_prompt(context);
  }
}

}  // namespace tolvarine::client::rooms
