/*
 * Shows the card that asks what was wrong with a bar and turns the answers into changes.
 * bar_feedback_dialog only draws: it reads the dialog's state and writes the user's wishes into
 * FeedbackRequests. bar_feedback_window owns the effects, applying the wishes once the window has
 * ended, with closing first and sending last. The typed note and the chosen issues live in the
 * verdicts record between frames, while the picture choice is a saved setting.
 */
#include <imgui.h>

#include <algorithm>
#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/audition/verdicts.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/library_widgets.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::audition {
namespace {

namespace au = core::audition;
using toolkit::Color;
using ui::PaletteRow;

constexpr float kBodyWidth = 300;

using ui::space;

frame::ModalFrameStyle card_style(core::AppTheme theme) {
  struct Row {
    Color fill, outline;
    float blur;
    Color shadow;
  };
  // The rows must stand in the order of ui::theme_index, which picks among them without a bounds
  // check.
  static constexpr Row kRows[] = {
      {{25, 23, 21, 245}, {110, 89, 24, 60}, 24, {0, 0, 0, 150}},   // DarkRosewood
      {{253, 253, 253, 250}, {41, 41, 43, 60}, 20, {0, 0, 0, 50}},  // IvoryWhite
      {{248, 243, 235, 250}, {75, 40, 7, 60}, 20, {0, 0, 0, 50}},   // SonataGold
      {{248, 243, 234, 250}, {75, 40, 7, 60}, 20, {0, 0, 0, 50}},   // Spruce
      {{246, 249, 253, 250}, {9, 51, 101, 60}, 20, {0, 0, 0, 50}},  // Nocturn
  };
  const Row& row = kRows[ui::theme_index(theme)];
  frame::ModalFrameStyle style;
  style.margin_x = 16;
  style.margin_y = 14;
  style.rounding = 12;
  style.shadow_offset = {0, 8};
  style.shadow_blur = row.blur;
  style.shadow = row.shadow;
  style.stroke = row.outline;
  style.stroke_width = 1;
  style.fill = row.fill;
  return style;
}

// The first `limit` characters of a text.
std::string first_chars(std::string_view text, std::size_t limit) {
  std::size_t count = 0;
  // Counts characters and not bytes: UTF-8 continuation bytes have the top bits 10 and are
  // skipped, so no character is cut in half. For "né!" and a limit of 2, n and é are counted, and
  // the cut falls before the "!", after 3 bytes.
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == limit) return std::string(text.substr(0, i));
  return std::string(text);
}

}  // namespace

void bar_feedback_dialog(toolkit::Context& context, const BarFeedbackDialog& dialog, std::string_view detected_text,
                         bool picture, FeedbackRequests& requests) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const Color title = ui::palette(PaletteRow::StrongText, theme);
  const Color secondary = ui::palette(PaletteRow::MutedText, theme);
  // Starting from the present values means that an untouched control asks for no change.
  requests.note = dialog.note;
  requests.picture = picture;
  // Has to be popped on both ways out of this function, the early return after a sent report
  // included.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6, 6));

  // The header: the question and the close cross at the right end.
  const float left = ImGui::GetCursorPosX();
  (void)ui::text_label(context, "Did we hear bar " + std::to_string(dialog.bar) + " right?", 17, title);
  ImGui::SameLine(0, 0);
  // The cross sits 14 pixels before the right edge, or 8 after the question when a long bar number
  // pushes it further.
  ImGui::SetCursorPosX(std::max(left + kBodyWidth - 14, ImGui::GetCursorPosX() + 8));
  if (ui::text_label(context, "\u00d7", 17, secondary, 0, ui::Sense::Click).clicked) requests.close = true;
  (void)ui::text_label(context, "We heard:  " + std::string(detected_text), 12.5f, secondary, kBodyWidth);
  // The 6 taken off is the item spacing pushed above, which already separates the items.
  space(8 - 6);

  // After a successful send the form is gone and only closing is left, so the same card cannot
  // send twice.
  if (std::holds_alternative<send_state::Sent>(dialog.send_state)) {
    (void)ui::text_label(context, "Thanks \u2014 we'll look at this bar", 13, title);
    const ui::ButtonStyle style = about::secondary_button_style(theme);
    if (ui::themed_text_button("Close", style).show(context).clicked) requests.close = true;
    ImGui::PopStyleVar();
    return;
  }
  // The form stays below the error with its issues and note, so the user can simply send again.
  if (const auto* failed = std::get_if<send_state::Failed>(&dialog.send_state))
    (void)ui::text_label(context, "Couldn't send \u2014 " + failed->error, 12, {176, 42, 42, 255}, kBodyWidth);

  // One chip per issue, in code order, wrapping within the width.
  float row_width = 0;
  for (std::size_t code = 0; code < au::kBarIssueCount; ++code) {
    const auto issue = static_cast<au::BarIssue>(code);
    const std::string label(au::bar_issue_label(issue));
    // The chip's width has to be known before it is drawn, to decide whether it still fits on the
    // row.
    const float width = ui::text_extent(label, 13).x + 2 * ImGui::GetStyle().FramePadding.x;
    if (code > 0) {
      // With chips of 120, 100 and 90 the second fits (120 + 6 + 100 = 226), while the third would
      // reach 322 of 300 and starts a new row at 90.
      if (row_width + 6 + width <= kBodyWidth) ImGui::SameLine(0, 6);
      else row_width = 0;
    }
    row_width += (row_width > 0 ? 6 : 0) + width;
    const bool selected = std::find(dialog.issues.begin(), dialog.issues.end(), issue) != dialog.issues.end();
    // The code as id keeps two chips apart even if their labels were the same.
    ImGui::PushID(static_cast<int>(code));
    if (ui::choice_chip(context, label, selected).clicked) requests.toggle = issue;
    ImGui::PopID();
  }
  space(8 - 6);
  if (ui::serif_text_field(context, "bar_feedback_note", kBodyWidth, requests.note).changed)
    requests.note = first_chars(requests.note, kNoteLimit);
  if (requests.note.empty()) {
    // The field is still ImGui's last item here, so its corner can be read. Another widget in
    // between would move the hint.
    const ImVec2 field = ImGui::GetItemRectMin();
    context.paint({toolkit::TextShape{{field.x + 8, field.y + 6}, "Anything else? (optional)", 12.5f, secondary}});
  }
  if (ui::choice_chip(context, "Include a picture of this bar", picture).clicked) requests.picture = !picture;
  space(10 - 6);
  const bool sending = std::holds_alternative<send_state::Sending>(dialog.send_state);
  // A report needs at least one issue, and a send under way blocks a second one; send_bar_feedback
  // checks both again.
  const bool enabled = !sending && !dialog.issues.empty();
  if (ui::enabled_pill_button(context, enabled, sending ? "Sending\u2026" : "Send").clicked) requests.send = true;
  ImGui::PopStyleVar();
}

