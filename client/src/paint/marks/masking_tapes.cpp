// Masking tape: strips of paper over the score, oldest first, each as open as
// its state says (lifted by a flash, faded, peeled from the left), the
// hovered one with its corner tab, the selected one with its corner handles.

#include "tolvarine/client/paint/marks/masking_tapes.hpp"

#include <algorithm>

#include "tolvarine/client/paint/marks/diagram.hpp"
#include "tolvarine/client/paint/marks/marks.hpp"
#include "tolvarine/core/markup/doc/markup_hit.hpp"
#include "tolvarine/core/markup/doc/tapes.hpp"
#include "tolvarine/core/markup/geometry/tape.hpp"

namespace tolvarine::client::paint {

namespace {

using V = core::MarkupVariant;

constexpr float kHoverMargin = 4;  // page points

// The tape's rectangle in page points.
base::Rect tape_rect(const core::MaskingTapeData& tape, float W, float H) {
  return {std::min(tape.start.x, tape.end.x) * W, std::min(tape.start.y, tape.end.y) * H,
          std::max(tape.start.x, tape.end.x) * W, std::max(tape.start.y, tape.end.y) * H};
}

std::optional<base::Point> hover_point(const PaintPass& pass) {
  const PageResponse& r = pass.input.response;
  const base::Rect& page = pass.page_rect();
  if (!r.hovered || !r.pointer || !(page.width() > 0) || !(page.height() > 0)) return std::nullopt;
  return base::Point{(r.pointer->x - page.left) / page.width(), (r.pointer->y - page.top) / page.height()};
}

}  // namespace

void paint_masking_tape(PaintPass& pass, base::Point origin, core::TapeStyle style, base::Rect rect, float cover,
                        float peel, bool corner_tab, float zoom) {
  for (const core::TapeShapeItem& item : core::masking_tape_shapes(style, rect, cover, peel, corner_tab)) {
    const base::Rect r{origin.x + item.x * zoom, origin.y + item.y * zoom, origin.x + (item.x + item.width) * zoom,
                       origin.y + (item.y + item.height) * zoom};
    const float radius = item.radius * zoom;
    const toolkit::Color color = pass.color(item.color);
    switch (item.kind) {
      case core::TapeShapeKind::Fill:
        pass.add({toolkit::RectShape{r, {radius, radius, radius, radius}, color, {}}});
        break;
      case core::TapeShapeKind::Outline:
        pass.add({toolkit::RectShape{r, {radius, radius, radius, radius}, {}, {item.stroke * zoom, color}}});
        break;
      default: {
        const std::vector<base::Point> ring{
            {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
        pass.add({toolkit::CompositeShape{dashed_polyline(ring, 4 * zoom, 3 * zoom, {item.stroke * zoom, color})}});
      }
    }
  }
}

void paint_masking_tapes(PaintPass& pass) {
  if (pass.txn == nullptr) return;
  std::vector<core::MaskingTapeData> tapes = core::collect_masking_tapes(*pass.txn, pass.input.page_index);
  if (tapes.empty()) return;
  const float zoom = pass.zoom();
  const float W = pass.page_rect().width() / zoom, H = pass.page_rect().height() / zoom;
  const base::Point origin{pass.page_rect().left, pass.page_rect().top};
  const std::uint64_t now = core::monotonic_millis();
  const core::MaskFlashTracker& tracker = pass.app.document.mask_flash_tracker;

  std::vector<const core::MaskingTapeData*> shown;
  for (std::size_t i : core::tape_order(tapes))
    if (pass.visible(tapes[i].id, tapes[i].author)) shown.push_back(&tapes[i]);

  const core::MaskingTapeData* hovered = nullptr;
  if (std::optional<base::Point> q = hover_point(pass)) {
    const base::Point qp{q->x * W, q->y * H};
    for (const core::MaskingTapeData* tape : shown) {
      const base::Rect r = tape_rect(*tape, W, H);
      if (r.left - kHoverMargin <= qp.x && qp.x <= r.right + kHoverMargin && r.top - kHoverMargin <= qp.y &&
          qp.y <= r.bottom + kHoverMargin) {
        hovered = tape;
        break;
      }
    }
  }

  bool animating = false;
  for (const core::MaskingTapeData* tape : shown) {
    const auto flash = core::active_mask_flash(tracker, tape->id, now);
    const auto countdown = core::mask_countdown_running(tracker, tape->id, now);
    animating = animating || flash || countdown;
    const auto [cover, peel] = core::mask_opacity(core::read_mask_state(*pass.txn, tape->id).state, flash, countdown);
    paint_masking_tape(pass, origin, tape->style, tape_rect(*tape, W, H), cover, peel, tape == hovered, zoom);
    if (pass.selected(tape->id, {V::MaskingTapeStart, V::MaskingTapeEnd, V::MaskingTape})) {
      pass.handle(pass.screen(tape->start));
      pass.handle(pass.screen(tape->end));
    }
  }
  if (animating) pass.context.request_repaint();
}

}  // namespace tolvarine::client::paint
