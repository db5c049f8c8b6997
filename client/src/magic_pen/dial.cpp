/*
 * Runs the magic pen on a page canvas: holding the pen still opens a round tool dial, and the tool
 * chosen there may open a stamp dial or be lent for one gesture. The whole interaction lives in
 * the press variant of canvas_press, which the steps of magic_pen_canvas read and replace in turn,
 * while dial_press.cpp carries out the choices. Anchors are kept as fractions of the page and
 * turned into screen positions each frame, so a dial follows the page when that moves. The flag
 * press_consumed keeps the press that closed a dial from starting something else.
 */
#include "tolvarine/client/magic_pen/dial.hpp"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <utility>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/magic_pen/dial_press.hpp"
#include "tolvarine/client/paint/ink_text.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/ink/ink_input.hpp"
#include "tolvarine/client/ui/icons/rail_icons.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/tools/new_records.hpp"

namespace tolvarine::client::magic_pen {
namespace {

using base::Point;
using core::Tool;

constexpr toolkit::Color kDialFill{20, 17, 16, 255};
constexpr toolkit::Color kSelectedFill{26, 22, 19, 255};
constexpr toolkit::Color kRing{90, 74, 56, 255};
constexpr toolkit::Color kGlyph{237, 228, 214, 255};
constexpr toolkit::Color kSelectedGlyph{255, 201, 120, 255};
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

bool inside(base::Rect r, Point p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

Point clamp01(Point p) { return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)}; }

std::optional<Point> latest_pointer() {
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  // ImGui marks a missing mouse with a position far off the screen, which must not reach the
  // distance and angle computations.
  if (!ImGui::IsMousePosValid(&mouse)) return std::nullopt;
  return Point{mouse.x, mouse.y};
}

bool any_button_down() {
  for (int b = 0; b < ImGuiMouseButton_COUNT; ++b)
    if (ImGui::IsMouseDown(b)) return true;
  return false;
}

bool any_button_released() {
  for (int b = 0; b < ImGuiMouseButton_COUNT; ++b)
    if (ImGui::IsMouseReleased(b)) return true;
  return false;
}

// Where an entry of a dial sits: entry 0 straight above, clockwise.
Point entry_centre(Point c, std::size_t i, std::size_t n, float radius) {
  // Screen y grows downwards, so a growing angle runs clockwise, and the quarter turn taken off
  // moves entry 0 from the right to the top. With four entries, entry 1 gets angle 0 and sits to
  // the right, entry 2 a quarter turn on and sits below. dial_selection must keep to the same
  // layout.
  const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(n) - std::numbers::pi_v<float> / 2;
  return {c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
}

void paint_disk(toolkit::Context& context, ImDrawList* layer, Point c, float radius, toolkit::Color fill,
                float ring_width) {
  context.paint({toolkit::CircleShape{c, radius, fill, {}}}, layer);
  context.paint({toolkit::CircleShape{c, radius, {}, {ring_width, kRing}}}, layer);
}

void paint_centre_cross(toolkit::Context& context, ImDrawList* layer, Point c) {
  constexpr float k = 2.52f;
  context.paint({toolkit::LineShape{{c.x - k, c.y - k}, {c.x + k, c.y + k}, {1.4f, kGlyph}}}, layer);
  context.paint({toolkit::LineShape{{c.x + k, c.y - k}, {c.x - k, c.y + k}, {1.4f, kGlyph}}}, layer);
}

// The dial's centre on the screen, kept inside the visible part of the page.
Point dial_centre(const tools::CanvasContext& canvas, core::Point anchor, float margin) {
  // The anchor is a fraction of the full page, so it is scaled by the full rectangle even when
  // part of the page is out of view.
  const base::Rect& full = canvas.full_page_rect;
  const Point at{full.left + anchor.x * full.width(), full.top + anchor.y * full.height()};
  // The clip rectangle belongs to the ImGui window being built, so this has to be called while the
  // canvas window is current. Cutting it with the page gives the visible part, which can be
  // smaller than the dial.
  const ImVec2 lo = ImGui::GetWindowDrawList()->GetClipRectMin(), hi = ImGui::GetWindowDrawList()->GetClipRectMax();
  const base::Rect& page = canvas.page_rect;
  const base::Rect area{std::max(lo.x, page.left), std::max(lo.y, page.top), std::min(hi.x, page.right),
                        std::min(hi.y, page.bottom)};
  return clamp_dial_center(at, area, margin);
}

// A shown dial: its centre (kept as the dial's centre on the screen), the
// pointer's offset from it and the entry it chooses.
struct DialPointer {
  Point centre;
  Point offset;
  std::optional<std::size_t> selected;
};

DialPointer point_at_dial(app::AppState& state, const tools::CanvasContext& canvas, core::Point anchor, float margin,
                          std::size_t entries) {
  DialPointer at;
  at.centre = dial_centre(canvas, anchor, margin);
  // Stored anew on each frame the dial is shown, so the kept centre follows scrolling and zooming.
  app::record_of<records::ToolState>(state).canvas_press.dial_anchor = at.centre;
  // A missing pointer counts as resting on the centre, which gives a zero offset and not a wild
  // direction.
  const Point pointer = latest_pointer().value_or(at.centre);
  at.offset = {pointer.x - at.centre.x, pointer.y - at.centre.y};
  at.selected = dial_selection(at.offset, entries);
  return at;
}

void close_dial(app::AppState& state) {
  auto& paint_state = app::record_of<records::PaintState>(state);
  auto& c = app::record_of<records::ToolState>(state).canvas_press;
  c.press = records::PressIdle{};
  c.dial_anchor.reset();
  // The press that closed the dial may still be down. While this is set, hold_still_test refuses
  // to open another dial; magic_pen_frame_step clears it once the buttons are up.
  c.press_consumed = true;
  paint_state.barre_drag = {};
  paint_state.ligado_drag = {};
}

// Holding the pen still opens the tool dial at the press origin.
bool hold_still_test(app::AppState& state, toolkit::Context& context, const tools::CanvasContext& canvas) {
  auto& c = app::record_of<records::ToolState>(state).canvas_press;
  // Holding counts only while no dial or lent tool is running, and not for a press that has
  // already closed one.
  if (!std::holds_alternative<records::PressIdle>(c.press) || tools::active_tool(state) != Tool::MagicPen ||
      c.press_consumed)
    return false;
  const tools::CanvasResponse& r = canvas.response;
  bool changed = false;
  // The greatest distance since the press is kept, not the current one, so drawing away and coming
  // back to the origin does not count as holding still.
  if (r.primary_pressed) c.largest_move = 0;
  const auto pointer = latest_pointer();
  if (r.primary_down && r.press_origin && pointer && r.press_time) {
    const Point o = *r.press_origin;
    c.largest_move = std::max(c.largest_move, std::hypot(pointer->x - o.x, pointer->y - o.y));
    if (c.largest_move <= kDialHoldSlop) {
      const double held = r.time - *r.press_time;
      if (held < kDialHoldSeconds) {
        // A pen held still brings no input that would cause a new frame, so one is asked for at
        // the moment the remaining hold time runs out. A hold of h seconds so far asks for a frame
        // kDialHoldSeconds - h later.
        context.request_repaint_after(std::chrono::duration_cast<toolkit::Clock::duration>(
            std::chrono::duration<double>(kDialHoldSeconds - held)));
      } else if (inside(canvas.page_rect, o)) {
        // The dial opens at the press origin and not at the present pointer, which may have
        // drifted by up to the slop.
        const Point p = clamp01(canvas.normalised(o));
        changed = open_dial(state, canvas.page_index, p.x, p.y);
        context.request_repaint();
      }
    }
  }
  // Tested again because open_dial may have replaced the press just above. If it is still idle, a
  // new stroke or click has begun, and the item placed last stops being the target of the settings
  // page.
  if (std::holds_alternative<records::PressIdle>(c.press) && (r.drag_started || r.clicked)) c.magic_pen_item.reset();
  return changed;
}

void tool_dial(app::AppState& state, toolkit::Context& context, const tools::CanvasContext& canvas) {
  auto& c = app::record_of<records::ToolState>(state).canvas_press;
  auto* dial = std::get_if<records::MagicPenDialPress>(&c.press);
  // This runs for page canvases, and the dial belongs to the one it was opened on; another page
  // would work out a wrong centre.
  if (!dial || dial->page != canvas.page_index) return;
  const std::vector<Tool> entries = magic_pen_dial(state);
  // Built anew each frame, so the sector found below and the entry it indexes come from the same
  // list.
  const DialPointer at = point_at_dial(state, canvas, dial->pos, kToolDialMargin, entries.size());
  const Point d = at.offset;
  const auto selected = at.selected;
  paint_dial(context, ImGui::GetForegroundDrawList(), at.centre, entries, selected);
  context.request_repaint();
  const bool down = any_button_down();
  // While held, the dial waits for the button that opened it. Releasing over an entry chooses it
  // at whatever distance, so a quick flick past the rim works. Releasing in the dead zone leaves
  // the dial open as sticky, and a later click chooses.
  if (dial->held) {
    if (down) return;
    // Applying a choice replaces the press, after which dial points at a destroyed alternative, so
    // the function returns at once.
    if (selected) return apply_dial_choice(state, core::tool_byte(entries[*selected]));
    dial->held = false;
    dial->sticky = true;
  } else if (dial->sticky) {
    if (!any_button_released()) return;
    // A sticky dial, unlike a held one, also checks the reach: a click beyond it means dismissal,
    // as does one in the dead zone, where nothing is selected.
    if (std::hypot(d.x, d.y) <= kDialReach && selected)
      return apply_dial_choice(state, core::tool_byte(entries[*selected]));
    close_dial(state);
  } else {
    // With neither flag set, the dial first becomes sticky without looking at the buttons, so a
    // release in this frame chooses nothing.
    dial->sticky = true;
  }
}

bool stamp_dial(app::AppState& state, toolkit::Context& context, const tools::CanvasContext& canvas) {
  auto& c = app::record_of<records::ToolState>(state).canvas_press;
  auto* dial = std::get_if<records::StampDialPress>(&c.press);
  // As with the tool dial, the page that holds the anchor handles it.
  if (!dial || dial->page != canvas.page_index) return false;
  const std::vector<std::string_view> entries = stamp_dial_entries(dial->tool);
  const DialPointer at = point_at_dial(state, canvas, dial->pos, kStampDialMargin, entries.size());
  const Point d = at.offset;
  const auto selected = at.selected;
  paint_stamp_dial(context, ImGui::GetForegroundDrawList(), at.centre, entries, selected);
  context.request_repaint();
  // The dial accepts no choice until the buttons have been seen up. When a release picks a stamp
  // tool in tool_dial, this step runs later in the same frame, finds no button down, sets the flag
  // and returns; without it that same release would also pick a stamp.
  if (!(dial->flags & records::kStampDialSticky)) {
    if (!any_button_down()) dial->flags |= records::kStampDialSticky;
    return false;
  }
  if (!any_button_released()) return false;
  if (std::hypot(d.x, d.y) <= kDialReach && selected) return commit_stamp_dial_choice(state, *selected);
  // A release outside the reach or in the dead zone ends the press with no item placed.
  records::finish_canvas_press(state, dial->tool, std::nullopt);
  return false;
}

// A lent barre or ligado: its preview follows the pointer from the anchor
// (a barre's stays level); a click or the end of a drag gives the second
// point. The barre's goes to its fret dial through the frame step, the
// ligado is written at once.
bool lent_range(app::AppState& state, toolkit::Context& context, const tools::CanvasContext& canvas) {
  auto& tools = app::record_of<records::ToolState>(state);
  auto& paint_state = app::record_of<records::PaintState>(state);
  auto& document = app::record_of<app::DocumentRecord>(state);
  auto& c = tools.canvas_press;
  auto* gesture = std::get_if<records::ToolGesturePress>(&c.press);
  // A barre waiting for its fret stops this step, so neither the preview nor the second point
  // changes meanwhile.
  if (!gesture || gesture->page != canvas.page_index || tools.ranges.pending_barre) return false;
  const bool barre = gesture->tool == core::tool_byte(Tool::Barre);
  if (!barre && gesture->tool != core::tool_byte(Tool::Ligado)) return false;
  // A copy, so the page, start and tool stay readable whatever happens to the press further down.
  const records::ToolGesturePress lent = *gesture;
  const auto pointer = latest_pointer();
  // With the pointer off the page the preview shrinks to the start point.
  Point end = pointer && inside(canvas.page_rect, *pointer) ? clamp01(canvas.normalised(*pointer)) : lent.start;
  // With a start at (0.2, 0.3) and the pointer at (0.6, 0.5), the barre's preview ends at (0.6,
  // 0.3).
  if (barre) end.y = lent.start.y;
  (barre ? paint_state.barre_drag : paint_state.ligado_drag) = {{{lent.page, lent.start}}, {{lent.page, end}}};
  context.request_repaint();
  const tools::CanvasResponse& r = canvas.response;
  // apply_dial_choice marks the press consumed, so the click that chose the tool on the dial is
  // not taken as the second point.
  if (c.press_consumed || !(r.clicked || r.drag_stopped)) return false;
  // The position belonging to the click is preferred, and the present pointer stands in when there
  // is none.
  const auto at = r.interact_pos ? r.interact_pos : pointer;
  if (!at) return false;
  Point second = clamp01(canvas.normalised(*at));
  if (barre) {
    // Left in the gesture for magic_pen_frame_step, which moves it into pending_barre. No record
    // is written here, hence the false result.
    gesture->second = Point{second.x, lent.start.y};
    c.press_consumed = true;
    return false;
  }
  // Checked at the moment of writing, so the preview still works in a locked document but the
  // gesture ends with nothing stored.
  if (tools::editing_locked(state)) {
    records::finish_canvas_press(state, lent.tool, std::nullopt);
    return false;
  }
  const auto& remembered = tools.remembered;
  const core::LigadoStyle style{remembered.ligado_color, remembered.ligado_thickness, remembered.ligado_text_size,
                                remembered.ligado_articulation};
  const Point size = canvas.page_points();
  core::LigadoData ligado = core::new_ligado(tools::new_record_id(),
                                             app::record_of<core::LoadedSettings>(state).config.username, lent.page,
                                             lent.start, second, size.x, size.y, style);
  // Written before the press is finished, so the item handed on names a record that has been
  // stored.
  tools::write_tool_record(document, document.markup.ligados, core::markup_maps::ligados, ligado);
  records::finish_canvas_press(state, lent.tool, core::MarkupKind{core::MarkupVariant::Ligado, ligado.id});
  return true;
}

}  // namespace

// Keeps a dial's centre at least margin away from the edges of area, on each axis by itself.
Point clamp_dial_center(Point p, base::Rect area, float margin) {
  const auto axis = [margin](float v, float lo, float hi) {
    // When the area is too narrow for both margins the centre goes to the middle, since std::clamp
    // must not be given a lower bound above the upper one. From 0 to 100 with margin 60, the
    // result is 50; from 0 to 500, a value of 20 becomes 60. An inverted area, from a page
    // scrolled out of view, takes the first way too.
    if (hi - lo < 2 * margin) return (lo + hi) / 2;
    return std::clamp(v, lo + margin, hi - margin);
  };
  return {axis(p.x, area.left, area.right), axis(p.y, area.top, area.bottom)};
}

// Turns the pointer's offset from the centre into an entry index, or nothing inside the dead zone
// or for an empty dial. The distance has no upper limit here; callers that want one test
// kDialReach.
std::optional<std::size_t> dial_selection(Point d, std::size_t n) {
  if (n == 0 || std::hypot(d.x, d.y) < kDialDeadZone) return std::nullopt;
  const float sector = kTwoPi / static_cast<float>(n);
  // The quarter turn puts zero at the top, and half a sector more centres each sector on its
  // entry. With four entries, pointing right gives 0 + 90 + 45 = 135 degrees, and 135 / 90
  // truncates to entry 1.
  float a = std::fmod(std::atan2(d.y, d.x) + std::numbers::pi_v<float> / 2 + sector / 2, kTwoPi);
  // std::fmod keeps the sign of its first argument, so directions up and to the left can come out
  // negative. With twelve entries, an angle of -135 degrees gives -30, which becomes 330 and so
  // entry 11.
  if (a < 0) a += kTwoPi;
  // Rounding can bring the quotient up to n, which would index past the last entry.
  return std::min(static_cast<std::size_t>(a / sector), n - 1);
}

DialEntryLook dial_entry_look(Tool tool) {
  switch (tool) {
    case Tool::Eraser: return {"✂", "Eraser"};
    case Tool::Text: return {"🔤", "Text"};
    case Tool::Barre: return {"β", "Barre"};
    case Tool::Comment: return {"💬", "Comment"};
    case Tool::Mover: return {"↖", "Mover"};
    case Tool::Audio: return {"🔊", "Audio"};
    case Tool::ZelkStamp: return {"✋", "ZELK"};
    case Tool::LhStamp: return {"1", "LH"};
    case Tool::StringStamp: return {"◎", "String"};
    case Tool::Ligado: return {"~", "Ligado"};
    // The empty glyph is a signal to paint_dial to draw the fretboard icon's shapes instead of
    // text.
    case Tool::FretboardDiagram: return {"", "Fretboard"};
    case Tool::NotationStamp: return {"𝄐", "Notation"};
    default: return {"?", ""};
  }
}

void paint_dial(toolkit::Context& context, ImDrawList* layer, Point c, std::span<const Tool> entries,
                std::optional<std::size_t> selected) {
  paint_disk(context, layer, c, 118, kDialFill, 1.5f);
  const std::size_t n = entries.size();
  // Labels fit up to eight entries. From nine on they are left out and the glyphs sit in the
  // middle of their disks instead of 4 higher.
  const bool roomy = n < 9;
  for (std::size_t i = 0; i < n; ++i) {
    // An empty selection compares unequal to every index, so no entry is highlighted then.
    const bool chosen = selected == i;
    const Point e = entry_centre(c, i, n, 90);
    // The entries' ring of 90 and the larger chosen disk of 23 add up to 113, which stays within
    // the dial's radius of 118. Change these together.
    paint_disk(context, layer, e, chosen ? 23.0f : 20.0f, chosen ? kSelectedFill : kDialFill, 1.0f);
    const toolkit::Color ink = chosen ? kSelectedGlyph : kGlyph;
    const DialEntryLook look = dial_entry_look(entries[i]);
    const float glyph_y = roomy ? e.y - 4 : e.y;
    if (look.glyph.empty()) {
      const base::Rect box{e.x - 8, glyph_y - 8, e.x + 8, glyph_y + 8};
      for (auto& shape : ui::icon_shapes(ui::IconKind::Fretboard, box, ink)) context.paint(std::move(shape), layer);
    } else {
      paint::text_ink_anchored(context, layer, e.x, glyph_y, {}, look.glyph, {15, {}}, ink);
    }
    if (roomy && !look.label.empty())
      paint::text_ink_anchored(context, layer, e.x, e.y + 11, {}, look.label, {8, {}}, ink);
  }
  paint_centre_cross(context, layer, c);
}

void paint_stamp_dial(toolkit::Context& context, ImDrawList* layer, Point c, std::span<const std::string_view> entries,
                      std::optional<std::size_t> selected) {
  paint_disk(context, layer, c, 90, kDialFill, 1.5f);
  const std::size_t n = entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    const bool chosen = selected == i;
    const Point e = entry_centre(c, i, n, 62);
    // The chosen entry alone gets a disk. It reaches 62 + 18 = 80 from the centre, inside the
    // radius of 90.
    if (chosen) context.paint({toolkit::CircleShape{e, 18, kSelectedFill, {}}}, layer);
    paint::text_ink_anchored(context, layer, e.x, e.y, {}, entries[i], {chosen ? 26.0f : 22.0f, {}},
                             chosen ? kSelectedGlyph : kGlyph);
  }
  paint_centre_cross(context, layer, c);
}

// Returns whether the markup changed. The order lets one frame carry a gesture on: a dial opened
// by the hold test is painted at once, and a tool chosen on it reaches the stamp dial or the
// preview straight away. The compound assignments do not short-circuit, so the later steps run
// even after a change.
bool magic_pen_canvas(app::AppState& state, toolkit::Context& context, const tools::CanvasContext& canvas) {
  bool changed = hold_still_test(state, context, canvas);
  tool_dial(state, context, canvas);
  changed |= stamp_dial(state, context, canvas);
  changed |= lent_range(state, context, canvas);
  return changed;
}

}  // namespace tolvarine::client::magic_pen
