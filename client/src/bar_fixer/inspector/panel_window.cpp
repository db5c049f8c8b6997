/*
 * Shows the inspector for the bar selected in the bar fixer and carries out what is pressed in it.
 * Each pass first asks whether the panel may show, then gathers a BarFixerPanelView from the
 * session and the reading, draws it, and runs the returned actions against the app state. Drawing
 * only reports actions, so the commands start after the view has been used. Tab, picks and
 * placement live in InspectorRecord between passes, while the selection and the edits live in the
 * bar fixer session.
 */
#include "tolvarine/client/bar_fixer/inspector/panel_window.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string_view>
#include <tuple>
#include <utility>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/commands.hpp"
#include "tolvarine/client/bar_fixer/inspector/advanced_tabs.hpp"
#include "tolvarine/client/bar_fixer/inspector/record.hpp"
#include "tolvarine/client/bar_fixer/notes_tab/card_texts.hpp"
#include "tolvarine/client/bar_fixer/page_lists.hpp"
#include "tolvarine/client/bar_fixer/press.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/bar_fixer/review_commands.hpp"
#include "tolvarine/client/bar_fixer/sound.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/exports/annotated_pdf/options_dialog.hpp"
#include "tolvarine/client/exports/score_export_dialog.hpp"
#include "tolvarine/client/page_additions/record.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/score_map/score_map.hpp"
#include "tolvarine/client/score_reading/symbol_overrides.hpp"
#include "tolvarine/core/bar_fixer/doubts.hpp"
#include "tolvarine/core/bar_fixer/note_lookup.hpp"
#include "tolvarine/core/bar_fixer/review.hpp"
#include "tolvarine/core/settings/tools.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

constexpr char kPartlyRead[] = "Partly read: padded with rests to fill the bar";

// "Also the 2 other bars with this issue".
std::string same_issue_label(std::size_t others) {
  // The caller leaves the label out when the list of bars is empty, so the plural form starts at 2
  // in use.
  return others == 1 ? "Also the 1 other bar with this issue"
                     : "Also the " + std::to_string(others) + " other bars with this issue";
}

// Wall clock time, used to stamp overrides and undo. It can jump when the system clock is set, so
// it doesn't suit measuring durations.
std::int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The selected note's name as read and its length, for the pitch entry and
// the length ring.
void describe_selected_note(const core::BarFixerSession& session, core::BarFixerHost& host, BarFixerPanelView& view) {
  // An early return leaves the remaining fields of the view at their defaults, so a note with a
  // pitch but no usable length still gets its name. The name is built from view.key_spelling,
  // which must be filled in before this call.
  const auto midi = core::selected_note_pitch(session, host);
  if (!midi) return;
  view.selected_note_label = key_spelled_note_name(*midi, session.note_names, true, view.key_spelling);
  const auto length = core::selected_note_length(session, host);
  // A zero denominator is turned away before the fraction is reduced and compared.
  if (!length || length->den == 0) return;
  const score_reader::Frac f = score_reader::reduce_frac(length->num, length->den);
  view.selected_note_length_text = note_value_label(f);
  // 1/d undotted, 3/(2d) dotted, for d from 1 to 32.
  for (std::uint32_t slot = 0, d = 1; slot < 6; ++slot, d *= 2) {
    // A length of 1/4 matches at d = 4, which is slot 2. A length of 3/8 also matches at d = 4, as
    // 3/(2*4), so it is slot 2 with the dot. Triplets and double dotted notes match no slot, and
    // note_length_known stays as it was. No fraction matches two slots, so the loop needs no
    // break.
    const bool plain = f.num == 1 && f.den == d;
    const bool dotted = f.num == 3 && f.den == 2 * d;
    if (!plain && !dotted) continue;
    view.note_length_known = true;
    view.note_length_slot = slot;
    view.note_length_dotted = dotted;
  }
}

