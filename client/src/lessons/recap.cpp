/*
 * Carries a hosted room's rehearsal from its start to an emailed recap. It notes when the room was
 * first seen and how many marks the score had then, asks before closing whether to send a recap,
 * and shows the window that edits, sends, copies or exports one. recap_windows drives this per
 * frame from the shared lessons state, which holds the prompt flag and the open recap. Sending
 * runs on a detached thread that leaves its outcome behind a mutex for a later frame. A separate
 * stage starts the replay of a lesson's time window once the room is joined.
 */
#include "tolvarine/client/lessons/recap.hpp"

#include "tolvarine/client/timeline/commands.hpp"

#include <imgui.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tolvarine/base/base64.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/account/service_access.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/exports/annotated_pdf/export_pdf.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/lessons/roster_calls.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/paint/patches.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/dropdown.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/client/ui/widgets/library_widgets.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/account/account_calls.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/opening/file_kinds.hpp"
#include "tolvarine/core/room/room_score_info.hpp"

namespace tolvarine::client::lessons {
using app::AppState;
using toolkit::Color;
using toolkit::Context;
using ui::PaletteRow;

namespace {

constexpr Color kErrorColor{214, 106, 84, 255};
constexpr Color kNoticeGrey{150, 142, 132, 255};

// Wall-clock time, not a steady clock, because the start and end go into the link and must mean
// the same on another machine.
std::int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Reads the markup document anew on every call, and gives 0 when the score has none. The count is
// made for the username in the settings.
std::size_t marks_of(const AppState& state) {
  const auto& d = state.document;
  return d.markup_doc
             ? core::lesson_annotation_count(core::read_markup_doc(*d.markup_doc), state.history.config.username)
             : 0;
}

std::size_t audio_pins_of(const AppState& state) {
  const auto& d = state.document;
  return d.markup_doc ? core::read_markup_doc(*d.markup_doc).audios.size() : 0;
}

// Gives the room only when the document comes from one and this user is its host; a guest gets
// null. The pointer leads into the document's source, so it must not be kept once the document is
// closed or replaced.
const app::RoomDocument* hosted_room(const AppState& state) {
  const auto* room = std::get_if<app::RoomDocument>(&state.document.source);
  return room && state.document.room_host ? room : nullptr;
}

// One takes the singular and everything else the plural: "1 mark", but "0 marks" and "2 marks".
std::string counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Leaves the room and closes its score.
// Whether the rooms ask what to do with a lesson whose copy could not be
// kept (their "lesson copy" window is open).
bool lesson_copy_question_open(const AppState& state) {
  // A window of that name without a modal_open function is passed over, and if none is found the
  // question counts as not open.
  for (const auto& row : registry::registry().windows())
    if (std::string_view(row.name) == "lesson copy" && row.modal_open) return row.modal_open(state);
  return false;
}

// Leaves the room and closes its score. A lesson's room is left by keeping
// the lesson as a local score, which stays open; when that copy cannot be
// made the user stays in the room with the question, and nothing closes.
void close_room_document(AppState& state, Context& context) {
  (void)registry::run_command("leave room", state, context);
  // Both tests read what the command has just left behind, so they must come after it.
  if (app::is_local(state.document) || lesson_copy_question_open(state)) return;
  app::close_document(state);
}

// A rough check, not a full address parser: after trimming there must be exactly one @, with text
// on both sides and no blanks inside. "a@b" passes; "@b", "a@", "a b@c" and "a@b@c" fail.
bool usable_address(std::string_view text) {
  const std::string_view t = base::trim(text);
  const std::size_t at = t.find('@');
  return at != std::string_view::npos && at > 0 && at + 1 < t.size() && t.find_first_of(" \t\r\n") == t.npos &&
         t.find('@', at + 1) == t.npos;
}

// Needs both the PDF bytes and the markup document. The annotations and the score patches are
// gathered afresh, so the export shows the score as it is at the time of the call.
Result<std::vector<std::uint8_t>, std::string> recap_pdf_bytes(AppState& state) {
  const auto& d = state.document;
  if (!d.pdf_bytes || !d.markup_doc) return tl::unexpected(std::string("There is no score to export."));
  const core::SidecarState annotations = core::read_markup_doc(*d.markup_doc);
  const std::vector<core::ScorePatch> patches = paint::score_patches_of_document(state);
  return exports::export_annotated_pdf(*d.pdf_bytes, annotations, patches, 1.0f, exports::program_export_fonts());
}

// Checks the input and builds the whole request on the calling thread, then hands it to a
// background thread. An early return leaves the recap open with its error line set and the sending
// flag untouched, so the user can correct the input and try again.
void send_lesson_recap(AppState& state, core::LessonRecapState& recap) {
  recap.error.reset();
  recap.notice.reset();
  const app::RoomDocument* room = hosted_room(state);
  std::optional<account::ServiceAccess> access = account::service_access(state);
  if (!access || !room) {
    recap.error = "Sign in to email a recap. You can still copy the text and link.";
    return;
  }
  // The address matters only for a single recipient, so a half-typed one does not block a send to
  // the whole room.
  if (!recap.to_everyone && !usable_address(recap.email)) {
    recap.error = "Enter the email address to send the recap to.";
    return;
  }
  const core::LessonRecap content = build_lesson_recap(state, recap);
  core::LessonRecapBody body;
  // The two kinds of recipient exclude each other. A send to the room carries neither musician nor
  // address, even if both are still filled in from before.
  body.student_profile_id = recap.to_everyone ? std::nullopt : recap.musician;
  body.recipient_email = recap.to_everyone ? std::string() : std::string(base::trim(recap.email));
  body.send_to_room = recap.to_everyone;
  body.room_code = room->room_code;
  body.score_title = content.title;
  body.highlights_text = content.highlights;
  body.weekly_focus = content.focus;
  body.join_url = content.link;
  // The PDF is made before the sending flag is set, so a failed export ends here without leaving
  // the Send button disabled.
  if (recap.attach_pdf) {
    auto pdf = recap_pdf_bytes(state);
    if (!pdf) {
      recap.error = "The PDF snapshot could not be made: " + pdf.error();
      return;
    }
    // Base64 turns every 3 bytes into 4 characters, so the snapshot adds about a third more than
    // its size to the request.
    body.pdf_snapshot_base64 = base::base64_encode(*pdf);
  }
  // Set before the thread starts. The window disables Send while this holds, and take_recap_reply
  // clears it when the outcome arrives.
  recap.sending = true;
  // The thread is detached and may outlast the recap window, so it captures neither state nor
  // recap. It owns the access data and the body, and shares only the reply slot with the
  // interface.
  std::thread([access = std::move(*access), body = std::move(body), replies = lessons_state(state).recap_replies] {
    // Declared first in the thread, so it is destroyed after the lock below: by then the outcome
    // is stored and the mutex released.
    const toolkit::WakeWhenDone woken(access.wake);
    core::HttpRequest request;
    request.method = "POST";
    // Trailing slashes are dropped because the path added below begins with its own.
    std::string_view base = access.base;
    while (base.ends_with('/')) base.remove_suffix(1);
    request.url = std::string(base) + "/api/teacher/lesson-recap/send";
    request.headers.push_back(core::bearer_header(access.token));
    request.json_body = core::write_lesson_recap_body(body);
    // Starts out as the unreachable message, which stands if the transport returns no answer. An
    // answer replaces it with the recipients' label or the service's error text.
    Result<std::string, std::string> outcome = tl::unexpected(std::string(core::kCannotReachService));
    if (auto answer = access.transport->send(request); answer) {
      if (core::is_success_status(answer->status)) outcome = core::recipients_label(answer->body, body);
      else outcome = tl::unexpected(core::response_error_text(*answer));
    }
    // Taken only after the network call, so a frame collecting the reply never waits for the
    // request.
    std::lock_guard lock(replies->mutex);
    replies->sent = std::move(outcome);
  }).detach();
}

// The snapshot written to the path chosen; the recap window tells how it
// went, a failure in its error line.
void write_snapshot(AppState& state, const std::filesystem::path& path) {
  // The path may be typed some frames after the export was asked for, when the recap may already
  // be closed. The pointer is then null and messages go to the status line.
  core::LessonRecapState* recap = lessons_state(state).recap ? &*lessons_state(state).recap : nullptr;
  const auto failed = [&](const std::string& why) {
    if (recap) {
      recap->notice.reset();
      recap->error = "The PDF snapshot could not be saved: " + why;
    } else {
      app::set_status_text(state, "The PDF snapshot could not be saved: " + why);
    }
  };
  auto pdf = recap_pdf_bytes(state);
  if (!pdf) return failed(pdf.error());
  // The bytes are viewed as characters without a copy. The length is passed along, so zero bytes
  // inside the PDF do not cut the file short.
  if (auto saved = base::save_file(path, std::string_view(reinterpret_cast<const char*>(pdf->data()), pdf->size()));
      !saved)
    return failed(saved.error());
  const std::string done = "PDF snapshot saved to " + base::utf8_lossy(path.string()) + ".";
  if (!recap) return app::set_status_text(state, done);
  recap->error.reset();
  recap->notice = done;
}

void export_snapshot(AppState& state) {
  // Scripted runs show no file dialog.
  if (state.test_driver_active || !lessons_state(state).recap) return;
  // The suggested name comes from the title as edited in the window, not from the score's file
  // name.
  const std::string name = core::recap_pdf_file_name(lessons_state(state).recap->title);
  auto answer = chrome::save_file_dialog(
      state, "Export PDF Snapshot", name, platform::FileFilter{"PDF", {"pdf"}},
      [](AppState& s, Context&, const std::filesystem::path& path) { write_snapshot(s, path); });
  // No chooser could be shown: the path is asked for in the program, which
  // writes the file once it is typed.
  if (!answer) return;
  // An answer with no path inside means there is nowhere to write, so nothing is saved and no
  // message appears.
  if (*answer) write_snapshot(state, **answer);
}

// Moves a finished send from the worker's slot into the open recap. Success only fills sent_to,
// which recap_windows then turns into a status line and a closed window; a failure shows as the
// error and keeps the window open.
void take_recap_reply(LessonsState& lessons) {
  std::optional<Result<std::string, std::string>> sent;
  {
    std::lock_guard lock(lessons.recap_replies->mutex);
    // Swapping with an empty value empties the slot, so an outcome is handled once.
    sent.swap(lessons.recap_replies->sent);
  }
  // The slot has already been emptied here, so a reply that finds no recap open is dropped.
  if (!sent || !lessons.recap) return;
  lessons.recap->sending = false;
  if (*sent) lessons.recap->sent_to = std::move(**sent);
  else lessons.recap->error = std::move(sent->error());
}

// The field headings: 11 points in the accent colour, then 4 points.
void heading(Context& context, std::string_view text) {
  (void)ui::text_label(context, text, 11, ui::palette(context, PaletteRow::Accent));
  ui::space(4);
}

void field(Context& context, const char* id, std::string& text, std::string_view hint) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  (void)ui::hinted_row(context, id, 460, 44, text, 10, 15, hint, ui::palette(PaletteRow::MutedText, theme),
                       ui::text_field_style(theme));
}

// Rounding by half the height gives fully round ends: 13.5 for the recap window's buttons, which
// are 27 high.
ui::TextButton pill(std::string label, Color fill, Color text, Color outline, float size, float height) {
  return ui::TextButton{std::move(label), {fill, text, outline, size, false}, height / 2, {0, height}};
}

}  // namespace

