/*
 * Shows the rhythm editor in a popup beside the ruler and turns clicks into at most one edit a
 * frame. rhythm_editor_stage finds the ruler and its rectangle, show_rhythm_ruler_popup places the
 * window, and rhythm_editor fills it from the notes of the rail being written. The drawing
 * functions share one optional edit, which a click fills in; they leave the rhythm itself alone.
 * The stage acts on that edit once the popup has been drawn.
 */
#include "tolvarine/client/ruler_playback/rhythm_editor.hpp"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/chrome/tool_settings/widgets.hpp"
#include "tolvarine/client/paint/ink_text.hpp"
#include "tolvarine/client/paint/metric_ruler.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/ruler_playback/click_track.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/ranges/range_records.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/rhythm/rhythm.hpp"

namespace tolvarine::client::ruler_playback {
namespace {

using Kind = core::RhythmEdit::Kind;
using paint::Align;

constexpr float kGap = 4;

// Converts a style colour for shapes painted by hand. Adding 0.5 rounds to the nearest byte, so
// 0.5 becomes 128. The style's Alpha is multiplied in because BeginDisabled lowers it, and painted
// shapes would otherwise not fade along with ImGui's own widgets.
toolkit::Color style_color(ImGuiCol col) {
  const ImVec4 c = ImGui::GetStyleColorVec4(col);
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return toolkit::premultiplied(byte(c.x), byte(c.y), byte(c.z), byte(c.w * ImGui::GetStyle().Alpha));
}

toolkit::Color weak_text(toolkit::Context& context) { return ui::palette(context, ui::PaletteRow::MutedText); }

bool chip(toolkit::Context& context, chrome::PageRow& row, std::string_view label, bool selected, bool enabled,
          std::string_view tooltip) {
  row.next();
  return chrome::small_chip_button(context, label, selected, enabled, tooltip).clicked;
}

// Changes `bottom` as soon as a rail is clicked. The caller reads the rail's notes afterwards, so
// the rest of the popup already shows the new rail in the same frame.
void rhythm_editor_header(toolkit::Context& context, bool& bottom, std::optional<core::RhythmEdit>& chosen) {
  chrome::PageRow row;
  row.next();
  chrome::caption_label(context, "Rhythm");
  if (chip(context, row, "Top", !bottom, true, "Write the top rail")) bottom = false;
  if (chip(context, row, "Bottom", bottom, true, "Write the bottom rail — the beat until you change it")) bottom = true;
  row.space(24);
  if (chip(context, row, "Done", false, true,
           "Close the editor — the metronome keeps playing. Choose Custom again to reopen it."))
    chosen = core::RhythmEdit{Kind::Done, {}};
}

// With no notes in the measure, "Remove last" and "Clear" are disabled, since there is nothing for
// them to take away.
void rhythm_editor_mode_row(toolkit::Context& context, bool& rests, bool has_notes,
                            std::optional<core::RhythmEdit>& chosen) {
  chrome::PageRow row;
  if (chip(context, row, "Note", !rests, true, "Place notes")) rests = false;
  if (chip(context, row, "Rest", rests, true, "Place rests")) rests = true;
  row.space(8);
  if (chip(context, row, "Remove last", false, has_notes, "Take back the last value"))
    chosen = core::RhythmEdit{Kind::RemoveLast, {}};
  if (chip(context, row, "Clear", false, has_notes, "Empty the measure")) chosen = core::RhythmEdit{Kind::Clear, {}};
}

// One form of the palette: a 30 by 34 cell in a standard button's frame
// with the form's glyph, and a tuplet's number at its top left.
bool palette_note_button(toolkit::Context& context, const core::RhythmNote& form, bool enabled) {
  // The key holds everything that tells two forms apart, the rest flag included, so that a note
  // and a rest of the same value are separate widgets.
  const std::string key = "rhythm_form_" + std::to_string(static_cast<int>(form.value)) + "_" +
                          std::to_string(form.dotted) + "_" + std::to_string(static_cast<int>(form.tuplet)) + "_" +
                          std::to_string(form.rest);
  if (!enabled) ImGui::BeginDisabled();
  // A disabled cell still senses hovering, which lets its tooltip name the form.
  const ui::Response r = ui::add_widget(key, {30, 34}, enabled ? ui::Sense::Click : ui::Sense::Hover);
  if (r.visible) {
    // Pressed is tested before hovered, because a pointer holding the cell down is normally over
    // it too.
    const ImGuiCol frame = !enabled    ? ImGuiCol_Button
                           : r.pressed ? ImGuiCol_ButtonActive
                           : r.hovered ? ImGuiCol_ButtonHovered
                                       : ImGuiCol_Button;
    const ImGuiStyle& style = ImGui::GetStyle();
    const toolkit::Stroke stroke{style.FrameBorderSize, style_color(ImGuiCol_Border)};
    const float rounding = style.FrameRounding;
    context.paint({toolkit::RectShape{r.rect, {rounding, rounding, rounding, rounding}, style_color(frame), stroke}});
    const toolkit::Color ink = style_color(enabled ? ImGuiCol_Text : ImGuiCol_TextDisabled);
    // A ratio number of 0 means the form has no tuplet figure to draw. Otherwise the glyph moves 3
    // points right to make room for the figure at the top left.
    const std::uint8_t number = core::tuplet_ratio(form.tuplet).number;
    const float shift = number != 0 ? 3 : 0;
    paint::text_ink_anchored(context, ImGui::GetWindowDrawList(), (r.rect.left + r.rect.right) / 2 + shift,
                             (r.rect.top + r.rect.bottom) / 2, paint::InkAnchor{Align::Center, Align::Center},
                             core::rhythm_note_glyph(form), {20, "smufl"}, ink);
    if (number != 0)
      context.paint({toolkit::TextShape{{r.rect.left + 4, r.rect.top + 2}, std::to_string(number), 9, ink}});
  }
  if (!enabled) ImGui::EndDisabled();
  ui::hover_text(context, r, core::rhythm_note_words(form));
  return enabled && r.clicked;
}

// Draws one labelled line of the palette. Forms that are not in `allowed` stay in place but are
// disabled, so cells do not move about as the measure fills; the label turns weak when none of the
// group's forms can be placed.
void palette_group_row(toolkit::Context& context, core::PaletteGroup group, const std::vector<core::RhythmNote>& forms,
                       const std::vector<core::RhythmNote>& allowed, bool rests,
                       std::optional<core::RhythmEdit>& chosen) {
  bool any = false;
  // Each form is a copy given the current rest flag. The entries of `allowed` were asked for with
  // the same flag, and comparing without setting it could miss them in rest mode.
  for (core::RhythmNote form : forms) {
    form.rest = rests;
    any = any || std::find(allowed.begin(), allowed.end(), form) != allowed.end();
  }
  ImGui::BeginGroup();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // Reserves a label column as wide in each group and as high as a cell, so the cells line up from
  // group to group and y + 17 is the middle of the line.
  ImGui::Dummy(ImVec2(74, 34));
  const std::string_view label = core::palette_group_label(group);
  const toolkit::Color colour = any ? ui::palette(context, ui::PaletteRow::BodyText) : weak_text(context);
  paint::text_ink_anchored(context, ImGui::GetWindowDrawList(), at.x, at.y + 17,
                           paint::InkAnchor{Align::Min, Align::Center}, label, {10, {}}, colour);
  for (core::RhythmNote form : forms) {
    form.rest = rests;
    ImGui::SameLine(0, kGap);
    if (palette_note_button(context, form, std::find(allowed.begin(), allowed.end(), form) != allowed.end()))
      chosen = core::RhythmEdit{Kind::Place, form};
  }
  ImGui::EndGroup();
}

}  // namespace

// The order matters: the header may switch the rail before its notes are read, and the mode row
// may switch between notes and rests before the placeable forms are worked out. Swapping these
// would show one frame of the palette for the old choice.
std::optional<core::RhythmEdit> rhythm_editor(toolkit::Context& context, const core::MetricRulerConfig& config,
                                              const core::CustomRhythm& rhythm, bool& bottom, bool& rests) {
  std::optional<core::RhythmEdit> chosen;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(kGap, kGap));
  rhythm_editor_header(context, bottom, chosen);
  const std::vector<core::RhythmNote> notes = core::rail_notes(rhythm, config, bottom);
  ui::text_label(context, core::remaining_label(config, notes), 11, ui::palette(context, ui::PaletteRow::BodyText));
  ui::text_label(context, "Click between two notes on the ruler to join or split their beam", 10, weak_text(context));
  rhythm_editor_mode_row(context, rests, !notes.empty(), chosen);
  // One flat list over all groups, so that a palette line can look up its forms without matching
  // groups.
  std::vector<core::RhythmNote> allowed;
  for (const auto& [group, forms] : core::placeable_notes(config, notes, rests))
    allowed.insert(allowed.end(), forms.begin(), forms.end());
  for (const auto& [group, forms] : core::rhythm_palette(config))
    palette_group_row(context, group, forms, allowed, rests, chosen);
  ImGui::PopStyleVar();
  return chosen;
}

