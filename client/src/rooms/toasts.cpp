/*
 * Draws two floating cards while the room link is joined: a presence notice that fades by its age,
 * and a markup arrival notice with a Jump button. Two pure functions turn the presence card's age
 * into opacity and offset, and into the next repaint; the drawing function feeds both the same age
 * each frame. Jumping clears the arrival notice, leaves a marker and moves the board to that page.
 * Both cards read their notices from the live part of RoomsState.
 */
#include "tolvarine/client/rooms/toasts.hpp"

#include <imgui.h>

#include <algorithm>
#include <chrono>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"

namespace tolvarine::client::rooms {

namespace {
// Ages in seconds since the notice was shown, except kRise, which is a distance in pixels. The
// fade-out fills the 0.4 s between kHoldEnd and kGone.
constexpr double kFadeIn = 0.2, kHoldEnd = 3.2, kGone = 3.6;
constexpr float kRise = 6;
}  // namespace

// Age 0.1 gives opacity 0.5 and offset 3, age 3.4 gives opacity 0.5 and offset 0. A negative age
// counts as the start: invisible and 6 pixels low.
std::optional<ToastPhase> participant_toast_phase(double e) {
  if (e >= kGone) return std::nullopt;
  const float offset = static_cast<float>((1.0 - std::clamp(e / kFadeIn, 0.0, 1.0)) * kRise);
  if (e <= 0) return ToastPhase{0, offset};
  if (e < kFadeIn) return ToastPhase{static_cast<float>(e / kFadeIn), offset};
  if (e <= kHoldEnd) return ToastPhase{1, 0};
  return ToastPhase{static_cast<float>((kGone - e) / (kGone - kHoldEnd)), 0};
}

ToastRepaintRequest participant_toast_repaint(double e) {
  if (e >= kGone) return {};
  // At exactly kHoldEnd the card is still opaque, yet the next frame is requested, so a fade
  // started by a press keeps moving.
  if (e < kFadeIn || e >= kHoldEnd) return {ToastRepaint::NextFrame, 0};
  // Nothing changes during the hold, so one wake-up at its end is enough: age 1.2 asks for a
  // repaint after 2 s.
  return {ToastRepaint::After, kHoldEnd - e};
}

void show_participant_toast(app::AppState& state, toolkit::Context& context) {
  auto& live = app::record_of<room_link::RoomsState>(state).live;
  // Dropping the notice here keeps an old one from appearing after a later join.
  if (!live.link.joined()) {
    live.presence_notice.reset();
    return;
  }
  if (!live.presence_notice) return;
  const auto& input = context.input();
  const double now = input.time;
  double e = now - live.presence_notice->shown_at;
  if (e >= kGone) {
    live.presence_notice.reset();
    return;
  }
  // A press of any pointer button counts, wherever it lands.
  const bool pressed = std::any_of(input.events.begin(), input.events.end(), [](const toolkit::RawEvent& ev) {
    const auto* b = std::get_if<toolkit::PointerButtonEvent>(&ev);
    return b && b->pressed;
  });
  if (pressed && e < kHoldEnd) {
    // Back-dating shown_at makes later frames continue the fade: a press at time 10 stores 6.8, so
    // the card is gone at 10.4. A press during the fade is ignored, as it would restart it.
    live.presence_notice->shown_at = now - kHoldEnd;
    e = kHoldEnd;
  }
  float x = input.screen.right - 12, y = input.screen.bottom - 12;
  // The point is the card's bottom-right corner, because the window pivot below is (1, 1).
  if (auto pill = chrome::find_rect(context, "room_pill")) x = pill->right, y = pill->top - 8;
  // The optional holds a value here: ages from kGone on returned above, and a press only sets
  // kHoldEnd.
  const ToastPhase phase = *participant_toast_phase(e);

  const core::AppTheme theme = ui::effective_app_theme(context);
  ImGui::SetNextWindowPos(ImVec2(x, y + phase.offset), ImGuiCond_Always, ImVec2(1, 1));
  ImGui::PushStyleVar(ImGuiStyleVar_Alpha, std::max(phase.opacity, 0.0f));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 14);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(4, 4));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, 2));
  if (ImGui::Begin("participant_toast", nullptr, chrome::kFloatingCardFlags)) {
    // Leaves room on the left for the dot, which is drawn straight to the draw list and takes no
    // layout space.
    ImGui::Dummy(ImVec2(18, 1));
    ImGui::SameLine();
    ImGui::TextUnformatted(live.presence_notice->text.c_str());
    ImGui::SameLine();
    ImGui::Dummy(ImVec2(8, 1));
    const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    const toolkit::Color green = ui::palette(ui::PaletteRow::Green, theme);
    // Draw list colours ignore the style alpha, so the fade is multiplied in by hand.
    ImGui::GetWindowDrawList()->AddCircleFilled(
        ImVec2(p.x + 13, p.y + s.y / 2), 4,
        IM_COL32(green.r, green.g, green.b, static_cast<int>(green.a * std::max(phase.opacity, 0.0f))));
    chrome::register_rect(context, "participant_toast", {p.x, p.y, p.x + s.x, p.y + s.y});
  }
  // ImGui needs End even when Begin returns false, and the pop count must match the four pushes.
  ImGui::End();
  ImGui::PopStyleVar(4);

  const ToastRepaintRequest repaint = participant_toast_repaint(e);
  if (repaint.kind == ToastRepaint::NextFrame) context.request_repaint();
  else if (repaint.kind == ToastRepaint::After)
    context.request_repaint_after(
        std::chrono::duration_cast<toolkit::Clock::duration>(std::chrono::duration<double>(repaint.after)));
}

