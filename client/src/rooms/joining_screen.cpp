#include "tolvarine/client/rooms/joining_screen.hpp"

#include <imgui.h>

#include <chrono>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/share_panel.hpp"
#include "tolvarine/client/ui/texts.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/room/pump.hpp"

namespace tolvarine::client::rooms {

namespace {

constexpr float kWidth = 440;

// One text centred across the area, broken into lines no wider than the column.
void centred_text(toolkit::Context& context, float left, float width, std::string_view text, float size,
                  toolkit::Color color) {
  const float column = std::min(kWidth, width);
  const float text_width = std::min(ui::text_width(text, size), column);
  ImGui::SetCursorScreenPos(ImVec2(left + (width - text_width) / 2, ImGui::GetCursorScreenPos().y));
  (void)ui::text_label(context, text, size, color, column);
}

}  // namespace

std::optional<JoinTrouble> join_trouble(const app::AppState& state, double now) {
  const auto& d = state.document;
  if (!app::is_room(d) || d.pdf_bytes) return std::nullopt;
  const auto& rooms = app::record_of<room_link::RoomsState>(state);
  const auto& handles = rooms.connection.handles;
  if (handles && handles->certificate_refused.load())
    return JoinTrouble{core::kUntrustedRoomServer, kRoomUntrustedAdvice, false};
  // The service turned the room away (the status line tells how).
  if (!rooms.live.link.joined()) {
    const std::string said = d.status_text.value_or("");
    return JoinTrouble{kRoomNotOpened, base::is_blank(said) ? std::string() : said, false};
  }
  if (!handles) return std::nullopt;
  // A service that takes each connection and closes it before it says a
  // word reaches the room no better than one that is down.
  if (handles->dropped_unanswered.load() >= kUnreachableAttempts)
    return JoinTrouble{kRoomUnreachable, kRoomUnreachableAdvice, true};
  if (handles->connection_count.load() > 0) return std::nullopt;
  const bool long_wait = rooms.joining_since && now - *rooms.joining_since >= kUnreachableSeconds;
  if (handles->failed_attempts.load() >= kUnreachableAttempts || long_wait)
    return JoinTrouble{kRoomUnreachable, kRoomUnreachableAdvice, true};
  return std::nullopt;
}

bool show_room_waiting_screen(app::AppState& state, toolkit::Context& context) {
  if (!app::is_room(state.document) || state.document.pdf_bytes) return false;
  const std::optional<JoinTrouble> trouble = join_trouble(state, context.input().time);
  // The connection's attempts are looked at again now and then; the thread
  // asks for a frame of its own once it connects.
  context.request_repaint_after(std::chrono::milliseconds(500));
  if (!trouble) {
    board::show_opening_score(context);
    return true;
  }
  const ImVec2 avail = ImGui::GetContentRegionAvail();
  const ImVec2 start = ImGui::GetCursorScreenPos();
  ImGui::SetCursorScreenPos(ImVec2(start.x, start.y + 0.4f * avail.y));
  centred_text(context, start.x, avail.x, trouble->headline, 15, ui::palette(context, ui::PaletteRow::StrongText));
  if (!trouble->advice.empty()) {
    ui::space(6);
    centred_text(context, start.x, avail.x, trouble->advice, 13, ui::palette(context, ui::PaletteRow::MutedText));
  }
  ui::space(16);
  const float button = ui::text_width(kBackToHome, 15) + 40;
  ImGui::SetCursorScreenPos(ImVec2(start.x + (avail.x - button) / 2, ImGui::GetCursorScreenPos().y));
  if (ui::themed_secondary_button(context, kBackToHome).clicked) {
    // Out of the room, and its empty board closed: the home screen shows.
    leave_current_room(state);
    app::close_document(state);
  }
  return true;
}

}  // namespace tolvarine::client::rooms
