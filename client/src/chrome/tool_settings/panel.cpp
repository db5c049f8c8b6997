/*
 * Draws the floating settings panel on the board and chooses its content. The outer call checks
 * whether the panel is wanted, places the window and runs the body, which takes a registered page
 * first, then the section for the selected item, then the page of the active tool. Customizing
 * returns false when it did not handle the item, which hands over to the tool page; the tool
 * page's result instead reports a change. Changes come back through these results and through the
 * shared panel state, and a change also brings the label of the barre in question up to date.
 */
#include "tolvarine/client/chrome/tool_settings/panel.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <string>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/board_scroll.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/chord_settings.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/fingerboard.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/fretboard.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/keyboard.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/masking_tape.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/metric_ruler.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/piano.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/staff_settings.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/stamps.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/strokes.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/text.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/violin.hpp"
#include "tolvarine/client/chrome/tool_settings/recent_notations.hpp"
#include "tolvarine/client/chrome/tool_settings/restyle.hpp"
#include "tolvarine/client/chrome/tool_settings/settings_row.hpp"
#include "tolvarine/client/chrome/tool_settings/widgets.hpp"
#include "tolvarine/client/records/remembered_styles.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/stamps/notation.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/client/ui/cards/shapes.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/core/markup/dials.hpp"
#include "tolvarine/core/markup/notation_symbols.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::MarkupVariant;
using core::RecordKind;
using core::Tool;

// The tools this panel knows. A tool without a row gets no built-in page and counts as plain in
// tool_settings_panel_shown. An empty title means that no heading is drawn from the table: the
// hairpin and violin sections, for example, draw their own, because its look depends on whether an
// item is selected.
constexpr std::array<ToolSectionRow, 40> kSections{{
    {Tool::None, "✋ Navigation Mode", true, false},
    {Tool::Pen, "✏ Pen Tool", false, true},
    {Tool::Highlighter, "✒ Highlighter Tool", false, true},
    {Tool::Eraser, "✂ Eraser Tool", false, false},
    {Tool::Text, "T Text Tool", false, true},
    {Tool::Barre, "β Barre Tool", false, true},
    {Tool::Comment, "💬 Comment Tool", false, true},
    {Tool::Mover, "↖ Select & Move", false, false},
    {Tool::Audio, "🔊 Voice Note Tool", false, true},
    {Tool::ZelkStamp, "🎸 ZELK Stamp Tool", false, true},
    {Tool::LhStamp, "🎸 LH Fingering Tool", false, true},
    {Tool::StringStamp, "🎸 String Stamp Tool", false, true},
    {Tool::Ligado, "~ Ligado Tool", false, true},
    {Tool::VoiceHighlighter, "♪ Voice Highlighter", false, true},
    {Tool::FretboardDiagram, "🎸 Fretboard Diagram", false, true},
    {Tool::NotationStamp, "𝄐 Notation Tool", false, true},
    {Tool::MetricRuler, "♩ Metric Ruler", false, true},
    {Tool::MaskingTape, "", false, false},
    {Tool::Chords, "", false, false},
    {Tool::Staff, "", false, false},
    {Tool::BarFixer, "", false, false},
    {Tool::MagicPen, "", false, false},
    {Tool::PianoSubstitutionGuide, "", false, false},
    {Tool::PianoPedalLine, "", false, false},
    {Tool::HandDistributionGuide, "", false, false},
    {Tool::PianoFingeringStamp, "", false, false},
    {Tool::PianoPedalStamp, "", false, false},
    {Tool::PianoTouchStamp, "", false, false},
    {Tool::PianoHarmonicVoicing, "", false, false},
    {Tool::HairpinGuide, "", false, false},
    {Tool::ShiftGuide, "", false, false},
    {Tool::BowDivisionRuler, "", false, false},
    {Tool::BowStamp, "", false, false},
    {Tool::ViolinPositionStamp, "", false, false},
    {Tool::ViolinStringStamp, "", false, false},
    {Tool::ViolinArticulationStamp, "", false, false},
    {Tool::ViolinHarmonic, "", false, false},
    {Tool::ViolinFingerboardDiagram, "", false, false},
    {Tool::PianoKeyboardDiagram, "", false, false},
    {Tool::PassageAudition, "", false, false},
}};

