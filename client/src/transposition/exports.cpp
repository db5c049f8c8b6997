/*
 * Exports the transposed score as a PDF or as a notation file and tells the outcome in the
 * transposition status text. Both exports first turn away states they cannot work from, then build
 * the whole file in memory, and only then ask where to put it, so a failed export never opens a
 * dialog. They share the file name stem, which carries the new key and the chosen pages, and the
 * saving step.
 */
#include "tolvarine/client/transposition/exports.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/exports/review_inputs.hpp"
#include "tolvarine/client/exports/score_export.hpp"
#include "tolvarine/client/transposition/musicxml_export.hpp"
#include "tolvarine/client/transposition/state.hpp"
#include "tolvarine/core/score_map/page_ranges.hpp"
#include "tolvarine/core/transpose/texts.hpp"
#include "tolvarine/core/transpose/transposed_pdf.hpp"
#include "tolvarine/score_reader/keys/key_arithmetic.hpp"

namespace tolvarine::client::transposition {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStillBeingRead = "The score is still being read.";

// Replaces the text shown before. It returns nothing, so the void functions below can report and
// leave in one statement.
void say(app::AppState& state, std::string text) {
  app::record_of<transposition::TranspositionState>(state).status_text = std::move(text);
}

// The open score's file name without its extension; "Score" when it has
// none.
std::string base_name(const app::AppState& state) {
  std::string stem = base::utf8_lossy(state.document.path.stem().string());
  return stem.empty() ? "Score" : stem;
}

// The file's name as the user reads it in the status text: its name, or
// the whole path when it has none.
std::string shown_name(const fs::path& path) {
  return base::utf8_lossy(path.has_filename() ? path.filename().string() : path.string());
}

// Saves through a part file and a rename, so that a file the user chose to
// replace is either the old one or the whole new one, and says so.
void save(app::AppState& state, const fs::path& path, std::string_view bytes, const std::string& saved_text) {
  // A failure names the full path and the reason and leaves before the success text could replace
  // it.
  if (auto saved = base::save_file(path, bytes); !saved)
    return say(state, "Could not save " + path.string() + ": " + saved.error());
  say(state, "Saved " + shown_name(path) + saved_text);
}

// Asks where the user wants the file and saves `bytes` there. A cancelled
// dialog saves nothing; one that could not be shown is said in the status
// text, and the path is then typed in the program. A scripted run saves to
// the path it handed in.
void save_where_asked(app::AppState& state, std::string_view title, const std::string& suggested,
                      const platform::FileFilter& filter, std::string bytes, std::string saved_text) {
  std::optional<fs::path> path;
  if (state.test_driver_active) {
    // The scripted path is taken out of the state as it is read, so it serves one export; a
    // further one without a new path saves nothing.
    path = std::exchange(state.scripted_export_path, std::nullopt);
  } else {
    // The callback may be called with a typed path after this function has returned, so it shares
    // ownership of its own copy of the bytes and text. The originals are still needed below for a
    // path the dialog gives at once.
    auto shared = std::make_shared<const std::pair<std::string, std::string>>(bytes, saved_text);
    auto answer = chrome::save_file_dialog(state, title, suggested, filter,
                                           [shared](app::AppState& s, toolkit::Context&, const fs::path& typed) {
                                             save(s, typed, shared->first, shared->second);
                                           });
    // An error ends the call here with its text in the status, and a later save is then left to
    // the callback.
    if (!answer) return say(state, answer.error());
    path = *answer;
  }
  if (path) save(state, *path, bytes, saved_text);
}

}  // namespace

