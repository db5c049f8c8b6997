// Staff bars: the bar's staff, lines and music glyphs from its anchor in the
// bar's colour, the note that sounds while the bar plays in the theme's
// accent, the picked note in the selection blue, a thin frame round the
// selected bar, and on the bar the staff tool works on its handles and play
// button. The armed staff tool shows the bar a click would place under the
// pointer.

#include <algorithm>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/paint/ink_text.hpp"
#include "tolvarine/client/paint/marks/marks.hpp"
#include "tolvarine/client/paint/marks/notation_stamps.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/markup/doc/guide_hits.hpp"
#include "tolvarine/core/markup/geometry/staff_bar.hpp"
#include "tolvarine/core/playback/score_playback.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/staff_bars/duration.hpp"
#include "tolvarine/core/staff_bars/edit.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::paint {

namespace {

constexpr toolkit::Color kWhite{255, 255, 255, 255};
constexpr toolkit::Color kHandleFill{244, 244, 244, 230};

bool staff_tool_active(const app::AppState& app) {
  return app::record_of<records::ToolState>(app).active_tool == core::tool_byte(core::Tool::Staff);
}

// The bar the staff tool works on, while it is in hand.
bool worked_on(const app::AppState& app, std::string_view id) {
  // current_staff may stay set after another tool is picked, so the active tool is tested as well.
  return staff_tool_active(app) && app::record_of<records::ToolState>(app).staff.current_staff == id;
}

// played and picked are event indices within this one bar, compared with the owner of each line or
// glyph; empty means no event is marked.
struct BarColours {
  toolkit::Color bar, accent;
  std::optional<std::size_t> played, picked;
};

// The test for no owner must come first: two empty optionals compare equal, so an unowned staff
// line would otherwise take the accent whenever nothing plays. An event both played and picked
// shows the accent.
toolkit::Color colour_of(const BarColours& c, const std::optional<std::size_t>& owner) {
  if (!owner) return c.bar;
  if (c.played == owner) return c.accent;
  if (c.picked == owner) return kSelectionColor;
  return c.bar;
}

// Staff lines go first, then the other lines, then the glyphs, so that notes lie over the staff.
// The layout is in page points relative to the bar's anchor, and origin is that anchor on the
// screen.
void paint_staff_bar_layout(PaintPass& pass, base::Point origin, const core::StaffLayout& layout,
                            const BarColours& colours, float zoom) {
  auto at = [&](float x, float y) { return base::Point{origin.x + x * zoom, origin.y + y * zoom}; };
  for (const auto* lines : {&layout.staff_lines, &layout.lines})
    for (const core::StaffLine& l : *lines)
      pass.add({toolkit::LineShape{
          at(l.x0, l.y0), at(l.x1, l.y1), {std::max(l.width * zoom, 0.6f), colour_of(colours, l.owner)}}});
  for (const core::StaffGlyph& g : layout.glyphs) {
    const base::Point p = at(g.x, g.y);
    // hang chooses which vertical edge of the glyph's ink is set on the point; across, the ink is
    // centred on it.
    text_ink_anchored(pass.context, pass.layer, p.x, p.y, {Align::Center, g.hang ? Align::Min : Align::Max}, g.text,
                      {g.font_size * zoom, std::string(kMusicFamily)}, colour_of(colours, g.owner));
  }
}

// The width is fixed in screen units, so the marks on the handles don't thin out with the zoom.
void stroke(PaintPass& pass, base::Point a, base::Point b) {
  pass.add({toolkit::LineShape{a, b, {1.5f, kSelectionColor}}});
}

// The move cross, the length arrows, the resize corner and the play button
// (a stop square while this bar plays) at the layout's handle points.
void paint_staff_bar_handles(PaintPass& pass, base::Point origin, const core::StaffLayout& layout, float zoom,
                             bool playing, toolkit::Color accent) {
  // The radius is at least 5 on the screen, so handles can still be seen and aimed at on a small
  // page. The marks inside follow it through a: radius 5 gives a = 2.75.
  const float e = std::max(layout.handle_radius * zoom, 5.0f);
  const float a = 0.55f * e;
  auto at = [&](core::ShapePoint p) { return base::Point{origin.x + p.x * zoom, origin.y + p.y * zoom}; };
  // The layout's names differ from the roles drawn here: left_handle carries the move cross,
  // right_handle the length arrows and scale_handle the resize corner. corner_handle, used further
  // down, carries the play button.
  const base::Point m = at(layout.left_handle), l = at(layout.right_handle), q = at(layout.scale_handle);
  for (const base::Point c : {m, l, q}) pass.add({toolkit::CircleShape{c, e, kHandleFill, {1.5f, kSelectionColor}}});
  stroke(pass, {m.x - a, m.y}, {m.x + a, m.y});
  stroke(pass, {m.x, m.y - a}, {m.x, m.y + a});
  stroke(pass, {l.x - a, l.y}, {l.x + a, l.y});
  // One arrowhead for each end of the line: side flips the tip and, with it, the direction in
  // which the two barbs run back.
  for (const float side : {-1.0f, 1.0f}) {
    const base::Point tip{l.x + side * a, l.y};
    stroke(pass, tip, {tip.x - side * 0.5f * a, tip.y - 0.5f * a});
    stroke(pass, tip, {tip.x - side * 0.5f * a, tip.y + 0.5f * a});
  }
  // The top edge, the right edge and the diagonal up to the corner where they meet.
  stroke(pass, {q.x - a, q.y - a}, {q.x + a, q.y - a});
  stroke(pass, {q.x + a, q.y - a}, {q.x + a, q.y + a});
  stroke(pass, {q.x - a, q.y + a}, {q.x + a, q.y - a});
  const base::Point p = at(layout.corner_handle);
  pass.add({toolkit::CircleShape{p, e, accent, {}}});
  if (playing) {
    const float h = 0.65f * a;
    pass.add({toolkit::RectShape{{p.x - h, p.y - h, p.x + h, p.y + h}, {1, 1, 1, 1}, kWhite, {}}});
  } else {
    pass.add({toolkit::PathShape{
        {{p.x - 0.55f * a, p.y - 0.8f * a}, {p.x + 0.85f * a, p.y}, {p.x - 0.55f * a, p.y + 0.8f * a}},
        true,
        kWhite,
        {}}});
  }
}

// stored is false for the ghost, which is not a record yet: it gets no played or picked note, no
// frame and no handles. Records and the drag preview pass true.
void paint_bar_and_frame(PaintPass& pass, const core::StaffBarData& bar, bool stored) {
  app::AppState& app = pass.app;
  const base::Point origin = pass.screen(bar.pos);
  const float zoom = pass.zoom();
  const core::StaffLayout layout = core::layout_staff_bar(bar);
  BarColours colours{pass.color(bar.color), ui::palette(pass.context, ui::PaletteRow::Accent), std::nullopt,
                     std::nullopt};
  const registry::SoundingView sounding = stored ? registry::sounding_view(app) : registry::SoundingView{};
  if (stored) {
    // The sounding event is a bar id with an event index. The id has to match first, since the
    // same index exists in other bars too.
    if (const auto played = sounding.staff_event_sounding(); played && played->first == bar.id)
      colours.played = played->second;
    if (const auto& note = app::record_of<records::ToolState>(app).staff.note_selection; note && note->bar_id == bar.id)
      colours.picked = note->event_index;
  }
  paint_staff_bar_layout(pass, origin, layout, colours, zoom);
  if (!stored) return;
  // The frame appears for a selected bar or for the one the staff tool works on; the handles only
  // for the latter.
  const bool handles = worked_on(app, bar.id);
  if (!handles && !pass.selected(bar.id, {core::MarkupVariant::StaffBar})) return;
  const core::ShapeBounds b = core::staff_bar_bounds(bar);
  constexpr toolkit::Color kFrame{18, 86, 153, 153};
  // The frame stands 3 screen units outside the bar's bounds at any zoom, because the offset is
  // added after scaling.
  pass.add({toolkit::RectShape{{origin.x + b.min_x * zoom - 3, origin.y + b.min_y * zoom - 3,
                                origin.x + b.max_x * zoom + 3, origin.y + b.max_y * zoom + 3},
                               {3, 3, 3, 3},
                               {},
                               {1.0f, kFrame}}});
  if (handles) paint_staff_bar_handles(pass, origin, layout, zoom, sounding.staff_bar_sounds(bar.id), colours.accent);
}

}  // namespace