// The title parts of the stamps by their index.
constexpr std::array<std::string_view, 5> kRightFingers{"p", "i", "m", "a", "X"};
// Indexed by the stored value and not by the finger shown: value 0 reads "1" and value 4 reads
// "0".
constexpr std::array<std::string_view, 5> kLeftFingers{"1", "2", "3", "4", "0"};
// The index is one less than the string's number, so 0 reads "1" and 5 reads "6"; 6 reads "X".
constexpr std::array<std::string_view, 7> kStrings{"1", "2", "3", "4", "5", "6", "X"};
constexpr std::array<std::string_view, 3> kSigns{"♯", "♭", "♮"};

// The chip serves as a heading here, so its click is ignored. `active` is true for the heading of
// a selected item and false for that of a tool.
void header(toolkit::Context& context, std::string_view text, bool active, bool divider,
            toolkit::Color border = kChipBorder) {
  (void)toolbar_chip(context, text, border, active);
  if (divider) section_divider(context);
}

// The title part of a stamp: the symbol a small index names.
template <std::size_t N>
std::string_view title_part(const std::array<std::string_view, N>& parts, auto value) {
  // An index past the end gives "X" and does not read outside the array. With the three signs,
  // value 2 gives "♮" and value 3 gives "X". A negative value turns into a very large index and
  // ends the same way.
  const auto i = static_cast<std::size_t>(value);
  return i < N ? parts[i] : std::string_view("X");
}

// A section drawn here: its record, the selected look of its heading and
// its page; false when the record is gone.
template <class T, class Title, class Page>
bool record_section(app::AppState& state, toolkit::Context& context, const core::MarkupKind& selection, Title&& title,
                    Page&& page) {
  // Looked up before anything is drawn. If it fails, no heading is left behind and the body can
  // still draw the tool's page in the same frame.
  std::optional<T> record = selected_record<T>(state, selection);
  if (!record) return false;
  // The title reads the record by reference and has to come before the page, which receives it by
  // move.
  header(context, title(*record), true, true);
  page(std::move(*record));
  return true;
}

// Written apart from record_section because under the notation tool a row of recent symbols comes
// between the heading and the page. With the mover that row is left out and the page follows the
// heading directly.
bool notation_section(app::AppState& state, toolkit::Context& context, ToolPanelState& panel, Tool tool,
                      const core::MarkupKind& selection) {
  std::optional<core::NotationStampData> stamp = selected_record<core::NotationStampData>(state, selection);
  if (!stamp) return false;
  header(context, core::notation_settings_title(stamp->symbol), true, true);
  if (tool == Tool::NotationStamp) {
    const std::vector<core::NotationSymbol> recent = recent_notations(state);
    std::optional<core::NotationSymbol> chosen;
    {
      // The inner block ends the row object before the choice is applied or the divider drawn, and
      // `chosen` carries the click out of it.
      PageRow row;
      row.next();
      caption_label(context, "Recent");
      row.next();
      chosen = recent_notation_row(context, recent, tools::held_notation(state));
    }
    if (chosen) {
      // Has to be read before the choice is applied, because that call may change the held symbol.
      // A click on the symbol already held counts as letting go of it.
      const bool releasing = tools::held_notation(state) == chosen;
      apply_recent_notation_choice(state, *chosen);
      // When a new symbol is now held, the selection is dropped, so the next frame shows the
      // tool's page and not this stamp's. It stays when the click released the symbol, or when the
      // choice did not lead to holding it.
      if (!releasing && tools::held_notation(state) == chosen)
        app::record_of<records::ToolState>(state).selection.reset();
      // Leaves without the stamp's page for this frame, since the selection it would edit may just
      // have been cleared. True still tells the body that the heading was drawn here, so it adds
      // no second page.
      return true;
    }
    section_divider(context);
  }
  selected_stamp_settings_page(state, context, std::move(*stamp), panel.changed);
  return true;
}

