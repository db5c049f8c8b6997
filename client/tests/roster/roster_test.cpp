// The teacher's roster in headless frames: the dashboard's card and the
// window it opens against the local test service (the list loaded, a
// student created from the form, the link copied, the QR code shown and
// hidden, a student's lessons, signing out), the filter and its counts,
// closing (and staying closed through a room's events), the card's avatars
// and the picker's room rows.
#include "tolvarine/client/roster/roster_window.hpp"
#include "tolvarine/client/toolkit/pointers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "../first_answer_late.hpp"
#include "../rooms/dashboard_rig.hpp"
#include "../rooms/room_rig.hpp"
#include "../rooms/room_teacher.hpp"
#include "../ui/widget_rig.hpp"
#include "room/peers.hpp"
#include "tolvarine/client/account/service_access.hpp"
#include "tolvarine/client/lessons/roster_calls.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/library/app_actions.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/share_panel.hpp"
#include "tolvarine/client/roster/roster.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/account/account_calls.hpp"
#include "tolvarine/core/account/http.hpp"
#include "tolvarine/core/account/room_calls.hpp"
#include "tolvarine/core/account/roster.hpp"
#include "tolvarine/core/account/student_access.hpp"
#include "tolvarine/platform/credentials/store.hpp"

namespace tolvarine::client::roster {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using base::Point;
using core::RosterStudent;
using toolkit::CircleShape;
using toolkit::TextShape;

RosterStudent student(std::int64_t id, std::string name, std::string note = "", std::string room = "ROOM01") {
  RosterStudent s;
  s.id = id;
  s.student_name = std::move(name);
  s.note = std::move(note);
  s.room_code = std::move(room);
  s.join_url = "https://example.test/join/s" + std::to_string(id);
  return s;
}

// The dashboard's card and the window it opens, drawn for a program signed
// in to the test service; the calls' answers taken each frame as the
// program's teaching step does.
class RosterService : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string token = api.add_user("tess@example.test", "pw", "tess");
    platform::MemoryCredentialStore store;
    (void)store.save({token, "tess@example.test"});
    program.rig.state().credentials = std::make_unique<platform::MemoryCredentialStore>(store);
    // Tess teaches: she hosts a room a student can be given.
    core::HistoryItem room;
    room.id = "ROOM42";
    room.item_type = core::HistoryItemType::RemoteRoom;
    room.hosted = true;
    program.rig.state().history.config.items = {room};
    view.runner.next_input().screen = {0, 0, 800, 1400};
    view.body = [this](toolkit::Context& c) {
      lessons::take_roster_results(state());
      roster::students_card_section(state(), c);
      // The home screen carries out the card's gesture once it is drawn.
      library::perform_pending_app_action(state(), c);
    };
  }
  app::AppState& state() { return program.rig.state(); }
  core::RosterState& roster() { return lessons::lessons_state(state()).roster; }
  bool frames_until(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done() && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      view.frame();
    }
    view.frame();
    return done();
  }
  std::optional<Point> text_at(const std::string& text) {
    for (const auto& t : view.shapes<TextShape>())
      if (t.text == text) return t.pos;
    return std::nullopt;
  }
  bool shows(const std::string& text) { return text_at(text).has_value(); }
  // The window fits its content and stays centred: a few frames let it
  // settle before a place is read.
  void click(const std::string& text) {
    for (int i = 0; i < 4; ++i) view.frame();
    const auto at = text_at(text);
    ASSERT_TRUE(at) << text;
    view.click({at->x + 2, at->y + 4});
  }

  platform::testing::TestService api;
  rooms::ServiceRig program{api};
  ui::WidgetRig view;
};

