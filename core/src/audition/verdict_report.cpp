/*
 * Carries a user's verdict on a doubtful bar from the form to the server. build_bar_verdict_report
 * joins the form, the facts about the PDF and the passage into a report; run_bar_verdict_job adds
 * a picture if it can, serializes the report, posts it and hands the result to a channel that
 * poll_verdict_send reads. validate_feedback_report is a separate step that neither the builder
 * nor the job calls. A map of stored verdicts, kept apart from the sending, remembers what was
 * chosen for each bar.
 */
#include "tolvarine/core/audition/verdict_report.hpp"

#include "tolvarine/core/bar_fixer/doubts.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/base/base64.hpp"
#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/score_reader/fonts/document_fonts.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::core::audition {

namespace {

// Indexed by the numeric value of BarIssue, so the order must follow the enumerators. These names
// go into the JSON, so renaming one changes what the server receives.
constexpr std::string_view kIssueNames[] = {"missing_notes", "wrong_pitch", "wrong_rhythm",
                                            "wrong_timing",  "extra_notes", "other"};

// The only reasons validation accepts. The builder copies a bar's culprit into the reason as it
// stands, so a new culprit must be added here too or its reports are refused.
constexpr std::string_view kReasons[] = {
    "empty",       "tuplet",       "ottava",        "no_clef",       "harmonic",      "ambiguous",       "unpitched",
    "unread_note", "grace_or_cue", "unknown_glyph", "does_not_fill", "tab_disagrees", "stray_accidental"};

bool is_control(char32_t c) { return c < 32 || (c >= 127 && c <= 159); }

// The text's scalar values (ill-formed bytes read as U+FFFD).
std::u32string scalars(std::string_view text) {
  // The lossy pass comes first so that the strict decoder gets well-formed text; decoding the raw
  // bytes directly would lose the whole text over one bad byte.
  return base::decode_utf8_strict(base::utf8_lossy(text)).value_or(std::u32string{});
}

// JSON has no NaN or infinity, so these are written as null.
void write_float(base::json::Writer& w, float value) {
  if (std::isfinite(value)) w.f32(value);
  else w.null();
}

bool in_unit(float v) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f; }

bool is_hex_group(std::string_view group, std::size_t size) {
  if (group.size() != size) return false;
  for (char c : group)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

// Checks the 8-4-4-4-12 layout of hex digits in either case. Version and variant digits are not
// looked at, and braces are refused.
bool is_uuid_text(std::string_view text) {
  const std::size_t sizes[] = {8, 4, 4, 4, 12};
  for (std::size_t i = 0; i < 5; ++i) {
    auto dash = text.find('-');
    // The first four groups must be followed by a dash and the last must not be. The test fails
    // when a dash is absent early or present at the end.
    if ((i < 4) == (dash == std::string_view::npos)) return false;
    if (!is_hex_group(text.substr(0, dash), sizes[i])) return false;
    text = dash == std::string_view::npos ? std::string_view{} : text.substr(dash + 1);
  }
  return true;
}

}  // namespace

std::string_view bar_issue_name(BarIssue issue) {
  // The remainder wraps a value of kBarIssueCount or more back to the start of the table, whereas
  // bar_issue_label turns an unknown value into "Other".
  return kIssueNames[static_cast<std::size_t>(issue) % kBarIssueCount];
}

std::string_view bar_issue_label(BarIssue issue) {
  switch (issue) {
    case BarIssue::MissingNotes: return "Missing note(s)";
    case BarIssue::WrongPitch: return "Wrong pitch";
    case BarIssue::WrongRhythm: return "Wrong rhythm";
    case BarIssue::WrongTiming: return "Wrong timing";
    case BarIssue::ExtraNotes: return "Extra note(s)";
    case BarIssue::Other: break;
  }
  return "Other";
}