// A page that is one hint: wrapped where the panel may reach (`right`), in
// a row as tall as the other pages' rows, and kept off the card's right
// edge by the same margin.
void panel_hint(toolkit::Context& context, std::string_view text, float right) {
  constexpr float kText = 12;
  // Half of what a framed row is taller than the text, and at least 2. With a frame height of 26
  // this is (26 - 12) / 2 = 7.
  const float margin = std::max((ImGui::GetFrameHeight() - kText) / 2, 2.0f);
  // ImGui adds its item spacing between the spacer and the text, so that part is taken off. With
  // the margin of 7 and the body's spacing of 4 the spacer is 3 high; a spacing wider than the
  // margin gives 0.
  const float gap = std::max(margin - ImGui::GetStyle().ItemSpacing.y, 0.0f);
  ImGui::Dummy(ImVec2(0, gap));
  ImGui::BeginGroup();
  // The wrap width is measured from the present cursor to `right`, less the card's padding and the
  // margin. The floor of 160 keeps the text from wrapping into a thin column when little room is
  // left, even if it then passes `right`.
  hint_label(context, text, std::max(right - kToolSettingsPaddingX - margin - ImGui::GetCursorScreenPos().x, 160.0f));
  ImGui::SameLine(0, 0);
  // An item of the margin's width inside the group makes the group wider than the text, which
  // holds the card's right edge away from it.
  ImGui::Dummy(ImVec2(margin, 1));
  ImGui::EndGroup();
  ImGui::Dummy(ImVec2(0, gap));
}

}  // namespace

// Returns a copy of the row, or nothing for a tool not in the table. The linear search is enough
// for a table this short.
std::optional<ToolSectionRow> tool_section_row(Tool tool) {
  for (const ToolSectionRow& row : kSections)
    if (row.tool == tool) return row;
  return std::nullopt;
}

