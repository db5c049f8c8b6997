/*
 * Draws a small floating button under the tool rail that opens and closes the room's share panel,
 * with a status dot near its top right corner. show_room_key runs the whole path: it finds the
 * rail, sizes the button from it, draws it and acts on a click. It clears the shared button
 * rectangle first and fills it in only after drawing, so the rectangle is empty while the key is
 * hidden. The dot's pulse starts from an arrival time kept in the rooms state, which the drawing
 * code clears once the pulse has run out.
 */
#include "tolvarine/client/rooms/room_key.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/room_pill.hpp"
#include "tolvarine/client/rooms/room_window.hpp"
#include "tolvarine/client/rooms/share_panel.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::rooms {
using app::AppState;
using toolkit::Context;

ArrivalPulse arrival_pulse(double seconds) {
  ArrivalPulse p;
  // Written as a negated comparison so that NaN is turned away along with negative times.
  if (!(seconds >= 0) || seconds >= kArrivalPulseSeconds) return p;
  const auto t = static_cast<float>(seconds / kArrivalPulseSeconds);
  p.running = true;
  // The dot swells once while a ring grows out of it and fades.
  p.dot_radius = 3.5f + 1.5f * std::sin(std::numbers::pi_v<float> * t);
  // Halfway through, t is 0.5: the dot peaks at 5, the ring has reached 7.25 and its alpha has
  // fallen to 0.4. At t = 0 the ring has the dot's own radius, so it seems to grow out of it.
  p.ring_radius = 3.5f + 7.5f * t;
  p.ring_alpha = 0.8f * (1 - t);
  return p;
}

RoomInfoClick room_info_button(Context& context, const std::string& title, float size, bool selected,
                               std::optional<double>& arrival_mark, bool live) {
  const chrome::RailButton b{{"", ui::IconKind::People},
                             "room_info",
                             title,
                             "",
                             "Who is in the room with you, and how to bring others in.",
                             size,
                             selected,
                             true};
  RoomInfoClick out;
  const chrome::RailResponse r = chrome::rail_icon_button(context, b);
  out.clicked = r.clicked;
  out.rect = r.rect;
  // Green while the room's connection is up; red while it is lost (or the
  // room was left).
  const toolkit::Color green = ui::palette(context, live ? ui::PaletteRow::Green : ui::PaletteRow::Red);
  const base::Point centre{out.rect.right - 6.5f, out.rect.top + 6.5f};
  ArrivalPulse pulse;
  if (arrival_mark) {
    // The mark is read against the input clock, so it must be set from that same clock. A running
    // pulse asks for the next frame itself; a finished one drops the mark so later frames skip
    // this work.
    pulse = arrival_pulse(context.input().time - *arrival_mark);
    if (pulse.running) context.request_repaint();
    else arrival_mark.reset();
  }
  if (pulse.running) {
    const toolkit::Color ring = toolkit::premultiplied(green.r, green.g, green.b,
                                                       static_cast<std::uint8_t>(std::lround(255 * pulse.ring_alpha)));
    context.paint({toolkit::CircleShape{centre, pulse.ring_radius, {}, {1.5f, ring}}});
  }
  // Painted after the ring so that the dot lies on top, and painted without a pulse too.
  context.paint({toolkit::CircleShape{centre, pulse.dot_radius, green, {}}});
  return out;
}

std::string room_key_title(const AppState& state) {
  const auto* room = std::get_if<app::RoomDocument>(&state.document.source);
  // A name that is absent or only whitespace falls back to the plain word, so the button's title
  // is not blank.
  if (!room || !room->room_name) return "Room";
  const std::string_view name = base::trim(*room->room_name);
  return name.empty() ? "Room" : ui::bidi_display_text(name).str();
}

void show_room_key(AppState& state, Context& context) {
  // Held by reference and reset before the early returns; otherwise a hidden key would leave its
  // old rectangle behind.
  std::optional<toolkit::Rect>& key_rect = room_window_state(context).button_rect;
  key_rect.reset();
  if (!app::is_room(state.document) || state.shell.fullscreen) return;
  const std::optional<toolkit::Rect> rail = chrome::find_rect(context, "tool_rail");
  if (!rail) return;
  // The rail's buttons: its width less its margins.
  const float size = std::clamp(rail->width() - 8, 26.0f, 36.0f);
  ImGui::SetNextWindowPos(ImVec2(rail->left, rail->bottom + 6), ImGuiCond_Always, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, 2));
  if (ImGui::Begin("room_key", nullptr, chrome::kFloatingAreaFlags)) {
    auto& rooms = app::record_of<room_link::RoomsState>(state);
    const bool live = rooms.live.link.joined() && rooms.connected();
    if (room_info_button(context, room_key_title(state), size, rooms.share_panel.open, rooms.arrival_mark, live)
            .clicked) {
      if (rooms.share_panel.open) rooms.share_panel.open = false;
      else open_room_window(state);
    }
    const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    chrome::register_rect(context, "room_key", {p.x, p.y, p.x + s.x, p.y + s.y});
    key_rect = toolkit::Rect{p.x, p.y, p.x + s.x, p.y + s.y};
  }
  // ImGui needs End even when Begin returns false, and the pop must match the two style pushes
  // above.
  ImGui::End();
  ImGui::PopStyleVar(2);
}

}  // namespace tolvarine::client::rooms