TEST_F(RosterService, AStudentIsCreatedCopiedShownAsQrAndOpened) {
  ASSERT_TRUE(frames_until([&] { return roster().students.has_value(); }));
  EXPECT_TRUE(shows("No students yet. Add one to get an instant join link."));
  EXPECT_FALSE(shows("View roster"));

  click("+ Add Student Profile");  // the card's: the window opens on the form
  EXPECT_TRUE(roster().window_open);
  EXPECT_TRUE(roster().form_open);
  roster().note_input = "Piano";
  roster().room_code_input = " ab-cd 12";
  click("Create & Copy Link");
  EXPECT_EQ(roster().status_message, "Enter the student's name.");
  EXPECT_EQ(roster().note_input, "Piano");  // the inputs stay

  roster().name_input = "Leo";
  click("Create & Copy Link");
  ASSERT_TRUE(frames_until([&] { return roster().students && !roster().students->empty(); }));
  const RosterStudent leo = roster().students->front();
  EXPECT_EQ(leo.room_code, "ABCD12");
  EXPECT_EQ(roster().status_message, "Link ready for Leo.");
  EXPECT_FALSE(roster().form_open);
  EXPECT_TRUE(roster().name_input.empty());

  click("Copy Link");
  EXPECT_EQ(view.context().clipboard_text(), leo.join_url);
  EXPECT_EQ(roster().status_message, "Link copied.");

  click("Show QR");
  EXPECT_EQ(roster().qr_link, leo.join_url);
  click("Hide QR");
  EXPECT_FALSE(roster().qr_link);

  click("Leo (Piano)");
  ASSERT_TRUE(frames_until([&] { return roster().selected_student.has_value(); }));
  EXPECT_TRUE(shows("No lessons yet."));
  EXPECT_TRUE(shows("0 teacher voice notes"));
  click("Back to roster");
  EXPECT_FALSE(roster().selected_student);
  for (int i = 0; i < 4; ++i) view.frame();
  EXPECT_TRUE(shows("Leo (Piano)"));
}

// Each list is asked for on a thread of its own: the one the card asked for
// as it first showed (no students then) answered after the one asked for
// once a student was added leaves that student on the card.
TEST_F(RosterService, AnOlderListAnsweredLastChangesNothing) {
  const auto late = std::make_shared<test_support::FirstAnswerLate>(api.shared_transport(), "GET",
                                                                    "/api/teacher/students");
  account::ui_state(state()).transport = late;
  const test_support::LetGoAtTheEnd let_go_at_the_end{late};
  ASSERT_TRUE(frames_until([&] { return late->holding(); }));
  const std::string token = *account::session_token(state());
  ASSERT_TRUE(core::create_student(api.transport(), api.base_url(), token, "Sam", "", "ROOM42"));
  lessons::request_roster(state(), true);
  ASSERT_TRUE(frames_until([&] { return roster().students && roster().students->size() == 1u; }));
  // The older answer, in the queue the frames take it from.
  late->let_go();
  const auto replies = lessons::lessons_state(state()).roster_replies;
  ASSERT_TRUE(platform::testing::wait_until([&] {
    const std::scoped_lock lock(replies->mutex);
    return !replies->results.empty();
  }));
  view.frame();
  ASSERT_TRUE(roster().students);
  EXPECT_EQ(roster().students->size(), 1u) << "the older, empty list came last";
  EXPECT_TRUE(shows("Sam"));
}

TEST_F(RosterService, AFailedListStaysLoadingUnderItsError) {
  api.script("GET", "/api/teacher/students", 500, R"({"message": "The roster is resting."})");
  ASSERT_TRUE(frames_until([&] { return roster().status_message.has_value(); }));
  EXPECT_FALSE(roster().students);
  EXPECT_TRUE(shows("Loading students\u2026"));
  EXPECT_TRUE(shows(*roster().status_message));
}

TEST_F(RosterService, SignedOutThereIsNoCardAndTheStudentsAreForgotten) {
  ASSERT_TRUE(frames_until([&] { return roster().students.has_value(); }));
  state().credentials.reset();
  view.frame();
  EXPECT_FALSE(shows("Students & Roster"));
  lessons::request_roster(state());
  EXPECT_FALSE(roster().students);
}