// Writes the report as one JSON object without checking it. Missing values are treated in two
// ways: an absent culprit_x is still written, as null, while an absent picture leaves its key out
// altogether.
std::string serialize_bar_verdict_report(const BarVerdictReport& r) {
  base::json::Writer w;
  w.begin_object();
  w.key("reporter_id");
  w.string(r.reporter_id);
  w.key("verdict");
  w.string(r.verdict == BarVerdict::Down ? "down" : "up");
  w.key("issues");
  w.begin_array();
  for (BarIssue issue : r.issues) w.string(bar_issue_name(issue));
  w.end_array();
  w.key("note");
  w.string(r.note);
  w.key("pdf_sha256");
  w.string(r.pdf_sha256);
  w.key("page_count");
  w.unsigned_integer(r.page_count);
  w.key("pdf_producer");
  w.string(r.pdf_producer);
  w.key("pdf_fonts");
  w.begin_array();
  for (const auto& font : r.pdf_fonts) w.string(font);
  w.end_array();
  w.key("page_index");
  w.unsigned_integer(r.page_index);
  w.key("staff");
  w.unsigned_integer(r.staff);
  w.key("bar");
  w.unsigned_integer(r.bar);
  w.key("bar_x0");
  write_float(w, r.bar_x0);
  w.key("bar_x1");
  write_float(w, r.bar_x1);
  w.key("bar_top");
  write_float(w, r.bar_top);
  w.key("bar_bottom");
  write_float(w, r.bar_bottom);
  w.key("culprit_x");
  if (r.culprit_x) write_float(w, *r.culprit_x);
  else w.null();
  w.key("selection_rect");
  w.begin_array();
  for (float v : r.selection_rect) write_float(w, v);
  w.end_array();
  w.key("reason");
  w.string(r.reason);
  w.key("fallback");
  w.string(r.fallback);
  w.key("detected");
  w.begin_array();
  for (const auto& note : r.detected) {
    w.begin_object();
    w.key("midi");
    w.unsigned_integer(note.midi);
    w.key("name");
    w.string(note.name);
    w.key("onset");
    w.string(note.onset_text);
    w.key("dur");
    w.string(note.dur_text);
    w.key("voice");
    w.unsigned_integer(note.voice);
    w.key("x");
    write_float(w, note.x);
    w.key("y");
    write_float(w, note.y);
    w.end_object();
  }
  w.end_array();
  w.key("detected_label");
  w.string(r.detected_label);
  w.key("instrument");
  w.string(r.instrument);
  w.key("note_format");
  w.string(r.note_format);
  w.key("reader_version");
  w.string(r.reader_version);
  w.key("client_platform");
  w.string(r.client_platform);
  w.key("client_version");
  w.string(r.client_version);
  if (r.crop_png_b64) {
    w.key("crop_png_b64");
    w.string(*r.crop_png_b64);
  }
  w.end_object();
  return w.take();
}

// Counts decoded characters rather than bytes, so an accented letter uses one place, not two.
// Empty text passes, and a single control character, line breaks included, fails.
bool is_plain_text_within(std::string_view text, std::size_t max) {
  std::size_t count = 0;
  for (char32_t c : scalars(text)) {
    if (is_control(c) || ++count > max) return false;
  }
  return true;
}

// Returns the message for the first rule that is broken, or nullopt when the report passes. The
// messages are string literals, so the returned view stays valid after the report is gone.
std::optional<std::string_view> validate_feedback_report(const BarVerdictReport& r) {
  if (!is_uuid_text(r.reporter_id)) return "reporter_id must be a UUID";
  if (r.verdict == BarVerdict::Down && r.issues.empty()) return "a thumbs down names at least one issue";
  if (r.verdict == BarVerdict::Up && !r.issues.empty()) return "a thumbs up names no issue";
  {
    // Works on a copy, since sorting is needed to bring equal issues together but the report
    // itself must keep its order.
    auto sorted = r.issues;
    std::sort(sorted.begin(), sorted.end());
    if (std::unique(sorted.begin(), sorted.end()) != sorted.end()) return "an issue is named twice";
  }
  {
    // Unlike the other texts, the note may hold line breaks, and each counts towards the 500
    // characters.
    std::size_t count = 0;
    for (char32_t c : scalars(r.note))
      if ((is_control(c) && c != U'\n') || ++count > 500) return "the note is too long or has control characters";
  }
  if (r.pdf_sha256.size() != 64 || r.pdf_sha256.find_first_not_of("0123456789abcdef") != std::string::npos)
    return "pdf_sha256 must be 64 lowercase hex characters";
  // Pages count from 0 and bars from 1: with 3 pages, page_index 2 is the last one accepted.
  if (r.page_count < 1 || r.page_index >= r.page_count || r.bar < 1) return "the page or bar is out of range";
  if (!is_plain_text_within(r.pdf_producer, kMaxProducerChars) || r.pdf_fonts.size() > kMaxReportedFonts ||
      !std::all_of(r.pdf_fonts.begin(), r.pdf_fonts.end(),
                   [](const std::string& f) { return is_plain_text_within(f, kMaxFontNameChars); }))
    return "the producer or fonts are too long";
  // The bar's edges must lie within 0 to 1 and enclose some area. The selection only has to be
  // finite, so it may reach beyond the page.
  bool box = in_unit(r.bar_x0) && in_unit(r.bar_x1) && in_unit(r.bar_top) && in_unit(r.bar_bottom) &&
             r.bar_x0 < r.bar_x1 && r.bar_top < r.bar_bottom && (!r.culprit_x || in_unit(*r.culprit_x)) &&
             std::all_of(r.selection_rect.begin(), r.selection_rect.end(), [](float v) { return std::isfinite(v); });
  if (!box) return "the bar's box is not on the page";
  if (std::find(std::begin(kReasons), std::end(kReasons), r.reason) == std::end(kReasons) ||
      (r.fallback != kPlayedAsPartial && r.fallback != kPlayedAsRest))
    return "unknown reason or fallback";
  bool detected_ok = r.detected.size() <= 64 && is_plain_text_within(r.detected_label, 500) &&
                     std::all_of(r.detected.begin(), r.detected.end(), [](const DetectedNote& n) {
                       return is_plain_text_within(n.name, 16) && is_plain_text_within(n.onset_text, 24) &&
                              is_plain_text_within(n.dur_text, 24) && std::isfinite(n.x) && std::isfinite(n.y);
                     });
  if (!detected_ok) return "too many detected notes, or one is malformed";
  if (r.client_platform != "ios" && r.client_platform != "desktop" && r.client_platform != "android")
    return "unknown client platform";
  if (r.reader_version.empty() || !is_plain_text_within(r.reader_version, 32) ||
      !is_plain_text_within(r.client_version, 32) || !is_plain_text_within(r.instrument, 32) ||
      !is_plain_text_within(r.note_format, 16))
    return "a version, instrument or format is missing or too long";
  // The limit applies to the base64 text, which is about a third longer than the picture's own
  // bytes.
  if (r.crop_png_b64 && r.crop_png_b64->size() > 273072) return "the picture is too large";
  return std::nullopt;
}

