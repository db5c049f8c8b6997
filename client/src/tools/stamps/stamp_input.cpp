/*
 * Routes one frame of canvas input to the active stamp tool and reports whether a handler changed
 * something. stamp_tool_input reads the tool and the editing lock once, then runs the handlers
 * that match. Violin, harmonic and chord tools act on a finished click, which page_click turns
 * into a page position. The piano dial tools instead carry a press across frames in the shared
 * gesture record, from Idle to Choosing and back. Handlers also leave notes for later frames in
 * StampToolState, such as the last violin tap and the click to swallow.
 */
#include "tolvarine/client/tools/stamps/stamp_input.hpp"

#include <cmath>
#include <utility>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/dials/choice_dials.hpp"
#include "tolvarine/client/tools/staff/staff_input.hpp"
#include "tolvarine/client/tools/stamps/chord_stamps.hpp"
#include "tolvarine/client/tools/stamps/notation.hpp"
#include "tolvarine/client/tools/stamps/piano_stamps.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/client/tools/stamps/violin_stamps.hpp"
#include "tolvarine/core/markup/doc/hits.hpp"
#include "tolvarine/core/tools/choice_dials.hpp"

namespace tolvarine::client::tools {

namespace {

using core::Tool;

// In milliseconds: how long a press is held before its dial is painted, unless the pointer leaves
// the dead zone sooner.
constexpr double kDialMs = 125;

void notation_click(app::AppState& state, const CanvasContext& canvas) {
  const auto& e = app::record_of<records::ToolState>(state).stamps.notation;
  // A click opens the editor only when no one-shot symbol is waiting (255 means none here) and no
  // editor target is set, so an open editor is not moved by a click elsewhere.
  if (e.one_shot_symbol != 255 || !std::holds_alternative<records::NotationEditorClosed>(e.target)) return;
  if (app::record_of<records::ToolState>(state).selection || canvas.hover_consumed) return;
  if (const auto n = page_click(canvas)) open_notation_editor_at(state, canvas.page_index, *n);
}

// The number is used twice: as the index into violin_symbols when placing, and as the kind that
// find_violin_stamp_at searches for. Both must keep this order, and double_click_bow_stamp passes
// the bow's 0 as a literal.
std::optional<std::uint8_t> violin_kind(Tool tool) {
  switch (tool) {
    case Tool::BowStamp: return 0;
    case Tool::ViolinPositionStamp: return 1;
    case Tool::ViolinStringStamp: return 2;
    case Tool::ViolinArticulationStamp: return 3;
    default: return std::nullopt;
  }
}

// A click places a stamp of the tool's symbol, or turns the bow mark under
// it; the bow tool's double click (seen as its second press goes down)
// takes the release that follows.
bool violin_click(app::AppState& state, const CanvasContext& canvas, Tool tool, std::uint8_t kind) {
  records::StampToolState& t = app::record_of<records::ToolState>(state).stamps;
  const CanvasResponse& r = canvas.response;
  const float w = canvas.full_page_rect.width(), h = canvas.full_page_rect.height();
  if (tool == Tool::BowStamp && r.double_clicked && r.interact_pos && canvas.page_rect.contains(*r.interact_pos)) {
    const core::Point n = clamped_page_point(canvas.full_page_rect, *r.interact_pos);
    // Set before the outcome is known, so the release after this press is dropped even if the
    // double click changed nothing. Otherwise that release would count as one more click and
    // toggle the mark again.
    t.swallow_click = true;
    return double_click_bow_stamp(state, canvas.page_index, n, w, h, canvas.scale).has_value();
  }
  const auto n = page_click(canvas);
  if (!n) return false;
  // Reading the flag also clears it. This comes after the page_click test, so frames without a
  // click on the page leave the flag set for the release it is meant for.
  if (std::exchange(t.swallow_click, false)) return false;
  std::optional<core::ViolinStampData> hit;
  {
    // The block ends the read transaction before the code below places or toggles a stamp, which
    // writes to the document. The hit is copied out for that reason.
    auto txn = state.document.markup_doc->read();
    hit = core::find_violin_stamp_at(txn, n->x, n->y, canvas.page_index, w, h, canvas.scale, kind);
  }
  std::optional<std::string> result;
  bool created = false;
  // An empty spot gets a new stamp. On an existing one only symbols 0 and 1, the two bow marks,
  // can turn: a click on symbol 4 leaves result empty, so nothing is placed on top and the
  // function returns false.
  if (!hit) {
    result = place_violin_stamp(state, canvas.page_index, *n, t.violin_symbols[kind]);
    created = true;
  } else if (static_cast<std::uint8_t>(hit->symbol) <= 1 && toggle_violin_stamp(state, hit->id)) {
    result = hit->id;
  }
  // Recorded even when nothing changed, so that a following double click never compares itself
  // with an older tap. The created flag lets double_click_bow_stamp tell a stamp just placed from
  // one just turned.
  t.last_violin_tap = records::ViolinTap{result, created};
  return result.has_value();
}

bool is_piano_dial_tool(Tool tool) {
  return tool == Tool::PianoFingeringStamp || tool == Tool::PianoPedalStamp || tool == Tool::PianoTouchStamp ||
         tool == Tool::PianoKeyboardDiagram || tool == Tool::PianoHarmonicVoicing;
}

void paint_piano_dial(app::AppState& state, toolkit::Context& context, Tool tool, base::Point c, base::Point v) {
  const DialPainter painter{context};
  const records::StampToolState& t = app::record_of<records::ToolState>(state).stamps;
  switch (tool) {
    case Tool::PianoFingeringStamp: paint_fingering_dial(painter, c, v, t.piano_editorial); break;
    case Tool::PianoPedalStamp: paint_pedal_dial(painter, c, v); break;
    case Tool::PianoTouchStamp: paint_touch_dial(painter, c, v); break;
    case Tool::PianoKeyboardDiagram: paint_hand_shape_dial(painter, c, v); break;
    // Given the tools that is_piano_dial_tool admits, only PianoHarmonicVoicing gets here. A new
    // dial tool needs its own case in this switch and in place_from_piano_dial, or it will be
    // treated as a voicing.
    default:
      paint_roman_numeral_dial(painter, c, t.roman_choice.degree, t.roman_choice.figure, t.voicing_bytes[0]);
      break;
  }
}

void place_from_piano_dial(app::AppState& state, const CanvasContext& canvas, Tool tool, std::uint16_t page,
                           core::Point n, base::Point v) {
  switch (tool) {
    case Tool::PianoFingeringStamp: place_piano_fingering_stamp(state, page, n, v); break;
    case Tool::PianoPedalStamp: place_pedal_stamp(state, page, n, v); break;
    case Tool::PianoTouchStamp: place_touch_mark(state, page, n, v); break;
    case Tool::PianoKeyboardDiagram: {
      // Dividing by the scale gives the page size at scale 1: 1200 pixels at scale 2 become 600. A
      // zero, negative, NaN or infinite scale counts as 1, which keeps the division finite.
      const float scale = canvas.scale > 0 && std::isfinite(canvas.scale) ? canvas.scale : 1.0f;
      place_piano_keyboard(state, page, n, v, canvas.full_page_rect.width() / scale,
                           canvas.full_page_rect.height() / scale);
      break;
    }
    default:
      // The choice is taken out and reset in one step, so the next voicing does not start from
      // this one's degree and figure.
      place_voicing_mark(state, page, n,
                         std::exchange(app::record_of<records::ToolState>(state).stamps.roman_choice, {}));
      break;
  }
}

// The piano dial tools choose from the first frame of the press: a plain
// click places the tool's last pick at once.
bool piano_dial_frame(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas, Tool tool,
                      double now) {
  records::StampToolState& t = app::record_of<records::ToolState>(state).stamps;
  records::StampGesture& g = t.gesture;
  const CanvasResponse& r = canvas.response;
  const StampPointer p = stamp_pointer(canvas);
  // This runs for one canvas page at a time while the gesture is shared, so only the page where
  // the press began may end it.
  const bool own_page = g.press_page == canvas.page_index;
  if (!p.current) {
    if (p.released && g.phase == records::StampPhase::Choosing && own_page) g.phase = records::StampPhase::Idle;
    return false;
  }
  // A press, a drag start or a click can each begin the gesture, so a tap that starts and ends
  // within one frame is still caught. It then falls through to the code below and places its stamp
  // in the same call.
  if (g.phase == records::StampPhase::Idle) {
    if (!(r.primary_pressed || r.drag_started || r.clicked) || !stamp_press_is_free(state, canvas) || !p.anchor)
      return false;
    if (!canvas.page_rect.contains(*p.anchor)) return false;
    g = {records::StampPhase::Choosing, *p.anchor, canvas.page_index, now};
    t.roman_choice = {};
  }
  if (g.phase != records::StampPhase::Choosing || g.press_page != canvas.page_index) return false;
  // The offset is measured from where the press began. It picks the dial entry only; the stamp
  // itself lands at the press point, however far the pointer moved.
  const base::Point v{p.current->x - g.press_pos.x, p.current->y - g.press_pos.y};
  if (tool == Tool::PianoHarmonicVoicing) {
    // The previous pick is fed back in on each frame, so the choice builds up along the path of
    // the drag and cannot be worked out from the release point alone.
    const core::RomanPick pick = core::pick_roman_choice({t.roman_choice.degree, t.roman_choice.figure}, v.x, v.y);
    t.roman_choice = {pick.degree, pick.figure};
  }
  // Times are in seconds, hence the factor 1000. A still press of 0.100 s gives 100 and shows no
  // dial, one of 0.130 s gives 130 and does; a quick drag past the dead zone shows it at once.
  if (std::floor((now - g.pressed_at) * 1000.0) >= kDialMs || std::hypot(v.x, v.y) >= core::kRingDialDeadZone)
    paint_piano_dial(state, context, tool, g.press_pos, v);
  if (!(p.released || r.clicked)) return false;
  place_from_piano_dial(state, canvas, tool, g.press_page, clamped_page_point(canvas.full_page_rect, g.press_pos), v);
  g.phase = records::StampPhase::Idle;
  return true;
}

bool pedal_stamp_click(app::AppState& state, const CanvasContext& canvas) {
  // The pedal tool has two handlers in the same frame: piano_dial_frame places new stamps, and
  // this one edits an existing stamp, only when the canvas reports the hover as consumed.
  if (!canvas.hover_consumed) return false;
  const auto n = page_click(canvas);
  if (!n) return false;
  return edit_pedal_stamp_at(state, canvas.page_index, *n, canvas.full_page_rect.width(),
                             canvas.full_page_rect.height(), canvas.scale)
      .has_value();
}

bool harmonic_click(app::AppState& state, const CanvasContext& canvas) {
  const auto n = page_click(canvas);
  if (!n) return false;
  return place_violin_harmonic(state, canvas.page_index, *n, canvas.full_page_rect.width(),
                               canvas.full_page_rect.height(), canvas.scale)
      .has_value();
}

bool chord_click(app::AppState& state, const CanvasContext& canvas) {
  const auto n = page_click(canvas);
  if (!n) return false;
  return place_chord_stamp(state, canvas.page_index, *n, canvas.full_page_rect.width(), canvas.full_page_rect.height(),
                           canvas.scale)
      .has_value();
}

// A double click of the select-and-move tool on a chord stamp loads it
// back into the chord tool.
void mover_double_click(app::AppState& state, const CanvasContext& canvas) {
  const auto& pressed = app::record_of<records::ToolState>(state).selection;
  if (canvas.response.double_clicked && pressed && pressed->variant == core::MarkupVariant::ChordStamp)
    reopen_chord_stamp(state, pressed->id);
}

}  // namespace

bool stamp_tool_input(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas) {
  const double now = canvas.response.time;
  const Tool tool = active_tool(state);
  const bool locked = editing_locked(state);
  bool changed = false;
  // The fingering tools leave the changed flag alone (the annotation file
  // is saved for what the document holds); a placed stamp only asks for a
  // frame that shows it as the settings' item.
  auto fingering = [&] {
    if (fingering_tool_frame(state, context, canvas, tool, now)) context.request_repaint();
  };
  if (tool == Tool::ZelkStamp) fingering();
  if (tool == Tool::NotationStamp) notation_click(state, canvas);
  // Each handler stands to the right of |=, which does not short-circuit, so it runs even when
  // changed is already true. Rewriting these lines with || would skip later handlers.
  if (const auto kind = violin_kind(tool); kind && !locked) changed |= violin_click(state, canvas, tool, *kind);
  if (is_piano_dial_tool(tool) && !locked) changed |= piano_dial_frame(state, context, canvas, tool, now);
  if (tool == Tool::PianoPedalStamp && !locked) changed |= pedal_stamp_click(state, canvas);
  if (tool == Tool::ViolinHarmonic && !locked) changed |= harmonic_click(state, canvas);
  if (tool == Tool::Chords && !locked) changed |= chord_click(state, canvas);
  // Called for whichever tool is active and without the lock test used above; what it does with
  // either is left to staff_tool_input.
  changed |= staff_tool_input(state, canvas);
  if (tool == Tool::Mover && !locked) mover_double_click(state, canvas);
  if (tool == Tool::LhStamp || tool == Tool::StringStamp) fingering();
  return changed;
}

}  // namespace tolvarine::client::tools
