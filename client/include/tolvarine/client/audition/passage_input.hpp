#pragma once
// The passage audition tool on a page: a drag marks the passage to hear or
// moves the edges of the one shown, a tap plays or pauses it, sounds a note
// of it, shows the notes heard in a doubtful bar, gives a bar's verdict or
// stops it, and near an edge the pointer shows the way it resizes.

#include <optional>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::audition {

// The passage's frame on the screen of this page; none when the passage
// lies on another page or there is none.
std::optional<base::Rect> passage_frame(const app::AppState& state, std::uint64_t page, base::Rect full_page_rect);

// The edges of `frame` within reach (8 px) of `at`: nothing outside the
// frame widened by that reach; of two facing edges, the nearer, the left
// and the top on a tie.
audition::PassageEdges passage_edges_at(base::Rect frame, base::Point at);

// The 22 by 22 play button standing 4 px above the frame's top right corner.
base::Rect passage_play_button(base::Rect frame);

// The tool's part of the page canvas, while it is the active tool. A tap on
// a verdict button above the passage goes first: the fix button to the bar
// fixer on that bar, a thumb to the verdicts.
void passage_audition_input(app::AppState& state, toolkit::Context& context, const tools::CanvasContext& canvas);

// The fix button of a doubtful bar, the passage's measure chip: that bar of
// the passage's page selected in the bar fixer (the score's playback reset),
// which becomes the tool with the bar in view; false when it cannot open it.
bool fix_doubtful_bar(app::AppState& state, std::uint32_t staff, std::uint32_t bar);

}  // namespace tolvarine::client::audition
