/*
 * Exports the annotated PDF with QR codes for its audio notes drawn into the margins. An export
 * copies what it needs into an ExportJob, and a worker thread asks the service for the codes'
 * tokens. The worker sends its outcome through a channel and requests a repaint; audio_qr_step
 * polls that channel and hands the job to show_export_result, which writes the file. The shared
 * AudioQrRecord holds the waiting job and its receiver, so one request is pending at a time.
 * Having no session, or a request that fails, still leads to a PDF, just without codes.
 */
#include "tolvarine/client/account/audio_qr.hpp"

#include <cstdio>
#include <filesystem>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/base/worker_threads.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/account/state.hpp"
#include "tolvarine/client/app/error_reports.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/exports/annotated_pdf/audio_question.hpp"
#include "tolvarine/client/exports/annotated_pdf/export_pdf.hpp"
#include "tolvarine/client/exports/annotated_pdf/options_dialog.hpp"
#include "tolvarine/client/exports/pdf_export.hpp"
#include "tolvarine/client/paint/patches.hpp"
#include "tolvarine/core/account/service.hpp"
#include "tolvarine/core/account/session.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/platform/audio_notes/decoding.hpp"
#include "tolvarine/platform/folders.hpp"
#include "tolvarine/platform/http/curl_transport.hpp"
#include "tolvarine/render/pdf_writing/audio_qr_pass.hpp"
#include "tolvarine/render/pdf_writing/pdf_editor.hpp"

