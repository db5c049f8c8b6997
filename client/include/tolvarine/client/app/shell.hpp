#pragma once
// The work that belongs to the shell itself around the frame body (theme,
// title, handed-over and dropped files, the IME filter, saving); the
// application object the toolkit drives is in shell_app.hpp.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/render/error.hpp"
#include "tolvarine/render/pages/render_worker.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::app {

// Ends the state's work on other threads before the process goes on to end
// (each feature's exit step: the library's worker, score-map jobs, the
// score's reading, the player's render worker, update jobs, the room's
// connection): a reading still at work then would find the libraries'
// tables gone. The shell does it as it goes; a run without a shell calls it
// itself.
void end_background_work(AppState& state);

std::string window_title(const AppState& state);

// The input-method filter on one frame's events.
void filter_ime_events(bool& composing, bool& committed, bool widget_has_focus, std::vector<toolkit::RawEvent>& events);

// Library archives, forScore collections and ZIPs of scores; true when the
// path was one of those and has been handled.
bool route_special_open(AppState& state, const std::filesystem::path& path);

// Opens a document from a path: a picture is turned into a PDF beside it on
// a worker thread (nothing is saved or closed meanwhile); an annotation file
// opens with the PDF it belongs to; anything else is taken for a PDF. The
// open document is saved first. Failures show in the status line.
void open_document(AppState& state, toolkit::Context& context, const std::filesystem::path& path);
// Opens the PDF at `pdf` (its bytes when known) with the annotation file
// `annotations` as read, or else the one beside the PDF.
void open_pdf(AppState& state, toolkit::Context& context, const std::filesystem::path& pdf,
              std::optional<std::vector<std::uint8_t>> bytes, std::optional<PendingAnnotationOpen> annotations);
// Goes on with an annotation file's open once the user answered.
void resume_annotation_open(AppState& state, toolkit::Context& context);
// Takes the picture conversion's result, when it came, and opens the PDF.
void watch_picture_conversion(AppState& state, toolkit::Context& context);
// Where a converted picture is written: "<stem>.pdf" beside it, or, when
// that exists, the first free "<stem> (n).pdf"; the name is taken at once
// (an empty file), so no other file is ever replaced.
Result<std::filesystem::path, std::string> reserve_converted_pdf_path(const std::filesystem::path& picture);
void open_dropped_files(AppState& state, toolkit::Context& context);
void open_handed_over_paths(AppState& state, toolkit::Context& context, std::vector<std::filesystem::path> paths);

// Loads the annotation file beside `pdf` into the open document's markup. A
// file that did not decode (its error shows in the status line) or was not
// read exactly as the current layout is kept aside before the first save.
void load_annotation_file(AppState& state, const std::filesystem::path& pdf);
// Writes the open local document's annotation file when the markup changed.
void autosave_sidecar(AppState& state);
// True when the open score's marks have changed since they were last saved
// (by the periodic save or an explicit one).
bool marks_unsaved(const AppState& state);
// The fingerprint of the markup document's whole state.
std::uint64_t markup_fingerprint(const crdt::Doc& doc);

// The explicit save: writes the annotation file beside the PDF, or with
// `save_as` (or no document) at a path the user types. A failure shows in
// the status line and on standard error; nothing is lost.
void save_annotations(AppState& state, bool save_as = false);
// Writes the annotation file at `target` (the Save As answer included).
void save_annotations_to(AppState& state, const std::filesystem::path& target, bool save_as);

void close_document(AppState& state);
// The largest PDF or picture read whole.
inline constexpr std::uint64_t kMaxOpenedFileSize = std::uint64_t{1} << 30;

// What the user reads of a PDF that did not open: a damaged file says so.
std::string render_error_text(const render::Error& error);

}  // namespace tolvarine::client::app
