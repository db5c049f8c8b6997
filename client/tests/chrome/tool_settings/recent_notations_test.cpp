// The notation tool's Recent row in headless frames: its symbols, its
// buttons and what a click on one holds.
#include "tolvarine/client/chrome/tool_settings/recent_notations.hpp"

#include <gtest/gtest.h>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/timeline/state.hpp"
#include "tolvarine/client/tools/stamps/notation.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;
using core::NotationSymbol;

namespace tolvarine::client::chrome {
namespace {

// Names are split at commas and matched without regard to case, and a repeat is dropped while the
// first one keeps its place: "coda,Sharp,CODA" gives Coda, Sharp. In "bogus, Sharp" the second
// piece is " Sharp" with its space, which names no symbol, so the defaults are used.
TEST(RecentNotations, TheStoredListElseFourDefaults) {
  const std::vector<NotationSymbol> defaults = {NotationSymbol::Staccato, NotationSymbol::Natural,
                                                NotationSymbol::Sharp, NotationSymbol::Flat};
  struct Case {
    const char* text;
    std::vector<NotationSymbol> want;
  } cases[] = {
      {"", defaults},
      {"bogus, Sharp", defaults},  // nothing named: no trimming in this list
      {"coda,Sharp,CODA", {NotationSymbol::Coda, NotationSymbol::Sharp}},
  };
  for (const Case& c : cases) {
    app::AppState state = app::construct_app_state(core::LoadedSettings{});
    state.history.config.notation_recent = c.text;
    EXPECT_EQ(chrome::recent_notations(state), c.want) << c.text;
  }
}

TEST(RecentNotations, ButtonsHoldAndReleaseTheirSymbol) {
  const std::vector<NotationSymbol> row = {NotationSymbol::Coda, NotationSymbol::Sharp, NotationSymbol::Fermata};
  std::optional<NotationSymbol> held = NotationSymbol::Sharp, clicked;
  std::vector<std::optional<Rect>> rects;
  WidgetRig rig([&](toolkit::Context& c) {
    // Clearing first means that find_rect below can find just the buttons registered by this
    // frame's row. The row has to be drawn before its rectangles are looked up.
    chrome::clear_registry(c);
    if (auto s = chrome::recent_notation_row(c, row, held)) clicked = s;
    rects.clear();
    for (const NotationSymbol s : row)
      rects.push_back(chrome::find_rect(c, "notation_tool:recent:" + std::string(core::variant_name(s))));
  });
  rig.wait(0.3);
  ASSERT_EQ(rects.size(), 3u);
  for (const auto& r : rects) {
    // This also guards the code below, which dereferences the rectangles without asking again.
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r->width(), 26);
    EXPECT_FLOAT_EQ(r->height(), 26);
  }
  EXPECT_LT(rects[0]->right, rects[1]->left);
  EXPECT_FLOAT_EQ(rects[0]->top, rects[1]->top);
  // Only the held symbol's button glows: one gradient mesh inside its rectangle.
  std::vector<int> glows(3, 0);
  // A mesh is counted for the button that contains its first vertex. Empty meshes are skipped
  // because front() needs at least one element.
  for (const auto& m : rig.shapes<toolkit::MeshShape>())
    for (std::size_t i = 0; i < 3; ++i)
      if (!m.vertices.empty() && rects[i]->contains(m.vertices.front().pos)) ++glows[i];
  EXPECT_EQ(glows, (std::vector<int>{0, 1, 0}));
  rig.click(middle(*rects[2]));
  EXPECT_EQ(clicked, NotationSymbol::Fermata);

  // Applying a click: another symbol is held and the open palette closes;
  // the held one is let go; nothing is held while editing is locked.
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  // The toolbar keeps the armed symbol as a number, hence the cast.
  app::record_of<records::ToolbarState>(state).notation_armed = static_cast<std::uint8_t>(NotationSymbol::Sharp);
  // An open editor is set up first, so that the closed target checked below is the work of the
  // choice.
  tools::open_notation_editor_at(state, 0, {0.5f, 0.5f});
  chrome::apply_recent_notation_choice(state, NotationSymbol::Coda);
  EXPECT_EQ(tools::held_notation(state), NotationSymbol::Coda);
  EXPECT_EQ(app::record_of<records::ToolState>(state).stamps.notation.target,
            records::NotationEditorTarget{records::NotationEditorClosed{}});
  // The same choice a second time works as a toggle: Coda is held, so it is let go.
  chrome::apply_recent_notation_choice(state, NotationSymbol::Coda);
  EXPECT_FALSE(tools::held_notation(state));
  // The open timeline is what locks editing here. Nothing is held at this point, so without the
  // lock this choice would hold Coda again.
  app::record_of<timeline::TimelineState>(state).open = true;
  chrome::apply_recent_notation_choice(state, NotationSymbol::Coda);
  EXPECT_FALSE(tools::held_notation(state));
}

}  // namespace
}  // namespace tolvarine::client::chrome
