/*
 * Writes a copy of a PDF with the corrections and the annotations drawn into its pages. The
 * corrections are burned in first and the editor opens that result, so the marks lie on top of
 * them. Fonts are loaded once per export, then each page gathers its marks from the passes and
 * draws them together. The first failure ends the export with a message and no bytes.
 */
#include "tolvarine/client/exports/annotated_pdf/export_pdf.hpp"

#include <optional>

#include "exports/annotated_pdf/page_marks.hpp"
#include "tolvarine/client/ui/embedded.hpp"
#include "tolvarine/core/transpose/corrected_pdf.hpp"
#include "tolvarine/render/pdf_writing/pdf_editor.hpp"

namespace tolvarine::client::exports {

using annotated_pdf::FontSet;
using annotated_pdf::PageMarks;

// The braces fill the struct by position, so their order has to follow its fields. The fallbacks
// keep this order when they are loaded.
ExportFonts program_export_fonts() {
  return {ui::embedded_font_noto_music(),
          ui::embedded_font_bravura(),
          ui::embedded_font_dejavu_sans(),
          {ui::embedded_font_vazirmatn(), ui::embedded_font_noto_sans_arabic(), ui::embedded_font_noto_sans_hebrew()}};
}

namespace {

// A font that cannot be read counts as missing.
std::optional<render::FontId> load(render::PdfEditor& editor, std::span<const std::uint8_t> bytes) {
  // Neither an empty font nor an unreadable one stops the export; the passes have to cope with the
  // missing id.
  if (bytes.empty()) return std::nullopt;
  auto font = editor.load_font(bytes);
  if (!font) return std::nullopt;
  return *font;
}

}  // namespace

Result<std::vector<std::uint8_t>, std::string> export_annotated_pdf(std::span<const std::uint8_t> pdf_bytes,
                                                                    const core::SidecarState& annotations,
                                                                    std::span<const core::ScorePatch> patches,
                                                                    float zoom, const ExportFonts& fonts) {
  // The view carries its length, so zero bytes inside the PDF do not cut it short.
  auto corrected = core::transpose::burn_corrections_into_pdf(
      std::string_view(reinterpret_cast<const char*>(pdf_bytes.data()), pdf_bytes.size()), patches);
  if (!corrected) return tl::unexpected(corrected.error());
  auto editor = render::PdfEditor::open(
      std::span(reinterpret_cast<const std::uint8_t*>(corrected->data()), corrected->size()));
  if (!editor) return tl::unexpected("Could not read the PDF: " + editor.error().message);
  // The ids come from this editor, so the set is built anew for each export.
  FontSet set;
  set.noto_music = load(*editor, fonts.noto_music);
  set.bravura = load(*editor, fonts.bravura);
  set.label = load(*editor, fonts.label);
  for (const auto& bytes : fonts.fallbacks)
    if (auto font = load(*editor, bytes)) set.fallbacks.push_back(*font);
  set.helvetica = editor->standard_font(render::StandardFont::helvetica);
  set.times_italic = editor->standard_font(render::StandardFont::times_italic);
  // A zoom of 0.1 or less, or NaN, counts as 1. The passes divide stored sizes by it: a thickness
  // of 3 at zoom 1.5 is drawn 2 points wide.
  const float z = zoom > 0.1f ? zoom : 1.0f;

  // Annotations address pages by 16-bit numbers. Past 0xFFFF the cast below would wrap to 0 and
  // draw the first page's marks again.
  for (int index = 0; index < editor->page_count() && index <= 0xFFFF; ++index) {
    auto size = editor->page_size(index);
    if (!size) return tl::unexpected("Could not read page " + std::to_string(index + 1) + ": " + size.error().message);
    PageMarks marks(*editor, set, static_cast<std::uint16_t>(index), size->width, size->height, z);
    // The order of the passes is the order of painting, so ink lies lowest and the staff bars and
    // tapes cover what came before.
    annotated_pdf::draw_ink_strokes(marks, annotations);
    annotated_pdf::draw_voice_highlights(marks, annotations);
    annotated_pdf::draw_text_boxes(marks, annotations);
    annotated_pdf::draw_barres(marks, annotations);
    annotated_pdf::draw_metric_rulers(marks, annotations);
    annotated_pdf::draw_ligados(marks, annotations);
    annotated_pdf::draw_fingering_stamps(marks, annotations);
    annotated_pdf::draw_fretboard_diagrams(marks, annotations);
    annotated_pdf::draw_symbol_stamps(marks, annotations);
    annotated_pdf::draw_shared_shape_marks(marks, annotations);
    annotated_pdf::draw_staff_bars_and_tapes(marks, annotations);
    // The passes only collect objects; this one call puts them on the page.
    if (auto drawn = editor->draw(index, marks.objects()); !drawn)
      return tl::unexpected("Could not draw on page " + std::to_string(index + 1) + ": " + drawn.error().message);
  }
  auto bytes = editor->save();
  if (!bytes) return tl::unexpected("Could not write the PDF: " + bytes.error().message);
  // Moved out, so that the finished file is not copied.
  return std::move(*bytes);
}

}  // namespace tolvarine::client::exports
