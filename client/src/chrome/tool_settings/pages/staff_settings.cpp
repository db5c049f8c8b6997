/*
 * Draws the staff tool's settings strip and the floating cards for a custom time signature and for
 * the selected note. The card functions change no application state themselves: they return picks
 * or fill output values, and staff_tool_settings hands those to the tools functions once drawing
 * is done. It shows at most one floating card, with the time card taking precedence over the note
 * card. The note selection is looked up again on each pass, because the bar it points to can
 * disappear between frames. Keyboard handling for the note card is separate and stands back while
 * the time card is open.
 */
#include "tolvarine/client/chrome/tool_settings/pages/staff_settings.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/repair_buttons.hpp"
#include "tolvarine/client/chrome/tool_settings/settings_row.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/staff/staff_bars.hpp"
#include "tolvarine/client/ui/cards/cards.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/dropdown.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/core/staff_bars/pitches.hpp"

namespace tolvarine::client::chrome {

namespace {

using core::NoteValue;
using core::StaffAccidental;
using core::StaffClef;

constexpr float kChipText = 13;  // the choice chip's text size
constexpr float kCaptionText = 12;

// A chip of a choice: the value it picks, its text and its tooltip.
template <class T>
struct ChoiceChip {
  T value;
  std::string_view text, tooltip;
};
constexpr std::array<ChoiceChip<NoteValue>, 7> kValueChips{{
    {NoteValue::Whole, "\U0001D15D", "Whole note"},
    {NoteValue::Half, "\U0001D15E", "Half note"},
    {NoteValue::Quarter, "\u2669", "Quarter note"},
    {NoteValue::Eighth, "\u266A", "Eighth note"},
    {NoteValue::Sixteenth, "\U0001D161", "Sixteenth note"},
    {NoteValue::ThirtySecond, "\U0001D162", "Thirty-second note"},
    {NoteValue::SixtyFourth, "\U0001D163", "Sixty-fourth note"},
}};

constexpr std::array<ChoiceChip<StaffAccidental>, 4> kAccidentalChips{{
    {StaffAccidental::None, "\u2013", "No accidental: the note sounds as the bar has it"},
    {StaffAccidental::Sharp, "\u266F", "Sharp, held to the end of the bar"},
    {StaffAccidental::Flat, "\u266D", "Flat, held to the end of the bar"},
    {StaffAccidental::Natural, "\u266E", "Natural, cancelling an earlier sharp or flat in the bar"},
}};

// The order of the clef dropdown, with the entry for no clef last.
constexpr std::array<StaffClef, 5> kClefs{StaffClef::Treble, StaffClef::Bass, StaffClef::Alto, StaffClef::Tenor,
                                          StaffClef::None};

using chrome::WrapRow;

// Works out a chip's width before it is drawn, because the row wants the width in advance. The
// frame padding counts on both sides: a text 20 wide with a padding of 4 needs 28. The text must
// be measured at the size the chip draws it.
float chip_width(std::string_view text) {
  return ui::text_extent(text, kChipText).x + 2 * ImGui::GetStyle().FramePadding.x;
}

ui::Response chip(toolkit::Context& context, std::string_view text, bool selected, std::string_view tooltip,
                  bool enabled = true) {
  // The pair is opened and closed even for an enabled chip, since BeginDisabled(false) also pushes
  // an entry that EndDisabled has to pop. The hover text is attached after the disabled span has
  // ended.
  ImGui::BeginDisabled(!enabled);
  ui::Response r = ui::choice_chip(context, text, selected);
  ImGui::EndDisabled();
  ui::hover_text(context, r, tooltip);
  return r;
}

ui::Response row_chip(toolkit::Context& context, WrapRow& row, std::string_view text, bool selected,
                      std::string_view tooltip) {
  row.next(chip_width(text), ImGui::GetStyle().ItemSpacing.x);
  return chip(context, text, selected, tooltip);
}

// Reserves the text's area as a hover-only widget and then paints into it. When it is not visible
// the painting is skipped, but the widget has already been added, so the layout does not shift.
void caption_label(toolkit::Context& context, std::string_view text) {
  const toolkit::Point size = ui::text_extent(text, kCaptionText);
  const ui::Response r = ui::add_widget(text, size, ui::Sense::Hover);
  if (!r.visible || !ui::painter_visible()) return;
  const toolkit::Color color = ui::palette(context, ui::PaletteRow::MutedText);
  context.paint({toolkit::TextShape{{r.rect.left, r.rect.top}, std::string(text), kCaptionText, color}});
}

template <class T>
std::optional<T> row_dropdown(toolkit::Context& context, WrapRow& row, std::string_view id, std::string_view text,
                              const T& current, const std::vector<ui::DropdownItem<T>>& items,
                              std::string_view tooltip) {
  row.next(ui::text_extent(text, 14).x + 48, ImGui::GetStyle().ItemSpacing.x);
  const auto picked = ui::themed_dropdown(context, id, std::nullopt, text, current, items, 0);
  // Has to follow the dropdown directly: it asks for the response of the last item, and a widget
  // drawn in between would take the tooltip instead.
  ui::hover_text(context, ui::last_item_response(), tooltip);
  return picked;
}

// Puts one space between names and none at the ends: "C4" and "E4" become "C4 E4", and an empty
// list gives an empty string.
std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

}  // namespace

// Draws the whole strip from `shown` and gathers the clicks into picks, which stay empty or false
// where nothing was chosen. An empty `playing` means there is no staff to hear, and the play chip
// is left out.
tools::StaffCardPicks staff_card(toolkit::Context& context, const tools::StaffCardValues& shown,
                                 std::optional<bool> playing) {
  tools::StaffCardPicks picks;
  WrapRow row;
  std::vector<ui::DropdownItem<StaffClef>> clefs;
  for (StaffClef c : kClefs)
    clefs.push_back(ui::DropdownOption<StaffClef>{std::string(tools::staff_clef_list_name(c)), c});
  picks.clef = row_dropdown(context, row, "staff_clef", tools::staff_clef_chip_text(shown.clef), shown.clef, clefs,
                            "The clef: the notes keep their places and are read in it");
  std::vector<ui::DropdownItem<tools::StaffTimeEntry>> times{
      ui::DropdownOption<tools::StaffTimeEntry>{"No time", tools::StaffTimeEntry::None}};
  // Preset i becomes entry i + 1, so the first preset is entry 1. StaffTimeEntry has to list its
  // presets in the same order as kStaffTimePresets, or the dropdown would pick a different
  // signature from the one it names.
  for (std::size_t i = 0; i < tools::kStaffTimePresets.size(); ++i)
    times.push_back(ui::DropdownOption<tools::StaffTimeEntry>{
        core::format_time_signature(tools::kStaffTimePresets[i].num, tools::kStaffTimePresets[i].den),
        static_cast<tools::StaffTimeEntry>(i + 1)});
  times.push_back(ui::DropdownOption<tools::StaffTimeEntry>{"Custom\u2026", tools::StaffTimeEntry::Custom});
  picks.time = row_dropdown(context, row, "staff_time", tools::staff_time_chip_text(shown.time),
                            tools::marked_staff_time_entry(shown.time), times,
                            "The time signature: it draws the barlines");
  row.separator();
  for (const auto& v : kValueChips)
    if (row_chip(context, row, v.text, shown.value == v.value, v.tooltip).clicked) picks.value = v.value;
  row.separator();
  // These three report that the chip was clicked, not the state it should take; apply_staff_card
  // also receives the shown values, against which a click can be read.
  picks.dot = row_chip(context, row, "Dot", shown.dotted, "Dotted: half as long again").clicked;
  picks.rest = row_chip(context, row, "Rest", shown.rest, "Write rests; with a note selected, make it a rest").clicked;
  picks.chord = row_chip(context, row, "Chord", shown.chord, "A click over a note adds a head to it").clicked;
  row.separator();
  for (const auto& a : kAccidentalChips)
    if (row_chip(context, row, a.text, shown.accidental == a.value, a.tooltip).clicked) picks.accidental = a.value;
  row.separator();
  if (const auto picked = chrome::swatch_picks(context, row, ImGui::GetStyle().ItemSpacing.x, shown.color))
    picks.color = picked;
  if (playing) {
    row.separator();
    picks.play = row_chip(context, row, *playing ? "\u25A0 Stop" : "\u25B6 Play", *playing,
                          "Hear this staff at the metronome's tempo. Only you hear it.")
                     .clicked;
  }
  return picks;
}

// Edits the text in place and raises `set` or `close` without ever clearing them, so the caller
// must start both at false.
void time_signature_card(toolkit::Context& context, std::string& text, bool& set, bool& close) {
  caption_label(context, "Time signature");
  const ui::Response field = ui::serif_text_field(context, "time_card_text", 56, text);
  // The example signature is painted over the field while it is empty and without focus, and it
  // never becomes part of the text.
  if (text.empty() && !field.focused && ui::painter_visible()) {
    const toolkit::Color hint = ui::palette(context, ui::PaletteRow::FaintText);
    context.paint({toolkit::TextShape{{field.rect.left + 8, field.rect.top + 7}, "4/4", 12.5f, hint}});
  }
  // Pressing Enter makes the field give up focus in the same frame, so the two tests together mean
  // a confirmed entry. Losing focus by a click elsewhere does not set anything.
  if (field.lost_focus && toolkit::key_pressed(context, toolkit::Key::Enter)) set = true;
  ImGui::SameLine();
  // The chip is enabled only while the text parses as a time signature, so an empty or half-typed
  // text cannot be set with it.
  if (chip(context, "Set", false, "Use this time signature", core::parse_time_signature(text).has_value()).clicked)
    set = true;
  ImGui::SameLine();
  if (chip(context, "Done", false, "Close").clicked) close = true;
}

// Draws the card for one event of a bar and reports the clicks; the caller carries them out.
// Indices are zero-based inside and shown from one, so index 2 in a bar of 8 reads "Note 3 of 8".
NoteCardOutput staff_note_card(toolkit::Context& context, const NoteCardInput& in) {
  NoteCardOutput out;
  caption_label(context, "Note " + std::to_string(in.event_index + 1) + " of " + std::to_string(in.event_count) +
                             " \u00B7 " + in.names);
  // ImGui adds its item spacing by itself, so the filler just makes up the difference: with a
  // spacing of 4 it is 2 high, and with 8 the max keeps it at 0 instead of going negative.
  ImGui::Dummy(ImVec2(0, std::max(0.0f, 6 - ImGui::GetStyle().ItemSpacing.y)));
  struct Arrow {
    std::string_view tooltip;
    bool up, octave;
    int move;
  };
  // Moves are counted in staff steps, so an octave is 7 and not the 12 of semitones; downward
  // moves are negative.
  static constexpr std::array<Arrow, 4> kArrows{{{"One step higher", true, false, 1},
                                                 {"One step lower", false, false, -1},
                                                 {"An octave higher", true, true, 7},
                                                 {"An octave lower", false, true, -7}}};
  for (std::size_t i = 0; i < kArrows.size(); ++i) {
    if (i > 0) ImGui::SameLine();
    const Arrow& a = kArrows[i];
    if (chrome::pitch_arrow_button(context, a.tooltip, in.head_selected, a.up, a.octave).clicked)
      out.pitch_move = a.move;
  }
  ImGui::Dummy(ImVec2(0, std::max(0.0f, 4 - ImGui::GetStyle().ItemSpacing.y)));
  struct Button {
    std::string_view label, tooltip;
    bool enabled;
  };
  // A label is also the action name that staff_tool_settings compares with, so renaming a button
  // means changing both places. "Later" adds one to the index rather than subtracting from the
  // count, which avoids an unsigned wrap at zero: with 4 events, index 3 gives 4 < 4 and the
  // button is disabled.
  const std::array<Button, 5> buttons{{
      {"Flip stem", "Turn the stem the other way: up or down", in.can_flip},
      {"Earlier", "Move it one place earlier", in.event_index > 0},
      {"Later", "Move it one place later", in.event_index + 1 < in.event_count},
      {"Delete", "Delete this note (Delete)", true},
      {"Done", "Close the card (Esc)", true},
  }};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (i > 0) ImGui::SameLine();
    if (chip(context, buttons[i].label, false, buttons[i].tooltip, buttons[i].enabled).clicked)
      out.action = std::string(buttons[i].label);
  }
  return out;
}

