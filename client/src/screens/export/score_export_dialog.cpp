/*
 * Draws the body of the MusicXML export dialog anew each frame, from the settings the user edits
 * and a summary the caller has worked out. The controls write straight into the settings and raise
 * `changed`, while the close, cancel and export buttons only report through `action`; the export
 * itself is left to the caller. A scanned score gets a notice in place of the options, but the
 * buttons below stay. The helpers reserve layout space first and paint only when the painter is
 * visible.
 */
#include "tolvarine/client/screens/export/score_export_dialog.hpp"

#include <imgui.h>

#include <span>

#include "tolvarine/client/screens/export/precision_slider.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"
#include "tolvarine/client/ui/widgets/text_field_style.hpp"

namespace tolvarine::client::screens {
namespace {

using toolkit::Color;
using ui::PaletteRow;

constexpr Color kExplanationColor{150, 142, 132, 255};

void space(float height) { ImGui::Dummy(ImVec2(0, height)); }

// A text at `size` points, wrapped to the body's width.
void text_block(toolkit::Context& context, std::string_view text, float size, Color color) {
  // The position is read before the Dummy, which moves the cursor on. The Dummy is placed even
  // when nothing is painted, so the layout keeps the same height either way.
  const float width = kExportDialogWidth;
  const ui::TextLines lines = ui::wrap_text(text, size, width);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(lines.extent.x, lines.extent.y));
  if (ui::painter_visible()) ui::paint_lines(context, lines, {at.x, at.y}, size, color);
}

void section_label(toolkit::Context& context, std::string_view text) {
  space(16);
  ui::small_accent_label(context, text);
  space(8);
}

// One chip per choice, the current one highlighted; a click on another
// stores its value and sets `changed`.
template <class T>
void option_segments(toolkit::Context& context, std::span<const ExportChoiceLabel> choices, T& value, bool& changed) {
  bool first = true;
  for (const ExportChoiceLabel& choice : choices) {
    if (!first) ImGui::SameLine();
    first = false;
    // The choice is compared as a std::uint8_t, so T has to convert to and from that type. A value
    // that no choice lists leaves every chip unlit.
    const bool selected = static_cast<std::uint8_t>(value) == choice.value;
    // A click on the chip that is already selected is ignored, so `changed` is not raised for
    // nothing.
    if (ui::choice_chip(context, choice.label, selected).clicked && !selected) {
      value = static_cast<T>(choice.value);
      changed = true;
    }
  }
}

void pages_field(toolkit::Context& context, std::string& pages, core::AppTheme theme, bool& changed) {
  const auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  // The form field's look, the accent outline staying while typing.
  ui::TextFieldStyle look = ui::text_field_style(theme);
  look.active = look.hovered;
  const float width = kExportDialogWidth;
  const ui::Response field = centered_row(context, "export_pages", width, 32, nullptr, 13, pages, 10, look);
  if (field.changed) changed = true;
  // The placeholder is painted over the empty field and never stored: `pages` stays empty, which
  // stands for every page. In a field 32 high, a text 16 high starts 8 below the top.
  if (pages.empty() && ui::painter_visible()) {
    const toolkit::Point extent = ui::text_extent("All pages", 13);
    context.paint({toolkit::TextShape{{field.rect.left + 10, field.rect.top + (field.rect.height() - extent.y) / 2},
                                      "All pages",
                                      13,
                                      row(PaletteRow::MutedText)}});
  }
}

}  // namespace

ExportButtonLooks export_button_looks(core::AppTheme theme) {
  struct Row {
    Color fill, text, border, cancel_fill, cancel_text, cancel_border;
  };
  // One row per theme, in the order ui::theme_index counts them, with the colours in the order of
  // Row's fields. The lookup has no range check, so a new theme needs its row here at the matching
  // place.
  static constexpr Row rows[] = {
      {{210, 160, 92, 255},
       {38, 26, 14, 255},
       {56, 56, 56, 56},
       {20, 17, 16, 255},
       {237, 228, 214, 255},
       {90, 74, 56, 255}},
      {{86, 86, 90, 255},
       {255, 255, 255, 255},
       {118, 118, 124, 255},
       {226, 226, 230, 255},
       {28, 28, 31, 255},
       {210, 210, 215, 255}},
      {{148, 85, 23, 255},
       {255, 255, 255, 255},
       {186, 119, 40, 255},
       {229, 218, 200, 255},
       {39, 31, 23, 255},
       {216, 200, 176, 255}},
      {{147, 86, 24, 255},
       {255, 255, 255, 255},
       {186, 119, 40, 255},
       {234, 219, 192, 255},
       {39, 31, 23, 255},
       {200, 182, 154, 255}},
      {{28, 105, 196, 255},
       {255, 255, 255, 255},
       {45, 130, 230, 255},
       {222, 232, 242, 255},
       {20, 34, 52, 255},
       {204, 218, 234, 255}},
  };
  const Row& r = rows[ui::theme_index(theme)];
  return {{r.fill, r.text, r.border, 16, true}, {r.cancel_fill, r.cancel_text, r.cancel_border, 15, false}};
}

std::string_view source_explanation(ExportSource source) {
  // RawEngine alone gets the first text; any other source is described as including the user's
  // fixes.
  return source == ExportSource::RawEngine ? "Only what the reader read. Your fixes stay in the score."
                                           : "Your bar fixes and confirmed bars are written, and count as verified.";
}

