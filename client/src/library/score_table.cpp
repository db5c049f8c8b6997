/*
 * Draws the library's scores as a table and asks the question that comes before a removal.
 * score_list is the way in: it hands over to the card grid or the empty card where those apply,
 * else it draws a page of rows and, if more remain, a button that raises the page limit. Most
 * clicks are not carried out here but written into the caller's ActionSlot, where a later click in
 * the same frame replaces an earlier one. Info and the page limit change the screen state
 * directly.
 */
#include "tolvarine/client/library/score_table.hpp"

#include <imgui.h>

#include <algorithm>

#include "tolvarine/client/library/panel.hpp"
#include "tolvarine/client/library/pieces.hpp"
#include "tolvarine/client/library/score_info.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/texts.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/serif_label.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/library/helpers.hpp"

namespace tolvarine::client::library {
namespace cl = core::library;
namespace la = core::library::library_action;
using toolkit::Color;
using toolkit::Context;
using ui::PaletteRow;

namespace {

using ui::space;

// The buttons of a row: surface fill, strong text.
ui::ButtonStyle row_button_style(core::AppTheme theme) {
  // Spruce overrides both fill and stroke, so its block has to come after the general assignments.
  ui::ButtonStyle s;
  s.fill = ui::palette(theme == core::AppTheme::DarkRosewood ? PaletteRow::DeepPanel : PaletteRow::CardSurface, theme);
  s.text_color = ui::palette(PaletteRow::StrongText, theme);
  s.stroke_color = ui::palette(PaletteRow::Border, theme);
  if (theme == core::AppTheme::Spruce) {
    s.fill = toolkit::rgb(234, 219, 192);
    s.stroke_color = ui::palette(PaletteRow::StrongBorder, theme);
  }
  s.font_size = 13;
  return s;
}

}  // namespace

void score_list(Context& context, LibraryState& library, const std::vector<const cl::ScoreRecord*>& rows,
                ActionSlot& slot) {
  auto& screen = library.screen;
  if (screen.view == LibraryView::Cards) return score_grid(library, context, rows, slot);
  if (rows.empty()) return empty_state_card(context, no_scores_text(library));
  const std::uint64_t shown = shown_rows(rows.size(), screen.grid_limit);
  score_table_view(context, rows, shown, screen, slot);
  if (shown < rows.size()) {
    space(12);
    // The new limit counts from the rows shown, not from the old limit, and shows on the next
    // frame because this frame's table is already drawn. The button goes away once shown reaches
    // rows.size().
    if (secondary_pill(context, show_more_label(shown, rows.size()))) screen.grid_limit = shown + kGridPage;
  }
}

void score_table_view(Context& context, const std::vector<const cl::ScoreRecord*>& rows, std::uint64_t shown,
                      LibraryScreenState& screen, ActionSlot& slot) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const Color cell = ui::palette(PaletteRow::BodyText, theme);
  const Color head = ui::palette(PaletteRow::MutedText, theme);
  // Key, difficulty and time in the toolkit's own text colour.
  const Color plain = ui::theme_visuals(theme).static_widget.text;
  // The padding is pushed before BeginTable, so both ways out of the function must pop it.
  // EndTable belongs only to a BeginTable that returned true.
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(8, 4));
  if (!ImGui::BeginTable("library_score_table", 7, ImGuiTableFlags_SizingFixedFit)) {
    ImGui::PopStyleVar();
    return;
  }
  for (const char* h : {"Title", "Composer", "Key", "Rating", "Diff.", "Time", ""}) {
    ImGui::TableNextColumn();
    (void)ui::text_label(context, h, 11, head);
  }
  for (std::uint64_t i = 0; i < std::min<std::uint64_t>(shown, rows.size()); ++i) {
    const cl::ScoreRecord& s = *rows[i];
    // The button labels repeat from row to row; the row index keeps their ImGui ids apart.
    ImGui::PushID(static_cast<int>(i));
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    // Cut in reading order, so a right-to-left title keeps its start.
    const std::string cut = ui::truncate_to_width(s.title, 13, 260);
    const ui::DisplayText title = ui::bidi_display_text(cut);
    if (ui::text_label(context, title, 13, cell, 0, ui::Sense::Click).clicked) slot = la::OpenScore{s.id};
    ImGui::TableNextColumn();
    std::string composers;
    for (const auto& c : s.composers) composers += (composers.empty() ? "" : ", ") + c;
    (void)ui::text_label(context, ui::bidi_display_text(composers), 12, cell);
    ImGui::TableNextColumn();
    (void)ui::text_label(context, s.key_signature.value_or(""), 12, plain);
    ImGui::TableNextColumn();
    (void)rating_stars(context, s.rating, 10);
    // A difficulty of 0 leaves the cell blank, as an absent key or duration does.
    ImGui::TableNextColumn();
    (void)ui::text_label(context, s.difficulty == 0 ? "" : std::to_string(s.difficulty), 12, plain);
    ImGui::TableNextColumn();
    (void)ui::text_label(context, s.duration_seconds ? cl::format_duration_hms(*s.duration_seconds) : "", 12, plain);
    ImGui::TableNextColumn();
    score_row_actions(context, screen, s, slot);
    ImGui::PopID();
  }
  ImGui::EndTable();
  ImGui::PopStyleVar();
}

