// The rehearsal recap of a hosted lesson in headless frames, against the
// local test service: the question before the score closes, the recap
// window's choices, its failures shown inside it, and a recap sent.
#include "tolvarine/client/lessons/recap.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "../rooms/room_rig.hpp"
#include "../ui/widget_rig.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/platform/credentials/store.hpp"

namespace tolvarine::client::lessons {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;

class Recap : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = rig.state();
    s.document.source = app::RoomDocument{"ROOM42", std::string("Cello Suite"), 2};
    s.document.room_host = true;
    s.document.pdf_bytes = std::vector<std::uint8_t>{'%', 'P', 'D', 'F', '-', '1', '.', '4'};
    rig.frame();  // the hosted lesson begins
  }
  void sign_in() {
    const std::string token = api.add_user("tess@example.test", "pw", "tess");
    platform::MemoryCredentialStore store;
    (void)store.save({token, "tess@example.test"});
    rig.state().credentials = std::make_unique<platform::MemoryCredentialStore>(store);
  }
  void mark() {
    rig.add_stroke("stroke-1");
    core::write_markup_doc(rig.state().document.markup, *rig.state().document.markup_doc);
  }
  bool run(const char* command) { return registry::run_command(command, rig.state(), rig.runner.context()); }
  core::LessonRecapState& recap() { return *lessons::lessons_state(rig.state()).recap; }
  bool has_recap() { return lessons::lessons_state(rig.state()).recap.has_value(); }
  // The painted text that holds `part`.
  std::optional<std::string> text_with(const std::string& part) {
    for (const auto& t : rig.texts())
      if (t.find(part) != std::string::npos) return t;
    return std::nullopt;
  }
  void click(const std::string& text) {
    rig.frame();
    rig.frame();
    auto at = rig.text_at(text);
    if (!at)
      for (const auto& s : rig.runner.context().shapes())
        if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind);
            t && t->text.find(text) != std::string::npos)
          at = t->pos;
    ASSERT_TRUE(at) << text << " in " << ::testing::PrintToString(rig.texts());
    rig.click({at->x + 2, at->y + 4});
  }

  platform::testing::TestService api;
  // Tall enough for the whole recap window, its practise link's window included.
  rooms::ServiceRig program{api, {0, 0, 1200, 1000}};
  frame::FrameRig& rig = program.rig;
};

TEST_F(Recap, WithoutNewMarksOrSignInTheScoreClosesAtOnce) {
  sign_in();
  EXPECT_EQ(lessons::recap_has_content(rig.state()), 0u);
  ASSERT_TRUE(run("close lesson score"));
  EXPECT_FALSE(app::is_room(rig.state().document));
  EXPECT_FALSE(lessons::lessons_state(rig.state()).recap_close_prompt_open);
  // Signed out, marks alone do not ask either.
  auto& s = rig.state();
  s.credentials.reset();
  s.document.source = app::RoomDocument{"ROOM43", std::nullopt, 2};
  s.document.room_host = true;
  s.document.pdf_bytes = std::vector<std::uint8_t>{'%', 'P', 'D', 'F', '-', '1', '.', '4'};
  rig.frame();
  mark();
  EXPECT_EQ(lessons::recap_has_content(s), 1u);
  ASSERT_TRUE(run("close lesson score"));
  EXPECT_FALSE(app::is_room(s.document));
}

// Escape dismisses the close prompt (close without sending) without drawing
// it, with the blocker under it drawn in that frame as in every other.
TEST(RecapShells, EscapeClosesThePromptOverTheBlocker) {
  std::optional<bool> prompt;
  client::ui::WidgetRig rig([&](toolkit::Context& c) { prompt = lessons::recap_close_prompt(c); });
  // What the last frame painted: the blocker, and whether the window's title.
  const auto painted = [&](const std::string& title) {
    bool blocker = false, window = false;
    for (const auto& r : rig.shapes<toolkit::RectShape>()) blocker = blocker || r.fill == frame::kShieldColor;
    for (const auto& t : rig.shapes<toolkit::TextShape>()) window = window || t.text.find(title) != std::string::npos;
    return std::pair{blocker, window};
  };
  const std::string question = "Send rehearsal recap before closing?";
  rig.frame();
  rig.frame();
  EXPECT_EQ(prompt, std::nullopt) << "nothing chosen yet";
  EXPECT_EQ(painted(question), (std::pair{true, true}));
  // Both answers are pills rounded 18 and at least 44 high.
  for (const char* label : {"Send Recap", "Just Leave"}) {
    std::optional<toolkit::Point> text;
    for (const auto& t : rig.shapes<toolkit::TextShape>())
      if (t.text == label) text = toolkit::Point{t.pos.x + 2, t.pos.y + 2};
    ASSERT_TRUE(text) << label;
    bool pill = false;
    for (const auto& r : rig.shapes<toolkit::RectShape>())
      if (r.rect.left <= text->x && r.rect.right >= text->x && r.rect.top <= text->y && r.rect.bottom >= text->y &&
          r.rect.height() < 100)
        pill = r.rounding.nw == 18 && r.rect.height() >= 44;
    EXPECT_TRUE(pill) << label;
  }
  rig.frame({toolkit::KeyEvent{toolkit::Key::Escape, true, false, {}}});
  EXPECT_EQ(prompt, std::optional<bool>(false)) << "closed without sending";
  EXPECT_EQ(painted(question), (std::pair{true, false}));
}