// Returns whether the staff was changed. Starting or stopping playback and closing the note card
// do not count as changes.
bool staff_tool_settings(app::AppState& state, toolkit::Context& context, const std::optional<std::string>& staff_id) {
  records::StaffToolState& s = app::record_of<records::ToolState>(state).staff;
  // Read before anything is drawn, because the floating cards line up with the left edge of the
  // strip and drawing moves the cursor.
  const ImVec2 top_left = ImGui::GetCursorScreenPos();
  ImGui::PushID("staff_tool_settings");
  (void)ui::choice_chip(context, "Staff", staff_id.has_value());
  ImGui::SameLine(0, 2 + 6);
  ImGui::SeparatorEx(ImGuiSeparatorFlags_Vertical);
  ImGui::SameLine(0, 6 + 2);
  // The strip can wrap over several rows. Grouping it makes the item rectangle read after EndGroup
  // cover them all, so its lower edge is the true bottom of the strip.
  ImGui::BeginGroup();
  const tools::StaffCardValues shown = tools::staff_card_values(state, staff_id);
  const tools::StaffCardPicks picks = staff_card(
      context, shown,
      staff_id ? std::optional(registry::sounding_view(state).staff_bar_sounds(*staff_id)) : std::nullopt);
  ImGui::EndGroup();
  const float bottom = ImGui::GetItemRectMax().y;
  ImGui::PopID();
  // Picks are applied after the strip is complete and against the same `shown` values it was drawn
  // from, so the state does not change halfway through drawing.
  bool changed = tools::apply_staff_card(state, shown, picks);
  if (picks.play && staff_id) registry::toggle_staff_sound(state, *staff_id);
  // Floating cards open 6 below the strip: a bottom edge at 140 puts them at 146.
  const base::Point at{top_left.x, bottom + 6};
  const bool staff_tool = tools::active_tool(state) == core::Tool::Staff;
  if (s.time_card_open) {
    bool set = false, close = false;
    chrome::floating_card(context, "##staff_time_card", at,
                          [&] { time_signature_card(context, s.time_card_text, set, close); });
    // Called on each frame the card is open, even with no click, so that Escape is noticed. The
    // early return keeps the note card from being drawn at the same spot.
    changed |= tools::apply_time_card(state, set, close, toolkit::key_pressed(context, toolkit::Key::Escape));
    return changed;
  }
  if (!staff_tool || !s.note_selection) return changed;
  const auto note = tools::selected_staff_note(state);
  if (!note) {
    // The bar or the note went (another member deleted it, or an undo).
    s.note_selection.reset();
    return changed;
  }
  const auto& [sel, bar] = *note;
  const core::StaffEvent& event = bar.events[sel.event_index];
  NoteCardInput in;
  in.event_index = sel.event_index;
  in.event_count = bar.events.size();
  // An event without heads is a rest and has no names to list, so the name lookup is made just for
  // events that have heads.
  in.names = event.heads.empty() ? std::string("Rest") : joined(core::staff_note_names(bar)[sel.event_index]);
  in.head_selected = sel.head_selected;
  // Rests and whole notes have no stem, so there is nothing to turn.
  in.can_flip = !event.heads.empty() && event.value != NoteValue::Whole;
  NoteCardOutput out;
  // The lambda fills `out` by reference while the card is drawn. The actions run afterwards, so
  // the bar is not edited while the card is still reading from it.
  chrome::floating_card(context, "##staff_note_card", at, [&] { out = staff_note_card(context, in); });
  if (out.pitch_move) changed |= tools::move_selected_staff_head(state, *out.pitch_move);
  if (out.action == "Flip stem") changed |= tools::flip_selected_staff_stem(state);
  if (out.action == "Earlier") changed |= tools::move_selected_staff_note(state, -1);
  if (out.action == "Later") changed |= tools::move_selected_staff_note(state, 1);
  if (out.action == "Delete") changed |= tools::delete_selected_staff_note(state);
  if (out.action == "Done") s.note_selection.reset();
  return changed;
}

// Handles the keys of the open note card and returns true just when a note was deleted. Escape
// closes the card and gives false, because dropping the selection does not alter the staff.
bool staff_note_card_keys(app::AppState& state, toolkit::Context& context) {
  auto& tools = app::record_of<records::ToolState>(state);
  auto& selection = tools.staff.note_selection;
  // While the time card is open the keys are left alone: staff_tool_settings still needs to see
  // Escape to close that card, and Backspace there edits text and must not delete a note.
  if (tools::active_tool(state) != core::Tool::Staff || !selection || tools.staff.time_card_open) return false;
  if (toolkit::consume_key_exact(context, {}, toolkit::Key::Escape)) {
    selection.reset();
    return false;
  }
  if (toolkit::consume_key_exact(context, {}, toolkit::Key::Delete) ||
      toolkit::consume_key_exact(context, {}, toolkit::Key::Backspace))
    return tools::delete_selected_staff_note(state);
  return false;
}

}  // namespace tolvarine::client::chrome
