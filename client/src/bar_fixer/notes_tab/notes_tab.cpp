/*
 * Lays out the notes tab of the bar fixer afresh each frame and reports what the user asked for.
 * notes_tab runs the sections from top to bottom; they read the session and view in PanelInputs
 * and write requests into BarFixerPanelActions, leaving the session itself unchanged. While the
 * bar is shown as printed, the repair palette, Apply Fix and the remove buttons are disabled, but
 * playback and Done still work. Order matters where two sections write the same request, since the
 * later one wins. Between frames the drawing code here keeps just the speed list's open flag and a
 * spare text buffer.
 */
#include "tolvarine/client/bar_fixer/notes_tab/notes_tab.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tolvarine/client/bar_fixer/add_note_rows.hpp"
#include "tolvarine/client/bar_fixer/inspector/bar_card.hpp"
#include "tolvarine/client/bar_fixer/inspector/widgets.hpp"
#include "tolvarine/client/bar_fixer/notes_tab/card_texts.hpp"
#include "tolvarine/client/bar_fixer/notes_tab/length_ring.hpp"
#include "tolvarine/client/bar_fixer/notes_tab/pitch_entry.hpp"
#include "tolvarine/client/chrome/buttons/repair_buttons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

namespace op = core::patch_operation;
using ui::PaletteRow;

constexpr char kViewTip[] =
    "Compare this bar as printed with what is marked on it, by sight and by sound. The O key flips between them.";
constexpr char kNoteTip[] = "It plays where it stands, for you only. The score itself does not change.";

using ui::space;

// Only 1 selects solfege; any other value falls back to letters.
core::NoteNames names_of(const BarFixerPanelView& view) {
  return view.note_names == 1 ? core::NoteNames::Solfege : core::NoteNames::Letters;
}

// This and sign_selected can both hold, for a note that carries a printed sign. repair_palette
// then offers the sign, length and pitch tools but leaves out heads and fingering.
bool note_selected(const core::BarFixerSession& s) {
  return s.selected_note && s.selected_note->note.kind != core::NoteRef::None && s.selected_note->has_head();
}

bool sign_selected(const core::BarFixerSession& s) {
  return s.selected_note && s.selected_note->accidental != core::kNoAccidental;
}

// The chips of a row wrap to the next line when the one to come would not
// fit beside the last.
void next_chip(bool first, std::string_view label) {
  if (first) return;
  ImGui::SameLine();
  // SameLine has to come first, because the space left is measured from the cursor. A label 30
  // wide needs 56, so with 50 left NewLine takes the chip to the next row.
  if (ImGui::GetContentRegionAvail().x < ui::text_extent(label, 12).x + 26) ImGui::NewLine();
}

// One chip of a palette row: its label, whether it stands for what was read,
// and the note tool's edit a click asks for.
struct PaletteChip {
  std::string label;
  bool read = false;
  BarFixerPanelActions::SelectionAction action;
};

// Goes on drawing after a click, since a chip skipped in this frame would vanish from the row. If
// several report a click, the last one wins.
std::optional<BarFixerPanelActions::SelectionAction> chip_row(toolkit::Context& context,
                                                              const std::vector<PaletteChip>& chips) {
  std::optional<BarFixerPanelActions::SelectionAction> out;
  for (std::size_t i = 0; i < chips.size(); ++i) {
    next_chip(i == 0, chips[i].label);
    if (panel_chip(context, chips[i].label, chips[i].read).clicked) out = chips[i].action;
  }
  return out;
}

constexpr std::uint8_t edit_kind(core::NoteEditKind kind) { return static_cast<std::uint8_t>(kind); }

// The signs the reader reads beside a note head, as the note tools write
// them (accidental kinds 0 to 4); the printed one is selected.
std::optional<BarFixerPanelActions::SelectionAction> sign_row(toolkit::Context& context,
                                                              const core::NoteTarget& target) {
  std::vector<PaletteChip> chips;
  for (const SignChoice& sign : kSignChoices)
    chips.push_back(
        {sign.label, target.accidental == sign.kind, {edit_kind(core::NoteEditKind::Accidental), sign.kind, 0}});
  return chip_row(context, chips);
}

