/*
 * Runs the text search on a detached thread and brings its outcome back through a channel.
 * start_pdf_search keeps the receiving end in PdfSearchRecord, and pdf_search_prologue polls it
 * without blocking and moves the hits into the board's record. The worker gets its input in the
 * job and writes to neither record. Closing resets both records, which also drops the receiver, so
 * a late outcome cannot reach them.
 */
#include "tolvarine/client/pdf_search/search.hpp"

#include <system_error>
#include <thread>
#include <utility>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/frame/input_queries.hpp"
#include "tolvarine/client/pdf_search/record.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/toolkit/keys.hpp"

namespace tolvarine::client::pdf_search {
using app::AppState;
using toolkit::Key;

void open_pdf_search(AppState& state) { app::record_of<pdf_search::PdfSearchRecord>(state).open = true; }

void close_pdf_search(AppState& state) {
  app::record_of<pdf_search::PdfSearchRecord>(state) = {};
  app::record_of<records::BoardRecord>(state).search = {};
}

void start_pdf_search(AppState& state, toolkit::Context& context) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  auto& search = app::record_of<pdf_search::PdfSearchRecord>(state);
  if (!document.pdf_bytes) return;
  auto [tx, rx] = base::make_channel<render::TextSearchOutcome>();
  // Replacing the receiver abandons the earlier search: its thread runs on, but its outcome can no
  // longer overwrite that of the newer query. The old hits stay until the new ones arrive.
  search.pending = std::move(rx);
  search.error.reset();
  render::TextSearchJob job{std::move(tx), *document.pdf_bytes, search.query};
  try {
    std::thread([job = std::move(job), repaint = context.repaint_handle()]() mutable {
      render::pdf_text_search_thread(std::move(job));
      // Asked for after the search has returned, since an idle window would otherwise draw no
      // frame in which to collect the outcome.
      repaint.request_repaint();
    }).detach();
  } catch (const std::system_error&) {
    // The program goes on without this search.
    search.pending.reset();
    search.error = "failed to spawn thread";
  }
}

void step_pdf_search(AppState& state, bool forward) {
  auto& results = app::record_of<records::BoardRecord>(state).search;
  const std::size_t count = results.hits.size();
  if (count == 0) return;
  const std::size_t at = results.current < count ? results.current : 0;
  // Steps wrap round: with 5 hits, forward from 4 gives 0 and back from 0 gives 4. Zero has its
  // own case because the index is unsigned.
  results.current = forward ? (at + 1) % count : (at == 0 ? count - 1 : at - 1);
  results.scroll_to_current = true;
}

void pdf_search_prologue(AppState& state, toolkit::Context& context) {
  auto& search = app::record_of<pdf_search::PdfSearchRecord>(state);
  if (frame::consume_either_shortcut(context, toolkit::command(Key::F), toolkit::ctrl(Key::F))) {
    // Open, the window closes from its field; a field that lost the keyboard
    // (a click on the page) takes it back, so that what is typed next is
    // searched, not taken as the board's keys.
    if (search.open && !search.field_focused) search.focus_field = true;
    else if (search.open) close_pdf_search(state);
    else open_pdf_search(state);
  }
  if (!search.pending) return;
  auto outcome = search.pending->try_recv();
  // Empty means the worker is still busy. Any other receive error means that no outcome will come
  // and is handled below.
  if (!outcome && outcome.error() == base::RecvError::Empty) return;
  search.pending.reset();
  context.request_repaint();
  // A worker gone without a word would otherwise leave the spinner turning.
  if (!outcome) {
    search.error = "the search ended without a result";
    return;
  }
  // The outer result is the channel's, the inner one the search's own. A failed search sets the
  // error and leaves the stored hits alone.
  if (!*outcome) {
    search.error = std::move(outcome->error());
    return;
  }
  auto& results = app::record_of<records::BoardRecord>(state).search;
  results.hits = std::move(**outcome);
  results.current = 0;
  results.scroll_to_current = !results.hits.empty();
}

}  // namespace tolvarine::client::pdf_search
