/*
 * Handles a lesson held in a room, from joining as a member or guest to leaving with the score and
 * marks saved as a local PDF copy. The lesson's state is tied to the open markup document, so
 * opening another document leaves it behind. Leaving saves the copy first and disconnects only if
 * that worked; on failure the user stays in the room, and the stored error opens a window offering
 * to try again, stay or leave without a copy. Guests' lessons are also reported to the service at
 * their start and end.
 */
#include "tolvarine/client/rooms/lesson.hpp"

#include <imgui.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/account/service_access.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/comments/room_comments.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/room_access.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/core/account/account_calls.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/room/lesson_copy.hpp"
#include "tolvarine/core/room/lesson_recap.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::rooms {
using app::AppState;
namespace fs = std::filesystem;

// The lesson with the document it was kept over: a new document finds none.
struct KeptLesson {
  // Weak, so the lesson does not keep a closed document alive; whether it still applies is decided
  // by comparing the locked pointer with the open document.
  std::weak_ptr<crdt::Doc> document;
  LessonState lesson;
};

namespace {

constexpr std::string_view kLessonKeptOrigin = "lesson_kept";

// Tells the service how a guest's lesson went, on a thread of its own; the
// answer is not waited for and a refusal changes nothing here.
void report_guest_session(AppState& state, const GuestPass& guest, std::string room_code, std::string title,
                          std::uint64_t annotations, std::uint64_t audio_pins, bool ended) {
  core::JoinSessionReport report;
  report.slug = guest.slug;
  report.guest_token = guest.guest_token;
  report.room_code = std::move(room_code);
  report.score_title = std::move(title);
  report.annotations_count = annotations;
  report.audio_pins_count = audio_pins;
  report.ended = ended;
  // The service access is obtained on the calling thread, as the capture is set up, and the report
  // is moved in, so the thread holds no reference to the program's state.
  std::thread([access = account::guest_service_access(state), report = std::move(report)] {
    (void)core::report_join_session(*access.transport, access.base, report);
  }).detach();
}

// The lesson's title for the service: the room's name, else the score's
// file name without its extension.
std::string lesson_title(const AppState& state) {
  if (const auto* room = std::get_if<app::RoomDocument>(&state.document.source);
      room && room->room_name && !base::is_blank(*room->room_name))
    return *room->room_name;
  // Only the last extension goes: "etude.v2.pdf" gives "etude.v2". An empty path gives an empty
  // title.
  return base::utf8_lossy(state.document.path.stem().string());
}

// A guest's lesson is over for the service once its room is left: the
// title and how much the score holds of marks and audio pins.
void report_lesson_end(AppState& state, const LessonState& lesson) {
  // Must run while the document's source is still the room and the guest pass is still set,
  // because without either it reports nothing. Callers therefore run it before they clear the
  // lesson or replace the source.
  const auto* room = std::get_if<app::RoomDocument>(&state.document.source);
  if (!lesson.guest || !room) return;
  const core::SidecarState marks = core::read_markup_doc(*state.document.markup_doc);
  report_guest_session(state, *lesson.guest, room->room_code, lesson_title(state), core::lesson_annotation_count(marks),
                       marks.audios.size(), true);
}

// The score kept on screen after the lesson holds no more than its copy
// (its next save writes the same file): the notes the member was never
// shown go from the document too, now that the room is left, by a write of
// its own that no undo brings back.
void forget_hidden_notes(app::DocumentRecord& d, const std::vector<std::string>& hidden) {
  if (hidden.empty() || !d.markup_doc) return;
  // delete_markup also takes a sidecar state; this one is thrown away, because leave_lesson_room
  // rebuilds the document's marks from the markup document right afterwards.
  core::SidecarState unused;
  auto txn = d.markup_doc->write(std::string(kLessonKeptOrigin));
  for (const std::string& id : hidden) (void)core::delete_markup(txn, unused, {core::MarkupVariant::Comment, id});
}

}  // namespace

// Finds the open document's lesson, or starts an empty one if the kept lesson belongs to another
// document. The reference is good only until that replacement, so fetch it again after the
// document changes.
LessonState& lesson_state(AppState& state) {
  auto& kept = app::record_of<room_link::RoomsState>(state).lesson;
  if (!kept || kept->document.lock() != state.document.markup_doc)
    kept = std::make_shared<KeptLesson>(KeptLesson{state.document.markup_doc, {}});
  return kept->lesson;
}

