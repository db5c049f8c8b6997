/*
 * Checks what remembered_tools_from_settings makes of stored tool values that are out of range,
 * unknown or not a number, and that construct_app_state puts the result in the ToolState record.
 * Both tests start from the default settings and change only the fields they are about, so a
 * changed default can move an expectation too.
 */
#include "tolvarine/client/records/remembered.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/records/tool_state.hpp"

namespace tolvarine::client::records {
namespace {

using core::Tool;

TEST(RememberedTools, StoredValuesAreSanitisedOnTheWayIn) {
  core::HistoryConfig s = core::default_history_config();
  s.last_barre_prefix = " B ";
  s.last_barre_fraction = "¾";
  s.last_ligado_articulation = "X";
  // An unusable number does not always end at the nearest bound: voice 7 comes back as 1 and a
  // flash of 1500 as 0, while fretboard size 500 comes back as 160.
  s.last_voice = 7;
  s.last_fretboard_size = 500;
  s.last_fretboard_frets = 2;
  // NaN compares false with any bound, so a plain clamp would let it through.
  s.last_metric_ruler_size = std::nanf("");
  s.last_mask_flash_ms = 1500;
  s.last_violin_guide_width = 9;
  s.last_hairpin_guide_width = std::nanf("");
  s.last_hairpin_guide_aperture = 2;
  s.last_piano_keyboard_octaves = 5;
  s.last_violin_fingerboard_scale = 4;
  s.last_violin_harmonic_style.stopped_pitch = 20;
  // "pen" is dropped, and the other two come back with the eraser first.
  s.magic_pen_tools = {"notation", "eraser", "pen"};
  const RememberedTools t = remembered_tools_from_settings(s);
  EXPECT_EQ(t.barre_prefix, "B");
  EXPECT_EQ(t.barre_fraction, "");
  EXPECT_EQ(t.ligado_articulation, "");
  EXPECT_EQ(t.voice, 1);
  EXPECT_EQ(t.fretboard_size, 160);
  EXPECT_EQ(t.fretboard_frets, 4);
  EXPECT_EQ(t.metric_ruler_size, 12);
  EXPECT_EQ(t.mask_flash_ms, 0u);
  EXPECT_EQ(t.violin_guide_width, 6);
  EXPECT_EQ(t.hairpin_guide_width, 1.5f);
  EXPECT_EQ(t.hairpin_guide_aperture, 6);
  EXPECT_EQ(t.piano_keyboard_octaves, 3);
  EXPECT_EQ(t.violin_fingerboard_scale, 1.5f);
  EXPECT_EQ(t.violin_harmonic_style.stopped_pitch, 55);
  EXPECT_EQ(t.magic_pen_tools, (std::vector<Tool>{Tool::Eraser, Tool::NotationStamp}));
  EXPECT_EQ(t.pen_color, s.last_pen_color);
  // The stored record itself is left as read.
  EXPECT_EQ(s.last_voice, 7);
}

TEST(RememberedTools, TheStateStartsWithThem) {
  core::HistoryConfig s = core::default_history_config();
  s.last_pen_thickness = 5;
  // An empty list does not stay empty: the state starts with five tools.
  s.magic_pen_tools = {};
  const app::AppState state = app::construct_app_state(core::LoadedSettings(s));
  EXPECT_EQ(app::record_of<records::ToolState>(state).remembered.pen_thickness, 5);
  EXPECT_EQ(app::record_of<records::ToolState>(state).remembered.magic_pen_tools,
            (std::vector<Tool>{Tool::Eraser, Tool::Text, Tool::Comment, Tool::Audio, Tool::Mover}));
}

}  // namespace
}  // namespace tolvarine::client::records