// A lesson given since the list came (a guest joined by the student's link
// and left): the window opened again shows it as the service counts it,
// in the student's row and the student's lessons.
TEST_F(RosterService, TheWindowShowsTheLessonsTheServiceCounted) {
  ASSERT_TRUE(frames_until([&] { return roster().students.has_value(); }));
  const std::string token = *account::session_token(state());
  auto sam = core::create_student(api.transport(), api.base_url(), token, "Sam", "", "ROOM42");
  ASSERT_TRUE(sam) << sam.error();
  auto link = core::resolve_lesson_link(api.transport(), api.base_url(), sam->slug);
  ASSERT_TRUE(link) << link.error();
  const auto* lesson = std::get_if<core::LessonInvitation>(&*link);
  ASSERT_NE(lesson, nullptr);
  core::JoinSessionReport report{sam->slug, lesson->guest_token, "ROOM42", "", 0, 0, false};
  ASSERT_TRUE(core::report_join_session(api.transport(), api.base_url(), report));
  report.score_title = "Etude in D";
  report.annotations_count = 3;
  report.audio_pins_count = 1;
  report.ended = true;
  ASSERT_TRUE(core::report_join_session(api.transport(), api.base_url(), report));

  click("+ Add Student Profile");
  ASSERT_TRUE(frames_until([&] { return roster().students && !roster().students->empty(); }));
  for (int i = 0; i < 4; ++i) view.frame();
  EXPECT_TRUE(shows("Etude in D \u00b7 1 lesson \u00b7 1 teacher voice note")) << "the list asked for again";
  EXPECT_FALSE(shows("No lessons yet \u00b7 0 lessons \u00b7 0 teacher voice notes"));
  // The window's row, drawn after the card's avatar of the same name.
  std::optional<Point> row;
  for (const auto& t : view.shapes<TextShape>())
    if (t.text == "Sam") row = t.pos;
  ASSERT_TRUE(row);
  view.click({row->x + 2, row->y + 4});
  ASSERT_TRUE(frames_until([&] { return roster().selected_student.has_value(); }));
  ASSERT_EQ(roster().selected_student->lessons.size(), 1u);
  const core::LessonRecord& given = roster().selected_student->lessons.front();
  EXPECT_EQ(given.score_title, "Etude in D");
  EXPECT_EQ(given.annotations_count, 3);
  ASSERT_TRUE(given.started_at && given.ended_at);
  for (int i = 0; i < 4; ++i) view.frame();
  EXPECT_TRUE(shows(core::lesson_line(given)));
  EXPECT_FALSE(shows("No lessons yet."));
}

// On the home screen itself, before any score was opened: the list comes
// in and the card shows it; an account that teaches nobody and hosts no
// room gets no roster card at all.
TEST(RosterDashboard, TheHomeScreenTakesTheListAndOnlyATeacherHasTheCard) {
  platform::testing::TestService api;
  for (const bool teacher : {true, false}) {
    const std::string email = teacher ? "tess@example.test" : "sam@example.test";
    const std::string token = api.add_user(email, "pw", teacher ? "tess" : "sam");
    if (teacher) {
      // Tess hosts a room: the account's recent rooms say so.
      core::RecentRoom room;
      room.room_code = "ROOM42";
      room.hosted = true;
      ASSERT_TRUE(core::send_recent_room(api.transport(), api.base_url(), token, room));
    }
    rooms::DashRig dash([&](app::AppState& s) {
      platform::MemoryCredentialStore store;
      (void)store.save({token, email});
      s.credentials = std::make_unique<platform::MemoryCredentialStore>(store);
      account::ui_state(s).transport = api.shared_transport();
      account::ui_state(s).base_url = [&api] { return api.base_url(); };
    });
    auto& roster = lessons::lessons_state(dash.state()).roster;
    ASSERT_TRUE(dash.frames_until([&] { return roster.students.has_value(); })) << email;
    dash.settle();
    const auto texts = dash.texts();
    const auto shows = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_EQ(shows("Students & Roster"), teacher) << email;
    EXPECT_EQ(shows("No students yet. Add one to get an instant join link."), teacher) << email;
    EXPECT_FALSE(shows("Loading students\u2026")) << email;
    account::wait_for_jobs(dash.state());
  }
}

