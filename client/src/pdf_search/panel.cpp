/*
 * Draws the PDF search window and turns what the user does in it into calls that start, step or
 * close the search. The query, the running search and the focus flags live in PdfSearchRecord, the
 * hits and the current one in the board's record, so the window keeps no state of its own. In each
 * frame the field reports first, the status line then shows the state that follows, and clicks on
 * the buttons take effect after everything is drawn.
 */
#include <imgui.h>
#include <imgui_internal.h>

#include <string>

#include "tolvarine/client/app/shell_record.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/pdf_search/record.hpp"
#include "tolvarine/client/pdf_search/search.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/bidi/search_field.hpp"
#include "tolvarine/client/ui/icons/icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/gradients.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"
#include "tolvarine/client/ui/widgets/text_field_style.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::pdf_search {
using app::AppState;
using toolkit::Color;
using toolkit::Context;
using ui::PaletteRow;

namespace {

constexpr float kCaptionSize = 14;
constexpr float kFieldTextSize = 15;
constexpr float kFieldMargin = 12;
constexpr float kStatusSize = 13;
constexpr float kGap = 8;

// A menu of the menu bar (or any popup) is open.
bool menu_open() { return ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel); }

// ImGui takes channels from 0 to 1, so 255 becomes 1.0 and 51 becomes 0.2.
ImVec4 style_colour(Color c) { return ImVec4(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f); }

// The text also names the widget. Its space is taken even when nothing is painted, so the layout
// stays the same.
void text_line(Context& context, const std::string& text, float size, Color colour) {
  const ui::Response r = ui::add_widget(text, ui::text_extent(text, size), ui::Sense::Hover);
  if (r.visible && ui::painter_visible())
    context.paint({toolkit::TextShape{{r.rect.left, r.rect.top}, text, size, colour}});
}

using ui::space;

struct QueryInput {
  bool changed = false;  // the text changed in this frame
  bool entered = false;  // Enter was pressed in the field
};

// The field over the query.
QueryInput query_field(AppState& state, Context& context, core::AppTheme theme) {
  auto& search = app::record_of<pdf_search::PdfSearchRecord>(state);
  const ui::TextFieldStyle look = ui::compact_text_field_style(theme);
  ui::SearchFieldInputs in;
  in.size = kFieldTextSize;
  in.hint = kPdfSearchHint;
  in.margin_x = kFieldMargin;
  in.width = kPdfSearchFieldWidth;
  in.height = kPdfSearchFieldHeight;
  // Pushes four colours (three frame backgrounds and the disabled text) and two style variables.
  // The pops after the field use these counts, so a push added here needs its pop there.
  in.style = [&] {
    for (ImGuiCol col : {ImGuiCol_FrameBg, ImGuiCol_FrameBgHovered, ImGuiCol_FrameBgActive})
      ImGui::PushStyleColor(col, style_colour(look.fill));
    ImGui::PushStyleColor(ImGuiCol_TextDisabled, style_colour(ui::palette(PaletteRow::MutedText, theme)));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, look.rounding);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
  };
  const ui::SearchFieldResponse field = ui::bidi_search_field(context, in, search.query);
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor(4);
  // ImGui reports the rectangle of the last item, so this has to be read before any other item is
  // added.
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  // The frame's own border is pushed as 0 above, which leaves this outline as the only one.
  const toolkit::Stroke outline = look.outline(field.hovered, field.focused);
  const float k = look.rounding;
  if (ui::painter_visible()) context.paint({toolkit::RectShape{{a.x, a.y, b.x, b.y}, {k, k, k, k}, {}, outline}});
  // Enter lets the field go; it steps to the next match and the field takes
  // the keyboard back, so that the next Enter steps on.
  const bool entered = field.lost_focus && toolkit::key_pressed(context, toolkit::Key::Enter);
  // An empty window waits for typing, once no menu is open: taking the
  // keyboard would close it. The field holds it only from the next frame,
  // which must come before the next key does.
  const bool waiting = !field.focused && !menu_open() && search.query.empty() &&
                       app::record_of<records::BoardRecord>(state).search.hits.empty();
  if (entered || waiting || (search.focus_field && !field.focused)) {
    // The offset -1 means the item before this call, which is the query field. An item added in
    // between would take the keyboard instead.
    ImGui::SetKeyboardFocusHere(-1);
    context.request_repaint();
  }
  // A focus request lasts for one frame, whether or not it was needed.
  search.focus_field = false;
  // pdf_search_prologue reads this to decide whether the shortcut closes the window or gives the
  // field the keyboard.
  search.field_focused = field.focused;
  return {field.changed, entered};
}