std::optional<core::RhythmEdit> show_rhythm_ruler_popup(toolkit::Context& context, base::Rect ruler,
                                                        const core::MetricRulerConfig& config,
                                                        const core::CustomRhythm& rhythm, bool& bottom, bool& rests) {
  context.make_current();
  const float screen_top = context.input().screen.top;
  // Above the ruler only if there are more than 260 points of room. The pivot then hangs the
  // window by its bottom edge, so its height need not be known: with the screen's top at 0, a
  // ruler at 400 puts that edge at 390. A ruler from 200 to 240 puts the window's top edge at 250
  // instead.
  const bool above = ruler.top - screen_top > 260;
  ImGui::SetNextWindowPos(ImVec2(ruler.left, above ? ruler.top - 10 : ruler.bottom + 10), ImGuiCond_Always,
                          ImVec2(0, above ? 1.0f : 0.0f));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(kGap, kGap));
  // The result of Begin is not needed, as End has to follow in either case. NoFocusOnAppearing
  // leaves the keyboard focus where it was when the popup comes up.
  ImGui::Begin("rhythm_ruler_popup", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoFocusOnAppearing);
  std::optional<core::RhythmEdit> chosen = rhythm_editor(context, config, rhythm, bottom, rests);
  ImGui::End();
  ImGui::PopStyleVar();
  return chosen;
}

