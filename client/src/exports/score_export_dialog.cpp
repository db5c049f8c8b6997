/*
 * Draws the body of the score export dialog with ImGui and reports what the user did through
 * reference parameters; it neither writes files nor works out what can be exported. Settings are
 * edited in place and changed is raised, while the summary is read-only, so the caller has to
 * rebuild it before the next frame for texts and buttons to match the new settings. Custom-painted
 * texts and rows first reserve their space as an ImGui item and then paint over it if the painter
 * is visible, which keeps layout and clicks independent of painting. A click on a bar row travels
 * up through an optional row and ends as the FixBar action.
 */
#include "tolvarine/client/exports/score_export_dialog.hpp"

#include <imgui.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/client/exports/precision_slider.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"
#include "tolvarine/client/ui/widgets/text_field_style.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::exports {
namespace {

using toolkit::Color;
using ui::PaletteRow;

// Fixed rather than taken from the palette, so explanations keep this colour in whichever theme is
// active.
constexpr Color kExplanationColor{150, 142, 132, 255};

using ui::space;

// A text at `size` points, wrapped to `width` (the body's width).
void text_block(toolkit::Context& context, std::string_view text, float size, Color color,
                float width = kExportDialogWidth) {
  // The cursor is read before Dummy because Dummy moves it on; the text is then painted at the
  // saved position. Dummy runs even when nothing is painted, so the height below stays the same.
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
  // SameLine is skipped for the first chip, which would otherwise land beside whatever was drawn
  // before the row.
  bool first = true;
  for (const ExportChoiceLabel& choice : choices) {
    if (!first) ImGui::SameLine();
    first = false;
    // The comparison goes through std::uint8_t, so a choice's value must be the number of the
    // enumerator it stands for; the cast back on a click relies on the same match.
    const bool selected = static_cast<std::uint8_t>(value) == choice.value;
    // A click on the chip already selected is ignored, which spares the caller a summary rebuild
    // for an unchanged setting.
    if (ui::choice_chip(context, choice.label, selected).clicked && !selected) {
      value = static_cast<T>(choice.value);
      changed = true;
    }
  }
}

// Edits the page list as plain text and raises changed on an edit. The text is not checked here; a
// complaint about it arrives later as the summary's pages_error.
void pages_field(toolkit::Context& context, std::string& pages, core::AppTheme theme, bool& changed) {
  const auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  // The form field's look, the accent outline staying while typing; the
  // accent hover outline while the pointer holds it down.
  ui::TextFieldStyle look = ui::text_field_style(theme);
  // The active stroke is saved before the next line overwrites it with the hover stroke. The saved
  // one is painted by hand below while the mouse button is held on the focused field.
  const toolkit::Stroke pressed = look.active;
  look.active = look.hovered;
  const float width = kExportDialogWidth;
  const ui::Response field = ui::centered_row(context, "export_pages", width, 32, nullptr, 13, pages, 10, look);
  if (field.changed) changed = true;
  if (field.hovered && field.focused && ImGui::IsMouseDown(ImGuiMouseButton_Left) && ui::painter_visible())
    context.paint(
        {toolkit::RectShape{field.rect, {look.rounding, look.rounding, look.rounding, look.rounding}, {}, pressed}});
  // The placeholder is painted over the empty field and is not part of its text, so pages stays
  // empty. It is centred by its measured height: in a field 32 high, a text 16 high starts 8 below
  // the top.
  if (pages.empty() && ui::painter_visible()) {
    const toolkit::Point extent = ui::text_extent("All pages", 13);
    context.paint({toolkit::TextShape{{field.rect.left + 10, field.rect.top + (field.rect.height() - extent.y) / 2},
                                      "All pages",
                                      13,
                                      row(PaletteRow::MutedText)}});
  }
}

// A collapsible header: the disclosure triangle and the title at 13 points;
// whether it is open is kept under its id. True while open.
bool section_header(toolkit::Context& context, const char* id, std::string_view title, Color color) {
  // The open flag lives in the current window's ImGui storage, so no dialog state is needed for
  // it. A section starts closed, since GetBool falls back to false for a key not yet stored.
  ImGuiStorage* storage = ImGui::GetStateStorage();
  const ImGuiID key = ImGui::GetID(id);
  bool open = storage->GetBool(key, false);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float height = 24;
  // The click is handled before the triangle is painted and the flag returned, so the section
  // opens or closes in the same frame.
  if (ImGui::InvisibleButton(id, ImVec2(kExportDialogWidth, height))) {
    open = !open;
    storage->SetBool(key, open);
  }
  ui::hand_cursor_if(ImGui::IsItemHovered());
  if (ui::painter_visible()) {
    ui::paint_disclosure_triangle(context, {at.x + 6, at.y + height / 2}, open, color);
    const toolkit::Point extent = ui::text_extent(title, 13);
    context.paint({toolkit::TextShape{{at.x + 18, at.y + (height - extent.y) / 2}, std::string(title), 13, color}});
  }
  return open;
}

}  // namespace