bool hosts_room(const AppState& state) { return hosted_room(state) != nullptr; }

// Keeps the record of the running lesson in step with the hosted room, and may be called as often
// as needed. The same room code leaves the start time and mark count alone, another code starts a
// new record, and no hosted room clears it.
void follow_hosted_lesson(AppState& state) {
  const app::RoomDocument* room = hosted_room(state);
  if (!room) {
    // The record holds a shared pointer that may still be null, so it is tested before it is
    // followed.
    if (app::record_of<std::shared_ptr<lessons::LessonsState>>(state))
      app::record_of<std::shared_ptr<lessons::LessonsState>>(state)->hosted_lesson.reset();
    return;
  }
  LessonsState& lessons = lessons_state(state);
  if (lessons.hosted_lesson && lessons.hosted_lesson->room_code == room->room_code) return;
  // Marks already on the score become the baseline. With 12 at the start and 15 later,
  // recap_has_content reports 3.
  lessons.hosted_lesson = HostedLesson{room->room_code, now_ms(), marks_of(state)};
  // A new lesson may ask its closing question again.
  lessons.recap_prompt_asked = false;
}

// Returns the number of marks added since the lesson began, not just yes or no. It gives 0 when no
// room is hosted, no lesson is recorded, or the record belongs to another room.
std::size_t recap_has_content(const AppState& state) {
  const app::RoomDocument* room = hosted_room(state);
  if (!room || !app::record_of<std::shared_ptr<lessons::LessonsState>>(state) ||
      !app::record_of<std::shared_ptr<lessons::LessonsState>>(state)->hosted_lesson)
    return 0;
  const HostedLesson& lesson = *app::record_of<std::shared_ptr<lessons::LessonsState>>(state)->hosted_lesson;
  if (lesson.room_code != room->room_code) return 0;
  const std::size_t now = marks_of(state);
  // The counts are unsigned, so a plain subtraction would wrap after erasing: 12 at the start and
  // 9 now must give 0, not a huge number.
  return now > lesson.marks_at_start ? now - lesson.marks_at_start : 0;
}

