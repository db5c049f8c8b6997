/*
 * Turns drags and taps of the ink tools into strokes. A drag passes through start_stroke,
 * continue_stroke and end_stroke, with the growing stroke held in ToolState; in a room each change
 * is also written to the shared document until the finished stroke replaces it. The magic pen adds
 * a tracker that can swap the drawn points for a recognised shape and back. Strokes hold
 * normalised page coordinates, while the tracker and the distance tests work in page pixels, so
 * points are converted on the way in and out.
 */
#include "tolvarine/client/tools/ink/ink_input.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "tolvarine/base/uuid.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/canvas_press.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/doc/markup_hit.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::tools {
namespace {

using core::Point;
using core::Tool;

bool is_ink_tool(Tool t) { return t == Tool::Pen || t == Tool::Highlighter || t == Tool::MagicPen; }

bool straight_line(const records::ToolState& t, Tool tool) {
  switch (tool) {
    case Tool::Pen: return t.pen_straight_line;
    case Tool::Highlighter: return t.highlighter_straight_line;
    case Tool::MagicPen: return t.magic_pen_straight_line;
    default: return false;
  }
}

core::MagicPenSettings magic_pen_settings(const app::AppState& state) {
  const auto& s = app::record_of<core::LoadedSettings>(state).config;
  return core::pack_magic_pen_settings(s.magic_pen_smart_smoothing_enabled, s.magic_pen_shape_snapping_enabled,
                                       s.magic_pen_hold_duration_ms);
}

// Guards the divisions by page size: zero, a negative size and a value that is not a number all
// become 1.
float per_axis(float v) { return v > 0 ? v : 1.0f; }

// While an ink tool draws in a room, the stroke so far stands in the
// room's document under its id, so that the others see the ink as it goes.
// These writes have an origin of their own: no step of the undo, which
// takes the finished stroke alone.
bool write_live_stroke(app::AppState& state, const core::StrokeData& stroke) {
  auto& d = app::record_of<app::DocumentRecord>(state);
  if (!app::is_room(d)) return false;
  // The stroke is stored under one id throughout, so every write replaces the one before.
  core::store_record_in_doc(*d.markup_doc, core::markup_maps::strokes, stroke.id, stroke,
                            std::string(core::kLiveDrawOrigin));
  return true;
}

// The live copy goes when the stroke ends: committed anew, dropped or
// discarded, nothing of it is left in the room.
bool remove_live_stroke(app::AppState& state, const std::string& id) {
  auto& d = app::record_of<app::DocumentRecord>(state);
  if (!app::is_room(d)) return false;
  auto map = d.markup_doc->get_or_create_map(core::markup_maps::strokes);
  auto txn = d.markup_doc->write(std::string(core::kLiveDrawOrigin));
  auto removed = map.remove(txn, id);
  // True just when there was a copy to remove, which callers pass on as a change to the document.
  return removed && *removed;
}

// The stroke in the strokes collection (outside a room) and in the markup
// document, as one undo step; it becomes the pressed item.
void commit_stroke(app::AppState& state, const core::StrokeData& stroke) {
  // The order matters here: the live copy has the same id in the same map, so removing it after
  // the write would delete the finished stroke.
  auto& document = app::record_of<app::DocumentRecord>(state);
  (void)remove_live_stroke(state, stroke.id);
  write_tool_record(document, document.markup.strokes, core::markup_maps::strokes, stroke);
  app::record_of<records::ToolState>(state).selection = core::MarkupKind{core::MarkupVariant::Stroke, stroke.id};
}

void start_stroke(app::AppState& state, const CanvasContext& canvas, Tool tool) {
  auto& t = app::record_of<records::ToolState>(state);
  const auto& r = t.remembered;
  t.selection.reset();
  const bool highlighter = tool == Tool::Highlighter;
  // The separate test is needed because std::max(NaN, 6) returns its first argument, NaN.
  // Otherwise a thickness of 4 becomes 6 and 9 stays 9.
  const float width = highlighter
                          ? (std::isnan(r.highlighter_thickness) ? 6.0f : std::max(r.highlighter_thickness, 6.0f))
                          : r.pen_thickness;
  core::StrokeData stroke;
  stroke.id = new_record_id();
  stroke.author = app::record_of<core::LoadedSettings>(state).config.username;
  stroke.page_index = canvas.page_index;
  stroke.color = highlighter ? r.highlighter_color : r.pen_color;
  stroke.thickness = width;
  // Drops any tracker left from an earlier drag, so that its shape can't end up in this stroke.
  t.smart_ink.reset();
  // The stroke begins where the button went down, not where the drag was noticed. Without a press
  // point it begins empty and without a tracker, and continue_stroke adds the first point.
  if (auto press = canvas.press_point()) {
    const Point first = canvas.normalised(*press);
    stroke.points.push_back(first);
    if (tool == Tool::MagicPen && !t.magic_pen_straight_line) {
      records::SmartInkStroke ink{core::SmartInkTracker(magic_pen_settings(state)), {first}, false};
      const Point q = canvas.page_pixels(first);
      core::begin_smart_ink(ink.tracker, q.x, q.y, canvas.response.time);
      t.smart_ink = std::move(ink);
    }
  }
  t.live_stroke = std::move(stroke);
}

// Answers whether the sample changed the stroke.
bool continue_stroke(app::AppState& state, const CanvasContext& canvas, Tool tool) {
  auto& t = app::record_of<records::ToolState>(state);
  // The caller has to make sure that both the live stroke and interact_pos hold a value; they are
  // read here unchecked.
  auto& stroke = *t.live_stroke;
  Point p = canvas.normalised(*canvas.response.interact_pos);
  const Point q = canvas.page_pixels(p);
  if (straight_line(t, tool)) {
    if (stroke.points.empty()) {
      stroke.points = {p};
      return true;
    }
    const Point s = stroke.points.front();
    if (canvas.response.shift) {
      const float vx = p.x - s.x, vy = p.y - s.y, len = std::hypot(vx, vy);
      // With no length there is no direction to snap, so the point stays as it is.
      if (!(len < 1e-6f)) {
        constexpr float kEighth = 0.7853982f;
        // Shift turns the line to the nearest multiple of 45 degrees and keeps its length. From
        // the start, (0.3, 0.1) has an angle of 0.32, which is 0.41 eighths and rounds to 0, so
        // the end becomes (0.316, 0).
        const float a = std::round(std::atan2(vy, vx) / kEighth) * kEighth;
        p = {s.x + len * std::cos(a), s.y + len * std::sin(a)};
      }
    }
    // A straight stroke has exactly a start and an end; each sample replaces the end. An unmoved
    // end reports no change, which spares a write to the room.
    const std::vector<Point> line{s, p};
    if (stroke.points == line) return false;
    stroke.points = line;
    return true;
  }
  // With a tracker the hand-drawn points are the reference, as stroke.points may hold the
  // recognised shape by now.
  const std::vector<Point>& kept = t.smart_ink ? t.smart_ink->drawn_points : stroke.points;
  if (!kept.empty()) {
    const Point ref = canvas.page_pixels(kept.back());
    // Measured from the last kept point, not the last sample, so slow movement adds up: at 1.5 px
    // per sample the first is skipped and the second, 3 px away, is kept.
    if (std::hypot(ref.x - q.x, ref.y - q.y) <= 2.0f) return false;
  }
  if (!t.smart_ink) {
    stroke.points.push_back(p);
    return true;
  }
  t.smart_ink->drawn_points.push_back(p);
  core::push_smart_ink_sample(t.smart_ink->tracker, q.x, q.y, canvas.response.time);
  // While a shape is shown the new point goes just to drawn_points, from which the stroke is
  // restored if the shape is given up.
  if (!t.smart_ink->shape_shown) stroke.points.push_back(p);
  return true;
}

// Answers whether the shape shown changed the stroke.
bool hold_check(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas) {
  auto& t = app::record_of<records::ToolState>(state);
  auto& tracker = t.smart_ink->tracker;
  const double now = canvas.response.time;
  core::smart_ink_recognize_on_hold(tracker, now);
  if (tracker.active && tracker.armed && tracker.enabled && !tracker.recognised) {
    // A pointer at rest may bring no new frame, so one is requested for the moment the hold is
    // complete. With an anchor at 10.0, a delay of 0.5 and now at 10.2 the wait is 0.301 s; the
    // extra millisecond puts the frame past the deadline, and the floor of 0 covers a deadline
    // already gone.
    const double wait = std::max(tracker.anchor_time + tracker.hold_delay - now, 0.0) + 0.001;
    context.request_repaint_after(
        std::chrono::duration_cast<toolkit::Clock::duration>(std::chrono::duration<double>(wait)));
  }
  const base::Rect& full = canvas.full_page_rect;
  return apply_smart_ink_shape(*t.smart_ink, *t.live_stroke, full.width(), full.height());
}

// True when the stroke was committed.
bool end_stroke(app::AppState& state, const CanvasContext& canvas, Tool tool) {
  auto& t = app::record_of<records::ToolState>(state);
  const bool straight = straight_line(t, tool);
  // Moved out and cleared before the first return, so no way out of this function leaves a live
  // stroke behind.
  core::StrokeData stroke = std::move(*t.live_stroke);
  t.live_stroke.reset();
  // A stroke that ends elsewhere is discarded; so is its live copy.
  if (stroke.page_index != canvas.page_index) return remove_live_stroke(state, stroke.id);
  const float w = per_axis(canvas.full_page_rect.width()), h = per_axis(canvas.full_page_rect.height());
  if (t.smart_ink) {
    records::SmartInkStroke ink = std::move(*t.smart_ink);
    t.smart_ink.reset();
    const auto shape = core::finish_smart_ink(ink.tracker, std::nullopt, canvas.response.time);
    // final_stroke_points gets pixels, as the tracker does, so the normalised points are converted
    // first.
    std::vector<Point> drawn;
    drawn.reserve(ink.drawn_points.size());
    for (Point p : ink.drawn_points) drawn.push_back(canvas.page_pixels(p));
    std::vector<Point> final_points = core::final_stroke_points(drawn, shape, magic_pen_settings(state));
    // If nothing was altered, the original points are taken as they are, which avoids the rounding
    // of a trip through pixels and back.
    if (final_points == drawn) {
      stroke.points = std::move(ink.drawn_points);
    } else {
      for (Point& p : final_points) p = {p.x / w, p.y / h};
      stroke.points = std::move(final_points);
    }
  }
  if (straight && stroke.points.size() >= 2) {
    // A straight line shorter than 2 px on the page is dropped: on a page 800 px wide, going from
    // x 0.500 to 0.502 is 1.6 px.
    const Point a = stroke.points[0], b = stroke.points[1];
    if (std::hypot((b.x - a.x) * canvas.full_page_rect.width(), (b.y - a.y) * canvas.full_page_rect.height()) < 2.0f)
      return remove_live_stroke(state, stroke.id);
  }
  // A stroke that ends without a point is no mark.
  if (stroke.points.empty()) return remove_live_stroke(state, stroke.id);
  commit_stroke(state, stroke);
  return true;
}

// A tap that the item under it takes (a comment opens, an audio note plays)
// leaves no dot.
bool tap_taken_by_item(const app::AppState& state, const CanvasContext& canvas, Point at) {
  const core::MarkupPickContext pick = build_pick_context(state);
  // The read transaction ends with this function, before pen_tap writes its dot.
  auto txn = app::record_of<app::DocumentRecord>(state).markup_doc->read();
  const auto hit = core::hit_test_markup(
      at, canvas.page_index, canvas.full_page_rect.width(), canvas.full_page_rect.height(), canvas.scale, txn,
      [&](std::string_view id, std::string_view author) { return core::item_passes_pick_view(pick, id, author); });
  // Items that the view filter hides are passed over by the hit test, and a hit on another kind of
  // mark doesn't stop the dot.
  return hit && (hit->variant == core::MarkupVariant::Comment || hit->variant == core::MarkupVariant::Audio);
}

bool pen_tap(app::AppState& state, const CanvasContext& canvas) {
  auto& tools = app::record_of<records::ToolState>(state);
  const auto& at = canvas.response.interact_pos;
  const base::Rect& r = canvas.page_rect;
  // The page edges count as inside; a tap beyond them leaves nothing.
  if (!at || at->x < r.left || at->x > r.right || at->y < r.top || at->y > r.bottom) return false;
  const Point p = canvas.normalised(*at);
  if (tap_taken_by_item(state, canvas, p)) return false;
  core::StrokeData dot;
  dot.id = new_record_id();
  dot.author = app::record_of<core::LoadedSettings>(state).config.username;
  dot.page_index = canvas.page_index;
  // A dot is a stroke with a single point, in the pen's colour and thickness for the magic pen
  // too. It never had a live copy, so the removal in commit_stroke finds nothing.
  dot.points = {p};
  dot.color = tools.remembered.pen_color;
  dot.thickness = tools.remembered.pen_thickness;
  commit_stroke(state, dot);
  return true;
}

}  // namespace

