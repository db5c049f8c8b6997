// The chord tool on a page in headless frames: a click places the tool's
// chord (lifted over a read staff), a click on a placed stamp and a double
// click of the select-and-move tool load it back into the tool.

#include "tolvarine/client/tools/stamps/chord_stamps.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/stamps/violin_stamps.hpp"
#include "tools/stamps/stamp_rig.hpp"

namespace tolvarine::client::tools {
namespace {

using core::Tool;
using toolkit::PointerButton;
using toolkit::PointerButtonEvent;
using toolkit::PointerMoved;
using tools::StampRig;

core::Chord chord_of(core::NoteLetter root, core::ChordKind kind) {
  core::Chord c;
  c.root.letter = root;
  c.kind = kind;
  return c;
}

struct ChordRig : StampRig {
  ChordRig() {
    tool(Tool::Chords);
    auto& c = state.history.config;
    c.last_chord = chord_of(core::NoteLetter::D, core::ChordKind::Minor7);
    c.last_chord_style = core::ChordStyle::Symbolic;
    c.last_chord_color = {28, 66, 150, 255};
    c.last_chord_size = 20;
  }
  // A staff read on the page from y = 320 to 360 points, x 60 to 540.
  void read_staff() { state.document.reading = tools::one_staff_reading(320.0f / 800, 360.0f / 800, 0.1f, 0.9f); }
  void double_click(base::Point p) {
    frame({PointerMoved{p}});
    for (int i = 0; i < 2; ++i) {
      frame({PointerButtonEvent{p, PointerButton::Primary, true, {}}});
      frame({PointerButtonEvent{p, PointerButton::Primary, false, {}}});
    }
    frame();
  }
  // A click at (x, y) in PDF points of the page.
  void click_pts(float x, float y) { press(at(x / 600, y / 800)); }
  std::vector<core::ChordStampData> stamps() { return records<core::ChordStampData>(); }
};

TEST(ChordStamps, AClickPlacesTheToolsChordLiftedOverAReadStaff) {
  struct Case {
    const char* name;
    bool reading;
    float x, y;  // the click, in points
    float placed_y;
  };
  const Case cases[] = {
      {"no reading: at the click", false, 300, 290, 290},
      {"1.5 sizes above a staff: 0.9 sizes above it", true, 300, 290, 302},
      {"on the staff: lifted too", true, 300, 350, 302},
      {"3 sizes above a staff: at the click", true, 300, 260, 260},
      {"beside the staff: at the click", true, 30, 330, 330},
  };
  for (const Case& c : cases) {
    ChordRig rig;
    if (c.reading) rig.read_staff();
    rig.click_pts(c.x, c.y);
    const auto stamps = rig.stamps();
    ASSERT_EQ(stamps.size(), 1u) << c.name;
    const core::ChordStampData& s = stamps[0];
    EXPECT_NEAR(s.pos.x, c.x / 600, 1e-3) << c.name;
    EXPECT_NEAR(s.pos.y, c.placed_y / 800, 1e-3) << c.name;
    EXPECT_EQ(s.chord, chord_of(core::NoteLetter::D, core::ChordKind::Minor7)) << c.name;
    EXPECT_EQ(s.style, core::ChordStyle::Symbolic) << c.name;
    EXPECT_EQ(s.color, (core::Color{28, 66, 150, 255})) << c.name;
    EXPECT_FLOAT_EQ(s.size, 20) << c.name;
    EXPECT_EQ(s.id.rfind("chord-", 0), 0u) << c.name;
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).selection,
              (core::MarkupKind{core::MarkupVariant::ChordStamp, s.id}))
        << c.name;
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.last_chord_stamp, s.id) << c.name;
    EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).stamps.chord_editing) << c.name;
  }
  // Nothing while the room is read-only.
  ChordRig locked;
  locked.state.document.room_read_only = true;
  locked.click_pts(300, 290);
  EXPECT_TRUE(locked.stamps().empty());
}

TEST(ChordStamps, APlacedStampReopensInTheChordTool) {
  for (Tool tool : {Tool::Chords, Tool::Mover}) {
    ChordRig rig;
    rig.click_pts(300, 200);
    const core::ChordStampData placed = rig.stamps().at(0);
    // The tool moves on to another chord, style, colour and size.
    auto& c = rig.state.history.config;
    c.last_chord = chord_of(core::NoteLetter::G, core::ChordKind::Dominant7);
    c.last_chord_style = core::ChordStyle::Standard;
    c.last_chord_color = {196, 40, 40, 255};
    c.last_chord_size = 32;
    rig.tool(tool);
    const base::Point p = rig.at(placed.pos.x, placed.pos.y);
    if (tool == Tool::Chords) {
      rig.press(p);
    } else {
      rig.double_click(p);
    }
    EXPECT_EQ(rig.stamps(), std::vector<core::ChordStampData>{placed});  // nothing placed or moved
    EXPECT_EQ(c.last_chord, placed.chord);
    EXPECT_EQ(c.last_chord_style, placed.style);
    EXPECT_EQ(c.last_chord_color, placed.color);
    EXPECT_FLOAT_EQ(c.last_chord_size, placed.size);
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.chord_editing, placed.id);
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).selection,
              (core::MarkupKind{core::MarkupVariant::ChordStamp, placed.id}));
  }
  // A stamp that is not there loads nothing; nor does a double click of
  // the select-and-move tool on another kind of stamp.
  ChordRig rig;
  EXPECT_FALSE(edit_chord_stamp(rig.state, "chord-none"));
  const core::Chord armed = rig.state.history.config.last_chord;
  place_violin_stamp(rig.state, 0, {0.5f, 0.5f}, 0);
  rig.tool(Tool::Mover);
  rig.double_click(rig.at(0.5f, 0.5f));
  EXPECT_EQ(rig.state.history.config.last_chord, armed);
  EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).stamps.chord_editing);
}

}  // namespace
}  // namespace tolvarine::client::tools
