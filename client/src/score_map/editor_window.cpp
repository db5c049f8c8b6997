/*
 * Runs the two modals of the part map: the progress of a running analysis and, when no job is
 * present, the editor. part_map_window chooses between them each frame, gathers the page's size
 * and image into a view and acts on the outcome that show_editor returns. The drawing code reports
 * closing, saving and removing as a value, so the editor is destroyed only after the frame has
 * finished drawing with it. Edits, undo and redo do change the editor while the modal is drawn.
 */
#include "tolvarine/client/score_map/editor_window.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/score_map/assign_panel.hpp"
#include "tolvarine/client/score_map/score_map.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::score_map {
namespace {

using base::Point;
using toolkit::Color;
using ui::PaletteRow;

constexpr float kProgressWidth = 360;
constexpr float kProgressBarWidth = 340;

using ui::space;

// A text item whose top-left is the cursor.
void text_item(toolkit::Context& context, std::string_view text, float size, Color color) {
  (void)ui::text_label(context, text, size, color);
}

// The "Experimental Feature" badge with its hover text.
void experimental_badge(toolkit::Context& context, core::AppTheme theme) {
  (void)ui::themed_text_block(context, "Experimental Feature", ui::palette(PaletteRow::Accent, theme));
  ui::wide_hover_text(context, ui::last_item_response(), kExperimentalHover);
}

// The header row; true when its close button was clicked.
bool header_row(toolkit::Context& context, float width, core::AppTheme theme) {
  // The row is 34 points high and its parts are centred in it by hand: a title 20 points high
  // starts 7 below the top.
  const float left = ImGui::GetCursorPosX();
  const float top = ImGui::GetCursorPosY();
  const Point title = ui::text_extent("Part Map", 17);
  ImGui::SetCursorPosY(top + (34 - title.y) / 2);
  text_item(context, "Part Map", 17, ui::palette(PaletteRow::StrongText, theme));
  ImGui::SameLine(0, 10);
  ImGui::SetCursorPosY(top + (34 - 17) / 2);
  experimental_badge(context, theme);
  ImGui::SameLine(0, 0);
  // The preceding SameLine leaves the cursor at the badge's right edge, so the max keeps the cross
  // from covering the badge when the window is narrow.
  ImGui::SetCursorPos(ImVec2(std::max(left + width - 34, ImGui::GetCursorPosX()), top));
  return ui::close_cross_button(context, "##score_map_close").clicked;
}

// Writes `outcome` only on a click, so a close already reported by the header is kept otherwise.
void footer_row(toolkit::Context& context, score_map::ScoreMapEditor& editor, const ScoreMapEditorView& view,
                float width, core::AppTheme theme, ScoreMapEditorOutcome& outcome) {
  const ui::ButtonStyle secondary = about::secondary_button_style(theme);
  const float left = ImGui::GetCursorPosX();
  const float top = ImGui::GetCursorPosY();
  // Centres buttons of 34 points in a row of 44, 5 below its top. It is set again after each
  // SameLine, because that call moves the cursor's height as well.
  const float middle = top + (44 - 34) / 2.0f;
  ImGui::SetCursorPosY(middle);
  // Takes effect at once, but the panel above has already been drawn, so the earlier map shows
  // there from the next frame.
  if (score_map_button(context, "Undo", secondary, !editor.undo.empty()).clicked) (void)score_map::undo_edit(editor);
  ImGui::SameLine(0, 8);
  ImGui::SetCursorPosY(middle);
  if (score_map_button(context, "Redo", secondary, !editor.redo.empty()).clicked) (void)score_map::redo_edit(editor);
  if (view.has_stored_map) {
    ImGui::SameLine(0, 8);
    ImGui::SetCursorPosY(middle);
    if (score_map_button(context, "Remove Part Map", score_map_danger_style(theme)).clicked)
      outcome = ScoreMapEditorOutcome::RemoveMap;
  }
  ImGui::SameLine(0, 8);
  // Right-aligned: "Cancel", 8 points, the accent pill.
  const float pad = ImGui::GetStyle().FramePadding.x;
  // These widths have to agree with what the two buttons take up, or the right edge will not line
  // up. For a row of 600, a pill of 150 and a "Cancel" of 70, the buttons start at left + 372. The
  // max below keeps them clear of the buttons on the left.
  const float cancel_width = ui::text_extent("Cancel", secondary.font_size).x + 2 * pad;
  const float save_width = ui::text_extent("Save Part Map", 16).x + 2 * 24;
  ImGui::SetCursorPos(ImVec2(std::max(left + width - save_width - 8 - cancel_width, ImGui::GetCursorPosX()), middle));
  if (score_map_button(context, "Cancel", secondary).clicked) outcome = ScoreMapEditorOutcome::Close;
  ImGui::SameLine(0, 8);
  ImGui::SetCursorPosY(top);
  // Asked after Undo and Redo have run, so undoing the only edit of a stored map disables the pill
  // in the same frame.
  const bool may_save = score_map::editor_may_save(editor);
  ImGui::BeginDisabled(!may_save);
  const ui::Response save = ui::large_glow_pill(context, "Save Part Map");
  ImGui::EndDisabled();
  if (save.clicked && may_save) outcome = ScoreMapEditorOutcome::Save;
}

}  // namespace