void bar_feedback_window(app::AppState& state, toolkit::Context& context) {
  auto& audition = app::record_of<audition::AuditionRecord>(state);
  auto& history = app::record_of<core::LoadedSettings>(state);
  // Past this test the verdicts record and its dialog exist, so the dialog can be dereferenced
  // below.
  if (!bar_feedback_open(state)) return;
  VerdictsRecord& record = verdicts_record(state);
  // The card closes once its bar is no longer among the played bars.
  const au::DoubtfulBar* bar = nullptr;
  if (audition.passage)
    for (const auto& b : audition.passage->doubtful_bars)
      if (b.staff == record.dialog->staff && b.bar == record.dialog->bar) bar = &b;
  // The detected text comes from this bar, so without it the card has nothing to show.
  if (!bar) {
    record.dialog.reset();
    return;
  }
  context.make_current();
  const core::AppTheme theme = ui::effective_app_theme(context);
  const base::Rect screen = context.input().screen;
  const base::Point anchor = record.dialog->anchor;
  // An anchor in the lower half opens the card upwards, where there is more room. On a screen from
  // 0 to 1000, an anchor at y 700 gives 672 with a vertical fraction of 1, and one at 300 gives
  // 308 with 0.
  const bool upwards = anchor.y > (screen.top + screen.bottom) / 2;
  const base::Point at = upwards ? base::Point{anchor.x - 12, anchor.y - 28} : base::Point{anchor.x - 12, anchor.y + 8};
  FeedbackRequests requests;
  const bool picture = history.config.audition_verdict_picture;
  if (frame::begin_framed_window(kFeedbackCardId, card_style(theme), at, {0, upwards ? 1.0f : 0.0f}, true, kBodyWidth))
    bar_feedback_dialog(context, *record.dialog, bar->detected_text, picture, requests);
  else {
    // When the body is not drawn the requests still have to mirror the present state, or the
    // comparisons below would take the defaults for edits and wipe the note.
    requests.note = record.dialog->note;
    requests.picture = picture;
  }
  frame::end_modal();

  // Closing discards everything else asked for in the same frame.
  if (requests.close) {
    record.dialog.reset();
    return;
  }
  // Cut again here, so the stored note keeps the limit whatever the dialog put in the request.
  if (requests.note != record.dialog->note) record.dialog->note = first_chars(requests.note, kNoteLimit);
  if (requests.picture != picture) {
    // The new choice holds for this session even when saving fails; the user then sees why in the
    // status text.
    history.config.audition_verdict_picture = requests.picture;
    if (auto saved = core::save_history_config(history); !saved)
      app::set_status_text(state, "The settings could not be saved: " + saved.error());
  }
  if (requests.toggle && record.dialog) {
    auto& issues = record.dialog->issues;
    // A chip works as a switch: pressing a chosen issue removes it, so the list holds no
    // duplicates.
    if (auto it = std::find(issues.begin(), issues.end(), *requests.toggle); it != issues.end()) issues.erase(it);
    else issues.push_back(*requests.toggle);
  }
  // Comes last so that the report carries the note, the issues and the picture choice of this very
  // frame.
  if (requests.send) send_bar_feedback(state);
}

}  // namespace tolvarine::client::audition