// Draws the page for the tool when no selected item took the panel. Most pages report through
// panel.changed, so false does not mean that nothing changed; the body joins the result with that
// flag. The sections shared with selected items get std::nullopt as their id here.
bool tool_settings_for_current_tool(app::AppState& state, toolkit::Context& context, ToolPanelState& panel) {
  const Tool tool = tools::active_tool(state);
  const std::optional<ToolSectionRow> row = tool_section_row(tool);
  if (!row) return false;
  // Handled ahead of the common heading, because its title and look depend on whether a fretboard
  // diagram is selected. Going on to the code below would draw a second heading.
  if (tool == Tool::FretboardDiagram) {
    const auto& selection = app::record_of<records::ToolState>(state).selection;
    if (selection && selection->variant == MarkupVariant::FretboardDiagram)
      header(context, "Fretboard Diagram", true, true);
    else header(context, row->header, false, true);
    if (fretboard_tool_settings_page(state, context)) {
      // If applying the style succeeds, the panel reports a change. Otherwise the new style is at
      // least remembered, so the setting is not lost when there is no diagram to take it.
      if (apply_fretboard_style(state)) panel.changed = true;
      else
        (void)records::remember_tool_style(state.history, app::record_of<records::ToolState>(state).remembered,
                                           records::ToolStyle::Fretboard);
    }
    return false;
  }
  // Skipped for the rows with an empty title, whose sections would otherwise show two headings.
  if (!row->header.empty())
    header(context, row->header, false, row->divider, row->navigation_border ? kNavigationChipBorder : kChipBorder);
  switch (tool) {
    // These stroke tools share one page and return its result directly, where the other cases go
    // through panel.changed.
    case Tool::Pen:
    case Tool::Highlighter:
    case Tool::Barre:
    case Tool::Ligado:
    case Tool::VoiceHighlighter: return stroke_tool_settings_page(state, context);
    case Tool::Text: text_tool_settings_page(state, context); break;
    case Tool::Comment:
      // The hint wraps at the edge worked out by tool_settings_panel. A panel state that came
      // without one has 0 or less there, and the screen's right edge is used instead.
      panel_hint(context, "ℹ Click anywhere on the score to leave a comment, or click your own pin to edit it",
                 panel.right > 0 ? panel.right : context.input().screen.right);
      break;
    case Tool::Audio: voice_note_tool_settings_page(context); break;
    case Tool::ZelkStamp:
    case Tool::LhStamp:
    case Tool::StringStamp: fingering_stamp_tool_settings_page(state, context, tool, panel.changed); break;
    case Tool::NotationStamp: notation_tool_settings_page(state, context, panel.changed); break;
    case Tool::MetricRuler: metric_ruler_tool_settings_page(state, context, panel.changed); break;
    case Tool::MaskingTape: masking_tape_section(state, context, panel.changed, std::nullopt); break;
    case Tool::Chords:
      // Some sections return their change and others take the flag by reference. A returned change
      // is turned into a raise here and not assigned, so a false result cannot wipe out a change
      // noted earlier.
      if (chrome::chord_stamp_section(state, context, std::nullopt)) panel.changed = true;
      break;
    case Tool::Staff:
      if (chrome::staff_tool_settings(state, context, std::nullopt)) panel.changed = true;
      break;
    case Tool::PianoSubstitutionGuide:
      piano_guide_section(state, context, panel.changed, core::PianoGuideKind::Substitution, std::nullopt);
      break;
    case Tool::PianoPedalLine:
      piano_guide_section(state, context, panel.changed, core::PianoGuideKind::PedalLine, std::nullopt);
      break;
    case Tool::HandDistributionGuide:
      piano_guide_section(state, context, panel.changed, core::PianoGuideKind::HandDistribution, std::nullopt);
      break;
    case Tool::PianoFingeringStamp:
      piano_stamp_section(state, context, panel.changed, PianoStampKind::Fingering, std::nullopt);
      break;
    case Tool::PianoPedalStamp:
      piano_stamp_section(state, context, panel.changed, PianoStampKind::Pedal, std::nullopt);
      break;
    case Tool::PianoTouchStamp:
    case Tool::PianoHarmonicVoicing: piano_mark_section(state, context, panel.changed, tool, std::nullopt); break;
    case Tool::HairpinGuide: hairpin_section(state, context, panel.changed, std::nullopt); break;
    case Tool::ViolinHarmonic: harmonics_section(state, context, panel.changed, std::nullopt); break;
    case Tool::ViolinFingerboardDiagram: fingerboard_section(state, context, panel.changed, std::nullopt); break;
    case Tool::PianoKeyboardDiagram: piano_keyboard_section(state, context, panel.changed, std::nullopt); break;
    case Tool::PassageAudition:
      (void)registry::registry().run_settings_row(kPassageAuditionRow, state, context, {});
      break;
    case Tool::ShiftGuide:
      violin_guide_section(state, context, panel.changed, core::ViolinGuideKind::Shift, std::nullopt);
      break;
    case Tool::BowDivisionRuler:
      violin_guide_section(state, context, panel.changed, core::ViolinGuideKind::BowRuler, std::nullopt);
      break;
    case Tool::BowStamp:
    case Tool::ViolinPositionStamp:
    case Tool::ViolinStringStamp:
    case Tool::ViolinArticulationStamp:
      // The distance from BowStamp is the chip group: 0 bow, 1 position, 2 string, 3 articulation.
      // This needs the four tools to have consecutive numbers in that order, matching kStampTitles
      // and violin_symbol_group.
      violin_stamp_section(state, context, panel.changed, core::tool_byte(tool) - core::tool_byte(Tool::BowStamp),
                           std::nullopt);
      break;
    // Tools such as the eraser and the mover end here with just the heading drawn above, and one
    // with an empty title draws nothing.
    default: break;
  }
  return false;
}

