/*
 * Keeps the client's score map in step with the open document and runs the analysis and probes of
 * its PDF on worker threads. sync_score_map parses the text stored in the markup document into the
 * board record; write_score_map writes there and syncs at once. Workers answer through channels
 * that step_score_probe and poll_analysis read without blocking, asking for a repaint while they
 * wait. A fingerprint of the PDF's bytes ties the running work to its content, so opening other
 * bytes drops it.
 */
#include "tolvarine/client/score_map/score_map.hpp"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "tolvarine/base/hash.hpp"
#include "tolvarine/base/worker_threads.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/score_map/lookups.hpp"

namespace tolvarine::client::score_map {
namespace {

constexpr auto kPollDelay = std::chrono::milliseconds(100);

// The analysis threads still running, with their cancel flags; never
// destroyed, since a thread may end while the program exits.
struct LiveJobs {
  base::WorkerThreads threads;
  std::mutex mutex;  // guards the cancel flags of the jobs running
  std::vector<std::shared_ptr<std::atomic<std::uint32_t>>> cancels;
};
LiveJobs& live_jobs() {
  static LiveJobs& jobs = *new LiveJobs;
  return jobs;
}
void job_started(const std::shared_ptr<std::atomic<std::uint32_t>>& cancel) {
  std::lock_guard lock(live_jobs().mutex);
  live_jobs().cancels.push_back(cancel);
}
void job_ended(const std::shared_ptr<std::atomic<std::uint32_t>>& cancel) {
  std::lock_guard lock(live_jobs().mutex);
  std::erase(live_jobs().cancels, cancel);
}

// The part view's choice (indices into the instruments) survives only when
// every chosen instrument has a band in the new map.
void keep_part_view_choice(records::BoardRecord& b) {
  auto& chosen = b.part_view_selection;
  if (chosen.empty()) return;
  const std::vector<core::Instrument> used = b.score_map ? core::part_view_entries(*b.score_map)
                                                         : std::vector<core::Instrument>{};
  const bool all_used = std::all_of(chosen.begin(), chosen.end(), [&](std::uint16_t index) {
    // The choice holds indices while the comparison goes by ID, so each index is translated first.
    // One beyond the new list counts as missing, and a single missing instrument clears the whole
    // choice.
    if (!b.score_map || index >= b.score_map->instruments.size()) return false;
    const std::uint16_t id = b.score_map->instruments[index].id;
    return std::any_of(used.begin(), used.end(), [&](const core::Instrument& i) { return i.id == id; });
  });
  if (!all_used) chosen.clear();
}

}  // namespace

std::optional<std::uint64_t> open_pdf_fingerprint(const app::AppState& state) {
  const auto& d = app::record_of<app::DocumentRecord>(state);
  if (std::holds_alternative<app::NoDocument>(d.source) || !d.pdf_bytes) return std::nullopt;
  return base::fingerprint_bytes(*d.pdf_bytes);
}

// Without a room the document may be written; in a room only role 1 may.
bool may_write(const app::AppState& state) {
  const auto* room = std::get_if<app::RoomDocument>(&app::record_of<app::DocumentRecord>(state).source);
  return !room || room->role == 1;
}

// False means no editor was opened, and split_or_edit_part_map then goes on to the probe's
// outcome.
bool open_stored(app::AppState& state) {
  auto& board = app::record_of<records::BoardRecord>(state);
  if (!board.score_map || std::holds_alternative<app::NoDocument>(app::record_of<app::DocumentRecord>(state).source))
    return false;
  app::record_of<score_map::ScoreMapRecord>(state).editor = open_editor(*board.score_map, false);
  app::record_of<score_map::ScoreMapRecord>(state).editor_pdf = open_pdf_fingerprint(state);
  return true;
}

ScoreMapJob start_analysis(std::vector<std::uint8_t> pdf) {
  auto [tx, rx] = base::make_channel<core::ScoreMapDetection>();
  ScoreMapJob job{std::move(rx), {}};
  // Listed before the thread starts: a quick job could otherwise reach job_ended first and leave
  // its flag in the list for good.
  job_started(job.progress.cancel);
  const auto job_cancel = job.progress.cancel;
  auto started = live_jobs().threads.start(
      kScoreMapAnalysisThreadName, [pdf = std::move(pdf), progress = job.progress, tx = std::move(tx)]() mutable {
        // Copied before progress is moved into the analysis, as job_ended needs the pointer to
        // find its entry.
        const auto cancel = progress.cancel;
        try {
          core::run_score_map_analysis(std::move(pdf), std::move(progress), std::move(tx));
        } catch (...) {
          // The channel closes without a result; the owner reports it.
        }
        job_ended(cancel);
      });
  // The sender went with the thread that never started: the next poll finds
  // the channel closed.
  if (!started) job_ended(job_cancel);
  return job;
}

bool start_analysis(app::AppState& state) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  auto& r = app::record_of<score_map::ScoreMapRecord>(state);
  // One analysis at a time: a second request changes nothing while a job is held.
  if (r.job || !document.pdf_bytes || std::holds_alternative<app::NoDocument>(document.source)) return false;
  r.job_pdf = base::fingerprint_bytes(*document.pdf_bytes);
  // The job gets its own copy of the bytes, so the document may change or close while the thread
  // reads.
  r.job = start_analysis(*document.pdf_bytes);
  return true;
}