std::string_view policy_explanation(ShortfallPolicy policy) {
  switch (policy) {
    case ShortfallPolicy::StrictReject: return "Export only when enough bars qualify; the others become rests.";
    case ShortfallPolicy::FlagAndAnnotate:
      return "Always export; unverified bars carry a note above the staff, a numbered mark (?1, ?2) to Find them by, "
             "and red notes.";
    // Leaves the switch for the shared return below, which also answers for a value outside the
    // enum. With no default label, a compiler can warn when a new policy has no case.
    case ShortfallPolicy::IFeelLucky: break;
  }
  return "Write every bar the reader made anything of, checked or not, at your own risk. Only a bar with nothing "
         "read is a rest. A small note over the first bar lists the bars in doubt.";
}

// `action` is written only on a click, so the caller's value stands in every other frame and has
// to be set beforehand.
void musicxml_export_dialog_body(toolkit::Context& context, ScoreExportSettings& settings,
                                 const ScoreExportSummary& summary, ExportDialogAction& action, bool& changed) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  // A Dummy of no height holds the content at the full dialog width, even when only short rows
  // follow.
  ImGui::Dummy(ImVec2(kExportDialogWidth, 0));

  // Header: the title, and the close button at the right end.
  const ImVec2 top = ImGui::GetCursorScreenPos();
  const toolkit::Point title_extent = ui::text_extent(kExportDialogTitle, 17);
  ImGui::Dummy(ImVec2(title_extent.x, 34));
  if (ui::painter_visible())
    context.paint({toolkit::TextShape{
        {top.x, top.y + (34 - title_extent.y) / 2}, std::string(kExportDialogTitle), 17, row(PaletteRow::StrongText)}});
  // After the title's Dummy the cursor is back at the left edge of the next line, so GetCursorPosX
  // gives the row's start. Adding the width less 34 leaves 34 for the button at the right end.
  ImGui::SameLine(ImGui::GetCursorPosX() + kExportDialogWidth - 34);
  if (ui::close_cross_button(context, "##export_close").clicked) action = ExportDialogAction::Close;
  space(16);
  ui::hairline_separator(context);
  space(16);

  if (summary.scanned) {
    ImGui::BeginGroup();
    text_block(context, kScannedNotice, 13, row(PaletteRow::BodyText));
    space(8);
    text_block(context, kScannedTip, 12, row(PaletteRow::MutedText));
    ImGui::EndGroup();
  } else {
    section_label(context, "Format");
    option_segments(context, kFormatChoices, settings.format, changed);
    // The split chip is a toggle, so each click flips the setting and counts as a change. When the
    // score cannot be split the chip is hidden, and split_movements keeps whatever value it had.
    if (summary.can_split) {
      space(8);
      if (ui::choice_chip(context, kSplitMovementsLabel, settings.split_movements).clicked) {
        settings.split_movements = !settings.split_movements;
        changed = true;
      }
      space(4);
      text_block(
          context,
          std::to_string(summary.movements.size()) + " movements. One file a movement, its bars numbered from 1.", 12,
          kExplanationColor);
    }
    section_label(context, "Source");
    option_segments(context, kSourceChoices, settings.source, changed);
    space(4);
    text_block(context, source_explanation(settings.source), 12, kExplanationColor);

    section_label(context, "Pages");
    pages_field(context, settings.pages, theme, changed);
    space(4);
    // An error about the page list takes the place of the hint, so one or the other stands under
    // the field.
    if (summary.pages_error) text_block(context, *summary.pages_error, 12, row(PaletteRow::Red));
    else
      text_block(context, "Leave empty for every page, or list the music's pages, like 4-10, 12.", 12,
                 kExplanationColor);

    section_label(context, "Precision");
    // A copy made afresh each frame and dropped after the call; only settings.precision carries
    // over to the next frame.
    std::uint8_t working = settings.precision;
    export_precision_slider(context, working, summary.precision_applies, settings.precision, changed);
    space(4);
    text_block(context, summary.summary, 13, row(PaletteRow::BodyText));

    section_label(context, "If a bar falls short");
    option_segments(context, kPolicyChoices, settings.policy, changed);
    space(4);
    text_block(context, policy_explanation(settings.policy), 12,
               settings.policy == ShortfallPolicy::IFeelLucky ? row(PaletteRow::Red) : kExplanationColor);
    // The message comes on top of the policy's explanation and does not replace it.
    if (summary.message) {
      space(8);
      text_block(context, *summary.message, 12, row(PaletteRow::Red));
    }
  }

  space(24);
  const ExportButtonLooks look = export_button_looks(theme);
  // Greys the button out and blocks its input while the summary is not ready. Each BeginDisabled
  // needs its EndDisabled, and Cancel comes after that so it can be used at any time.
  ImGui::BeginDisabled(!summary.ready);
  const bool exported = ui::TextButton{summary.heading, look.export_button, 8, {0, 36}}.show(context).clicked;
  ImGui::EndDisabled();
  // Readiness is tested again here, so `action` cannot become Export on an unready summary
  // whatever the button reports.
  if (exported && summary.ready) action = ExportDialogAction::Export;
  ImGui::SameLine();
  if (ui::TextButton{"Cancel", look.cancel, 8, {0, 36}}.show(context).clicked) action = ExportDialogAction::Close;
}

}  // namespace tolvarine::client::screens