// The page and its stepper form one group, so that SameLine sets the panel beside both; without it
// the panel would line up with the stepper alone.
void panel_body(toolkit::Context& context, score_map::ScoreMapEditor& editor, const ScoreMapEditorView& view) {
  ImGui::BeginGroup();
  score_map_page_view(context, editor, view);
  space(8);
  page_stepper(context, editor);
  ImGui::EndGroup();
  ImGui::SameLine(0, 16);
  ImGui::BeginGroup();
  ImGui::PushItemWidth(kScoreMapPanelWidth);
  assign_instruments(context, editor);
  ImGui::PopItemWidth();
  ImGui::EndGroup();
}

ScoreMapEditorOutcome show_editor(toolkit::Context& context, score_map::ScoreMapEditor& editor,
                                  const ScoreMapEditorView& view) {
  frame::show_shield(context, std::string(kScoreMapEditorId) + "_shield");
  // Escape leaves before the modal is drawn, so no click in this frame can still edit the map or
  // change the outcome.
  if (toolkit::key_pressed(context, toolkit::Key::Escape)) return ScoreMapEditorOutcome::Close;
  const core::AppTheme theme = ui::effective_app_theme(context);
  ScoreMapEditorOutcome outcome = ScoreMapEditorOutcome::KeepOpen;
  if (frame::begin_modal(context, kScoreMapEditorId, theme)) {
    // With no spacing from ImGui, the vertical gaps are exactly those asked for with space().
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    const Point page = score_map_page_size(view.page_width, view.page_height);
    // The page column is at least 308 points wide, so a narrow page of 250 still counts as 308.
    // The 16 is the gap that panel_body puts between its groups and has to match it.
    const float width = std::max(page.x, 44 * 2 + 220.0f) + 16 + kScoreMapPanelWidth;
    if (header_row(context, width, theme)) outcome = ScoreMapEditorOutcome::Close;
    text_item(context, "Drag the lines to fit each instrument's staves. Click a band to change whose it is.", 12,
              ui::palette(PaletteRow::MutedText, theme));
    space(12);
    (void)ui::hairline_separator(context);
    space(12);
    panel_body(context, editor, view);
    if (editor.message) {
      space(8);
      text_item(context, *editor.message, 12, ui::palette(PaletteRow::Red, theme));
    }
    space(12);
    (void)ui::hairline_separator(context);
    space(12);
    footer_row(context, editor, view, width, theme, outcome);
    ImGui::PopStyleVar();
  }
  // Called whether or not begin_modal returned true.
  frame::end_modal();
  // The modal is raised above everything each frame: the lists its
  // dropdowns opened go back above it, so that they take the pointer.
  for (const ImGuiPopupData& popup : GImGui->OpenPopupStack)
    if (popup.Window) ImGui::BringWindowToDisplayFront(popup.Window);
  return outcome;
}