// Draws the settings of the selected item if the active tool may edit its kind. The result tells
// whether the item was handled, not whether it changed; edits are reported in panel.changed. On
// false the body falls back to the tool's own page, so a case must not draw anything before it
// returns false.
bool customize_selected_markup(app::AppState& state, toolkit::Context& context, ToolPanelState& panel, Tool tool,
                               const core::MarkupKind& selection) {
  const RecordKind kind = core::markup_variant_kind(selection.variant);
  const bool mover = tool == Tool::Mover;
  // The mover may edit each kind listed below, another tool just the kinds named in the call. With
  // the pen active, a selected text is refused here and the pen's own page appears.
  const auto under = [&](std::initializer_list<Tool> tools) {
    return mover || std::find(tools.begin(), tools.end(), tool) != tools.end();
  };
  switch (kind) {
    case RecordKind::Stroke:
      if (!under({Tool::Pen, Tool::Highlighter})) return false;
      // The page receives the record by value, moved out of the lookup, so what it edits is a copy
      // until it stores it. The text, stamp and ligado cases below work the same way.
      return record_section<core::StrokeData>(
          state, context, selection, [](const auto&) { return std::string("Customizing Stroke"); },
          [&](core::StrokeData r) { selected_stroke_settings_page(state, context, std::move(r), panel.changed); });
    case RecordKind::Text:
      if (!under({Tool::Text})) return false;
      return record_section<core::TextData>(
          state, context, selection, [](const auto&) { return std::string("Customizing Text"); },
          [&](core::TextData r) { selected_text_settings_page(state, context, std::move(r), panel.changed); });
    case RecordKind::ZelkStamp: {
      if (!under({Tool::ZelkStamp})) return false;
      return record_section<core::ZelkStampData>(
          state, context, selection,
          [](const auto& r) { return "ZELK Stamp • " + std::string(title_part(kRightFingers, r.finger)); },
          [&](core::ZelkStampData r) { selected_stamp_settings_page(state, context, std::move(r), panel.changed); });
    }
    case RecordKind::LhStamp: {
      if (!under({Tool::LhStamp})) return false;
      return record_section<core::LhStampData>(
          state, context, selection,
          [](const auto& r) { return "LH Fingering • " + std::string(title_part(kLeftFingers, r.finger)); },
          [&](core::LhStampData r) { selected_stamp_settings_page(state, context, std::move(r), panel.changed); });
    }
    case RecordKind::StringStamp: {
      if (!under({Tool::StringStamp})) return false;
      return record_section<core::StringStampData>(
          state, context, selection,
          [](const auto& r) { return "String Stamp • " + std::string(title_part(kStrings, r.number)); },
          [&](core::StringStampData r) { selected_stamp_settings_page(state, context, std::move(r), panel.changed); });
    }
    case RecordKind::AccidentalStamp: {
      // No tool is named beside the mover, so an accidental can be customized with the mover
      // alone.
      if (!mover) return false;
      return record_section<core::AccidentalStampData>(
          state, context, selection,
          [](const auto& r) { return "Accidental • " + std::string(title_part(kSigns, r.accidental)); },
          [&](core::AccidentalStampData r) {
            selected_stamp_settings_page(state, context, std::move(r), panel.changed);
          });
    }
    case RecordKind::FretboardDiagram: {
      if (!under({Tool::FretboardDiagram})) return false;
      const std::optional<core::FretboardDiagramData> diagram = selected_record<core::FretboardDiagramData>(state,
                                                                                                            selection);
      if (!diagram) return false;
      auto& t = app::record_of<records::ToolState>(state).remembered;
      // The diagram's look goes into the remembered style first, because apply_fretboard_style is
      // given nothing but the state. Without this step an edit to one field could bring the other
      // fields in from an earlier diagram.
      t.fretboard_color = diagram->color;
      t.fretboard_size = diagram->size;
      t.fretboard_frets = diagram->num_frets;
      t.fretboard_tuning = diagram->tuning;
      header(context, "Customizing Fretboard", true, true);
      // The style is applied only after the page reports an edit. Drawing the page alone copies
      // the look into the remembered style but does not write the diagram.
      if (selected_fretboard_settings_page(state, context, *diagram) && apply_fretboard_style(state))
        panel.changed = true;
      return true;
    }
    case RecordKind::Audio:
      if (!under({Tool::Audio})) return false;
      return record_section<core::AudioData>(
          state, context, selection, [](const auto& r) { return "\U0001F50A Voice Note \u2022 " + r.author; },
          [&](const core::AudioData& r) { selected_voice_note_page(state, context, r); });
    case RecordKind::NotationStamp:
      if (!under({Tool::NotationStamp})) return false;
      return notation_section(state, context, panel, tool, selection);
    case RecordKind::Ligado:
      if (!under({Tool::Ligado})) return false;
      return record_section<core::LigadoData>(
          state, context, selection, [](const auto&) { return std::string("⌒ Customizing Ligado"); },
          [&](core::LigadoData r) { selected_ligado_settings_page(state, context, std::move(r), panel.changed); });
    case RecordKind::MetricRuler:
      if (!under({Tool::MetricRuler})) return false;
      return record_section<core::MetricRulerData>(
          state, context, selection, [](const auto&) { return std::string("♩ Customizing Metric Ruler"); },
          [&](const core::MetricRulerData& r) {
            selected_metric_ruler_settings_page(state, context, r, panel.changed);
          });
    case RecordKind::MaskingTape:
      if (!under({Tool::MaskingTape})) return false;
      // The section gets the id and looks after the record itself, so there is no check here that
      // the record still exists. The chord, staff, harmonic, fingerboard, keyboard and hairpin
      // cases do likewise.
      masking_tape_section(state, context, panel.changed, selection.id);
      return true;
    case RecordKind::ChordStamp:
      if (!under({Tool::Chords})) return false;
      if (chrome::chord_stamp_section(state, context, selection.id)) panel.changed = true;
      return true;
    case RecordKind::StaffBar:
      if (!under({Tool::Staff})) return false;
      if (chrome::staff_tool_settings(state, context, selection.id)) panel.changed = true;
      return true;
    case RecordKind::PianoGuide: {
      if (!under({Tool::PianoSubstitutionGuide, Tool::PianoPedalLine, Tool::HandDistributionGuide})) return false;
      // Fetched just to learn the kind, which decides what the section shows. Going by the active
      // tool would be wrong: a pedal line can be selected while the substitution tool is active,
      // and the mover says nothing about the kind.
      const std::optional<core::PianoGuideData> guide = selected_record<core::PianoGuideData>(state, selection);
      if (!guide) return false;
      piano_guide_section(state, context, panel.changed, guide->kind, selection.id);
      return true;
    }
    case RecordKind::PianoStamp: {
      if (!under({Tool::PianoFingeringStamp, Tool::PianoPedalStamp})) return false;
      const std::optional<core::PianoStampData> stamp = selected_record<core::PianoStampData>(state, selection);
      if (!stamp) return false;
      // Relies on the order of the symbols: those up to and including Finger5 are fingerings,
      // those after it pedal marks. A new fingering symbol placed after Finger5 would open the
      // pedal page.
      const bool pedal = stamp->symbol > core::PianoStampSymbol::Finger5;
      piano_stamp_section(state, context, panel.changed, pedal ? PianoStampKind::Pedal : PianoStampKind::Fingering,
                          selection.id);
      return true;
    }
    case RecordKind::ViolinGuide: {
      if (!under({Tool::ShiftGuide, Tool::BowDivisionRuler})) return false;
      const std::optional<core::ViolinGuideData> guide = selected_record<core::ViolinGuideData>(state, selection);
      if (!guide) return false;
      // The kind comes from the record, so a bow ruler selected under the shift tool still gets
      // the ruler's controls.
      violin_guide_section(state, context, panel.changed, guide->kind, selection.id);
      return true;
    }
    case RecordKind::ViolinStamp: {
      if (!under({Tool::BowStamp, Tool::ViolinPositionStamp, Tool::ViolinStringStamp, Tool::ViolinArticulationStamp}))
        return false;
      const std::optional<core::ViolinStampData> stamp = selected_record<core::ViolinStampData>(state, selection);
      if (!stamp) return false;
      // The stamp's own symbol picks the chip group, since any of the four stamp tools may have it
      // selected. Symbol 14, for instance, opens group 2, the strings, even under the bow tool.
      violin_stamp_section(state, context, panel.changed, violin_symbol_group(static_cast<std::uint8_t>(stamp->symbol)),
                           selection.id);
      return true;
    }
    case RecordKind::ViolinHarmonic:
      if (!under({Tool::ViolinHarmonic})) return false;
      harmonics_section(state, context, panel.changed, selection.id);
      return true;
    case RecordKind::ViolinFingerboard:
      if (!under({Tool::ViolinFingerboardDiagram})) return false;
      fingerboard_section(state, context, panel.changed, selection.id);
      return true;
    case RecordKind::PianoKeyboard:
      if (!under({Tool::PianoKeyboardDiagram})) return false;
      piano_keyboard_section(state, context, panel.changed, selection.id);
      return true;
    case RecordKind::HairpinGuide:
      if (!under({Tool::HairpinGuide})) return false;
      hairpin_section(state, context, panel.changed, selection.id);
      return true;
    case RecordKind::PianoMark: {
      if (!under({Tool::PianoTouchStamp, Tool::PianoHarmonicVoicing})) return false;
      const std::optional<core::PianoMarkData> mark = selected_record<core::PianoMarkData>(state, selection);
      if (!mark) return false;
      // The type held in the variant decides the page: a harmony mark opens the voicing page,
      // anything else the touch page, whichever of the two tools is active.
      const bool harmony = std::holds_alternative<core::HarmonyMark>(mark->mark);
      piano_mark_section(state, context, panel.changed, harmony ? Tool::PianoHarmonicVoicing : Tool::PianoTouchStamp,
                         selection.id);
      return true;
    }
    // Kinds without a case show the tool's page. A barre is one of them: its label follows the
    // remembered settings through restyle_barre_label instead.
    default: return false;
  }
}