// Closes the score, or first raises the recap question and leaves it open. The question needs a
// hosted room, a signed-in account and at least one new mark; recap_windows then shows it and acts
// on the answer.
void close_lesson_score(AppState& state, Context& context) {
  follow_hosted_lesson(state);
  LessonsState& lessons = lessons_state(state);
  if (hosted_room(state) && !lessons.recap_prompt_asked && account::service_access(state) &&
      recap_has_content(state) > 0) {
    lessons.recap_close_prompt_open = true;
    // Remembers that this lesson has had its question, so a second attempt to close goes through.
    lessons.recap_prompt_asked = true;
    return;
  }
  // A room has to go through the leave command, which may keep the score open as a local copy;
  // other documents close directly.
  if (app::is_room(state.document)) close_room_document(state, context);
  else app::close_document(state);
}

// Fills a fresh recap and opens its window by storing it in the lessons state, replacing one that
// was already open. Does nothing unless a room is hosted.
void lesson_recap_panel(AppState& state, bool from_close_prompt) {
  const app::RoomDocument* room = hosted_room(state);
  if (!room) return;
  follow_hosted_lesson(state);
  LessonsState& lessons = lessons_state(state);
  core::LessonRecapState recap;
  recap.close_after_sending = from_close_prompt;
  // A room name of nothing but blanks counts as unnamed, and the title is then worked out from the
  // path and the PDF bytes.
  const bool named = room->room_name && !base::is_blank(*room->room_name);
  const auto& pdf = state.document.pdf_bytes;
  recap.title = named ? std::string(base::trim(*room->room_name))
                      : core::score_title(nullptr, state.document.path,
                                          pdf ? base::ByteSpan(pdf->data(), pdf->size()) : base::ByteSpan());
  const std::size_t new_marks = recap_has_content(state);
  const std::size_t pins = audio_pins_of(state);
  // Both wordings are prepared now, so the window can switch between them. Examples are "3 new
  // marks this rehearsal." and "15 marks and 1 audio pin on the score."
  recap.rehearsal_highlights = counted(new_marks, "new mark", "new marks") + " this rehearsal.";
  recap.whole_score_highlights = counted(marks_of(state), "mark", "marks") + " and " +
                                 counted(pins, "audio pin", "audio pins") + " on the score.";
  if (lessons.hosted_lesson) recap.started_at_ms = lessons.hosted_lesson->started_at_ms;
  recap.ended_at_ms = now_ms();
  // Without a known start there is no rehearsal to measure, so the recap covers the whole score.
  recap.whole_score = !recap.started_at_ms;
  recap.highlights = recap.whole_score ? recap.whole_score_highlights : recap.rehearsal_highlights;
  // The musician whose room code matches is chosen in advance, the first match winning. If the
  // roster is not there yet, the choice stays empty and the user can pick one later.
  if (!lessons.roster.students) request_roster(state, true);
  if (lessons.roster.students)
    for (const auto& student : *lessons.roster.students)
      if (student.room_code == room->room_code) {
        recap.musician = student.id;
        break;
      }
  lessons.recap = std::move(recap);
}