// The head shapes, the one read (filled or hollow) selected; a chip asks for
// the head drawn in that shape.
std::optional<BarFixerPanelActions::SelectionAction> head_row(toolkit::Context& context,
                                                              const core::NoteTarget& target) {
  std::vector<PaletteChip> chips;
  // The first entry of kHeadChoices must be the filled head: hollow == 0 lights that chip, and any
  // other value lights the chips after it.
  for (const HeadChoice& head : kHeadChoices)
    chips.push_back({head.label,
                     (head.glyph == kHeadChoices[0].glyph) == (target.hollow == 0),
                     {edit_kind(core::NoteEditKind::NoteHead), head.glyph, 0}});
  return chip_row(context, chips);
}

// The fingers 1 to 5 in the music font's fingering digits; the digit of the
// fingering drafted for the note is selected.
std::optional<BarFixerPanelActions::SelectionAction> fingering_row(toolkit::Context& context,
                                                                   std::optional<std::uint8_t> current) {
  std::optional<BarFixerPanelActions::SelectionAction> out;
  bool first = true;
  for (const std::uint8_t digit : kFingeringChoices) {
    const std::string label = std::to_string(digit);
    next_chip(first, label);
    first = false;
    // The glyph is found by adding the digit to kFingeringGlyphs, so the font's digits must be
    // consecutive. An empty current equals no digit, which leaves all chips unlit.
    if (glyph_chip(context, label, kFingeringGlyphs + digit, current == digit).clicked)
      out = BarFixerPanelActions::SelectionAction{edit_kind(core::NoteEditKind::Fingering), digit, 0};
  }
  return out;
}

// The digit of the fingering the note's draft places, if it places one.
std::optional<std::uint8_t> drafted_fingering(const core::BarFixerSession& s) {
  if (!s.draft_patch) return std::nullopt;
  // get_if yields null when the draft places some other kind of glyph, and that counts as no
  // fingering.
  const auto* digit = std::get_if<core::glyph_type::FingeringDigit>(&s.draft_patch->glyph_type);
  return digit ? std::optional<std::uint8_t>(digit->digit) : std::nullopt;
}

void callout(toolkit::Context& context, std::string_view text) {
  constexpr float kPad = 6;
  // Kept at 1 or more so that a panel with no room left still gives the widget a positive width.
  const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
  const toolkit::Point extent = ui::text_extent(text, 11);
  const ui::Response r = ui::add_widget("partly read", {width, extent.y + 2 * kPad}, ui::Sense::Hover);
  // The widget is added before this test, so the callout takes up its space in the layout even
  // when it isn't painted.
  if (!r.visible || !ui::painter_visible()) return;
  context.paint({toolkit::RectShape{
      r.rect, {6, 6, 6, 6}, ui::faded(toolkit::rgb(254, 243, 199)), {1, ui::faded(toolkit::rgb(180, 83, 9))}}});
  context.paint({toolkit::TextShape{
      {r.rect.left + kPad, r.rect.top + kPad}, std::string(text), 11, ui::faded(toolkit::rgb(120, 53, 15))}});
}

// Without a badge both chips are disabled and neither is lit, and the second falls back to a stock
// label. A click only requests a view, 1 for printed and 0 for marked; the lit chip follows
// comparing_printed.
void view_mode_row(toolkit::Context& context, const PanelInputs& in, BarFixerPanelActions& out) {
  const bool enabled = in.view.bar_badge.has_value();
  const bool printed = in.session.comparing_printed;
  ImGui::BeginDisabled(!enabled);
  const ui::Response original = panel_chip(context, "Original", enabled && printed);
  ui::hover_text(context, original, kViewTip);
  if (original.clicked) out.view_mode = 1;
  ImGui::SameLine();
  const ui::Response marked = panel_chip(context, in.view.bar_badge.value_or("Your changes"), enabled && !printed);
  ui::hover_text(context, marked, kViewTip);
  if (marked.clicked) out.view_mode = 0;
  ImGui::EndDisabled();
}

