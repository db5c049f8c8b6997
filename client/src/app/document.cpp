// Opening, saving and closing the document, and the page-render worker.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/hash.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/error_reports.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/opening/file_kinds.hpp"
#include "tolvarine/core/sidecar/file.hpp"
#include "tolvarine/render/context.hpp"
#include "tolvarine/render/document.hpp"
#include "tolvarine/render/picture/picture_pdf.hpp"
#include "tolvarine/render/workers/page_workers.hpp"

namespace tolvarine::client::app {
namespace fs = std::filesystem;
namespace {

// The annotation file sits beside its score under the same stem: song.pdf gives song.zelk.
fs::path annotation_path(const fs::path& pdf) {
  fs::path p = pdf;
  return p.replace_extension("zelk");
}

// Asks the file system instead of comparing spellings, so two paths to one file match. With the
// error code, a failed lookup counts as false and doesn't throw.
bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

// Keeps the bytes of an annotation file that is about to be rewritten aside,
// so that nothing the user had is lost, and says so in the status line; the
// line said is returned (empty when the keep failed).
std::string keep_annotation_file(AppState& state, const AnnotationFileToKeep& keep) {
  auto kept = core::keep_sidecar_aside(keep.path, keep.why);
  if (!kept) {
    std::fprintf(stderr, "Failed to autosave .zelk file: %s\n", kept.error().c_str());
    set_status_text(state, "The annotation file " + base::utf8_lossy(keep.path.filename().string()) +
                               " was not saved: " + kept.error());
    // Both savers take the empty line as a sign to stop, so a file that could not be kept aside is
    // not overwritten.
    return {};
  }
  std::string notice = keep.why == core::SidecarAside::Rejected
                           ? "The annotation file " + base::utf8_lossy(keep.path.filename().string()) +
                                 " could not be read; it was kept as " + base::utf8_lossy(kept->filename().string())
                           : core::sidecar_kept_notice(keep.path, *kept, keep.how_read);
  set_status_text(state, notice);
  return notice;
}

}  // namespace

// Hashes the document's whole encoded state, so comparing it with the number stored at the last
// save tells whether something changed. The cast is there because opening a read transaction needs
// a non-const document.
std::uint64_t markup_fingerprint(const crdt::Doc& doc) {
  auto txn = const_cast<crdt::Doc&>(doc).read();
  auto update = txn.encode_state_as_update_v1();
  return base::document_content_hash(update);
}

// Writes the marks of a local score to the file beside it, if they differ from the last saved or
// loaded state. Callers run it before the open score is replaced or closed.
void autosave_sidecar(AppState& state) {
  auto& d = state.document;
  if (!is_local(d) || d.path.empty() || !d.pdf_bytes) return;
  std::uint64_t fingerprint = markup_fingerprint(*d.markup_doc);
  // The fingerprint check comes before the document is read out and the disk is touched, so an
  // unchanged score costs one hash.
  if (d.last_autosave_fingerprint == fingerprint) return;
  core::SidecarState sidecar = core::read_markup_doc(*d.markup_doc);
  fs::path file = annotation_path(d.path);
  std::error_code ec;
  bool exists = fs::exists(file, ec);
  const auto& keep = d.annotation_file_to_keep;
  // The file to keep may lie elsewhere than beside the PDF. It is set aside here if it is the very
  // file about to be overwritten.
  bool keep_in_place = keep && exists && same_file(keep->path, file);
  bool rejected_in_place = keep_in_place && keep->why == core::SidecarAside::Rejected;
  // An empty set of marks is still written over an existing readable file; otherwise removing the
  // last mark would never reach the disk.
  if (core::sidecar_is_empty(sidecar) && (!exists || rejected_in_place)) {
    // Nothing to keep: no new file, and an unreadable one stays as it is.
    d.last_autosave_fingerprint = fingerprint;
    return;
  }
  if (keep_in_place) {
    // Returning with the fingerprint untouched leaves the marks unsaved, so the next autosave
    // tries again.
    if (keep_annotation_file(state, *keep).empty()) return;
    // The original is now aside, so later saves overwrite the file without keeping it a second
    // time.
    d.annotation_file_to_keep.reset();
  }
  sidecar.embedded_pdf = *d.pdf_bytes;
  sidecar.pdf_path = base::utf8_lossy(d.path.string());
  if (auto saved = core::save_sidecar(file, sidecar); !saved) {
    std::fprintf(stderr, "Failed to autosave .zelk file: %s\n", saved.error().c_str());
    set_status_text(state, saved.error());
    return;
  }
  // Recorded after a successful write; after a failed one, marks_unsaved goes on reporting true.
  d.last_autosave_fingerprint = fingerprint;
}

// Uses the same conditions as autosave_sidecar, so it is true where an autosave would have
// something to consider. It hashes the whole document on each call.
bool marks_unsaved(const AppState& state) {
  const auto& d = state.document;
  if (!is_local(d) || d.path.empty() || !d.pdf_bytes) return false;
  return d.last_autosave_fingerprint != markup_fingerprint(*d.markup_doc);
}

void save_annotations_to(AppState& state, const fs::path& target, bool save_as) {
  auto& d = state.document;
  // The document is the truth of the marks; the typed state follows it.
  core::SidecarState sidecar = core::read_markup_doc(*d.markup_doc);
  // A PDF already embedded in the marks wins over the bytes of the open score. This line and the
  // next read the old d.markup, so they must come before it is replaced.
  sidecar.embedded_pdf = d.markup.embedded_pdf ? d.markup.embedded_pdf : d.pdf_bytes;
  sidecar.pdf_path = d.path.empty() ? d.markup.pdf_path : std::optional(base::utf8_lossy(d.path.string()));
  d.markup = sidecar;
  const auto& keep = d.annotation_file_to_keep;
  std::error_code ec;
  std::string kept_notice;
  if (keep && fs::exists(target, ec) && same_file(keep->path, target)) {
    kept_notice = keep_annotation_file(state, *keep);
    // The reason is already in the status line, and nothing has been written to the target.
    if (kept_notice.empty()) return;
    d.annotation_file_to_keep.reset();
  }
  if (auto saved = core::save_sidecar(target, sidecar); !saved) {
    std::fprintf(stderr, "Failed to save .zelk file: %s\n", saved.error().c_str());
    // The reason is the user's to see: a folder they may not write, a full disk.
    set_status_text(state, saved.error());
    return;
  }
  std::printf("Successfully saved annotations to: %s\n", target.string().c_str());
  std::fflush(stdout);
  // The line about the kept original stays in front of the saved one.
  set_status_text(state,
                  kept_notice.empty() ? "Saved annotations (.zelk)" : kept_notice + ". Saved annotations (.zelk)");
  if (save_as) {
    fs::path pdf = target;
    // After saving as new.zelk the path becomes new.pdf, from which annotation_path gives new.zelk
    // again, so later saves go to the chosen file.
    d.path = pdf.replace_extension("pdf");
  }
  d.last_autosave_fingerprint = markup_fingerprint(*d.markup_doc);
}

// Saves straight beside the score when it has a path, and otherwise, or for a save under another
// name, leaves a prompt in the state. A room is not saved from here.
void save_annotations(AppState& state, bool save_as) {
  auto& d = state.document;
  if (is_room(d)) return;
  if (!save_as && !d.path.empty()) return save_annotations_to(state, annotation_path(d.path), false);
  // Without a user nobody could answer the prompt, so none is raised.
  if (state.headless) return;
  std::string stem = d.path.stem().string();
  // The suggested name is shown as text, so a stem that is not valid UTF-8 falls back to
  // document.zelk, as does an empty one.
  std::string name = d.path.empty() || stem.empty() || !base::is_valid_utf8(stem) ? "document.zelk" : stem + ".zelk";
  fs::path folder = d.path.empty() ? fs::path() : d.path.parent_path();
  d.save_as_prompt = SaveAsPrompt{base::utf8_lossy((folder / name).string()), true};
}

std::string render_error_text(const render::Error& error) {
  // The engine's own words ("invalid key in dict") tell the user nothing.
  if (error.kind == render::ErrorKind::format) return "the file is damaged or incomplete";
  return error.message;
}

namespace {

// Puts an annotation file as read into the open document.
void take_annotation_file(AppState& state, const fs::path& file,
                          Result<core::SidecarFile, core::SidecarFileError> opened, bool fresh) {
  auto& d = state.document;
  // Drops the duty to keep a file that belonged to what was loaded before.
  d.annotation_file_to_keep.reset();
  if (opened) {
    // Said at once: how the file was read and what it gave, when it must be kept.
    const std::string notice = opened->keep_before_save() ? core::sidecar_load_notice(file, *opened) : "";
    // This move empties the state inside opened, so the notice has to be built before it.
    d.markup = std::move(opened->state);
    core::write_markup_doc(d.markup, *d.markup_doc);
    // Loading must not be undoable as if it were the user's edit. A score opened again under the
    // same path keeps its undo history.
    if (fresh) d.markup_undo->clear();
    if (opened->keep_before_save()) {
      d.annotation_file_to_keep = AnnotationFileToKeep{file, core::SidecarAside::Original, opened->how_read()};
      set_status_text(state, notice);
    }
  } else if (!opened.error().missing) {
    // An unreadable file is remembered so that a later save sets it aside first. A missing one is
    // the normal case of a score without marks and gives no message.
    d.annotation_file_to_keep = AnnotationFileToKeep{file, core::SidecarAside::Rejected, {}};
    set_status_text(state, opened.error().message());
  }
  // The state just loaded becomes the baseline, so opening a score does not by itself count as a
  // change to save.
  d.last_autosave_fingerprint = markup_fingerprint(*d.markup_doc);
}

// The pointer leads into the history's own list, so it must not be used after that list has
// changed.
const core::HistoryItem* recent_document_item(const AppState& state, const std::string& id) {
  for (const auto& item : state.history.config.items)
    if (item.id == id && item.item_type != core::HistoryItemType::RemoteRoom) return &item;
  return nullptr;
}

// Converts on a detached thread and returns at once; watch_picture_conversion later collects the
// result from the channel.
void start_picture_conversion(AppState& state, toolkit::Context& context, const fs::path& picture) {
  auto& d = state.document;
  d.converting_picture = true;
  auto [tx, rx] = base::make_channel<PictureConversionResult>();
  // A conversion still running loses its result with the old receiver.
  d.picture_conversion_rx = std::move(rx);
  auto repaint = context.repaint_handle();
  // The thread owns copies of the path and the repaint handle and the sending end, and no
  // reference to the state, which it could outlive.
  std::thread([tx = std::move(tx), picture, repaint]() mutable {
    auto result = [&]() -> PictureConversionResult {
      auto bytes = base::read_regular_file(picture, kMaxOpenedFileSize);
      // A plain string as the result means failure, and its text is what the user gets to see.
      if (!bytes) return "Could not read that picture: " + bytes.error().reason;
      auto pdf = render::image_file_to_pdf(*bytes);
      if (!pdf) return render::image_to_pdf_error_text(pdf.error());
      auto target = reserve_converted_pdf_path(picture);
      if (!target) return "Could not save the converted PDF: " + target.error();
      auto saved = base::save_file(*target, std::string_view(reinterpret_cast<const char*>(pdf->data()), pdf->size()));
      if (!saved) {
        std::error_code ec;
        // Reserving the name created an empty file, which is removed so that a failed save leaves
        // no broken PDF behind.
        fs::remove(*target, ec);
        return "Could not save the converted PDF: " + saved.error();
      }
      return PictureConverted{*target, std::move(*pdf)};
    }();
    (void)tx.send(std::move(result));
    // Wakes the interface after the result is sent, so that the next frame can find it.
    repaint.request_repaint();
  }).detach();
}

core::PdfSearchInput search_input(const AppState& state, const PendingAnnotationOpen& pending) {
  const auto& d = state.document;
  core::PdfSearchInput input;
  input.annotation_file = pending.file;
  // The input borrows from the pending record and the state, so both must stay in place until the
  // search is done.
  input.record = pending.opened ? &pending.opened->state : nullptr;
  if (is_local(d)) {
    input.open_document_path = d.path;
    input.open_pdf_bytes = d.pdf_bytes ? &*d.pdf_bytes : nullptr;
  }
  input.recent_items = &state.history.config.items;
  input.headless = state.headless;
  // Without a user to ask, a path out of the folder is not followed.
  input.outside_answer = state.headless ? core::OutsidePdfAnswer::Declined : pending.outside_answer;
  return input;
}

// Looks for the PDF that belongs to an annotation file. If found, it is opened; otherwise the
// question to the user is stored with the pending record, and resume_annotation_open carries on
// from there.
void search_pdf(AppState& state, toolkit::Context& context, PendingAnnotationOpen pending, bool cancelled) {
  auto input = search_input(state, pending);
  input.user_cancelled_choice = cancelled;
  auto search = core::find_pdf_for_annotation_file(input);
  if (auto* found = std::get_if<core::PdfFound>(&search))
    return open_pdf(state, context, found->path, std::move(found->bytes), std::move(pending));
  if (auto* ask = std::get_if<core::AskToFollowPdfPath>(&search)) pending.question = *ask;
  if (auto* ask = std::get_if<core::AskForPdf>(&search)) pending.question = *ask;
  // Cleared so that the answer to an earlier question is not taken as the answer to this one.
  pending.typed_path.clear();
  state.document.pending_annotation_open = std::move(pending);
}

}  // namespace

// Claims a free name beside the picture by creating the file empty: for page.png it tries
// page.pdf, then page (1).pdf, up to page (999).pdf.
Result<fs::path, std::string> reserve_converted_pdf_path(const fs::path& picture) {
  fs::path folder = picture.parent_path();
  std::string stem = picture.stem().string();
  for (int n = 0; n < 1000; ++n) {
    fs::path candidate = folder / (stem + (n == 0 ? "" : " (" + std::to_string(n) + ")") + ".pdf");
    // O_EXCL makes the check and the creation one step, so two conversions cannot claim the same
    // name.
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return candidate;
    }
    // Just a taken name leads to the next number; another error, such as a folder without write
    // permission, would repeat, so it ends the search.
    if (errno != EEXIST) return unexpected(std::string(std::strerror(errno)));
  }
  return unexpected(std::string("no free file name beside the picture"));
}

