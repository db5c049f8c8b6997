// Bar verdicts in headless frames against the local test service: a thumbs
// up is reported and kept; the feedback card sends a thumbs down with its
// issues and note, shows the thanks, and a refusal or a card that closed
// meanwhile shows as the service said.
#include <filesystem>
#include <optional>

#include "frame/frame_rig.hpp"
#include "rig_folder.hpp"
#include "service/test_service.hpp"
#include "tolvarine/base/hash.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/audition/verdicts.hpp"
#include "tolvarine/core/account/http.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::audition {
namespace {

using platform::testing::TestService;
namespace au = core::audition;
namespace ss = audition::send_state;

au::AuditionPassage passage_with_doubtful_bars() {
  au::AuditionPassage p;
  p.readable = true;
  p.has_doubtful = true;
  p.doubtful_mode = au::DoubtfulMode::Play;
  p.page_index = 0;
  p.left = 0.1f, p.top = 0.2f, p.right = 0.9f, p.bottom = 0.4f;
  for (std::uint32_t bar : {3u, 4u}) {
    au::DoubtfulBar b;
    b.culprit = "stray_accidental";
    b.detected_text = "C4 E4";
    b.played_as = "partial_notes";
    b.staff = 0;
    b.bar = bar;
    b.x0 = 0.1f * bar;
    b.x1 = 0.1f * bar + 0.08f;
    b.staff_top = 0.22f;
    b.staff_bottom = 0.3f;
    p.doubtful_bars.push_back(b);
  }
  // A bar the reader could not read at all cannot be reported.
  au::DoubtfulBar refused;
  refused.culprit = "tuplet";
  refused.staff = 1;
  refused.bar = 7;
  refused.x0 = 0.5f, refused.x1 = 0.6f, refused.staff_top = 0.5f, refused.staff_bottom = 0.6f;
  p.doubtful_bars.push_back(refused);
  return p;
}

class VerdictFrames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service_ = new TestService(); }
  static void TearDownTestSuite() { delete service_; }
  void SetUp() override {
    service_->reset();
    folder_.emplace("verdict-frames");
    rig_ = std::make_unique<frame::FrameRig>(base::Rect{0, 0, 1000, 760});
    auto& s = rig_->state();
    // A folder of this test's own: CTest runs the tests of this suite at once.
    s.history.path = folder_->settings();
    s.document.pdf_bytes = std::vector<std::uint8_t>{'%', 'P', 'D', 'F', '-', '1', '.', '7'};
    s.document.page_sizes = {{612, 792}, {612, 792}};
    app::record_of<audition::AuditionRecord>(s).passage = passage_with_doubtful_bars();
    auto& record = audition::verdicts_record(s);
    record.base_override = service_->base_url();
    record.transport = service_->shared_transport();
  }
  void TearDown() override {
    audition::wait_for_verdict_jobs();
    rig_.reset();
    folder_.reset();
  }
  void settle() {
    audition::wait_for_verdict_jobs();
    rig_->frame();
    rig_->frame();
  }
  core::JsonValue::Array sent() {
    auto state = service_->control("GET", "/_test/state");
    const auto* list = core::json_array(state, "verdicts");
    return list ? *list : core::JsonValue::Array{};
  }
  bool has(const std::string& text) {
    const auto texts = rig_->texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  bool click_text(const std::string& text) {
    std::optional<base::Point> at;
    for (const auto& s : rig_->runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text == text) at = t->pos;
    if (!at) return false;
    rig_->click(frame::nudge(*at));
    rig_->frame();
    return true;
  }
  audition::VerdictsRecord& record() { return audition::verdicts_record(rig_->state()); }
  std::optional<audition::VerdictNotice>& notice() { return audition::verdict_marks(rig_->state()).notice; }
  static TestService* service_;
  std::optional<tolvarine::client::test_support::TestFolder> folder_;
  std::unique_ptr<frame::FrameRig> rig_;
};
TestService* VerdictFrames::service_ = nullptr;

