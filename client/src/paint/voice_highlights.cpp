// Voice highlights: the band goes to the highlighter layer; the selected
// one gets a white outline in place, above every band.
#include "tolvarine/client/paint/layers.hpp"
#include "tolvarine/core/markup/page_overlay.hpp"

namespace tolvarine::client::paint {

void voice_highlight(PaintPass& pass, const core::VoiceHighlightData& highlight) {
  const auto& show = pass.paint_state.voice_show;
  if (!core::voice_passes_filter(highlight.voice, show.on, show.voice)) return;
  auto points = pass.screen(highlight.points);
  const float width = pass.scaled(highlight.size);
  if (pass.selected(highlight.id, {core::MarkupVariant::VoiceHighlight})) {
    constexpr toolkit::Color white{255, 255, 255, 255};
    if (points.size() == 1) pass.add({toolkit::CircleShape{points.front(), width + 3, {}, {1.5f, white}}});
    else pass.add({toolkit::PathShape{points, false, {}, {1.0f, white}}});
  }
  pass.voice_highlight_strokes.push_back({std::move(points), highlight.color, width});
}

}  // namespace tolvarine::client::paint