// A row whose bar is 0 or less is named by its page alone: bar 0 on page 3 gives "Page 3" and the
// text after two spaces.
std::string bar_row_text(const ExportBarRow& row) {
  const std::string where = row.bar > 0 ? "Bar " + std::to_string(row.bar) + ", page " + std::to_string(row.page)
                                        : "Page " + std::to_string(row.page);
  return where + "  " + row.text;
}

namespace {

// The rows of one bar list, each "Bar 12, page 3  " and the row's sentence
// at 12 points in the body colour (wrapped when longer than the list is
// wide); a click on a row asks for its bar in the bar fixer.
void bar_list_section_body(toolkit::Context& context, const char* id, std::span<const ExportBarRow> rows,
                           core::AppTheme theme, std::optional<ExportBarRow>& chosen) {
  text_block(context, kBarListHint, 12, kExplanationColor);
  space(4);
  // Leaves room for the 10 points by which the text is indented when it is painted below.
  constexpr float kTextWidth = kExportDialogWidth - 20;
  struct Laid {
    ui::TextLines lines;
    float height = 0;
  };
  // Rows are wrapped and measured in a first pass because BeginChild needs its height up front.
  // The second pass reuses the wrapped lines by index, so laid must stay parallel to rows.
  std::vector<Laid> laid;
  float total = 0;
  for (const ExportBarRow& row : rows) {
    Laid l;
    l.lines = ui::wrap_text(bar_row_text(row), 12, kTextWidth);
    // Four points above and below the text: a text 14 high makes a row of 22, and two such rows a
    // total of 44.
    l.height = 4 + l.lines.extent.y + 4;
    total += l.height;
    laid.push_back(std::move(l));
  }
  // A short list takes its own height; a longer one is cut at kBarListMaxHeight and scrolls inside
  // the child window.
  const float shown = std::min(total, kBarListMaxHeight);
  ImGui::BeginChild(id, ImVec2(kExportDialogWidth, shown), false);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Laid& l = laid[i];
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // A row whose bar has no place on its page cannot be opened.
    const bool placed = rows[i].bar_on_staff > 0;
    // The rows share the label "bar_row", so the index has to be part of the ID; without it ImGui
    // could not tell one row's click from another's.
    ImGui::PushID(static_cast<int>(i));
    bool clicked = false, hovered = false;
    if (placed) {
      clicked = ImGui::InvisibleButton("bar_row", ImVec2(kExportDialogWidth - 12, l.height));
      hovered = ImGui::IsItemHovered();
    } else {
      // An unplaced row takes the same space as a clickable one but gives no hover, hand cursor or
      // click.
      ImGui::Dummy(ImVec2(kExportDialogWidth - 12, l.height));
    }
    ImGui::PopID();
    ui::hand_cursor_if(hovered);
    // The row is copied out, and before the painter check, so a click counts even in a frame where
    // nothing is painted.
    if (clicked) chosen = rows[i];
    if (!ui::painter_visible()) continue;
    // The hover fill is painted before the text so that it lies underneath.
    if (hovered)
      context.paint({toolkit::RectShape{{at.x, at.y, at.x + kExportDialogWidth - 12, at.y + l.height},
                                        {6, 6, 6, 6},
                                        ui::palette(PaletteRow::AccentTint, theme),
                                        {}}});
    ui::paint_lines(context, l.lines, {at.x + 10, at.y + 4}, 12, ui::palette(PaletteRow::BodyText, theme));
  }
  // ImGui wants EndChild after BeginChild whatever BeginChild returned, so its result is not
  // tested.
  ImGui::EndChild();
}

