#pragma once
// Bar verdicts in the program: after a passage was auditioned the user
// says how a doubtful bar sounded. A thumbs up is reported at once; a
// thumbs down opens a feedback card beside the bar (the issues heard, a
// note, whether a picture goes with it) whose "Send" reports it. Each report
// is checked on the UI thread and sent by a worker; the frame takes the
// outcome, keeps an accepted verdict in the settings, and tells the user in
// the card or in a short notice beside the bar.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/audition/verdict_marks.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/audition/verdict_report.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::core {
class HttpTransport;
}

namespace tolvarine::client::audition {

namespace send_state {
struct Idle {};
struct Sending {};
struct Sent {};
struct Failed {
  std::string error;
};
}  // namespace send_state
using FeedbackSendState = std::variant<send_state::Idle, send_state::Sending, send_state::Sent, send_state::Failed>;

// The open feedback card of one doubtful bar.
struct BarFeedbackDialog {
  std::vector<core::audition::BarIssue> issues;  // in the order picked
  std::string note;                              // at most 500 characters
  FeedbackSendState send_state = send_state::Idle{};
  base::Point anchor;  // the thumbs-down button's bottom-left corner
  std::uint32_t staff = 0;
  std::uint32_t bar = 0;
};

struct VerdictsRecord {
  std::optional<BarFeedbackDialog> dialog;
  std::vector<core::audition::PendingVerdictSend> sends;
  // The buttons above the passage, the popup and the notice.
  audition::VerdictMarks marks;
  // The producer and fonts of the PDF of this SHA-256, read at its first
  // report.
  std::optional<std::pair<std::string, core::audition::PdfFacts>> pdf_facts;
  // Where reports go and how: the service's own when unset (the tests give
  // the local test service).
  std::optional<std::string> base_override;
  std::shared_ptr<core::HttpTransport> transport;
};

inline constexpr const char* kFeedbackCardId = "bar_feedback_popup";
inline constexpr std::size_t kNoteLimit = 500;

VerdictsRecord& verdicts_record(app::AppState& state);

// The SHA-256 of the open PDF, empty without one.
std::string open_pdf_sha256(const app::AppState& state);
// The stored verdict of a bar of the current passage: 0 up, 1 down,
// core::audition::kNoVerdict without one (the thumb the verdict panel shows
// chosen). The PDF's SHA-256 is worked out once per passage.
std::uint8_t verdict_of_bar(app::AppState& state, std::uint32_t staff, std::uint32_t bar);

// Builds, checks and hands one report to a worker; false (nothing sent)
// without a passage, a PDF, a reportable bar or when the check fails.
bool submit_bar_verdict(app::AppState& state, std::uint32_t staff, std::uint32_t bar, core::audition::VerdictForm form);
// A thumbs up on a bar: any open card closes first.
bool thumbs_up(app::AppState& state, std::uint32_t staff, std::uint32_t bar);
// Opens the card of a bar (replacing another's) and clears the notice.
void open_bar_feedback(app::AppState& state, std::uint32_t staff, std::uint32_t bar, base::Point anchor);
// A press on a verdict button above the passage (the page hands it over):
// an up thumb reports at once, a down thumb opens the bar's card.
void press_verdict_thumb(app::AppState& state);
// The card's "Send": a thumbs down with its issues and note, unless none is
// picked or one is on its way.
void send_bar_feedback(app::AppState& state);

// Once per frame: the finished reports taken (an accepted verdict kept and
// the settings saved), the card or the notice told, repaints while any runs.
void record_verdict_outcomes(app::AppState& state, toolkit::Context& context);

// What the user did in the card this frame.
struct FeedbackRequests {
  bool close = false;
  std::optional<core::audition::BarIssue> toggle;
  bool send = false;
  std::string note;
  bool picture = false;
};
// The card's body: the header, what was heard, the issue chips, the note,
// the picture chip and "Send" (or the thanks after a sent report).
void bar_feedback_dialog(toolkit::Context& context, const BarFeedbackDialog& dialog, std::string_view detected_text,
                         bool picture, FeedbackRequests& requests);
// The driver's step while a card is open: placed beside the bar, drawn,
// and what the user did applied.
void bar_feedback_window(app::AppState& state, toolkit::Context& context);
bool bar_feedback_open(const app::AppState& state);
// Waits until every report started so far has been answered (for the tests).
void wait_for_verdict_jobs();

}  // namespace tolvarine::client::audition
