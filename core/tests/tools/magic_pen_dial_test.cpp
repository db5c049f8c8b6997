// The magic pen dial's list edits: every result in the dial's fixed order
// whatever the order of the clicks, and no edit leaves the dial empty.
#include "tolvarine/core/tools/magic_pen_dial.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace tolvarine::core {
namespace {

using enum Tool;
using List = std::vector<Tool>;

TEST(MagicPenDial, GroupsGiveTheFixedOrder) {
  List all;
  // The dial order has no list of its own here: it is the groups laid end to end, so reordering a
  // group or its tools changes what the edits below return.
  for (const DialGroupRow& g : dial_groups()) all.insert(all.end(), g.tools.begin(), g.tools.end());
  EXPECT_EQ(all, (List{Eraser, Text, Comment, Audio, Mover, Ligado, NotationStamp, Barre, ZelkStamp, LhStamp,
                       StringStamp, FretboardDiagram}));
  EXPECT_FALSE(is_dial_tool(VoiceHighlighter));
  EXPECT_FALSE(is_dial_tool(Pen));
  // Repeats and tools that are no dial tools drop out; names follow the order.
  EXPECT_EQ(canonical_dial_list(List{FretboardDiagram, Pen, Eraser, FretboardDiagram, VoiceHighlighter}),
            (List{Eraser, FretboardDiagram}));
  // MagicPen is not on its own dial, so it drops out just as Pen does.
  EXPECT_EQ(dial_tool_names(List{Mover, Eraser, Mover, MagicPen}), (std::vector<std::string>{"eraser", "mover"}));
}

TEST(MagicPenDial, Edits) {
  // The tools that "select all" adds: the twelve of the dial without its last five. It stays alive
  // as long as the cases, whose lambda holds it by reference.
  const List general_music{Eraser, Text, Comment, Audio, Mover, Ligado, NotationStamp};
  struct Case {
    const char* name;
    List list;
    std::function<DialEdit(const List&)> edit;
    // An edit gives either the new list or DialRefused. Refusal is the answer whenever the result
    // would be empty, so a caller must handle both.
    DialEdit want;
  } cases[] = {
      {"add in dial order",
       {Eraser},
       [](const List& l) { return dial_toggle_tool(l, NotationStamp, true); },
       List{Eraser, NotationStamp}},
      {"remove",
       {Eraser, NotationStamp},
       [](const List& l) { return dial_toggle_tool(l, Eraser, false); },
       List{NotationStamp}},
      {"remove the last", {Text}, [](const List& l) { return dial_toggle_tool(l, Text, false); }, DialRefused{}},
      {"group completed",
       {Ligado},
       [](const List& l) { return dial_toggle_group(l, DialGroup::Music); },
       List{Ligado, NotationStamp}},
      {"full group removed",
       {Text, Ligado, NotationStamp},
       [](const List& l) { return dial_toggle_group(l, DialGroup::Music); },
       List{Text}},
      {"the only group removed",
       {Ligado, NotationStamp},
       [](const List& l) { return dial_toggle_group(l, DialGroup::Music); },
       DialRefused{}},
      {"select all keeps guitar tools",
       {LhStamp, Text},
       [&](const List& l) { return dial_add_all(l, general_music); },
       List{Eraser, Text, Comment, Audio, Mover, Ligado, NotationStamp, LhStamp}},
      {"first tool in dial order",
       {Barre, Mover, Text},
       [](const List& l) { return dial_first_tool_only(l); },
       List{Text}},
      {"no dial tool: the eraser", {Pen}, [](const List& l) { return dial_first_tool_only(l); }, List{Eraser}},
  };
  // Toggling a group fills it up unless it is already complete, and only then removes it: Ligado
  // alone gains NotationStamp, while both together go. "First" means first in dial order, so
  // Barre, Mover, Text leaves Text although Barre heads the list. A list with no dial tool falls
  // back to the eraser instead of being refused.
  for (const Case& c : cases) EXPECT_EQ(c.edit(c.list), c.want) << c.name;
}

}  // namespace
}  // namespace tolvarine::core