// Chooses one of the three sources of content and joins both ways of reporting a change. The
// caller supplies the window and the panel state; this function opens no window itself.
bool tool_settings_panel_body(app::AppState& state, toolkit::Context& context, ToolPanelState& panel) {
  // Set again inside the window, because tool_settings_panel has dropped its own narrower spacing
  // by now. panel_hint also counts on this value. It has to be popped on each way out, so the
  // function has a single return at the end.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 4));
  bool changed = false;
  const Tool tool = tools::active_tool(state);
  // A registered page takes the whole panel for its tool: neither the selected item's section nor
  // the built-in page is drawn beside it.
  if (const registry::ToolSettingsPage* page = registry::registry().tool_settings_page_of(core::tool_byte(tool))) {
    changed = (*page)(state, context, panel.changed);
  } else {
    // A copy and not a reference, as a section may clear the selection while it runs.
    // notation_section does so, and `*selection` would then refer to a value that is gone.
    const std::optional<core::MarkupKind> selection = app::record_of<records::ToolState>(state).selection;
    if (!selection || !customize_selected_markup(state, context, panel, tool, *selection))
      changed = tool_settings_for_current_tool(state, context, panel);
  }
  ImGui::PopStyleVar();
  return changed || panel.changed;
}

// Rewrites the fraction and prefix in a barre's label from the remembered settings and keeps its
// fret. The panel calls it after any change, whichever tool made it, so it has to notice by itself
// when there is nothing to do. True means that a barre was stored.
bool restyle_barre_label(app::AppState& state) {
  std::optional<std::string> id;
  const auto& selection = app::record_of<records::ToolState>(state).selection;
  const auto& last = app::record_of<records::ToolState>(state).stamps.settings_target;
  const auto& magic_pen_item = app::record_of<records::ToolState>(state).canvas_press.magic_pen_item;
  // The first match wins: the magic pen's item while that tool is active, then the selection, then
  // the last settings target. An item of another kind in the first two places is passed over and
  // the search goes on.
  if (tools::active_tool(state) == Tool::MagicPen && magic_pen_item &&
      core::markup_variant_kind(magic_pen_item->variant) == RecordKind::Barre)
    id = magic_pen_item->id;
  else if (selection && core::markup_variant_kind(selection->variant) == RecordKind::Barre) id = selection->id;
  else if (last) id = last->id;
  if (!id) return false;
  // The last target is taken above without a check of its kind. Asking for a barre with that id
  // settles it: if no such barre is found, nothing is changed.
  std::optional<core::BarreData> barre = selected_record<core::BarreData>(state,
                                                                          core::MarkupKind{MarkupVariant::Barre, *id});
  if (!barre) return false;
  // A label of another form is the user's own: it is left as it is.
  const std::optional<core::BarreLabelParts> parts = core::parse_barre_label(barre->label);
  if (!parts) return false;
  const auto& t = app::record_of<records::ToolState>(state).remembered;
  // The fret comes from the label itself, so a change of style cannot move the barre to another
  // one.
  std::string label = core::format_barre_label(t.barre_fraction, t.barre_prefix, parts->fret);
  // An equal label is not stored. Without this test each change in the panel, even one of colour,
  // would write the barre again.
  if (label == barre->label) return false;
  barre->label = std::move(label);
  tools::store_placed_record(state, *barre);
  return true;
}