// The bar and the note are handled independently, so both can show lines at once. For the bar, 1
// offers to confirm it and 3 offers to take that back; for the note, 2 and 3 do the same. Other
// values draw nothing.
void review_lines(toolkit::Context& context, const PanelInputs& in, BarFixerPanelActions& out) {
  const BarFixerPanelView& v = in.view;
  if (v.bar_review == 1) {
    space(4);
    const WholeBarRequests whole = whole_bar_confirm(context, v.same_issue_text, in.session.offer_same_issue);
    if (whole.confirm) out.confirm_bar = true;
    if (whole.same_issue) out.same_issue = whole.same_issue;
  } else if (v.bar_review == 3) {
    space(4);
    muted_text(context, "You said this bar is correct.");
    if (v.same_issue_summary_text) muted_text(context, *v.same_issue_summary_text);
    if (panel_button(context, "Mark it in doubt again").clicked) out.unconfirm_bar = true;
  }
  if (v.note_review == 2) {
    space(4);
    muted_text(context, "This note is not heard yet. We read it as " +
                            key_spelled_note_name(v.note_midi, names_of(v), true, v.key_spelling) +
                            ": if that is right, say so and it plays.");
    const ui::Response confirm = panel_chip(context, "This note is correct", false);
    ui::hover_text(context, confirm, kNoteTip);
    if (confirm.clicked) out.confirm_note = true;
  } else if (v.note_review == 3) {
    space(4);
    muted_text(context, "You said this note is correct, so it plays.");
    if (panel_button(context, "Leave it out again").clicked) out.unconfirm_note = true;
  }
}

// The sign, note and add-a-note sections; disabled while the bar as
// printed is shown.
void repair_palette(toolkit::Context& context, const PanelInputs& in, bool editable, bool has_edits,
                    BarFixerPanelActions& out) {
  const core::BarFixerSession& s = in.session;
  const BarFixerPanelView& v = in.view;
  // Gives the widgets below their own ID scope, so a label used elsewhere in the panel doesn't
  // clash with one here. It must be matched by the PopID at the end, as BeginDisabled is by
  // EndDisabled.
  ImGui::PushID("child");
  ImGui::BeginDisabled(!editable);
  muted_text(context, palette_hint(s, v));
  if (note_selected(s) || sign_selected(s)) {
    space(4);
    accent_heading(context, "Sign");
    if (const auto sign = sign_row(context, *s.selected_note)) out.selection_action = sign;
    // Head shapes are offered only when the selection has no sign. A click here replaces the sign
    // row's request from the same frame.
    if (!sign_selected(s))
      if (const auto head = head_row(context, *s.selected_note)) out.selection_action = head;
  }
  if (note_selected(s) && !sign_selected(s)) {
    space(4);
    accent_heading(context, "Fingering");
    if (const auto fingering = fingering_row(context, drafted_fingering(s))) out.selection_action = fingering;
  }
  if (note_selected(s)) {
    space(4);
    accent_heading(context, "Note");
    // The slot is limited to 5, the last of the ring's six, before it is narrowed to eight bits.
    // Done the other way round, 256 would turn into slot 0 instead of 5.
    const NoteLength current{v.note_length_known,
                             static_cast<std::uint8_t>(std::min<std::uint32_t>(v.note_length_slot, 5)),
                             v.note_length_dotted};
    if (auto length = length_ring(context, current, "Length")) out.note_length = length;
    // Stands in when the caller supplies no text buffer. It is static because the field is rebuilt
    // each frame and typed text would otherwise be lost.
    static std::string spare;
    if (auto typed = pitch_entry(context, v.selected_note_label, v.selected_note_length_text,
                                 in.pitch_text ? *in.pitch_text : spare))
      out.typed_pitch = std::move(typed);
    // The step buttons also appear in the branch below when nothing with a head is selected but
    // edits exist, so a pending edit can still be moved.
    if (const auto step = step_buttons(context)) out.step_change = step;
  } else if (has_edits) {
    space(4);
    accent_heading(context, "Note");
    if (const auto step = step_buttons(context)) out.step_change = step;
  }
  space(4);
  accent_heading(context, "Add a note");
  const NoteValueClicks notes = note_value_buttons(context, s);
  if (notes.value) out.chosen_note_value = notes.value;
  if (notes.dotted) out.dotted_clicked = true;
  if (const auto rest = rest_value_buttons(context, s)) out.chosen_rest_value = rest;
  const SlurClicks slur = slur_buttons(context, s);
  if (slur.slur) out.slur_clicked = true;
  if (slur.flip) out.flip_clicked = true;
  if (s.placing_notes) muted_text(context, "Click on the staff where it goes.");
  // The slur tool takes two clicks: step 0 waits for the first note and step 1 for the second.
  if (s.slur_tool && s.slur_tool->step == 0) muted_text(context, "Click the note it starts from.");
  if (s.slur_tool && s.slur_tool->step == 1) muted_text(context, "Now click the note it goes to.");
  ImGui::EndDisabled();
  ImGui::PopID();
}

