/*
 * Draws the parts of the panel that belong to the selected bar: its heading with the erase button,
 * the playback row, the whole-bar confirmation and the panel's close button. The functions return
 * what was clicked and leave the action to the caller, except that the Prev Bar and Next Bar chips
 * change the session directly. Icons drawn by hand follow one pattern: reserve a widget, remember
 * its rectangle, paint it if visible, then add the hover text.
 */
#include "tolvarine/client/bar_fixer/inspector/bar_card.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <variant>

#include "tolvarine/client/bar_fixer/inspector/widgets.hpp"
#include "tolvarine/client/bar_fixer/note_buttons.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/buttons/repair_buttons.hpp"
#include "tolvarine/client/ui/icons/icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

using ui::PaletteRow;

constexpr char kSameIssueHover[] =
    "Tick this, then say the bar looks correct, and every other bar in doubt for the same reason is marked correct "
    "too. The card lists them, and Mark it in doubt again brings them all back.";

bool draft_is_slur(const core::BarFixerSession& session) {
  return session.draft_patch &&
         std::holds_alternative<core::patch_operation::InsertSlur>(session.draft_patch->operation);
}

// Moves the cursor so that an item `width` wide ends at the right edge of
// the line.
void to_right_end(float right, float width) {
  // On a crowded line the item stays where it is instead of moving left over its neighbours. With
  // right at 300 and a width of 28 the target is 272, but a cursor already at 280 stays at 280.
  ImGui::SameLine();
  ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), right - width));
}

}  // namespace

// There has to be something to erase: a selected note, an edit, or a draft that inserts a slur.
// While the printed bar is being compared, none of these count.
bool erase_enabled(const core::BarFixerSession& session) {
  return !session.comparing_printed && (session.selected_note || !session.edits.empty() || draft_is_slur(session));
}

bool play_note_enabled(const core::BarFixerSession& session) {
  if (session.comparing_printed) return false;
  // The last edit outranks the selected note: if it is a rest there is no pitch to play, even with
  // a note selected. Edits of a rest and then a note enable the button, a note and then a rest do
  // not.
  if (!session.edits.empty() && session.edits.back().rest) return false;
  return !session.edits.empty() || (session.selected_note && session.selected_note->has_head());
}

bool bar_card_header(toolkit::Context& context, const core::BarFixerSession& session) {
  if (!session.selected_bar) return false;
  const float right = ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x;
  ui::small_accent_label(context, "Bar " + std::to_string(session.selected_bar->bar));
  ImGui::SameLine();
  // Pages are counted from 0 and shown from 1, so page 0 reads Page 1. The bar number above is
  // shown as stored.
  ui::text_label(context, "Page " + std::to_string(session.selected_bar->page + 1), 12,
                 ui::palette(context, PaletteRow::MutedText));
  to_right_end(right, 28);
  return erase_button(context, erase_enabled(session)).clicked;
}

std::optional<std::string> change_remove_button(toolkit::Context& context, bool enabled, std::string_view patch_id) {
  if (remove_button(context, patch_id, enabled).clicked) return std::string(patch_id);
  return std::nullopt;
}

TransportRequests bar_transport_row(toolkit::Context& context, core::BarFixerSession& session, bool playing) {
  TransportRequests out;
  if (panel_chip(context, "Prev Bar", session.reach_previous_bar).clicked)
    session.reach_previous_bar = !session.reach_previous_bar;
  ImGui::SameLine();
  if (panel_chip(context, "Next Bar", session.reach_next_bar).clicked) session.reach_next_bar = !session.reach_next_bar;
  ImGui::SameLine();
  const char* tooltip = playing ? "Pause" : "Play";
  const ui::Response r = ui::add_widget("bar_play_pause", {22, 22}, ui::Sense::Click);
  // The rectangle is remembered under the label now shown, so its key changes between Play and
  // Pause.
  chrome::remember_button_rect(context, tooltip, r.rect);
  // The widget's own ID seeds the hash, so this animation keeps a state apart from those of other
  // widgets that also use the name hover.
  const float hover = ui::animate_bool(context, ImHashStr("hover", 0, r.id), r.hovered, 0.12f);
  ui::hand_cursor_if(r.hovered);
  if (r.visible && ui::painter_visible()) {
    // The brightness runs from 0.85 at rest to 1.0 when fully hovered; halfway through the
    // animation it is 0.925.
    const toolkit::Color accent = chrome::scaled_color(ui::palette(context, PaletteRow::Accent), 0.85f + 0.15f * hover);
    for (toolkit::Shape& s : play_pause_icon(r.rect, ui::faded(accent), playing)) context.paint(std::move(s));
  }
  ui::hover_text(context, r, tooltip);
  if (r.clicked) out.play_bar = true;
  ImGui::SameLine();
  // The fixed area reserves the same 40 by 22 whether or not the note can be played, so the row
  // does not shift.
  ImGui::BeginChild("play_note_area", {40, 22}, false, ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoBackground);
  if (play_note_button(context, play_note_enabled(session)).clicked) out.play_note = true;
  ImGui::EndChild();
  return out;
}

