/*
 * Sends the user's verdicts on doubtful bars and records how the sends end. A thumbs up goes
 * straight to submit_bar_verdict, while a thumbs down opens the card and gets there through
 * send_bar_feedback. submit_bar_verdict builds and checks the report on the calling thread, hands
 * it to a worker, and keeps the receiving end of a channel in the verdicts record.
 * record_verdict_outcomes has to be called regularly to poll those receivers; it alone stores a
 * verdict in the settings, once the send has succeeded.
 */
#include "tolvarine/client/audition/verdicts.hpp"

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

#include "tolvarine/base/hash.hpp"
#include "tolvarine/base/worker_threads.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/account/state.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/audition/verdict_marks.hpp"
#include "tolvarine/core/account/service.hpp"
#include "tolvarine/core/account/session.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/platform/folders.hpp"
#include "tolvarine/platform/http/curl_transport.hpp"
#include "tolvarine/platform/links/service.hpp"
#include "tolvarine/render/picture/bar_picture.hpp"

namespace tolvarine::client::audition {

namespace au = core::audition;

namespace {

// A report's worker holds its own copies and the channel's sender; the
// counter it ends on lives as long as the process.
base::WorkerThreads& verdict_threads() {
  // Allocated and never deleted, so no destructor runs at exit while a worker may still be using
  // it.
  static auto* threads = new base::WorkerThreads();
  return *threads;
}

void save_settings(app::AppState& state) {
  if (auto saved = core::save_history_config(state.history); !saved)
    app::set_status_text(state, "The settings could not be saved: " + saved.error());
}

const au::DoubtfulBar* doubtful_bar(const app::AppState& state, std::uint32_t staff, std::uint32_t bar) {
  if (!app::record_of<audition::AuditionRecord>(state).passage) return nullptr;
  // The pointer leads into the passage's own list, so it holds only until the passage changes.
  for (const auto& b : app::record_of<audition::AuditionRecord>(state).passage->doubtful_bars)
    if (b.staff == staff && b.bar == bar) return &b;
  return nullptr;
}

// The picture of the bar for the worker to render, when the user sends one:
// its own copy of the PDF's bytes and the bar's box.
std::function<std::optional<std::vector<std::uint8_t>>()> bar_picture_job(const app::AppState& state,
                                                                          std::uint32_t staff, std::uint32_t bar) {
  const au::DoubtfulBar* b = doubtful_bar(state, staff, bar);
  // An empty function means that no picture goes along. The bar that was found also proves that
  // there is a passage, which the capture below dereferences.
  if (!state.history.config.audition_verdict_picture || !b || !state.document.pdf_bytes) return {};
  // The bytes, the page and the bar are copied while still on the calling thread, so the worker
  // never reads the app's state, even if another document is opened meanwhile.
  return [pdf = *state.document.pdf_bytes,
          page = static_cast<std::uint32_t>(app::record_of<audition::AuditionRecord>(state).passage->page_index),
          box = *b]() {
    return render::render_bar_picture({pdf, page, box.x0, box.x1, box.staff_top, box.staff_bottom});
  };
}

}  // namespace

VerdictsRecord& verdicts_record(app::AppState& state) {
  auto& slot = app::record_of<account::AccountUiState>(state).verdicts;
  // Created on first use. bar_feedback_open takes a const state, so it tests for the record
  // instead of creating one.
  if (!slot) slot = std::make_shared<VerdictsRecord>();
  return *slot;
}

std::string open_pdf_sha256(const app::AppState& state) {
  const auto& bytes = state.document.pdf_bytes;
  if (!bytes || bytes->empty()) return {};
  // Hashes the bytes anew on each call, so a report names the PDF that is open now; the painting
  // code uses the cached audition_pdf_sha256 instead.
  return base::sha256_bytes_hex(base::ByteSpan(bytes->data(), bytes->size()));
}

std::uint8_t verdict_of_bar(app::AppState& state, std::uint32_t staff, std::uint32_t bar) {
  // Without a passage a null pointer is passed on, and the lookup has to cope with it.
  const auto* passage = app::record_of<audition::AuditionRecord>(state).passage
                            ? &*app::record_of<audition::AuditionRecord>(state).passage
                            : nullptr;
  return au::bar_verdict_for(state.history.config.audition_verdicts, audition::audition_pdf_sha256(state), passage,
                             staff, bar, audition::score_identity_key(state));
}

bool submit_bar_verdict(app::AppState& state, std::uint32_t staff, std::uint32_t bar, au::VerdictForm form) {
  if (!app::record_of<audition::AuditionRecord>(state).passage) return false;
  // A copy, so the report is built from one unchanging passage.
  const au::AuditionPassage passage = *app::record_of<audition::AuditionRecord>(state).passage;
  const std::string sha256 = open_pdf_sha256(state);
  if (sha256.empty()) return false;
  VerdictsRecord& record = verdicts_record(state);
  // Describing the PDF is done once per document: the facts are kept with their hash and made
  // again only when the hash differs.
  if (!record.pdf_facts || record.pdf_facts->first != sha256)
    record.pdf_facts.emplace(sha256, au::describe_pdf(*state.document.pdf_bytes));
  au::PdfFacts facts = record.pdf_facts->second;
  facts.sha256 = sha256;
  // The pages the renderer measured, else those the reading holds.
  if (!state.document.page_sizes.empty())
    facts.page_count = static_cast<std::uint32_t>(state.document.page_sizes.size());
  else if (state.document.reading) facts.page_count = static_cast<std::uint32_t>(state.document.reading->pages.size());
  // The key joins document, page, staff and bar. It travels with the send so that the outcome is
  // stored under the bar it was about, even if the passage has changed by then.
  const std::string key = au::bar_verdict_key(facts.sha256, static_cast<std::uint32_t>(passage.page_index), staff, bar);

  // Saved only when an id had to be made, so that later reports carry the same one.
  if (core::ensure_reader_feedback_reporter_id(state.history.config)) save_settings(state);
  au::ClientIdentity identity{state.history.config.reader_feedback_reporter_id, "desktop",
                              std::string(platform::kClientVersion)};
  const au::BarVerdict verdict = form.verdict;
  auto report = au::build_bar_verdict_report(form, facts, passage, staff, bar, identity);
  if (!report) return false;
  // The check returns a value when something is wrong with the report, so a result here means that
  // it is not sent.
  if (au::validate_feedback_report(*report)) return false;

  auto [sender, receiver] = base::make_channel<au::VerdictResult>();
  // A signed-in user's token goes along; without a session the report is sent with none.
  std::optional<std::string> token;
  if (const core::SessionReply* session = account::signed_in(state)) token = session->token;
  // A transport or base address set in the record takes precedence over the usual ones. The report
  // is moved from here, so it must not be read afterwards.
  au::BarVerdictJob job{std::move(*report),
                        bar_picture_job(state, staff, bar),
                        record.transport ? record.transport : platform::curl_transport(),
                        record.base_override
                            ? *record.base_override
                            : core::service_base_url(platform::process_environment(), state.test_session),
                        std::move(token),
                        std::move(sender)};
  // A worker that cannot start drops the sender: the send's outcome is then
  // "the report was not sent".
  (void)verdict_threads().start("bar-verdict", [job = std::move(job)]() mutable { au::run_bar_verdict_job(job); });
  // Keeping the receiver is what lets the outcome be found later. True therefore means that the
  // report was handed over, not that it arrived.
  record.sends.push_back({std::move(receiver), key, staff, bar, verdict});
  return true;
}

bool thumbs_up(app::AppState& state, std::uint32_t staff, std::uint32_t bar) {
  // Closes whatever card is open, so the outcome shows as a notice beside the bar instead.
  verdicts_record(state).dialog.reset();
  return submit_bar_verdict(state, staff, bar, au::VerdictForm{au::BarVerdict::Up, {}, {}});
}

void open_bar_feedback(app::AppState& state, std::uint32_t staff, std::uint32_t bar, base::Point anchor) {
  VerdictsRecord& record = verdicts_record(state);
  // Replaces a card that is already open, along with its note and issues. The old notice goes too,
  // so it does not appear next to the new question.
  record.dialog = BarFeedbackDialog{{}, {}, send_state::Idle{}, anchor, staff, bar};
  audition::verdict_marks(state).notice.reset();
}

void press_verdict_thumb(app::AppState& state) {
  // Taking the press out of the marks makes sure it is handled once, even if this is called again
  // in the next frame.
  auto press = std::exchange(audition::verdict_marks(state).press, std::nullopt);
  if (!press) return;
  if (press->hit.verdict == static_cast<std::uint8_t>(au::BarVerdict::Up))
    (void)thumbs_up(state, press->hit.staff, press->hit.bar);
  else open_bar_feedback(state, press->hit.staff, press->hit.bar, press->anchor);
}

void send_bar_feedback(app::AppState& state) {
  VerdictsRecord& record = verdicts_record(state);
  if (!record.dialog) return;
  // The report is built from a copy, so it does not depend on the dialog staying open during the
  // submit.
  const BarFeedbackDialog copy = *record.dialog;
  if (copy.issues.empty() || std::holds_alternative<send_state::Sending>(copy.send_state)) return;
  const bool started = submit_bar_verdict(state, copy.staff, copy.bar,
                                          au::VerdictForm{au::BarVerdict::Down, copy.issues, copy.note});
  if (!record.dialog) return;
  // The card now waits in Sending until record_verdict_outcomes finds the outcome and finds this
  // bar's card still open.
  if (started) record.dialog->send_state = send_state::Sending{};
  else record.dialog->send_state = send_state::Failed{"this bar cannot be reported"};
}

void record_verdict_outcomes(app::AppState& state, toolkit::Context& context) {
  VerdictsRecord& record = verdicts_record(state);
  std::vector<au::VerdictOutcome> outcomes;
  // erase returns the next element, so the iterator moves on by itself after a removal and is
  // advanced by hand otherwise.
  for (auto it = record.sends.begin(); it != record.sends.end();) {
    if (auto outcome = au::poll_verdict_send(*it)) {
      outcomes.push_back(std::move(*outcome));
      it = record.sends.erase(it);
    } else {
      ++it;
    }
  }
  // The interface redraws on demand, so while sends are pending it asks for a frame every 100 ms,
  // or a finished send could go unnoticed until the next input.
  if (!record.sends.empty()) context.request_repaint_after(std::chrono::milliseconds(100));
  // There is one notice for all bars: if several sends end in the same frame, the last one without
  // an open card is the one shown.
  auto& notice = audition::verdict_marks(state).notice;
  for (const auto& outcome : outcomes) {
    context.request_repaint();
    // The outcome goes to the card if it is still open on the same staff and bar, and to a notice
    // above the passage otherwise.
    const bool shown = record.dialog && record.dialog->staff == outcome.staff && record.dialog->bar == outcome.bar;
    if (!outcome.error) {
      // Stored only after success, so a thumb does not turn red for a report that failed.
      au::record_bar_verdict(state.history.config.audition_verdicts, outcome.key, outcome.verdict);
      save_settings(state);
      if (shown) record.dialog->send_state = send_state::Sent{};
      else notice = audition::VerdictNotice{"Thanks \u2014 noted", outcome.staff, outcome.bar};
    } else if (shown) {
      record.dialog->send_state = send_state::Failed{*outcome.error};
    } else {
      notice = audition::VerdictNotice{"Couldn't send \u2014 try again", outcome.staff, outcome.bar};
    }
  }
  // A card whose bar is no longer among the passage's doubtful bars closes.
  if (record.dialog && !doubtful_bar(state, record.dialog->staff, record.dialog->bar)) record.dialog.reset();
}

bool bar_feedback_open(const app::AppState& state) {
  return app::record_of<account::AccountUiState>(state).verdicts &&
         app::record_of<account::AccountUiState>(state).verdicts->dialog.has_value();
}

void wait_for_verdict_jobs() { verdict_threads().wait_idle(); }

}  // namespace tolvarine::client::audition