// Turns the edited fields into the content that the preview, the copied text and the email all
// use. The link is the chosen musician's own if there is one, otherwise the room's join link.
core::LessonRecap build_lesson_recap(AppState& state, const core::LessonRecapState& recap) {
  core::LessonRecap out{recap.title, recap.highlights, recap.focus, {}};
  const LessonsState* lessons = app::record_of<std::shared_ptr<lessons::LessonsState>>(state).get();
  if (recap.musician && lessons && lessons->roster.students)
    for (const auto& student : *lessons->roster.students)
      if (student.id == *recap.musician) out.link = student.join_url;
  if (out.link.empty())
    if (const auto* room = std::get_if<app::RoomDocument>(&state.document.source))
      out.link = core::join_link(account::service_base(state), room->room_code);
  // The rehearsal's window, for the student's program to replay its marks
  // (the whole score's recap leaves it out).
  if (recap.started_at_ms && !recap.whole_score && !out.link.empty()) {
    // Negative times are raised to 0 before the cast, which would otherwise turn them into huge
    // unsigned values.
    const auto from = static_cast<std::uint64_t>(std::max<std::int64_t>(*recap.started_at_ms, 0));
    const auto end = static_cast<std::uint64_t>(std::max<std::int64_t>(recap.ended_at_ms.value_or(0), 0));
    // The end is never before the start. A missing end counts as 0, so a start of 5000 gives the
    // window 5000 to 5000.
    out.link = core::link_with_window(out.link, {from, std::max(from, end)});
  }
  return out;
}

