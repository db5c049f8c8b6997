/*
 * Draws the top row of the window and the menus that hang from it. menu_titles() pairs each title
 * with a function that collects its rows from the registry, and top_menu_row() calls that function
 * only for a menu that is open. show_menu_entries() draws the rows and runs the chosen action once
 * the list is finished. The space left beside the titles goes first to the score's controls and
 * then to the document title. usable_screen() tells other code what remains of the window below
 * this row.
 */
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <variant>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/menus/title_caption.hpp"
#include "tolvarine/client/chrome/menus/top_bar_controls.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/texts.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"

namespace tolvarine::client::chrome {
namespace {

using ui::PaletteRow;

// Decides whether the Tools title is offered at all; the other titles do not depend on it.
bool editing_blocked(const app::AppState& state) {
  return state.document.room_read_only || registry::timeline_view(state).position.has_value();
}

// One title of the bar; its popup runs the entries while open.
void themed_top_menu(app::AppState& state, toolkit::Context& context, const MenuTitle& title) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const std::string text(title.title);
  // The toolkit's label is transparent; ours is painted over it.
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0, 0, 0, 0));
  // The call returns true while the popup is open, and EndMenu() may be called only in that case.
  const bool open = ImGui::BeginMenu(text.c_str());
  ImGui::PopStyleColor();
  if (open) {
    show_menu_entries(state, context, title.entries(state, context));
    // Escape closes the open menu (and its submenus) without choosing.
    if (toolkit::key_pressed(context, toolkit::Key::Escape)) {
      close_menus();
      context.request_repaint();
    }
    ImGui::EndMenu();
  }
  // Once the popup has ended the bar's last item is the title again.
  const ui::Response r = ui::last_item_response();
  // Registered before the visibility test, so the title's place is known even when nothing is
  // painted.
  register_rect(context, "menu:" + text, r.rect);
  if (!ui::painter_visible()) return;
  // The title of an open menu keeps the tint when the pointer is elsewhere.
  if (open && !r.hovered)
    context.paint({toolkit::RectShape{r.rect, {6, 6, 6, 6}, ui::palette(PaletteRow::AccentTint, theme), {}}});
  // Strong text while hovered or pressed, body text otherwise (open too).
  const float size = ImGui::GetFontSize();
  const toolkit::Point extent = ui::text_extent(text, size);
  const toolkit::Point c = ui::center(r.rect);
  context.paint({toolkit::TextShape{{std::round(c.x - extent.x / 2), std::round(c.y - extent.y / 2)},
                                    text,
                                    size,
                                    ui::palette(r.hovered ? PaletteRow::StrongText : PaletteRow::BodyText, theme)}});
}

// The title centred between the menu titles and the score's controls, when
// at least 60 points are free for it.
void paint_document_title(app::AppState& state, toolkit::Context& context, float bar_right, float controls_left,
                          float centre_y) {
  // Keeps 16 free on each side. With the titles ending at 420 and the controls starting at 900,
  // room is 448; a title 200 wide starts at 420 + 16 + 124 = 560, which centres it at 660.
  const float room = controls_left - bar_right - 32;
  const std::string title = document_title(state);
  if (room < 60 || title.empty()) return;
  // The family stays pushed while the title is cut and measured, and the painted shape names the
  // same one, so that width and drawing agree. Without the font the current one is measured, and
  // the pop is skipped along with the push.
  ImFont* serif = context.family(std::string(ui::kSerif));
  if (serif) ImGui::PushFont(serif);
  // Cut in reading order first, then shaped for display, so that a
  // right-to-left title loses its end rather than its start.
  const std::string cut = ui::truncate_to_width(title, 13.5f, std::min(room, 360.0f));
  const std::string shown(ui::bidi_display_text(cut).view());
  const float width = ui::text_width(shown, 13.5f);
  if (serif) ImGui::PopFont();
  const float x = bar_right + 16 + (room - width) / 2;
  context.paint({toolkit::TextShape{{x, centre_y - 13.5f / 2 - 1},
                                    shown,
                                    13.5f,
                                    ui::palette(context, PaletteRow::MutedText),
                                    std::string(ui::kSerif)}});
}

}  // namespace

// Bytes of the file name that are not UTF-8 are replaced.
std::string document_title(const app::AppState& state) {
  const auto& d = state.document;
  // A room that has no name falls through to the path's stem, as a file does: "Sonata.final.pdf"
  // gives "Sonata.final". No document gives an empty title, which paint_document_title() does not
  // draw.
  if (const auto* room = std::get_if<app::RoomDocument>(&d.source); room && room->room_name) return *room->room_name;
  if (std::holds_alternative<app::NoDocument>(d.source)) return {};
  return base::utf8_lossy(d.path.stem().string());
}

