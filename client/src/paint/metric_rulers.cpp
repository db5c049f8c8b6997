// Metric rulers: the layout in the ruler's colour at the page's zoom, the
// rectangle the rhythm editor anchors to, and rings at the selected ruler's
// ends.

#include <algorithm>
#include <cmath>

#include "tolvarine/client/paint/layers.hpp"
#include "tolvarine/client/paint/metric_ruler.hpp"
#include "tolvarine/client/paint/ruler_layout.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/rhythm/ruler_beams.hpp"

namespace tolvarine::client::paint {
namespace {

using V = core::MarkupVariant;

// Reads what is stored beside a mark under the same id. An absent map and an absent entry both
// give an empty result. The transaction is dereferenced unchecked, so call this only while the
// pass holds one.
template <class T>
std::optional<T> side_record(const PaintPass& pass, std::string_view map_name, std::string_view id) {
  auto map = pass.txn->find_map(map_name);
  if (!map) return std::nullopt;
  const crdt::Value* value = map->get(*pass.txn, id);
  return value ? core::stored_record_from_value<T>(*value) : std::nullopt;
}

// The id of the ruler the rhythm editor works on: the selected ruler, else
// the one it was last opened for.
std::optional<std::string> rhythm_editor_ruler(const PaintPass& pass) {
  const auto& selection = pass.tools.selection;
  if (selection && (selection->variant == V::MetricRulerStart || selection->variant == V::MetricRulerEnd ||
                    selection->variant == V::MetricRuler))
    return selection->id;
  return pass.paint_state.rhythm_editor_ruler_id;
}

}  // namespace

// Without a rhythm the plain layout is used and the beams are ignored. With a rhythm but no beams,
// default overrides take their place.
core::RulerLayout layout_metric_ruler_with_rhythm(const core::MetricRulerConfig& config,
                                                  const std::optional<core::CustomRhythm>& rhythm,
                                                  const std::optional<core::BeamOverrides>& beams, float length,
                                                  float size) {
  if (!rhythm) return core::layout_metric_ruler(config, length, size);
  return core::layout_ruler_beams(config, *rhythm, beams.value_or(core::BeamOverrides{}), length, size);
}

// Returns a copy of the rectangle that paint_metric_ruler, or the replay of a kept page, last put
// into the context's memory; empty until one was put there.
std::optional<base::Rect> rhythm_editor_anchor(toolkit::Context& context) {
  if (auto* rect = context.memory().find<base::Rect>(kRhythmEditorAnchorKey)) return *rect;
  return std::nullopt;
}

// Gives the left end, whichever way the ruler was drawn. On a page with left edge 100 and width
// 1000, a start at 0.6 and an end at 0.2 give x = 300. An end that is NaN counts as the start.
base::Point ruler_origin(const PaintPass& pass, base::Point start, float end_x) {
  const base::Rect& r = pass.page_rect();
  const float e = std::isnan(end_x) ? start.x : end_x;
  return {r.left + std::min(start.x, e) * r.width(), r.top + start.y * r.height()};
}

base::Rect paint_ruler(PaintPass& pass, base::Point start, float end_x, const core::RulerLayout& layout, float length,
                       core::Color color) {
  return paint::paint_ruler_layout(pass.context, pass.layer, ruler_origin(pass, start, end_x), length, layout,
                                   pass.color(color), pass.zoom());
}

void paint_metric_ruler(PaintPass& pass, const core::MetricRulerData& ruler) {
  const auto rhythm = side_record<core::CustomRhythm>(pass, core::markup_maps::metric_ruler_rhythms, ruler.id);
  const auto beams = side_record<core::BeamOverrides>(pass, core::markup_maps::metric_ruler_beams, ruler.id);
  // The page width with the zoom taken out, so the layout does not depend on the zoom; paint_ruler
  // hands the zoom on separately. A page 1200 wide at zoom 2 gives 600, and a ruler from 0.25 to
  // 0.75 is then 300 long.
  const float W = pass.page_rect().width() / pass.zoom();
  const float L = std::fabs(ruler.end.x - ruler.start.x) * W;
  const core::RulerLayout layout = layout_metric_ruler_with_rhythm(ruler.config, rhythm, beams, L, ruler.size);
  const base::Rect rect = paint_ruler(pass, ruler.start, ruler.end.x, layout, L, ruler.color);
  // Only a ruler with a stored rhythm can be the anchor. An empty editor id equals no ruler's id.
  if (rhythm && rhythm_editor_ruler(pass) == ruler.id) {
    // Kept twice: the context's memory serves rhythm_editor_anchor, while the copy in the pass
    // goes into the page's cache, so that a replay can put it back moved.
    pass.context.memory().data<base::Rect>(kRhythmEditorAnchorKey) = rect;
    pass.rhythm_anchor = rect;
  }
  if (!pass.selected(ruler.id, {V::MetricRulerStart, V::MetricRulerEnd, V::MetricRuler})) return;
  // Both handles take the height of the start, as the ruler is drawn level and the end's own y is
  // not used.
  const float y = ruler_origin(pass, ruler.start, ruler.end.x).y;
  pass.handle({pass.screen(ruler.start).x, y});
  pass.handle({pass.screen(ruler.end).x, y});
}

}  // namespace tolvarine::client::paint
