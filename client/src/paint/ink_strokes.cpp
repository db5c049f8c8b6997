// Ink strokes: thin ones drawn in place, thick ones handed to the
// highlighter layer. A page repainted after a change adds the drawings of
// the strokes that did not change again, so that one stroke more (a busy
// room's update) costs that stroke, not the page.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tolvarine/base/hash.hpp"
#include "tolvarine/client/paint/ink.hpp"
#include "tolvarine/client/paint/layers.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/markup/geometry/ink_stroke.hpp"
#include "tolvarine/core/records/kinds.hpp"
#include "tolvarine/core/records/stored.hpp"

namespace tolvarine::client::paint {

std::vector<toolkit::Shape> ink_stroke_shapes(const std::vector<base::Point>& points, float width,
                                              toolkit::Color color) {
  std::vector<toolkit::Shape> shapes;
  auto geometry = core::ink_stroke_runs(points, width);
  if (const auto* dot = std::get_if<core::InkDisc>(&geometry)) {
    shapes.push_back({toolkit::CircleShape{dot->center, dot->radius, color, {}}});
  } else if (auto* runs = std::get_if<core::InkRuns>(&geometry)) {
    shapes.reserve(runs->runs.size() + runs->caps.size());
    for (auto& run : runs->runs) shapes.push_back({toolkit::PathShape{std::move(run), false, {}, {width, color}}});
    for (const auto& cap : runs->caps) shapes.push_back({toolkit::CircleShape{cap.center, cap.radius, color, {}}});
  }
  return shapes;
}

namespace {

// What a thin stroke's drawing depends on besides its record, the page's
// place and its clip: the page's size and zoom, the screen's pixels and the
// font atlas (whose white texel untextured shapes are drawn with).
std::uint64_t stroke_view_key(const PaintPass& pass) {
  const float parts[] = {pass.input.page_rect.width(), pass.input.page_rect.height(), pass.input.zoom,
                         pass.context.input().pixels_per_point};
  const std::uint64_t atlas = pass.context.font_atlas_signature();
  std::uint64_t key = base::fnv1a_64({reinterpret_cast<const std::uint8_t*>(parts), sizeof parts});
  return base::fnv1a_64({reinterpret_cast<const std::uint8_t*>(&atlas), sizeof atlas}, key);
}

bool near(base::Rect a, base::Rect b) {
  return std::fabs(a.left - b.left) < 1e-3f && std::fabs(a.top - b.top) < 1e-3f &&
         std::fabs(a.right - b.right) < 1e-3f && std::fabs(a.bottom - b.bottom) < 1e-3f;
}

// A thin stroke: its drawing kept from an earlier pass, moved with the page
// by whole points (texts elsewhere on the page move only so, and the page's
// drawing must be the same however it was made), or drawn anew and kept.
void paint_thin_stroke(PaintPass& pass, records::KeptStroke& kept, std::uint64_t view_key, base::Point origin) {
  if (kept.drawing && kept.view_key == view_key) {
    const base::Point d{origin.x - kept.origin.x, origin.y - kept.origin.y};
    if (d.x == std::round(d.x) && d.y == std::round(d.y) && near(toolkit::moved(kept.clip, d), pass.input.clip_rect)) {
      const ImVec4 shown = pass.layer->_ClipRectStack.back();
      if (d.x == 0 && d.y == 0) pass.context.replay(*kept.drawing, pass.layer);
      else pass.context.replay_moved(*kept.drawing, {d, {shown.x, shown.y, shown.z, shown.w}}, pass.layer);
      return;
    }
  }
  kept.drawing.reset();
  const core::StrokeData& stroke = *kept.record;
  auto shapes = ink_stroke_shapes(pass.screen(stroke.points), pass.scaled(stroke.thickness), pass.color(stroke.color));
  if (shapes.empty()) return;
  const toolkit::RecordingStart start = pass.context.start_recording(pass.layer);
  pass.add({toolkit::CompositeShape{std::move(shapes)}});
  toolkit::DrawRecording drawing = pass.context.finish_recording(start);
  if (!drawing.replayable()) return;
  kept.drawing = std::move(drawing);
  kept.view_key = view_key;
  kept.origin = origin;
  kept.clip = pass.input.clip_rect;
}

}  // namespace

void ink_strokes(PaintPass& pass) {
  if (pass.txn == nullptr) return;
  auto map = pass.txn->find_map(core::record_kind_info(core::RecordKind::Stroke).map);
  if (!map) return;
  records::PaintState& paint = pass.paint_state;
  records::KeptStrokes& kept_strokes = paint.kept_strokes;
  const std::uint64_t stamp = ++paint.stroke_passes;
  const std::uint64_t view_key = stroke_view_key(pass);
  const base::Point origin{pass.input.page_rect.left, pass.input.page_rect.top};
  const auto& live = pass.tools.live_stroke;
  std::size_t met = 0;
  map->for_each(*pass.txn, [&](std::string_view key, const crdt::Value& value) {
    const auto* bytes = value.as_bytes();
    if (bytes == nullptr) return;
    ++met;
    auto found = kept_strokes.find(key);
    if (found == kept_strokes.end()) found = kept_strokes.emplace(std::string(key), records::KeptStroke{}).first;
    records::KeptStroke& kept = found->second;
    kept.seen = stamp;
    // The record is decoded into the view: its turns count with its bytes.
    const bool same = kept.turns == pass.rotation && kept.bytes.size() == bytes->size() &&
                      std::equal(bytes->begin(), bytes->end(), kept.bytes.begin());
    if (!same) {
      kept = records::KeptStroke{};
      kept.seen = stamp;
      if (auto record = core::from_stored_bytes<core::StrokeData>(*bytes)) kept.record = std::move(*record);
      kept.bytes.assign(bytes->begin(), bytes->end());
      kept.turns = pass.rotation;
    }
    if (!kept.record) return;
    const core::StrokeData& stroke = *kept.record;
    if (stroke.page_index != pass.input.page_index || !pass.visible(stroke.id, stroke.author)) return;
    if (live && live->id == stroke.id) return;
    if (stroke.thickness >= kHighlighterThickness) {
      pass.highlighter_strokes.push_back({pass.screen(stroke.points), stroke.color, pass.scaled(stroke.thickness)});
      return;
    }
    paint_thin_stroke(pass, kept, view_key, origin);
  });
  // What no pass met any more has left the document.
  if (kept_strokes.size() > met) std::erase_if(kept_strokes, [&](const auto& e) { return e.second.seen != stamp; });
}

}  // namespace tolvarine::client::paint
