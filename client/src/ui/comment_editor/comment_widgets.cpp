/*
 * Draws the small controls around comments: a private badge, a pair of text buttons for an author,
 * and the dropdown that picks the sort order. The dropdown's button toggles a popup, the popup
 * runs comments_sort_options as its content, and a picked order is written back to the caller's
 * variable. Functions that offer a choice only report it, for the frame of the click. Arrows,
 * check mark and crosshair are built from plain lines and circles.
 */
#include "tolvarine/client/ui/comment_editor/comment_widgets.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>

#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/chevron.hpp"
#include "tolvarine/client/ui/widgets/wrappers.hpp"

namespace tolvarine::client::ui {
using core::CommentSortOrder;
using toolkit::Color;
using toolkit::Context;
using toolkit::Point;

namespace {

// The danger colour of the author menu's second button, by theme.
constexpr std::array<Color, kThemeCount> kDanger{
    {{214, 106, 84, 255}, {192, 50, 34, 255}, {184, 46, 30, 255}, {184, 46, 30, 255}, {204, 52, 52, 255}}};
// The check mark has this one colour in all themes, unlike the palette colours around it.
constexpr Color kCheck{210, 160, 92, 255};

void line(Context& context, Point a, Point b, float width, Color color) {
  context.paint({toolkit::LineShape{a, b, {width, color}}});
}

// An arrow along x from `from_y` to `to_y`, its barbs `barb` to each side
// reaching `back` from the tip.
void arrow(Context& context, float x, float from_y, float to_y, float barb, float back, float width, Color color) {
  line(context, {x, from_y}, {x, to_y}, width, color);
  // Screen y grows downward. An arrow from 10 to 19 points down, so dir is -1 and its barbs start
  // above the tip, at 19 - back.
  const float dir = to_y < from_y ? 1.0f : -1.0f;  // from the tip back along the shaft
  line(context, {x - barb, to_y + dir * back}, {x, to_y}, width, color);
  line(context, {x + barb, to_y + dir * back}, {x, to_y}, width, color);
}

}  // namespace

Response private_badge(Context& context, std::string_view label) {
  const Point text = text_extent(label, 10);
  // The box is 10 wider and 2 higher than the text, which the offsets of 5 and 1 below then
  // centre. The key contains the label, so two badges with the same label in one id scope would
  // share it.
  Response r = add_widget(std::string("private_badge_") + std::string(label), {text.x + 10, text.y + 2}, Sense::Hover);
  if (!r.visible || !painter_visible()) return r;
  context.paint({toolkit::RectShape{r.rect, {4, 4, 4, 4}, kPrivateBadgeFill, {}}});
  paint_text(context, {r.rect.left + 5, r.rect.top + 1}, label, 10, kPrivateBadgeText);
  return r;
}

// Reports the clicked entry and carries nothing out. The caller's author_blocked decides both the
// wording of the second button and the choice it returns, so the two cannot disagree.
std::optional<AuthorMenuChoice> comment_author_menu(Context& context, bool author_blocked) {
  const core::AppTheme theme = effective_app_theme(context);
  std::optional<AuthorMenuChoice> choice;
  if (text_label(context, "Report", 11, palette(PaletteRow::MutedText, theme), 0, Sense::Click).clicked)
    choice = AuthorMenuChoice::Report;
  ImGui::SameLine();
  if (text_label(context, author_blocked ? "Unblock" : "Block", 11, kDanger[theme_index(theme)], 0, Sense::Click)
          .clicked)
    choice = author_blocked ? AuthorMenuChoice::Unblock : AuthorMenuChoice::Block;
  return choice;
}

// Returns the clicked order, or nothing in a frame without a click. A click on the current order
// is returned as well.
std::optional<CommentSortOrder> comments_sort_options(Context& context, CommentSortOrder current, float width) {
  const core::AppTheme theme = effective_app_theme(context);
  auto row = [theme](PaletteRow r) { return palette(r, theme); };
  std::optional<CommentSortOrder> chosen;
  // Holds for the rows only and is popped after the loop. The loop skips rows with continue and
  // never returns early, so the pop is always reached.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 2));
  for (const CommentSortOrder order :
       {CommentSortOrder::Newest, CommentSortOrder::Oldest, CommentSortOrder::Position}) {
    const std::string_view label = core::comment_sort_order_label(order);
    const Response r = add_widget(std::string("sort_option_") + std::string(label), {width, 26}, Sense::Click);
    hand_cursor_if(r.hovered);
    // Recorded before the visibility test, so a click counts even if the row is not painted.
    if (r.clicked) chosen = order;
    if (!r.visible || !painter_visible()) continue;
    const bool selected = order == current;
    const Color fill = selected ? row(PaletteRow::AccentTint) : r.hovered ? row(PaletteRow::Panel) : Color{};
    if (fill.a) context.paint({toolkit::RectShape{r.rect, {5, 5, 5, 5}, fill, {}}});
    const Color text = selected    ? row(PaletteRow::Accent)
                       : r.hovered ? row(PaletteRow::StrongText)
                                   : row(PaletteRow::BodyText);
    const float cx = r.rect.left + 12, cy = (r.rect.top + r.rect.bottom) / 2;
    // Newest gets an arrow pointing down, Oldest one pointing up, and Position a small circle with
    // a cross through it.
    if (order == CommentSortOrder::Newest) arrow(context, cx, cy - 4.5f, cy + 4.5f, 2.5f, 2.5f, 1.3f, text);
    else if (order == CommentSortOrder::Oldest) arrow(context, cx, cy + 4.5f, cy - 4.5f, 2.5f, 2.5f, 1.3f, text);
    else {
      context.paint({toolkit::CircleShape{{cx, cy}, 3.5f, {}, {1.2f, text}}});
      line(context, {cx - 5, cy}, {cx + 5, cy}, 1.2f, text);
      line(context, {cx, cy - 5}, {cx, cy + 5}, 1.2f, text);
    }
    const Point extent = text_extent(label, 12);
    paint_text(context, {r.rect.left + 24, cy - extent.y / 2}, label, 12, text);
    if (selected) {
      const float x = r.rect.right - 14;
      // The short stroke runs down to the right and the long one up from the same point, ending 9
      // short of the row's right edge.
      line(context, {x - 4, cy}, {x - 1, cy + 3}, 1.6f, kCheck);
      line(context, {x - 1, cy + 3}, {x + 5, cy - 4}, 1.6f, kCheck);
    }
  }
  ImGui::PopStyleVar();
  return chosen;
}

// Returns true only in the frame in which a row was clicked, after writing the order; that
// includes a click on the order already set.
bool comments_sort_dropdown(Context& context, CommentSortOrder& order) {
  const core::AppTheme theme = effective_app_theme(context);
  auto row = [theme](PaletteRow r) { return palette(r, theme); };
  // The same id serves the open test, the toggle and the popover, so all three have to run in the
  // same id scope.
  const unsigned popup_id = ImGui::GetID(kCommentsSortPopupId);
  // Read before the click is handled, so the button is painted in the state the frame began with
  // and changes its look in the next one.
  const bool was_open = ImGui::IsPopupOpen(popup_id, ImGuiPopupFlags_None);
  // The width is kept at 1 or more, even where no room is left.
  Response button = add_widget("comments_sort_dropdown", {std::max(ImGui::GetContentRegionAvail().x, 1.0f), 26},
                               Sense::Click);
  sense_beside_popup(button);
  hand_cursor_if(button.hovered);
  const bool open = toggle_popup_on_click(context, popup_id, button);
  if (button.visible && painter_visible()) {
    const bool lit = was_open || button.hovered;
    const toolkit::Rect& b = button.rect;
    const Color fill = was_open         ? row(PaletteRow::CardSurface)
                       : button.hovered ? row(PaletteRow::Panel)
                                        : row(PaletteRow::DeepPanel);
    context.paint({toolkit::RectShape{b, {6, 6, 6, 6}, fill, {1, row(lit ? PaletteRow::Accent : PaletteRow::Border)}}});
    const Color accent = row(PaletteRow::Accent);
    const float x0 = b.left, cy = (b.top + b.bottom) / 2;
    arrow(context, x0 + 7.5f, cy + 4.5f, cy - 4.5f, 2, 2.5f, 1.2f, accent);
    arrow(context, x0 + 12.5f, cy - 4.5f, cy + 4.5f, 2, 2.5f, 1.2f, accent);
    const Point caption = text_extent("Sort:", 11.5f);
    paint_text(context, {x0 + 20, cy - caption.y / 2}, "Sort:", 11.5f, row(PaletteRow::MutedText));
    const std::string_view label = core::comment_sort_order_label(order);
    const Point value = text_extent(label, 12);
    paint_text(context, {x0 + 20 + caption.x + 4, cy - value.y / 2}, label, 12,
               lit ? accent : row(PaletteRow::StrongText));
    ui::paint_chevron(context, {b.right - 10, cy}, was_open, accent);
  }
  if (!open) return false;
  // The rows are narrower than the button by 12 on each side: a button of 200 gives rows of 176.
  const float inner = std::max(button.rect.width() - 2 * 12, 1.0f);
  const auto chosen = themed_popover_below(context, popup_id, button,
                                           [&] { return comments_sort_options(context, order, inner); });
  // There are two levels of optional: the outer comes from the popover, and the inner from
  // comments_sort_options, which is empty when no row was clicked.
  if (!chosen || !*chosen) return false;
  // The click on the row has closed the list already.
  order = **chosen;
  // The button above was painted with the old order, so another frame is needed to show the new
  // one.
  context.request_repaint();
  return true;
}

}  // namespace tolvarine::client::ui
