/*
 * Places and draws the bar fixer's panel window and gathers what the user asked for into one
 * BarFixerPanelActions. draw_panel works out the position from the last frame's window and the
 * bar's rectangle, sets the frame's style and calls panel_content. That draws the title, the tab
 * row and the body of the active tab, found in the panel_tabs list. The panel changes no tab by
 * itself: a click sets out.tab, and the caller has to feed the new tab back through the inputs.
 */
#include "tolvarine/client/bar_fixer/inspector/panel.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cfloat>

#include "tolvarine/client/bar_fixer/inspector/advanced_tabs.hpp"
#include "tolvarine/client/bar_fixer/inspector/bar_card.hpp"
#include "tolvarine/client/bar_fixer/inspector/widgets.hpp"
#include "tolvarine/client/bar_fixer/notes_tab/notes_tab.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

constexpr float kGap = 12;          // between the bar and the panel
constexpr float kFirstWidth = 340;  // the width counted before the panel was shown
constexpr float kTopMargin = 8;     // the least space above a panel placed by a bar
constexpr float kMarginX = 14, kMarginY = 12;
constexpr float kRounding = 10;
constexpr float kContentWidth = 300;

constexpr char kScanText[] =
    "This PDF is a scan, so its bars cannot be read. The Bar Fixer works on scores exported from notation software.";
constexpr char kNoStavesText[] = "No staves were found in this PDF, so there are no bars to fix.";
constexpr char kAdvancedOpen[] = "Advanced \u23F7";
constexpr char kAdvancedClosed[] = "Advanced \u25B8";

// The chip's width as the pill draws it.
float chip_width(std::string_view label) { return ui::text_extent(label, 12).x + 20; }

void title_row(toolkit::Context& context, const PanelInputs& in, BarFixerPanelActions& out) {
  const float right = ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x;
  ui::small_accent_label(context, panel_title(in.view.document_kind));
  ImGui::SameLine();
  // The 22 is the size of the close button, which ends at the right edge unless the title already
  // reaches that far.
  ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), right - 22));
  if (close_repair_tools_button(context)) out.close = true;
}

void tab_row(toolkit::Context& context, const PanelInputs& in, BarFixerPanelActions& out) {
  const std::uint8_t tab = in.fields.inspector_tab;
  // The advanced row is also shown while one of its own tabs is active, even if advanced_open is
  // false; otherwise the active tab would have no chip.
  const bool shown = tab != 0 || in.fields.advanced_open;
  const auto& tabs = panel_tabs();
  // Tabs are found by their number and not by position, so the list may be in another order. A
  // number without an entry gives null and its chip is left out.
  const auto row_of = [&tabs](std::uint8_t number) -> const PanelTab* {
    for (const PanelTab& t : tabs)
      if (t.number == number) return &t;
    return nullptr;
  };
  const float right = ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x;
  if (panel_chip(context, "Notes", tab == 0).clicked && tab != 0) out.tab = 0;
  ImGui::SameLine();
  const char* toggle = shown ? kAdvancedOpen : kAdvancedClosed;
  ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), right - chip_width(toggle)));
  advanced_toggle(context, shown, out.advanced_open);
  if (shown) {
    ImGui::Dummy({0, 4});
    accent_heading(context, "Advanced");
    ImGui::Dummy({0, 3});
    bool first = true;
    for (std::uint8_t number = 1; number <= 3; ++number) {
      const PanelTab* t = row_of(number);
      if (!t) continue;
      if (!first) ImGui::SameLine();
      first = false;
      if (panel_chip(context, t->label, tab == number).clicked && tab != number) out.tab = number;
    }
  }
  ImGui::Dummy({0, 4});
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {ImGui::GetStyle().ItemSpacing.x, 6});
  ImGui::Separator();
  ImGui::PopStyleVar();
}

void problem_row(toolkit::Context& context, BarFixerPanelActions& out) {
  const ui::Response previous = panel_chip(context, "Previous problem", false);
  ui::hover_text(context, previous, "Go back to the bar in doubt before this one, on any page. Shift+N does it too.");
  if (previous.clicked) out.previous_problem = true;
  ImGui::SameLine();
  const ui::Response next = panel_chip(context, "Next problem", false);
  ui::hover_text(context, next, "Jump to the next bar the reader is unsure of, on any page. N does it too.");
  if (next.clicked) out.next_problem = true;
}

}  // namespace

// The list is built on the first call and shared from then on. It is returned by mutable
// reference, so a caller's change to an entry shows in the next frame's tab row and body.
std::vector<PanelTab>& panel_tabs() {
  static std::vector<PanelTab> tabs = {
      {0, "Notes", notes_tab},
      {1, "Signs", signs_tab},
      {2, "Fonts", fonts_tab},
      {3, "Lines", lines_tab},
  };
  return tabs;
}

const char* panel_title(std::uint8_t document_kind) {
  return document_kind == 1 || document_kind == 2 ? "Bar Fixer" : "Repair tools";
}

