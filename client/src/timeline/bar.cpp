/*
 * Draws the timeline's controls as two floating ImGui windows: the bar at the bottom of the board
 * and, while a past moment is showing, a banner at the top. timeline_stage opens both windows and
 * fills them through timeline_bar and past_banner. Buttons, slider and speed chip change
 * TimelineState at once, so a click can alter or clear that state halfway through a frame. Code
 * that runs after the bar therefore reads the state again instead of keeping earlier values.
 */
#include "tolvarine/client/timeline/bar.hpp"

#include <imgui.h>

#include <algorithm>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/timeline/commands.hpp"
#include "tolvarine/client/timeline/slider.hpp"
#include "tolvarine/client/timeline/state.hpp"
#include "tolvarine/client/timeline/texts.hpp"
#include "tolvarine/client/ui/icons/rail_icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"

namespace tolvarine::client::timeline {
namespace {

constexpr float kButton = 30;
constexpr std::string_view kBannerHover =
    "The score as it stood then. Nothing is erased, and nothing can be drawn until you return.";

chrome::RailButton bar_button(ui::IconKind icon, std::string name, std::string title, std::string body, bool enabled,
                              bool selected = false) {
  return {{"", icon}, std::move(name), std::move(title), "", std::move(body), kButton, selected, enabled};
}

// Reads the window being built, so it must be called between Begin and End.
toolkit::Rect window_rect() {
  const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
  return {p.x, p.y, p.x + s.x, p.y + s.y};
}

}  // namespace

// The stored speed is a power of two, not a factor: advance_timeline shifts its 250 ms step right
// by it, giving 250, 125 and 62 ms per mark for 0, 1 and 2.
std::string_view speed_text(std::uint8_t speed) {
  switch (speed) {
    case 1: return "2x";
    case 2: return "4x";
    default: return "1x";
  }
}

toolkit::Color banner_color(core::AppTheme theme) {
  return theme == core::AppTheme::DarkRosewood ? toolkit::rgb(240, 172, 60) : toolkit::rgb(150, 86, 0);
}

void timeline_bar(app::AppState& state, toolkit::Context& context) {
  context.make_current();
  timeline::TimelineState& t = app::record_of<timeline::TimelineState>(state);
  const std::size_t count = t.times.size();
  // Counts the distinct mark times at or before the position, or all of them when there is no
  // position. The buttons are enabled from this value as it was before any click in this frame.
  const std::size_t showing = timeline::timeline_showing(t);
  const bool marks = count > 0;
  // Undone by the PopStyleVar at the end, so the function must not return in between.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, 2));
  const auto next = [] { ImGui::SameLine(0, 2); };

  if (chrome::rail_icon_button(context, bar_button(ui::IconKind::SkipToStart, "timeline_start", "Start",
                                                   "Back to the score before the first mark.", marks && showing > 0))
          .clicked)
    timeline::go_to_start(t);
  next();
  if (chrome::rail_icon_button(
          context, bar_button(ui::IconKind::ChevronLeft, "timeline_back", "Step back",
                              "Take away the newest mark showing, and show where it was.", marks && showing > 0))
          .clicked)
    timeline::step_back_to_mark(state);
  next();
  // Read after the first two buttons, since a click on either stops playback, and copied so that
  // icon and texts agree.
  const bool playing = t.playing;
  if (chrome::rail_icon_button(
          context,
          bar_button(playing ? ui::IconKind::Pause : ui::IconKind::Play, "timeline_play", playing ? "Pause" : "Play",
                     playing ? "Hold the score where it is." : "Bring the marks back in the order they were made.",
                     marks, playing))
          .clicked)
    timeline::timeline_toggle_play(t);
  next();
  if (chrome::rail_icon_button(context,
                               bar_button(ui::IconKind::ChevronRight, "timeline_forward", "Step forward",
                                          "Bring back the next mark, and show where it is.", marks && showing < count))
          .clicked)
    timeline::step_forward_to_mark(state);
  next();
  if (chrome::rail_icon_button(context, bar_button(ui::IconKind::SkipToEnd, "timeline_present", "Live present",
                                                   "Every mark, as the score stands now.", showing < count))
          .clicked) {
    t.position.reset();
    t.playing = false;
    t.elapsed_ms = 0;
  }
  next();
  chrome::chrome_divider(context, kButton);
  next();
  const core::AppTheme theme = ui::effective_app_theme(context);
  // The slider reports a step for as long as it is held. Seeking stops playback, so only a step
  // that differs from the current one is passed on. The showing count is taken afresh because a
  // button above may have moved the position in this frame.
  if (const std::optional<std::size_t> step = timeline::timeline_slider(context, theme, count,
                                                                        timeline::timeline_showing(t));
      step && *step != timeline::timeline_showing(t))
    timeline::timeline_seek(t, *step);
  next();
  chrome::chrome_divider(context, kButton);
  next();
  // The speed chip: emphasised once it is faster than 1x.
  const toolkit::Color chip = ui::palette(t.speed != 0 ? ui::PaletteRow::Accent : ui::PaletteRow::MutedText, theme);
  const ui::Response speed = ui::text_label(context, speed_text(t.speed), 13, chip, 0, ui::Sense::Click);
  chrome::register_rect(context, "timeline_speed", speed.rect);
  ui::hover_text(context, speed, "Playback speed. Click for the next: 1x, 2x, 4x.");
  if (speed.clicked) timeline::next_speed(t);
  next();
  // Comes last because closing empties the mark lists and the position that the controls above
  // read.
  if (chrome::rail_icon_button(context, bar_button(ui::IconKind::Close, "timeline_close", "Return to Present",
                                                   "Close the timeline and go back to the live score.", true))
          .clicked)
    timeline::close_timeline(state);
  ImGui::PopStyleVar();
}

// Coordinates are fractions of the square. For a 16 by 16 square at the origin the ring has centre
// (8, 8) and radius 5.76, and the hands run from (8, 4.8) through the centre to (10.24, 9.6).
std::vector<toolkit::Shape> clock_icon(toolkit::Rect square, toolkit::Color color) {
  const float w = square.width(), h = square.height();
  const toolkit::Stroke stroke{ui::icon_stroke_width(w), color};
  const auto at = [&](float fx, float fy) { return toolkit::Point{square.left + fx * w, square.top + fy * h}; };
  return {{toolkit::CircleShape{at(0.5f, 0.5f), 0.36f * w, {}, stroke}},
          {toolkit::PathShape{{at(0.5f, 0.3f), at(0.5f, 0.5f), at(0.64f, 0.6f)}, false, {}, stroke}}};
}

bool past_banner(toolkit::Context& context, std::string_view text, toolkit::Color color) {
  context.make_current();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 8));
  ImGui::Dummy(ImVec2(6, 30));
  ImGui::SameLine();
  // Taken before the Dummy, which moves the cursor on. The icon is 16 high in a row of 30, which
  // leaves 7 above and 7 below.
  const ImVec2 area = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(16, 30));
  if (ImGui::IsItemVisible())
    for (toolkit::Shape& s : clock_icon({area.x, area.y + 7, area.x + 16, area.y + 23}, color))
      context.paint(std::move(s));
  ImGui::SameLine();
  // The text sits on the row's middle line.
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + (30 - 13) / 2);
  ui::hover_text(context, ui::text_label(context, text, 13, color), kBannerHover);
  ImGui::SameLine();
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + (30 - 27) / 2 - (30 - 13) / 2);
  const ui::Response back = ui::small_glow_pill(context, "Return to Present");
  chrome::register_rect(context, "timeline_return", back.rect);
  ImGui::SameLine();
  ImGui::Dummy(ImVec2(2, 30));
  ImGui::PopStyleVar();
  return back.clicked;
}