// Adds up to two parts to the base name: the new key when the score is moved, and the pages when a
// set is chosen. At zero semitones there is no key part, even if the printed key is known.
std::string transposed_file_stem(const app::AppState& state, std::string_view base) {
  const TranspositionState& t = app::record_of<transposition::TranspositionState>(state);
  std::optional<std::string> suffix;
  if (t.semitones != 0) {
    const auto& reading = state.document.reading;
    const std::optional<std::int8_t> key = reading ? core::transpose::printed_key(reading->pages)
                                                   : std::optional<std::int8_t>();
    if (key) {
      std::string name = score_reader::key_name(score_reader::transpose_fifths(*key, t.prefer_flats, t.semitones));
      // A key with two spellings, written "X / Y", is cut to "X", which also keeps that slash out
      // of the file name.
      if (const std::size_t both = name.find(" / "); both != std::string::npos) name.resize(both);
      suffix = std::move(name);
    } else {
      // Without a reading or a printed key there is no key to name, so the signed semitone offset
      // stands in for it.
      suffix = core::transpose::format_signed_offset(t.semitones);
    }
  }
  std::optional<core::PageSelection> pages;
  if (t.page_set) pages.emplace(std::vector<std::size_t>(t.page_set->begin(), t.page_set->end()));
  return core::export_score_title(base, suffix, pages);
}

void start_transposed_pdf_export(app::AppState& state) {
  TranspositionState& t = app::record_of<transposition::TranspositionState>(state);
  if (t.page_error) return say(state, *t.page_error);
  // Zero semitones is refused only when no pages are chosen; with a page set the export goes ahead
  // untransposed.
  if (t.semitones == 0 && !t.page_set) return say(state, "Move the score to another key first.");
  // The refresh has to precede the copy of the pointer, or the export could use the fixed score of
  // an earlier state. The copy then keeps that score alive for the rest of the export.
  refresh_transposed_score(state);
  const std::shared_ptr<const core::transpose::FixedScore> fixed = t.fixed_score;
  if (!fixed) return say(state, kStillBeingRead);
  if (!state.document.pdf_bytes) return say(state, "No score is open.");
  const std::vector<std::uint8_t>& pdf = *state.document.pdf_bytes;
  auto exported = core::transpose::export_transposed_pdf(
      std::string_view(reinterpret_cast<const char*>(pdf.data()), pdf.size()), fixed->pages, t.prefer_flats,
      t.semitones, t.page_set);
  if (!exported) return say(state, exported.error());
  // The empty saved text makes the status end with the file name, as no bar counts are given for a
  // PDF.
  save_where_asked(state, "Export Transposed PDF", transposed_file_stem(state, base_name(state)) + ".pdf",
                   platform::FileFilter{"PDF", {"pdf"}}, std::move(*exported), "");
}

void start_transposed_musicxml_export(app::AppState& state, core::ExportFormat format) {
  TranspositionState& t = app::record_of<transposition::TranspositionState>(state);
  if (t.page_error) return say(state, *t.page_error);
  // This export starts from the reading itself, not from the fixed score, and passes the patches
  // and confirmed bars along to be applied during the export. Zero semitones is not refused here.
  const std::shared_ptr<const score_reader::Carried> reading = state.document.reading;
  if (!reading) return say(state, kStillBeingRead);
  exports::ReviewInputs review = exports::collect_review_inputs(state);
  // The same stem names the score inside the export call and suggests the file name, so the two
  // agree.
  const std::string stem = transposed_file_stem(state, base_name(state));
  auto exported = export_transposed_musicxml(reading, std::move(review.patches), std::move(review.confirmed_bars),
                                             t.prefer_flats, t.semitones, t.page_set, format, stem);
  if (!exported) return say(state, exported.error());
  const exports::ExportFormatTexts& texts = exports::export_format_texts(format);
  const std::vector<std::uint8_t>& bytes = exported->bytes;
  // The bar counts follow the file name in the status, for example "(30 of 32 bars)" when two bars
  // did not qualify.
  save_where_asked(
      state, "Export Transposed Score", stem + "." + std::string(texts.extension),
      platform::FileFilter{std::string(texts.filter_name), {std::string(texts.extension)}},
      std::string(bytes.begin(), bytes.end()),
      " (" + std::to_string(exported->bars_written) + " of " + std::to_string(exported->bars_total) + " bars)");
}

}  // namespace tolvarine::client::transposition
