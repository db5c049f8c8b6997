// A student's lesson link and the window "Access your marked score at home":
// the window's answers in headless frames, and the whole road in the
// program against the local test service (the teacher's link resolved once
// while in flight, the lesson's room asked for, the pass offered when the
// room is left, and claimed).
#include "tolvarine/client/lessons/student_pass.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "../rooms/room_rig.hpp"
#include "../ui/widget_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/account/roster.hpp"

namespace tolvarine::client::lessons {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using lessons::StudentPassAnswer;

struct WindowRig : ui::WidgetRig {
  core::StudentPassPrompt prompt;
  std::vector<StudentPassAnswer> answers;
  WindowRig() {
    body = [this](toolkit::Context& c) { answers.push_back(lessons::student_pass_window(c, prompt)); };
    frame();
    frame();
  }
  std::optional<toolkit::TextShape> shown(std::string_view text) {
    for (const auto& t : shapes<toolkit::TextShape>())
      if (t.text == text) return t;
    return std::nullopt;
  }
  // The answers of a click on the text, other than "nothing".
  std::vector<StudentPassAnswer> press(std::string_view text) {
    const auto t = shown(text);
    EXPECT_TRUE(t) << text;
    answers.clear();
    if (t) click({t->pos.x + 2, t->pos.y + 3});
    std::vector<StudentPassAnswer> out;
    for (auto a : answers)
      if (a != StudentPassAnswer::Nothing) out.push_back(a);
    return out;
  }
};

TEST(StudentPassWindow, TheFormAnswersClaimOrCloseAndHoldsWhileBusy) {
  using V = std::vector<StudentPassAnswer>;
  WindowRig rig;
  EXPECT_TRUE(rig.shown(lessons::kStudentPassHint));
  EXPECT_EQ(rig.press(lessons::kStudentPassButton), V{StudentPassAnswer::Claim});
  EXPECT_EQ(rig.press(lessons::kStudentPassLater), V{StudentPassAnswer::Close});
  // The window stands at the bottom centre, 24 points above the edge.
  const ImGuiWindow* window = ImGui::FindWindowByName(lessons::kStudentPassTitle);
  ASSERT_NE(window, nullptr);
  EXPECT_FLOAT_EQ(window->Pos.y + window->Size.y, rig.runner.next_input().screen.bottom - 24);
  EXPECT_GE(window->Size.x, 460);

  // Enter in the field answers once; a click elsewhere does not.
  const auto hint = rig.shown(lessons::kStudentPassHint);
  ASSERT_TRUE(hint);
  rig.click({hint->pos.x + 4, hint->pos.y + 4});
  rig.answers.clear();
  rig.key(toolkit::Key::Enter);
  rig.frame();
  EXPECT_EQ(std::count(rig.answers.begin(), rig.answers.end(), StudentPassAnswer::Claim), 1);
  rig.click({hint->pos.x + 4, hint->pos.y + 4});
  rig.answers.clear();
  rig.click({window->Pos.x + window->Size.x - 10, window->Pos.y + window->Size.y - 6});
  EXPECT_EQ(std::count(rig.answers.begin(), rig.answers.end(), StudentPassAnswer::Claim), 0);

  // Busy: the button says so and answers nothing; an error shows under it.
  rig.prompt.claim_busy = true;
  rig.prompt.error_message = "Enter a valid email address.";
  rig.frame();
  EXPECT_FALSE(rig.shown(lessons::kStudentPassButton));
  EXPECT_TRUE(rig.press(lessons::kStudentPassBusy).empty());
  const auto error = rig.shown("Enter a valid email address.");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->color, ui::palette(rig.context(), ui::PaletteRow::Red));
}

// The window's fill in the theme the rig shows it in.
toolkit::Color window_fill() {
  const ImVec4 c = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
  const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
  return {byte(c.x), byte(c.y), byte(c.z), 255};
}

TEST(StudentPassWindow, TheSuccessViewLeadsBackToTheScore) {
  for (const core::AppTheme theme : {core::AppTheme::SonataGold, core::AppTheme::DarkRosewood,
                                     core::AppTheme::IvoryWhite, core::AppTheme::Nocturn}) {
    SCOPED_TRACE(static_cast<int>(theme));
    WindowRig rig;
    rig.theme(theme);
    rig.prompt.success_message = "Your pass is ready.";
    rig.frame();
    rig.frame();  // the window takes its new size
    EXPECT_FALSE(rig.shown(lessons::kStudentPassHint));
    const auto message = rig.shown("Your pass is ready.");
    ASSERT_TRUE(message);
    // The confirmation reads on the window's fill, 4 : 1 at the least (the
    // pale green it was gave 1.6 : 1 on the light themes' cream).
    EXPECT_GE(chrome::contrast_ratio(message->color, window_fill()), 4.0)
        << int(message->color.r) << "," << int(message->color.g) << "," << int(message->color.b) << " on "
        << int(window_fill().r) << "," << int(window_fill().g) << "," << int(window_fill().b);
    EXPECT_EQ(rig.press(lessons::kStudentPassBack), std::vector<StudentPassAnswer>{StudentPassAnswer::Close});
  }
}