WholeBarRequests whole_bar_confirm(toolkit::Context& context, const std::optional<std::string>& same_issue_label,
                                   bool ticked) {
  WholeBarRequests out;
  const ui::Response confirm = panel_chip(context, "Whole bar looks correct", false);
  ui::hover_text(context, confirm,
                 "It plays with every note we can place and stops being marked as unverified, for you only.");
  if (confirm.clicked) out.confirm = true;
  // Without a label there is no issue to share with other bars, so only the confirm chip is drawn
  // and same_issue stays unset.
  if (!same_issue_label) return out;
  const std::string& label = *same_issue_label;
  // The 26 added to the text covers the circle and the gaps: the label starts 24 from the left,
  // which leaves 2 behind it.
  const ui::Response r = ui::add_widget("same issue checkmark", {ui::text_extent(label, 12).x + 26, 22},
                                        ui::Sense::Click);
  chrome::remember_button_rect(context, "same issue checkmark", r.rect);
  const float on = ui::animate_bool(context, ImHashStr("on", 0, r.id), ticked, 0.12f);
  ui::hand_cursor_if(r.hovered);
  if (r.visible && ui::painter_visible()) {
    const toolkit::Color accent = ui::palette(context, PaletteRow::Accent);
    // The centre is 10 from the left edge, so the circle of radius 8 spans 2 to 18 and stays clear
    // of the label at 24.
    const base::Point c{r.rect.left + 10, ui::center(r.rect).y};
    // The fill follows the animated value, while the border colour and the tick below switch at
    // once with ticked.
    context.paint({toolkit::CircleShape{c, 8, ui::faded(chrome::scaled_color(accent, on)), {}}});
    context.paint({toolkit::CircleShape{
        c, 8, {}, {1.25f, ui::faded(ticked ? accent : ui::palette(context, PaletteRow::Border))}}});
    if (ticked)
      for (toolkit::Shape& s :
           tick_icon({c.x - 5, c.y - 5, c.x + 5, c.y + 5}, ui::faded(ui::palette(context, PaletteRow::OnAccentText))))
        context.paint(std::move(s));
    const toolkit::Point text = ui::text_extent(label, 12);
    context.paint({toolkit::TextShape{{r.rect.left + 24, ui::center(r.rect).y - text.y / 2},
                                      label,
                                      12,
                                      ui::faded(ui::palette(context, PaletteRow::BodyText))}});
  }
  ui::wide_hover_text(context, r, kSameIssueHover);
  // The tick is not stored here. The request carries the wanted state, and the caller has to pass
  // it back as ticked on the next frame for it to show.
  if (r.clicked) out.same_issue = !ticked;
  return out;
}

bool close_repair_tools_button(toolkit::Context& context) {
  const ui::Response r = ui::round_icon_button(context, "close_repair_tools", ui::paint_cross_icon,
                                               ui::palette(context, PaletteRow::MutedText), 22);
  chrome::remember_button_rect(context, "close_repair_tools", r.rect);
  ui::hover_text(context, r, "Close Repair Tools");
  return r.clicked;
}

}  // namespace tolvarine::client::bar_fixer