// Tess, who teaches Leo, on the home screen of a program of the test
// service; `before` runs before the first frame as well.
std::unique_ptr<rooms::DashRig> teacher_home(platform::testing::TestService& api,
                                             const std::function<void(app::AppState&)>& before = {}) {
  const std::string token = api.add_user("tess@example.test", "pw", "tess");
  EXPECT_TRUE(core::create_student(api.transport(), api.base_url(), token, "Leo", "", "ROOM42"));
  return std::make_unique<rooms::DashRig>([&](app::AppState& s) {
    platform::MemoryCredentialStore store;
    (void)store.save({token, "tess@example.test"});
    s.credentials = std::make_unique<platform::MemoryCredentialStore>(store);
    account::ui_state(s).transport = api.shared_transport();
    account::ui_state(s).base_url = [&api] { return api.base_url(); };
    if (before) before(s);
  });
}

// Opens the window by the card's "View roster" and closes it by its cross;
// where the cross was.
std::optional<Point> open_and_close_the_window(rooms::DashRig& dash) {
  auto& roster = lessons::lessons_state(dash.state()).roster;
  EXPECT_TRUE(dash.frames_until([&] { return roster.students && !roster.students->empty(); }));
  dash.settle();
  const auto at = dash.text_at("View roster");
  EXPECT_TRUE(at);
  if (!at) return std::nullopt;
  dash.click(frame::nudge(*at));
  EXPECT_TRUE(roster.window_open);
  account::wait_for_jobs(dash.state());
  dash.settle();
  std::optional<Point> cross;
  for (const auto& shape : dash.runner.context().shapes())
    if (const auto* c = std::get_if<CircleShape>(&shape.shape.kind); c && std::abs(c->radius - 11) < 0.01f)
      cross = c->center;
  EXPECT_TRUE(cross);
  if (!cross) return std::nullopt;
  dash.click(*cross);
  EXPECT_FALSE(roster.window_open);
  return cross;
}

// On the home screen: the window opened from the card and closed by its
// cross stays closed in the frames after, the pointer still where it was.
TEST(RosterDashboard, TheWindowClosedByItsCrossStaysClosed) {
  platform::testing::TestService api;
  auto dash = teacher_home(api);
  auto& roster = lessons::lessons_state(dash->state()).roster;
  const auto cross = open_and_close_the_window(*dash);
  ASSERT_TRUE(cross);
  dash->settle();
  EXPECT_FALSE(roster.window_open) << "it stays closed";
  dash->frame({toolkit::PointerMoved{{cross->x + 40, cross->y + 40}}});
  dash->settle();
  EXPECT_FALSE(roster.window_open);
}

// Tess on the home screen, and a room of the rooms service that a teacher
// keeps open: she joins it and closes its score as a user does.
class RosterBesideARoom : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::testing::wait_until([&] { return host.connected(); }));
    dash = teacher_home(api, [](app::AppState& s) { s.test_session = true; });
  }
  app::AppState& state() { return dash->state(); }
  core::RosterState& roster() { return lessons::lessons_state(state()).roster; }
  room_link::RoomsState& room() { return app::record_of<room_link::RoomsState>(state()); }
  bool window_shown() { return dash->text_at("Copy Link") || dash->text_at("Back to roster"); }
  void join() {
    ::setenv("CRDT_SERVER_URL", service.url().c_str(), 1);
    rooms::join_room(state(), dash->runner.context(), "LESSON7");
    ::unsetenv("CRDT_SERVER_URL");
    ASSERT_TRUE(dash->frames_until([&] { return room().connected() && !state().document.page_sizes.empty(); }));
    dash->settle();
  }
  void close_score() {
    ASSERT_TRUE(registry::run_command("close lesson score", state(), dash->runner.context()));
    ASSERT_TRUE(dash->frames_until([&] { return std::holds_alternative<app::NoDocument>(state().document.source); }));
    dash->settle();
    ASSERT_TRUE(dash->text_at("View roster")) << "the home screen's card";
  }

  platform::testing::RoomService service;
  rooms::Teacher host{service.url(), "LESSON7"};
  platform::testing::TestService api;
  std::unique_ptr<rooms::DashRig> dash;
};

