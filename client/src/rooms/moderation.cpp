/*
 * Draws the dialogs for reporting a room, comment or person and for blocking a person, and carries
 * out what the user chooses. Opening a dialog just stores a form or a name in the moderation
 * record of RoomsState, and the window functions draw for as long as that value is there. The body
 * functions do not act themselves: they write a ModerationDecision into an optional, which the
 * window function handles after the modal has ended. A report goes out on a detached thread that
 * shares nothing with the form except a ReportAnswer, and report_window polls that answer each
 * time it runs.
 */
#include "tolvarine/client/rooms/moderation.hpp"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <mutex>
#include <thread>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/room_access.hpp"
#include "tolvarine/client/toolkit/editor_text.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/icons/icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/checkbox.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/account/moderation.hpp"
#include "tolvarine/platform/links/service.hpp"

namespace tolvarine::client::rooms {
using app::AppState;
using toolkit::Context;
using ui::PaletteRow;

// Shared by the sending thread and the UI through a shared_ptr, so whichever side lets go last
// frees it.
struct ReportAnswer {
  std::mutex mutex;
  // Has no value while the request is under way; a non-empty string is the error to show. Read and
  // written under the mutex.
  std::optional<std::string> result;  // empty: accepted
};

namespace {

using ui::space;

bool muted_text_button(Context& context, std::string_view label, toolkit::Color muted) {
  const ui::ButtonStyle style{{0, 0, 0, 0}, muted, {0, 0, 0, 0}, 14, false};
  return ui::TextButton{std::string(label), style, 8, {0, 27}}.show(context).clicked;
}

// The first `limit` scalar values of the text.
void cut_to_scalars(std::string& text, std::size_t limit) {
  // pos is a byte offset that stops on the boundary after a whole scalar, so the resize does not
  // split a multi-byte character. With limit 2, the four bytes of "aéb" stop at pos 3 and leave
  // "aé". Text within the limit runs to its end and stays as it is.
  std::size_t pos = 0, count = 0;
  while (pos < text.size() && count < limit) {
    (void)base::next_scalar(text, pos);
    ++count;
  }
  if (pos < text.size()) text.resize(pos);
}

constexpr float kBodyWidth = 360;

// The details field's stroke in each of its states: at rest, under the
// pointer, and held or typed in.
toolkit::Color details_stroke(core::AppTheme theme, bool hovered, bool active) {
  // Active is tested first because a field being typed in is often under the pointer too.
  if (active) return ui::palette(PaletteRow::AccentHover, theme);
  if (hovered) return ui::palette(PaletteRow::Accent, theme);
  return ui::palette(PaletteRow::Border, theme);
}

}  // namespace

void dialog_heading(Context& context, std::string_view text, float width) {
  (void)ui::text_label(context, ui::bidi_display_text(text).view(), 18, ui::palette(context, PaletteRow::StrongText),
                       width);
}

// Lays out the title with the close button at its right and returns whether that button was
// clicked. The title comes first because its height, which grows when it takes more lines, decides
// the height of the row.
bool report_dialog_header(Context& context, const room_link::ReportTarget& target, float width) {
  constexpr float kClose = 28;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::BeginGroup();
  dialog_heading(context, report_title(target), width - kClose - 8);
  ImGui::EndGroup();
  // EndGroup makes the whole group the last item, so this reads the bottom of the complete
  // heading; another item in between would change the result.
  const float heading_bottom = ImGui::GetItemRectMax().y;
  // The row is at least as tall as the button, which is then centred in it. A heading 44 high
  // gives a row of 44 and puts the button 8 below the top; one 22 high gives a row of 28 and an
  // offset of 0.
  const float row_height = std::max(kClose, heading_bottom - at.y);
  ImGui::SetCursorScreenPos(ImVec2(at.x + width - kClose, at.y + (row_height - kClose) / 2));
  const bool closed = ui::round_icon_button(context, "report_close", ui::paint_cross_icon,
                                            ui::palette(context, PaletteRow::MutedText), kClose)
                          .clicked;
  ImGui::SetCursorScreenPos(ImVec2(at.x, at.y + row_height));
  // Moving the cursor alone does not extend the window's content; this empty item makes the row
  // count at its full width.
  ImGui::Dummy(ImVec2(width, 0));
  return closed;
}

std::string report_title(const room_link::ReportTarget& target) {
  if (target.kind == "room") return "Report this room";
  if (target.kind == "comment") return "Report comment by " + target.name;
  return "Report " + target.name;
}

std::string signed_out_report_text() {
  return "Sign in to send a report, or email " + std::string(platform::kSupportEmail) +
         " and tell us the room and the name.";
}

std::string block_explanation(std::string_view name) {
  return "You won't see " + std::string(name) +
         "'s comments, text, voice notes or drawings, and they can't invite you to rooms. They aren't told. You can "
         "unblock them in Preferences.";
}

void report_buttons(Context& context, room_link::ReportForm& form, std::optional<ModerationDecision>& decision,
                    toolkit::Color muted) {
  // A reason must be chosen, and a report already on its way blocks a second one.
  const bool enabled = form.reason.has_value() && !form.sending;
  ImGui::BeginDisabled(!enabled);
  if (ui::small_glow_pill(context, form.sending ? "Sending\u2026" : "Send Report").clicked && enabled)
    decision = ModerationDecision::Send;
  ImGui::EndDisabled();
  ImGui::SameLine(0, 4);
  if (muted_text_button(context, "Cancel", muted)) decision = ModerationDecision::Close;
}

// Send stands for "go ahead and block" here; the decision type is shared with the report dialog.
void block_buttons(Context& context, std::optional<ModerationDecision>& decision, toolkit::Color muted) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const bool rosewood = theme == core::AppTheme::DarkRosewood;
  const ui::ButtonStyle danger{ui::palette(rosewood ? PaletteRow::DeepPanel : PaletteRow::CardSurface, theme),
                               ui::palette(PaletteRow::Red, theme),
                               ui::palette(rosewood ? PaletteRow::StrongBorder : PaletteRow::Border, theme), 14, false};
  if (ui::TextButton{"Block", danger, 8, {0, 34}}.show(context).clicked) decision = ModerationDecision::Send;
  ImGui::SameLine(0, 4);
  if (muted_text_button(context, "Cancel", muted)) decision = ModerationDecision::Close;
}

