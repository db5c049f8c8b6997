#pragma once
// The bar verdict: a thumbs up or down on how a doubtful bar of an audition
// sounded, sent to the service as one report. The report, its JSON form,
// the checks every report passes before it is sent, the key a verdict is
// remembered by, and the sending job's call and result.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/core/account/http.hpp"
#include "tolvarine/core/audition/passage.hpp"
#include "tolvarine/core/settings/values.hpp"

namespace tolvarine::core::audition {

enum class BarVerdict : std::uint8_t { Up = 0, Down = 1 };
// What a lookup answers for a bar without a stored verdict.
inline constexpr std::uint8_t kNoVerdict = 2;

enum class BarIssue : std::uint8_t { MissingNotes, WrongPitch, WrongRhythm, WrongTiming, ExtraNotes, Other };
inline constexpr std::size_t kBarIssueCount = 6;
std::string_view bar_issue_name(BarIssue issue);   // "missing_notes"
std::string_view bar_issue_label(BarIssue issue);  // "Missing note(s)"

inline constexpr std::string_view kReaderVersion = "0.1.0";

struct BarVerdictReport {
  std::string reporter_id;
  BarVerdict verdict = BarVerdict::Up;
  std::vector<BarIssue> issues;
  std::string note;
  std::string pdf_sha256;
  std::uint32_t page_count = 0;
  std::string pdf_producer;
  std::vector<std::string> pdf_fonts;
  std::uint32_t page_index = 0;
  std::uint32_t staff = 0;
  std::uint32_t bar = 0;
  float bar_x0 = 0, bar_x1 = 0, bar_top = 0, bar_bottom = 0;
  std::optional<float> culprit_x;
  std::array<float, 4> selection_rect{};
  std::string reason;
  std::string fallback;
  std::vector<DetectedNote> detected;
  std::string detected_label;
  std::string instrument;
  std::string note_format;
  std::string reader_version{kReaderVersion};
  std::string client_platform;
  std::string client_version;
  std::optional<std::string> crop_png_b64;
};

// Compact JSON in field order; non-finite floats as null; no picture key
// without a picture.
std::string serialize_bar_verdict_report(const BarVerdictReport& report);
// Nothing, or the first failed check's message.
std::optional<std::string_view> validate_feedback_report(const BarVerdictReport& report);
// At most `max` characters and no control character (0-31, 127-159).
bool is_plain_text_within(std::string_view text, std::size_t max);

// "<sha256>|<page>|<staff>|<bar>|0.1.0", the one form of a bar's key
// (`bar_key_text`).
std::string bar_verdict_key(std::string_view pdf_sha256, std::uint32_t page_index, std::uint32_t staff,
                            std::uint32_t bar);
// The stored verdict of a bar of the passage (0 up, 1 down), else kNoVerdict;
// a verdict stored under the key with the score's identity in front is found
// too.
std::uint8_t bar_verdict_for(const std::map<std::string, AuditionVerdict>& store, std::string_view pdf_sha256,
                             const AuditionPassage* passage, std::uint32_t staff, std::uint32_t bar,
                             std::string_view identity = {});
// Keeps an accepted verdict, dropping the smallest keys past 500 entries.
void record_bar_verdict(std::map<std::string, AuditionVerdict>& store, const std::string& key, BarVerdict verdict);

// The form's verdict, the PDF's facts and who sends it.
struct VerdictForm {
  BarVerdict verdict = BarVerdict::Up;
  std::vector<BarIssue> issues;
  std::string note;
};
struct PdfFacts {
  std::string sha256;
  std::string producer;
  std::vector<std::string> fonts;
  std::uint32_t page_count = 0;
};
// What a report may carry of the PDF's producer and fonts.
inline constexpr std::size_t kMaxProducerChars = 255, kMaxReportedFonts = 64, kMaxFontNameChars = 128;
// The PDF's page count, producer text (its creator and producer, control
// characters left out, cut to what a report carries) and font names (the
// first 64 a report can carry); empty when the PDF does not open.
PdfFacts describe_pdf(std::span<const std::uint8_t> pdf);

struct ClientIdentity {
  std::string reporter_id;
  std::string platform = "desktop";
  std::string version;
};
// The note as sent: control characters but line feeds removed, trimmed,
// cut to 500 characters.
std::string clean_verdict_note(std::string_view note);
// The report of one doubtful bar of the passage; none unless the passage
// is readable with doubtful bars and the bar is one of them with a way it
// was played.
std::optional<BarVerdictReport> build_bar_verdict_report(const VerdictForm& form, const PdfFacts& facts,
                                                         const AuditionPassage& passage, std::uint32_t staff,
                                                         std::uint32_t bar, const ClientIdentity& identity);

// POST "/api/reader/bar-verdict" with the report's JSON (the token when
// signed in). The service's "error" text, "the server answered <status>",
// or the transport's message.
Result<void, std::string> post_bar_verdict(HttpTransport& transport, std::string_view base_url,
                                           const std::optional<std::string>& token, std::string json);

// The job of the "bar-verdict" thread: the picture (when asked for and it
// renders) in Base64, then the report sent; one result over the channel.
using VerdictResult = Result<void, std::string>;
struct BarVerdictJob {
  BarVerdictReport report;
  std::function<std::optional<std::vector<std::uint8_t>>()> render_picture;  // PNG bytes
  std::shared_ptr<HttpTransport> transport;
  std::string base_url;
  std::optional<std::string> token;
  base::Sender<VerdictResult> sender;
};
void run_bar_verdict_job(BarVerdictJob job);

struct PendingVerdictSend {
  base::Receiver<VerdictResult> receiver;
  std::string key;
  std::uint32_t staff = 0;
  std::uint32_t bar = 0;
  BarVerdict verdict = BarVerdict::Up;
};
struct VerdictOutcome {
  std::string key;
  std::uint32_t staff = 0;
  std::uint32_t bar = 0;
  BarVerdict verdict = BarVerdict::Up;
  std::optional<std::string> error;  // none: the service accepted it
};
// The outcome once the job has answered (or ended without answering: "the
// report was not sent"); none while it runs.
std::optional<VerdictOutcome> poll_verdict_send(PendingVerdictSend& pending);

}  // namespace tolvarine::core::audition