MenuEntry menu_separator_entry() {
  MenuEntry e;
  e.kind = MenuEntry::Kind::Separator;
  return e;
}

// Sets label and action and leaves the rest at the defaults of MenuEntry.
MenuEntry menu_row(std::string label, std::function<void(app::AppState&, toolkit::Context&)> action) {
  MenuEntry e;
  e.label = std::move(label);
  e.action = std::move(action);
  return e;
}

// Finds the first row with exactly this label, without looking into submenus, or null. The pointer
// refers to the caller's entries and is valid only as long as they are.
const MenuEntry* find_menu_entry(std::span<const MenuEntry> entries, std::string_view label) {
  for (const auto& e : entries)
    if (e.label == label) return &e;
  return nullptr;
}

// Submenus are shown by a nested call, which handles its own clicks. `entries` must outlive the
// call, because the clicked row is used after the loop.
void show_menu_entries(app::AppState& state, toolkit::Context& context, const std::vector<MenuEntry>& entries) {
  const MenuStyleScope style(context);
  const MenuEntry* clicked = nullptr;
  for (const auto& e : entries) {
    switch (e.kind) {
      case MenuEntry::Kind::Separator: menu_separator(context); break;
      case MenuEntry::Kind::Submenu:
        themed_submenu(context, e.label, [&] { show_menu_entries(state, context, e.submenu(state, context)); });
        break;
      case MenuEntry::Kind::Row: {
        ThemedMenuItem item{e.icon, e.label, e.shortcut, e.tick, e.selected, e.enabled, false, e.color};
        const ui::Response r = themed_menu_button(context, e.enabled, item);
        if (!e.hover.empty() && e.enabled) ui::wide_hover_text(context, r, e.hover);
        if (!e.disabled_hover.empty()) ui::disabled_hover_text(context, r, e.enabled, e.disabled_hover);
        // Just remembered here: running the action inside the loop could change the state while
        // rows are still being drawn from it.
        if (r.clicked && e.enabled) clicked = &e;
        break;
      }
    }
  }
  if (clicked) {
    // The action runs before the menus close, and a row with `closes` unset leaves them open for
    // another click.
    if (clicked->action) clicked->action(state, context);
    if (clicked->closes) close_menus();
    context.request_repaint();
  }
}

// Lets each registered source append its rows, then moves the rows marked last to the end and
// tidies the separators. Sources can therefore add separators freely without knowing what comes
// before or after them.
std::vector<MenuEntry> menu_entries(registry::Menu menu, app::AppState& state, toolkit::Context& context) {
  std::vector<MenuEntry> rows;
  for (const auto& add : registry::registry().rows_of(menu)) add(state, context, rows);
  // Stable, so rows keep their order within both parts. It must come before the separators are
  // tidied: moving Quit out of A, separator, Quit, separator, B brings two separators together,
  // and the loop below reduces them to A, separator, B, Quit.
  std::stable_partition(rows.begin(), rows.end(), [](const MenuEntry& e) { return !e.last; });
  std::vector<MenuEntry> out;
  out.reserve(rows.size());
  const auto separator = [](const MenuEntry& e) { return e.kind == MenuEntry::Kind::Separator; };
  for (auto& e : rows) {
    // Drops a separator at the start or directly after another one. At most one can then be left
    // at the end, so a single removal there is enough.
    if (separator(e) && (out.empty() || separator(out.back()))) continue;
    out.push_back(std::move(e));
  }
  if (!out.empty() && separator(out.back())) out.pop_back();
  return out;
}

// The rows are not built here; each title carries a function that builds them from the state it is
// given.
std::vector<MenuTitle> menu_titles(const app::AppState& state) {
  using registry::Menu;
  auto of = [](Menu menu) {
    return [menu](app::AppState& s, toolkit::Context& c) { return menu_entries(menu, s, c); };
  };
  std::vector<MenuTitle> titles = {{"File", of(Menu::File)}, {"Edit", of(Menu::Edit)}, {"View", of(Menu::View)}};
  if (!editing_blocked(state)) titles.push_back({"Tools", of(Menu::Tools)});
  titles.push_back({"Navigation", of(Menu::Navigation)});
  titles.push_back({"Collaboration", of(Menu::Collaboration)});
  titles.push_back({"Help", of(Menu::Help)});
  return titles;
}

