// The pitch entry in headless frames: its line, and the text handed on by
// Enter or the "Use this pitch" button, as typed, unless it is blank.
#include "tolvarine/client/bar_fixer/notes_tab/pitch_entry.hpp"

#include <gtest/gtest.h>

#include "tolvarine/client/chrome/buttons/repair_buttons.hpp"
#include "ui/widget_rig.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

using ui::WidgetRig;

// The pitch_entry call reads label, length and buffer afresh in every frame, so a test changes
// them between frames to change what is shown. Each text handed on is appended to typed, whose
// size therefore counts the submissions.
struct EntryRig : WidgetRig {
  std::optional<std::string> label = "E4", length = "1/4";
  std::string buffer;
  std::vector<std::string> typed;
  EntryRig() {
    body = [this](toolkit::Context& c) {
      ImGui::SetCursorScreenPos({20, 20});
      if (auto t = pitch_entry(c, label, length, buffer)) typed.push_back(*t);
    };
    // One frame is drawn at once so that the button rectangles are remembered before a test asks
    // for them.
    frame();
  }
  toolkit::Point centre_of(const char* key) {
    const auto r = chrome::remembered_button_rect(context(), key);
    EXPECT_TRUE(r) << key;
    return r ? ui::center(*r) : toolkit::Point{};
  }
};

TEST(PitchEntry, ItReadsTheNoteAndHandsOnWhatIsTyped) {
  EntryRig rig;
  bool line = false;
  for (const auto& t : rig.shapes<toolkit::TextShape>()) line |= t.text == "Reads as E4, 1/4";
  EXPECT_TRUE(line);

  rig.click(rig.centre_of("Correct pitch"));
  rig.frame({toolkit::TextEvent{" Bb5"}});
  rig.key(toolkit::Key::Enter);
  EXPECT_EQ(rig.typed, (std::vector<std::string>{" Bb5"})) << "as typed, its leading space kept";

  // The buffer is set directly, without typing. The size must stay at 1, the earlier " Bb5", for
  // the blank text to count as refused.
  rig.buffer = "   ";
  rig.click(rig.centre_of("Use this pitch"));
  EXPECT_EQ(rig.typed.size(), 1u) << "only spaces are not handed on";
  rig.buffer = "C#4";
  rig.click(rig.centre_of("Use this pitch"));
  EXPECT_EQ(rig.typed.back(), "C#4");

  // The rectangle is looked up only after a further frame, as it is drawing without a label that
  // makes it go.
  rig.label.reset();
  rig.frame();
  EXPECT_FALSE(chrome::remembered_button_rect(rig.context(), "Correct pitch")) << "no note, no entry";
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer
