// The rehearsal recap of a hosted lesson in headless frames, against the
// local test service: the question before the score closes, the recap
// window's choices, its failures shown inside it, and a recap sent.
#include "tolvarine/client/lessons/recap.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "../rooms/room_rig.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/platform/credentials/store.hpp"

namespace {

using namespace tolvarine;
using namespace tolvarine::client;

class Recap : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = rig.state();
    s.document.source = app::RoomDocument{"ROOM42", std::string("Cello Suite"), 2};
    s.document.room_host = true;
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
    const auto at = rig.text_at(text);
    ASSERT_TRUE(at) << text << " in " << ::testing::PrintToString(rig.texts());
    rig.click({at->x + 2, at->y + 4});
  }

  platform::testing::TestService api;
  room_test::ServiceRig program{api};
  frame_test::FrameRig& rig = program.rig;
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
  rig.frame();
  mark();
  EXPECT_EQ(lessons::recap_has_content(s), 1u);
  ASSERT_TRUE(run("close lesson score"));
  EXPECT_FALSE(app::is_room(s.document));
}

TEST_F(Recap, TheQuestionOpensTheRecapWhichIsSentAndClosesTheScore) {
  sign_in();
  mark();
  ASSERT_TRUE(run("close lesson score"));
  rig.frame();
  rig.frame();
  EXPECT_TRUE(program.shows("Send rehearsal recap before closing?"));
  EXPECT_TRUE(app::is_room(rig.state().document));
  click(lessons::kSendRecap);
  ASSERT_TRUE(has_recap());
  rig.frame();
  EXPECT_TRUE(text_with("Send Rehearsal Recap"));
  EXPECT_EQ(recap().title, "Cello Suite");
  EXPECT_EQ(recap().highlights, "1 new mark this rehearsal.");
  EXPECT_TRUE(text_with("This rehearsal (since "));
  EXPECT_TRUE(program.shows("MUSICIAN"));
  EXPECT_EQ(text_with("Send Email"), "\U0001F680 Send Email & PDF");
  // The attach caption switches the send button; everyone hides the address.
  click("Attach annotated PDF snapshot");
  EXPECT_EQ(text_with("Send Email"), "\U0001F680 Send Email");
  recap().email = "kid@example.test";
  click("Everyone in this room");
  EXPECT_FALSE(program.shows("MUSICIAN"));
  EXPECT_FALSE(program.shows("EMAIL"));
  click("One email address");
  EXPECT_TRUE(program.shows("EMAIL"));
  EXPECT_EQ(recap().email, "kid@example.test");
  click("Everyone in this room");
  click(*text_with("Send Email"));
  ASSERT_TRUE(rig.frames_until([&] { return !app::is_room(rig.state().document); }));
  EXPECT_EQ(rig.state().document.status_text, "\u2714 Rehearsal recap sent to 3 musicians");
  EXPECT_FALSE(has_recap());
  const auto requests = api.requests();
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const auto& r) {
    return platform::testing::text_of(r, "path") == "/api/teacher/lesson-recap/send" &&
           platform::testing::text_of(r, "body").find(R"("send_to_room":true)") != std::string::npos;
  }));
}

TEST_F(Recap, FailuresShowInsideTheWindowAndCopyingKeepsItOpen) {
  mark();
  ASSERT_TRUE(run("lesson recap"));
  ASSERT_TRUE(has_recap());
  EXPECT_FALSE(recap().close_after_sending);
  click(*text_with("Send Email"));
  EXPECT_EQ(recap().error, "Sign in to email a recap. You can still copy the text and link.");
  sign_in();
  click(*text_with("Send Email"));
  EXPECT_EQ(recap().error, "Enter the email address to send the recap to.");
  EXPECT_TRUE(program.shows("Enter the email address to send the recap to."));
  recap().email = "kid@example.test";
  click(*text_with("Send Email"));
  // The room holds no score: the snapshot to attach cannot be made.
  EXPECT_EQ(recap().error, "The PDF snapshot could not be made: There is no score to export.");
  EXPECT_FALSE(recap().sending);
  click(*text_with("Copy Text & Link"));
  EXPECT_EQ(recap().notice, "Recap text and link copied.");
  const std::string copied = rig.runner.context().clipboard_text();
  EXPECT_NE(copied.find("Rehearsal recap: Cello Suite"), std::string::npos) << copied;
  EXPECT_NE(copied.find("/join/ROOM42"), std::string::npos) << copied;
  // Whole score swaps unedited highlights and back.
  click("Whole score");
  EXPECT_TRUE(recap().whole_score);
  EXPECT_EQ(recap().highlights, "1 mark and 0 audio pins on the score.");
  click(*text_with("This rehearsal (since "));
  EXPECT_EQ(recap().highlights, "1 new mark this rehearsal.");
  // Escape cancels the window; the room stays.
  rig.frame({frame_test::press(toolkit::Key::Escape)});
  rig.frame();
  EXPECT_FALSE(has_recap());
  EXPECT_TRUE(app::is_room(rig.state().document));
}

}  // namespace