// The success view grows the window, which stands on its foot and so moves
// up: it asks for the frames it takes to fit, and the first press on "Back
// to my score" lands (it once missed, the window moving under it).
TEST(StudentPassWindow, TheFirstPressOnTheSuccessViewLands) {
  WindowRig rig;
  rig.prompt.success_message = "Your pass is ready. We e-mailed a link to sam@example.test for the marked score.";
  EXPECT_TRUE(frame::frames_while_asked(rig.context(), [&] { rig.frame(); }));
  EXPECT_EQ(rig.press(lessons::kStudentPassBack), std::vector<StudentPassAnswer>{StudentPassAnswer::Close});
}

int resolve_requests(platform::testing::TestService& api) {
  int n = 0;
  for (const auto& r : api.requests())
    if (platform::testing::text_of(r, "path").starts_with("/api/join/resolve/")) ++n;
  return n;
}

TEST(StudentPass, ATeachersLinkLeadsToTheLessonAndThePassIsClaimedAfterIt) {
  platform::testing::TestService api;
  const std::string teacher = api.add_user("tess@example.test", "pw", "tess");
  auto sam = core::create_student(api.transport(), api.base_url(), teacher, "Sam", "", "ROOM42");
  ASSERT_TRUE(sam) << sam.error();
  rooms::ServiceRig program{api};
  auto& rig = program.rig;
  auto& s = rig.state();
  lessons::LessonsState& student = lessons::lessons_state(s);
  auto wait_until = [&](const std::function<bool()>& done) { return rig.frames_until(done); };

  // The link handed over twice before the answer (once directly, once as a
  // link the program was handed): one request. The lesson's room is then
  // joined.
  const std::string link = "https://localhost/join/" + sam->slug + "?t=90";
  lessons::open_lesson_link(s, rig.runner.context(), link);
  app::record_of<room_link::RoomsState>(s).join_links.push_back(link);
  ASSERT_TRUE(wait_until([&] { return student.student.lesson.has_value(); }));
  EXPECT_EQ(resolve_requests(api), 1);
  EXPECT_EQ(student.student.lesson->teacher_name, "tess");
  EXPECT_EQ(student.student.link_number, 90u);
  const auto in_room = [&] {
    const auto* room = std::get_if<app::RoomDocument>(&s.document.source);
    return room && room->room_code == "ROOM42";
  };
  ASSERT_TRUE(wait_until(in_room));
  // After the answer the same link asks again.
  lessons::open_lesson_link(s, rig.runner.context(), link);
  ASSERT_TRUE(wait_until([&] { return !student.student.token_in_flight.has_value(); }));
  EXPECT_EQ(resolve_requests(api), 2);
  rig.frame();
  rig.frame();
  EXPECT_TRUE(in_room());
  EXPECT_FALSE(program.shows(lessons::kStudentPassButton)) << "no pass before the lesson";

  // Out of the lesson's room again: the pass is offered.
  EXPECT_FALSE(student.student.prompt);
  rooms::leave_room(s);
  s.document.source = app::LocalDocument{};
  s.document.path = "/scores/Lesson with tess - ROOM42.pdf";
  rig.frame();
  rig.frame();
  ASSERT_TRUE(student.student.prompt);
  EXPECT_TRUE(program.shows(lessons::kStudentPassButton));

  // Spaces only: nothing is sent and nothing is said.
  student.student.prompt->email_input = "   ";
  rig.frame();
  auto at = rig.text_at(lessons::kStudentPassButton);
  ASSERT_TRUE(at);
  rig.click({at->x + 2, at->y + 3});
  EXPECT_FALSE(student.student.prompt->claim_busy);
  EXPECT_FALSE(student.student.prompt->error_message);
  // A bad address: the service's words, the address kept for correction.
  student.student.prompt->email_input = "sam-at-home";
  rig.click({at->x + 2, at->y + 3});
  ASSERT_TRUE(wait_until([&] { return student.student.prompt->error_message.has_value(); }));
  EXPECT_EQ(*student.student.prompt->error_message, "Enter a valid email address.");
  EXPECT_EQ(student.student.prompt->email_input, "sam-at-home");
  student.student.prompt->email_input = "sam@example.test";
  rig.frame();
  rig.click({at->x + 2, at->y + 3});
  ASSERT_TRUE(wait_until([&] { return student.student.prompt->success_message.has_value(); }));
  EXPECT_FALSE(student.student.prompt->error_message);
  rig.frame();
  EXPECT_TRUE(program.shows_words("sam@example.test"));
  auto listed = core::list_students(api.transport(), api.base_url(), teacher);
  ASSERT_TRUE(listed && listed->size() == 1u);
  EXPECT_TRUE(listed->front().claimed);

  at = rig.text_at(lessons::kStudentPassBack);
  ASSERT_TRUE(at);
  rig.click({at->x + 2, at->y + 3});
  EXPECT_FALSE(student.student.prompt);
  EXPECT_FALSE(student.student.lesson);
  EXPECT_TRUE(app::is_local(s.document)) << "the score stays";
  rig.frame();
  EXPECT_FALSE(program.shows(lessons::kStudentPassBack));
}

}  // namespace
}  // namespace tolvarine::client::lessons