// Answers from results already found and does not probe the file itself. An unknown score is
// queued with its path and answered false, so its split button can appear on a later frame, once
// split_probe_results holds true for its id.
bool can_split_by_instrument(LibraryScreenState& screen, const cl::ScoreRecord& score) {
  if (score.missing) return false;
  if (const auto it = screen.split_probe_results.find(score.id); it != screen.split_probe_results.end())
    return it->second;
  auto& queue = screen.split_probe_queue;
  // The question is asked again for each drawn row on each frame, so a score still waiting must
  // not be queued twice.
  if (std::none_of(queue.begin(), queue.end(), [&](const auto& e) { return e.first == score.id; }))
    queue.emplace_back(score.id, score.file_path);
  return false;
}

void score_row_actions(Context& context, LibraryScreenState& screen, const cl::ScoreRecord& score, ActionSlot& slot) {
  LibraryChoices& ch = screen.choices;
  const ui::ButtonStyle style = row_button_style(ui::effective_app_theme(context));
  if (styled_button(context, "Info", style).clicked) screen.score_inspector = inspect_score(score);
  if (ch.room_copy_available && !score.missing) {
    ImGui::SameLine(0, 8);
    if (styled_button(context, "Copy to Room", style).clicked) slot = la::CopyToRoom{score.id};
  }
  if (can_split_by_instrument(screen, score)) {
    ImGui::SameLine(0, 8);
    if (styled_button(context, "Split by Instrument", style).clicked) slot = la::SplitByInstrument{score.id};
  }
}

void removal_confirmation_row(Context& context, const cl::ScoreRecord& score, Color text_color, ActionSlot& slot,
                              std::optional<std::string>& pending) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const float width = std::max(200.0f, ImGui::GetContentRegionAvail().x);
  const std::string title(ui::bidi_display_text(score.title).view());
  const std::string question = "Remove \u201c" + title +
                               "\u201d from library? Annotations and local files on disk will not be deleted.";
  // One wrapped row: the buttons follow a question of one line where they
  // fit beside it, else they start the next line.
  const ui::FontSelection serif = ui::serif_font(context, 13);
  const ui::TextLines lines = ui::wrap_text(question, 13, width, serif.font);
  (void)ui::serif_text_label(context, question, 13, text_color, width);
  // The 8 is the gap between the two buttons. With a width of 600, a one-line question 380 wide
  // and buttons of 190 in total, 380 + 8 + 190 = 578 fits and they share the line; a question 420
  // wide would need 618 and sends them below.
  const float buttons = button_width("Confirm Delete", 14) + 8 + pill_width("Cancel");
  if (lines.lines.size() == 1 && lines.extent.x + 8 + buttons <= width) ImGui::SameLine(0, 8);
  else space(8);
  // The id removed is the one in pending, not score.id, and without one the click does nothing. It
  // is copied into the slot before pending is cleared.
  if (styled_button(context, "Confirm Delete", danger_style(theme)).clicked && pending) {
    slot = la::RemoveScore{*pending};
    pending.reset();
  }
  ImGui::SameLine(0, 8);
  if (secondary_pill(context, "Cancel")) pending.reset();
}

}  // namespace tolvarine::client::library
