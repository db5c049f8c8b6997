// The bar verdict report: its checks in order, its JSON, the verdict store
// and the report built from an audition.

#include "tolvarine/core/audition/verdict_report.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <thread>

#include "test_paths.hpp"
#include "tolvarine/base/files.hpp"

namespace tolvarine::core::audition {
namespace {

// Follows a bar verdict from the form to the finished send: build_bar_verdict_report joins the
// user's form, the PDF's facts and the audition into a report, validate_feedback_report returns
// the first failed check's message or nothing, and the serializer writes the JSON. Other tests
// cover the store of past verdicts, polling a send and reading facts from a PDF. valid_report()
// gives a report that passes every check, so a test can change a field or two and know what caused
// the result.
BarVerdictReport valid_report() {
  BarVerdictReport r;
  // The upper-case digits are deliberate input: the UUID may use either case, while pdf_sha256 has
  // to be lower case.
  r.reporter_id = "0192F3A4-7B1C-7D2E-8F90-123456789ABC";
  r.pdf_sha256 = std::string(64, 'a');
  r.page_count = 3;
  // Pages count from 0 and bars from 1, so this is the last of three pages and the lowest bar
  // allowed.
  r.page_index = 2;
  r.bar = 1;
  // Negative zero counts as on the page, and it keeps its sign in the JSON.
  r.bar_x0 = 0.1f, r.bar_x1 = 0.2f, r.bar_top = -0.0f, r.bar_bottom = 0.5f;
  r.reason = "stray_accidental";
  r.fallback = kPlayedAsPartial;
  r.instrument = "piano";
  r.note_format = "scientific";
  r.client_platform = "desktop";
  r.client_version = "0.1.85";
  return r;
}

TEST(BarVerdictReport, ChecksInTheirOrder) {
  using Change = std::function<void(BarVerdictReport&)>;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each entry pairs one change with the expected message, nullopt meaning the report passes.
  // Several limits are tried on both sides: a note of 250 + 1 + 249 = 500 characters passes and
  // 501 fails. A line break is allowed in the note, a tab is not.
  const std::pair<Change, std::optional<std::string>> cases[] = {
      {[](auto&) {}, std::nullopt},
      {[](auto& r) { r.reporter_id = "0192f3a47b1c7d2e8f90123456789abc"; }, "reporter_id must be a UUID"},
      {[](auto& r) { r.issues = {BarIssue::Other}; }, "a thumbs up names no issue"},
      {[](auto& r) { r.verdict = BarVerdict::Down; }, "a thumbs down names at least one issue"},
      {[](auto& r) {
         // Two faults at once: the message has to be the one about issues, because that check
         // comes before the picture's size.
         r.verdict = BarVerdict::Down;
         r.issues = {BarIssue::WrongRhythm, BarIssue::MissingNotes, BarIssue::WrongRhythm};
         r.crop_png_b64 = std::string(273073, 'A');  // broken too, but checked later
       },
       "an issue is named twice"},
      {[](auto& r) { r.note = std::string(250, 'a') + "\n" + std::string(249, 'b'); }, std::nullopt},
      {[](auto& r) { r.note = std::string(501, 'a'); }, "the note is too long or has control characters"},
      {[](auto& r) { r.note = "a\tb"; }, "the note is too long or has control characters"},
      {[](auto& r) { r.pdf_sha256 = std::string(64, 'A'); }, "pdf_sha256 must be 64 lowercase hex characters"},
      {[](auto& r) { r.page_index = 3; }, "the page or bar is out of range"},
      {[](auto& r) { r.bar = 0; }, "the page or bar is out of range"},
      {[](auto& r) { r.staff = 4000000000u; }, std::nullopt},
      {[](auto& r) { r.pdf_fonts.assign(65, "F"); }, "the producer or fonts are too long"},
      {[](auto& r) { r.pdf_producer = "a\x7f"; }, "the producer or fonts are too long"},
      {[](auto& r) { r.bar_x1 = r.bar_x0; }, "the bar's box is not on the page"},
      {[](auto& r) { r.culprit_x = 1.0f; }, std::nullopt},
      {[](auto& r) { r.culprit_x = 1.0001f; }, "the bar's box is not on the page"},
      {[=](auto& r) { r.selection_rect[2] = nan; }, "the bar's box is not on the page"},
      {[](auto& r) {
         // The selection may reach beyond the page, unlike the bar's box. The NaN case above shows
         // that its numbers still have to be real ones.
         r.selection_rect = {-5, -5, 9, 9};
       },
       std::nullopt},
      {[](auto& r) { r.reason = "Stray_accidental"; }, "unknown reason or fallback"},
      {[](auto& r) { r.fallback = "silence"; }, "unknown reason or fallback"},
      {[](auto& r) { r.detected.resize(65); }, "too many detected notes, or one is malformed"},
      {[](auto& r) {
         r.detected = {DetectedNote{std::string(17, 'C'), "0/1", "1/4", 0, 0, 60, 0}};
       },
       "too many detected notes, or one is malformed"},
      {[](auto& r) { r.client_platform = "web"; }, "unknown client platform"},
      {[](auto& r) { r.reader_version.clear(); }, "a version, instrument or format is missing or too long"},
      {[](auto& r) { r.note_format = std::string(17, 'x'); }, "a version, instrument or format is missing or too long"},
      {[](auto& r) { r.crop_png_b64 = std::string(273072, 'A'); }, std::nullopt},
      {[](auto& r) { r.crop_png_b64 = std::string(273073, 'A'); }, "the picture is too large"},
  };
  int index = 0;
  for (const auto& [change, message] : cases) {
    // Every case starts from a fresh report, so no change carries over into the next.
    BarVerdictReport r = valid_report();
    change(r);
    auto got = validate_feedback_report(r);
    // The message is copied into a std::string so that both sides of the comparison are the same
    // optional type.
    EXPECT_EQ(got ? std::optional<std::string>(std::string(*got)) : std::nullopt, message) << "case " << index;
    ++index;
  }
}

TEST(BarVerdictReport, JsonInFieldOrder) {
  BarVerdictReport r = valid_report();
  r.verdict = BarVerdict::Down;
  r.issues = {BarIssue::MissingNotes, BarIssue::WrongRhythm};
  // The initializer runs name, onset, duration, x, y, midi, voice, while the JSON puts midi first
  // and the position last.
  r.detected = {DetectedNote{"C4", "0/1", "1/4", 0.25f, 0.5f, 60, 1}};
  // JSON has no infinity, so the value is written as null, like the unset culprit_x. The
  // serializer does not validate: the checks would refuse this box.
  r.bar_x1 = std::numeric_limits<float>::infinity();
  EXPECT_EQ(serialize_bar_verdict_report(r),
            R"({"reporter_id":"0192F3A4-7B1C-7D2E-8F90-123456789ABC","verdict":"down",)"
            R"("issues":["missing_notes","wrong_rhythm"],"note":"","pdf_sha256":")" +
                std::string(64, 'a') +
                R"(","page_count":3,"pdf_producer":"","pdf_fonts":[],"page_index":2,"staff":0,"bar":1,)"
                R"("bar_x0":0.1,"bar_x1":null,"bar_top":-0.0,"bar_bottom":0.5,"culprit_x":null,)"
                R"("selection_rect":[0.0,0.0,0.0,0.0],"reason":"stray_accidental","fallback":"partial_notes",)"
                R"("detected":[{"midi":60,"name":"C4","onset":"0/1","dur":"1/4","voice":1,"x":0.25,"y":0.5}],)"
                R"("detected_label":"","instrument":"piano","note_format":"scientific","reader_version":"0.1.0",)"
                R"("client_platform":"desktop","client_version":"0.1.85"})");
}