// Returns nothing while the question is open, true to write a recap and false to leave without
// one. Escape counts as leaving.
std::optional<bool> recap_close_prompt(Context& context) {
  // The blocker first, in the frame Escape dismisses the prompt too.
  frame::show_shield(context, std::string(kRecapPromptId) + "_shield");
  if (toolkit::key_pressed(context, toolkit::Key::Escape)) return false;
  const core::AppTheme theme = ui::effective_app_theme(context);
  auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  std::optional<bool> answer;
  if (frame::begin_modal(context, kRecapPromptId, theme, frame::modal_width_for(360))) {
    (void)ui::text_label(context, "Send rehearsal recap before closing?", 16, row(PaletteRow::StrongText), 360);
    ui::space(8);
    (void)ui::text_label(context, "Email what you covered in this rehearsal, the week's focus, and a link to practise.",
                         13, row(PaletteRow::BodyText), 360);
    ui::space(16);
    // Rounded 18, at least 44 high.
    if (ui::themed_dialog_button(kSendRecap, {row(PaletteRow::Accent), row(PaletteRow::OnAccentText),
                                              row(PaletteRow::AccentHover), 16, true})
            .show(context)
            .clicked)
      answer = true;
    ImGui::SameLine();
    if (ui::themed_dialog_button(
            kJustLeave, {row(PaletteRow::Panel), row(PaletteRow::BodyText), row(PaletteRow::Border), 15, false})
            .show(context)
            .clicked)
      answer = false;
  }
  // Called whether or not begin_modal returned true, so it has to stay outside the block.
  frame::end_modal();
  return answer;
}