namespace tolvarine::client::account {

namespace {

// The request's worker holds its own copies; the counter it ends on lives
// as long as the process.
base::WorkerThreads& qr_threads() {
  // Allocated once and not deleted, so no destructor runs for the pool while the process shuts
  // down.
  static auto* threads = new base::WorkerThreads();
  return *threads;
}

std::vector<core::AudioQrClip> clips_of(const core::SidecarState& snapshot) {
  std::vector<core::AudioData> notes;
  notes.reserve(snapshot.audios.size());
  for (const auto& [id, note] : snapshot.audios) notes.push_back(note);
  // Durations are measured from the audio bytes through this callback, which keeps the decoder out
  // of the core call.
  return core::collect_audio_qr_clips(notes, [](std::span<const std::uint8_t> audio) {
    return platform::audio_notes::audio_note_duration_secs(audio);
  });
}

// The annotated export with the codes drawn into the margins.
Result<std::vector<std::uint8_t>, std::string> write_export(app::AppState& state, const ExportJob& job,
                                                            std::span<const core::AudioQrItem> items) {
  const std::vector<core::ScorePatch> patches = paint::score_patches_of_document(state);
  auto bytes = exports::export_annotated_pdf(job.pdf_bytes, job.snapshot, patches, job.zoom,
                                             exports::program_export_fonts());
  // One exit for two cases: a failed export passes its error on, and an export without codes
  // returns its bytes untouched instead of being parsed and saved again.
  if (!bytes || items.empty()) return bytes;
  auto editor = render::PdfEditor::open(*bytes);
  if (!editor) return tl::unexpected(editor.error().message);
  if (auto drawn = render::draw_audio_qr_margins(*editor, items, {}); !drawn)
    return tl::unexpected(drawn.error().message);
  auto saved = editor->save();
  if (!saved) return tl::unexpected(saved.error().message);
  // The move hands the buffer over; a plain return of the dereferenced result would copy the whole
  // PDF.
  return std::move(*saved);
}

}  // namespace

// Creates the record on first use, so callers get a reference and need no null check.
AudioQrRecord& audio_qr_record(app::AppState& state) {
  auto& slot = app::record_of<account::AccountUiState>(state).audio_qr;
  if (!slot) slot = std::make_shared<AudioQrRecord>();
  return *slot;
}

void check_export_sign_in(app::AppState& state) {
  if (!app::record_of<exports::PdfExportRecord>(state).dialog) return;
  auto& audio = app::record_of<exports::PdfExportRecord>(state).audio;
  if (audio.audio_count == 0) return;
  // 1 stands for signed in and 2 for signed out.
  const std::uint8_t now = account::signed_in(state) ? 1 : 2;
  // The switch below is set only when the sign-in state changes. Without this return it would be
  // overwritten on each frame, and a choice made in the dialog would not last.
  if (audio.audio_qr == now) return;
  audio.audio_qr = now;
  audio.audio_qr_on = now == 1;
}

// Finishes an export whatever the request gave. A failed outcome leaves the items empty, so the
// PDF is written without codes and the status line gets the reason.
void show_export_result(app::AppState& state, ExportJob job, const TokenOutcome& outcome) {
  std::vector<core::AudioQrItem> items;
  if (outcome) items = core::audio_qr_items(job.clips, *outcome);
  auto bytes = write_export(state, job, items);
  if (!bytes) {
    app::submit_error_report(state, "Export PDF Error: " + bytes.error());
    return app::set_status_text(state, "Failed to export PDF: " + bytes.error());
  }
  // A view into `bytes`, not a copy, so `bytes` has to stay alive until the save is done.
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (auto saved = base::save_file(job.output, text); !saved)
    return app::set_status_text(state,
                                "Failed to export PDF: could not save " + job.output.string() + ": " + saved.error());
  app::set_status_text(state, core::audio_qr_export_status(
                                  items.size(), outcome ? std::nullopt : std::optional<std::string>(outcome.error())));
}

namespace {

// An export may start: none still waits for its codes, and a score is open
// (else the status line says why not).
bool may_export(app::AppState& state) {
  const char* why_not = nullptr;
  // A job stays in the record from the start of its request until audio_qr_step takes it out.
  if (audio_qr_record(state).job) why_not = "Still preparing the last export.";
  else if (!state.document.pdf_bytes || !state.document.markup_doc) why_not = "There is no score to export.";
  if (why_not) app::set_status_text(state, why_not);
  return !why_not;
}

// Starts the export into the file at `path`: the codes are asked for first.
void export_with_audio_qr_to(app::AppState& state, toolkit::Context& context, const std::filesystem::path& path) {
  // Asked again because this function is also handed to the destination chooser as a callback, and
  // the document or the pending job may have changed since the first check.
  if (!may_export(state)) return;
  AudioQrRecord& record = audio_qr_record(state);
  const auto& document = state.document;
  ExportJob job{path, *document.pdf_bytes, core::read_markup_doc(*document.markup_doc), {}, 1.0f};
  // Only the job's snapshot loses its masks; the clips are filled in afterwards.
  if (!app::record_of<exports::PdfExportRecord>(state).include_masking_tape) job.snapshot.masks.clear();
  job.clips = clips_of(job.snapshot);

  const core::SessionReply* session = account::signed_in(state);
  // With no session there is nothing to ask the service, so the file is written at once and no job
  // is left pending.
  if (!session) return show_export_result(state, std::move(job), tl::unexpected(std::string(core::kSignedOutReason)));

  const std::string title = base::utf8_lossy(document.path.stem().string());
  std::string body = core::audio_qr_request_body("", title, job.clips);
  auto [sender, receiver] = base::make_channel<TokenOutcome>();
  auto transport = record.transport ? record.transport : platform::curl_transport();
  std::string base_url = record.base_override
                             ? *record.base_override
                             : core::service_base_url(platform::process_environment(), state.test_session);
  // The closure owns its strings and channel end and does not touch `state`, which the UI thread
  // goes on changing.
  auto started = qr_threads().start(
      "audio-qr", [sender = std::move(sender), transport, base_url = std::move(base_url), token = session->token,
                   body = std::move(body), repaint = context.repaint_handle()]() mutable {
        // Sent before the repaint is requested, so the frame it wakes finds the outcome in the
        // channel.
        sender.send(core::fetch_audio_qr_tokens(*transport, base_url, token, std::move(body)));
        repaint.request_repaint();
      });
  if (!started) return show_export_result(state, std::move(job), tl::unexpected(std::string("the request stopped")));
  // Stored only after the worker has started; a job kept after a failed start would make
  // may_export refuse later exports.
  record.job = std::move(job);
  record.receiver.emplace(std::move(receiver));
  app::set_status_text(state, "Preparing audio QR codes\u2026");
}

}  // namespace

void export_with_audio_qr(app::AppState& state, toolkit::Context& context) {
  if (!may_export(state)) return;
  // The chooser may return a path at once; it also receives the function that continues with one.
  const std::optional<std::filesystem::path> path = exports::choose_pdf_destination(state, export_with_audio_qr_to);
  if (path) export_with_audio_qr_to(state, context, *path);
}

void audio_qr_step(app::AppState& state, toolkit::Context&) {
  check_export_sign_in(state);
  AudioQrRecord& record = audio_qr_record(state);
  if (!record.job || !record.receiver) return;
  auto result = record.receiver->try_recv();
  // Empty means the worker is still busy, so the job waits for a later frame. Other receive errors
  // go on and end the job below.
  if (!result && result.error() == base::RecvError::Empty) return;
  // The job leaves the record before the file is written, so the record is free for the next
  // export however this one ends.
  ExportJob job = std::move(*record.job);
  record.job.reset();
  record.receiver.reset();
  if (!result) return show_export_result(state, std::move(job), tl::unexpected(std::string("the request stopped")));
  show_export_result(state, std::move(job), *result);
}

void wait_for_audio_qr_jobs() { qr_threads().wait_idle(); }

}  // namespace tolvarine::client::account
