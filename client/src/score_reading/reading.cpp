#include "tolvarine/client/score_reading/reading.hpp"

#include <chrono>
#include <string_view>
#include <utility>
#include <variant>

#include "tolvarine/base/hash.hpp"
#include "tolvarine/base/worker_threads.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/metronome/engine.hpp"
#include "tolvarine/client/score_reading/symbol_overrides.hpp"
#include "tolvarine/core/symbol_overrides/overrides.hpp"
#include "tolvarine/core/symbol_overrides/page_inspection.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::client::score_reading {
namespace {

constexpr auto kPollDelay = std::chrono::milliseconds(100);

// The reading threads still running; never destroyed, since a thread may
// end while the program exits.
base::WorkerThreads& reading_threads() {
  static base::WorkerThreads& threads = *new base::WorkerThreads;
  return threads;
}

std::shared_ptr<const score_reader::Carried> empty_reading() { return std::make_shared<score_reader::Carried>(); }

// The key of the open document with the stored corrections it is read with,
// or none when no PDF is open.
std::optional<app::ReadingKey> open_document_key(const app::AppState& state) {
  const app::DocumentRecord& d = app::record_of<app::DocumentRecord>(state);
  if (std::holds_alternative<app::NoDocument>(d.source) || !d.pdf_bytes) return std::nullopt;
  return app::ReadingKey{base::fingerprint_bytes(*d.pdf_bytes), current_override_entry(state)};
}

void start_reading_job(app::DocumentRecord& d, toolkit::Context& context, std::optional<app::ReadingKey> key,
                       const ScoreReadingBody& body) {
  d.reading_key = std::move(key);
  d.reading.reset();
  d.reading_extras = std::make_shared<const app::ReadingExtras>();
  // A running job is let go: its thread finishes on its own and its result
  // goes nowhere.
  d.reading_job.reset();
  if (!d.reading_key) return;
  auto [tx, rx] = base::make_channel<app::ScoreReadingResult>();
  d.reading_job = std::move(rx);
  // When the thread cannot start, its sender is gone with it and the next
  // poll publishes an empty reading.
  (void)reading_threads().start(
      kReadingThreadName, [body, pdf = *d.pdf_bytes, tx = std::move(tx), repaint = context.repaint_handle(),
                           corrections = core::parse_symbol_overrides(d.reading_key->override_entry)]() mutable {
        try {
          // The corrections that apply to this score, found by its key
          // (the whole PDF hashed only when there are any).
          auto overrides = corrections.empty() ? score_reader::ReaderOverrides{}
                                               : core::reader_overrides_of(corrections, core::score_key_of(pdf));
          body(std::move(pdf), std::move(overrides), std::move(tx));
        } catch (...) {
          // The channel closes without a result; the frame sees an empty reading.
        }
        repaint.request_repaint();
      });
}

}  // namespace

void read_score_with_overrides(std::vector<std::uint8_t> pdf, score_reader::ReaderOverrides overrides,
                               app::ScoreReadingSender tx) {
  auto score = score_reader::open_pdf_document(pdf);
  if (!score) return;
  score->overrides = std::move(overrides);
  auto reading = std::make_shared<score_reader::Carried>();
  reading->pages = score_reader::read_notation(*score).pages;
  // The score is named as its glyph corrections and verdicts name it, so the
  // bars the user confirms are kept under the same key on every run.
  tx.send(
      {std::move(reading), std::make_shared<const app::ReadingExtras>(app::ReadingExtras{core::score_key_of(pdf)})});
}

void wait_for_reading_threads() { reading_threads().wait_idle(); }

void refresh_score_reading(app::AppState& state, toolkit::Context& context) {
  refresh_score_reading(state, context, read_score_with_overrides);
}

void refresh_score_reading(app::AppState& state, toolkit::Context& context, const ScoreReadingBody& body) {
  auto& d = app::record_of<app::DocumentRecord>(state);
  std::optional<app::ReadingKey> key = open_document_key(state);
  if (key != d.reading_key) start_reading_job(d, context, std::move(key), body);
  if (!d.reading_job) return;
  auto result = d.reading_job->try_recv();
  if (result) {
    d.reading = result->reading ? std::move(result->reading) : empty_reading();
    if (result->extras) d.reading_extras = std::move(result->extras);
    d.reading_job.reset();
    // The metronome counts the score's meter.
    if (d.reading_key) metronome::follow_score_meter(state, d.reading_key->fingerprint, *d.reading);
    context.request_repaint();
  } else if (result.error() == base::RecvError::Disconnected) {
    // The job ended without a result: a score without notation, never the
    // previous document's reading.
    d.reading = empty_reading();
    d.reading_job.reset();
    context.request_repaint();
  } else {
    context.request_repaint_after(kPollDelay);
  }
}

}  // namespace tolvarine::client::score_reading