BarFixerPanelActions panel_content(toolkit::Context& context, const PanelInputs& in) {
  BarFixerPanelActions out;
  title_row(context, in, out);
  const std::uint8_t kind = in.view.document_kind;
  // Kinds 1 (a scan) and 2 (no staves) have no bars to work on, so the panel ends after the title
  // and the reason, with the close button still in reach.
  if (kind == 1 || kind == 2) {
    muted_text(context, kind == 1 ? kScanText : kNoStavesText);
    return out;
  }
  tab_row(context, in, out);
  const std::uint8_t tab = in.fields.inspector_tab;
  // Only the Notes tab needs a selected bar and shows a hint without one. The other tabs are drawn
  // either way.
  if (tab == 0 && !in.session.selected_bar) {
    accent_heading(context, "Bar Fixer");
    muted_text(context, "Click a bar to inspect it.");
  } else {
    for (const PanelTab& t : panel_tabs())
      if (t.number == tab && t.draw) {
        t.draw(context, in, out);
        break;
      }
  }
  ImGui::Dummy({0, 4});
  if (tab == 0) problem_row(context, out);
  return out;
}

// Picks a point and a pivot, the pivot telling which corner of the panel lies on the point. A
// bar's rectangle comes first, then the panel's last place, and the corner of the screen serves
// when there is neither.
PanelPlacement panel_placement(toolkit::Rect screen, std::optional<toolkit::Rect> previous,
                               std::optional<toolkit::Rect> anchor) {
  if (anchor) {
    const float y = std::max(anchor->top, screen.top + kTopMargin);
    // Take a panel 328 wide on a screen from 0 to 1200, so needed is 340. A bar ending at 800
    // leaves 400 on its right, and the panel's left edge goes to 812. A bar from 900 to 1000
    // leaves only 200 there but 900 on its left, so the panel's right edge goes to 888. If neither
    // side has room, the right side is used anyway.
    const float needed = previous ? previous->width() + kGap : kFirstWidth;
    if (screen.right - anchor->right >= needed) return {{anchor->right + kGap, y}, {0, 0}};
    if (anchor->left - screen.left >= needed) return {{anchor->left - kGap, y}, {1, 0}};
    return {{anchor->right + kGap, y}, {0, 0}};
  }
  if (previous) {
    // With pivot x at 1 the right edge stays put and a change of width moves the left one. A panel
    // taller than the screen is held by its bottom: 900 on a screen from 0 to 800 gives y = -100.
    const float y = previous->height() > screen.height() ? screen.bottom - previous->height()
                                                         : std::max(previous->top, screen.top);
    return {{previous->right, y}, {1, 0}};
  }
  // The panel's lower right corner goes 16 from the right and 56 from the bottom. The last value
  // marks this as a first place, which draw_panel sets only when the window appears.
  return {{screen.right - 16, screen.bottom - 56}, {1, 1}, true};
}

PanelFrameColors panel_frame_colors(std::optional<core::AppTheme> theme) {
  using toolkit::rgb;
  // Each row holds the fill and then the outline, in the order of theme_index, so a new theme
  // needs a row at its own index. Without a theme the SonataGold row is used.
  static constexpr std::array<PanelFrameColors, 5> kColors{{
      {rgb(0x1A, 0x16, 0x13), rgb(0x5A, 0x4A, 0x38)},
      {rgb(0xFF, 0xFF, 0xFF), rgb(0xD2, 0xD2, 0xD7)},
      {rgb(0xFA, 0xF5, 0xED), rgb(0xD8, 0xC8, 0xB0)},
      {rgb(0xFA, 0xF5, 0xED), rgb(0xD8, 0xC8, 0xB0)},
      {rgb(0xF8, 0xFB, 0xFF), rgb(0xCC, 0xDA, 0xEA)},
  }};
  return kColors[ui::theme_index(theme.value_or(core::AppTheme::SonataGold))];
}

BarFixerPanelActions draw_panel(toolkit::Context& context, const PanelInputs& in) {
  context.make_current();
  const toolkit::Rect screen = context.input().screen;
  std::optional<toolkit::Rect> previous;
  // A window still measuring its first size has not been shown: its first
  // place is still to be given to it.
  if (const ImGuiWindow* w = ImGui::FindWindowByName(kBarFixerPanelId); w && !w->Hidden)
    previous = toolkit::Rect{w->Pos.x, w->Pos.y, w->Pos.x + w->Size.x, w->Pos.y + w->Size.y};
  const PanelPlacement place = panel_placement(screen, previous, in.view.anchor);
  // Places by a bar or from the last frame are set on each frame, so the panel follows the bar as
  // it moves and keeps its right edge as its size changes.
  ImGui::SetNextWindowPos({place.at.x, place.at.y}, place.first ? ImGuiCond_Appearing : ImGuiCond_Always,
                          {place.pivot.x, place.pivot.y});
  // The least width is 300 + 2 * 14 = 328, padding included. There is no upper limit, as the
  // window sizes itself to its content.
  ImGui::SetNextWindowSizeConstraints({kContentWidth + 2 * kMarginX, 0}, {FLT_MAX, FLT_MAX});
  const PanelFrameColors colors = panel_frame_colors(ui::current_app_theme(context));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {kMarginX, kMarginY});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, kRounding);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.0f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ui::style_color(colors.fill));
  ImGui::PushStyleColor(ImGuiCol_Border, ui::style_color(colors.outline));
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoCollapse |
                                     ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize |
                                     ImGuiWindowFlags_NoFocusOnAppearing;
  const bool shown = ImGui::Begin(kBarFixerPanelId, nullptr, flags);
  // Begin has already used these styles, so they are removed before the content is drawn and do
  // not reach child windows or popups. The counts must match the two colours and three variables
  // pushed above.
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(3);
  BarFixerPanelActions out;
  if (shown) out = panel_content(context, in);
  // ImGui requires End after each Begin, also when Begin returned false and no content was drawn.
  ImGui::End();
  return out;
}

}  // namespace tolvarine::client::bar_fixer