// The window closed by its cross stays closed through what a room brings
// while the teacher is in it and after: the room joined, a member coming
// and going, the room window opened and closed, the connection cut and
// made again, the room's score closed back to the home screen, and the
// list of students asked for again.
TEST_F(RosterBesideARoom, TheWindowClosedByItsCrossStaysClosedThroughTheRoomsEvents) {
  ASSERT_TRUE(open_and_close_the_window(*dash));
  join();
  {
    platform::testing::YjsMember leo(service.url(), "LESSON7", "leo");
    ASSERT_TRUE(dash->frames_until([&] { return room().live.presence_names.names.count("leo") > 0; }));
    dash->settle();
  }
  dash->settle();
  rooms::open_room_window(state());
  dash->settle();
  room().share_panel.open = false;
  dash->settle();
  // The service knows a member by its session's token.
  ASSERT_TRUE(account::session_token(state()));
  EXPECT_EQ(service.command("drop LESSON7 " + *account::session_token(state())), "dropped 1");
  ASSERT_TRUE(dash->frames_until([&] { return !room().connected(); }));
  ASSERT_TRUE(dash->frames_until([&] { return room().connected(); }));
  dash->settle();
  EXPECT_FALSE(roster().window_open);

  close_score();
  EXPECT_FALSE(roster().window_open);
  EXPECT_FALSE(window_shown());

  const auto lists = [&] {
    std::size_t n = 0;
    for (const auto& r : api.requests()) n += platform::testing::text_of(r, "path") == "/api/teacher/students";
    return n;
  };
  const std::size_t asked = lists();
  lessons::request_roster(state(), true);
  ASSERT_TRUE(dash->frames_until([&] { return lists() > asked; }));
  dash->settle();
  EXPECT_FALSE(roster().window_open);
  EXPECT_FALSE(window_shown());
}

// The window left open while a room is joined from elsewhere on the home
// screen (the join card, a link): the room's score takes the screen, and
// once it is closed the home screen comes back without the window (it
// came back with it, as if opened again).
TEST_F(RosterBesideARoom, TheWindowLeftOpenIsGoneWhenTheHomeScreenComesBack) {
  ASSERT_TRUE(dash->frames_until([&] { return roster().students && !roster().students->empty(); }));
  dash->settle();
  const auto at = dash->text_at("View roster");
  ASSERT_TRUE(at);
  dash->click(frame::nudge(*at));
  dash->settle();
  ASSERT_TRUE(window_shown());
  join();
  close_score();
  EXPECT_FALSE(window_shown()) << "the window came back";
  EXPECT_FALSE(roster().window_open);
}

// The window drawn alone over a roster record.
struct WindowRig : ui::WidgetRig {
  core::RosterState roster;
  std::vector<core::HistoryItem> own;
  std::optional<roster::RosterAction> action;
  WindowRig() {
    window_size = {10, 10};
    // Tall enough that the body never scrolls.
    runner.next_input().screen = {0, 0, 800, 3200};
    body = [this](toolkit::Context& c) {
      if (auto a = roster::roster_window(c, roster, own)) action = a;
    };
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto& t : shapes<TextShape>()) out.push_back(t.text);
    return out;
  }
  std::size_t rows() {
    const auto t = texts();
    return std::count(t.begin(), t.end(), "Copy Link");
  }
  bool shows(std::string_view text) {
    const auto t = texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  // The window fits its content and stays centred: a few frames let it
  // settle before a place is read.
  void settle() {
    for (int i = 0; i < 4; ++i) frame();
  }
};