// Version 7 UUIDs begin with a timestamp, so ids sort roughly by the time they were made.
std::string new_record_id() { return base::new_uuid_v7().to_string(); }

// Compares what the tracker has with what is shown and acts just when the two differ, so calling
// it in every frame is cheap and reports each switch once.
bool apply_smart_ink_shape(records::SmartInkStroke& ink, core::StrokeData& stroke, float width_px, float height_px) {
  const float w = per_axis(width_px), h = per_axis(height_px);
  if (ink.tracker.shape && !ink.shape_shown) {
    stroke.points.clear();
    // Shape points are in pixels: x = 400 on a page 800 wide is stored as 0.5.
    for (Point p : ink.tracker.shape->points) stroke.points.push_back({p.x / w, p.y / h});
    ink.shape_shown = true;
    return true;
  }
  if (!ink.tracker.shape && ink.shape_shown) {
    // Copied rather than moved, because the drag may go on and still needs the drawn points.
    stroke.points = ink.drawn_points;
    ink.shape_shown = false;
    return true;
  }
  return false;
}

bool ink_input(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas) {
  const Tool tool = active_tool(state);
  if (!is_ink_tool(tool) || editing_locked(state)) return false;
  // The magic pen draws only while no dial is open and no tool is lent.
  if (tool == Tool::MagicPen && !records::magic_pen_draws(state)) return false;
  auto& t = app::record_of<records::ToolState>(state);
  const CanvasResponse& r = canvas.response;
  bool changed = false;
  // Comes first, so that a sample arriving in the same frame already finds its stroke.
  if (r.drag_started) start_stroke(state, canvas, tool);
  bool grew = false;
  if (r.dragged && t.live_stroke && r.interact_pos && t.live_stroke->page_index == canvas.page_index)
    grew = continue_stroke(state, canvas, tool);
  // Runs even if the pointer hasn't moved, since resting is what triggers recognition. The page
  // test keeps other canvases from touching a stroke that began elsewhere.
  if (r.dragged && t.smart_ink && t.live_stroke && t.live_stroke->page_index == canvas.page_index)
    grew |= hold_check(state, context, canvas);
  // One write covers both the new point and a shape switch. Outside a room it reports no change,
  // so a growing stroke counts as a change just in rooms.
  if (grew) changed |= write_live_stroke(state, *t.live_stroke);
  // Has to follow the live write, or the copy would be put back after end_stroke had removed it.
  if (r.drag_stopped && t.live_stroke) changed |= end_stroke(state, canvas, tool);
  // The highlighter makes no dots, so a tap with it does nothing here.
  if (r.clicked && (tool == Tool::Pen || tool == Tool::MagicPen)) changed |= pen_tap(state, canvas);
  return changed;
}

}  // namespace tolvarine::client::tools