// The bar is drawn before the banner, so a click in the bar already decides whether the banner
// appears in the same frame.
void timeline_stage(app::AppState& state, toolkit::Context& context, toolkit::Rect board) {
  if (!app::record_of<timeline::TimelineState>(state).open) return;
  context.make_current();
  const float centre = (board.left + board.right) / 2;
  const float lift = board.width() < 980 ? 60 : 12;
  // The pivot (0.5, 1) pins the window's bottom centre, so the bar stays centred whatever its
  // width. On a board from 0 to 1200 it sits at x 600, 12 above the bottom edge; on one 900 wide
  // it sits at x 450, lifted by 60.
  ImGui::SetNextWindowPos(ImVec2(centre, board.bottom - lift), ImGuiCond_Always, ImVec2(0.5f, 1));
  if (ImGui::Begin("timeline_bar", nullptr, chrome::kFloatingCardFlags)) {
    timeline_bar(state, context);
    // The bar may have closed the timeline.
    if (app::record_of<timeline::TimelineState>(state).open) {
      const core::AppTheme theme = ui::effective_app_theme(context);
      (void)ui::text_label(context,
                           timeline::position_text(app::record_of<timeline::TimelineState>(state),
                                                   app::record_of<timeline::TimelineState>(state).position),
                           12, ui::palette(ui::PaletteRow::MutedText, theme));
    }
    chrome::register_rect(context, "timeline_bar", window_rect());
  }
  // ImGui needs an End for each Begin, even when Begin returned false, so this stands outside the
  // if.
  ImGui::End();
  if (!app::record_of<timeline::TimelineState>(state).open || !app::record_of<timeline::TimelineState>(state).position)
    return;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const toolkit::Color color = banner_color(theme);
  ImGui::SetNextWindowPos(ImVec2(centre, board.top + 12), ImGuiCond_Always, ImVec2(0.5f, 0));
  ImGui::SetNextWindowBgAlpha(1.0f);
  bool back = false;
  if (ImGui::Begin("timeline_banner", nullptr, chrome::kFloatingCardFlags)) {
    back = past_banner(context,
                       timeline::rehearsal_history_title(app::record_of<timeline::TimelineState>(state),
                                                         app::record_of<timeline::TimelineState>(state).position),
                       color);
    const toolkit::Rect banner = window_rect();
    chrome::register_rect(context, "timeline_banner", banner);
    // The outline runs along the window's edge: the window's clip would cut
    // its outer half.
    ImGui::PushClipRect(ImVec2(banner.left - 2, banner.top - 2), ImVec2(banner.right + 2, banner.bottom + 2), false);
    context.paint({toolkit::RectShape{banner, {14, 14, 14, 14}, {}, {1.5f, color}}});
    ImGui::PopClipRect();
  }
  ImGui::End();
  // Held back until the banner window has ended, since closing clears the position the banner
  // stands for.
  if (back) timeline::close_timeline(state);
}

}  // namespace tolvarine::client::timeline
