/*
 * Draws the panel for creating a room: a heading, a card for the library, a card for opening a PDF
 * and a "Not now" button. It is laid out and tested for clicks anew on each call, and a click
 * comes back as a code in outcome. Without a click outcome keeps its value, so the caller has to
 * set it beforehand. The cards take their icon as a painter function that receives a box and a
 * colour.
 */
#include "tolvarine/client/rooms/create_room_panel.hpp"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::rooms {
using toolkit::Color;
using toolkit::Context;
using toolkit::Rect;
using ui::PaletteRow;

namespace {

constexpr float kCardHeight = 64;

// The item of this width centred in the row.
void centre_next(float width) {
  const float available = ImGui::GetContentRegionAvail().x;
  // An item wider than the row stays at the cursor, since centring it would push it out to the
  // left.
  if (available > width) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (available - width) / 2);
}

void centred_label(Context& context, std::string_view text, float size, Color color, float wrap = 0) {
  // Wrapped text counts as wide as its wrap width, so a label wrapped at the full row width is not
  // shifted.
  const float width = wrap > 0 ? wrap : ui::text_extent(text, size).x;
  centre_next(width);
  (void)ui::text_label(context, text, size, color, wrap);
}

}  // namespace

bool create_room_choice_card(Context& context, int index, const IconPainter& icon, std::string_view title,
                             std::string_view subtitle, bool enabled, bool highlighted) {
  // At least 1, so a row with no space left does not ask for a widget of zero or negative width.
  const float width = std::max(1.0f, ImGui::GetContentRegionAvail().x);
  // The index is part of the widget's id, so cards shown together need different ones.
  const ui::Response r = ui::add_widget("create_room_choice_" + std::to_string(index), {width, kCardHeight},
                                        enabled ? ui::Sense::Click : ui::Sense::Hover);
  const bool hovered = enabled && r.hovered;
  ui::hand_cursor_if(hovered);
  // Only the painting depends on visibility. The widget above has already taken its place in the
  // layout, and its click is still returned.
  if (ui::painter_visible()) {
    const Color accent = ui::palette(context, PaletteRow::Accent);
    const Color fill = highlighted ? ui::with_alpha(accent, 24) : ui::palette(context, PaletteRow::Panel);
    // Highlighting wins over hovering, so a highlighted card keeps its accent stroke under the
    // pointer.
    const toolkit::Stroke stroke = highlighted ? toolkit::Stroke{1.5f, accent}
                                   : hovered   ? toolkit::Stroke{1, ui::palette(context, PaletteRow::AccentHover)}
                                               : toolkit::Stroke{1, ui::palette(context, PaletteRow::Border)};
    context.paint({toolkit::RectShape{r.rect, {10, 10, 10, 10}, fill, stroke}});
    const Color title_color = ui::palette(context, enabled ? PaletteRow::StrongText : PaletteRow::FaintText);
    const Color subtitle_color = ui::palette(context, enabled ? PaletteRow::MutedText : PaletteRow::FaintText);
    const float mid = (r.rect.top + r.rect.bottom) / 2;
    // The icon gets a box of 24 by 24 around the middle: on a card from 100 to 164, mid is 132 and
    // the box runs from 120 to 144.
    if (icon) icon(context, {r.rect.left + 16, mid - 12, r.rect.left + 40, mid + 12}, enabled ? accent : title_color);
    // The icon ends at 40, which leaves a gap of 16 before the text.
    const float text_left = r.rect.left + 56;
    const toolkit::Point title_extent = ui::text_extent(title, 14);
    // The title ends 1 above the middle and the subtitle starts 2 below it, so the pair stays
    // centred whatever the height of the title's font.
    context.paint({toolkit::TextShape{{text_left, mid - title_extent.y - 1}, std::string(title), 14, title_color}});
    context.paint({toolkit::TextShape{{text_left, mid + 2}, std::string(subtitle), 12, subtitle_color}});
  }
  return enabled && r.clicked;
}

void not_now_button(Context& context, Color color, std::uint8_t& outcome) {
  const ui::ButtonStyle plain{{0, 0, 0, 0}, color, {0, 0, 0, 0}, 14, false};
  // Writes only on a click, so a choice already made by one of the cards is not overwritten.
  if (ui::TextButton{"Not now", plain, 8, {}}.show(context).clicked) outcome = kNotNow;
}