// The two lists under their headers, each only when it has rows.
void bar_lists(toolkit::Context& context, const ScoreExportSummary& summary, core::AppTheme theme,
               std::optional<ExportBarRow>& chosen) {
  const Color header = ui::palette(PaletteRow::BodyText, theme);
  // rows is a reference into the summary, so a Section must not outlive it; here both are used
  // within one call.
  struct Section {
    const char* id;
    std::string_view title;
    const std::vector<ExportBarRow>& rows;
  };
  const Section sections[] = {{kLeftOutSectionId, kLeftOutTitle, summary.left_out},
                              {kFlaggedSectionId, kFlaggedTitle, summary.flagged}};
  for (const Section& section : sections) {
    if (section.rows.empty()) continue;
    space(16);
    // The count is part of the title only. The open flag is kept under section.id, so a list
    // shrinking from 3 rows to 2 stays open.
    const std::string title = std::string(section.title) + " (" + std::to_string(section.rows.size()) + ")";
    // The suffix gives the child window a name other than the header's. The temporary string lives
    // until the call ends, which is long enough for its c_str().
    if (section_header(context, section.id, title, header))
      bar_list_section_body(context, (std::string(section.id) + "_rows").c_str(), section.rows, theme, chosen);
  }
}

}  // namespace

// Pairs the theme's filled export button with the shared secondary style for Cancel.
ExportButtonLooks export_button_looks(core::AppTheme theme) {
  struct Row {
    Color fill, text, border;
  };
  // Looked up by ui::theme_index, so the rows must follow its order and the index must stay below
  // 5. A new theme needs a row here.
  static constexpr Row rows[] = {
      {{210, 160, 92, 255}, {38, 26, 14, 255}, {56, 56, 56, 56}},
      {{86, 86, 90, 255}, {255, 255, 255, 255}, {118, 118, 124, 255}},
      {{148, 85, 23, 255}, {255, 255, 255, 255}, {186, 119, 40, 255}},
      {{147, 86, 24, 255}, {255, 255, 255, 255}, {186, 119, 40, 255}},
      {{28, 105, 196, 255}, {255, 255, 255, 255}, {45, 130, 230, 255}},
  };
  const Row& r = rows[ui::theme_index(theme)];
  return {{r.fill, r.text, r.border, 16, true}, ui::secondary_button_style(theme)};
}

std::string_view source_explanation(ExportSource source) {
  return source == ExportSource::RawEngine ? "Only what the reader read. Your fixes stay in the score."
                                           : "Your bar fixes and confirmed bars are written, and count as verified.";
}

std::string_view policy_explanation(ShortfallPolicy policy) {
  // IFeelLucky leaves the switch for the final return, which also covers a value outside the
  // enumerators. With no default label, a compiler can warn when a new policy is not handled.
  switch (policy) {
    case ShortfallPolicy::StrictReject: return "Export only when enough bars qualify; the others become rests.";
    case ShortfallPolicy::FlagAndAnnotate:
      return "Always export; unverified bars carry a note above the staff, a numbered mark (?1, ?2) to Find them by, "
             "and red notes.";
    case ShortfallPolicy::IFeelLucky: break;
  }
  return "Write every bar the reader made anything of, checked or not, at your own risk. Only a bar with nothing "
         "read is a rest. A small note over the first bar lists the bars in doubt.";
}

