/*
 * Draws a floating card at the board's bottom left with page arrows, a page number box and a
 * switch between one and two pages, and works out a centred content column. The arrows run
 * registry commands, while a page taken from the number box is written straight into the document
 * and board records. The page-view button reads its mode through the presentation role, so a
 * presenter's or follower's layout takes precedence over the toolbar setting. The column functions
 * share no state with the card.
 */
#include "tolvarine/client/chrome/pills/page_pill.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/board_scroll.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/screen_pieces.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::PageViewMode;

// Returns 0 for one page, 1 for two pages and 2 for a book layout. A follower without a presenter
// layout gets 0, and book is tested before two_page, so it wins when both are set.
int shown_mode(const app::AppState& state, const PresentationRole& role) {
  switch (role.kind) {
    case PresentationRole::Kind::Presenting: return role.presented_two_page ? 1 : 0;
    case PresentationRole::Kind::Following:
      if (!role.presenter_layout) return 0;
      return role.presenter_layout->book ? 2 : role.presenter_layout->two_page ? 1 : 0;
    case PresentationRole::Kind::None: break;
  }
  // The enum value is used as the number itself, so Single and TwoPage have to keep the values 0
  // and 1 returned above.
  return static_cast<int>(app::record_of<records::ToolbarState>(state).page_view_mode);
}

}  // namespace

void page_view_pill(app::AppState& state, toolkit::Context& context, const PresentationRole& role) {
  // An empty reason doubles as the enabled flag: setting a text both disables the button and
  // replaces its click hint.
  std::string reason;
  if (role.kind == PresentationRole::Kind::Following) reason = "Following the presenter's page layout.";
  else if (role.kind == PresentationRole::Kind::Presenting && !role.presented_two_page &&
           role.viewers_without_two_pages)
    reason =
        "Two-Page presentation is unavailable because one or more viewers are on a phone or do not support "
        "side-by-side view.";
  const int m = shown_mode(state, role);
  RailButton b;
  b.name = "page_view";
  b.size = 30;
  b.selected = m == 1;
  b.enabled = reason.empty();
  if (m == 1) {
    b.icon = {"", ui::IconKind::TwoPages};
    b.title = "Facing pages";
    b.body = reason.empty() ? "Showing two pages side by side. Click for one page." : reason;
  } else {
    b.icon = {"", ui::IconKind::SinglePage};
    b.title = "One page";
    b.body = reason.empty() ? "Showing one page. Click for facing pages." : reason;
  }
  if (rail_icon_button(context, b).clicked)
    (void)set_page_view_mode(state, role, shown_mode(state, role) == 0 ? PageViewMode::TwoPage : PageViewMode::Single);
}

void show_page_pill(app::AppState& state, toolkit::Context& context, toolkit::Rect board) {
  if (!app::record_of<records::ToolbarState>(state).show_bottom_bar || state.shell.fullscreen) return;
  const std::uint64_t count = state.document.page_sizes.size();
  // Further down count - 1 is the last page index; with zero pages it would wrap to a huge
  // unsigned value.
  if (count == 0) return;
  const core::AppTheme theme = ui::effective_app_theme(context);
  ImGui::SetNextWindowPos(ImVec2(board.left + 12, board.bottom - 12), ImGuiCond_Always, ImVec2(0, 1));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, 2));
  constexpr ImGuiWindowFlags flags = kFloatingCardFlags;
  if (ImGui::Begin("page_pill", nullptr, flags)) {
    RailButton previous{{"", ui::IconKind::ChevronLeft}, "page_previous", "Previous page", "PgUp", "", 30, false, true};
    if (rail_icon_button(context, previous).clicked) (void)registry::run_command("previous page", state, context);
    ImGui::SameLine();
    // A stale index is clamped for display only: with 5 pages and current_page 9 the box gets 4,
    // while the state keeps 9.
    auto page = static_cast<std::uint32_t>(std::min<std::uint64_t>(state.document.current_page, count - 1));
    std::optional<std::uint32_t> jump;
    bool jump_flag = false;
    ui::page_number_box(context, page, static_cast<std::uint32_t>(count), ui::palette(ui::PaletteRow::BodyText, theme),
                        jump, jump_flag);
    if (jump) {
      state.document.current_page = *jump;
      app::record_of<records::BoardRecord>(state).scroll_to_page = *jump;
    }
    ImGui::SameLine();
    RailButton next{{"", ui::IconKind::ChevronRight}, "page_next", "Next page", "PgDn", "", 30, false, true};
    if (rail_icon_button(context, next).clicked) (void)registry::run_command("next page", state, context);
    ImGui::SameLine();
    chrome_divider(context, 30);
    ImGui::SameLine();
    page_view_pill(state, context, presentation_role(state));
    const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    register_rect(context, "page_pill", {p.x, p.y, p.x + s.x, p.y + s.y});
    ui::fade_window_drawing(chrome_fade(context));
  }
  ImGui::End();
  ImGui::PopStyleVar();
}

// The width class picks a margin and a cap. At w = 800 the class is 1, so 800 - 56 = 744 stays
// under the 760 cap and the inset is 28; at 1000 the cap gives 760 and an inset of 120. At 200 the
// floor of 240 applies and the inset is held at 0.
ContentColumn content_column_for(float w) {
  const std::uint8_t cls = w >= 1040 ? 2 : w >= 700 ? 1 : 0;
  static constexpr float kMax[] = {560, 760, 1400};
  static constexpr float kMargin[] = {40, 56, 72};
  float width = w - kMargin[cls];
  // std::min in this argument order would return the NaN, so it is caught first. A NaN w fails
  // both comparisons above, which makes the width 560.
  width = std::isnan(width) ? kMax[cls] : std::min(width, kMax[cls]);
  width = std::max(width, 240.0f);
  return {cls, width, std::max((w - width) * 0.5f, 0.0f)};
}

void content_column(toolkit::Context&, const std::function<void(float, std::uint8_t)>& content) {
  const ImVec2 avail = ImGui::GetContentRegionAvail();
  const ContentColumn c = content_column_for(avail.x);
  ImGui::Dummy(ImVec2(c.inset, 0));
  // Zero spacing starts the child right at the inset; the default would add ItemSpacing.x.
  ImGui::SameLine(0, 0);
  ImGui::BeginChild("content_column", ImVec2(c.width, avail.y), false, ImGuiWindowFlags_NoBackground);
  content(c.width, c.width_class);
  ImGui::EndChild();
}

}  // namespace tolvarine::client::chrome
