/*
 * Takes an annotated PDF export from the command to the saved file. The start either runs the
 * export at once or fills in the dialog state, which the window then draws each frame until a
 * choice is made; the run asks for a destination and writes the file there. The steps share one
 * record in the app state, holding the open dialog, the audio settings and whether masking tape is
 * drawn. As frames may pass between steps, each one that needs the document checks again that it
 * is there.
 */
#include "tolvarine/client/exports/pdf_export.hpp"

#include <filesystem>
#include <string>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/error_reports.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/exports/annotated_pdf/audio_question.hpp"
#include "tolvarine/client/exports/annotated_pdf/export_pdf.hpp"
#include "tolvarine/client/exports/annotated_pdf/options_dialog.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/paint/patches.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::client::exports {
using exports::ExportPdfChoice;
namespace fs = std::filesystem;

namespace {

constexpr const char* kNoScore = "There is no score to export.";

// Exports the open score with its marks into the file at `path`.
void export_pdf_to(app::AppState& state, const fs::path& path) {
  const auto& document = state.document;
  if (!document.pdf_bytes || !document.markup_doc) return app::set_status_text(state, kNoScore);
  core::SidecarState annotations = core::read_markup_doc(*document.markup_doc);
  // Removes the masks from the local annotations only, just before drawing. The flag is the one
  // the dialog last stored, or false when no dialog was needed.
  if (!app::record_of<exports::PdfExportRecord>(state).include_masking_tape) annotations.masks.clear();
  // The board draws marks in page points whatever its zoom, so the marks
  // keep their stored sizes.
  const std::vector<core::ScorePatch> patches = paint::score_patches_of_document(state);
  auto bytes = exports::export_annotated_pdf(*document.pdf_bytes, annotations, patches, 1.0f,
                                             exports::program_export_fonts());
  if (!bytes) {
    // A failure to build the PDF is also sent as an error report; a failure to save it, below, is
    // only shown in the status text.
    app::submit_error_report(state, "Export PDF Error: " + bytes.error());
    return app::set_status_text(state, "Failed to export PDF: " + bytes.error());
  }
  // A view onto `bytes`, not a copy, so `bytes` has to live until the save is done.
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (auto saved = base::save_file(path, text); !saved)
    return app::set_status_text(state, "Failed to export PDF: could not save " + path.string() + ": " + saved.error());
  app::set_status_text(state, "Exported PDF to " + path.string());
}

}  // namespace

// Gives the path when one is known on return. An empty result tells the caller to write nothing
// now; `save` is handed to the dialog for a path that arrives through it.
std::optional<fs::path> choose_pdf_destination(
    app::AppState& state, std::function<void(app::AppState&, toolkit::Context&, const fs::path&)> save) {
  // Under the test driver no dialog opens and `save` is dropped. The scripted path is taken out as
  // it is read, so it serves one export only.
  if (state.test_driver_active) return std::exchange(state.scripted_export_path, std::nullopt);
  // A name beside the score, never the score's own: the chooser starts in
  // the score's folder, so the name goes alone.
  const std::string stem = base::utf8_lossy(state.document.path.stem().string());
  // "Sonata.pdf" is offered as "Sonata (annotated).pdf", and a document without a name as "Score
  // (annotated).pdf".
  const std::string name = (stem.empty() ? std::string("Score") : stem) + " (annotated).pdf";
  auto answer = chrome::save_file_dialog(state, "Export to PDF", name, platform::FileFilter{"PDF", {"pdf"}},
                                         std::move(save));
  if (!answer) {
    app::set_status_text(state, answer.error());
    return std::nullopt;
  }
  return *answer;
}

void start_pdf_export(app::AppState& state) {
  auto& record = app::record_of<exports::PdfExportRecord>(state);
  // Clears what an earlier export left, before any return, so an old choice or dialog can't carry
  // over.
  record.include_masking_tape = false;
  record.dialog.reset();
  if (!state.document.pdf_bytes || !state.document.markup_doc) return app::set_status_text(state, kNoScore);
  const core::SidecarState annotations = core::read_markup_doc(*state.document.markup_doc);
  if (annotations.masks.empty() && annotations.audios.empty()) return run_pdf_export(state);
  // The tape toggle starts off. Masks alone are enough to open the dialog, and the audio count set
  // below is then 0 with its flags off.
  record.dialog = exports::ExportPdfDialogState{annotations.masks.size(), false};
  // With audio notes the codes start on; the account's sign-in check turns
  // them off for a signed-out user.
  const bool audio = !annotations.audios.empty();
  app::record_of<exports::PdfExportRecord>(state).audio = {annotations.audios.size(),
                                                           static_cast<std::uint8_t>(audio ? 1 : 0), audio};
}

// The dialog's presence is the open state; there is no separate flag to keep in step.
bool pdf_export_open(const app::AppState& state) {
  return app::record_of<exports::PdfExportRecord>(state).dialog.has_value();
}

void pdf_export_window(app::AppState& state, toolkit::Context& context) {
  auto& record = app::record_of<exports::PdfExportRecord>(state);
  if (!record.dialog) return;
  const std::string id = exports::kExportPdfDialogId;
  frame::show_shield(context, id + "_shield");
  ExportPdfChoice choice = ExportPdfChoice::None;
  // Escape is tested before the body is drawn, so on that frame no button can also make a choice.
  if (toolkit::key_pressed(context, toolkit::Key::Escape)) {
    choice = ExportPdfChoice::Cancel;
  } else {
    // `end_modal` runs whether or not `begin_modal` returned true; only the body depends on it.
    if (frame::begin_modal(context, id, ui::effective_app_theme(context), exports::kExportPdfDialogWidth))
      choice = exports::export_pdf_options_body(context, *record.dialog,
                                                app::record_of<exports::PdfExportRecord>(state).audio);
    frame::end_modal();
  }
  if (choice == ExportPdfChoice::None) return;
  // Only an export takes the toggle (kept for the exports that ask nothing);
  // Cancel and Escape change nothing.
  if (choice == ExportPdfChoice::Export || choice == exports::kExportWithAudioQr)
    record.include_masking_tape = record.dialog->tape_count != 0 && record.dialog->masking_tape_on;
  // Must follow the reading of the toggle, which lives in the dialog state this destroys.
  record.dialog.reset();
  context.request_repaint();
  // When the command reports that it did not run, the choice falls through to the plain export
  // below.
  if (choice == exports::kExportWithAudioQr && registry::run_command(kExportWithAudioQrCommand, state, context)) return;
  if (choice != ExportPdfChoice::Cancel) run_pdf_export(state);
}

void run_pdf_export(app::AppState& state) {
  const auto& document = state.document;
  if (!document.pdf_bytes || !document.markup_doc) return app::set_status_text(state, kNoScore);
  // The callback captures nothing and gets the state as an argument, so it holds no reference into
  // this call should it run later.
  const std::optional<fs::path> path = choose_pdf_destination(
      state, [](app::AppState& s, toolkit::Context&, const fs::path& typed) { export_pdf_to(s, typed); });
  if (path) export_pdf_to(state, *path);
}

}  // namespace tolvarine::client::exports
