// The rehearsal recap of a hosted lesson in headless frames, against the
// local test service: the question before the score closes, the recap
// window's choices, its failures shown inside it, and a recap sent.
#include "tolvarine/client/lessons/recap.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "../rooms/room_rig.hpp"
#include "../ui/widget_rig.hpp"
#include "tolvarine/client/frame/windows.hpp"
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
  client::test::WidgetRig rig([&](toolkit::Context& c) { prompt = lessons::recap_close_prompt(c); });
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
  rig.frame({toolkit::KeyEvent{toolkit::Key::Escape, true, false, {}}});
  EXPECT_EQ(prompt, std::optional<bool>(false)) << "closed without sending";
  EXPECT_EQ(painted(question), (std::pair{true, false}));
}

}  // namespace