// Run when the tab changes or the advanced part closes, so that a sign or font picked in one tab
// isn't acted on from another.
void forget_picks(InspectorRecord& fields) {
  fields.selected_sign.reset();
  fields.selected_font.reset();
}

// The note tool a row of the palette stands for: its kind, and the detail as
// its value (signed for a move) with the flag as the glyph's byte.
core::NoteEdit note_edit_of(const BarFixerPanelActions::SelectionAction& a) {
  const auto kind = static_cast<core::NoteEditKind>(a.kind);
  // A move can go either way, so its detail byte is read as signed: 254 becomes -2 for MoveHead
  // but stays 254 for the other kinds.
  const std::int32_t value = kind == core::NoteEditKind::MoveHead ? static_cast<std::int8_t>(a.detail)
                                                                  : std::int32_t{a.detail};
  return {kind, value, a.flag};
}

// The sign picked on the page named as the role `code`, in this score only
// when "Everywhere in this font" is unticked; the status line says so.
void name_selected_sign(app::AppState& state, std::uint16_t code) {
  InspectorRecord& fields = app::record_of<bar_fixer::InspectorRecord>(state);
  // The pick is taken out of the record before the checks, so it is used up even when one of them
  // returns without naming anything.
  const auto sign = std::exchange(fields.selected_sign, std::nullopt);
  const std::string_view shown = sign_name_of(code);
  if (!sign || shown.empty()) return;
  // The key holds a name, a '|' and a decimal number. Splitting at the last '|' lets the name
  // contain that character too: "A|B|42" gives "A|B" and 42.
  const std::size_t bar = sign->override_key.rfind('|');
  if (bar == std::string::npos) return;
  std::uint64_t print = 0;
  const std::string_view digits = std::string_view(sign->override_key).substr(bar + 1);
  // Text with no leading digits, or a number too large for 64 bits, ends the naming here with no
  // override added and the status line unchanged.
  if (std::from_chars(digits.data(), digits.data() + digits.size(), print).ec != std::errc{}) return;
  const auto role = score_reader::role_name(static_cast<score_reader::SymbolRole>(code));
  score_reading::add_glyph_role_override(state, std::string_view(sign->override_key).substr(0, bar), print, role,
                                         !fields.only_this_score, now_ms());
  app::set_status_text(state, sign->display + " named " + std::string(shown) + ": the score is read again.");
}

// The page's fonts as the Fonts tab lists them.
std::vector<PageFont> page_fonts(app::AppState& state) {
  // Copies the rows in their given order, with the two kinds narrowed to bytes for the view.
  std::vector<PageFont> out;
  for (const core::FontRow& row : bar_fixer::page_font_rows(state, state.document.current_page))
    out.push_back({row.name, row.note, row.draws_music, static_cast<std::uint8_t>(row.override_kind),
                   static_cast<std::uint8_t>(row.reader_kind)});
  return out;
}

}  // namespace

// The list is built on the first call and then lives as long as the program. It is handed out by
// reference, so a caller can add a blocker of its own and panel_shown will ask it as well.
std::vector<PanelBlocker>& panel_blockers() {
  static std::vector<PanelBlocker> rows = {
      {"page additions",
       [](const app::AppState& s) {
         return app::record_of<page_additions::PageAdditionsRecord>(s).add_pages_open ||
                app::record_of<page_additions::PageAdditionsRecord>(s).blank_score_dialog;
       }},
      {"crop dialog",
       [](const app::AppState& s) { return app::record_of<chrome::MenuRecord>(s).crop_dialog.interaction != 2; }},
      {"score map analysis",
       [](const app::AppState& s) { return app::record_of<score_map::ScoreMapRecord>(s).job.has_value(); }},
      {"PDF export",
       [](const app::AppState& s) { return app::record_of<exports::PdfExportRecord>(s).dialog.has_value(); }},
      {"score export",
       [](const app::AppState& s) {
         return app::record_of<std::shared_ptr<exports::ExportDialogState>>(s) != nullptr;
       }},
  };
  return rows;
}