TEST(RosterWindow, TheFilterKeepsTenRowsAndCountsTheMatches) {
  WindowRig rig;
  rig.roster.window_open = true;
  rig.roster.students.emplace();
  for (int i = 0; i < 12; ++i) rig.roster.students->push_back(student(i + 1, "pupil " + std::to_string(i + 1)));
  rig.roster.students->push_back(student(20, "Ana", "  ", "QUARTET1"));
  core::HistoryItem room;
  room.id = "QUARTET1";
  room.name = "Wednesday quartet";
  room.item_type = core::HistoryItemType::RemoteRoom;
  rig.own = {room};
  struct Case {
    const char* filter;
    std::size_t rows;
    const char* counted;  // the "Showing" line, or empty
  };
  for (const Case& c : {Case{"", 10, "Showing 10 of 13 students"}, Case{"   ", 10, "Showing 10 of 13 students"},
                        Case{"PUPIL 1", 4, ""}, Case{"WEDNESDAY", 1, ""}, Case{"nobody", 0, ""}}) {
    rig.roster.filter_input = c.filter;
    rig.frame();
    rig.frame();
    EXPECT_EQ(rig.rows(), c.rows) << c.filter;
    if (*c.counted) EXPECT_TRUE(rig.shows(c.counted)) << c.filter;
    else EXPECT_FALSE(rig.shows("Showing 10 of 13 students")) << c.filter;
  }
  EXPECT_TRUE(rig.shows("No students match \u201cnobody\u201d."));
  // A note of spaces only: the name alone.
  rig.roster.filter_input = "ana";
  rig.frame();
  EXPECT_TRUE(rig.shows("Ana"));
}

// Over a student's join link the pointer is the copy arrow; over the
// student's name it is not.
TEST(RosterWindow, TheJoinLinkShowsTheCopyPointer) {
  WindowRig rig;
  rig.roster.window_open = true;
  rig.roster.students.emplace();
  rig.roster.students->push_back(student(7, "Ana"));
  rig.settle();
  const std::string link = rig.roster.students->front().join_url;
  const auto at = [&](std::string_view text) -> std::optional<toolkit::Point> {
    for (const auto& t : rig.shapes<TextShape>())
      if (t.text == text) return toolkit::Point{t.pos.x + 3, t.pos.y + 3};
    return std::nullopt;
  };
  ASSERT_TRUE(at(link)) << link;
  rig.move(*at(link));
  rig.frame();
  EXPECT_EQ(toolkit::frame_pointer_shape(rig.context()), toolkit::PointerShape::Copy);
  rig.move(*at("Ana"));
  rig.frame();
  EXPECT_NE(toolkit::frame_pointer_shape(rig.context()), toolkit::PointerShape::Copy);
  const toolkit::PointerPicture arrow = toolkit::pointer_picture(toolkit::PointerShape::Copy);
  EXPECT_EQ(arrow.image.width, 16u);
  EXPECT_EQ(arrow.hot_x, 0);
  EXPECT_EQ(arrow.hot_y, 0);
}

