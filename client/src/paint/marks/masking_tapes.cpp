// Masking tape: strips of paper over the score, oldest first, each as open as
// its state says (lifted by a flash, faded, peeled from the left), the
// hovered one with its corner tab and the button that plays the notes it
// hides, the selected one with its corner handles.

#include "tolvarine/client/paint/marks/masking_tapes.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/app/tape_alpha.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "tolvarine/client/registry/registry.hpp"

#include "tolvarine/client/paint/marks/diagram.hpp"
#include "tolvarine/client/paint/marks/marks.hpp"
#include "tolvarine/core/markup/doc/markup_hit.hpp"
#include "tolvarine/core/markup/doc/tapes.hpp"
#include "tolvarine/core/markup/geometry/tape.hpp"

namespace tolvarine::client::paint {

namespace {

using V = core::MarkupVariant;

// Added on the four sides of a tape before the hover test. The test runs in page points, so the
// margin grows with the page: at zoom 2 it is 8 units on the screen.
constexpr float kHoverMargin = 4;  // page points

// The tape's rectangle in page points.
base::Rect tape_rect(const core::MaskingTapeData& tape, float W, float H) {
  // start and end may be any two opposite corners, so they are sorted here and left <= right, top
  // <= bottom hold for the callers. On a 500 by 800 page, start (0.6, 0.2) and end (0.2, 0.3) give
  // left 100, top 160, right 300, bottom 240.
  return {std::min(tape.start.x, tape.end.x) * W, std::min(tape.start.y, tape.end.y) * H,
          std::max(tape.start.x, tape.end.x) * W, std::max(tape.start.y, tape.end.y) * H};
}

// Empty when the page is not hovered, even if the response still carries a pointer; the collector
// then leaves no tape hovered.
std::optional<base::Point> hover_point(const PaintPass& pass) {
  const PageResponse& r = pass.input.response;
  if (!r.hovered) return std::nullopt;
  return r.pointer;
}

// The tapes of a page the user sees, oldest first, and the one under the
// pointer.
struct PageTapes {
  // Owns the records. shown and hovered point into this vector, so it must not grow, shrink or be
  // reordered once shown is filled, and a copy of the struct would still point into the original.
  std::vector<core::MaskingTapeData> tapes;
  std::vector<const core::MaskingTapeData*> shown;
  const core::MaskingTapeData* hovered = nullptr;
  // The page in page points: its size on the screen divided by the zoom.
  float W = 0, H = 0;
};

// Serves both the painter and tape_play_buttons, so that the buttons drawn and the buttons
// reported come from the same visibility and hover rules. Fills out in place because its pointers
// refer to its own vector.
void collect_page_tapes(PageTapes& out, const app::AppState& app, const crdt::Transaction& txn,
                        std::uint16_t page_index, base::Rect page_rect, float zoom, std::optional<base::Point> pointer,
                        std::uint64_t now_secs) {
  out.tapes = core::collect_masking_tapes(txn, page_index);
  out.W = page_rect.width() / zoom, out.H = page_rect.height() / zoom;
  // tape_order yields indices into out.tapes, which is why the addresses are taken only after that
  // vector has its final contents.
  for (std::size_t i : core::tape_order(out.tapes))
    if (markup_is_visible_at(app, out.tapes[i].id, out.tapes[i].author, now_secs)) out.shown.push_back(&out.tapes[i]);
  // The sizes and shown are already filled here, so leaving early only means that no tape is
  // hovered. The negated comparisons also turn away a page size that is not a number.
  if (!pointer || !(page_rect.width() > 0) || !(page_rect.height() > 0)) return;
  // The pointer brought into page points, the space tape_rect answers in: pointer x 340 on a page
  // whose left is 100 at zoom 2 becomes 120.
  const base::Point qp{(pointer->x - page_rect.left) / zoom, (pointer->y - page_rect.top) / zoom};
  // The search stops at the first hit in the order of shown, so at most one tape is hovered even
  // where tapes or their margins overlap.
  for (const core::MaskingTapeData* tape : out.shown) {
    const base::Rect r = tape_rect(*tape, out.W, out.H);
    if (r.left - kHoverMargin <= qp.x && qp.x <= r.right + kHoverMargin && r.top - kHoverMargin <= qp.y &&
        qp.y <= r.bottom + kHoverMargin) {
      out.hovered = tape;
      return;
    }
  }
}

bool tape_notes_playing(app::AppState& app, std::string_view id) {
  return registry::sounding_view(app).tape_playing == id;
}

// A tape has a button while it is hovered or its notes play, and only if it has notes at all. The
// playing case keeps the stop button in place after the pointer has left the tape.
std::optional<TapePlayButton> play_button_of(app::AppState& app, const PageTapes& page,
                                             const core::MaskingTapeData& tape, base::Rect page_rect, float zoom) {
  const bool playing = tape_notes_playing(app, tape.id);
  // Hover is decided by address, so tape must be an element of page.tapes; a copy with the same id
  // would not count as hovered.
  if (&tape != page.hovered && !playing) return std::nullopt;
  if (!registry::tape_has_notes(app, tape.id)) return std::nullopt;
  const base::Rect r = tape_rect(tape, page.W, page.H);
  // tape_play_button_rect works in screen units, so the rectangle is scaled and moved to the
  // page's corner first.
  const base::Rect screen{page_rect.left + r.left * zoom, page_rect.top + r.top * zoom, page_rect.left + r.right * zoom,
                          page_rect.top + r.bottom * zoom};
  return TapePlayButton{tape.id, tape_play_button_rect(screen, zoom), playing};
}

}  // namespace

// Places a square near the tape's bottom right corner. A 200 by 40 tape at zoom 1 gives inset 5
// and side min(36, 22, 100) = 22, so left is right - 29 and top is bottom - 24. Only the inset
// follows the zoom. The floor of 12 wins on tiny tapes: one 16 wide and 10 high would give 6, gets
// 12, and its button reaches 4 above the tape.
base::Rect tape_play_button_rect(base::Rect tape, float zoom) {
  const float w = tape.width(), h = tape.height();
  float inset = std::min(5 * zoom, w / 4);
  if (std::isnan(w / 4)) inset = 5 * zoom;
  const float side = std::max(std::min({h - 4, 22.0f, w / 2}), 12.0f);
  const float left = tape.right - inset - side - 2, top = tape.bottom - side - 2;
  return {left, top, left + side, top + side};
}

// Finds the buttons without painting, through the same collector and play_button_of as the
// painter. Time is read here in whole seconds since the epoch, where the painter uses the pass's
// own now_secs.
std::vector<TapePlayButton> tape_play_buttons(app::AppState& app, const crdt::Transaction& txn,
                                              std::uint16_t page_index, base::Rect page_rect, float zoom,
                                              std::optional<base::Point> pointer) {
  PageTapes page;
  const auto now_secs = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  collect_page_tapes(page, app, txn, page_index, page_rect, zoom, pointer, now_secs);
  std::vector<TapePlayButton> out;
  for (const core::MaskingTapeData* tape : page.shown)
    if (auto button = play_button_of(app, page, *tape, page_rect, zoom)) out.push_back(std::move(*button));
  return out;
}

// The marks are sized from the disc's radius, half the width of rect, so they keep their
// proportions: a 22 wide button has r = 11 and a stop square 8.25 across. The triangle reaches
// further right than left, which puts its centre of mass almost on the disc's centre.
void tape_play_button(PaintPass& pass, base::Rect rect, bool playing) {
  constexpr toolkit::Color kDisc{40, 32, 26, 225}, kMark{246, 239, 224, 255};
  const float r = rect.width() / 2;
  const base::Point c{rect.left + r, rect.top + rect.height() / 2};
  pass.add({toolkit::CircleShape{c, r, kDisc, {}}});
  if (playing) {
    const float h = 0.375f * r;
    pass.add({toolkit::RectShape{{c.x - h, c.y - h, c.x + h, c.y + h}, {1, 1, 1, 1}, kMark, {}}});
  } else {
    pass.add({toolkit::PathShape{
        {{c.x - 0.3f * r, c.y - 0.45f * r}, {c.x + 0.5f * r, c.y}, {c.x - 0.3f * r, c.y + 0.45f * r}},
        true,
        kMark,
        {}}});
  }
}

// The core lays the tape out in page points; positions, corner radii and strokes are scaled here,
// and origin is the page's corner on the screen. Shapes are added in the order the core lists
// them, so later ones lie on top.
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
      // Kinds other than Fill and Outline become a dashed outline. The ring repeats its first
      // corner; without that the left side would stay open.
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
  const float zoom = pass.zoom();
  PageTapes page;
  collect_page_tapes(page, pass.app, *pass.txn, pass.input.page_index, pass.page_rect(), zoom, hover_point(pass),
                     pass.now_secs);
  if (page.tapes.empty()) return;
  const base::Point origin{pass.page_rect().left, pass.page_rect().top};
  // One reading of the clock serves the whole loop, so a tape's openness and the test for further
  // animation refer to the same moment.
  const std::uint64_t now = core::monotonic_millis();
  const core::MaskFlashTracker& tracker = app::record_of<app::DocumentRecord>(pass.app).mask_flash_tracker;