// The tool is tested first, so the blockers are asked only while the bar fixer is active. One
// blocker that is up is enough to hide the panel.
bool panel_shown(const app::AppState& state) {
  if (app::record_of<records::ToolState>(state).active_tool != records::kBarFixerTool) return false;
  return std::none_of(panel_blockers().begin(), panel_blockers().end(),
                      [&state](const PanelBlocker& b) { return b.up(state); });
}

// Gives the rectangle the panel should be placed by, but only while a newly selected bar is still
// moving on screen. It is returned on each call until two calls in a row find the same place. If
// the calls find R1, R2, R2, they return R1, R2 and nothing, and nothing again until the selection
// changes. Later scrolling therefore doesn't pull the panel along.
std::optional<toolkit::Rect> panel_anchor(app::AppState& state) {
  InspectorRecord& f = app::record_of<bar_fixer::InspectorRecord>(state);
  const auto& selected = app::record_of<bar_fixer::BarFixerRecord>(state).session.selected_bar;
  // A new selection restarts the placing, and a cleared one ends it. The old rectangle is dropped
  // so that it can't be taken for the new bar's settled place.
  if (selected != f.placed_bar) {
    f.placed_bar = selected;
    f.placing = selected.has_value();
    f.placing_rect.reset();
  }
  // Past this line a bar is selected, since placing was set from has_value() for this same
  // selection. The uses of selected-> below depend on that.
  if (!f.placing) return std::nullopt;
  const auto& reading = state.document.reading;
  const auto& places = app::record_of<records::BoardRecord>(state).page_places;
  const auto place = places.find(selected->page);
  // Nothing is returned when the page isn't read or laid out yet, or is turned, but placing stays
  // true, so a later call tries again. A full turn such as 360 counts as upright.
  if (!reading || selected->page >= reading->pages.size() || place == places.end() ||
      state.document.document_crop_cache.rotation_degrees % 360 != 0)
    return std::nullopt;
  const auto& page = reading->pages[selected->page];
  if (selected->measure >= page.measures.size()) return std::nullopt;
  const auto& measure = page.measures[selected->measure];
  // The measure names its staff by index, which is checked like the page and measure indices
  // before it is used.
  if (measure.staff >= page.staves.size()) return std::nullopt;
  const auto& staff = page.staves[measure.staff];
  const toolkit::Rect& r = place->second;
  // The reading gives positions as fractions of the page, which are scaled to the page's place on
  // screen. With the page at left 100 and 800 wide, an x0 of 0.25 lands at 100 + 0.25 * 800 = 300.
  const toolkit::Rect bar{r.left + measure.x0 * r.width(), r.top + staff.top * r.height(),
                          r.left + measure.x1 * r.width(), r.top + staff.bottom * r.height()};
  // An empty placing_rect equals no rectangle, so the first call for a bar always passes on to
  // store and return its place.
  if (f.placing_rect == bar) {
    f.placing = false;
    return std::nullopt;
  }
  f.placing_rect = bar;
  return bar;
}

