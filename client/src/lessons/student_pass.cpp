/*
 * Turns a lesson link into a room to join, and offers the student's pass once that lesson's room
 * is left. Room codes, resolved links and claim replies all pass through one mutex-guarded queue,
 * which follow_student_access drains on the frame's side before it looks at which room is open. A
 * plain room code goes on to the room links, while an invitation waits in lesson_to_join until
 * take_lesson_to_join hands it out. The window only reports what was pressed;
 * student_pass_window_row acts on that answer and starts the claim, whose reply comes back through
 * the same queue.
 */
#include "tolvarine/client/lessons/student_pass.hpp"

#include <imgui.h>

#include <algorithm>
#include <thread>
#include <utility>

#include "tolvarine/client/account/service_access.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/badges.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/client/ui/widgets/text_field_style.hpp"
#include "tolvarine/platform/links/join_link.hpp"

namespace tolvarine::client::lessons {
using toolkit::Context;

namespace {

// Runs `call` on a thread of its own, queues its answer and asks for a frame.
template <class Call>
void start(std::shared_ptr<StudentReplies> replies, account::ServiceAccess access, toolkit::RepaintHandle repaint,
           Call call) {
  std::thread([replies = std::move(replies), access = std::move(access), repaint, call = std::move(call)]() mutable {
    // Runs without the lock, so a slow request does not hold up the frame that drains the queue.
    auto result = call(*access.transport, access.base);
    {
      std::lock_guard lock(replies->mutex);
      replies->results.emplace_back(std::move(result));
    }
    // Asked for after the inner block has released the mutex, so the frame it brings finds the
    // answer queued and the lock free.
    repaint.request_repaint();
  }).detach();
}

// The rooms join a room by its link, as if it had been handed to the program.
void join_by_code(app::AppState& state, std::string_view code) {
  app::record_of<room_link::RoomsState>(state).join_links.push_back(std::string(platform::kUrlScheme) + "://join/" +
                                                                    std::string(code));
}

void take_student_results(app::AppState& state) {
  LessonsState& lessons = lessons_state(state);
  std::vector<std::variant<core::LessonLinkResolved, core::ClaimReplied>> results;
  {
    // Taken in one swap, so the answers are handled with the mutex free for workers that finish
    // meanwhile.
    std::lock_guard lock(lessons.student_replies->mutex);
    results.swap(lessons.student_replies->results);
  }
  std::optional<core::LessonLinkOutcome> outcome;
  for (auto& result : results) {
    if (auto* claim = std::get_if<core::ClaimReplied>(&result)) {
      core::take_claim_result(lessons.student, std::move(*claim));
      continue;
    }
    auto& resolved = std::get<core::LessonLinkResolved>(result);
    // A result that yields no outcome leaves an earlier one in place: with one good link and then
    // a failed one in the same batch, the good one is still joined and the failure shows as status
    // text.
    if (auto got = core::take_lesson_link_result(lessons.student, std::move(resolved))) outcome = std::move(got);
    else if (lessons.student.link_error)
      app::set_status_text(state, "\u26a0\ufe0f That lesson link could not be opened: " + *lessons.student.link_error);
  }
  // The last link of the frame is the one joined.
  if (!outcome) return;
  if (const auto* code = std::get_if<core::JoinRoomCode>(&*outcome)) {
    // An invitation still waiting from an earlier link is dropped, or the rooms would be given two
    // places to enter.
    lessons.lesson_to_join.reset();
    join_by_code(state, code->code);
  } else {
    lessons.lesson_to_join = std::get<core::LessonInvitation>(std::move(*outcome));
  }
}

// Leaving the lesson's room offers the pass, once for each stay in it.
void follow_lesson_room(app::AppState& state) {
  LessonsState& lessons = lessons_state(state);
  const std::optional<core::LessonInvitation>& lesson = lessons.student.lesson;
  const auto* room = std::get_if<app::RoomDocument>(&state.document.source);
  // All three must hold: a lesson is known, the open document is a room, and that room has the
  // lesson's code. Another room counts as outside.
  const bool inside = lesson && room && room->room_code == lesson->room_code;
  if (inside) {
    lessons.in_lesson_room = true;
    return;
  }
  if (!lessons.in_lesson_room) return;
  // Cleared before the offer, so one stay gives one offer: the first frame outside passes the
  // check above and the following ones return there until the room is entered again.
  lessons.in_lesson_room = false;
  // A prompt that is already open is kept, together with the address typed into it.
  if (lesson && !lessons.student.prompt) lessons.student.prompt.emplace();
}

}  // namespace

void open_lesson_link(app::AppState& state, Context& context, std::string_view link) {
  const auto target = platform::parse_join_link(link);
  // A link that does not parse changes nothing, not even the link number set below.
  if (!target) return;
  LessonsState& lessons = lessons_state(state);
  lessons.student.link_number = core::link_query_number(link);
  if (const auto* code = std::get_if<platform::RoomCode>(&*target)) {
    // A room code needs no request, yet it goes through the queue like a resolved link, so
    // take_student_results is the one place that decides what is joined. Workers may be adding
    // answers at the same time, hence the lock.
    std::lock_guard lock(lessons.student_replies->mutex);
    lessons.student_replies->results.emplace_back(
        core::LessonLinkResolved{core::LessonLinkOutcome{core::JoinRoomCode{code->text}}});
    context.request_repaint();
    return;
  }
  // Copied into a string that the call can own, since `link` is only a view and need not outlive
  // this function.
  const std::string token = std::get<platform::JoinToken>(*target).text;
  if (!core::begin_lesson_link(lessons.student, token)) return;
  start(lessons.student_replies, account::guest_service_access(state), context.repaint_handle(),
        [token](core::HttpTransport& t, const std::string& base) {
          return core::LessonLinkResolved{core::resolve_lesson_link(t, base, token)};
        });
}

StudentPassAnswer student_pass_window(Context& context, core::StudentPassPrompt& prompt) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  StudentPassAnswer answer = StudentPassAnswer::Nothing;
  const toolkit::Rect screen = context.input().screen;
  // The pivot (0.5, 1) puts the middle of the window's foot at this point. On a screen from 0 to
  // 1280 across with its bottom at 720, the foot sits centred at (640, 696). It is set each frame
  // because the window's height follows its content.
  ImGui::SetNextWindowPos(ImVec2((screen.left + screen.right) / 2, screen.bottom - 24), ImGuiCond_Always,
                          ImVec2(0.5f, 1));
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                                      ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;
  if (ImGui::Begin(kStudentPassTitle, nullptr, kFlags)) {
    // Holds the auto-sized window to a content width of at least 460, so it does not shrink when
    // the success text replaces the form.
    ImGui::Dummy(ImVec2(460, 0));
    if (!prompt.success_message) {
      (void)ui::text_label(context, kStudentPassIntro, 13, ui::palette(ui::PaletteRow::BodyText, theme), 460);
      ui::space(8);
      const float width = std::min(ImGui::GetContentRegionAvail().x, 420.0f);
      const ui::Response field = ui::hinted_row(context, "student_pass_email", width, 44, prompt.email_input, 12, 15,
                                                kStudentPassHint, ui::palette(ui::PaletteRow::MutedText, theme),
                                                ui::text_field_style(theme));
      // Losing focus alone could be a click elsewhere, so Enter must be pressed in the same frame
      // to count as sending. A claim already under way blocks this path and the button alike.
      if (field.lost_focus && toolkit::key_pressed(context, toolkit::Key::Enter) && !prompt.claim_busy)
        answer = StudentPassAnswer::Claim;
      ui::space(8);
      if (ui::large_glow_pill(context, prompt.claim_busy ? kStudentPassBusy : kStudentPassButton).clicked &&
          !prompt.claim_busy)
        answer = StudentPassAnswer::Claim;
      if (prompt.error_message)
        (void)ui::text_label(context, *prompt.error_message, 13, ui::palette(ui::PaletteRow::Red, theme), 460);
      if (ui::text_label(context, kStudentPassLater, 14, ui::palette(ui::PaletteRow::MutedText, theme), 0,
                         ui::Sense::Click)
              .clicked)
        answer = StudentPassAnswer::Close;
    } else {
      // The theme's own green and red, which read on its window's fill.
      (void)ui::text_label(context, *prompt.success_message, 13, ui::palette(ui::PaletteRow::Green, theme), 460);
      ui::space(8);
      if (ui::secondary_button(context, kStudentPassBack).clicked) answer = StudentPassAnswer::Close;
    }
    const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    // The status line (the lesson kept, say) stands above it.
    chrome::register_rect(context, chrome::kStatusLineStandsAbove, {p.x, p.y, p.x + s.x, p.y + s.y});
    // It stands on its foot: grown taller, it moves up, which is done at
    // once rather than under the next press.
    frame::ask_frame_while_fitting();
  }
  // ImGui wants End after each Begin, also when Begin returned false, so it stands outside the
  // block.
  ImGui::End();
  return answer;
}

