/*
 * Turns presses, drags and editing commands on a score page into changes of the bar fixer's state.
 * bar_fixer_press chooses a handler by the inspector's tab: the bars view works on the session
 * through with_bar_fixer_session, the sign and font views set a choice in InspectorRecord, and the
 * line view changes the score's systems. Calls to commit_bar_fixer_edit bound the undo steps, so
 * their place decides what undoes together. A note is moved by pointer_down, then bar_fixer_drag
 * for each movement, then drag_end, which commits the move.
 */
#include "tolvarine/client/bar_fixer/press.hpp"

#include <string>
#include <variant>
#include <vector>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/commands.hpp"
#include "tolvarine/client/bar_fixer/inspector/bar_card.hpp"
#include "tolvarine/client/bar_fixer/inspector/record.hpp"
#include "tolvarine/client/bar_fixer/page_lists.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/score_reading/symbol_overrides.hpp"
#include "tolvarine/core/bar_fixer/editing.hpp"
#include "tolvarine/core/bar_fixer/note_moves.hpp"
#include "tolvarine/core/bar_fixer/page_hits.hpp"
#include "tolvarine/core/bar_fixer/page_press.hpp"
#include "tolvarine/core/bar_fixer/review.hpp"
#include "tolvarine/core/bar_fixer/taps.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

// Commits on a miss as well as on a hit. The answer tells only whether the tap hit something, not
// whether an edit came of it.
bool notes_press(app::AppState& state, toolkit::Context* context, std::uint64_t page, float x, float y) {
  return with_bar_fixer_session(state, context, [&](core::BarFixerSession& session, core::BarFixerHost& host) {
    const bool hit = core::tap_on_page(session, host, page, x, y);
    core::commit_bar_fixer_edit(session);
    return hit;
  });
}

// The sign a correction names: its font without the subset tag and the
// print of its outline.
bar_fixer::SelectedSign selected_sign_of(std::uint64_t page, core::UnrecognisedGlyph sign) {
  // With the subset tag gone, the same outline in two subsets of one font gets the same key:
  // "ABCDEF+Music" with print 42 gives "Music|42".
  const std::string font(core::strip_font_subset_prefix(sign.font));
  bar_fixer::SelectedSign out;
  out.display = "A sign in " + font;
  out.override_key = font + "|" + std::to_string(sign.print);
  out.page = page;
  // Moved last, because the lines above still read the sign's font and print.
  out.sign = std::move(sign);
  return out;
}

// The old choice goes before the first early return, so a press on an empty spot, or with no PDF
// loaded, clears the selection.
bool signs_press(app::AppState& state, std::uint64_t page, float x, float y) {
  auto& picked = app::record_of<bar_fixer::InspectorRecord>(state).selected_sign;
  picked.reset();
  if (!state.document.pdf_bytes) return false;
  auto sign = core::nearest_sign(page_unnamed_signs(state, page), x, y);
  if (!sign) return false;
  picked = selected_sign_of(page, std::move(*sign));
  return true;
}

// A miss stores an empty choice and so deselects the font.
bool fonts_press(app::AppState& state, std::uint64_t page, float x, float y) {
  auto& fields = app::record_of<bar_fixer::InspectorRecord>(state);
  std::vector<core::FontGlyphBoxes> fonts;
  for (const auto& [name, boxes] : page_glyph_boxes(state, page)) fonts.push_back({name, boxes});
  fields.selected_font = core::font_at_point(fonts, x, y);
  // Raised on a hit alone; a miss leaves a scroll that is already waiting as it is.
  if (fields.selected_font) fields.scroll_to_font = true;
  return fields.selected_font.has_value();
}

// The lines are built one for one and in the order of the gaps, so the index found among the lines
// also picks the gap. Skipping a gap in that loop would make a press change the wrong system.
bool lines_press(app::AppState& state, std::uint64_t page, float x, float y, std::int64_t now_ms) {
  const std::vector<core::StaffGap> gaps = page_system_handles(state, page);
  std::vector<core::PageLine> lines;
  for (const core::StaffGap& g : gaps) lines.push_back({g.x0, g.x1, g.y});
  const auto hit = core::line_at_point(lines, x, y);
  if (!hit) return false;
  const core::StaffGap& gap = gaps[*hit];
  // A handle between two systems joins them, one inside a system splits it: a gap with system 2
  // and after 1 gives SystemSplit{2, 1}, or SystemMerge{2} when it lies between systems.
  const core::SystemEdit edit = gap.between_systems ? core::SystemEdit{core::SystemMerge{gap.system}}
                                                    : core::SystemEdit{core::SystemSplit{gap.system, gap.after}};
  // From here the answer is that of the change itself, no longer whether a line was hit.
  return score_reading::add_system_change(state, page, edit, now_ms);
}

}  // namespace