// Clamping at zero matters because converting a negative double to an unsigned integer is
// undefined.
std::uint64_t room_flash_ms(const toolkit::Context& context) {
  return static_cast<std::uint64_t>(std::max(context.input().time, 0.0) * 1000.0);
}

// Page indexes start at zero, so index 0 reads "Page 1".
std::string markup_arrival_text(const core::ArrivalNotice& notice) {
  return notice.sender + " added " + notice.label + " on Page " + std::to_string(notice.page_index + 1);
}

void jump_to_markup_arrival(app::AppState& state, std::uint64_t now_ms) {
  auto& board = app::record_of<room_link::RoomsState>(state).live.arrival_flashes;
  // This is a copy, so its fields remain usable after the board's notice is reset.
  const std::optional<core::ArrivalNotice> notice = core::current_arrival_notice(board, now_ms);
  if (!notice) return;
  board.notice.reset();
  // The mark's place on its page stays marked for the board to show.
  board.markers.push_back({notice->x, notice->y, now_ms, notice->page_index});
  app::record_of<records::BoardRecord>(state).scroll_to_page = notice->page_index;
  state.document.current_page = notice->page_index;
}

void show_markup_arrival_toast(app::AppState& state, toolkit::Context& context) {
  if (!app::record_of<room_link::RoomsState>(state).live.link.joined()) return;
  const std::uint64_t now = room_flash_ms(context);
  const std::optional<core::ArrivalNotice> notice = core::current_arrival_notice(
      app::record_of<room_link::RoomsState>(state).live.arrival_flashes, now);
  if (!notice) return;
  const base::Rect area = app::record_of<records::BoardRecord>(state).board_viewport.value_or(context.input().screen);
  const core::AppTheme theme = ui::effective_app_theme(context);
  const bool dark = theme == core::AppTheme::DarkRosewood;
  ImGui::SetNextWindowPos(ImVec2((area.left + area.right) / 2, area.top + 64), ImGuiCond_Always, ImVec2(0.5f, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 14);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(4, 4));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6, 2));
  bool jump = false;
  if (ImGui::Begin("markup_arrival_toast", nullptr, chrome::kFloatingCardFlags)) {
    // The small mark before the text.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // Reserves a 12 by 18 slot; the circle's centre at y + 9 sits halfway down it.
    ImGui::Dummy(ImVec2(12, 18));
    const toolkit::Color amber = dark ? toolkit::Color{251, 191, 36, 255} : toolkit::Color{245, 158, 11, 255};
    context.paint({toolkit::CircleShape{{at.x + 7, at.y + 9}, 4, amber, {}}});
    ImGui::SameLine();
    (void)ui::text_label(context, markup_arrival_text(*notice), 13, ui::palette(ui::PaletteRow::BodyText, theme));
    ImGui::SameLine();
    ui::TextButton button{"Jump", ui::small_button_style(theme), 12, {}};
    const ui::Response r = button.show(context);
    (void)ui::hover_text(context, r, kJumpHover);
    jump = r.clicked;
    const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    chrome::register_rect(context, "markup_arrival_toast", {p.x, p.y, p.x + s.x, p.y + s.y});
  }
  ImGui::End();
  ImGui::PopStyleVar(3);
  // Runs after the window and styles are closed, with the same time that was used to look up the
  // notice.
  if (jump) jump_to_markup_arrival(state, now);
}

}  // namespace tolvarine::client::rooms
