#pragma once
// The reading of the open score, kept fresh in the background: the job that
// reads every page on the "hidden-bars-read" thread, the key it was started
// for, and the per-frame step that starts it, collects its result and keeps
// the frames coming while it runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/client/app/document_reading.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::client::app {
struct AppState;
}  // namespace tolvarine::client::app

namespace tolvarine::client::score_reading {

// The name the reading thread carries; the system keeps its first 15 bytes.
inline constexpr char kReadingThreadName[] = "hidden-bars-read";

// The body of a reading job, run on its own thread with its own copies.
using ScoreReadingBody = std::function<void(std::vector<std::uint8_t> pdf, score_reader::ReaderOverrides overrides,
                                            app::ScoreReadingSender tx)>;

// Reads the notation of every page of `pdf` with the glyph overrides applied
// (a reading stored inside the PDF is used when it may be) and sends the
// reading with fresh extras. A PDF that does not open, or any failure on the
// way, sends nothing.
void read_score_with_overrides(std::vector<std::uint8_t> pdf, score_reader::ReaderOverrides overrides,
                               app::ScoreReadingSender tx);

// Blocks until every reading thread, abandoned ones too, has ended. The
// program calls it once, on its way out: the reader's libraries must not be
// torn down under a thread still reading.
void wait_for_reading_threads();

// The per-frame step: starts a job when the open document or its glyph
// overrides changed (dropping the reading and abandoning the running job,
// which is never joined and whose result is never taken), publishes the
// newest job's result (an empty reading when the job ended without one),
// and asks for a repaint in 100 ms while the job runs. With no document
// open the reading is dropped and no job starts.
void refresh_score_reading(app::AppState& state, toolkit::Context& context);
// The same with another job body (the frame passes read_score_with_overrides).
void refresh_score_reading(app::AppState& state, toolkit::Context& context, const ScoreReadingBody& body);

}  // namespace tolvarine::client::score_reading
