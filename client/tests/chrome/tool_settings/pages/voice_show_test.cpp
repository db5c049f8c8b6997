// The voice highlighter's "Show" chips in headless frames: every voice, or
// one voice alone (the one an audition and the score's playback solo).
#include <gtest/gtest.h>

#include "../panel_rig.hpp"

namespace tolvarine::client::chrome {
namespace {

TEST(VoiceShow, TheChipsChooseOneVoiceOrAllAndSaveNothing) {
  PanelRig rig;
  SettingsFile file{"voice-show"};
  rig.state.history.path = file.path;
  rig.tool(core::Tool::VoiceHighlighter);
  rig.show();
  ASSERT_TRUE(rig.has_text("Show"));
  const std::uint8_t pen_voice = rig.state.tools.remembered.voice;
  struct Case {
    const char* chip;
    bool on;
    std::uint8_t voice;
  };
  for (const Case& c :
       {Case{"Bass", true, 2}, Case{"Inner", true, 3}, Case{"All", false, 0}, Case{"Melody", true, 1}}) {
    rig.click(rig.text_at(c.chip));
    EXPECT_EQ(rig.state.paint.voice_show.on, c.on) << c.chip;
    if (c.on) {
      EXPECT_EQ(rig.state.paint.voice_show.voice, c.voice) << c.chip;
    }
  }
  EXPECT_EQ(rig.state.tools.remembered.voice, pen_voice) << "the voice drawn with stays";
  EXPECT_FALSE(std::filesystem::exists(file.path)) << "nothing saved";
}

}  // namespace
}  // namespace tolvarine::client::chrome
