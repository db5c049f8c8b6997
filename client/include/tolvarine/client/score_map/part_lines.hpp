#pragma once
// The dashed part lines of the score map over the full score: where each
// player's part begins and ends in every system of the page, unless hidden.

namespace tolvarine::client::paint {
class PaintPass;
}  // namespace tolvarine::client::paint

namespace tolvarine::client::score_map {

void paint_part_lines(paint::PaintPass& pass);

}  // namespace tolvarine::client::score_map