// Draws the window for one frame. Text fields, recipient kind and the PDF choice change the recap
// directly; whatever needs the application state comes back as an action for recap_windows. There
// is one action per frame, and a later control overwrites an earlier one.
std::optional<RecapAction> lesson_recap_dialog(Context& context, core::LessonRecapState& recap,
                                               const std::vector<core::RosterStudent>& students,
                                               const std::string& preview) {
  using K = RecapActionKind;
  frame::show_shield(context, std::string(kRecapWindowId) + "_shield");
  if (toolkit::key_pressed(context, toolkit::Key::Escape)) return RecapAction{K::Cancel, std::nullopt, false};
  const core::AppTheme theme = ui::effective_app_theme(context);
  auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  std::optional<RecapAction> action;
  if (frame::begin_modal(context, kRecapWindowId, theme, frame::modal_width_for(460))) {
    (void)ui::text_label(context, "\u2709 Send Rehearsal Recap", 17, row(PaletteRow::StrongText));
    ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - 34);  // at the content's right edge
    if (ui::TextButton{"\u2715", {{}, row(PaletteRow::MutedText), {}, 14, false}, 17, {34, 34}}.show(context).clicked)
      action = RecapAction{K::Cancel, std::nullopt, false};
    ui::space(12);
    const ui::Response line = ui::add_widget("recap_hairline", {460, 1}, ui::Sense::Hover);
    if (ui::painter_visible()) context.paint({toolkit::RectShape{line.rect, {}, row(PaletteRow::Border), {}}});
    ui::space(12);
    heading(context, "SCORE / PIECE TITLE");
    field(context, "recap_title", recap.title, "");
    ui::space(12);
    heading(context, "REHEARSAL HIGHLIGHTS");
    // The choice of scope appears only when a start time is known, since without one there is just
    // the whole score.
    if (recap.started_at_ms) {
      // A click on the chip that is already selected gives no action, so highlights the user has
      // edited are not touched for nothing.
      if (ui::choice_chip(context, core::recap_scope_label(*recap.started_at_ms), !recap.whole_score).clicked &&
          recap.whole_score)
        action = RecapAction{K::SetWholeScore, std::nullopt, false};
      ImGui::SameLine();
      if (ui::choice_chip(context, "Whole score", recap.whole_score).clicked && !recap.whole_score)
        action = RecapAction{K::SetWholeScore, std::nullopt, true};
      ui::space(8);
    }
    field(context, "recap_highlights", recap.highlights, "No audio pins this rehearsal");
    ui::space(12);
    heading(context, "WEEKLY FOCUS \U0001F3AF");
    field(context, "recap_focus", recap.focus, "Relax the left thumb on the D-string shift.");
    ui::space(12);
    heading(context, "SEND TO");
    if (ui::choice_chip(context, "One email address", !recap.to_everyone).clicked) recap.to_everyone = false;
    ImGui::SameLine();
    if (ui::choice_chip(context, "Everyone in this room", recap.to_everyone).clicked) recap.to_everyone = true;
    ui::space(8);
    if (recap.to_everyone) {
      (void)ui::text_label(context, "Each musician who has joined this room gets it at their Tolvarine email.", 12,
                           row(PaletteRow::MutedText), 460);
    } else {
      ui::space(12);
      heading(context, "MUSICIAN");
      std::vector<ui::DropdownItem<std::optional<std::int64_t>>> rows;
      rows.push_back(ui::DropdownOption<std::optional<std::int64_t>>{std::string(core::kNoMusician), std::nullopt});
      // Stays at the no-musician label if the chosen id is not in the list, as when the roster has
      // not loaded.
      std::string shown(core::kNoMusician);
      for (const auto& s : students) {
        std::string label = core::recap_student_label(s.student_name, s.note);
        if (recap.musician == s.id) shown = label;
        rows.push_back(ui::DropdownOption<std::optional<std::int64_t>>{std::move(label), s.id});
      }
      // The result is an optional inside an optional: empty outside means nothing was picked,
      // empty inside means the no-musician row was. Picking the current musician again gives no
      // action.
      if (auto picked = ui::themed_dropdown(context, "recap_student", std::nullopt, shown, recap.musician, rows, 460);
          picked && *picked != recap.musician)
        action = RecapAction{K::PickMusician, *picked, false};
      ui::space(12);
      heading(context, "EMAIL");
      field(context, "recap_email", recap.email, "student@example.com");
    }
    ui::space(8);
    if (ui::choice_chip(context, "Attach annotated PDF snapshot", recap.attach_pdf).clicked)
      recap.attach_pdf = !recap.attach_pdf;
    ui::space(12);
    heading(context, "PREVIEW");
    {
      // The panel's height is known only after the preview text has been laid out, so its
      // background is painted afterwards, behind the text.
      ui::BehindContent behind(context);
      const ImVec2 at = ImGui::GetCursorScreenPos();
      ImGui::Indent(10);
      ui::space(10);
      (void)ui::text_label(context, preview, 12.5f, row(PaletteRow::BodyText), 440);
      ui::space(10);
      ImGui::Unindent(10);
      // ImGui has already moved the cursor on by the item spacing, which is taken off so that the
      // panel ends where its content does.
      if (ui::painter_visible())
        behind.paint({toolkit::RectShape{
            {at.x, at.y, at.x + 460, ImGui::GetCursorScreenPos().y - ImGui::GetStyle().ItemSpacing.y},
            {6, 6, 6, 6},
            row(PaletteRow::Panel),
            {}}});
    }
    ui::space(16);
    const char* send_label = recap.sending      ? "Sending\u2026"
                             : recap.attach_pdf ? "\U0001F680 Send Email & PDF"
                                                : "\U0001F680 Send Email";
    // Disabled while a send is under way, so a second click cannot start another request.
    if (ui::enabled_pill_button(context, !recap.sending, send_label).clicked)
      action = RecapAction{K::Send, std::nullopt, false};
    ImGui::SameLine();
    if (pill("\U0001F4C4 Export PDF Snapshot", {}, row(PaletteRow::BodyText), row(PaletteRow::Border), 12, 27)
            .show(context)
            .clicked)
      action = RecapAction{K::ExportPdf, std::nullopt, false};
    ImGui::SameLine();
    if (pill("\U0001F4CB Copy Text & Link", {}, row(PaletteRow::BodyText), row(PaletteRow::Border), 12, 27)
            .show(context)
            .clicked)
      action = RecapAction{K::CopyTextAndLink, std::nullopt, false};
    ImGui::SameLine();
    if (ui::TextButton{"Cancel", {{}, kNoticeGrey, {}, 14, false}, 0, {}}.show(context).clicked)
      action = RecapAction{K::Cancel, std::nullopt, false};
    // An error hides a notice; the two are never shown together.
    if (recap.error) {
      ui::space(8);
      (void)ui::text_label(context, *recap.error, 13, kErrorColor, 460);
    } else if (recap.notice) {
      ui::space(8);
      (void)ui::text_label(context, *recap.notice, 12, kNoticeGrey, 460);
    }
  }
  frame::end_modal();
  return action;
}