void report_dialog_body(Context& context, room_link::ReportForm& form, std::optional<ModerationDecision>& decision) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const toolkit::Color muted = ui::palette(PaletteRow::MutedText, theme);
  // The two colours and two style variables pushed here are popped at the very end, so a return
  // added in between would have to pop them as well.
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ui::style_color(ui::palette(PaletteRow::DeepPanel, theme)));
  ImGui::PushStyleColor(ImGuiCol_Border, ui::style_color(ui::palette(PaletteRow::Border, theme)));
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 12);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1);
  if (report_dialog_header(context, form.target, kBodyWidth)) decision = ModerationDecision::Close;
  if (form.sent) {
    space(8);
    (void)ui::text_label(context, "Thanks for telling us. We review every report.", 13, muted, kBodyWidth);
    space(16);
    if (ui::small_glow_pill(context, "Done").clicked) decision = ModerationDecision::Close;
  } else {
    space(12);
    (void)ui::small_accent_label(context, "What's wrong?");
    space(4);
    // While no reason is chosen the comparison is false for every row, so nothing starts out
    // selected. The index is later cast to core::ReportReason, so the order of kReportReasons has
    // to match that enum.
    for (std::uint8_t i = 0; i < std::size(kReportReasons); ++i)
      if (ui::themed_radio(context, kReportReasons[i], form.reason == i, kBodyWidth)) form.reason = i;
    space(12);
    (void)ui::small_accent_label(context, "Anything else? (optional)");
    space(4);
    {
      // Three 13-point lines inside 8 by 8; the stroke follows the field's
      // state (rest, hovered, held) and is painted over the field.
      ImGuiWindow* window = ImGui::GetCurrentWindow();
      const float window_scale = window->FontWindowScale;
      // GetFontSize already includes the current window scale, so multiplying by that scale
      // cancels it out. With scale 1 and a font of 16 the new scale is 0.8125, and 16 × 0.8125 is
      // 13.
      ImGui::SetWindowFontScale(window_scale * 13 / ImGui::GetFontSize());
      ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(8, 8));
      // Turns off ImGui's own border for this field, since the stroke is painted separately below.
      ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
      const auto details_field = [](std::string& t) {
        // The line height is 13 under the scale set above, so the field is 3 × 13 + 16 = 55 high.
        return ImGui::InputTextMultiline("##report_details", &t,
                                         ImVec2(kBodyWidth, ImGui::GetTextLineHeight() * 3 + 16));
      };
      (void)toolkit::edit_in_editor_form(form.details, details_field, {.multiline = true});
      ImGui::PopStyleVar(2);
      ImGui::SetWindowFontScale(window_scale);
      // These calls and IsItemActive below refer to the last item, so no other widget may come
      // between the field and them.
      const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
      // The field's text area is a child window: hovering it counts.
      const bool hovered = ImGui::IsMouseHoveringRect(a, b) &&
                           ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows |
                                                  ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
      if (ui::painter_visible())
        context.paint({toolkit::RectShape{
            {a.x, a.y, b.x, b.y}, {12, 12, 12, 12}, {}, {1, details_stroke(theme, hovered, ImGui::IsItemActive())}}});
    }
    // Runs after the edit in every frame that shows the form, so the text is within the limit
    // before Send can be handled.
    cut_to_scalars(form.details, kReportDetailsLimit);
    // A failed report keeps its form, with reason and details intact, so the user can press Send
    // again.
    if (form.error) {
      space(4);
      (void)ui::text_label(context, *form.error, 12, ui::palette(PaletteRow::Red, theme), kBodyWidth);
    }
    space(16);
    report_buttons(context, form, decision, muted);
  }
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor(2);
}