TEST(BarVerdictReport, StoreKeepsFiveHundred) {
  // The key joins hash, page, staff, bar and a version, so a verdict stored under another version
  // is not found.
  EXPECT_EQ(bar_verdict_key("abc", 2, 0, 7), "abc|2|0|7|0.1.0");
  std::map<std::string, AuditionVerdict> store;
  // Starting at 1000 gives all keys the same length, so their text order is their number order,
  // k1000 to k1499.
  for (int i = 0; i < 500; ++i) record_bar_verdict(store, "k" + std::to_string(1000 + i), BarVerdict::Up);
  // Past 500 entries the smallest key goes, not the oldest entry. The new key sorts before every
  // "k" key, so it is itself the one dropped.
  record_bar_verdict(store, "a-smaller-key", BarVerdict::Down);
  EXPECT_EQ(store.size(), 500u);
  EXPECT_FALSE(store.contains("a-smaller-key"));
  AuditionPassage passage;
  passage.page_index = 2;
  // Writing to the map directly skips the limit, so this entry cannot push out another or be
  // dropped.
  store[bar_verdict_key("abc", 2, 0, 7)] = AuditionVerdict::down;
  // The lookup takes the page from the passage and the staff and bar from its arguments. It
  // returns a number, 1 for a thumbs down.
  EXPECT_EQ(bar_verdict_for(store, "abc", &passage, 0, 7), 1);
  EXPECT_EQ(bar_verdict_for(store, "abc", &passage, 0, 8), kNoVerdict);
  EXPECT_EQ(bar_verdict_for(store, "", &passage, 0, 7), kNoVerdict);
  // A null passage is an accepted argument and means no verdict.
  EXPECT_EQ(bar_verdict_for(store, "abc", nullptr, 0, 7), kNoVerdict);
}

