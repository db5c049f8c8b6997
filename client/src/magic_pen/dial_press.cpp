/*
 * Opens the magic pen's dials and carries out what is chosen on them. open_dial drops the stroke
 * begun by the holding press and puts the dial in its place; apply_dial_choice then lends a tool,
 * opens a stamp dial or an editor, or closes. A stamp dial ends in commit_stamp_dial_choice, which
 * writes the record and finishes the press. These functions replace the press variant they read
 * from, so what is needed from it is copied out first.
 */
#include "tolvarine/client/magic_pen/dial_press.hpp"

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audio_notes/audio_notes.hpp"
#include "tolvarine/client/audio_notes/record.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/timeline/state.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/ink/ink_input.hpp"
#include "tolvarine/client/tools/stamps/notation.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/client/tools/taps/item_taps.hpp"
#include "tolvarine/client/tools/text/text_input.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::client::magic_pen {
namespace {

using core::Tool;
namespace maps = core::markup_maps;

// A fingering or string stamp at the dial's anchor, written as the stamp
// tools write theirs.
template <typename Record, typename Value>
core::MarkupKind write_stamp(app::AppState& state, const records::StampDialPress& dial, Value Record::*value,
                             std::size_t sector, core::MarkupVariant variant) {
  Record record = tools::new_stamp_record<Record>(state, dial.page, dial.pos);
  // The sector index itself is stored, so the order in stamp_dial_entries is part of the data. On
  // the string dial the entry "5" is sector 4 and is written as 4.
  record.*value = static_cast<Value>(sector);
  tools::store_placed_record(state, record);
  return core::MarkupKind{variant, record.id};
}

}  // namespace

std::vector<core::Tool> magic_pen_dial(const app::AppState& state) {
  // The dial depends on the guitar toolbar as well as on the remembered tools, so it can differ
  // from the remembered list.
  return core::magic_pen_dial_tools(app::record_of<records::ToolState>(state).remembered.magic_pen_tools,
                                    app::record_of<records::ToolbarState>(state).guitar_toolbar_shown);
}

bool open_dial(app::AppState& state, std::uint16_t page, float x, float y) {
  auto& t = app::record_of<records::ToolState>(state);
  auto& c = t.canvas_press;
  // The dial starts as held, not sticky, as the button that opened it is still down.
  c.press = records::MagicPenDialPress{{x, y}, page, true, false};
  c.magic_pen_item.reset();
  c.dial_anchor.reset();
  t.smart_ink.reset();
  t.selection.reset();
  std::optional<core::StrokeData> stroke = std::move(t.live_stroke);
  // Moving out of an optional leaves it engaged with an emptied value, so it has to be reset to
  // end the live stroke.
  t.live_stroke.reset();
  // Outside a room a stroke is stored only when it ends.
  auto& d = state.document;
  if (!stroke || !app::is_room(d)) return false;
  // In a room the live stroke may already be in the shared document, so it is taken out under the
  // origin of live drawing.
  auto txn = d.markup_doc->write(std::string(core::kLiveDrawOrigin));
  auto removed = d.markup_doc->get_or_create_map(maps::strokes).remove(txn, stroke->id);
  // True only if the map held the stroke, which tells the canvas whether the markup changed.
  return removed && *removed;
}