void block_user_question_body(Context& context, std::string_view name, std::optional<ModerationDecision>& decision) {
  const toolkit::Color muted = ui::palette(context, PaletteRow::MutedText);
  dialog_heading(context, "Block " + std::string(name) + "?", kBodyWidth);
  space(8);
  (void)ui::text_label(context, block_explanation(name), 13, muted, kBodyWidth);
  space(16);
  block_buttons(context, decision, muted);
}

void open_person_report(AppState& state, std::string_view name) {
  room_link::ReportForm form;
  // A person is identified by name, so the same string serves as both id and name.
  form.target = {"user", std::string(name), std::string(name), {}};
  if (const auto* room = std::get_if<app::RoomDocument>(&state.document.source)) form.room_code = room->room_code;
  app::record_of<room_link::RoomsState>(state).moderation.report = std::move(form);
  // Drops the answer of an earlier report, which would otherwise be taken as the result of this
  // new form.
  app::record_of<room_link::RoomsState>(state).moderation.report_answer.reset();
}

void ask_to_block(AppState& state, std::string_view name) {
  // Only records the question; the block itself happens in block_window once the user confirms.
  app::record_of<room_link::RoomsState>(state).moderation.block_question = std::string(name);
}

void unblock_person(AppState& state, Context& context, std::string_view name) {
  account::unblock_user(state, context, name);
}

bool report_window_open(const AppState& state) {
  return app::record_of<room_link::RoomsState>(state).moderation.report.has_value();
}
bool block_question_open(const AppState& state) {
  return app::record_of<room_link::RoomsState>(state).moderation.block_question.has_value();
}