void speed_row(toolkit::Context& context, const PanelInputs& in, BarFixerPanelActions& out) {
  const BarFixerPanelView& v = in.view;
  // Storage and ID are both taken before the list's own Begin. Inside that window the same calls
  // would refer to the list instead of the panel, and the flag would be saved in another place.
  ImGuiStorage* storage = ImGui::GetStateStorage();
  const ImGuiID open_id = ImGui::GetID(kSpeedPopup);
  bool open = storage->GetBool(open_id, false);
  const ui::Response chip = panel_chip(context, speed_label(v.speed) + " \u23F7", false);
  // Toggled before the list is drawn, so the list opens or closes in the same frame as the click.
  if (chip.clicked) open = !open;
  ImGui::SameLine();
  if (panel_chip(context, v.note_names == 1 ? "Do Re Mi" : "ABCD", false).clicked) out.toggle_note_names = true;
  if (open) {
    // Position and size apply to the next Begin, so they are set just ahead of it. The list hangs
    // from the chip's bottom left corner at the chip's width, and a height of 0 lets it fit its
    // rows.
    ImGui::SetNextWindowPos({chip.rect.left, chip.rect.bottom});
    ImGui::SetNextWindowSize({chip.rect.width(), 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 2});
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                                       ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_AlwaysAutoResize;
    bool list_hovered = false;
    if (ImGui::Begin(kSpeedPopup, nullptr, flags)) {
      // Raised in every frame the list is drawn, because a click on the panel would otherwise
      // bring the panel in front of it.
      ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
      for (const float speed : kBarSpeeds)
        if (panel_chip(context, speed_label(speed), speed == v.speed).clicked) {
          out.speed = speed;
          open = false;
          context.request_repaint();
        }
      // Has to be asked between Begin and End, where the list is the current window. The closing
      // test below also spares the chip, or the release that opens the list would close it at
      // once.
      list_hovered = ImGui::IsWindowHovered();
    }
    // ImGui needs End after Begin even when Begin returns false.
    ImGui::End();
    ImGui::PopStyleVar();
    // A click anywhere else closes the list.
    if (open && !chip.clicked && !chip.hovered && !list_hovered && ImGui::IsMouseReleased(ImGuiMouseButton_Left))
      open = false;
  }
  storage->SetBool(open_id, open);
}

void playback_bar(toolkit::Context& context, const BarFixerPanelView& v) {
  const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
  const ui::Response track = ui::add_widget("bar_fixer_playback", {width, 4}, ui::Sense::Hover);
  if (track.visible && ui::painter_visible()) {
    context.paint(
        {toolkit::RectShape{track.rect, {2, 2, 2, 2}, ui::faded(ui::palette(context, PaletteRow::Border)), {}}});
    // At position 3 of length 12 the fill is 0.25, so a track 200 wide is coloured over its first
    // 50.
    const float fill = playback_fill(v.playback_position, v.playback_length);
    if (fill > 0) {
      toolkit::Rect done = track.rect;
      done.right = done.left + fill * track.rect.width();
      context.paint({toolkit::RectShape{done, {2, 2, 2, 2}, ui::faded(ui::palette(context, PaletteRow::Accent)), {}}});
    }
  }
  muted_text(context, playback_time_text(v.playback_position, v.playback_length));
}

void fix_row(toolkit::Context& context, const PanelInputs& in, bool editable, BarFixerPanelActions& out) {
  // Apply needs both the editable view and a draft. Done stands outside the disabled block and
  // only asks to close, without applying the draft.
  ImGui::BeginDisabled(!(editable && in.session.draft_patch));
  if (prominent_button(context, "Apply Fix").clicked) out.apply_fix = true;
  ImGui::EndDisabled();
  ImGui::SameLine();
  if (panel_button(context, "Done").clicked) out.close = true;
}

void fixed_rows(toolkit::Context& context, const PanelInputs& in, bool editable, BarFixerPanelActions& out) {
  // The right edge is measured once, before any row moves the cursor, so the remove buttons line
  // up in one column.
  const float right = ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x;
  for (const core::ScorePatch& p : in.view.fixed_patches) {
    // The patch id keeps the rows' buttons apart, as they would otherwise share one ImGui ID. Two
    // patches with the same id would clash.
    ImGui::PushID(p.patch_id.c_str());
    ui::text_label(context, fixed_patch_label(p, names_of(in.view)), 12, ui::palette(context, PaletteRow::MutedText));
    ImGui::SameLine();
    // Leaves 20 at the right edge for the button. After a long label the cursor is already further
    // along, and max keeps the button from sliding back over the text.
    ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), right - 20));
    if (auto id = change_remove_button(context, editable, p.patch_id)) out.remove_patch = std::move(id);
    ImGui::PopID();
  }
}

}  // namespace