void apply_dial_choice(app::AppState& state, std::uint8_t tool) {
  auto& t = app::record_of<records::ToolState>(state);
  auto& c = t.canvas_press;
  const auto* dial = std::get_if<records::MagicPenDialPress>(&c.press);
  if (!dial) return;
  // Copied before the press is replaced below, which destroys the dial they come from.
  const core::Point anchor = dial->pos;
  const std::uint16_t page = dial->page;
  c.dial_anchor.reset();
  // Keeps the click that made the choice from also acting as the lent tool's first press.
  c.press_consumed = true;
  // The active tool and the gesture's tool are set together because magic_pen_frame_step compares
  // them and drops the gesture when they differ.
  const auto lend = [&](Tool lent) {
    t.active_tool = core::tool_byte(lent);
    c.press = records::ToolGesturePress{anchor, page, core::tool_byte(lent), std::nullopt};
  };
  switch (core::tool_from_byte(tool).value_or(Tool::None)) {
    case Tool::Eraser:
    case Tool::Barre:
    case Tool::Mover:
    case Tool::Ligado: lend(*core::tool_from_byte(tool)); return;
    case Tool::Comment:
      lend(Tool::Comment);
      tools::open_new_comment(state, page, anchor);
      return;
    case Tool::FretboardDiagram:
      lend(Tool::FretboardDiagram);
      tools::begin_fretboard_diagram(state, page, anchor.x, anchor.y);
      return;
    case Tool::Text:
      // An editor already open is dismissed before the new anchor and focus request are set.
      tools::dismiss_text_editor(state);
      lend(Tool::Text);
      t.text_editor_anchor = records::PagePoint{page, anchor};
      t.text_editor_focus_request = true;
      return;
    case Tool::ZelkStamp:
    case Tool::LhStamp:
    // The active tool stays the magic pen, which the frame step expects during a dial. The zero
    // flags make the stamp dial wait for the buttons to be up.
    case Tool::StringStamp: c.press = records::StampDialPress{anchor, page, tool, 0}; return;
    case Tool::NotationStamp:
      // The picker opens at the dial; the magic pen stays the active tool
      // and comes back when the picker closes.
      tools::open_notation_editor_at(state, page, anchor);
      c.press = records::ToolGesturePress{anchor, page, tool, std::nullopt};
      return;
    case Tool::Audio:
      // A recording starts at the anchor unless one runs already or the
      // document may not be edited; the dial closes then.
      if (app::record_of<audio_notes::AudioNotesRecord>(state).recorder ||
          !audio_notes::start_audio_note_recording(state, page, anchor)) {
        c.press = records::PressIdle{};
        return;
      }
      // Lent only once the recording has started, so a refused start leaves the magic pen active.
      lend(Tool::Audio);
      return;
    default:
      // The voice highlighter and any tool outside the dial's close it.
      c.press = records::PressIdle{};
      return;
  }
}

std::vector<std::string_view> stamp_dial_entries(std::uint8_t tool) {
  switch (core::tool_from_byte(tool).value_or(Tool::None)) {
    case Tool::ZelkStamp: return {"p", "i", "m", "a", "X"};
    case Tool::LhStamp: return {"1", "2", "3", "4", "0", "X"};
    case Tool::StringStamp: return {"1", "2", "3", "4", "5", "6", "X"};
    // An empty list gives a dial without sectors, and commit_stamp_dial_choice rejects an index
    // into it.
    default: return {};
  }
}

bool commit_stamp_dial_choice(app::AppState& state, std::size_t sector) {
  const auto* dial = std::get_if<records::StampDialPress>(
      &app::record_of<records::ToolState>(state).canvas_press.press);
  if (!dial) return false;
  // A copy, since the press is finished below while these values are still in use.
  const records::StampDialPress at = *dial;
  // For a byte that is no stamp tool the list is empty and this test fails each sector. Past it,
  // the tool is one of the three with entries, which the dereference and the default case below
  // rely on. A read-only room or an open timeline also ends the press with nothing written.
  if (sector >= stamp_dial_entries(at.tool).size() || state.document.room_read_only ||
      app::record_of<timeline::TimelineState>(state).open) {
    records::finish_canvas_press(state, at.tool, std::nullopt);
    return false;
  }
  core::MarkupKind item;
  switch (*core::tool_from_byte(at.tool)) {
    case Tool::ZelkStamp:
      item = write_stamp(state, at, &core::ZelkStampData::finger, sector, core::MarkupVariant::ZelkStamp);
      break;
    case Tool::LhStamp:
      item = write_stamp(state, at, &core::LhStampData::finger, sector, core::MarkupVariant::LhStamp);
      break;
    default:
      item = write_stamp(state, at, &core::StringStampData::number, sector, core::MarkupVariant::StringStamp);
      break;
  }
  records::finish_canvas_press(state, at.tool, std::move(item));
  return true;
}

}  // namespace tolvarine::client::magic_pen