void follow_student_access(app::AppState& state, Context& context) {
  if (!app::record_of<std::shared_ptr<lessons::LessonsState>>(state)) return;
  take_student_results(state);
  follow_lesson_room(state);
  // The rooms enter it in the next frame.
  if (app::record_of<std::shared_ptr<lessons::LessonsState>>(state)->lesson_to_join) context.request_repaint();
}

std::optional<core::LessonInvitation> take_lesson_to_join(app::AppState& state) {
  if (!app::record_of<std::shared_ptr<lessons::LessonsState>>(state)) return std::nullopt;
  // The exchange empties the slot, so an invitation is handed out once and the next call gives
  // nothing.
  return std::exchange(app::record_of<std::shared_ptr<lessons::LessonsState>>(state)->lesson_to_join, std::nullopt);
}

void student_pass_window_row(app::AppState& state, Context& context) {
  if (!app::record_of<std::shared_ptr<lessons::LessonsState>>(state)) return;
  LessonsState& lessons = *app::record_of<std::shared_ptr<lessons::LessonsState>>(state);
  if (!lessons.student.prompt) return;
  // The window works on a reference to the prompt, so its answer is acted on only after it has
  // finished drawing; closing from inside could remove what it is still reading.
  switch (student_pass_window(context, *lessons.student.prompt)) {
    case StudentPassAnswer::Claim:
      // When begin_claim gives nothing, no call is started, but the frame requested below still
      // shows the state it left behind.
      if (auto claim = core::begin_claim(lessons.student))
        start(lessons.student_replies, account::guest_service_access(state), context.repaint_handle(),
              [claim = std::move(*claim)](core::HttpTransport& t, const std::string& base) {
                return core::ClaimReplied{core::claim_student_pass(t, base, claim.email, claim.lesson)};
              });
      context.request_repaint();
      break;
    case StudentPassAnswer::Close:
      core::close_student_pass(lessons.student);
      context.request_repaint();
      break;
    case StudentPassAnswer::Nothing: break;
  }
}

}  // namespace tolvarine::client::lessons