TEST(RosterWindow, ClosingKeepsTheFilterAndTheLastMessage) {
  WindowRig rig;
  rig.roster.window_open = true;
  rig.roster.students = std::vector<RosterStudent>{student(1, "Leo")};
  rig.roster.filter_input = "le";
  rig.roster.status_message = "Link copied.";
  rig.roster.form_open = true;
  rig.roster.name_input = "Mia";
  rig.roster.qr_link = "https://example.test/join/s1";
  rig.settle();
  // The close button: the 22-point circle in the header.
  std::optional<Point> cross;
  for (const auto& c : rig.shapes<CircleShape>())
    if (std::abs(c.radius - 11) < 0.01f) cross = c.center;
  ASSERT_TRUE(cross);
  rig.click(*cross);
  EXPECT_FALSE(rig.roster.window_open);
  EXPECT_FALSE(rig.roster.form_open);
  EXPECT_TRUE(rig.roster.name_input.empty());
  EXPECT_FALSE(rig.roster.qr_link);
  EXPECT_EQ(rig.roster.filter_input, "le");
  EXPECT_EQ(rig.roster.status_message, "Link copied.");
  rig.frame();
  EXPECT_TRUE(rig.texts().empty());
}

TEST(RosterWindow, TheDetailListsEveryLessonAndResumes) {
  WindowRig rig;
  rig.roster.window_open = true;
  core::StudentFolder folder{student(3, "Sam", "violin", "SAMROOM1"), {}};
  core::LessonRecord a;
  a.score_title = "Suite";
  a.started_at = "2026-03-01T10:00:00Z";
  a.annotations_count = 4;
  a.audio_pins_count = 1;
  core::LessonRecord b = a;
  b.score_title = "Etude";
  b.started_at = "2026";
  b.audio_pins_count = 2;
  folder.lessons = {a, b};
  rig.roster.selected_student = folder;
  rig.settle();
  EXPECT_TRUE(rig.shows("Sam (violin)"));
  EXPECT_TRUE(rig.shows("3 teacher voice notes"));
  EXPECT_TRUE(rig.shows("Suite"));  // the last marked score
  EXPECT_TRUE(rig.shows("2026-03-01  Suite  \u00b7 4 marks \u00b7 1 teacher voice note"));
  EXPECT_TRUE(rig.shows("  Etude  \u00b7 4 marks \u00b7 2 teacher voice notes"));
  const auto texts = rig.shapes<TextShape>();
  const auto resume = std::find_if(texts.begin(), texts.end(),
                                   [](const TextShape& t) { return t.text == "Resume Lesson with Sam"; });
  ASSERT_NE(resume, texts.end());
  rig.click({resume->pos.x + 2, resume->pos.y + 4});
  ASSERT_TRUE(rig.action);
  EXPECT_EQ(*rig.action, roster::RosterAction(core::roster_action::ResumeLesson{"SAMROOM1"}));
}

TEST(StudentsCard, ElevenAvatarsThenTheCountOfTheRest) {
  ui::WidgetRig rig;
  core::RosterState roster;
  std::optional<roster::RosterAction> action;
  rig.body = [&](toolkit::Context& c) {
    if (auto a = roster::students_card(c, roster, 0)) action = a;
  };
  auto texts = [&] {
    std::vector<std::string> out;
    for (const auto& t : rig.shapes<TextShape>()) out.push_back(t.text);
    return out;
  };
  auto has = [&](const std::string& text) {
    const auto t = texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  };
  rig.frame();
  EXPECT_TRUE(has("Loading students\u2026"));
  roster.students.emplace();
  rig.frame();
  EXPECT_FALSE(has("View roster"));
  EXPECT_TRUE(has("+ Add Student Profile"));
  for (const auto& [n, label] : std::vector<std::pair<int, std::string>>{{11, ""}, {12, "+1"}, {30, "+19"}}) {
    roster.students->clear();
    for (int i = 0; i < n; ++i) roster.students->push_back(student(i + 1, "Student" + std::to_string(i + 1)));
    rig.frame();
    std::size_t avatars = 0;
    for (const auto& c : rig.shapes<CircleShape>()) avatars += std::abs(c.radius - 19) < 0.01f;
    EXPECT_EQ(avatars, 11u) << n;
    if (!label.empty()) EXPECT_TRUE(has(label)) << n;
    else EXPECT_FALSE(has("+0")) << n;
  }
  // A click on an avatar opens the window on that student.
  const auto shapes = rig.shapes<TextShape>();
  const auto name = std::find_if(shapes.begin(), shapes.end(), [](const TextShape& t) { return t.text == "Student2"; });
  ASSERT_NE(name, shapes.end());
  rig.click({name->pos.x + 2, name->pos.y - 20});
  EXPECT_TRUE(roster.window_open);
  ASSERT_TRUE(action);
  EXPECT_EQ(*action, roster::RosterAction(core::roster_action::OpenStudent{2}));
  // "+ Add Student Profile" opens the form on the list.
  roster.selected_student = core::StudentFolder{};
  const auto add = rig.shapes<TextShape>();
  for (const auto& t : add)
    if (t.text == "+ Add Student Profile") rig.click({t.pos.x + 2, t.pos.y + 4});
  EXPECT_TRUE(roster.form_open);
  EXPECT_FALSE(roster.selected_student);
}

