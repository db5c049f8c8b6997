/*
 * Draws a searchable list of the user's own rooms. The search field edits the caller's text in
 * place, the rooms are filtered by that text in the same frame, and each match is handed to the
 * caller's row callback inside a scrolling child window.
 */
#include "tolvarine/client/rooms/room_picker.hpp"

#include <imgui.h>

#include <algorithm>

#include "tolvarine/client/library/pieces.hpp"
#include "tolvarine/client/ui/icons/icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"

namespace tolvarine::client::rooms {
using toolkit::Context;
using ui::PaletteRow;

ui::Response room_picker_search_field(Context& context, float width, std::string& text) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const ui::Response r = ui::hinted_row(context, "room_picker_search", width, 44, text, 32, 15,
                                        "Search your rooms by name, code, tag, or date\u2026",
                                        ui::palette(PaletteRow::MutedText, theme), ui::text_field_style(theme));
  const float cx = r.rect.left + 17, cy = (r.rect.top + r.rect.bottom) / 2;
  // The icon is painted by hand over the field's left end, so it is skipped when painting would
  // not show.
  if (ui::painter_visible()) ui::paint_search_icon(context, {cx, cy}, 15, toolkit::Color{150, 142, 132, 255});
  return r;
}

void roster_room_picker(Context& context, std::string& search_text, const std::vector<core::OwnedRoomEntry>& rooms,
                        const RoomPickerRow& row, std::int64_t now_s) {
  const toolkit::Color muted = ui::palette(context, PaletteRow::MutedText);
  if (rooms.empty()) {
    (void)ui::text_label(context, kNoOwnRooms, 13, muted);
    return;
  }
  // At least 1, so a window with no room left still gives a positive width, and at most 420.
  const float width = std::min(std::max(1.0f, ImGui::GetContentRegionAvail().x), 420.0f);
  (void)room_picker_search_field(context, width, search_text);
  ui::space(4);
  // Points into the caller's list instead of copying entries; the pointers are used only within
  // this call.
  std::vector<const core::OwnedRoomEntry*> matches;
  for (const auto& room : rooms)
    if (core::owned_room_matches(room, search_text, now_s)) matches.push_back(&room);
  if (matches.empty()) {
    (void)ui::text_label(context, kNoRoomMatches, 13, muted);
    return;
  }
  // Rows of about 28 points, the list at least 64 and at most 160 high,
  // scrolled past that.
  const float height = std::clamp(28.0f * static_cast<float>(matches.size()), 64.0f, 160.0f);
  // Three matches give a height of 84, one is raised to 64, and six would need 168 but are held to
  // 160 and scroll.
  if (ImGui::BeginChild("room_picker_list", ImVec2(width, height), false)) {
    for (const core::OwnedRoomEntry* room : matches) {
      // The room code keeps the widgets of different rows apart, since every row is drawn by the
      // same callback.
      ImGui::PushID(room->code.c_str());
      if (row) row(context, *room, now_s);
      ImGui::PopID();
    }
  }
  // ImGui requires EndChild whatever BeginChild returned.
  ImGui::EndChild();
}

}  // namespace tolvarine::client::rooms
