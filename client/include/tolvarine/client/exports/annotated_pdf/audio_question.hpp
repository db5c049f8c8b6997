#pragma once
// The PDF export dialog's audio question: asked when the score has audio
// notes, whether a QR code for each is printed in the page margins. The
// codes need a signed-in account; signed out, the dialog offers the export
// without them.

#include <cstdint>
#include <string>

#include "tolvarine/client/exports/annotated_pdf/options_dialog.hpp"

namespace tolvarine::client::exports {

// The dialog's answer for an export with the codes.
inline constexpr ExportPdfChoice kExportWithAudioQr = static_cast<ExportPdfChoice>(1);

// "1 audio demo on this score. ..." or "3 audio demos on this score. ...".
std::string audio_qr_caption_text(std::uint64_t audio_count);

// The body with the audio section when the score has audio notes; "Export"
// answers kExportWithAudioQr while the codes are on.
ExportPdfChoice export_pdf_options_body(toolkit::Context& context, ExportPdfDialogState& state,
                                        ExportAudioQuestion& audio);

}  // namespace tolvarine::client::exports