// Takes part in no drawing and alters nothing, so it can be asked ahead of the layout. The lock,
// fullscreen and the toolbar switch each hide the panel even when an item is selected.
bool tool_settings_panel_shown(const app::AppState& state) {
  const Tool tool = tools::active_tool(state);
  // The audition tool is exempt from the lock, so its settings stay within reach while editing is
  // locked.
  if (tool != Tool::PassageAudition && tools::editing_locked(state)) return false;
  if (state.shell.fullscreen || !app::record_of<records::ToolbarState>(state).show_tool_settings) return false;
  // For these tools the panel appears only while something is selected, and a tool missing from
  // kSections counts among them. For the others it shows without a selection.
  const bool plain_tool = tool == Tool::None || tool == Tool::Eraser || tool == Tool::Mover || tool == Tool::BarFixer ||
                          !tool_section_row(tool);
  return app::record_of<records::ToolState>(state).selection || !plain_tool;
}

float tool_settings_panel_left(toolkit::Context& context, base::Rect board) {
  // A rail at the board's left edge that reaches up into the panel's row
  // would lie under it: the panel then starts right of the rail.
  const float top = board.top + 12;
  // Two tests must hold: the rail starts at most 20 right of the board's edge, and its top lies
  // above the panel's top plus 34. With a board at left 0 and top 50 the panel's top is 62; a rail
  // at left 10, top 80 and right 58 passes, as 80 < 96, and the panel starts at 64. With the
  // rail's top at 100 it starts at 12.
  if (const std::optional<base::Rect> rail = find_rect(context, "tool_rail"))
    if (rail->left - board.left <= 20 && rail->top < top + 34) return rail->right + 6;
  return board.left + 12;
}