std::string bar_verdict_key(std::string_view pdf_sha256, std::uint32_t page_index, std::uint32_t staff,
                            std::uint32_t bar) {
  return bar_key_text(pdf_sha256, page_index, staff, bar);
}

// Gives 1 for a stored thumbs down, 0 for a thumbs up and kNoVerdict when there is no passage or
// nothing is stored, so 0 must not be read as "none".
std::uint8_t bar_verdict_for(const std::map<std::string, AuditionVerdict>& store, std::string_view pdf_sha256,
                             const AuditionPassage* passage, std::uint32_t staff, std::uint32_t bar,
                             std::string_view identity) {
  if (!passage) return kNoVerdict;
  const auto found = stored_bar_verdict(store, identity, pdf_sha256, passage->page_index, staff, bar);
  if (!found) return kNoVerdict;
  return *found == AuditionVerdict::down ? 1 : 0;
}

void record_bar_verdict(std::map<std::string, AuditionVerdict>& store, const std::string& key, BarVerdict verdict) {
  // A second verdict on the same bar replaces the first. The loop below then holds the store to
  // 500 entries, erasing from the front in key order.
  store[key] = verdict == BarVerdict::Down ? AuditionVerdict::down : AuditionVerdict::up;
  while (store.size() > 500) store.erase(store.begin());
}

namespace {

// The text without control characters, cut to its first `max` characters.
std::string fit_plain_text(std::string_view text, std::size_t max) {
  std::string out;
  std::size_t count = 0;
  for (char32_t c : scalars(text)) {
    // Control characters are skipped before counting, so they do not use up any of the allowed
    // length.
    if (is_control(c)) continue;
    if (count++ == max) break;
    base::append_utf8(out, c);
  }
  return out;
}

}  // namespace

// Gathers page count, producer and fonts within the limits that validation sets. A PDF that cannot
// be opened gives default facts. The hash is not filled in here, yet the report builder copies it
// from the same struct, so the caller has to supply it.
PdfFacts describe_pdf(std::span<const std::uint8_t> pdf) {
  PdfFacts facts;
  auto score = score_reader::open_pdf_document(pdf);
  if (!score) return facts;
  facts.page_count = static_cast<std::uint32_t>(score->page_ids.size());
  facts.producer = fit_plain_text(score_reader::pdf_producer_text(*score), kMaxProducerChars);
  for (const std::string& name : score_reader::list_document_fonts(*score)) {
    if (facts.fonts.size() == kMaxReportedFonts) break;
    // An overlong font name is left out rather than cut, because a shortened name would denote a
    // different font. The producer text, by contrast, is cut to fit.
    if (is_plain_text_within(name, kMaxFontNameChars)) facts.fonts.push_back(name);
  }
  return facts;
}

// Drops control characters except line breaks, trims, then cuts to 500 characters. Trimming before
// the cut keeps leading blanks from taking room from the words. A carriage return is dropped too,
// so Windows line ends become single line breaks.
std::string clean_verdict_note(std::string_view note) {
  std::string kept;
  for (char32_t c : scalars(note))
    if (!is_control(c) || c == U'\n') base::append_utf8(kept, c);
  // This is a view into kept, which must therefore stay alive and unchanged until the loop below
  // is done.
  std::string_view trimmed = base::trim(kept);
  std::string out;
  std::size_t count = 0;
  for (char32_t c : scalars(trimmed)) {
    if (count++ == 500) break;
    base::append_utf8(out, c);
  }
  return out;
}