// The first match wins, so a pending new note, rest or slur is described ahead of whatever is
// selected. A draft of another kind falls through to the selection's own hint.
std::string palette_hint(const core::BarFixerSession& s, const BarFixerPanelView& v) {
  // The empty test must come first, because back() on an empty list is undefined.
  if (!s.edits.empty() && !s.edits.back().rest && s.draft_patch)
    if (const auto* note = std::get_if<op::InsertNote>(&s.draft_patch->operation))
      return "A new note: " + midi_note_name(note->midi, names_of(v), true);
  if (!s.edits.empty() && s.edits.back().rest) return "A new rest: it takes its time and sounds nothing.";
  if (s.draft_patch && std::holds_alternative<op::InsertSlur>(s.draft_patch->operation))
    return "A new slur: violin and guitar play its notes as one line.";
  // Has to stay above the lines that follow, which read selected_note without testing it.
  if (!s.selected_note) return "Click a note or a sign in this bar to fix it.";
  if (s.selected_note->accidental != core::kNoAccidental) return "A printed sign: pick what should stand there.";
  if (v.note_review == 1 || v.note_review == 2)
    return "We could not read this note, so it is not heard. To hear it, pick a length below and click on it.";
  return "A note: pick a sign for it, or change the note.";
}

float playback_fill(float position, float length) {
  // Turns away zero, negative and NaN lengths in one test.
  if (!(length > 0)) return 0;
  const float f = position / length;
  // clamp would let NaN through, so anything not finite becomes 0. Position 15 of length 10 gives
  // 1, and a negative position gives 0.
  return std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
}

void notes_tab(toolkit::Context& context, const PanelInputs& in, BarFixerPanelActions& out) {
  const BarFixerPanelView& v = in.view;
  const core::BarFixerSession& s = in.session;
  const bool editable = !s.comparing_printed;
  const bool has_edits = !s.edits.empty();
  // repair_palette runs later in the same frame and overwrites this request if one of its chips is
  // clicked.
  if (bar_card_header(context, s)) out.selection_action = BarFixerPanelActions::SelectionAction{3, 0, 0};
  if (v.doubt_reason) muted_text(context, "The reader could not verify this bar: " + *v.doubt_reason);
  if (v.partly_read_notice) {
    space(2);
    callout(context, *v.partly_read_notice);
  }
  if (v.nothing_read)
    muted_text(context, "Nothing of this bar could be read, so only notes you add to it will be heard.");
  // The warning about timing goes away once the user has said the bar is correct, which is
  // bar_review 3.
  if (v.timing_from_lengths && v.bar_review != 3)
    muted_text(context,
               "Its notes are taken from the page and their timing from their written lengths, so listen before you "
               "trust it.");
  space(4);
  view_mode_row(context, in, out);
  review_lines(context, in, out);
  // These two style values hold for everything down to PopStyleVar(2), the speed list included. A
  // return added in between would leave them on ImGui's stack.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {5, 5});
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {8, 2});
  repair_palette(context, in, editable, has_edits, out);
  space(8);
  accent_heading(context, "Hear it in context");
  space(3);
  // The bar plays in either view: what sounds follows what is shown.
  const TransportRequests transport = bar_transport_row(context, in.session, v.bar_playing);
  if (transport.play_bar) out.play_bar = true;
  if (transport.play_note) out.play_note = true;
  speed_row(context, in, out);
  space(4);
  playback_bar(context, v);
  space(10);
  fix_row(context, in, editable, out);
  // The message gets the remaining width as its limit, never less than 1.
  if (s.status_message) {
    space(6);
    ui::text_label(context, *s.status_message, 12, ui::palette(context, PaletteRow::BodyText),
                   std::max(ImGui::GetContentRegionAvail().x, 1.0f));
  }
  if (!v.fixed_patches.empty()) {
    space(8);
    accent_heading(context, "Fixed in this bar");
    space(3);
    fixed_rows(context, in, editable, out);
  }
  ImGui::PopStyleVar(2);
}

}  // namespace tolvarine::client::bar_fixer