TEST(StudentsCard, ColoursAndCaptionsOfNames) {
  EXPECT_EQ(roster::avatar_colour_index(""), 1u);
  EXPECT_EQ(roster::avatar_colour_index("Leo"), roster::avatar_colour_index("Leo"));
  // FNV-1a of "a" is 0xE40C292C.
  EXPECT_EQ(roster::avatar_colour_index("a"), 0xE40C292Cu % 5);
  EXPECT_EQ(roster::avatar_caption("Abcdefghijk"), "Abcdefghijk");
  EXPECT_EQ(roster::avatar_caption("Abcdefghijkl"), "Abcdefghij\u2026");
  EXPECT_EQ(roster::avatar_caption("\u00c9lodie-Marguerite"), "\u00c9lodie-Mar\u2026");
}

TEST(OwnedRooms, HostedKeptRoomsNewestFirstAndARowClickChoosesTheCode) {
  auto room = [](std::string id, std::uint64_t at, bool hosted, bool archived) {
    core::HistoryItem r;
    r.id = std::move(id);
    r.item_type = core::HistoryItemType::RemoteRoom;
    r.last_accessed = at;
    r.hosted = hosted;
    r.archived = archived;
    return r;
  };
  const auto own = roster::owned_rooms({room("BBBBBB", 5, true, false), room("AAAAAA", 5, true, false),
                                        room("CCCCCC", 9, true, false), room("DDDDDD", 9, false, false),
                                        room("EEEEEE", 9, true, true)});
  ASSERT_EQ(own.size(), 3u);
  EXPECT_EQ(own[0].id, "CCCCCC");
  EXPECT_EQ(own[1].id, "AAAAAA");
  EXPECT_EQ(own[2].id, "BBBBBB");

  ui::WidgetRig rig;
  std::string code = "aaaaaa";  // exact: a lower-case code selects nothing
  rig.body = [&](toolkit::Context& c) {
    for (const auto& r : own) roster::owned_room_row(c, r, code, 9 * 86400);
  };
  rig.frame();
  auto count = [&](const std::string& text) {
    std::size_t n = 0;
    for (const auto& t : rig.shapes<TextShape>()) n += t.text == text;
    return n;
  };
  // Rooms without a name show their code twice.
  EXPECT_EQ(count("AAAAAA"), 2u);
  std::size_t dots = 0;
  for (const auto& c : rig.shapes<CircleShape>()) dots += std::abs(c.radius - 2.6f) < 0.01f;
  EXPECT_EQ(dots, 0u);
  for (const auto& t : rig.shapes<TextShape>())
    if (t.text == "BBBBBB") {
      rig.click({t.pos.x + 2, t.pos.y + 2});
      break;
    }
  EXPECT_EQ(code, "BBBBBB");
  rig.frame();
  dots = 0;
  for (const auto& c : rig.shapes<CircleShape>()) dots += std::abs(c.radius - 2.6f) < 0.01f;
  EXPECT_EQ(dots, 1u);
}

}  // namespace
}  // namespace tolvarine::client::roster