// Returns nullopt unless the passage is readable and holds a doubtful bar with this staff and
// number that was given a played_as value. The reader version and the picture are not set here.
std::optional<BarVerdictReport> build_bar_verdict_report(const VerdictForm& form, const PdfFacts& facts,
                                                         const AuditionPassage& passage, std::uint32_t staff,
                                                         std::uint32_t bar, const ClientIdentity& identity) {
  if (!passage.readable || !passage.has_doubtful || passage.doubtful_bars.empty()) return std::nullopt;
  auto entry = std::find_if(passage.doubtful_bars.begin(), passage.doubtful_bars.end(), [&](const DoubtfulBar& b) {
    return b.staff == staff && b.bar == bar && b.played_as.has_value();
  });
  if (entry == passage.doubtful_bars.end()) return std::nullopt;
  BarVerdictReport r;
  r.reporter_id = identity.reporter_id;
  r.verdict = form.verdict;
  // Issues are taken over only for a thumbs down, so ones ticked before switching to a thumbs up
  // are dropped. Sorting and removing repeats meets the rule against naming an issue twice; an
  // empty list is still refused by validation.
  if (form.verdict == BarVerdict::Down) {
    r.issues = form.issues;
    std::sort(r.issues.begin(), r.issues.end());
    r.issues.erase(std::unique(r.issues.begin(), r.issues.end()), r.issues.end());
  }
  r.note = clean_verdict_note(form.note);
  r.pdf_sha256 = facts.sha256;
  r.pdf_producer = facts.producer;
  r.pdf_fonts = facts.fonts;
  r.page_count = facts.page_count;
  r.page_index = static_cast<std::uint32_t>(passage.page_index);
  r.staff = entry->staff;
  r.bar = entry->bar;
  r.bar_x0 = entry->x0;
  r.bar_x1 = entry->x1;
  r.bar_top = entry->staff_top;
  r.bar_bottom = entry->staff_bottom;
  r.culprit_x = entry->culprit_x;
  r.selection_rect = {passage.left, passage.top, passage.right, passage.bottom};
  r.reason = entry->culprit;
  // The search above accepts only entries that have played_as, so this dereference cannot meet an
  // empty value.
  r.fallback = *entry->played_as;
  r.detected = entry->detected;
  r.detected_label = entry->detected_text;
  // Any instrument number other than 1 or 2 is reported as classical guitar.
  r.instrument = passage.instrument == 1 ? "piano" : passage.instrument == 2 ? "violin" : "classical_guitar";
  r.note_format = passage.note_format == NoteFormat::FixedDo ? "solfege" : "scientific";
  r.client_platform = identity.platform;
  r.client_version = identity.version;
  return r;
}

// Succeeds only on a success status. A transport failure is passed on as it is; otherwise the
// error is the server's own "error" text if the reply is JSON that has one, or else the status, as
// in "the server answered 503".
Result<void, std::string> post_bar_verdict(HttpTransport& transport, std::string_view base_url,
                                           const std::optional<std::string>& token, std::string json) {
  HttpRequest request;
  request.method = "POST";
  request.url = std::string(base_url) + "/api/reader/bar-verdict";
  if (token) request.headers.push_back(bearer_header(*token));
  request.json_body = std::move(json);
  auto answer = transport.send(request);
  if (!answer) return tl::unexpected(answer.error());
  if (is_success_status(answer->status)) return {};
  if (auto reply = base::json::read_document<JsonValue>(answer->body))
    if (auto error = json_text(*reply, "error")) return tl::unexpected(std::string(*error));
  return tl::unexpected("the server answered " + std::to_string(answer->status));
}

// Takes the job by value, so it owns all it needs while the request is under way. A picture that
// cannot be rendered does not stop the report, which then goes out without one.
void run_bar_verdict_job(BarVerdictJob job) {
  if (job.render_picture)
    if (auto png = job.render_picture()) job.report.crop_png_b64 = base::base64_encode(*png);
  job.sender.send(post_bar_verdict(*job.transport, job.base_url, job.token, serialize_bar_verdict_report(job.report)));
}

// Meant to be called repeatedly: nullopt means the answer is still awaited. An outcome without an
// error means the report was accepted.
std::optional<VerdictOutcome> poll_verdict_send(PendingVerdictSend& pending) {
  auto result = pending.receiver.try_recv();
  VerdictOutcome outcome{pending.key, pending.staff, pending.bar, pending.verdict, std::nullopt};
  if (result) {
    if (!*result) outcome.error = result->error();
    return outcome;
  }
  if (result.error() == base::RecvError::Empty) return std::nullopt;
  // The channel is neither holding a result nor merely empty, so no answer will come; reporting an
  // error keeps the caller from waiting forever.
  outcome.error = "the report was not sent";
  return outcome;
}

}  // namespace tolvarine::core::audition