TEST_F(VerdictFrames, AThumbsUpIsReportedAndKeptWithOneReporterId) {
  auto& s = rig_->state();
  EXPECT_EQ(audition::verdict_of_bar(s, 0, 3), au::kNoVerdict);
  ASSERT_TRUE(audition::thumbs_up(s, 0, 3));
  const std::string id = s.history.config.reader_feedback_reporter_id;
  EXPECT_EQ(id.size(), 36u) << "made at the first report";
  settle();
  auto reports = sent();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(platform::testing::text_of(reports[0], "verdict"), "up");
  EXPECT_EQ(platform::testing::text_of(reports[0], "reporter_id"), id);
  EXPECT_EQ(platform::testing::text_of(reports[0], "pdf_sha256"),
            base::sha256_bytes_hex(base::ByteSpan(s.document.pdf_bytes->data(), s.document.pdf_bytes->size())));
  EXPECT_EQ(audition::verdict_of_bar(s, 0, 3), 0) << "accepted, so kept";
  EXPECT_EQ(audition::verdict_of_bar(s, 0, 4), au::kNoVerdict);
  ASSERT_TRUE(notice());
  EXPECT_EQ(notice()->text, "Thanks \u2014 noted");
  // Kept in the settings file as well.
  auto reloaded = core::load_history_config(s.history.path);
  EXPECT_EQ(reloaded.config.audition_verdicts.size(), 1u);
  EXPECT_EQ(reloaded.config.reader_feedback_reporter_id, id);

  // The second report keeps the id; a refused one keeps the stored verdict.
  service_->script("POST", "/api/reader/bar-verdict", 503, R"({"error":"try later"})");
  ASSERT_TRUE(audition::submit_bar_verdict(s, 0, 3, {au::BarVerdict::Down, {au::BarIssue::WrongPitch}, ""}));
  EXPECT_EQ(s.history.config.reader_feedback_reporter_id, id);
  settle();
  EXPECT_EQ(audition::verdict_of_bar(s, 0, 3), 0);
  EXPECT_EQ(notice()->text, "Couldn't send \u2014 try again");

  // A bar that was not played, and a passage without a PDF, send nothing.
  EXPECT_FALSE(audition::thumbs_up(s, 1, 7));
  s.document.pdf_bytes.reset();
  EXPECT_FALSE(audition::thumbs_up(s, 0, 3));
}

TEST_F(VerdictFrames, TheFeedbackCardSendsAThumbsDownWithItsIssuesAndNote) {
  auto& s = rig_->state();
  audition::open_bar_feedback(s, 0, 4, {300, 200});
  rig_->frame();
  rig_->frame();
  ASSERT_TRUE(has("Did we hear bar 4 right?"));
  EXPECT_TRUE(has("We heard:  C4 E4"));
  // Send does nothing before an issue is picked.
  audition::send_bar_feedback(s);
  EXPECT_TRUE(std::holds_alternative<send_state::Idle>(record().dialog->send_state));
  ASSERT_TRUE(click_text("Wrong rhythm"));
  ASSERT_TRUE(click_text("Missing note(s)"));
  ASSERT_TRUE(click_text("Other"));
  ASSERT_TRUE(click_text("Other")) << "a second press takes it back";
  ASSERT_EQ(record().dialog->issues.size(), 2u);
  record().dialog->note = "  the tie is missing  ";
  // The service answers a moment later, so the card is seen sending.
  service_->hold("POST", "/api/reader/bar-verdict", 500);
  ASSERT_TRUE(click_text("Send"));
  EXPECT_TRUE(std::holds_alternative<send_state::Sending>(record().dialog->send_state));
  audition::send_bar_feedback(s);  // pressed again while it is on its way
  settle();
  EXPECT_TRUE(std::holds_alternative<send_state::Sent>(record().dialog->send_state));
  EXPECT_TRUE(has("Thanks \u2014 we'll look at this bar"));
  EXPECT_FALSE(notice()) << "the open card says it";
  auto reports = sent();
  ASSERT_EQ(reports.size(), 1u) << "sent once";
  EXPECT_EQ(platform::testing::text_of(reports[0], "verdict"), "down");
  EXPECT_EQ(platform::testing::text_of(reports[0], "note"), "the tie is missing");
  const auto* issues = core::json_array(reports[0], "issues");
  ASSERT_TRUE(issues);
  ASSERT_EQ(issues->size(), 2u);
  EXPECT_EQ(std::get<std::string>((*issues)[0].data), "missing_notes");
  EXPECT_EQ(std::get<std::string>((*issues)[1].data), "wrong_rhythm");
  EXPECT_EQ(audition::verdict_of_bar(s, 0, 4), 1);
  ASSERT_TRUE(click_text("Close"));
  EXPECT_FALSE(audition::bar_feedback_open(s));
}

TEST_F(VerdictFrames, RefusalsShowInTheCard) {
  auto& s = rig_->state();
  service_->script("POST", "/api/reader/bar-verdict", 400, R"({"error":"not a verdict"})");
  audition::open_bar_feedback(s, 0, 3, {300, 600});  // below the middle: the card opens upwards
  rig_->frame();
  rig_->frame();
  ASSERT_TRUE(click_text("Wrong pitch"));
  ASSERT_TRUE(click_text("Send"));
  settle();
  EXPECT_TRUE(has("Couldn't send \u2014 not a verdict"));
  EXPECT_EQ(audition::verdict_of_bar(s, 0, 3), au::kNoVerdict);

  // A bar that cannot be reported says so at once.
  audition::open_bar_feedback(s, 1, 7, {300, 200});
  record().dialog->issues = {au::BarIssue::Other};
  audition::send_bar_feedback(s);
  ASSERT_TRUE(std::holds_alternative<send_state::Failed>(record().dialog->send_state));
  EXPECT_EQ(std::get<send_state::Failed>(record().dialog->send_state).error, "this bar cannot be reported");

  // A card whose bar left the passage closes.
  app::record_of<audition::AuditionRecord>(s).passage.reset();
  rig_->frame();
  EXPECT_FALSE(audition::bar_feedback_open(s));
}

}  // namespace
}  // namespace tolvarine::client::audition
