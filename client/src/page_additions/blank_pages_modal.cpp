/*
 * Draws the blank page dialog with ImGui and reports what the user decided. Each call of
 * show_blank_page_modal puts up the shield, handles Escape and lets blank_pages_dialog_body draw
 * the controls inside the modal. What the user edits lives in the caller's BlankPagesDialog and
 * carries over between calls, while the BlankPageChoice is built afresh from that state. The
 * colour is held both as text and as bytes: a swatch sets both, whereas typed text reaches the
 * bytes only once it parses.
 */
#include "tolvarine/client/page_additions/blank_pages_modal.hpp"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "page_additions/pieces.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/client/ui/widgets/screen_pieces.hpp"
#include "tolvarine/client/ui/widgets/text_field_style.hpp"
#include "tolvarine/core/pages/page_list.hpp"
#include "tolvarine/render/blank_pages/blank_pdf.hpp"

namespace tolvarine::client::page_additions {
using page_additions::BlankPagesDialog;
using page_additions::BlankPagesPlace;
using toolkit::Color;

namespace {

constexpr float kBodyWidth = 460;
constexpr Color kErrorRed{214, 106, 84, 255};

void caption(toolkit::Context& context, std::string_view text) { ui::small_accent_label(context, text); }

ui::TextFieldStyle field_look(core::AppTheme theme) { return ui::compact_text_field_style(theme); }

}  // namespace

// The reader gives a zero-based index, so "12" arrives as 11 and is raised back to 12. Larger
// counts are cut to kMaxBlankPages, which keeps the result between 1 and that limit.
std::uint64_t read_page_count(std::string_view text) {
  // The page number reader without an end: 0 and anything else not a
  // number read as 1.
  auto index = core::parse_page_number(text, UINT64_MAX);
  return index ? std::min(*index + 1, render::kMaxBlankPages) : 1;
}

std::string upper_hex_color(const std::array<std::uint8_t, 3>& c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c[0], c[1], c[2]);
  return text;
}

// Takes each edit of the colour field. The text is kept as typed, so half-written input is not
// overwritten, and dialog.color holds the last good colour until the text parses again.
void type_blank_color(BlankPagesDialog& dialog, std::string text) {
  dialog.color_text = std::move(text);
  dialog.custom_color = true;
  if (auto color = render::parse_hex_color(dialog.color_text)) {
    dialog.color = *color;
    dialog.color_error.reset();
  } else {
    dialog.color_error = "That is not a colour \u2014 try #F4ECD8.";
  }
}

void page_count_stepper(toolkit::Context& context, BlankPagesDialog& dialog, Color text_color) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const ui::ButtonStyle style = ui::small_button_style(theme);
  const auto step_button = [&](const char* label, bool enabled) {
    ui::TextButton button = ui::themed_text_button(label, style);
    button.min_size = {44, 34};
    ImGui::BeginDisabled(!enabled);
    const bool clicked = button.show(context).clicked;
    ImGui::EndDisabled();
    return clicked && enabled;
  };
  // The button is off at 1, so the unsigned subtraction cannot wrap below zero.
  if (step_button("-", dialog.page_count > 1)) dialog.page_count = std::max<std::uint64_t>(dialog.page_count - 1, 1);
  ImGui::SameLine();
  // The text is rebuilt from page_count on each call, so the number is the only state: an entry of
  // 0 turns into 1 at once.
  std::string text = std::to_string(dialog.page_count);
  if (ui::centered_row(context, "##blank_page_count", 120, 34, ImGui::GetFont(), 14, text, 8, field_look(theme))
          .changed)
    dialog.page_count = read_page_count(text);
  ImGui::SameLine();
  if (step_button("+", dialog.page_count < render::kMaxBlankPages))
    dialog.page_count = std::min(dialog.page_count + 1, render::kMaxBlankPages);
  ImGui::SameLine();
  pages::text_line(context, "up to " + std::to_string(render::kMaxBlankPages), 11.5f, text_color);
}