void rhythm_editor_stage(app::AppState& state, toolkit::Context& context) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  if (tools::editing_locked(state) || !document.markup_doc || document.page_sizes.empty()) return;
  if (!ruler_playback::ruler_in_hand(state)) return;
  const auto ruler = tools::rhythm_editor_ruler(state);
  if (!ruler) return;
  const auto it = document.markup.metric_rulers.find(ruler->first);
  if (it == document.markup.metric_rulers.end()) return;
  // The painter publishes the ruler's rectangle for the editor's ruler.
  app::record_of<records::PaintState>(state).rhythm_editor_ruler_id = ruler->first;
  // The id set above stays in place even when there is no rectangle yet, so that one can be found
  // on a later frame.
  const std::optional<base::Rect> rect = paint::rhythm_editor_anchor(context);
  if (!rect) return;
  ruler_playback::RulerPlaybackRecord& r = app::record_of<ruler_playback::RulerPlaybackRecord>(state);
  // The rail and the note or rest mode are passed by reference into the record, which is how the
  // choice lasts from one frame to the next.
  const auto edit = show_rhythm_ruler_popup(context, *rect, it->second.config, ruler->second, r.editor_bottom,
                                            r.editor_rests);
  if (!edit) return;
  // Done only closes the editor and does not pass through apply_rhythm_edit. For the other kinds a
  // repaint is requested only when the edit was taken.
  if (edit->kind == core::RhythmEdit::Kind::Done) {
    ruler_playback::close_rhythm_editor(state);
  } else if (ruler_playback::apply_rhythm_edit(state, *edit)) {
    context.request_repaint();
  }
}

}  // namespace tolvarine::client::ruler_playback
