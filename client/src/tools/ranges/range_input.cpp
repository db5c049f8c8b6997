/*
 * Turns taps and drags on a page into range marks such as ligados, rulers, tapes and guides.
 * range_tool_taps handles a click, either editing the mark under it or creating one without an end
 * point. range_tool_drags runs over many frames: drag_rule picks the record that holds the start
 * and current points, may_start_drag guards the start, and the release passes both points to a
 * create function. Points are normalised to the page, and the page size in points is multiplied in
 * where real distances matter. Barres and some piano guides are left as pending records instead of
 * being stored on release.
 */
#include "tolvarine/client/tools/ranges/range_input.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/tools/ink/ink_input.hpp"
#include "tolvarine/client/tools/ranges/range_records.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/core/markup/doc/guide_hits.hpp"
#include "tolvarine/core/markup/doc/markup_hit.hpp"
#include "tolvarine/core/markup/doc/moves.hpp"
#include "tolvarine/core/markup/geometry/piano_guide.hpp"
#include "tolvarine/core/markup/ranges.hpp"
#include "tolvarine/core/rhythm/ruler_beams.hpp"
#include "tolvarine/core/settings/tools.hpp"
#include "tolvarine/core/tools/new_records.hpp"

namespace tolvarine::client::tools {
namespace {

using core::Tool;
namespace maps = core::markup_maps;

// With a mark selected, or the hover already taken, a tap or drag must not lay a new mark on the
// page.
bool free_spot(const app::AppState& state, const CanvasContext& canvas) {
  return !app::record_of<records::ToolState>(state).selection && !canvas.hover_consumed;
}

// While a tool gesture press is held, ligado and tape taps and the start of barre and ligado drags
// are left alone here.
bool magic_pen_lends(const app::AppState& state) {
  return std::holds_alternative<records::ToolGesturePress>(
      app::record_of<records::ToolState>(state).canvas_press.press);
}

std::optional<core::Point> normalised_press(const CanvasContext& canvas) {
  const auto press = canvas.press_point();
  if (!press) return std::nullopt;
  return canvas.normalised(*press);
}

// The drag record a tool keeps, and whether its end stays at the start's height.
struct DragRule {
  // Points into the application state and owns nothing; null means the tool has no range drag.
  records::ToolDrag* drag = nullptr;
  bool horizontal = false;
};

// The two violin tools share one record and the three piano tools another, so the tool active on
// release decides which kind is made. The bow ruler and pedal line are not levelled here; their
// create functions ask drag_range_end for a horizontal range.
DragRule drag_rule(app::AppState& state, Tool tool) {
  auto& paint = app::record_of<records::PaintState>(state);
  auto& ranges = app::record_of<records::ToolState>(state).ranges;
  switch (tool) {
    case Tool::Barre: return {&paint.barre_drag, true};
    case Tool::Ligado: return {&paint.ligado_drag, false};
    // The rulers' and guides' drags are the painter's previews.
    case Tool::MetricRuler: return {&paint.metric_ruler_drag, true};
    case Tool::ShiftGuide:
    case Tool::BowDivisionRuler: return {&paint.violin_guide_drag, false};
    case Tool::PianoSubstitutionGuide:
    case Tool::PianoPedalLine:
    case Tool::HandDistributionGuide: return {&paint.piano_guide_drag, false};
    case Tool::HairpinGuide: return {&paint.hairpin_drag, false};
    case Tool::MaskingTape: return {&ranges.drag, false};
    default: return {};
  }
}

// Asked only on the frame a drag begins, so a selection made later does not stop a drag already
// running.
bool may_start_drag(const app::AppState& state, const CanvasContext& canvas, Tool tool) {
  if (!free_spot(state, canvas)) return false;
  switch (tool) {
    case Tool::Barre:
    case Tool::Ligado: return !magic_pen_lends(state);
    case Tool::MaskingTape: return !editing_locked(state);
    // There is a single pending slot, and a second drag would overwrite the guide waiting in it.
    case Tool::PianoSubstitutionGuide:
    case Tool::PianoPedalLine:
    case Tool::HandDistributionGuide: return !app::record_of<records::ToolState>(state).ranges.pending_piano_guide;
    default: return true;
  }
}

// Meant for the three piano tools only; any other tool would come out as HandDistribution.
core::PianoGuideKind piano_guide_kind(Tool tool) {
  if (tool == Tool::PianoPedalLine) return core::PianoGuideKind::PedalLine;
  if (tool == Tool::PianoSubstitutionGuide) return core::PianoGuideKind::Substitution;
  return core::PianoGuideKind::HandDistribution;
}

// The tape under a tap: the latest made among those whose rectangle, grown by
// 4 points, holds the point.
std::optional<core::MaskingTapeData> tape_under(app::AppState& state, const CanvasContext& canvas, core::Point p) {
  const core::MarkupPickContext pick = build_pick_context(state);
  const base::Point pt = canvas.page_points();
  std::optional<core::MaskingTapeData> best;
  auto txn = state.document.markup_doc->read();
  for (auto& tape : core::collect_masking_tapes(txn, canvas.page_index)) {
    if (!core::item_passes_pick_view(pick, tape.id, tape.author)) continue;
    // The corners may be stored in either order, hence min and max. Working in points keeps the
    // margin equal on both axes: a tape from 0.2 to 0.5 on a page 600 points wide takes taps from
    // 116 to 304.
    const float left = std::min(tape.start.x, tape.end.x) * pt.x - 4,
                right = std::max(tape.start.x, tape.end.x) * pt.x + 4;
    const float top = std::min(tape.start.y, tape.end.y) * pt.y - 4,
                bottom = std::max(tape.start.y, tape.end.y) * pt.y + 4;
    const float x = p.x * pt.x, y = p.y * pt.y;
    if (x < left || x > right || y < top || y > bottom) continue;
    // The id breaks a tie between equal times, so the choice does not depend on the order in which
    // tapes are collected.
    if (!best || tape.created_at > best->created_at || (tape.created_at == best->created_at && tape.id > best->id))
      best = std::move(tape);
  }
  return best;
}

std::optional<core::PianoGuideAt> pedal_line_under(app::AppState& state, const CanvasContext& canvas, core::Point p) {
  auto txn = state.document.markup_doc->read();
  auto at = core::find_piano_guide_at(txn, p.x, p.y, canvas.page_index, canvas.full_page_rect.width(),
                                      canvas.full_page_rect.height(), canvas.scale);
  // One guide is looked up; if it is of another kind the answer is empty, with no further search.
  if (!at || at->guide.kind != core::PianoGuideKind::PedalLine) return std::nullopt;
  return at;
}

bool pedal_line_tap(app::AppState& state, const CanvasContext& canvas, core::Point p) {
  const auto at = pedal_line_under(state, canvas, p);
  if (!at) return false;
  if (!state.document.markup.piano_guides.contains(at->guide.id)) return false;
  // A notch under the tap is removed, and a tap on the body adds one at that fraction of the line.
  // Any other part leaves `next` empty.
  std::optional<core::PianoGuideData> next;
  if (at->hit.part == core::kPianoGuideNotch) next = core::remove_pedal_notch(at->guide, at->hit.notch);
  else if (at->hit.part == core::kPianoGuideBody)
    next = core::add_pedal_notch(at->guide, core::pedal_line_fraction(at->guide, p, canvas.page_points().x));
  // An unchanged guide is not stored, which would cost an empty undo step. The caller then sees
  // false even though a line was hit.
  if (!next || *next == at->guide) return false;
  store_piano_guide(state, *next);
  app::record_of<records::ToolState>(state).selection = core::MarkupKind{core::MarkupVariant::PianoGuide, next->id};
  return true;
}

// A tap on a beam gap of the ruler the rhythm editor works on toggles the
// beam there, one undo step of its own; the overrides' entry goes when none
// is left.
bool ruler_beam_tap(app::AppState& state, const CanvasContext& canvas, core::Point p) {
  if (editing_locked(state)) return false;
  const auto current = rhythm_editor_ruler(state);
  if (!current) return false;
  auto& d = state.document;
  const auto it = d.markup.metric_rulers.find(current->first);
  if (it == d.markup.metric_rulers.end()) return false;
  // The tap is in the page's shown orientation, so the page and points compared with it come from
  // the rotated copy.
  const core::MetricRulerData ruler = core::rotated_record_copy(it->second);
  if (ruler.page_index != canvas.page_index) return false;
  const base::Point pt = canvas.page_points();
  // A ruler may have been drawn right to left, so its left end is the smaller x. The hit test
  // wants points from there: for a ruler from 0.2 to 0.7 on a page 600 wide, the length is 300 and
  // a tap at 0.3 lies 60 in.
  const float left = std::min(ruler.start.x, ruler.end.x);
  const float length = std::fabs(ruler.end.x - ruler.start.x) * pt.x;
  const auto gap = core::hit_beam_gap(ruler.config, current->second, length, ruler.size, (p.x - left) * pt.x,
                                      (p.y - ruler.start.y) * pt.y);
  if (!gap) return false;
  const auto context = ruler_rhythm_context(state);
  if (!context) return false;
  // Read from the document, where a ruler without an entry counts as having no overrides. The
  // temporary read transaction ends with this statement, before the write below.
  const core::BeamOverrides overrides =
      core::read_beam_overrides(d.markup_doc->read(), context->id).value_or(core::BeamOverrides{});
  const auto next = core::toggle_beam_link(context->config, context->rhythm, overrides, gap->first, gap->second);
  if (!next) return false;
  const bool keep = !next->top.empty() || !next->bottom.empty();
  d.markup_undo->stop_capturing();
  {
    auto beams = d.markup_doc->get_or_create_map(maps::metric_ruler_beams);
    auto txn = d.markup_doc->write();
    if (keep) beams.insert(txn, context->id, crdt::Value::bytes(core::to_record_bytes(*next)));
    else beams.remove(txn, context->id);
    txn.commit();
  }
  // The local markup gets the same insert or erase as the document, to keep the two in step.
  if (keep) d.markup.metric_ruler_beams.insert_or_assign(context->id, *next);
  else d.markup.metric_ruler_beams.erase(context->id);
  return true;
}

}  // namespace

std::optional<std::string> create_ligado(app::AppState& state, std::uint16_t page, core::Point start,
                                         std::optional<core::Point> end, float page_width_pt, float page_height_pt) {
  const auto& r = app::record_of<records::ToolState>(state).remembered;
  core::LigadoStyle style{r.ligado_color, r.ligado_thickness, r.ligado_text_size, r.ligado_articulation};
  const core::LigadoData ligado = core::new_ligado(new_record_id(), state.history.config.username, page, start, end,
                                                   page_width_pt, page_height_pt, style);
  auto& d = state.document;
  // The stops before and after the write fence it off as one undo step, so neither the previous
  // edit nor the next one merges with it.
  d.markup_undo->stop_capturing();
  core::store_record_in_doc(*d.markup_doc, maps::ligados, ligado.id, ligado);
  d.markup_undo->stop_capturing();
  d.markup.ligados.insert_or_assign(ligado.id, core::unrotated_record(ligado));
  // The new ligado becomes the selection, so free_spot turns false and a further tap adds no
  // second one until it is deselected.
  app::record_of<records::ToolState>(state).selection = core::MarkupKind{core::MarkupVariant::Ligado, ligado.id};
  return ligado.id;
}

bool range_tool_taps(app::AppState& state, const CanvasContext& canvas) {
  const CanvasResponse& r = canvas.response;
  if (!r.clicked) return false;
  const Tool tool = active_tool(state);
  const auto p = normalised_press(canvas);
  if (!p) return false;
  const base::Point pt = canvas.page_points();
  const std::uint16_t page = canvas.page_index;
  const bool free = free_spot(state, canvas);
  if (tool == Tool::Ligado && !magic_pen_lends(state) && free)
    return create_ligado(state, page, *p, std::nullopt, pt.x, pt.y).has_value();
  // Tested before creation and without asking for a free spot, because the ruler being edited may
  // itself be the selection.
  if (tool == Tool::MetricRuler && ruler_beam_tap(state, canvas, *p)) return true;
  if (tool == Tool::MetricRuler && free) {
    create_metric_ruler(state, page, *p, std::nullopt, pt.x);
    return true;
  }
  // Tapes can be tapped with no tool active, but only the tape tool lays new ones. Once a tape is
  // found, its tap result is returned even when false, so no new tape is put on top of it.
  if ((tool == Tool::MaskingTape || tool == Tool::None) && !magic_pen_lends(state)) {
    if (auto tape = tape_under(state, canvas, *p)) return tap_masking_tape(state, tape->id);
    if (tool == Tool::MaskingTape && free) return create_masking_tape(state, page, *p, std::nullopt, pt.x, pt.y);
    return false;
  }
  if (tool == Tool::BowDivisionRuler && free)
    return create_violin_guide(state, core::ViolinGuideKind::BowRuler, page, *p, std::nullopt, pt.x, pt.y).has_value();
  if (tool == Tool::PianoPedalLine && !editing_locked(state)) {
    // The pick table does not give piano guides to this tool, so the line
    // under the tap is looked for here rather than through the hover pick.
    if (pedal_line_tap(state, canvas, *p)) return true;
    // The line is looked up again because pedal_line_tap also returns false when it hit a line but
    // changed nothing; a new line must not be laid over that one.
    if (free && !pedal_line_under(state, canvas, *p) &&
        !app::record_of<records::ToolState>(state).ranges.pending_piano_guide)
      return finish_piano_guide_drag(state, core::PianoGuideKind::PedalLine, page, *p, std::nullopt, pt.x, pt.y)
          .has_value();
  }
  return false;
}

// Has to run on every frame of a drag, since start, movement and release arrive separately. True
// means a mark was made on release; a drag in progress, a barre and a piano guide left pending all
// give false.
bool range_tool_drags(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas) {
  const Tool tool = active_tool(state);
  auto& ranges = app::record_of<records::ToolState>(state).ranges;
  // Clearing the record drops the start point, so the later release finds none and makes no
  // hairpin.
  if (tool == Tool::HairpinGuide && toolkit::key_pressed(context, toolkit::Key::Escape))
    app::record_of<records::PaintState>(state).hairpin_drag = {};
  const DragRule rule = drag_rule(state, tool);
  if (!rule.drag) return false;
  records::ToolDrag& drag = *rule.drag;
  const CanvasResponse& r = canvas.response;
  const std::uint16_t page = canvas.page_index;
  if (r.drag_started && may_start_drag(state, canvas, tool)) {
    if (const auto p = normalised_press(canvas)) drag.start = std::pair{page, *p};
  }
  if (r.dragged && drag.start && r.interact_pos) {
    base::Point at = canvas.normalised(*r.interact_pos);
    // Levelled while dragging, so the stored point already agrees with the result: a start at
    // height 0.40 and a pointer at 0.43 store 0.40.
    if (rule.horizontal) at.y = drag.start->second.y;
    drag.current = std::pair{page, at};
  }
  if (!r.drag_stopped || !drag.start) return false;
  const std::uint16_t start_page = drag.start->first;
  const core::Point start = drag.start->second;
  // Stays empty when no movement was recorded; what that means is left to each create function.
  std::optional<core::Point> end;
  if (drag.current) end = drag.current->second;
  // A barre is not written here. Both points go to pending_barre, and without an end the pending
  // barre and its label state are dropped.
  if (tool == Tool::Barre) {
    if (end) {
      ranges.pending_barre = records::PendingBarre{start_page, start, *end};
      ranges.barre_label_target_id.reset();
    } else {
      ranges.pending_barre.reset();
      ranges.barre_label_target_id.reset();
      ranges.barre_label_focus = false;
      drag = {};
    }
    return false;
  }
  // Cleared before the page test and the creation, so a refused mark leaves no drag behind either.
  // The start had to be copied out above because `drag` refers to this same record.
  drag = {};
  // The record is shared by the canvases of all pages, and a release seen on another page than the
  // start makes nothing.
  if (start_page != page) return false;
  const base::Point pt = canvas.page_points();
  switch (tool) {
    case Tool::Ligado: return create_ligado(state, page, start, end, pt.x, pt.y).has_value();
    case Tool::MetricRuler: create_metric_ruler(state, page, start, end, pt.x); return true;
    case Tool::MaskingTape: return create_masking_tape(state, page, start, end, pt.x, pt.y);
    case Tool::ShiftGuide:
      return create_violin_guide(state, core::ViolinGuideKind::Shift, page, start, end, pt.x, pt.y).has_value();
    case Tool::BowDivisionRuler:
      return create_violin_guide(state, core::ViolinGuideKind::BowRuler, page, start, end, pt.x, pt.y).has_value();
    case Tool::PianoSubstitutionGuide:
    // Of these three only the pedal line gives an id and thus true; the other two become the
    // pending guide.
    case Tool::PianoPedalLine:
    case Tool::HandDistributionGuide:
      return finish_piano_guide_drag(state, piano_guide_kind(tool), page, start, end, pt.x, pt.y).has_value();
    case Tool::HairpinGuide: {
      if (!end) return false;
      // A drag judged too short gives no point and so no hairpin. The stored end is the point
      // returned here, not the raw release point.
      const auto to = core::drag_moved_enough(start, *end, pt.x, pt.y);
      if (!to) return false;
      const auto& rem = app::record_of<records::ToolState>(state).remembered;
      core::HairpinGuideData guide;
      guide.id = new_prefixed_id<core::HairpinGuideData>();
      guide.author = state.history.config.username;
      guide.page_index = page;
      guide.kind = rem.hairpin_guide_kind;
      guide.start = start;
      guide.end = *to;
      // The aperture is held to the same limits as a text size.
      guide.aperture = core::clamp_text_size(rem.hairpin_guide_aperture);
      guide.style = rem.hairpin_guide_style;
      guide.color = rem.hairpin_guide_color;
      guide.width = core::clamp_stroke_width(rem.hairpin_guide_width);
      ranges.last_hairpin_guide_id = guide.id;
      store_hairpin_guide(state, guide);
      return true;
    }
    default: return false;
  }
}

}  // namespace tolvarine::client::tools