// The per-frame entry point, and its order matters: the lesson record is refreshed, a finished
// send is collected, then the closing question goes before the recap window. At most one of the
// two windows is drawn in a frame.
void recap_windows(AppState& state, Context& context) {
  follow_hosted_lesson(state);
  if (!app::record_of<std::shared_ptr<lessons::LessonsState>>(state)) return;
  LessonsState& lessons = *app::record_of<std::shared_ptr<lessons::LessonsState>>(state);
  take_recap_reply(lessons);
  if (lessons.recap_close_prompt_open) {
    if (const std::optional<bool> answer = recap_close_prompt(context)) {
      // Cleared before acting on the answer, so the question does not come back in the next frame.
      lessons.recap_close_prompt_open = false;
      if (*answer) lesson_recap_panel(state, true);
      else close_room_document(state, context);
    }
    return;
  }
  if (!lessons.recap) return;
  if (lessons.recap->sent_to) {
    app::set_status_text(state, "\u2714 Rehearsal recap sent to " + *lessons.recap->sent_to);
    // Copied out first, because the reset on the next line destroys the recap that holds it. The
    // room is closed only when the recap was opened from the closing question.
    const bool close = lessons.recap->close_after_sending;
    lessons.recap.reset();
    if (close) close_room_document(state, context);
    return;
  }
  // The window edits a copy, written back after it was drawn.
  core::LessonRecapState recap = *lessons.recap;
  // Built before the window is drawn, so text typed in this frame shows in the preview one frame
  // later.
  const std::string preview = core::recap_text(build_lesson_recap(state, recap));
  // A lasting empty list lets the call below bind a reference in both cases, without copying the
  // roster.
  static const std::vector<core::RosterStudent> kNone;
  const std::optional<RecapAction> action = lesson_recap_dialog(
      context, recap, lessons.roster.students ? *lessons.roster.students : kNone, preview);
  // Written back before the action runs, so Send, Export and Copy work with what was typed in this
  // very frame. The copy replaces the whole recap, so a change made to the stored one during
  // drawing would be lost.
  lessons.recap = std::move(recap);
  if (!action) return;
  // Refers into the stored recap. Cancel destroys that recap, so the reference must not be used
  // after the switch.
  core::LessonRecapState& r = *lessons.recap;
  switch (action->kind) {
    case RecapActionKind::PickMusician: r.musician = action->musician; break;
    case RecapActionKind::SetWholeScore: core::set_whole_score(r, action->whole_score); break;
    case RecapActionKind::Send: send_lesson_recap(state, r); break;
    case RecapActionKind::ExportPdf: export_snapshot(state); break;
    case RecapActionKind::CopyTextAndLink:
      context.copy_text(core::recap_text(build_lesson_recap(state, r)));
      r.notice = "Recap text and link copied.";
      break;
    case RecapActionKind::Cancel: lessons.recap.reset(); break;
  }
}