void load_annotation_file(AppState& state, const fs::path& pdf) {
  fs::path file = annotation_path(pdf);
  take_annotation_file(state, file, core::open_sidecar_file(file), true);
}

// Replaces the open score. The file is read and checked before the state is touched, so a failure
// up to there leaves the current score as it was. Callers autosave first, because the old marks
// may be reset here.
void open_pdf(AppState& state, toolkit::Context& context, const fs::path& pdf,
              std::optional<std::vector<std::uint8_t>> bytes, std::optional<PendingAnnotationOpen> annotations) {
  auto& d = state.document;
  if (!bytes) {
    auto read = base::read_regular_file(pdf, kMaxOpenedFileSize);
    if (!read) {
      // When the PDF was sought for an annotation file, the message names that file.
      fs::path named = annotations ? annotations->file : annotation_path(pdf);
      set_status_text(state, "Could not open " + core::annotation_file_display_name(named) +
                                 ": PDF sheet music not found. Please locate the PDF file.");
      return;
    }
    bytes = std::move(*read);
  }
  // Something that is no PDF never replaces the open score.
  if (!core::looks_like_pdf(*bytes)) {
    set_status_text(state, "Cannot open " + base::utf8_lossy(pdf.filename().string()) + ": not a PDF score");
    return;
  }
  const std::string id = base::utf8_lossy(pdf.string());
  const core::HistoryItem* item = recent_document_item(state, id);
  // A 1224-wide screen gives zoom 2.0, unless the history remembers a zoom for this score. Either
  // is held between 0.25 and 5.
  float zoom = context.input().screen.width() / 612.0f;
  if (item && item->zoom_factor) zoom = *item->zoom_factor;
  // Written as a negation so that a value that is not a number also ends up at 0.25.
  if (!(zoom >= 0.25f)) zoom = 0.25f;
  d.zoom = std::min(zoom, 5.0f);
  // Must be worked out before the path and source are overwritten below. The same local path again
  // counts as a reload, which keeps the page and the undo history.
  const bool fresh = !is_local(d) || pdf != d.path;
  if (fresh) reset_markup(d);
  // Another score starts at its first page, not at the page the last was on
  // (a setlist's next score after the last page of the one before).
  if (fresh) d.current_page = 0;
  d.path = pdf;
  d.page_sizes.clear();
  registry::run_document_steps(registry::DocumentMoment::PdfLeft, state);
  if (const auto* render = registry::registry().page_renderer()) (*render)(state, context, std::move(*bytes));
  (void)core::record_history_item(state.history, id, core::HistoryItemType::LocalPdf, d.zoom, std::nullopt,
                                  std::nullopt);
  // An annotation file that was already read is used as it stands, wherever it lies; otherwise the
  // one beside the PDF is read.
  if (annotations && annotations->opened) {
    take_annotation_file(state, annotations->file, std::move(*annotations->opened), fresh);
  } else {
    fs::path file = annotation_path(pdf);
    take_annotation_file(state, file, core::open_sidecar_file(file), fresh);
  }
  d.source = LocalDocument{};
  d.room_read_only = false;
  // Looked up afresh, because recording the history item above may have changed the list the first
  // pointer led into.
  if (const auto* again = recent_document_item(state, id); again && again->blank_color)
    d.document_blank_color = *again->blank_color;
}