// Draws one frame of the dialog. The caller must set action and changed beforehand, because they
// are written only when something happens. If several controls fire in one frame, the last one
// drawn decides action. With a null fix_bar, clicks on bar rows have no effect.
void musicxml_export_dialog_body(toolkit::Context& context, ScoreExportSettings& settings,
                                 const ScoreExportSummary& summary, ExportDialogAction& action, bool& changed,
                                 std::optional<ExportBarRow>* fix_bar) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  // An item of full width and no height holds the content at kExportDialogWidth, even when what
  // follows is narrower.
  ImGui::Dummy(ImVec2(kExportDialogWidth, 0));

  // Header: the title, and the close button at the right end.
  const ImVec2 top = ImGui::GetCursorScreenPos();
  const toolkit::Point title_extent = ui::text_extent(kExportDialogTitle, 17);
  ImGui::Dummy(ImVec2(title_extent.x, 34));
  if (ui::painter_visible())
    context.paint({toolkit::TextShape{
        {top.x, top.y + (34 - title_extent.y) / 2}, std::string(kExportDialogTitle), 17, row(PaletteRow::StrongText)}});
  // After the Dummy the cursor is back at the line's start, so this offset leaves 34 points at the
  // right end for the cross.
  ImGui::SameLine(ImGui::GetCursorPosX() + kExportDialogWidth - 34);
  if (ui::close_cross_button(context, "##export_close").clicked) action = ExportDialogAction::Close;
  space(16);
  ui::hairline_separator(context);
  space(16);

  // A scanned score gets a notice in place of the settings, so changed cannot be raised on this
  // branch. The buttons at the bottom are still drawn.
  if (summary.scanned) {
    // The notice and the tip in a frame: margin 8, radius 12, the deep
    // panel's fill and a red outline.
    constexpr float kMargin = 8;
    const ImVec2 at = ImGui::GetCursorScreenPos();
    float bottom = at.y;
    {
      // The frame's height is known only once the texts are laid out, yet it must lie under them.
      // The texts are drawn first and the rectangle is then painted through behind.
      ui::BehindContent behind(context);
      ImGui::SetCursorScreenPos(ImVec2(at.x + kMargin, at.y + kMargin));
      ImGui::BeginGroup();
      text_block(context, kScannedNotice, 13, row(PaletteRow::BodyText), kExportDialogWidth - 2 * kMargin);
      space(8);
      text_block(context, kScannedTip, 12, row(PaletteRow::MutedText), kExportDialogWidth - 2 * kMargin);
      ImGui::EndGroup();
      // With at.y at 100 and texts 60 high, the group runs from 108 to 168, bottom becomes 176 and
      // the frame is 76 high.
      bottom = ImGui::GetItemRectMax().y + kMargin;
      if (ui::painter_visible())
        behind.paint({toolkit::RectShape{{at.x, at.y, at.x + kExportDialogWidth, bottom},
                                         {12, 12, 12, 12},
                                         row(PaletteRow::DeepPanel),
                                         {1, row(PaletteRow::Red)}}});
    }
    // Going back to the start and reserving the whole frame makes the next item begin below its
    // lower margin, not right after the last text line.
    ImGui::SetCursorScreenPos(at);
    ImGui::Dummy(ImVec2(kExportDialogWidth, bottom - at.y));
  } else {
    section_label(context, "Format");
    option_segments(context, kFormatChoices, settings.format, changed);
    // The chip is hidden when the score cannot be split, but split_movements keeps its value;
    // file_settings tests can_split again before it acts on it.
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
    // The error takes the place of the hint. It belongs to the last summary, so it follows an edit
    // of the field one frame later.
    if (summary.pages_error) text_block(context, *summary.pages_error, 12, row(PaletteRow::Red));
    else
      text_block(context, "Leave empty for every page, or list the music's pages, like 4-10, 12.", 12,
                 kExplanationColor);

    section_label(context, "Precision");
    // A fresh copy of the stored precision each time the body runs; a value left only in working
    // is gone when the body returns.
    std::uint8_t working = settings.precision;
    export_precision_slider(context, working, summary.precision_applies, settings.precision, changed);
    space(4);
    text_block(context, summary.summary, 13, row(PaletteRow::BodyText));

    section_label(context, "If a bar falls short");
    option_segments(context, kPolicyChoices, settings.policy, changed);
    space(4);
    text_block(context, policy_explanation(settings.policy), 12,
               settings.policy == ShortfallPolicy::IFeelLucky ? row(PaletteRow::Red) : kExplanationColor);
    if (summary.message) {
      space(8);
      text_block(context, *summary.message, 12, row(PaletteRow::Red));
    }
    // Both lists write to this one local, and it is passed on only when the caller gave a place
    // for it.
    std::optional<ExportBarRow> chosen;
    bar_lists(context, summary, theme, chosen);
    if (chosen && fix_bar) {
      *fix_bar = std::move(chosen);
      action = ExportDialogAction::FixBar;
    }
  }

  space(24);
  const ExportButtonLooks look = export_button_looks(theme);
  // The disabled state covers the export button alone, so Cancel works when nothing can be
  // exported. Readiness is tested again on the click.
  ImGui::BeginDisabled(!summary.ready);
  const bool exported = ui::TextButton{summary.heading, look.export_button, 8, {0, 36}}.show(context).clicked;
  ImGui::EndDisabled();
  if (exported && summary.ready) action = ExportDialogAction::Export;
  ImGui::SameLine();
  // Cancel gives the same action as the cross and, being drawn last, wins over an action set
  // earlier in the frame.
  if (ui::TextButton{"Cancel", look.cancel, 8, {0, 36}}.show(context).clicked) action = ExportDialogAction::Close;
}

}  // namespace tolvarine::client::exports
