#pragma once
// The PDF export's options: asked before the save dialog when the score has
// masking tapes, whether the export draws them.

#include <cstdint>
#include <optional>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::exports {

inline constexpr const char* kExportPdfDialogId = "export_dialog";
inline constexpr float kExportPdfDialogWidth = 400;

struct ExportPdfDialogState {
  std::uint64_t tape_count = 0;  // the masking tapes when it opened
  bool masking_tape_on = false;  // "Include masking tape"
};

enum class ExportPdfChoice : std::uint8_t { Export = 0, Cancel = 2, None = 255 };

// What the application keeps for the PDF export: the dialog while it is up,
// and whether the last choice was to draw the masking tapes (a later export
// that asks nothing draws them the same way).
// The audio question of the dialog: asked when the score has audio notes,
// whether a QR code for each is printed in the page margins.
struct ExportAudioQuestion {
  std::uint64_t audio_count = 0;  // the audio notes when the dialog opened
  // 0 without audio notes; 1 with them and signed in; 2 with them but
  // signed out.
  std::uint8_t audio_qr = 0;
  bool audio_qr_on = false;  // "Include audio QR codes in the margins"
};

struct PdfExportRecord {
  std::optional<ExportPdfDialogState> dialog;
  bool include_masking_tape = false;
  ExportAudioQuestion audio;
};

// "1 tape on this score. ..." or "3 tapes on this score. ...".
std::string masking_tape_caption(std::uint64_t tape_count);

// The body, each frame: the title with its close button, the masking tape
// section and the buttons. The choice of this frame, None without one.
ExportPdfChoice export_pdf_options_body(toolkit::Context& context, ExportPdfDialogState& state);

}  // namespace tolvarine::client::exports
