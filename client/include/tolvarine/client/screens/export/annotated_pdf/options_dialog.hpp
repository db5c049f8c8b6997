#pragma once
// The PDF export's options: asked before the save dialog when the score has
// masking tapes or audio notes, whether the export draws the tapes and
// prints a QR code for each audio note in the margins.

#include <cstdint>
#include <optional>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::screens {

inline constexpr const char* kExportPdfDialogId = "export_dialog";
inline constexpr float kExportPdfDialogWidth = 400;

struct ExportPdfDialogState {
  std::uint64_t tape_count = 0;   // the masking tapes when it opened
  bool masking_tape_on = false;   // "Include masking tape"
  std::uint64_t audio_count = 0;  // the audio notes when it opened
  // 0 without audio notes; 1 with them and signed in; 2 with them but
  // signed out (the export then goes without codes).
  std::uint8_t audio_qr = 0;
  bool audio_qr_on = false;  // "Include audio QR codes in the margins"
};

enum class ExportPdfChoice : std::uint8_t { Export = 0, ExportWithQr = 1, Cancel = 2, None = 255 };

// What the application keeps for the PDF export: the dialog while it is up,
// and whether the last choice was to draw the masking tapes (a later export
// that asks nothing draws them the same way).
struct PdfExportRecord {
  std::optional<ExportPdfDialogState> dialog;
  bool include_masking_tape = false;
};

// "1 tape on this score. ..." or "3 tapes on this score. ...".
std::string masking_tape_caption(std::uint64_t tape_count);
// "1 audio demo on this score. ..." or "3 audio demos on this score. ...".
std::string audio_qr_caption_text(std::uint64_t audio_count);

// The body, each frame: the title with its close button, the masking tape
// section and the buttons. The choice of this frame, None without one.
ExportPdfChoice export_pdf_options_body(toolkit::Context& context, ExportPdfDialogState& state);

}  // namespace tolvarine::client::screens