// The reading counterpart of lesson_state: it creates nothing and returns null when no lesson is
// kept for the open document.
const LessonState* find_lesson_state(const AppState& state) {
  const auto& kept = app::record_of<room_link::RoomsState>(state).lesson;
  if (!kept || kept->document.lock() != state.document.markup_doc) return nullptr;
  return &kept->lesson;
}

bool lesson_copy_asks(const AppState& state) {
  const LessonState* lesson = find_lesson_state(state);
  return lesson && lesson->copy_error.has_value();
}

// With the history file at /data/history.json this is /data/lessons; a bare file name gives
// ./lessons. The path is only put together here, not created.
fs::path lessons_folder(const AppState& state) {
  const fs::path parent = state.history.path.parent_path();
  return (parent.empty() ? fs::path(".") : parent) / "lessons";
}

// A kept lesson alone is not enough: the open room's code must match the one stored at joining, so
// another room or a local score does not count.
bool in_lesson_room(const AppState& state) {
  const auto* room = std::get_if<app::RoomDocument>(&state.document.source);
  const LessonState* lesson = find_lesson_state(state);
  return room && lesson && lesson->lesson && room->room_code == lesson->lesson->room_code;
}

std::optional<std::string> lesson_guest_name(const AppState& state) {
  if (account::signed_in(state)) return std::nullopt;
  const LessonState* lesson = find_lesson_state(state);
  if (!lesson || !lesson->guest || !in_lesson_room(state)) return std::nullopt;
  return lesson->guest->student_name;
}

void join_lesson_room(AppState& state, toolkit::Context& context, const core::LessonInvitation& invitation) {
  const bool guest = !account::signed_in(state);
  if (guest) join_room_with_token(state, context, invitation.room_code, invitation.guest_token);
  else enter_room(state, context, room_link::JoinRoomRequest{invitation.room_code});
  // Refused (an update pending, an address that may not be used): the
  // status line says why and nothing of the lesson is kept.
  const auto* room = std::get_if<app::RoomDocument>(&state.document.source);
  // The room holds its code in normalized form, so the invitation's code is normalized too before
  // the comparison.
  if (!room || room->room_code != normalize_room_code(invitation.room_code)) return;
  // Fetched only after joining, so that the lesson is tied to the document the room is shown in.
  // The assignment below clears flags or an error left from an earlier lesson.
  LessonState& lesson = lesson_state(state);
  lesson = LessonState{};
  lesson.lesson = LessonSession{room->room_code, invitation.teacher_name, std::nullopt};
  if (!guest) return;
  lesson.guest = GuestPass{invitation.student_name, invitation.slug, invitation.guest_token};
  // The opening report: no title, zero counts and not ended. report_lesson_end sends the real
  // figures later.
  report_guest_session(state, *lesson.guest, room->room_code, {}, 0, 0, false);
}

// Returns true once the room is left, and false if no room is open or the copy could not be
// written. In the second case the connection and the lesson stay as they were and only copy_error
// is set.
bool leave_lesson_room(AppState& state) {
  auto& d = state.document;
  LessonState& rooms = lesson_state(state);
  const auto* room = std::get_if<app::RoomDocument>(&d.source);
  if (!room) return false;
  comments::cache_room_comments(state);
  // With no score loaded there is nothing to copy, so the room is left directly and the document
  // is not turned into a local one.
  if (!d.pdf_bytes) {
    report_lesson_end(state, rooms);
    leave_room(state);
    rooms.lesson.reset();
    rooms.guest.reset();
    rooms.copy_error.reset();
    return true;
  }
  const std::string host = rooms.lesson ? rooms.lesson->host_name : std::string();
  core::SidecarState marks = core::read_markup_doc(*d.markup_doc);
  // The copy holds what this member was shown: no other member's private note.
  const std::vector<std::string> hidden = core::drop_hidden_private_notes(marks, state.history.config.username);
  // Saving comes before anything that ends the room, so a failure can still return with the user
  // connected. The marks are moved into the call and must not be read after it.
  auto copy = core::save_lesson_copy(lessons_folder(state), host, room->room_code, *d.pdf_bytes, std::move(marks));
  if (!copy) {
    // The marks of the lesson live only in the room now: the user stays and
    // chooses.
    rooms.copy_error = "The lesson could not be kept on this computer: " + copy.error();
    app::set_status_text(state, "⚠️ " + *rooms.copy_error);
    return false;
  }
  // The report goes first because it needs the room and the guest pass. The hidden notes are
  // deleted after leave_room, as their removal from a joined room's document would be sent to the
  // other members.
  report_lesson_end(state, rooms);
  leave_room(state);
  forget_hidden_notes(d, hidden);
  rooms.copy_error.reset();
  rooms.lesson.reset();
  rooms.guest.reset();
  rooms.ended = true;
  d.path = copy->pdf;
  // This replaces the room document that `room` points into, so the pointer must not be used from
  // here on.
  d.source = app::LocalDocument{};
  d.room_read_only = false;
  d.room_host = false;
  // Read again after the hidden notes were deleted, so the marks in memory and the fingerprint
  // below match what the document still holds.
  d.markup = core::read_markup_doc(*d.markup_doc);
  d.markup.pdf_path = core::sidecar_path_text(copy->pdf);
  d.markup.embedded_pdf = d.pdf_bytes;
  d.last_autosave_fingerprint = app::markup_fingerprint(*d.markup_doc);
  (void)core::record_history_item(state.history, base::utf8_lossy(copy->pdf.string()), core::HistoryItemType::LocalPdf,
                                  d.zoom, std::nullopt, std::nullopt);
  app::set_status_text(state, "The lesson is kept as " + base::utf8_lossy(copy->pdf.filename().string()));
  return true;
}

