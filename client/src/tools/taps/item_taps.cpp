/*
 * Handles clicks and double clicks on the page that open editors, start comments or voice notes,
 * or act on an item under the pointer. item_taps deals with a click on a free spot first, then
 * with double clicks, and passes a click to the item it hit last. markup_double_clicks is a
 * separate entry for notation stamps, barres and kinds with a registered double-click handler.
 * Diagram editors are opened by filling their slot in OverlayState: a slot without an id holds a
 * new record, one with an id holds a stored one.
 */
#include "tolvarine/client/tools/taps/item_taps.hpp"

#include <algorithm>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/tools/ink/ink_input.hpp"
#include "tolvarine/client/tools/page_inputs.hpp"
#include "tolvarine/client/tools/stamps/notation.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/client/tools/text/text_input.hpp"
#include "tolvarine/core/markup/doc/markup_hit.hpp"
#include "tolvarine/core/markup/geometry/violin_fingerboard.hpp"
#include "tolvarine/core/markup/ranges.hpp"
#include "tolvarine/core/tools/new_records.hpp"

namespace tolvarine::client::tools {
namespace {

using core::MarkupVariant;
using core::Tool;
namespace maps = core::markup_maps;

// Both parts matter: with something selected, a click on empty paper does not start a new item,
// and neither does a click whose hover was already consumed.
bool free_spot(const app::AppState& state, const CanvasContext& canvas) {
  return !app::record_of<records::ToolState>(state).selection && !canvas.hover_consumed;
}

float unit(float v) { return std::clamp(v, 0.0f, 1.0f); }

bool selected(const app::AppState& state, MarkupVariant variant) {
  return app::record_of<records::ToolState>(state).selection &&
         app::record_of<records::ToolState>(state).selection->variant == variant;
}

// The item under a normalised point that `filter` lets through.
std::optional<core::MarkupKind> hit_at(app::AppState& state, const CanvasContext& canvas, core::Point p,
                                       bool editable_only) {
  // Built before the read transaction opens and captured by the filter. With editable_only the
  // filter admits items the user may change; without it, those that pass the pick view, which
  // suits taps that merely open or play something.
  const core::MarkupPickContext pick = build_pick_context(state);
  auto txn = state.document.markup_doc->read();
  return core::hit_test_markup(p, canvas.page_index, canvas.full_page_rect.width(), canvas.full_page_rect.height(),
                               canvas.scale, txn, [&](std::string_view id, std::string_view author) {
                                 return editable_only ? core::editable_item_filter(pick, id, author)
                                                      : core::item_passes_pick_view(pick, id, author);
                               });
}

// A stored fretboard diagram in the editor, as the view shows it.
void open_fretboard_editor(app::AppState& state, std::string_view id) {
  auto diagram = core::load_record_from_doc<core::FretboardDiagramData>(*state.document.markup_doc,
                                                                        maps::fretboard_diagrams, id);
  if (!diagram) return;
  // Copied out first, because the record is moved into the editor state in the same expression
  // that needs the page.
  const std::uint16_t page = diagram->page_index;
  app::record_of<records::OverlayState>(state).fretboard_editor = records::FretboardEditorState{std::move(*diagram),
                                                                                                std::string(id), page};
}

// Opens the editor on a new fingerboard built from the remembered settings. Nothing is written to
// the document here; the empty id in the editor state marks the record as not yet stored.
void place_violin_fingerboard(app::AppState& state, const CanvasContext& canvas, core::Point p) {
  const auto& r = app::record_of<records::ToolState>(state).remembered;
  // The scale is limited first because the position limit depends on it, together with the page
  // size in points. Clamping the position against the raw scale could give a spot that does not
  // fit the size in the record.
  const float scale = core::clamp_unit_scale(r.violin_fingerboard_scale);
  const base::Point pt = canvas.page_points();
  const core::Point pos = core::clamp_fingerboard_position({unit(p.x), unit(p.y)}, scale, pt.x, pt.y);
  core::ViolinFingerboardData record = core::new_violin_fingerboard(
      new_prefixed_id<core::ViolinFingerboardData>(), state.history.config.username, canvas.page_index, pos,
      r.violin_fingerboard_preset, scale, r.violin_fingerboard_color);
  record.instrument = r.violin_fingerboard_instrument;
  app::record_of<records::OverlayState>(state).violin_fingerboard_editor = records::ViolinFingerboardEditorState{
      std::move(record), std::nullopt, canvas.page_index};
}

// A tap on an item with any tool: the mover takes it, and the item's kind
// does what its feature registered (a comment opens, a voice note plays).
void tap_on_item(app::AppState& state, const CanvasContext& canvas, core::Point p) {
  // Searched with the wider filter, so an item the user may not edit can still respond to a tap.
  // The mover's own check below is stricter.
  const auto hit = hit_at(state, canvas, p, false);
  if (!hit) return;
  const Tool tool = active_tool(state);
  if (tool == Tool::Mover) {
    const core::MarkupPickContext pick = build_pick_context(state);
    std::optional<std::string> author;
    {
      // The author is read in a short transaction of its own, closed before the selection changes
      // and the registered handler runs, since that handler receives the whole state.
      auto txn = state.document.markup_doc->read();
      author = core::markup_author(txn, *hit);
    }
    // An item without a known author, or one the filter refuses, is not selected, but its
    // registered tap below still runs.
    if (author && core::editable_item_filter(pick, hit->id, *author))
      app::record_of<records::ToolState>(state).selection = hit;
  }
  if (const registry::ItemTap* tap = registry::registry().item_tap_of(static_cast<std::uint8_t>(hit->variant)))
    (*tap)(state, canvas, p, *hit);
}

}  // namespace

// Sets up the comment overlay for a fresh note. The overlay record is reused, so text, privacy and
// sign left from an earlier comment are reset here, and the focus request lets typing start in the
// new one.
void open_new_comment(app::AppState& state, std::uint16_t page, core::Point pos) {
  auto& c = app::record_of<records::OverlayState>(state).comment;
  c.anchor = records::PagePoint{page, pos};
  c.buffer.clear();
  c.private_note = false;
  c.sign = records::no_comment_sign();
  c.focus_request = true;
}

// Fills a new diagram from the remembered settings and hands it to the editor with no stored id.
// The position is taken as given, so the caller limits it to the page: item_taps passes both
// coordinates through unit.
void begin_fretboard_diagram(app::AppState& state, std::uint16_t page, float x, float y) {
  const auto& r = app::record_of<records::ToolState>(state).remembered;
  core::FretboardDiagramData d;
  d.id = new_record_id();
  d.author = state.history.config.username;
  d.page_index = page;
  d.pos = {x, y};
  d.starting_fret = core::clamp_fret_count(r.fretboard_starting_fret);
  // Only two sizes come out: a remembered 5 or more gives 5 frets, anything less gives 4. So 7
  // becomes 5 and 3 becomes 4.
  d.num_frets = r.fretboard_frets >= 5 ? 5 : 4;
  d.tuning = r.fretboard_tuning;
  d.size = r.fretboard_size;
  d.color = r.fretboard_color;
  app::record_of<records::OverlayState>(state).fretboard_editor = records::FretboardEditorState{std::move(d),
                                                                                                std::nullopt, page};
}

// Opens a stored fingerboard and returns false, with nothing touched, when the id is not found.
// Its scale, colour and instrument also become the remembered settings, so the next new
// fingerboard starts out like the one last opened; the remembered preset stays as it was.
bool open_violin_fingerboard_editor(app::AppState& state, std::string_view id) {
  auto record = core::load_record_from_doc<core::ViolinFingerboardData>(*state.document.markup_doc,
                                                                        maps::violin_fingerboards, id);
  if (!record) return false;
  auto& r = app::record_of<records::ToolState>(state).remembered;
  r.violin_fingerboard_scale = record->scale;
  r.violin_fingerboard_color = record->color;
  r.violin_fingerboard_instrument = record->instrument;
  const std::uint16_t page = record->page_index;
  app::record_of<records::OverlayState>(state).violin_fingerboard_editor = records::ViolinFingerboardEditorState{
      std::move(*record), std::string(id), page};
  return true;
}

bool open_piano_keyboard_editor(app::AppState& state, std::string_view id) {
  auto record = core::load_record_from_doc<core::PianoKeyboardData>(*state.document.markup_doc, maps::piano_keyboards,
                                                                    id);
  if (!record) return false;
  // Opening a stored keyboard overwrites these remembered settings too. They must be copied before
  // the record is moved into the editor state below.
  auto& r = app::record_of<records::ToolState>(state).remembered;
  r.piano_keyboard_octaves = record->octaves;
  r.piano_keyboard_labels = record->labels;
  r.piano_keyboard_hand = record->hand;
  r.piano_keyboard_scale = record->scale;
  r.piano_keyboard_color = record->color;
  const std::uint16_t page = record->page_index;
  app::record_of<records::OverlayState>(state).piano_keyboard_editor = records::PianoKeyboardEditorState{
      std::move(*record), std::string(id), page};
  return true;
}

bool item_taps(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas) {
  const CanvasResponse& r = canvas.response;
  const Tool tool = active_tool(state);
  // A reference, not a copy: an editor opened by the click part of this call is seen by the
  // double-click checks further down, so a frame carrying both events does not replace it.
  auto& o = app::record_of<records::OverlayState>(state);
  const auto press = canvas.press_point();
  const std::optional<core::Point> p = press ? std::optional(canvas.normalised(*press)) : std::nullopt;
  // Worked out once, before a handler can change the selection, so the click branches below judge
  // the page as it was when the click arrived.
  const bool free = free_spot(state, canvas);
  const bool editing = !editing_locked(state);
  if (r.clicked && p && free) {
    if (tool == Tool::Comment) open_new_comment(state, canvas.page_index, *p);
    // A note the user may not pick (another's, in a room) still plays below
    // rather than start a recording on top of it.
    if (tool == Tool::Audio) {
      const auto under = hit_at(state, canvas, *p, false);
      // The recorder starts only if no voice note lies under the click. The hit test uses the
      // wider filter, and tap_on_item at the end then reaches the note.
      if (!(under && under->variant == MarkupVariant::Audio))
        (void)registry::registry().run_page_input(kVoiceNoteRecordingInput, state, context, canvas);
    }
    // A click while a diagram editor is open must not replace its unsaved record, hence the test
    // on the slot here and in the fingerboard branch.
    if (tool == Tool::FretboardDiagram && !o.fretboard_editor)
      begin_fretboard_diagram(state, canvas.page_index, unit(p->x), unit(p->y));
    if (tool == Tool::ViolinFingerboardDiagram && !o.violin_fingerboard_editor && editing)
      place_violin_fingerboard(state, canvas, *p);
  }
  if (r.double_clicked) {
    const bool mover = tool == Tool::Mover;
    // Diagrams open from the current selection instead of a new hit test, so a double click does
    // nothing for them unless a matching item is already selected.
    if (!o.fretboard_editor && (mover || tool == Tool::FretboardDiagram) &&
        selected(state, MarkupVariant::FretboardDiagram))
      open_fretboard_editor(state, app::record_of<records::ToolState>(state).selection->id);
    if (!o.violin_fingerboard_editor && editing && (mover || tool == Tool::ViolinFingerboardDiagram) &&
        selected(state, MarkupVariant::ViolinFingerboard))
      open_violin_fingerboard_editor(state, app::record_of<records::ToolState>(state).selection->id);
    if (!o.piano_keyboard_editor && editing && (mover || tool == Tool::PianoKeyboardDiagram) &&
        selected(state, MarkupVariant::PianoKeyboard))
      open_piano_keyboard_editor(state, app::record_of<records::ToolState>(state).selection->id);
    if ((mover || tool == Tool::Text) && r.interact_pos) {
      // Text boxes are looked up under the pointer among the items the user may edit. The one
      // already being edited is left out, because open_text_box_editor refills the buffer from the
      // document and would drop what has been typed.
      const auto hit = hit_at(state, canvas, canvas.normalised(*r.interact_pos), true);
      if (hit && hit->variant == MarkupVariant::Text &&
          app::record_of<records::ToolState>(state).text_editor_target_id != hit->id)
        open_text_box_editor(state, hit->id);
    }
  }
  // Comes last, so a selection the mover makes with this click is not yet visible to the free-spot
  // and double-click tests above.
  if (r.clicked && p) tap_on_item(state, canvas, *p);
  return false;
}

// Needs the mover or the notation tool. Both can reopen a notation stamp; the other kinds respond
// to the mover alone.
void markup_double_clicks(app::AppState& state, const CanvasContext& canvas) {
  const CanvasResponse& r = canvas.response;
  const Tool tool = active_tool(state);
  if (!r.double_clicked || !r.interact_pos || (tool != Tool::Mover && tool != Tool::NotationStamp)) return;
  const auto hit = hit_at(state, canvas, canvas.normalised(*r.interact_pos), true);
  if (!hit) return;
  if (hit->variant == MarkupVariant::NotationStamp) {
    // The notation editor on a stored stamp, at the stamp.
    const auto& stamps = state.document.markup.notation_stamps;
    const auto it = stamps.find(hit->id);
    if (it == stamps.end()) return;
    // Page and position come from the rotated copy and not from the raw entry, so the editor opens
    // where that copy puts the stamp.
    const core::NotationStampData stamp = core::rotated_record_copy(it->second);
    open_notation_editor_at(state, stamp.page_index, stamp.pos);
    // Assigned after open_notation_editor_at so that this target has the last word: the editor
    // then refers to the stored stamp by its id.
    app::record_of<records::ToolState>(state).stamps.notation.target = records::NotationEditorExisting{stamp.id};
    return;
  }
  if (tool != Tool::Mover) return;
  // Barres are handled here by naming the one whose label is edited and dropping a pending barre.
  // Other kinds go through the registry, and a kind without a double-click handler does nothing.
  if (hit->variant == MarkupVariant::Barre) {
    app::record_of<records::ToolState>(state).ranges.barre_label_target_id = hit->id;
    app::record_of<records::ToolState>(state).ranges.pending_barre.reset();
  } else if (const registry::ItemTap* open = registry::registry().item_double_click_of(
                 static_cast<std::uint8_t>(hit->variant))) {
    (*open)(state, canvas, canvas.normalised(*r.interact_pos), *hit);
  }
}

}  // namespace tolvarine::client::tools