void blank_pages_dialog_body(toolkit::Context& context, BlankPagesDialog& dialog, BlankPageChoice& choice) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const auto row = [theme](ui::PaletteRow r) { return ui::palette(r, theme); };
  const bool new_score = dialog.place == BlankPagesPlace::NewScore;
  bool close = false;
  // The spaces below are the whole spacing of the body.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 0));
  const float left = ImGui::GetCursorPosX();
  pages::text_line(context, new_score ? "Create Blank Page" : "Insert Blank Pages", 17,
                   row(ui::PaletteRow::StrongText));
  // Puts the 34-point cross flush with the right edge of the body: 460 - 34 = 426 points from the
  // left.
  ImGui::SameLine(left + kBodyWidth - 34);
  pages::close_cross_button(context, close);
  ui::space(16);
  ui::themed_separator(context);

  ui::space(16);
  caption(context, "NUMBER OF PAGES");
  ui::space(8);
  page_count_stepper(context, dialog, row(ui::PaletteRow::MutedText));

  ui::space(16);
  caption(context, "PAGE BACKGROUND COLOR");
  ui::space(8);
  // Filled only when a swatch is chosen in this frame. The text is set before the field below
  // copies it, so the field shows the new colour in the same frame.
  std::optional<std::array<std::uint8_t, 3>> chosen;
  ui::page_colour_swatches(context, dialog.color, dialog.custom_color, chosen);
  if (chosen) {
    dialog.color = *chosen;
    dialog.color_text = upper_hex_color(*chosen);
    dialog.custom_color = false;
    dialog.color_error.reset();
  }
  ui::space(8);
  pages::text_line(context, "Custom", 12.5f,
                   dialog.custom_color ? row(ui::PaletteRow::Accent) : row(ui::PaletteRow::MutedText));
  ImGui::SameLine();
  std::string typed = dialog.color_text;
  const bool empty = typed.empty();
  const ImVec2 field_at = ImGui::GetCursorScreenPos();
  if (ui::centered_row(context, "##blank_color_text", 120, 28, ImGui::GetFont(), 15, typed, 8, field_look(theme))
          .changed)
    type_blank_color(dialog, std::move(typed));
  // The sample is drawn only when the text was empty both before and after this frame's input, so
  // the first typed character hides it at once. field_at was read before the field moved the
  // cursor.
  if (empty && dialog.color_text.empty() && ui::painter_visible())
    context.paint(
        {toolkit::TextShape{{field_at.x + 8, field_at.y + 6}, "#F4ECD8", 15, row(ui::PaletteRow::FaintText)}});
  if (dialog.color_error) {
    ui::space(4);
    pages::text_line(context, *dialog.color_error, 11.5f, kErrorRed);
  }

  // Hidden for a new score: the chips would replace NewScore, and run_blank_page_modal picks its
  // path by that value.
  if (!new_score) {
    ui::space(16);
    caption(context, "WHERE");
    ui::space(8);
    if (ui::choice_chip(context, "Append to end", dialog.place == BlankPagesPlace::Append).clicked)
      dialog.place = BlankPagesPlace::Append;
    ImGui::SameLine();
    if (ui::choice_chip(context, "Prepend to beginning", dialog.place == BlankPagesPlace::Prepend).clicked)
      dialog.place = BlankPagesPlace::Prepend;
    if (dialog.place == BlankPagesPlace::Prepend) {
      ui::space(4);
      pages::text_line(context, "Existing markups move down with their pages", 11.5f, row(ui::PaletteRow::MutedText));
    }
  }

  ui::space(16);
  caption(context, "PREVIEW");
  ui::space(8);
  // These texts repeat the fixed size create_blank_score passes to the PDF writer; a change there
  // needs one here.
  if (new_score) {
    pages::text_line(context, "Letter Portrait", 13, row(ui::PaletteRow::BodyText));
    pages::text_line(context, "612 \u00d7 792 pt", 11.5f, row(ui::PaletteRow::MutedText));
  } else {
    pages::text_line(context, "Matches this score's pages", 13, row(ui::PaletteRow::BodyText));
  }
  pages::text_line(context, upper_hex_color(dialog.color), 11.5f, row(ui::PaletteRow::MutedText));

  ui::space(16);
  ui::themed_separator(context);
  ui::space(16);
  ui::BlankPageChoices shown{static_cast<std::uint8_t>(dialog.place), static_cast<std::uint32_t>(dialog.page_count),
                             static_cast<std::uint8_t>(dialog.place), 0, !dialog.custom_color};
  ui::BlankPageOutcome outcome;
  ui::blank_page_dialog_actions(context, shown, outcome);
  // Pairs with the push at the top of the body; a return added between the two would leave the
  // style on ImGui's stack.
  ImGui::PopStyleVar();

  // Copied after the controls have run, so the choice includes this frame's edits. Closing wins
  // over confirming, and with neither the decision keeps its starting value.
  choice.background = dialog.color;
  choice.placement = dialog.place;
  choice.page_count = dialog.page_count;
  if (close || outcome.state == ui::BlankPageOutcome::State::Cancelled) choice.decision = 0;
  else if (outcome.state == ui::BlankPageOutcome::State::Confirmed) choice.decision = 1;
}

BlankPageChoice show_blank_page_modal(toolkit::Context& context, BlankPagesDialog& dialog) {
  frame::show_shield(context, std::string(kBlankModalId) + "_shield");
  BlankPageChoice choice;
  choice.background = dialog.color;
  choice.placement = dialog.place;
  choice.page_count = dialog.page_count;
  // Escape returns before begin_modal, so there is no modal to end on this path. Further down,
  // end_modal runs whether or not begin_modal returned true.
  if (toolkit::key_pressed(context, toolkit::Key::Escape)) {
    choice.decision = 0;
    return choice;
  }
  if (frame::begin_modal(context, kBlankModalId, ui::effective_app_theme(context), kBodyWidth + 48))
    blank_pages_dialog_body(context, dialog, choice);
  frame::end_modal();
  return choice;
}

}  // namespace tolvarine::client::page_additions