// The bars view returns straight from the switch and hands its context to the session call; the
// other three tabs share the repaint request below.
bool bar_fixer_press(app::AppState& state, toolkit::Context* context, std::uint64_t page, float x, float y,
                     std::int64_t now_ms) {
  bool hit = false;
  switch (app::record_of<bar_fixer::InspectorRecord>(state).inspector_tab) {
    case 1: hit = signs_press(state, page, x, y); break;
    case 2: hit = fonts_press(state, page, x, y); break;
    case 3: hit = lines_press(state, page, x, y, now_ms); break;
    default: return notes_press(state, context, page, x, y);
  }
  // Asked for on a miss too, since a miss may just have cleared the chosen sign or font.
  if (context) context->request_repaint();
  return hit;
}

// The commit before the press closes any edit still open, so that it does not run into the step
// the press begins.
void pointer_down(app::AppState& state, toolkit::Context* context, std::uint64_t page, float x, float y) {
  with_bar_fixer_session(state, context, [&](core::BarFixerSession& session, core::BarFixerHost& host) {
    // What the press chooses and the move it starts undo together.
    core::commit_bar_fixer_edit(session);
    core::press_on_page(session, host, page, x, y);
    core::commit_bar_fixer_edit(session);
  });
}

// Only the height of the pointer matters. Nothing is committed here, so the many small movements
// of one drag do not each become an undo step.
void bar_fixer_drag(app::AppState& state, toolkit::Context* context, float y) {
  if (!bar_fixer_dragging(state)) return;
  with_bar_fixer_session(state, context, [y](core::BarFixerSession& session, core::BarFixerHost& host) {
    core::drag_selected_note(session, host, y);
  });
}

void drag_end(app::AppState& state, toolkit::Context* context) {
  if (!bar_fixer_dragging(state)) return;
  auto& session = app::record_of<bar_fixer::BarFixerRecord>(state).session;
  // Cleared before the commit, so the drag is over by the time its step is closed and a repeated
  // call stops at the check above.
  session.drag = {};
  // The whole move is one step.
  core::commit_bar_fixer_edit(session);
  if (context) context->request_repaint();
}

bool select_measure(app::AppState& state, toolkit::Context* context, std::uint64_t page, std::uint32_t bar,
                    std::uint32_t staff) {
  const bool selected = with_bar_fixer_session(state, context,
                                               [&](core::BarFixerSession& session, core::BarFixerHost& host) {
                                                 // The staff comes before the bar here, the reverse
                                                 // of this function's own parameters. Both are 32-bit
                                                 // numbers, so the compiler would not notice a swap.
                                                 return core::open_bar_for_fixing(session, host, page, staff, bar);
                                               });
  // Done only once a bar has opened; a failed selection leaves playback as it was.
  if (selected) playback::reset_transposed(state);
  return selected;
}

bool bar_fixer_dragging(const app::AppState& state) {
  return app::record_of<bar_fixer::BarFixerRecord>(state).session.drag.active;
}

// Commits whatever the core made of the edit, as step_note does, while set_note_length and
// set_note_pitch commit only when the core reports success.
void apply_to_selection(app::AppState& state, toolkit::Context* context, const core::NoteEdit& edit) {
  with_bar_fixer_session(state, context, [&edit](core::BarFixerSession& session, core::BarFixerHost& host) {
    core::apply_edit_to_selection(session, host, edit);
    core::commit_bar_fixer_edit(session);
  });
}

void step_note(app::AppState& state, toolkit::Context* context, std::int8_t steps) {
  with_bar_fixer_session(state, context, [steps](core::BarFixerSession& session, core::BarFixerHost& host) {
    core::step_selected_note(session, host, steps);
    core::commit_bar_fixer_edit(session);
  });
}

void set_note_length(app::AppState& state, toolkit::Context* context, std::uint32_t num, std::uint32_t den) {
  with_bar_fixer_session(state, context, [num, den](core::BarFixerSession& session, core::BarFixerHost& host) {
    if (core::set_selected_note_length(session, host, num, den)) core::commit_bar_fixer_edit(session);
  });
}

// The lambda copies the view and not its characters, so the caller's text has to live until the
// call returns.
void set_note_pitch(app::AppState& state, toolkit::Context* context, std::string_view text) {
  with_bar_fixer_session(state, context, [text](core::BarFixerSession& session, core::BarFixerHost& host) {
    if (core::set_selected_note_pitch(session, host, text)) core::commit_bar_fixer_edit(session);
  });
}

// False means the key was not used here: the Delete command then goes on to the general
// delete_selection. True is returned once the erase has been sent, whatever it changed.
bool delete_key(app::AppState& state, toolkit::Context* context) {
  if (app::record_of<records::ToolState>(state).active_tool != records::kBarFixerTool ||
      !bar_fixer::erase_enabled(app::record_of<bar_fixer::BarFixerRecord>(state).session))
    return false;
  apply_to_selection(state, context, {core::NoteEditKind::Erase, 0, 0});
  return true;
}

}  // namespace tolvarine::client::bar_fixer