// Collects what the panel shows into one value. Taking the anchor also moves the placement state
// on, so this should run once for each time the panel is drawn.
BarFixerPanelView build_panel_view(app::AppState& state) {
  BarFixerPanelView view;
  view.anchor = panel_anchor(state);
  const auto& config = state.history.config;
  view.speed = core::clamp_playback_speed(config.audition_speed);
  view.note_names = config.audition_note_format == core::NoteNameFormat::Solfege ? 1 : 0;
  std::tie(view.playback_position, view.playback_length) = bar_fixer::bar_progress_shown(state);
  view.bar_playing = bar_fixer::bar_player_playing(state);
  // The font rows are gathered only while their tab is open.
  if (app::record_of<bar_fixer::InspectorRecord>(state).inspector_tab == 2) view.page_fonts = page_fonts(state);
  bar_fixer::with_bar_fixer_session(state, nullptr, [&view](core::BarFixerSession& session, core::BarFixerHost& host) {
    view.document_kind = session.document_kind;
    // This return leaves just the lambda: without a selected bar the view keeps the general fields
    // set above and the document kind.
    if (!session.selected_bar) return;
    const core::BarLocation bar = *session.selected_bar;
    view.bar_review = core::selected_bar_review(session, host);
    view.bar_badge = core::bar_review_badge(session, host);
    const auto [note_review, midi] = core::selected_note_review(session, host);
    view.note_review = note_review;
    view.note_midi = midi;
    // Must come before describe_selected_note, which spells the note's name by this key.
    view.key_spelling = core::selected_note_spelling(session, host);
    describe_selected_note(session, host, view);
    // Patches are matched by page and bar number together, as both are needed to tell which of
    // them belong to the selected bar.
    for (const core::ScorePatch& p : host.read_patches())
      if (p.page_index == bar.page && p.bar_number == bar.bar) view.fixed_patches.push_back(p);
    for (const core::SameIssueGroup& g : session.same_issue_groups)
      if (g.bar == bar.bar) view.same_issue_summary_text = g.summary;
    const auto reading = host.current_reading();
    // The fields above don't need a reading, so they are filled in even when there is none. The
    // ones below do.
    if (!reading || !reading->reading) return;
    if (const auto doubt = core::bar_doubt(*reading->reading, bar.page, bar.measure)) {
      view.doubt_reason = doubt->reason;
      if (doubt->missing_duration) view.partly_read_notice = kPartlyRead;
    }
    // Edits or a draft patch mean that work on the bar has begun, so the bar no longer counts as
    // one where nothing was read.
    view.nothing_read = !core::bar_has_sound(session, host, *reading->reading, bar.bar) && session.edits.empty() &&
                        !session.draft_patch;
    if (view.bar_review == 1) {
      const auto others = core::same_issue_bars(session, host, *reading, host.confirmation_sets());
      if (!others.empty()) view.same_issue_text = same_issue_label(others.size());
    }
  });
  return view;
}

