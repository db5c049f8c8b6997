#pragma once
// The audio QR codes drawn into the margins of the annotated export: each
// page with codes grows by its strip, and each code gets its white ground,
// its dark modules, a dotted leader line to a pin with a play triangle at
// the note, a caption, and a link that opens the recording.

#include <optional>
#include <span>

#include "tolvarine/core/audio_qr/audio_qr.hpp"
#include "tolvarine/render/pdf_writing/pdf_editor.hpp"

namespace tolvarine::render {

// Nothing without items. A link the QR encoder refuses leaves that code
// out (with its line, pin, caption and link); any other failure is the
// library's error. `caption_font` defaults to Helvetica.
Result<void, Error> draw_audio_qr_margins(PdfEditor& editor, std::span<const core::AudioQrItem> items,
                                          const core::AudioQrOptions& options,
                                          std::optional<FontId> caption_font = std::nullopt);

// The objects of one page's codes in the page's shown points (y up): a
// separate step so that what is drawn can be looked at.
std::vector<PageObject> audio_qr_page_objects(const core::AudioQrPageLayout& layout, const PdfEditor& editor,
                                              FontId caption_font);

}  // namespace tolvarine::render