// Sets `cancel` on a click and does not clear it, so the caller has to start it at false.
void progress_content(toolkit::Context& context, std::uint32_t pages_done, std::uint32_t pages_total, bool& cancel) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
  // An item without height that holds the modal to its full width whatever the length of the
  // texts.
  ImGui::Dummy(ImVec2(kProgressWidth, 0));
  const float top = ImGui::GetCursorPosY();
  text_item(context, "Splitting by Instrument", 17, ui::palette(PaletteRow::StrongText, theme));
  ImGui::SameLine(0, 10);
  ImGui::SetCursorPosY(top + 2);
  experimental_badge(context, theme);
  space(12);
  text_item(context, score_map::score_reading_progress_text(pages_done, pages_total), 13,
            ui::palette(PaletteRow::BodyText, theme));
  space(8);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(kProgressBarWidth, 6));
  // A total of 0 gives an empty bar instead of a division by zero, and the min keeps the fill
  // inside its track. With 3 of 12 pages done the fill is 0.25, or 85 of the 340 points.
  const float filled = pages_total == 0 ? 0.0f : std::min(1.0f, static_cast<float>(pages_done) / pages_total);
  if (ui::painter_visible()) {
    context.paint({toolkit::RectShape{
        {at.x, at.y, at.x + kProgressBarWidth, at.y + 6}, {3, 3, 3, 3}, ui::palette(PaletteRow::Border, theme), {}}});
    if (filled > 0)
      context.paint({toolkit::RectShape{{at.x, at.y, at.x + kProgressBarWidth * filled, at.y + 6},
                                        {3, 3, 3, 3},
                                        ui::palette(PaletteRow::Accent, theme),
                                        {}}});
  }
  space(12);
  (void)ui::text_label(context, "Finding staves, systems and instrument names. Nothing on the score changes.", 11.5f,
                       ui::palette(PaletteRow::MutedText, theme), kProgressWidth);
  space(12);
  const ui::ButtonStyle secondary = about::secondary_button_style(theme);
  const float width = ui::text_extent("Cancel", secondary.font_size).x + 2 * ImGui::GetStyle().FramePadding.x;
  // Moves the button right until its edge meets the content's, using the width just worked out
  // from its text and padding.
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + kProgressWidth - width);
  if (score_map_button(context, "Cancel", secondary).clicked) cancel = true;
  ImGui::PopStyleVar();
}

// Tests the same two things that part_map_window draws for, so a new modal there needs a condition
// here too.
bool part_map_open(const app::AppState& state) {
  const auto& score_map = app::record_of<score_map::ScoreMapRecord>(state);
  return score_map.job || score_map.editor;
}

void part_map_window(app::AppState& state, toolkit::Context& context) {
  auto& r = app::record_of<score_map::ScoreMapRecord>(state);
  // A job comes before the editor: while one exists, the editor is neither drawn nor checked.
  if (r.job) {
    bool cancel = false;
    frame::show_shield(context, std::string(kScoreMapProgressId) + "_shield");
    if (frame::begin_modal(context, kScoreMapProgressId, ui::effective_app_theme(context))) {
      const auto& progress = r.job->progress;
      // Relaxed loads are enough, because the counts are only shown. The two may come from
      // slightly different moments, and nothing else may be concluded from them about the job's
      // results.
      progress_content(context, progress.pages_done->load(std::memory_order_relaxed),
                       progress.page_count->load(std::memory_order_relaxed), cancel);
    }
    frame::end_modal();
    // Comes after the modal has ended and the job's progress has been read for the last time in
    // this frame.
    if (cancel || toolkit::key_pressed(context, toolkit::Key::Escape)) score_map::cancel_analysis(state);
    return;
  }
  if (!r.editor) return;
  // Closes the editor and drops its unsaved edits when the state may no longer be written or the
  // open PDF is not the one the editor was opened for. Having no fingerprint counts as a mismatch.
  if (!score_map::may_write(state) || !score_map::open_pdf_fingerprint(state) ||
      score_map::open_pdf_fingerprint(state) != r.editor_pdf) {
    r.editor.reset();
    return;
  }
  const auto& d = app::record_of<app::DocumentRecord>(state);
  const std::uint32_t page = r.editor->page;
  ScoreMapEditorView view;
  // The view keeps its default size if the page lies beyond the document's pages.
  if (page < d.page_sizes.size()) std::tie(view.page_width, view.page_height) = d.page_sizes[page];
  // The board's texture once the page's image has replaced its 1 by 1
  // placeholder.
  if (page < app::record_of<records::BoardRecord>(state).page_textures.size()) {
    const auto& texture = app::record_of<records::BoardRecord>(state).page_textures[page];
    if (texture && (texture.width() > 1 || texture.height() > 1)) view.page_image = texture.id();
  }
  view.has_stored_map = app::record_of<records::BoardRecord>(state).score_map.has_value();
  switch (show_editor(context, *r.editor, view)) {
    case ScoreMapEditorOutcome::KeepOpen: return;
    case ScoreMapEditorOutcome::Close: r.editor.reset(); return;
    case ScoreMapEditorOutcome::RemoveMap:
      r.editor.reset();
      (void)score_map::write_score_map(state, nullptr);
      return;
    case ScoreMapEditorOutcome::Save: {
      // Moved out before the reset, which destroys the editor that owns the map. The status text
      // appears only when the write reports success.
      const core::ScoreMap map = std::move(r.editor->map);
      r.editor.reset();
      if (score_map::write_score_map(state, &map))
        app::set_status_text(state, "Part map saved. Pick a part from the Part pill.");
      return;
    }
  }
}

}  // namespace tolvarine::client::score_map