namespace {

// The answer of the report on its way, into the form.
void take_report_answer(room_link::ModerationState& moderation) {
  // Without both a pending answer and an open form there is nothing to deliver.
  if (!moderation.report_answer || !moderation.report) return;
  std::optional<std::string> result;
  {
    // The lock lives in its own scope because the reset below may destroy the ReportAnswer, and
    // its mutex must be unlocked by then.
    std::lock_guard lock(moderation.report_answer->mutex);
    result.swap(moderation.report_answer->result);
  }
  if (!result) return;
  moderation.report_answer.reset();
  room_link::ReportForm& form = *moderation.report;
  // Cleared on success and failure alike; after a failure this enables the Send button again.
  form.sending = false;
  if (result->empty()) {
    form.sent = true;
    form.error.reset();
  } else {
    form.error = std::move(*result);
  }
}

// form.reason must be set, since it is dereferenced below; report_window checks that before
// calling. Everything the thread needs is copied into the report, so the form may be closed or
// replaced while the request runs.
void send_report(AppState& state, room_link::ReportForm& form) {
  std::optional<ServiceAccess> access = service_access(state);
  if (!access) {
    // sending has not been set yet, so the form stays usable with this message in it.
    form.error = signed_out_report_text();
    return;
  }
  core::ModerationReport report;
  if (form.target.kind != "room") report.reported_username = form.target.name;
  report.target_kind = form.target.kind;
  // A room is identified by its code, other targets by their own id.
  report.target_id = form.target.kind == "room" ? form.room_code : form.target.id;
  report.room_code = form.room_code;
  report.excerpt = form.target.excerpt;
  report.reason = static_cast<core::ReportReason>(*form.reason);
  report.note = form.details;
  form.sending = true;
  form.error.reset();
  // Each send gets a fresh answer, so a late result from an abandoned report cannot reach this
  // one.
  auto answer = std::make_shared<ReportAnswer>();
  app::record_of<room_link::RoomsState>(state).moderation.report_answer = answer;
  std::thread([access = std::move(*access), report = std::move(report), answer] {
    // Declared first and so destroyed last, after the result is stored and the mutex released.
    const toolkit::WakeWhenDone woken(access.wake);
    auto sent = core::send_moderation_report(*access.transport, access.base, access.token, report);
    // Taken only after the request has finished, so the UI's polling does not wait on the network.
    std::lock_guard lock(answer->mutex);
    answer->result = sent ? std::string() : sent.error();
  }).detach();
}

}  // namespace

void report_window(AppState& state, Context& context) {
  room_link::ModerationState& moderation = app::record_of<room_link::RoomsState>(state).moderation;
  // Comes before drawing, so a result that has arrived shows in this same frame.
  take_report_answer(moderation);
  if (!moderation.report) return;
  room_link::ReportForm& form = *moderation.report;
  frame::show_shield(context, std::string(kReportWindowId) + "_shield");
  std::optional<ModerationDecision> decision;
  if (frame::begin_modal(context, kReportWindowId, ui::effective_app_theme(context), kBodyWidth + 48))
    report_dialog_body(context, form, decision);
  frame::end_modal();
  // Must come before the close handling below, which destroys the form that this reference points
  // to.
  if (decision == ModerationDecision::Send && form.reason && !form.sending) send_report(state, form);
  // Escape closes the window, also in the frame of a report just sent: its
  // answer is then never read.
  if (decision == ModerationDecision::Close || toolkit::key_pressed(context, toolkit::Key::Escape)) {
    // Closing does not cancel a request under way: the thread holds its own reference to the
    // answer and finishes by itself.
    moderation.report.reset();
    moderation.report_answer.reset();  // a late answer finds nobody
  }
}

void block_window(AppState& state, Context& context) {
  room_link::ModerationState& moderation = app::record_of<room_link::RoomsState>(state).moderation;
  if (!moderation.block_question) return;
  // A copy, because block_question is reset before the name is passed to block_user.
  const std::string name = *moderation.block_question;
  frame::show_shield(context, std::string(kBlockWindowId) + "_shield");
  std::optional<ModerationDecision> decision;
  if (frame::begin_modal(context, kBlockWindowId, ui::effective_app_theme(context), kBodyWidth + 48))
    block_user_question_body(context, name, decision);
  frame::end_modal();
  // A button clicked in the same frame takes precedence over Escape.
  if (!decision && toolkit::key_pressed(context, toolkit::Key::Escape)) decision = ModerationDecision::Close;
  if (!decision) return;
  // Both answers close the dialog; only Send goes on to block.
  moderation.block_question.reset();
  if (decision == ModerationDecision::Send) account::block_user(state, context, name);
}

}  // namespace tolvarine::client::rooms