void open_document(AppState& state, toolkit::Context& context, const fs::path& path) {
  auto& d = state.document;
  switch (core::opened_file_kind(path)) {
    // No autosave yet: the open score stays in place while the picture converts, and is saved when
    // the result arrives.
    case core::OpenedFileKind::Picture: return start_picture_conversion(state, context, path);
    case core::OpenedFileKind::AnnotationFile: {
      autosave_sidecar(state);
      d.pending_annotation_open.reset();
      PendingAnnotationOpen pending;
      pending.file = path;
      // If the file cannot be read, the search still goes on with its path alone.
      if (auto opened = core::open_sidecar_file(path)) pending.opened = std::move(*opened);
      return search_pdf(state, context, std::move(pending), false);
    }
    case core::OpenedFileKind::Pdf:
      autosave_sidecar(state);
      return open_pdf(state, context, path, std::nullopt, std::nullopt);
  }
}

void resume_annotation_open(AppState& state, toolkit::Context& context) {
  // Called with the answer filled in: the question is asked again only when
  // the search meets it again.
  auto& d = state.document;
  if (!d.pending_annotation_open) return;
  // Taken out of the state first, since the search may store a new pending record in the same
  // place.
  PendingAnnotationOpen pending = std::move(*d.pending_annotation_open);
  d.pending_annotation_open.reset();
  if (std::holds_alternative<core::AskForPdf>(pending.question)) {
    // An empty path means the user gave no file; the search runs once more and is told that the
    // choice was cancelled.
    if (pending.typed_path.empty()) return search_pdf(state, context, std::move(pending), true);
    fs::path chosen = pending.typed_path;
    // The chosen path was copied out beforehand, since the record it came from is moved away in
    // this call.
    return open_pdf(state, context, chosen, std::nullopt, std::move(pending));
  }
  search_pdf(state, context, std::move(pending), false);
}

