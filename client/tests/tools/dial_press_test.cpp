/*
 * Checks how a finished canvas press hands the work back to the magic pen, how long the pen keeps
 * the item it placed, and which tools its dial offers. No frames are run: each test builds an app
 * state from default settings, writes the tool and toolbar records by hand, calls one function and
 * reads the records back. The tool state is what ties the parts together, since the active tool,
 * the press, the pen's item and the selection all live there.
 */
#include "tolvarine/client/magic_pen/dial_press.hpp"

#include <gtest/gtest.h>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/records/canvas_press.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/tools/selection.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::tools {
namespace {

using core::Tool;

TEST(DialPress, FinishReturnsToTheMagicPen) {
  const core::MarkupKind stamp{core::MarkupVariant::LhStamp, "lh-1"};
  struct Case {
    const char* name;
    records::CanvasPress press;
    // Serves both as the active tool and as the tool named in the call.
    std::uint8_t tool;
    std::optional<core::MarkupKind> item;
    bool acts;
  };
  // In these rows the call acts when the press carries the number of the tool that is passed: 10
  // with 10 and 4 with 4 do, 4 with 6 does not. The pen's own dial and an idle press do not act
  // either.
  const Case cases[] = {
      {"stamp dial with its item", records::StampDialPress{{0.2f, 0.3f}, 1, 10, 0}, 10, stamp, true},
      {"stamp dial released out of reach", records::StampDialPress{{0.2f, 0.3f}, 1, 10, 0}, 10, std::nullopt, true},
      {"a text gesture", records::ToolGesturePress{{0.5f, 0.5f}, 0, 4, std::nullopt}, 4, std::nullopt, true},
      {"another tool's gesture", records::ToolGesturePress{{0.5f, 0.5f}, 0, 4, std::nullopt}, 6, stamp, false},
      {"the magic pen's own dial", records::MagicPenDialPress{{0.5f, 0.5f}, 0, true}, 23, std::nullopt, false},
      {"idle", records::PressIdle{}, 10, stamp, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::AppState state = app::construct_app_state(core::LoadedSettings{});
    app::record_of<records::ToolState>(state).active_tool = c.tool;
    app::record_of<records::ToolState>(state).canvas_press.press = c.press;
    // The anchor and the selection are filled in beforehand, so that clearing them, or leaving
    // them alone, can be seen afterwards.
    app::record_of<records::ToolState>(state).canvas_press.dial_anchor = core::Point{100, 100};
    app::record_of<records::ToolState>(state).selection = core::MarkupKind{core::MarkupVariant::Stroke, "s"};
    EXPECT_EQ(records::finish_canvas_press(state, c.tool, c.item), c.acts);
    const auto& p = app::record_of<records::ToolState>(state).canvas_press;
    // A refused call must change nothing, neither the press nor the tool nor the selection.
    if (!c.acts) {
      EXPECT_EQ(p.press, c.press);
      EXPECT_EQ(app::record_of<records::ToolState>(state).active_tool, c.tool);
      EXPECT_TRUE(app::record_of<records::ToolState>(state).selection);
      continue;
    }
    EXPECT_EQ(p.press, records::CanvasPress{records::PressIdle{}});
    EXPECT_FALSE(p.dial_anchor);
    EXPECT_TRUE(p.press_consumed);
    EXPECT_EQ(app::record_of<records::ToolState>(state).active_tool, core::tool_byte(Tool::MagicPen));
    // Nothing to hand over is a valid outcome: a dial released out of reach still returns to the
    // pen, which then holds no item.
    EXPECT_EQ(p.magic_pen_item, c.item);
    // The old selection goes even when an item was placed; the new item is kept in magic_pen_item
    // instead.
    EXPECT_FALSE(app::record_of<records::ToolState>(state).selection);
  }
}

TEST(DialPress, AnotherToolDropsTheMagicPensItem) {
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  // The previous tool is set as well, so the first call sees no change of tool and has to keep the
  // item.
  app::record_of<records::ToolState>(state).active_tool = app::record_of<records::ToolState>(state).previous_tool =
      core::tool_byte(Tool::MagicPen);
  app::record_of<records::ToolState>(state).canvas_press.magic_pen_item = core::MarkupKind{core::MarkupVariant::Text,
                                                                                           "t"};
  tools::commit_overlay_editors(state);
  EXPECT_TRUE(app::record_of<records::ToolState>(state).canvas_press.magic_pen_item);
  // Only the active tool is changed. It now differs from the previous one, and that difference is
  // what drops the item in the second call.
  app::record_of<records::ToolState>(state).active_tool = core::tool_byte(Tool::Pen);
  tools::commit_overlay_editors(state);
  EXPECT_FALSE(app::record_of<records::ToolState>(state).canvas_press.magic_pen_item);
}

TEST(DialPress, TheDialFollowsTheGuitarToolbar) {
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  app::record_of<records::ToolState>(state).remembered.magic_pen_tools = {Tool::Barre, Tool::ZelkStamp, Tool::LhStamp,
                                                                          Tool::StringStamp, Tool::FretboardDiagram};
  app::record_of<records::ToolbarState>(state).guitar_toolbar_shown = false;
  // All five remembered tools fall away with the toolbar hidden. The dial does not end up empty
  // but offers the eraser, which was not in the list.
  EXPECT_EQ(magic_pen::magic_pen_dial(state), std::vector<Tool>{Tool::Eraser});
  app::record_of<records::ToolbarState>(state).guitar_toolbar_shown = true;
  // With the toolbar shown the list comes back whole and in its own order, with no eraser added.
  EXPECT_EQ(magic_pen::magic_pen_dial(state), app::record_of<records::ToolState>(state).remembered.magic_pen_tools);
}

}  // namespace
}  // namespace tolvarine::client::tools