void paint_library_choice_icon(Context& context, Rect rect, Color color) {
  // Three books on a shelf, the last one leaning.
  const toolkit::Stroke line{1.25f, color};
  const float base = rect.bottom - 2;
  for (int i = 0; i < 2; ++i) {
    // Books are 5 wide and start 6 apart: in a box starting at 0 they cover 2 to 7 and 8 to 13.
    const float left = rect.left + 2 + 6.0f * static_cast<float>(i);
    context.paint({toolkit::RectShape{{left, rect.top + 4, left + 5, base}, {1, 1, 1, 1}, {}, line}});
  }
  // Clears the second book, which ends at 13. The top edge is shifted 4.5 to the right of the
  // bottom one to make the lean, and reaches 24, the full width of the card's icon box.
  const float x = rect.left + 15;
  context.paint({toolkit::PathShape{
      {{x, base}, {x + 4.5f, base}, {x + 9, rect.top + 6}, {x + 4.5f, rect.top + 5}}, true, {}, line}});
  context.paint({toolkit::LineShape{{rect.left, base}, {rect.right, base}, line}});
}

void paint_pdf_choice_icon(Context& context, Rect rect, Color color) {
  // A page with its corner folded and "PDF" across it.
  const toolkit::Stroke line{1.25f, color};
  const float left = rect.left + 4, right = rect.right - 4, fold = 6;
  // Five corners instead of four, because the fold cuts off the top right one with a slanted edge.
  context.paint({toolkit::PathShape{{{left, rect.top + 1},
                                     {right - fold, rect.top + 1},
                                     {right, rect.top + 1 + fold},
                                     {right, rect.bottom - 1},
                                     {left, rect.bottom - 1}},
                                    true,
                                    {},
                                    line}});
  // Left open because the slanted side of the flap is already part of the outline above.
  context.paint({toolkit::PathShape{
      {{right - fold, rect.top + 1}, {right - fold, rect.top + 1 + fold}, {right, rect.top + 1 + fold}},
      false,
      {},
      line}});
  const toolkit::Point extent = ui::text_extent("PDF", 7);
  // Centred across the box, with the bottom of the text 3 above the lower edge of the page.
  context.paint(
      {toolkit::TextShape{{(rect.left + rect.right - extent.x) / 2, rect.bottom - 4 - extent.y}, "PDF", 7, color}});
}

std::string_view room_scores_text(RoomScores scores) {
  switch (scores) {
    case RoomScores::EmptyLibrary: return "Your library is empty \u2014 open a PDF to start.";
    case RoomScores::OnlySamples: return "Only sample scores here \u2014 open a PDF of your own.";
    case RoomScores::FilesMissing: return "Your scores' files are missing \u2014 open a PDF.";
    // Leaves the switch for the return below, which also answers for a value outside the
    // enumeration.
    case RoomScores::Some: break;
  }
  return "Choose a score you have already added.";
}

void create_room_panel(Context& context, Color text_color, RoomScores scores, std::uint8_t& outcome) {
  // Without usable scores the library card is disabled and the PDF card highlighted. The PDF card
  // is enabled either way, so there is always one to choose.
  const bool library_has_scores = scores == RoomScores::Some;
  const float width = std::max(1.0f, ImGui::GetContentRegionAvail().x);
  centre_next(ui::text_extent("Host", 11).x);
  (void)ui::small_accent_label(context, "Host");
  ui::space(4);
  centred_label(context, "Create a room", 22, ui::palette(context, PaletteRow::StrongText));
  ui::space(8);
  centred_label(context,
                "A room is made from a PDF score. Open one and Tolvarine creates the room, so everyone you invite "
                "sees the same pages and marks them up together, live.",
                13, text_color, width);
  ui::space(16);
  if (create_room_choice_card(context, 0, paint_library_choice_icon, "Pick from Local Library",
                              room_scores_text(scores), library_has_scores, false))
    outcome = kPickFromLibrary;
  ui::space(12);
  if (create_room_choice_card(context, 1, paint_pdf_choice_icon, "Open a PDF File", "Browse this computer for a score.",
                              true, !library_has_scores))
    outcome = kOpenPdfFile;
  ui::space(16);
  // "Not now" at the right end of the last row.
  const float button = ui::text_extent("Not now", 14).x + 2 * ImGui::GetStyle().FramePadding.x;
  // In a panel narrower than the button the shift is 0 and not negative.
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, width - button));
  not_now_button(context, text_color, outcome);
}

}  // namespace tolvarine::client::rooms