// Each action is optional and stands for one thing pressed or changed in the panel. Several can
// arrive together, so the order of the lines decides which takes effect first.
void run_panel_actions(app::AppState& state, toolkit::Context& context, const BarFixerPanelActions& a) {
  toolkit::Context* c = &context;
  InspectorRecord& fields = app::record_of<bar_fixer::InspectorRecord>(state);
  // The commands that change the selected note and the fix in the making.
  if (a.selection_action) bar_fixer::apply_to_selection(state, c, note_edit_of(*a.selection_action));
  if (a.step_change) bar_fixer::step_note(state, c, *a.step_change);
  if (a.note_length) bar_fixer::set_note_length(state, c, a.note_length->first, a.note_length->second);
  if (a.typed_pitch) bar_fixer::set_note_pitch(state, c, *a.typed_pitch);
  // Comes after the note changes above, so a pitch typed in the same pass is set before the fix is
  // applied.
  if (a.apply_fix) (void)bar_fixer::bar_fixer_apply_fix(state, c);
  if (a.speed) {
    bar_fixer::set_audition_speed(state, *a.speed);
    registry::run_document_steps(registry::DocumentMoment::PassageSpeedChanged, state);
    // The bar plays on at the new speed when it was playing.
    const bool was_playing = bar_fixer::bar_player_playing(state);
    // Whether the bar played is asked before the player is dropped, because afterwards there is
    // nothing left to ask. With the player gone, the toggle starts the bar afresh instead of
    // stopping it.
    app::record_of<bar_fixer::BarFixerRecord>(state).bar_player.reset();
    if (was_playing) (void)bar_fixer::toggle_bar_playback(state);
  }
  if (a.chosen_note_value) bar_fixer::choose_note_value(state, c, *a.chosen_note_value);
  if (a.chosen_rest_value) bar_fixer::choose_rest_value(state, c, *a.chosen_rest_value);
  if (a.dotted_clicked) bar_fixer::toggle_dot(state, c);
  if (a.slur_clicked) bar_fixer::toggle_slur(state, c);
  if (a.flip_clicked) bar_fixer::flip_slur(state, c);
  if (a.toggle_note_names) bar_fixer::toggle_audition_note_names(state);
  if (a.play_bar) (void)bar_fixer::toggle_bar_playback(state);
  if (a.play_note) (void)bar_fixer::bar_fixer_play_note(state, c);
  if (a.remove_patch) (void)bar_fixer::bar_fixer_remove_patch(state, c, *a.remove_patch);
  // A view mode of 1 passes true, and any other value passes false.
  if (a.view_mode) bar_fixer::set_mode(state, c, *a.view_mode == 1);
  if (a.same_issue) bar_fixer::bar_fixer_offer_same_issue(state, *a.same_issue);
  if (a.confirm_bar) bar_fixer::bar_fixer_confirm_bar(state, c);
  if (a.next_problem) (void)bar_fixer::bar_fixer_next_problem(state, c);
  if (a.previous_problem) (void)bar_fixer::bar_fixer_previous_problem(state, c);
  if (a.confirm_note) bar_fixer::bar_fixer_confirm_note(state, c);
  if (a.unconfirm_note) bar_fixer::bar_fixer_unconfirm_note(state, c);
  if (a.unconfirm_bar) bar_fixer::bar_fixer_unconfirm_bar(state, c);
  if (a.tab) {
    fields.inspector_tab = *a.tab;
    forget_picks(fields);
  }
  if (a.advanced_open) {
    fields.advanced_open = *a.advanced_open;
    // Only tab 0 remains when the advanced part closes. Closing it on tab 2 goes back to tab 0 and
    // drops the picks, while closing it on tab 0 keeps them. This follows the tab change, so
    // closing wins when both come at once.
    if (!fields.advanced_open && fields.inspector_tab != 0) {
      fields.inspector_tab = 0;
      forget_picks(fields);
    }
  }
  // Set before the sign is named, since name_selected_sign reads it to choose how far the name
  // reaches.
  if (a.only_this_score) fields.only_this_score = *a.only_this_score;
  if (a.sign_name) name_selected_sign(state, *a.sign_name);
  // Assigned without a test, unlike the others, so that a pass with no font under the pointer
  // clears the last one.
  fields.hovered_font = a.hovered_font;
  // The request to scroll is dropped once the panel reports that it was done, so the list isn't
  // pulled back again.
  if (a.font_scrolled) fields.scroll_to_font = false;
  if (a.font_role) {
    const auto& rows = bar_fixer::page_font_rows(state, state.document.current_page);
    app::set_status_text(state,
                         score_reading::set_font_role(state, a.font_role->first, a.font_role->second, rows, now_ms()));
  }
  if (a.undo_system_edit) bar_fixer::undo_system_edit(state, now_ms());
  // Closing comes last, so the other actions of the same pass still find the session open.
  if (a.close) (void)bar_fixer::close_bar_fixer(state, c);
}

void bar_fixer_panel_window(app::AppState& state, toolkit::Context& context) {
  // A hidden panel builds no view and so doesn't advance the placement. A bar selected meanwhile
  // gets its anchor when the panel shows again.
  if (!panel_shown(state)) return;
  const BarFixerPanelView view = build_panel_view(state);
  const BarFixerPanelActions actions = draw_panel(context,
                                                  {view, app::record_of<bar_fixer::BarFixerRecord>(state).session,
                                                   app::record_of<bar_fixer::InspectorRecord>(state),
                                                   &app::record_of<bar_fixer::InspectorRecord>(state).pitch_text});
  run_panel_actions(state, context, actions);
}

}  // namespace tolvarine::client::bar_fixer
