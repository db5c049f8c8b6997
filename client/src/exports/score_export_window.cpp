/*
 * Carries a score export from opening the dialog to the saved files. The dialog lives in a shared
 * pointer in the state's records, and a non-null pointer is what counts as open. While it is open,
 * score_export_window draws it and acts on the answer. Exporting takes the pointer out of the
 * record, builds the files in memory, then asks for a path and saves; cancelling the path puts the
 * same dialog back with its choices.
 */
#include "tolvarine/client/exports/score_export_window.hpp"

#include <imgui.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/exports/review_inputs.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/core/bar_fixer/review.hpp"

namespace tolvarine::client::exports {
using app::AppState;
using core::ExportFormat;
using exports::ExportDialogAction;
using exports::ExportDialogState;
namespace fs = std::filesystem;

namespace {

// A finished file held in memory with its suggested name. The whole set is built before the first
// is written, so a failed conversion leaves nothing on disk.
struct Output {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// One file for the whole selection, or one a movement of a split export.
std::vector<exports::ScoreExportSettings> file_settings(const ExportDialogState& dialog) {
  const exports::ScoreExportSettings& settings = dialog.settings;
  // The split wish counts only if the summary allows it. Otherwise the movement is cleared, so
  // that the one file covers the whole selection.
  if (!settings.split_movements || !dialog.summary.can_split) {
    exports::ScoreExportSettings one = settings;
    one.split_movements = false;
    one.movement.reset();
    return {one};
  }
  std::vector<exports::ScoreExportSettings> out;
  // Three movements give three copies with movement 0, 1 and 2. The list must not end up empty,
  // since run_score_export takes the first output's name for the chooser.
  for (std::size_t i = 0; i < dialog.summary.movements.size(); ++i) {
    exports::ScoreExportSettings one = settings;
    one.movement = i;
    one.movement_title = dialog.summary.movements[i];
    out.push_back(std::move(one));
  }
  return out;
}

}  // namespace

// Does nothing without PDF bytes, and only sets a status text while there is no reading. The
// dialog is stored as the last step, complete with its summary, because the first frame already
// draws from it.
void open_score_export(AppState& state) {
  const auto& document = state.document;
  if (!document.pdf_bytes) return;
  if (!document.reading) return app::set_status_text(state, std::string(kStillBeingRead));
  auto dialog = std::make_shared<ExportDialogState>();
  // Starts from the format remembered in the settings; save_outputs writes it back after an export
  // with another one.
  dialog->settings.format = state.history.config.export_format;
  exports::ReviewInputs review = exports::collect_review_inputs(state);
  dialog->source = exports::build_score_export_input(document.reading, std::move(review.patches),
                                                     std::move(review.confirmed_bars));
  // The file name keeps its extension here: a document named sonata.pdf gets the title
  // "sonata.pdf".
  dialog->title = base::utf8_lossy(document.path.filename().string());
  dialog->summary = exports::score_availability_text(dialog->source, dialog->settings);
  app::record_of<std::shared_ptr<exports::ExportDialogState>>(state) = std::move(dialog);
}

ExportDialogAction show_musicxml_export_dialog(toolkit::Context& context, ExportDialogState& dialog) {
  frame::show_shield(context, std::string(kScoreExportDialogId) + "_shield");
  // Escape returns before begin_modal, so there is no window to end on this path.
  if (toolkit::key_pressed(context, toolkit::Key::Escape)) return ExportDialogAction::Close;
  ExportDialogAction action = ExportDialogAction::None;
  bool changed = false;
  // The body keeps its width; the window follows its height.
  if (frame::begin_modal(context, kScoreExportDialogId, ui::effective_app_theme(context)))
    exports::musicxml_export_dialog_body(context, dialog.settings, dialog.summary, action, changed, &dialog.fix_bar);
  frame::end_modal();
  // The summary is rebuilt after the window is drawn, so the frame just drawn still shows the old
  // one. The repaint brings the new one up without waiting for input.
  if (changed) {
    dialog.summary = exports::score_availability_text(dialog.source, dialog.settings);
    context.request_repaint();
  }
  return action;
}

bool score_export_open(const AppState& state) {
  return app::record_of<std::shared_ptr<exports::ExportDialogState>>(state) != nullptr;
}

void score_export_window(AppState& state, toolkit::Context& context) {
  if (!app::record_of<std::shared_ptr<exports::ExportDialogState>>(state)) return;
  // The frame owns the state while it draws: the body never drops it.
  const std::shared_ptr<ExportDialogState> dialog = app::record_of<std::shared_ptr<exports::ExportDialogState>>(state);
  // The local shared pointer keeps the dialog alive through the switch, though several cases empty
  // the record.
  switch (show_musicxml_export_dialog(context, *dialog)) {
    case ExportDialogAction::None: break;
    case ExportDialogAction::Close: app::record_of<std::shared_ptr<exports::ExportDialogState>>(state).reset(); break;
    case ExportDialogAction::FixBar:
      // The dialog gives way to the bar fixer on that bar.
      if (const auto row = dialog->fix_bar; row && row->page > 0 && row->bar_on_staff > 0) {
        // The row counts pages from 1 and the call gets one less, so page 3 is passed as 2;
        // bar_on_staff is passed unchanged.
        const bool opened = registry::hand_bar_to_fixer(
            state, [&row](core::BarFixerSession& session, core::BarFixerHost& host) {
              return core::open_bar_for_fixing(session, host, row->page - 1, row->staff, row->bar_on_staff);
            });
        // A bar the bar fixer cannot find leaves the dialog as it was.
        if (opened) app::record_of<std::shared_ptr<exports::ExportDialogState>>(state).reset();
        else app::set_status_text(state, "The Bar Fixer could not open that bar.");
      }
      break;
    case ExportDialogAction::Export:
      if (dialog->summary.ready) run_score_export(state);
      break;
  }
}

namespace {

// Writes the files of an export, the first to the chosen path and the
// movements of a split export beside it.
void save_outputs(AppState& state, const ExportDialogState& dialog, const std::vector<Output>& outputs,
                  const fs::path& chosen) {
  // The other movements go to the folder of the chosen path under their suggested names, so
  // renaming the first file does not rename the rest.
  const fs::path folder = chosen.parent_path();
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const fs::path path = i == 0 ? chosen : folder / fs::path(outputs[i].name);
    const std::string_view bytes(reinterpret_cast<const char*>(outputs[i].bytes.data()), outputs[i].bytes.size());
    // Stops at the first failure. Files written before it stay, and the format is not remembered.
    if (auto saved = base::save_file(path, bytes); !saved)
      return app::set_status_text(state, "Could not save " + path.string() + ": " + saved.error());
  }
  std::string text = outputs.size() < 2
                         ? "Saved " + chosen.string() + " (" + exports::export_bar_counts(dialog.summary, "") + ")"
                         : "Saved " + std::to_string(outputs.size()) + " movements in " + folder.string();
  auto& config = state.history.config;
  // The format is remembered only once the files are saved. If the settings cannot be written,
  // that is added to the success text, as the export itself worked.
  if (config.export_format != dialog.settings.format) {
    config.export_format = dialog.settings.format;
    if (auto saved = core::save_history_config(state.history); !saved)
      text += "; the settings could not be saved: " + saved.error();
  }
  app::set_status_text(state, std::move(text));
}

}  // namespace

// Taking the dialog out of the record closes it while the path is being chosen. If a conversion
// fails it stays closed, and the status text gives the reason.
void run_score_export(AppState& state) {
  std::shared_ptr<ExportDialogState> dialog = std::exchange(
      app::record_of<std::shared_ptr<exports::ExportDialogState>>(state), nullptr);
  if (!dialog) return;
  // Shared because the save callback holds on to the files and may need them after this function
  // has returned.
  auto outputs = std::make_shared<std::vector<Output>>();
  for (const exports::ScoreExportSettings& settings : file_settings(*dialog)) {
    auto bytes = exports::export_score_file(dialog->source, settings, dialog->title);
    if (!bytes) return app::set_status_text(state, "Nothing exported: " + bytes.error());
    outputs->push_back({exports::export_dialog_file_name(settings, dialog->title), std::move(*bytes)});
  }
  std::optional<fs::path> chosen;
  if (state.test_driver_active) {
    // The scripted path is used up by one export. If none is set, chosen stays empty and the run
    // counts as cancelled.
    chosen = std::exchange(state.scripted_export_path, std::nullopt);
  } else {
    const exports::ExportFormatTexts& texts = exports::export_format_texts(dialog->settings.format);
    const platform::FileFilter filter{std::string(texts.filter_name), {std::string(texts.extension)}};
    // Three results are possible: a path, no path for a cancelled chooser, or an error when there
    // is no chooser. In the last case the two callbacks finish the work.
    auto answer = chrome::save_file_dialog(
        state, "Export Score", outputs->front().name, filter,
        [dialog, outputs](AppState& s, toolkit::Context&, const fs::path& path) {
          save_outputs(s, *dialog, *outputs, path);
        },
        [dialog](AppState& s) { app::record_of<std::shared_ptr<exports::ExportDialogState>>(s) = dialog; });
    // No chooser: the path is typed in the program; its Cancel brings the
    // dialog back.
    if (!answer) return app::set_status_text(state, answer.error());
    chosen = *answer;
  }
  if (!chosen) {
    app::record_of<std::shared_ptr<exports::ExportDialogState>>(state) = std::move(
        dialog);  // cancelled: the choices stay
    return;
  }
  save_outputs(state, *dialog, *outputs, *chosen);
}

}  // namespace tolvarine::client::exports