// Called once per frame by the chrome with the board's area. The result tells whether a setting or
// an item changed in this frame; a hidden panel gives false and opens no window.
bool tool_settings_panel(app::AppState& state, toolkit::Context& context, base::Rect board) {
  if (!tool_settings_panel_shown(state)) return false;
  const float left = tool_settings_panel_left(context, board);
  // Position and size limits apply to the next window begun, so both calls have to stand before
  // Begin.
  ImGui::SetNextWindowPos(ImVec2(left, board.top + 12));
  // The width is capped by the board while the height is left open, so a long page grows
  // downwards. The same width goes into panel.right below, and the two have to agree for hints to
  // wrap inside the card.
  ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), ImVec2(tool_settings_panel_width(board), FLT_MAX));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(kToolSettingsPaddingX, kToolSettingsPaddingY));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, 2));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  constexpr ImGuiWindowFlags flags = kFloatingAreaFlags;
  bool changed = false;
  if (ImGui::Begin("settings_pill", nullptr, flags)) {
    // The three styles are meant for the window itself and are popped right after Begin, so the
    // controls inside do not inherit them. The other branch pops them too, since the push happened
    // before the result of Begin was known.
    ImGui::PopStyleVar(3);
    {
      ui::BehindContent behind(context);
      ToolPanelState panel;
      // The card ends at its widest or 12 short of the board's edge, whichever comes first. With
      // left 64, width 700 and a board ending at 760 this is min(764, 748) = 748.
      panel.right = std::min(left + tool_settings_panel_width(board), board.right - 12);
      ImGui::BeginGroup();
      changed = tool_settings_panel_body(state, context, panel);
      // Runs after the body, when the remembered fraction and prefix already hold this frame's
      // edits; before it, the label would lag one change behind.
      if (changed) (void)restyle_barre_label(state);
      ImGui::EndGroup();
      // Read after the content has been laid out. The same rectangle serves for the card and is
      // registered as "settings_pill", so both describe the same area.
      const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
      const toolkit::Rect rect{p.x, p.y, p.x + s.x, p.y + s.y};
      // The card is painted after the content but has to lie beneath it, which is why `behind` is
      // created before the first control. When the painter is not visible the painting is skipped,
      // while the rectangle is registered all the same.
      if (ui::painter_visible())
        behind.paint({toolkit::CompositeShape{ui::raised_card_shapes(rect, 0, ui::effective_app_theme(context), 14)}});
      register_rect(context, "settings_pill", rect);
    }
    // Comes after the content and the card, so that the fade takes in what the window has drawn so
    // far.
    ui::fade_window_drawing(chrome_fade(context));
  } else {
    ImGui::PopStyleVar(3);
  }
  // ImGui wants End after each Begin, even one that returned false, so this stands outside the
  // branch.
  ImGui::End();
  return changed;
}

}  // namespace tolvarine::client::chrome
