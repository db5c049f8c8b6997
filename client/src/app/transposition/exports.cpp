/*
 * Exports the transposed score as a PDF or through the MusicXML exporter. Both exports stop at a
 * page error, suggest a name from transposed_file_stem, ask for a destination, save the bytes and
 * report through say. The PDF export asks for the path before it makes the file, while the
 * MusicXML export makes the file first, so its failures show before the dialog.
 */
#include "tolvarine/client/app/transposition/exports.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/transposition/musicxml_export.hpp"
#include "tolvarine/client/app/transposition/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/screens/export/score_export.hpp"
#include "tolvarine/core/score_map/page_ranges.hpp"
#include "tolvarine/core/transpose/texts.hpp"
#include "tolvarine/core/transpose/transposed_pdf.hpp"
#include "tolvarine/score_reader/keys/key_arithmetic.hpp"

namespace tolvarine::client::app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStillBeingRead = "The score is still being read.";

// This is the transposition's own status text, not the one that set_status_text sets.
void say(AppState& state, std::string text) { state.transposition.status_text = std::move(text); }

// The open score's file name without its extension; "Score" when it has
// none.
std::string base_name(const AppState& state) {
  std::string stem = base::utf8_lossy(state.document.path.stem().string());
  return stem.empty() ? "Score" : stem;
}

// The file's name as the user reads it in the status text: its name, or
// the whole path when it has none.
std::string shown_name(const fs::path& path) {
  return base::utf8_lossy(path.has_filename() ? path.filename().string() : path.string());
}

// Where the user wants the file: none when the dialog was cancelled or
// could not be shown (then said in the status text). A scripted run saves
// to the path it handed in.
std::optional<fs::path> ask_destination(AppState& state, std::string_view title, const std::string& suggested,
                                        const platform::FileFilter& filter) {
  // Taking the path also clears it, so one scripted path serves one export; the next without a new
  // path ends as if cancelled.
  if (state.test_driver_active) return std::exchange(state.scripted_export_path, std::nullopt);
  auto answer = chrome::file_dialogs(state).save_file(title, suggested, filter);
  if (!answer) {
    say(state, answer.error());
    return std::nullopt;
  }
  // A cancelled dialog is a successful answer with no path in it, and leaves the status text
  // alone.
  return *answer;
}

// Saves through a part file and a rename, so that a file the user chose to
// replace is either the old one or the whole new one.
bool save(AppState& state, const fs::path& path, std::string_view bytes) {
  if (auto saved = base::save_file(path, bytes); !saved) {
    say(state, "Could not save " + path.string() + ": " + saved.error());
    return false;
  }
  return true;
}

}  // namespace

std::string transposed_file_stem(const AppState& state, std::string_view base) {
  const TranspositionState& t = state.transposition;
  std::optional<std::string> suffix;
  if (t.semitones != 0) {
    // The name carries the new key when the reading yields a printed key; without a reading or a
    // key it carries the signed offset instead.
    const auto& reading = state.document.reading;
    const std::optional<std::int8_t> key = reading ? core::transpose::printed_key(reading->pages)
                                                   : std::optional<std::int8_t>();
    if (key) {
      std::string name = score_reader::key_name(score_reader::transpose_fifths(*key, t.prefer_flats, t.semitones));
      // A key with two spellings, written "X / Y", keeps only "X", since a slash in a file name
      // would be taken as a folder separator.
      if (const std::size_t both = name.find(" / "); both != std::string::npos) name.resize(both);
      suffix = std::move(name);
    } else {
      suffix = core::transpose::format_signed_offset(t.semitones);
    }
  }
  core::PageSelection pages;
  if (t.page_set) pages.emplace(t.page_set->begin(), t.page_set->end());
  return core::export_file_stem(base, suffix, pages);
}

void start_transposed_pdf_export(AppState& state) {
  TranspositionState& t = state.transposition;
  if (t.page_error) return say(state, *t.page_error);
  // Zero semitones alone would change nothing, but with a page set there is still a selection to
  // export.
  if (t.semitones == 0 && !t.page_set) return say(state, "Move the score to another key first.");
  // The refresh comes before fixed_score is read, so the pointer taken below is the one it leaves
  // behind.
  refresh_transposed_score(state);
  // Holding a shared pointer keeps this score alive through the dialog and the export, even if the
  // state takes another one.
  const std::shared_ptr<const core::transpose::FixedScore> fixed = t.fixed_score;
  if (!fixed) return say(state, kStillBeingRead);
  if (!state.document.pdf_bytes) return say(state, "No score is open.");
  const std::optional<fs::path> path = ask_destination(state, "Export Transposed PDF",
                                                       transposed_file_stem(state, base_name(state)) + ".pdf",
                                                       platform::FileFilter{"PDF", {"pdf"}});
  if (!path) return;
  const std::vector<std::uint8_t>& pdf = *state.document.pdf_bytes;
  // The view points into the open document's bytes without copying them, so they must stay in
  // place until the call returns.
  auto exported = core::transpose::export_transposed_pdf(
      std::string_view(reinterpret_cast<const char*>(pdf.data()), pdf.size()), fixed->pages, t.prefer_flats,
      t.semitones, t.page_set);
  if (!exported) return say(state, exported.error());
  if (save(state, *path, *exported)) say(state, "Saved " + shown_name(*path));
}

void start_transposed_musicxml_export(AppState& state, core::ExportFormat format) {
  TranspositionState& t = state.transposition;
  if (t.page_error) return say(state, *t.page_error);
  const std::shared_ptr<const score_reader::Carried> reading = state.document.reading;
  if (!reading) return say(state, kStillBeingRead);
  ReviewInputs review = collect_review_inputs(state);
  // The same stem goes to the exporter and into the suggested file name.
  const std::string stem = transposed_file_stem(state, base_name(state));
  // The patches and confirmed bars are moved out here, so review must not be read afterwards.
  auto exported = export_transposed_musicxml(reading, std::move(review.patches), std::move(review.confirmed_bars),
                                             t.prefer_flats, t.semitones, t.page_set, format, stem);
  if (!exported) return say(state, exported.error());
  const screens::ExportFormatTexts& texts = screens::export_format_texts(format);
  const std::optional<fs::path> path = ask_destination(
      state, "Export Transposed Score", stem + "." + std::string(texts.extension),
      platform::FileFilter{std::string(texts.filter_name), {std::string(texts.extension)}});
  // Cancelling at this point discards the finished bytes; nothing has been written to disk.
  if (!path) return;
  const std::vector<std::uint8_t>& bytes = exported->bytes;
  if (!save(state, *path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) return;
  // An export that covers only some bars is still saved, and the count tells the user, as in "(30
  // of 32 bars)".
  say(state, "Saved " + shown_name(*path) + " (" + std::to_string(exported->bars_written) + " of " +
                 std::to_string(exported->bars_total) + " bars)");
}

}  // namespace tolvarine::client::app