// The bar that a staff drag on this page is moving is drawn as the drag
// would leave it, by the tool previews.
void paint_staff_bar(PaintPass& pass, const core::StaffBarData& bar) {
  // Skips the record under the same conditions in which staff_preview draws, plus the match of the
  // drag's target. The two tests must stay in step: otherwise the bar would be drawn twice during
  // a drag, or not at all.
  const auto& staff = app::record_of<records::ToolState>(pass.app).staff;
  if (staff.preview && staff.drag.active && staff.drag.page == pass.input.page_index && staff.drag.target == bar.id)
    return;
  paint_bar_and_frame(pass, bar, true);
}

// Draws the bar as stored, so a bar that is being dragged keeps its highlighted notes, frame and
// handles, provided the preview carries the record's id.
void staff_preview(PaintPass& pass) {
  const auto& staff = app::record_of<records::ToolState>(pass.app).staff;
  if (staff.preview && staff.drag.active && staff.drag.page == pass.input.page_index)
    paint_bar_and_frame(pass, *staff.preview, true);
}

// Gives the bar a click would place, or nothing. The tool must be active and armed with no drag
// under way, the pointer on the page, a transaction at hand and the timeline without a position.
std::optional<core::StaffBarData> staff_ghost_bar(const PaintPass& pass) {
  const app::AppState& app = pass.app;
  const auto& staff = app::record_of<records::ToolState>(app).staff;
  const PageResponse& r = pass.input.response;
  if (!staff_tool_active(app) || !staff.ghost_armed || staff.drag.active || !r.hovered || !r.pointer ||
      pass.txn == nullptr || registry::timeline_view(app).position.has_value())
    return std::nullopt;
  const base::Rect& page = pass.page_rect();
  // The floor keeps the page size below finite if the zoom is zero.
  const float zoom = std::max(pass.zoom(), 0.01f);
  if (!(page.width() > 0) || !(page.height() > 0) || !page.contains(*r.pointer)) return std::nullopt;
  // The pointer as fractions of the page, the form the search for existing bars takes.
  const base::Point n{(r.pointer->x - page.left) / page.width(), (r.pointer->y - page.top) / page.height()};
  // Over a bar a click writes into it: no new bar is shown.
  const auto& current = staff.current_staff;
  if (core::find_staff_bars_at(*pass.txn, n.x, n.y, pass.input.page_index, page.width(), page.height(), zoom,
                               current ? std::optional<std::string_view>(*current) : std::nullopt))
    return std::nullopt;
  // The new bar is placed in page points. With the pointer 300 into a page 600 wide at zoom 1.5,
  // n.x is 0.5, w is 400 and the bar starts at x = 200.
  const float w = page.width() / zoom, h = page.height() / zoom;
  return core::new_staff_bar("ghost", app::record_of<core::LoadedSettings>(app).config.username, pass.input.page_index,
                             n.x * w, n.y * h, std::nullopt, w, h,
                             app::record_of<core::LoadedSettings>(app).config.last_staff_armed);
}

// Passing false also means that the placeholder id "ghost" is not compared with the selection, the
// sounding bar or the tool's current bar.
void paint_staff_ghost(PaintPass& pass) {
  if (const auto ghost = staff_ghost_bar(pass)) paint_bar_and_frame(pass, *ghost, false);
}

}  // namespace tolvarine::client::paint
