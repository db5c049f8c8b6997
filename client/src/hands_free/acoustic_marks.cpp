/*
 * Draws over the score what the acoustic tracker has heard: the bar being played with a cursor and
 * fading bands, or else a tint on the system of the last confident match.
 * paint_acoustic_follow_marks runs for one page pass, reads the tracker's shared state without
 * changing it, and finds the box for each bar key. Boxes are then mapped from page to screen, and
 * a box on another page yields nothing, so each pass adds only its own marks.
 */
#include "tolvarine/client/hands_free/acoustic_marks.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::hands_free {
namespace {

namespace hf = core::hands_free;
using chrome::scaled_color;
using toolkit::Color;

// The part of the pass's page a box of the reading covers, on the screen.
std::optional<base::Rect> on_page(const paint::PaintPass& pass, const hf::FollowBarBox* box, base::Rect r) {
  if (box == nullptr || box->page != pass.input.page_index) return std::nullopt;
  // Two opposite corners are mapped and then sorted by min and max, so the result is a proper
  // rectangle even if the view swaps left and right or top and bottom.
  const base::Point a = pass.screen(pass.view({r.left, r.top})), b = pass.screen(pass.view({r.right, r.bottom}));
  return base::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

base::Rect grown(base::Rect r, float across, float up_down) {
  return {r.left - across, r.top - up_down, r.right + across, r.bottom + up_down};
}

// Turns a distance from the present into a strength from 0 to 1, fading faster on the positive
// side. An offset of 0.25 and one of -0.75 both give 0.5; at 0.5 and -1.5 nothing is left, the
// same limits the spans are asked for below.
float weight(float deviation) {
  const float limit = deviation >= 0 ? 0.5f : 1.5f;
  return std::clamp(1 - std::abs(deviation) / limit, 0.0f, 1.0f);
}

}  // namespace

// Covers the part of the box between two fractions: on a box 200 wide starting at 100, 0.25 to
// 0.75 gives 150 to 250. Spans narrower than half a pixel, or with the end before the start, give
// no shape.
std::optional<toolkit::Shape> heard_span_shape(base::Rect r, const core::listening::CursorSpan& span, Color color) {
  const float b = r.left + std::clamp(span.start_fraction, 0.0f, 1.0f) * r.width();
  const float e = r.left + std::clamp(span.end_fraction, 0.0f, 1.0f) * r.width();
  if (e - b < 0.5f) return std::nullopt;
  const Color from = scaled_color(color, 0.24f * weight(span.start_offset));
  const Color to = scaled_color(color, 0.24f * weight(span.end_offset));
  toolkit::MeshShape mesh;
  // The left and right corners carry different colours, so the mesh blends from one strength to
  // the other. The two triangles share the diagonal from top left to bottom right.
  mesh.vertices = {{{b, r.top}, {}, from}, {{e, r.top}, {}, to}, {{e, r.bottom}, {}, to}, {{b, r.bottom}, {}, from}};
  mesh.indices = {0, 1, 2, 0, 2, 3};
  return toolkit::Shape{std::move(mesh)};
}

std::vector<toolkit::Shape> follow_cursor_shapes(base::Rect r, float progress, Color color) {
  // The line is 3 wide, so an inset of 2 keeps it inside the box at both ends: on a box 104 wide
  // it moves from 2 to 102.
  const float x = r.left + 2 + (r.width() - 4) * std::clamp(progress, 0.0f, 1.0f);
  const Color q = scaled_color(color, 0.45f);
  return {{toolkit::LineShape{{x, r.top}, {x, r.bottom}, {3.0f, q}}}, {toolkit::CircleShape{{x, r.top}, 4.5f, q, {}}}};
}

void paint_acoustic_follow_marks(paint::PaintPass& pass) {
  const app::AppState& state = pass.app;
  const auto& a = app::record_of<hands_free::HandsFreeState>(state).acoustic;
  const auto& reading = state.document.reading;
  // The state is const here, so the shared part is not created on demand; before it exists there
  // is nothing to draw.
  if (!reading || !a.shared) return;
  const bool known = a.support_for == reading;
  const Color green = ui::palette(pass.context, ui::PaletteRow::Green);
  const hf::AcousticTurnShared& shared = *a.shared;
  const std::span<const hf::FollowBarBox> bars = a.bar_boxes;
  // The highlight takes precedence: once it is on and supported, this branch returns in every
  // case, and the page turn's tint is not drawn as well.
  if (a.highlight_bar_on && known && a.support.bar_follow) {
    // The bar being played.
    if (shared.paused()) return;
    std::vector<core::listening::CursorSpan> spans;
    // Spans are asked for only during a count-in or a following; at other times the list stays
    // empty and the framed bar further down is used.
    if (a.count_in || shared.still_on_page()) spans = shared.cursor_spans(1.5, 0.5);
    const core::listening::TrackerPosition position = shared.position();
    // Key and progress stay at 0 and empty when the position is neither kind. A FollowedBar names
    // the bar but not the place in it, so it gets no cursor.
    std::uint64_t key = 0;
    std::optional<float> progress;
    if (const auto* c = std::get_if<core::listening::CursorPosition>(&position)) {
      key = c->key_index;
      progress = c->fraction;
    } else if (const auto* f = std::get_if<core::listening::FollowedBar>(&position)) {
      key = f->key_index;
    }
    const hf::FollowBarBox* box = hf::follow_bar_box(bars, key);
    if (!spans.empty()) {
      for (const core::listening::CursorSpan& span : spans) {
        const hf::FollowBarBox* at = hf::follow_bar_box(bars, span.key_index);
        // Recent spans may reach back into bars on another page; on_page drops those here.
        if (const auto r = on_page(pass, at, at ? at->bar : base::Rect{}))
          if (auto band = heard_span_shape(grown(*r, 0, 8), span, green)) pass.add(std::move(*band));
      }
      if (const auto r = on_page(pass, box, box ? box->bar : base::Rect{}); r && progress)
        for (auto& s : follow_cursor_shapes(grown(*r, 0, 8), *progress, green)) pass.add(std::move(s));
      return;
    }
    if (const auto r = on_page(pass, box, box ? box->bar : base::Rect{})) {
      const base::Rect frame = grown(*r, 2, 8);
      pass.add({toolkit::RectShape{frame, {4, 4, 4, 4}, scaled_color(green, 0.16f), {}}});
      pass.add({toolkit::RectShape{frame, {4, 4, 4, 4}, {}, {1.5f, green}}});
      if (progress)
        for (auto& s : follow_cursor_shapes(frame, *progress, green)) pass.add(std::move(s));
    }
    return;
  }
  // The last confident match, while the page turn listens.
  if (!a.switched_on || (known && !a.support.page_turn) || shared.paused()) return;
  const auto status = shared.last_status();
  // Key 0 means no match.
  if (!status || status->matched_key == 0 ||
      status->confidence < state.history.config.acoustic_turn.config.min_confidence)
    return;
  const hf::FollowBarBox* box = hf::follow_bar_box(bars, status->matched_key);
  const auto r = on_page(pass, box, box ? box->system : base::Rect{});
  if (!r) return;
  pass.add({toolkit::RectShape{
      {r->left - 6, r->top - 8, r->right + 6, r->bottom + 8}, {4, 4, 4, 4}, scaled_color(green, 0.12f), {}}});
  // A solid strip 3 wide beside the tint, with a gap of 2 between them: it ends at left - 8 and
  // the tint starts at left - 6.
  pass.add({toolkit::RectShape{
      {r->left - 11, r->top - 8, r->left - 8, r->bottom + 8}, {1.5f, 1.5f, 1.5f, 1.5f}, green, {}}});
}

}  // namespace tolvarine::client::hands_free
