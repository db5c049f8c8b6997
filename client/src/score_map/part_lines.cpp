// The dashed part lines of the score map over the full score: where each
// player's part begins and ends in every system of the page.
#include "tolvarine/client/score_map/part_lines.hpp"

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/paint/layers.hpp"
#include "tolvarine/client/paint/marks/diagram.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/score_map/score_map.hpp"
#include "tolvarine/core/markup/page_overlay.hpp"
#include "tolvarine/core/score_map/lookups.hpp"

namespace tolvarine::client::score_map {

void paint_part_lines(paint::PaintPass& pass) {
  const auto& app = pass.app;
  const auto& map = app::record_of<records::BoardRecord>(app).score_map;
  if (!map || !app::record_of<records::BoardRecord>(app).part_view_selection.empty() ||
      app::record_of<score_map::ScoreMapRecord>(app).hide_part_lines)
    return;
  constexpr toolkit::Stroke kLine{1.0f, {120, 84, 22, 150}};
  for (const core::SeparatorLine& s : core::instrument_separator_lines(map->pages, pass.input.page_index)) {
    const base::Point a = pass.screen(pass.view({s.x_from, s.y})), b = pass.screen(pass.view({s.x_to, s.y}));
    pass.add({toolkit::CompositeShape{paint::dashed_polyline({a, b}, 6.0f, 4.0f, kLine)}});
  }
}

}  // namespace tolvarine::client::score_map