TEST(BarVerdictReport, BuiltFromTheAudition) {
  AuditionPassage passage;
  passage.readable = passage.has_doubtful = true;
  passage.page_index = 1;
  passage.left = 0.1f, passage.top = 0.2f, passage.right = 0.3f, passage.bottom = 0.4f;
  passage.instrument = 2;
  passage.note_format = NoteFormat::FixedDo;
  // Both bars share staff 0 and bar 3 and differ in played_as. The unplayed one comes first in the
  // list, so taking the first match by number would pick the wrong bar.
  DoubtfulBar unplayed;
  unplayed.staff = 0, unplayed.bar = 3;
  DoubtfulBar played = unplayed;
  played.played_as = kPlayedAsRest;
  played.culprit = "tuplet";
  played.x0 = 0.1f, played.x1 = 0.2f, played.staff_top = 0.3f, played.staff_bottom = 0.4f;
  passage.doubtful_bars = {unplayed, played};
  PdfFacts facts{std::string(64, 'b'), "LilyPond", {"Emmentaler"}, 4};
  ClientIdentity me{"0192f3a4-7b1c-7d2e-8f90-123456789abc", "desktop", "0.1.85"};

  // Raw input as a form may hold it: an issue named twice and out of order, control characters at
  // both ends, and a note 100 characters over the limit.
  VerdictForm down{BarVerdict::Down,
                   {BarIssue::WrongTiming, BarIssue::MissingNotes, BarIssue::WrongTiming},
                   "\t" + std::string(600, 'n') + "\x01"};
  auto report = build_bar_verdict_report(down, facts, passage, 0, 3, me);
  ASSERT_TRUE(report);
  // Sorted and without the repeat, which the validator would refuse.
  EXPECT_EQ(report->issues, (std::vector<BarIssue>{BarIssue::MissingNotes, BarIssue::WrongTiming}));
  // The control characters go before the cut to 500. Had the tab counted, only 499 letters would
  // be left.
  EXPECT_EQ(report->note, std::string(500, 'n'));
  EXPECT_EQ(report->fallback, "measured_rest");
  EXPECT_EQ(report->instrument, "violin");
  EXPECT_EQ(report->note_format, "solfege");
  EXPECT_EQ(report->selection_rect, (std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.4f}));
  // Whatever the form held, the builder's result has to pass the validator.
  EXPECT_EQ(validate_feedback_report(*report), std::nullopt);
  // A thumbs up drops its issues, since the validator allows none with it, and a note of blanks
  // becomes empty.
  VerdictForm up{BarVerdict::Up, {BarIssue::Other}, " \t "};
  auto thumbs_up = build_bar_verdict_report(up, facts, passage, 0, 3, me);
  EXPECT_TRUE(thumbs_up->issues.empty());
  EXPECT_EQ(thumbs_up->note, "");
  // No doubtful bar lies on staff 1, so there is no report.
  EXPECT_FALSE(build_bar_verdict_report(up, facts, passage, 1, 3, me));
  // With only the unplayed bar left, the same staff and bar numbers give no report either: a
  // verdict needs something that was heard.
  passage.doubtful_bars = {unplayed};
  EXPECT_FALSE(build_bar_verdict_report(up, facts, passage, 0, 3, me));
}