void top_menu_row(app::AppState& state, toolkit::Context& context) {
  if (state.shell.fullscreen) return;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const toolkit::Rect screen = context.input().screen;
  ImGui::SetNextWindowPos(ImVec2(screen.left, screen.top));
  ImGui::SetNextWindowSize(ImVec2(screen.width(), kTopRowHeight));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(10, 3));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ui::style_color(ui::palette(PaletteRow::Panel, theme)));
  ImGui::PushStyleColor(ImGuiCol_Border, ui::style_color(ui::palette(PaletteRow::Border, theme)));
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollWithMouse |
                                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav |
                                     ImGuiWindowFlags_MenuBar;
  // Pushed before Begin() because ImGui derives the menu bar's height from the frame padding at
  // that point.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(7, 3));
  // ImGui's default minimum window size is 32 by 32, which would make the row taller than asked.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));  // exactly 26 high
  // Read once before the menus run, so that the controls and their popups follow the same answer
  // even if a chosen row changes the document in this frame.
  const bool score_open = !std::holds_alternative<app::NoDocument>(state.document.source);
  const bool shown = ImGui::Begin("top_menu_row", nullptr, flags);
  // Begin() has taken what it needs, and popping here keeps the row's border, padding and minimum
  // size from reaching the popups opened inside it. The counts must match the two colours and five
  // variables pushed above.
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(5);
  if (shown && ImGui::BeginMenuBar()) {
    // The bar's titles: 2 apart, padded 7 by 3, rounded 6; idle in the body
    // text, hovered and open on the accent tint.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, 3));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(7, 3));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 6);
    ImGui::PushStyleColor(ImGuiCol_Text, ui::style_color(ui::palette(PaletteRow::BodyText, theme)));
    const ImVec4 tint = ui::style_color(ui::palette(PaletteRow::AccentTint, theme));
    ImGui::PushStyleColor(ImGuiCol_Header, tint);
    ImGui::PushStyleColor(ImGuiCol_HeaderHovered, tint);
    ImGui::PushStyleColor(ImGuiCol_HeaderActive, tint);
    ImGui::PushStyleColor(ImGuiCol_PopupBg, ui::style_color(ui::palette(PaletteRow::CardSurface, theme)));
    // The titles are submitted left to right, and the next two lines read the rectangle of the
    // last one. Nothing else may be submitted in between.
    for (const auto& title : menu_titles(state)) themed_top_menu(state, context, title);
    const float bar_right = ImGui::GetItemRectMax().x;
    const float centre_y = (ImGui::GetItemRectMin().y + ImGui::GetItemRectMax().y) / 2;
    // An open score's controls at the right end, the title between.
    float row_right = screen.right;
    if (score_open) row_right = top_bar_controls(state, context, bar_right, screen.right - 10, centre_y);
    paint_document_title(state, context, bar_right, row_right, centre_y);
    ImGui::PopStyleColor(5);
    ImGui::PopStyleVar(3);
    ImGui::EndMenuBar();
    const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    register_rect(context, "top_menu_row", {p.x, p.y, p.x + s.x, p.y + s.y});
  }
  // ImGui requires End() after each Begin(), even one that returned false, whereas EndMenuBar()
  // belongs only to a successful BeginMenuBar().
  ImGui::End();
  // Called after End(), so the popups are not submitted as part of the row's window.
  if (score_open) top_bar_popups(state, context);
}

// In fullscreen the whole screen is usable, matching top_menu_row(), which draws nothing then.
// With a row 26 high, a screen 800 high leaves 26 to 800, or 26 to 744 when an uncovered score
// shows its bottom bar.
base::Rect usable_screen(const app::AppState& state, const toolkit::Context& context) {
  base::Rect screen = context.input().screen;
  if (app::record_of<app::ShellRecord>(state).fullscreen) return screen;
  screen.top += kTopRowHeight;
  // The page controls' bar is a score's: the home screen and the library,
  // also over a score (which hides the bar), reach the window's foot.
  const bool score_open = !std::holds_alternative<app::NoDocument>(app::record_of<app::DocumentRecord>(state).source);
  if (score_open && app::record_of<records::ToolbarState>(state).show_bottom_bar &&
      !registry::registry().board_covered(state))
    screen.bottom -= 56;
  return screen;
}

}  // namespace tolvarine::client::chrome