// Meant to be called repeatedly; it does nothing unless a conversion is under way.
void watch_picture_conversion(AppState& state, toolkit::Context& context) {
  auto& d = state.document;
  if (!d.picture_conversion_rx) return;
  auto msg = d.picture_conversion_rx->try_recv();
  if (!msg && msg.error() == base::RecvError::Empty) {
    // Asks for another look in 50 ms, so waiting does not depend on user input to bring the next
    // frame.
    context.request_repaint_after(std::chrono::milliseconds(50));
    return;
  }
  // Past this point the conversion is over, with a result or without one, so the receiver goes and
  // the busy flag falls.
  d.picture_conversion_rx.reset();
  d.converting_picture = false;
  // A worker gone without a word says so; a worker's own text stands alone.
  if (!msg) {
    submit_error_report(state, "Image Conversion Error: thread panicked");
    return set_status_text(state, "Image Conversion Error: thread panicked");
  }
  if (auto* error = std::get_if<std::string>(&*msg)) {
    submit_error_report(state, "Image Conversion Error: " + *error);
    return set_status_text(state, std::move(*error));
  }
  auto& converted = std::get<PictureConverted>(*msg);
  // The open score's marks are saved before another score replaces them.
  autosave_sidecar(state);
  open_pdf(state, context, converted.path, std::move(converted.bytes), std::nullopt);
  set_status_text(state, "Converted image to PDF successfully!");
}

void close_document(AppState& state) {
  // The closing steps and the autosave run while the document is still whole; autosave_sidecar
  // would do nothing once the source or the PDF bytes are gone.
  registry::run_document_steps(registry::DocumentMoment::Closing, state);
  autosave_sidecar(state);
  auto& d = state.document;
  d.last_autosave_fingerprint.reset();
  d.annotation_file_to_keep.reset();
  d.source = NoDocument{};
  d.room_read_only = false;
  d.pdf_bytes.reset();
  d.page_sizes.clear();
  d.page_render_rx.reset();
  d.page_render_started.reset();
  d.zoom_changed_at.reset();
  registry::run_document_steps(registry::DocumentMoment::PdfLeft, state);
  // The marks go last, after the autosave has written them and the steps for the departed PDF have
  // run.
  reset_markup(d);
}

}  // namespace tolvarine::client::app