base::Receiver<core::StaffProbe> start_score_probe(std::vector<std::uint8_t> pdf) {
  auto [tx, rx] = base::make_channel<core::StaffProbe>();
  // A thread that never starts takes the sender with it: the channel is
  // found closed.
  (void)live_jobs().threads.start(kScoreProbeThreadName, [pdf = std::move(pdf), tx = std::move(tx)]() mutable {
    core::run_staff_probe(std::move(pdf), std::move(tx));
  });
  // A name from a structured binding is not moved by a plain return, so the move is spelled out.
  return std::move(rx);
}

base::Receiver<std::pair<std::string, bool>> start_library_split_probe(std::vector<core::LibraryProbeEntry> entries) {
  auto [tx, rx] = base::make_channel<std::pair<std::string, bool>>();
  (void)live_jobs().threads.start("score-map-library-probe",
                                  [entries = std::move(entries), tx = std::move(tx)]() mutable {
                                    core::run_library_probe(std::move(entries), std::move(tx));
                                  });
  return std::move(rx);
}

// Only outcome 0 has no text, and callers rely on that when they dereference the result for
// others. Outcome 3, set for a worker that ended without an answer, falls under default.
std::optional<std::string> score_probe_text(std::uint16_t outcome) {
  switch (outcome) {
    case kScoreProbeRunning: return "Checking whether this PDF is engraved…";
    case 0: return std::nullopt;
    case 1: return "This PDF is a scanned image. Splitting by instrument needs an engraved PDF.";
    case 2: return "This PDF has one staff per system, so there is nothing to split.";
    default: return "This PDF could not be read.";
  }
}

void step_score_probe(app::AppState& state, toolkit::Context& context) {
  auto& board = app::record_of<records::BoardRecord>(state);
  auto& r = app::record_of<score_map::ScoreMapRecord>(state);
  auto& probe = r.probe;
  const std::optional<std::uint64_t> open = open_pdf_fingerprint(state);
  if (!open) {
    probe = {};
    return;
  }
  // An empty probe.pdf differs as well, so the first PDF starts a probe too, only without the
  // cleanup below.
  if (probe.pdf != open) {
    // Another PDF's content: what was found or chosen for the old one goes,
    // and a probe still running on it is dropped.
    if (probe.pdf) {
      cancel_analysis(state);
      r.editor.reset();
      r.editor_pdf.reset();
      board.part_view_selection.clear();
      board.part_view_cache.reset();
    }
    probe.pdf = open;
    probe.outcome = kScoreProbeRunning;
    probe.result = start_score_probe(*app::record_of<app::DocumentRecord>(state).pdf_bytes);
  }
  // Empty once the answer is in; the outcome then stands until the PDF changes.
  if (!probe.result) return;
  auto got = probe.result->try_recv();
  if (!got && got.error() != base::RecvError::Disconnected) {
    // The read does not wait, so another frame is requested to look again even when nothing else
    // causes one.
    context.request_repaint_after(kPollDelay);
    return;
  }
  // A worker that ended without an answer counts as a PDF that could not be
  // read, and is not started again for the same content.
  probe.outcome = got ? static_cast<std::uint16_t>(got->kind) : std::uint16_t{3};
  probe.result.reset();
}

void cancel_analysis(app::AppState& state) {
  auto& r = app::record_of<score_map::ScoreMapRecord>(state);
  // This only asks the thread to stop. The flag is shared, so it outlives the job reset below, and
  // relaxed order is enough because no other data is passed with it.
  if (r.job) r.job->progress.cancel->store(1, std::memory_order_relaxed);
  r.job.reset();
  r.job_pdf.reset();
}

