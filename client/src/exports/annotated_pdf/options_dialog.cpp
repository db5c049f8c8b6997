/*
 * Lays out one frame of the PDF export dialog with ImGui and reports what was clicked in that
 * frame. Nothing is kept here between frames: the checkboxes write straight into the caller's
 * state and audio objects, and the result stays None until a button is clicked. The tape section
 * shows when the score has tapes, the audio section when audio_qr is 1. Each caption is wrapped,
 * given its room in the layout, then painted over that room.
 */
#include "tolvarine/client/exports/annotated_pdf/options_dialog.hpp"

#include "tolvarine/client/exports/annotated_pdf/audio_question.hpp"

#include <imgui.h>

#include <string>

#include "tolvarine/client/exports/score_export_dialog.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/checkbox.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::exports {
namespace {

using ui::PaletteRow;

// Shared by both captions and the same in every theme, unlike the title, whose colour comes from
// the palette.
constexpr toolkit::Color kCaptionColor{150, 142, 132, 255};

using ui::space;

}  // namespace

// One tape gives "1 tape on this score", three give "3 tapes on this score"; the dialog does not
// ask for zero.
std::string masking_tape_caption(std::uint64_t tape_count) {
  const std::string count = tape_count == 1 ? "1 tape" : std::to_string(tape_count) + " tapes";
  return count +
         " on this score. Left off, the score prints clean; turn it on for a practice copy with the tape in place.";
}

std::string audio_qr_caption_text(std::uint64_t audio_count) {
  const std::string count = audio_count == 1 ? "1 audio demo" : std::to_string(audio_count) + " audio demos";
  return count +
         " on this score. Anyone who scans a code hears it, without signing in. Pages with a code get a slightly "
         "wider margin.";
}

// For callers without an audio question: the default one lives only for this call, so nothing
// written to it survives.
ExportPdfChoice export_pdf_options_body(toolkit::Context& context, ExportPdfDialogState& state) {
  ExportAudioQuestion none;
  return export_pdf_options_body(context, state, none);
}

ExportPdfChoice export_pdf_options_body(toolkit::Context& context, ExportPdfDialogState& state,
                                        ExportAudioQuestion& audio) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  ExportPdfChoice choice = ExportPdfChoice::None;
  // An item of no height holds the content at full width even when the captions are narrower.
  ImGui::Dummy(ImVec2(kExportPdfDialogWidth, 0));

  const ImVec2 top = ImGui::GetCursorScreenPos();
  const toolkit::Point title = ui::text_extent("Export to PDF", 17);
  // Reserves a row 34 high; a title 20 high is then painted 7 below its top. The room is taken
  // even when nothing is painted, so the layout does not depend on visibility.
  ImGui::Dummy(ImVec2(title.x, 34));
  if (ui::painter_visible())
    context.paint({toolkit::TextShape{
        {top.x, top.y + (34 - title.y) / 2}, "Export to PDF", 17, ui::palette(PaletteRow::StrongText, theme)}});
  // The cursor is back at the row's left edge here, so the offset puts the button's left side 34
  // before the right edge.
  ImGui::SameLine(ImGui::GetCursorPosX() + kExportPdfDialogWidth - 34);
  if (ui::close_cross_button(context, "##export_pdf_close").clicked) choice = ExportPdfChoice::Cancel;
  space(16);
  ui::hairline_separator(context);
  space(16);

  if (state.tape_count > 0) {
    ui::small_accent_label(context, "MASKING TAPE");
    space(8);
    ui::themed_checkbox(context, state.masking_tape_on, "Include masking tape");
    space(4);
    // The size and width given here must match those used for painting, or the reserved extent no
    // longer fits the text.
    const ui::TextLines lines = ui::wrap_text(masking_tape_caption(state.tape_count), 12, kExportPdfDialogWidth);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(lines.extent.x, lines.extent.y));
    if (ui::painter_visible()) ui::paint_lines(context, lines, {at.x, at.y}, 12, kCaptionColor);
    // The gap belongs between the two sections, so it is left out when no audio section follows.
    if (audio.audio_qr == 1) space(16);
  }

  if (audio.audio_qr == 1) {
    ui::small_accent_label(context, "AUDIO");
    space(8);
    ui::themed_checkbox(context, audio.audio_qr_on, "Include audio QR codes in the margins");
    space(4);
    const ui::TextLines lines = ui::wrap_text(audio_qr_caption_text(audio.audio_count), 12, kExportPdfDialogWidth);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(lines.extent.x, lines.extent.y));
    if (ui::painter_visible()) ui::paint_lines(context, lines, {at.x, at.y}, 12, kCaptionColor);
  }

  space(24);
  const ExportButtonLooks look = export_button_looks(theme);
  // Signed out, the codes cannot be made: the export goes without them.
  const char* label = audio.audio_qr == 2 ? "Export without QR codes" : "Export";
  // The audio variant needs both audio_qr at 1 and a ticked box; at 2 a box left ticked is ignored
  // and a plain Export is returned.
  if (ui::TextButton{label, look.export_button, 8, {0, 36}}.show(context).clicked)
    choice = audio.audio_qr == 1 && audio.audio_qr_on ? kExportWithAudioQr : ExportPdfChoice::Export;
  ImGui::SameLine();
  if (ui::TextButton{"Cancel", look.cancel, 8, {0, 36}}.show(context).clicked) choice = ExportPdfChoice::Cancel;
  return choice;
}

}  // namespace tolvarine::client::exports