  bool animating = false;
  for (const core::MaskingTapeData* tape : page.shown) {
    // A flash or reveal a peer started is seen here, and timed from now.
    const app::TapeAlpha alpha = app::masking_tape_alpha(pass.app, tape->id, now);
    // The one alpha value has two meanings. In a reveal the tape keeps full cover and the value is
    // how far it is peeled; otherwise the value is the cover and nothing is peeled. A value of 0.4
    // gives cover 1, peel 0.4 in the first case and cover 0.4, peel 0 in the second.
    const float cover = alpha.reveal ? 1.0f : alpha.value, peel = alpha.reveal ? alpha.value : 0.0f;
    animating = animating || core::active_mask_flash(tracker, tape->id, now) ||
                core::mask_countdown_running(tracker, tape->id, now);
    paint_masking_tape(pass, origin, tape->style, tape_rect(*tape, page.W, page.H), cover, peel, tape == page.hovered,
                       zoom);
    // Added after the tape's own shapes so that the button lies on top of them.
    if (auto button = play_button_of(pass.app, page, *tape, pass.page_rect(), zoom))
      tape_play_button(pass, button->rect, button->playing);
    if (pass.selected(tape->id, {V::MaskingTapeStart, V::MaskingTapeEnd, V::MaskingTape})) {
      pass.handle(pass.screen(tape->start));
      pass.handle(pass.screen(tape->end));
    }
  }
  // A flash or countdown changes with time and not with input, so the next frame has to be asked
  // for; with no such tape shown, no repaint is requested here.
  if (animating) pass.context.request_repaint();
}

}  // namespace tolvarine::client::paint
