#pragma once
// The open document: what is open, its PDF, its markup document, the page
// render worker's channel, and the status line that reports on it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/client/app/document_reading.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/markup/doc/tapes.hpp"
#include "tolvarine/core/opening/find_pdf.hpp"
#include "tolvarine/core/sidecar/file.hpp"
#include "tolvarine/core/sidecar/state.hpp"
#include "tolvarine/crdt/document.hpp"
#include "tolvarine/crdt/undo_manager.hpp"
#include "tolvarine/render/pages/render_worker.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::client::app {

struct AppState;

struct NoDocument {
  friend bool operator==(const NoDocument&, const NoDocument&) = default;
};
struct LocalDocument {
  friend bool operator==(const LocalDocument&, const LocalDocument&) = default;
};
struct RoomDocument {
  std::string room_code;
  std::optional<std::string> room_name;
  std::uint8_t role = 0;  // 0: the local user may not edit
  friend bool operator==(const RoomDocument&, const RoomDocument&) = default;
};
using DocumentSource = std::variant<NoDocument, LocalDocument, RoomDocument>;

// What the page-render worker sends back.
using PdfRenderMsg = render::PdfRenderMsg;

// An annotation file to keep aside before the first save, with how it was read
// (for the line that tells the user).
struct AnnotationFileToKeep {
  std::filesystem::path path;
  core::SidecarAside why = core::SidecarAside::Rejected;
  std::string how_read;
};

// What the picture conversion worker sends back: the new PDF, or the text
// of its failure.
struct PictureConverted {
  std::filesystem::path path;
  std::vector<std::uint8_t> bytes;
};
using PictureConversionResult = std::variant<PictureConverted, std::string>;

// An annotation file opened by itself whose PDF waits on the user: either
// consent to follow the PDF path it records out of its folder, or a PDF to
// choose.
struct PendingAnnotationOpen {
  std::filesystem::path file;
  std::optional<core::SidecarFile> opened;  // the file as read, when it was
  core::OutsidePdfAnswer outside_answer = core::OutsidePdfAnswer::NotAsked;
  std::variant<core::AskToFollowPdfPath, core::AskForPdf> question;
  std::string typed_path;  // the path prompt's text
};

// The Save As prompt: the path being typed.
struct SaveAsPrompt {
  std::string typed_path;
  bool focus = true;
};

// No file chooser could be shown: why, and the path of the file to open,
// typed in the program instead.
struct OpenPathPrompt {
  std::string why;
  std::string typed_path;
  bool focus = true;
};

// No file chooser could be shown for a save (an export, a new score): why,
// the path being typed (the name the chooser would have offered), the
// extension a typed name without one is given, and what is done with the
// path (or on Cancel). `replacing`: a file found at the typed path, replaced
// when the same path is saved again.
struct SavePathPrompt {
  std::string why;
  std::string title;
  std::string typed_path;
  std::string extension;
  std::filesystem::path replacing;
  std::function<void(AppState&, toolkit::Context&, const std::filesystem::path&)> save;
  std::function<void(AppState&)> cancelled;
  bool focus = true;
};

// Asked at quit when the marks could not be saved beside the score: why,
// and the path being typed to save them elsewhere.
struct QuitPrompt {
  std::string reason;
  std::string typed_path;
  bool focus = true;
};

struct DocumentRecord {
  DocumentSource source = NoDocument{};
  std::filesystem::path path;
  std::optional<std::vector<std::uint8_t>> pdf_bytes;
  std::shared_ptr<crdt::Doc> markup_doc;
  // The score reading of the open document, when loaded; shared with the
  // workers that read it.
  std::shared_ptr<const score_reader::Carried> reading;
  // Published with the reading; a fresh empty one while a job runs.
  std::shared_ptr<const ReadingExtras> reading_extras = std::make_shared<const ReadingExtras>();
  // The document the reading (or the running job) is for; the running job.
  std::optional<ReadingKey> reading_key;
  std::optional<ScoreReadingReceiver> reading_job;
  std::unique_ptr<crdt::UndoManager> markup_undo;
  core::SidecarState markup;
  // Per tape: the last flash seen and the flash timer running on this client.
  core::MaskFlashTracker mask_flash_tracker;
  std::optional<base::Receiver<PdfRenderMsg>> page_render_rx;
  // When the running render started; cleared by the worker's first message.
  std::optional<toolkit::Clock::time_point> page_render_started;
  // The renderer failed on these PDF bytes: no later render starts from
  // them (the bytes stay for saving the annotation file).
  bool render_failed = false;
  std::vector<std::pair<float, float>> page_sizes;
  // The inked area of each page, as the worker measured it (the first pages).
  std::vector<std::optional<core::NormRect>> page_boxes;
  std::uint64_t current_page = 0;
  float zoom = 1.0f;
  // The last zoom change, until the new zoom is rendered.
  std::optional<toolkit::Clock::time_point> zoom_changed_at;
  // The crop of the markup document as the last frame saw it.
  core::DocumentCrop document_crop_cache{0.0f, 0.0f, 1.0f, 1.0f, 0};
  std::optional<std::uint64_t> pending_page_jump;
  std::optional<std::filesystem::path> pending_open_path;
  bool room_read_only = false;
  // The local user hosts the joined room.
  bool room_host = false;
  // The markup document's fingerprint when the annotation file was last
  // written (or found already matching); the save skips an unchanged document.
  std::optional<std::uint64_t> last_autosave_fingerprint;
  // An annotation file whose bytes are kept aside before the first save
  // rewrites it: one that did not decode at open, or one not read exactly as
  // the current layout.
  std::optional<AnnotationFileToKeep> annotation_file_to_keep;
  bool blank_score_open = false;
  std::optional<std::array<std::uint8_t, 3>> document_blank_color;
  std::optional<std::string> status_text;
  toolkit::Clock::time_point status_time{};
  // A picture being turned into a PDF; only the latest conversion's result
  // is taken.
  bool converting_picture = false;
  std::optional<base::Receiver<PictureConversionResult>> picture_conversion_rx;
  std::optional<PendingAnnotationOpen> pending_annotation_open;
  std::optional<SaveAsPrompt> save_as_prompt;
  std::optional<OpenPathPrompt> open_path_prompt;
  std::optional<SavePathPrompt> save_path_prompt;
  std::optional<QuitPrompt> quit_prompt;
  // The user chose to quit without the marks that could not be saved.
  bool quit_without_saving = false;
};

// A fresh record: no document, an empty markup document with its undo manager.
DocumentRecord new_document_record();
// A new empty markup document, undo manager and markup state in the record.
void reset_markup(DocumentRecord& document);

bool is_local(const DocumentRecord& document);
bool is_room(const DocumentRecord& document);
// A room is joined (its code not empty) and the local user hosts it.
bool hosts_room(const DocumentRecord& document);
// The local user's standing: no room joined, the room's host or a guest.
core::RoomRole room_role(const DocumentRecord& document);

}  // namespace tolvarine::client::app