TEST_F(Recap, TheHostClosesFromTheFileMenuAndTheRecapIsSentFirst) {
  sign_in();
  mark();
  // The host's File menu closes the lesson's score.
  std::vector<chrome::MenuEntry> rows;
  for (const auto& add : registry::registry().rows_of(registry::Menu::File))
    add(rig.state(), rig.runner.context(), rows);
  const auto close = std::find_if(rows.begin(), rows.end(), [](const auto& e) { return e.label == "Close Score"; });
  ASSERT_NE(close, rows.end());
  close->action(rig.state(), rig.runner.context());
  ASSERT_TRUE(lessons::lessons_state(rig.state()).recap_close_prompt_open);
  EXPECT_TRUE(app::is_room(rig.state().document));
  click(lessons::kSendRecap);
  ASSERT_TRUE(has_recap());
  EXPECT_TRUE(recap().close_after_sending);
  EXPECT_EQ(recap().title, "Cello Suite");
  EXPECT_EQ(recap().highlights, "1 new mark this rehearsal.");
  // The practise link names the rehearsal's window for the student's replay.
  rig.frame();
  rig.frame();
  EXPECT_TRUE(text_with("until=")) << ::testing::PrintToString(rig.texts());

  // Failures show inside the window, which stays: a missing address, then
  // the snapshot of a score that is no PDF.
  click("Send Email & PDF");
  ASSERT_TRUE(has_recap());
  EXPECT_EQ(recap().error, "Enter the email address to send the recap to.");
  click("Everyone in this room");
  EXPECT_TRUE(recap().to_everyone);
  click("Send Email & PDF");
  ASSERT_TRUE(recap().error);
  EXPECT_TRUE(recap().error->starts_with("The PDF snapshot could not be made: ")) << *recap().error;
  click("Attach annotated PDF snapshot");
  EXPECT_FALSE(recap().attach_pdf);
  click("Send Email");
  ASSERT_TRUE(rig.frames_until([&] { return !app::is_room(rig.state().document); }))
      << (has_recap() && recap().error ? *recap().error : std::string("no error"));
  EXPECT_FALSE(has_recap());
  EXPECT_EQ(rig.state().document.status_text, "\u2714 Rehearsal recap sent to 3 musicians");
  // The service got the recap.
  bool sent = false;
  for (const auto& r : api.requests())
    if (platform::testing::text_of(r, "path") == "/api/teacher/lesson-recap/send") {
      const std::string body = platform::testing::text_of(r, "body");
      sent = body.find("send_to_room") != std::string::npos && body.find("ROOM42") != std::string::npos;
    }
  EXPECT_TRUE(sent);
}

// A recap sent to one address goes to that address alone (trimmed), and the
// lesson goes on: the window was opened from the room, not to close it.
TEST_F(Recap, ARecapToOneAddressIsSentThereAndTheLessonGoesOn) {
  sign_in();
  mark();
  ASSERT_TRUE(run("lesson recap"));
  ASSERT_TRUE(has_recap());
  EXPECT_FALSE(recap().to_everyone);
  click("Attach annotated PDF snapshot");
  EXPECT_FALSE(recap().attach_pdf);
  click("student@example.com");
  rig.frame({toolkit::TextEvent{"ana@"}});
  click("Send Email");
  ASSERT_TRUE(has_recap());
  EXPECT_EQ(recap().error, "Enter the email address to send the recap to.") << "no domain after the @";
  recap().email = " ana@example.test ";
  click("Send Email");
  ASSERT_TRUE(rig.frames_until([&] { return !has_recap(); }))
      << (has_recap() && recap().error ? *recap().error : std::string("no error"));
  EXPECT_TRUE(app::is_room(rig.state().document)) << "the lesson goes on";
  EXPECT_EQ(rig.state().document.status_text, "\u2714 Rehearsal recap sent to ana@example.test");
  std::vector<std::string> bodies;
  for (const auto& r : api.requests())
    if (platform::testing::text_of(r, "path") == "/api/teacher/lesson-recap/send")
      bodies.push_back(platform::testing::text_of(r, "body"));
  ASSERT_EQ(bodies.size(), 1u) << "the refused address sent nothing";
  EXPECT_NE(bodies[0].find("\"ana@example.test\""), std::string::npos) << bodies[0];
  EXPECT_EQ(bodies[0].find("\"send_to_room\":true"), std::string::npos) << bodies[0];
}

TEST_F(Recap, JustLeaveClosesAndEscapeCancelsTheWindow) {
  sign_in();
  mark();
  ASSERT_TRUE(run("lesson recap"));
  ASSERT_TRUE(has_recap());
  EXPECT_FALSE(recap().close_after_sending);
  rig.frame();
  rig.frame({frame::press(toolkit::Key::Escape)});
  EXPECT_FALSE(has_recap());
  EXPECT_TRUE(app::is_room(rig.state().document));

  ASSERT_TRUE(run("close lesson score"));
  click(lessons::kJustLeave);
  EXPECT_FALSE(lessons::lessons_state(rig.state()).recap_close_prompt_open);
  EXPECT_FALSE(has_recap());
  EXPECT_FALSE(app::is_room(rig.state().document));
}

TEST_F(Recap, OnlyTheHostIsOfferedTheClose) {
  rig.state().document.room_host = false;
  std::vector<chrome::MenuEntry> rows;
  for (const auto& add : registry::registry().rows_of(registry::Menu::File))
    add(rig.state(), rig.runner.context(), rows);
  EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const auto& e) { return e.label == "Close Score"; }));
  // Nor does the recap open for a member.
  ASSERT_TRUE(run("lesson recap"));
  EXPECT_FALSE(has_recap());
}

}  // namespace
}  // namespace tolvarine::client::lessons