// The first state that applies wins: running, failed, hits, no hits. So a running search or an
// error hides the count of hits that are still stored, and an empty query without hits shows
// nothing.
void status_line(const AppState& state, Context& context, core::AppTheme theme) {
  const auto& search = app::record_of<pdf_search::PdfSearchRecord>(state);
  const auto& results = app::record_of<records::BoardRecord>(state).search;
  const Color muted = ui::palette(PaletteRow::MutedText, theme);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // One slot of the same height whatever it shows.
  ImGui::Dummy(ImVec2(0, kStatusSize + 3));
  // The cursor goes back to the top of the slot just reserved, so that the content is drawn inside
  // it.
  ImGui::SetCursorScreenPos(at);
  if (search.pending) {
    constexpr float kSpinner = 16;
    const ui::Response r = ui::add_widget("pdf_search_spinner", {kSpinner, kSpinner}, ui::Sense::Hover);
    ui::paint_spinner(context, {(r.rect.left + r.rect.right) / 2, (r.rect.top + r.rect.bottom) / 2}, kSpinner,
                      ui::palette(PaletteRow::Accent, theme), ImGui::GetTime());
    // The spinner turns only if another frame follows, so each frame asks for the next while the
    // search runs.
    context.request_repaint();
  } else if (search.error) {
    text_line(context, kPdfSearchErrorText, kStatusSize, ui::palette(PaletteRow::Red, theme));
  } else if (!results.hits.empty()) {
    // An index past the end counts as the first hit, as in step_pdf_search. The index starts at 0
    // and the display at 1: index 2 of 7 hits reads "3 of 7".
    const std::size_t current = results.current < results.hits.size() ? results.current : 0;
    text_line(context, std::to_string(current + 1) + " of " + std::to_string(results.hits.size()), kStatusSize, muted);
  } else if (!search.query.empty()) {
    text_line(context, "0 of 0", kStatusSize, muted);
  }
  // Leaves the cursor 13 + 3 = 16 below the start in every case, which is also the spinner's
  // height, so the buttons do not jump when the status changes.
  ImGui::SetCursorScreenPos(ImVec2(at.x, at.y + kStatusSize + 3));
}

// A round button `side` across, registered as chrome under `name`.
ui::Response round_button(Context& context, const char* name, float side) {
  const ui::Response r = ui::add_widget(name, {side, side}, ui::Sense::Click);
  chrome::register_rect(context, name, r.rect);
  ui::hand_cursor_if(r.hovered);
  return r;
}

// An arrow up (previous) or down (next).
bool arrow_button(Context& context, core::AppTheme theme, bool up) {
  const ui::Response r = round_button(context, up ? "pdf_search:previous" : "pdf_search:next", kPdfSearchArrowSide);
  // A click counts even in a pass that paints nothing.
  if (!ui::painter_visible()) return r.clicked;
  const base::Point c{(r.rect.left + r.rect.right) / 2, (r.rect.top + r.rect.bottom) / 2};
  context.paint({toolkit::CircleShape{
      c, kPdfSearchArrowSide / 2, ui::palette(r.hovered ? PaletteRow::Panel : PaletteRow::DeepPanel, theme), {}}});
  // The sign mirrors the triangle about the centre: with 1 the tip lies 3 above it and the base 3
  // below, with -1 the other way round.
  const float s = up ? 1.0f : -1.0f;
  toolkit::PathShape triangle;
  triangle.points = {{c.x, c.y - 3 * s}, {c.x - 4, c.y + 3 * s}, {c.x + 4, c.y + 3 * s}};
  triangle.closed = true;
  triangle.fill = ui::palette(r.hovered ? PaletteRow::Accent : PaletteRow::MutedText, theme);
  context.paint({std::move(triangle)});
  return r.clicked;
}

bool close_button(Context& context, core::AppTheme theme) {
  const ui::Response r = ui::round_icon_button(context, "pdf_search:close", ui::paint_cross_icon,
                                               ui::palette(PaletteRow::MutedText, theme), kPdfSearchCloseSide);
  chrome::register_rect(context, "pdf_search:close", r.rect);
  return r.clicked;
}

}  // namespace

// Item spacing is set to 0, so the gaps are just those asked for with space and SameLine. The
// style variable is popped before the button actions run, and those only change records.
void show_pdf_search(AppState& state, Context& context) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
  text_line(context, kPdfSearchWindowId, kCaptionSize, ui::palette(PaletteRow::StrongText, theme));
  space(kGap);
  const QueryInput query = query_field(state, context, theme);
  // Typing starts a new search at once, without waiting for Enter; Enter only steps through the
  // hits.
  if (query.changed) start_pdf_search(state, context);
  if (query.entered) step_pdf_search(state, true);
  space(kGap);
  status_line(state, context, theme);
  space(kGap);
  const bool previous = arrow_button(context, theme, true);
  ImGui::SameLine(0, 4);
  const bool next = arrow_button(context, theme, false);
  ImGui::SameLine(0, 4);
  const bool close = close_button(context, theme);
  ImGui::PopStyleVar();
  if (previous) step_pdf_search(state, false);
  if (next) step_pdf_search(state, true);
  // Closing comes last because it clears the hits that the two steps above work on.
  if (close) close_pdf_search(state);
}

void pdf_search_window(AppState& state, Context& context) {
  if (!app::record_of<pdf_search::PdfSearchRecord>(state).open) return;
  // Escape is tested before fullscreen, so it closes the search even while fullscreen keeps the
  // window from being drawn.
  if (toolkit::key_pressed(context, toolkit::Key::Escape)) return close_pdf_search(state);
  if (app::record_of<app::ShellRecord>(state).fullscreen) return;
  context.make_current();
  const core::AppTheme theme = ui::effective_app_theme(context);
  frame::ModalFrameStyle style = frame::modal_frame_style(theme);
  style.margin_x = style.margin_y = 16;
  const base::Rect area = chrome::usable_screen(state, context);
  // The window is placed at the middle of the usable area, 10 below its top.
  if (frame::begin_framed_window(kPdfSearchWindowId, style, {(area.left + area.right) / 2, area.top + 10}, {0.5f, 0},
                                 true)) {
    // Above the chrome's floating cards, below an open menu.
    if (!menu_open()) ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    show_pdf_search(state, context);
    const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    // Registered after the content, from the position and size the window has in this frame.
    chrome::register_rect(context, "pdf_search", {p.x, p.y, p.x + s.x, p.y + s.y});
  }
  // Runs whether or not the window's content was drawn, as it closes what begin_framed_window
  // opened.
  frame::end_modal();
}

}  // namespace tolvarine::client::pdf_search