// Runs after each pump of the room. When the link is no longer joined although the lesson's room
// is still open, the lesson ended from the other side and its copy is made here.
void follow_lesson_end(AppState& state) {
  if (!in_lesson_room(state) || app::record_of<room_link::RoomsState>(state).live.link.joined()) return;
  LessonState& lesson = lesson_state(state);
  if (lesson.ended_by_service || lesson.copy_error) return;
  // Set before the attempt, so a copy that fails is not tried again each frame; from then on the
  // copy window decides.
  lesson.ended_by_service = true;
  (void)leave_lesson_room(state);
}

void leave_lesson_without_copy(AppState& state) {
  // Reported first, while the room and the guest pass are still there to read; the lesson is
  // cleared next and the document closed last.
  report_lesson_end(state, lesson_state(state));
  leave_room(state);
  lesson_state(state) = LessonState{};
  app::close_document(state);
  app::set_status_text(state, "You left the lesson without keeping a copy.");
}

void lesson_copy_window(AppState& state, toolkit::Context& context) {
  if (!lesson_copy_asks(state)) return;
  LessonState& rooms = lesson_state(state);
  frame::show_shield(context, std::string(kLessonCopyWindowId) + "_shield");
  // The click is only noted while the window is drawn and acted on after end_modal. Acting at once
  // could clear copy_error or close the document while the window is still being built from them.
  enum class Choice { None, TryAgain, Leave, Stay } choice = Choice::None;
  if (frame::begin_modal(context, kLessonCopyWindowId, state.history.config.theme, frame::modal_width_for(440))) {
    const core::AppTheme theme = ui::effective_app_theme(context);
    auto row = [theme](ui::PaletteRow r) { return ui::palette(r, theme); };
    (void)ui::text_label(context, *rooms.copy_error, 13, row(ui::PaletteRow::BodyText), 440);
    ImGui::Dummy(ImVec2(0, 4));
    (void)ui::text_label(context, "Your marks are still in the room while you stay.", 12,
                         row(ui::PaletteRow::MutedText), 440);
    ImGui::Dummy(ImVec2(0, 10));
    const ui::ButtonStyle accent{row(ui::PaletteRow::Accent), row(ui::PaletteRow::OnAccentText),
                                 row(ui::PaletteRow::Accent), 14, false};
    const ui::ButtonStyle plain{row(ui::PaletteRow::Panel), row(ui::PaletteRow::BodyText), row(ui::PaletteRow::Border),
                                14, false};
    if (ui::TextButton{kLessonCopyTryAgain, accent, 8, {0, 32}}.show(context).clicked) choice = Choice::TryAgain;
    ImGui::SameLine();
    if (ui::TextButton{kLessonCopyStay, plain, 8, {0, 32}}.show(context).clicked ||
        toolkit::key_pressed(context, toolkit::Key::Escape))
      choice = Choice::Stay;
    ImGui::SameLine();
    if (ui::TextButton{kLessonCopyLeave, plain, 8, {0, 32}}.show(context).clicked) choice = Choice::Leave;
  }
  frame::end_modal();
  switch (choice) {
    case Choice::None: return;
    // If the copy fails again, copy_error is set anew and the window stays open with the new
    // reason; success clears it and the window goes.
    case Choice::TryAgain: (void)leave_lesson_room(state); return;
    // Clearing the error is what closes the window; the lesson and the room document are kept.
    case Choice::Stay: rooms.copy_error.reset(); return;
    case Choice::Leave: leave_lesson_without_copy(state); return;
  }
}

}  // namespace tolvarine::client::rooms