// Holds a replay request until it can start. While the room is not joined or the score has no
// pages, the request just waits, without using up its time limit.
void lesson_replay_stage(AppState& state, Context& context) {
  LessonsState* lessons = app::record_of<std::shared_ptr<lessons::LessonsState>>(state).get();
  if (!lessons || !lessons->replay_request) return;
  if (!app::is_room(state.document) || !app::record_of<room_link::RoomsState>(state).live.link.joined() ||
      state.document.page_sizes.empty())
    return;
  LessonReplayRequest& request = *lessons->replay_request;
  const double now = context.input().time;
  // The clock starts at the first frame in which a replay is possible, so a slow join does not
  // count towards the ten seconds.
  if (!request.first_attempt) request.first_attempt = now;
  // Dropping the request on success keeps the replay from starting again in the next frame.
  if (timeline::start_lesson_replay(state, request.window)) {
    lessons->replay_request.reset();
    return;
  }
  // The room's marks may still be on their way.
  if (now - *request.first_attempt > 10.0) {
    lessons->replay_request.reset();
    app::set_status_text(state, std::string(kNothingToReplay));
    return;
  }
  // Tries again about four times a second, even when no input brings a new frame; after ten
  // seconds the check above gives up with a message.
  context.request_repaint_after(std::chrono::milliseconds(250));
}

}  // namespace tolvarine::client::lessons