std::string score_reading_progress_text(std::uint32_t pages_done, std::uint32_t pages_total) {
  if (pages_total == 0) return "Opening the score…";
  // Two pages done of five reads "Reading page 3 of 5…"; with all five done the text moves on to
  // the matching.
  if (pages_done < pages_total)
    return "Reading page " + std::to_string(pages_done + 1) + " of " + std::to_string(pages_total) + "…";
  return "Matching instruments…";
}

void poll_analysis(app::AppState& state, toolkit::Context& context) {
  auto& r = app::record_of<score_map::ScoreMapRecord>(state);
  if (!r.job) return;
  const std::optional<std::uint64_t> open = open_pdf_fingerprint(state);
  if (open && open != r.job_pdf) {
    // Other bytes replaced the PDF: the job and what was chosen of the old
    // map's parts go.
    cancel_analysis(state);
    r.editor.reset();
    app::record_of<records::BoardRecord>(state).part_view_selection.clear();
    return;
  }
  auto got = r.job->result.try_recv();
  if (!got) {
    if (got.error() == base::RecvError::Disconnected) {
      cancel_analysis(state);
      app::set_status_text(state, "The analysis stopped unexpectedly.");
    } else {
      context.request_repaint_after(kPollDelay);
    }
    return;
  }
  // Kept aside because cancel_analysis clears it along with the job. That call also tidies up
  // after a finished job; the result already lies in got.
  const std::optional<std::uint64_t> job_pdf = r.job_pdf;
  cancel_analysis(state);
  // Two layers: got says whether an answer came, its content whether that answer is a map or an
  // error. A cancelled analysis ends without a message.
  if (*got) {
    r.editor = open_editor(std::move(**got), true);
    r.editor_pdf = job_pdf;
  } else if (got->error().kind != core::ScoreMapDetectError::Kind::Cancelled) {
    app::set_status_text(state, core::score_map_detect_error_text(got->error()));
  }
}

void sync_score_map(app::AppState& state) {
  auto& r = app::record_of<score_map::ScoreMapRecord>(state);
  auto& b = app::record_of<records::BoardRecord>(state);
  const auto& d = app::record_of<app::DocumentRecord>(state);
  std::shared_ptr<const std::string> text;
  {
    if (!d.markup_doc) return;
    auto txn = d.markup_doc->read();
    const std::string* stored = nullptr;
    if (auto map = txn.find_map(core::markup_maps::score_map))
      if (const crdt::Value* value = map->get(txn, core::kScoreMapKey)) stored = value->as_text();
    // Goes on only when the text has appeared, changed or vanished since the last sync, so the map
    // is not parsed anew in every frame.
    if (stored ? r.stored_text && *r.stored_text == *stored : !r.stored_text) return;
    // Copied while the read transaction is open, since stored points into the document.
    if (stored) text = std::make_shared<const std::string>(*stored);
  }
  // Remembered even if it does not parse; such text leaves the board without a map and is not
  // tried again until it changes.
  r.stored_text = text;
  b.score_map.reset();
  if (text)
    if (auto map = core::score_map_from_json(*text)) b.score_map = std::move(*map);
  b.part_view_cache.reset();
  // Needs the new map in place, as it checks the choice against that map's instruments.
  keep_part_view_choice(b);
}

bool write_score_map(app::AppState& state, const core::ScoreMap* score_map) {
  if (!may_write(state)) {
    app::set_status_text(state, "Only the room's host can split the score or change its part map.");
    return false;
  }
  {
    auto txn = app::record_of<app::DocumentRecord>(state).markup_doc->write();
    core::write_score_map_text(txn, score_map);
  }
  // The write transaction has closed with its block before this opens a read. Syncing here lets
  // the caller find the board up to date without waiting for the next frame.
  sync_score_map(state);
  return true;
}

void wait_for_threads() {
  auto& jobs = live_jobs();
  {
    std::lock_guard lock(jobs.mutex);
    for (const auto& cancel : jobs.cancels) cancel->store(1, std::memory_order_relaxed);
  }
  // The lock must be released by now: each analysis takes the same mutex in job_ended, and holding
  // it here would leave both sides waiting. Probes have no flag in the list, so they are waited
  // for until they finish.
  jobs.threads.wait_idle();
}

}  // namespace tolvarine::client::score_map