TEST(BarVerdictReport, PollingASend) {
  auto [sender, receiver] = base::make_channel<VerdictResult>();
  PendingVerdictSend pending{std::move(receiver), "k", 1, 2, BarVerdict::Down};
  // Nothing has been sent yet, and the poll returns empty at once instead of waiting.
  EXPECT_FALSE(poll_verdict_send(pending));
  // Sent from another thread as a real upload would be. The join makes sure the result has arrived
  // before the next poll.
  std::thread([s = std::move(sender)] { s.send(tl::unexpected(std::string("the server answered 500"))); }).join();
  auto outcome = poll_verdict_send(pending);
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->error, "the server answered 500");
  // The sender is moved into a block of its own and destroyed there without sending. The poll then
  // has to report an error, or the caller would keep polling for an answer that cannot come.
  auto [gone_sender, gone_receiver] = base::make_channel<VerdictResult>();
  { auto dropped = std::move(gone_sender); }
  PendingVerdictSend ended{std::move(gone_receiver), "k", 1, 2, BarVerdict::Up};
  EXPECT_EQ(poll_verdict_send(ended)->error, "the report was not sent");
}

}  // namespace
}  // namespace tolvarine::core::audition

namespace tolvarine::core::audition {
namespace {

TEST(VerdictPdfFacts, AnEngravedPdfGivesItsProducerFontsAndPagesAndAnythingElseNothing) {
  const auto path = std::filesystem::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data/ly_piano.pdf";
  // Reads at most 64 MiB (64 << 20 bytes).
  auto bytes = base::read_regular_file(path, std::uint64_t{64} << 20);
  ASSERT_TRUE(bytes);
  const PdfFacts facts = describe_pdf(*bytes);
  EXPECT_NE(facts.producer.find("LilyPond"), std::string::npos) << facts.producer;
  EXPECT_GE(facts.page_count, 1u);
  ASSERT_FALSE(facts.fonts.empty());
  EXPECT_TRUE(std::is_sorted(facts.fonts.begin(), facts.fonts.end()));
  // Searched as part of the name, because a PDF may put a subset tag before an embedded font's
  // name.
  EXPECT_TRUE(std::any_of(facts.fonts.begin(), facts.fonts.end(),
                          [](const std::string& f) { return f.find("Emmentaler") != std::string::npos; }));
  // What the report carries of them passes its checks.
  BarVerdictReport r = valid_report();
  // Everything else in the report is known to pass, so a message here could only come from the
  // producer or the fonts.
  r.pdf_producer = facts.producer;
  r.pdf_fonts = facts.fonts;
  EXPECT_FALSE(validate_feedback_report(r));

  // Just the first four bytes of a PDF header with no document behind them. The facts come back
  // empty with zero pages, with no separate error to handle.
  const std::vector<std::uint8_t> not_a_pdf{'%', 'P', 'D', 'F'};
  const PdfFacts none = describe_pdf(not_a_pdf);
  EXPECT_TRUE(none.producer.empty());
  EXPECT_TRUE(none.fonts.empty());
  EXPECT_EQ(none.page_count, 0u);
}

}  // namespace
}  // namespace tolvarine::core::audition
