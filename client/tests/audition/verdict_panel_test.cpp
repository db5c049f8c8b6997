// The verdict buttons above an auditioned passage of a score engraved by
// LilyPond, in headless frames of the board against the local test service:
// the blocks' places, the thumbs and the fix button painted and recorded, a
// tap on the up thumb reporting the bar (its thumb filled once the service
// took it), on the down thumb opening the bar's card, inside a played bar
// showing and hiding what was heard, the notice beside the bar, and a tap
// on a bar's fix button, its measure chip, selecting the bar in the bar
// fixer.
#include <gtest/gtest.h>
#include <imgui.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "../playback/playback_rig.hpp"
#include "../rig_folder.hpp"
#include "../tools/canvas_rig.hpp"
#include "service/test_service.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/audition/verdict_panel.hpp"
#include "tolvarine/client/audition/verdicts.hpp"
#include "tolvarine/client/bar_fixer/inspector/record.hpp"
#include "tolvarine/client/bar_fixer/press.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/account/http.hpp"

namespace tolvarine::client::audition {
namespace {

namespace au = core::audition;
using platform::testing::TestService;

// Builds a bar the reader was unsure of, with positions as fractions of the page. With played
// false, played_as stays unset, and the tests below use that to tell a bar that was refused from
// one that sounded in part. The staff's top and bottom are placeholders that VerdictBoard
// overwrites with the real staff's.
au::DoubtfulBar doubtful(std::uint32_t staff, std::uint32_t bar, float x0, float x1, bool played = true) {
  au::DoubtfulBar b;
  b.culprit = "stray_accidental";
  b.detected_text = "C4 E4";
  if (played) b.played_as = "partial_notes";
  b.staff = staff;
  b.bar = bar;
  b.x0 = x0;
  b.x1 = x1;
  b.staff_top = 0.5f;
  b.staff_bottom = 0.55f;
  return b;
}

TEST(VerdictPanelLayout, BlocksSitAboveThePassageAndMoveUpARowWhenTheyWouldOverlap) {
  // The page is 1000 wide and starts at 0, so a fraction times 1000 is a screen x: bar 1 at 0.2
  // gives 200, and its block is expected 2 further right at 202. The passage's top at 300 puts the
  // lowest row of blocks at 278, with the next row 22 above it.
  const base::Rect page{0, 0, 1000, 1000}, passage{100, 300, 700, 400};
  const std::vector<au::DoubtfulBar> bars{doubtful(0, 1, 0.2f, 0.22f), doubtful(0, 2, 0.23f, 0.29f),
                                          doubtful(0, 3, 0.3f, 0.4f), doubtful(0, 4, 0.65f, 0.7f),
                                          doubtful(0, 5, 0.01f, 0.05f)};
  // The layout takes pointers and its blocks point back at the same bars, so the vector of bars
  // has to outlive the blocks and must not grow in between.
  std::vector<const au::DoubtfulBar*> shown;
  for (const auto& b : bars) shown.push_back(&b);
  const auto blocks = audition::layout_verdict_thumbs(shown, passage, page);
  ASSERT_EQ(blocks.size(), 5u);
  struct Want {
    float x, y;
  };
  // Bar 4 starts at 650, but 700 less 88 is 612, so its block is pulled back there. Bar 5 starts
  // at 10, left of the passage, so it is moved to 100 and then 2 further. Bar 2 at 232 is only 30
  // from bar 1's block and must go up a row, while bar 3 at 302 is 100 away and can stay down.
  const Want want[] = {
      {202, 278},  // just above the passage
      {232, 256},  // overlaps the first: a row higher
      {302, 278},  // fits beside the first
      {612, 278},  // past the passage's right edge less 88: drawn at that place
      {102, 278},  // left of the passage: at its left edge, clear of the first block
  };
  // Compared index by index, so the layout also has to return the blocks in the order the bars
  // were given, even when one is moved up or sideways.
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_FLOAT_EQ(blocks[i].x, want[i].x) << "bar " << blocks[i].bar->bar;
    EXPECT_FLOAT_EQ(blocks[i].y, want[i].y) << "bar " << blocks[i].bar->bar;
  }
}

TEST(VerdictPanelLayout, TheBarsShownAndTheirTexts) {
  au::AuditionPassage p;
  p.readable = true;
  p.has_doubtful = true;
  p.doubtful_mode = au::DoubtfulMode::Play;
  // Given out of order on purpose: bar 2 is on staff 1 and bar 9 on staff 0, so sorting by bar
  // number alone would put bar 2 first. The third bar has no played_as, which is why a readable
  // passage lists two of the three.
  p.doubtful_bars = {doubtful(1, 2, 0.1f, 0.2f), doubtful(0, 9, 0.3f, 0.4f), doubtful(0, 3, 0.5f, 0.6f, false)};
  auto shown = audition::verdict_bars(p);
  ASSERT_EQ(shown.size(), 2u) << "a readable passage shows the bars that played";
  EXPECT_EQ(shown[0]->bar, 9u) << "by staff, then bar";
  p.doubtful_mode = au::DoubtfulMode::Silent;
  EXPECT_TRUE(audition::verdict_bars(p).empty());
  // The mode is still Silent here, so the three bars also show that an unreadable passage lists
  // its bars whatever the mode says.
  p.readable = false;
  EXPECT_EQ(audition::verdict_bars(p).size(), 3u) << "an unreadable passage shows every refused bar";

  const au::DoubtfulBar refused = doubtful(0, 3, 0.5f, 0.6f, false);
  // The culprit's underscore is shown as a space, and the reason is given because the bar did not
  // play. The played bar below gets the shorter text, without the part about the passage not
  // playing.
  EXPECT_EQ(audition::fix_tip_text(refused),
            "We couldn't fully read bar 3 (stray accidental), so this passage won't play. Open the Bar Fixer on this "
            "bar to correct or add notes. Passage Audition then plays what you wrote.");
  EXPECT_EQ(audition::fix_tip_text(p.doubtful_bars[0]),
            "Open the Bar Fixer on this bar to correct or add notes. Passage Audition then plays what you wrote.");
  EXPECT_EQ(audition::detected_popup_title(refused), "Bar 3: stray accidental");
  // The first bar in the passage's own order, which is bar 2 of staff 1, not the first in the
  // sorted list.
  const auto played = audition::unverified_tip_texts(p.doubtful_bars[0]);
  EXPECT_EQ(played.title, "Bar 2 \u00b7 unverified");
  EXPECT_EQ(played.body,
            "We couldn't fully read this bar (stray accidental), so it plays what we could read of it. Did it sound "
            "right? Tell us with the thumbs above the bar.");
  EXPECT_EQ(audition::unverified_tip_texts(refused).body,
            "We couldn't fully read this bar (stray accidental), so it rests for the bar's length.");
}

// The three LilyPond pages with the first system of page 0 auditioned, its
// two bars made doubtful.
struct VerdictBoard : tools::CanvasRig {
  // A folder of this test's own: CTest runs the tests of this suite at once.
  test_support::TestFolder folder{"verdict-panel"};
  playback::HandClock clock;
  TestService& service;
  // The board is brought to the state the tests start from: pages open, tool chosen, settings and
  // service redirected, a passage dragged out and its bars replaced. The service is set before the
  // first gesture, so that a report goes to the test service from the start.
  explicit VerdictBoard(TestService& s) : service(s) {
    playback::open_three_pages(state);
    clock.attach(state);
    pages(3, {297.64f, 419.53f}, 2.0f);
    tool(core::Tool::PassageAudition);
    state.history.path = folder.settings();
    auto& record = audition::verdicts_record(state);
    record.base_override = service.base_url();
    record.transport = service.shared_transport();
    // The frame's stages before the board: the outcomes taken, the card.
    before_board = [this](toolkit::Context& context) {
      // Outcomes are taken before the card is drawn, so a card shows an answer in the same frame
      // that collects it. The lambda holds this rig's address, so the rig must stay where it was
      // built.
      audition::record_verdict_outcomes(state, context);
      audition::bar_feedback_window(state, context);
    };
    settle(2);
    const auto& page0 = state.document.reading->pages[0];
    const auto& staff = page0.staves[0];
    // The drag starts a quarter of the staff's height above it and ends as far below, and runs
    // slightly past the outer barlines, so the rectangle encloses the staff's bars instead of
    // cutting their edges. A staff from 0.20 to 0.24 would be padded by 0.01 on either side.
    const float pad = 0.25f * (staff.bottom - staff.top);
    const base::Point a = at(page0.measures.front().x0 - 0.01f, staff.top - pad);
    const base::Point b = at(page0.measures.back().x1 + 0.01f, staff.bottom + pad);
    drag({a, {(a.x + b.x) / 2, (a.y + b.y) / 2}, b});
    settle(2);
    // Relies on the drag having made a passage. The reference changes the stored passage in place,
    // so the next frames paint these bars.
    auto& p = *app::record_of<audition::AuditionRecord>(state).passage;
    p.has_doubtful = true;
    p.doubtful_mode = au::DoubtfulMode::Play;
    // Whatever the reading itself found doubtful is dropped, so the tests can count on exactly two
    // bars.
    p.doubtful_bars.clear();
    for (std::uint32_t i = 0; i < 2; ++i) {
      const auto& m = page0.measures[i];
      // Bars are numbered from 1 and measures indexed from 0, so measure 0 becomes bar 1.
      p.doubtful_bars.push_back(doubtful(0, i + 1, m.x0, m.x1));
      p.doubtful_bars.back().staff_top = staff.top;
      p.doubtful_bars.back().staff_bottom = staff.bottom;
    }
    // The marks are recorded while painting, so frames must run before the thumbs for the new bars
    // can be looked up.
    settle(2);
  }
  // Runs before the members and the base are destroyed, so jobs still under way finish while the
  // settings folder and the state exist.
  ~VerdictBoard() { audition::wait_for_verdict_jobs(); }
  // Verdict 0 is the up thumb and 1 the down thumb. The pointer goes into a list that painting
  // refills, so look the thumb up again after a frame, or copy it first. It is null when the bar
  // has no such thumb.
  const audition::ThumbHit* thumb(std::uint32_t bar, std::uint8_t verdict) {
    for (const auto& h : audition::verdict_marks(state).thumbs)
      if (h.bar == bar && h.verdict == verdict) return &h;
    return nullptr;
  }
  static base::Point middle(base::Rect r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  // Matches a whole text shape of the last frame, not a part of one.
  bool has_text(std::string_view text) {
    for (const auto& s : runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text == text) return true;
    return false;
  }
  // A kept verdict shows as a circle of exactly this red centred on the thumb. The small tolerance
  // on the centre allows for rounding.
  bool filled_red_at(base::Point c) {
    for (const auto& s : runner.context().shapes())
      if (const auto* k = std::get_if<toolkit::CircleShape>(&s.shape.kind);
          k && k->fill == toolkit::Color{214, 64, 64, 255} && std::abs(k->center.x - c.x) < 0.01f &&
          std::abs(k->center.y - c.y) < 0.01f)
        return true;
    return false;
  }
  // Waiting only finishes the job; it takes a frame to collect the outcome and paint the filled
  // thumb and the notice.
  void answered() {
    audition::wait_for_verdict_jobs();
    settle(2);
  }
};

class VerdictPanel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service_ = new TestService(); }
  static void TearDownTestSuite() { delete service_; }
  // The suite shares one service, so reports and scripted answers from an earlier test have to be
  // cleared first.
  void SetUp() override { service_->reset(); }
  core::JsonValue::Array sent() {
    auto state = service_->control("GET", "/_test/state");
    const auto* list = core::json_array(state, "verdicts");
    return list ? *list : core::JsonValue::Array{};
  }
  static TestService* service_;
};
TestService* VerdictPanel::service_ = nullptr;

TEST_F(VerdictPanel, TheThumbsAreRecordedAndAnUpThumbReportsTheBarAndFillsOnceTaken) {
  VerdictBoard rig(*service_);
  const auto& marks = audition::verdict_marks(rig.state);
  ASSERT_EQ(marks.thumbs.size(), 4u) << "two thumbs for each of the two bars";
  ASSERT_EQ(marks.fixes.size(), 2u);
  const auto* up = rig.thumb(1, 0);
  ASSERT_TRUE(up);
  const auto* down = rig.thumb(1, 1);
  // Buttons 18 wide whose left edges are 22 apart leave a gap of 4.
  EXPECT_FLOAT_EQ(down->rect.left - up->rect.left, 22) << "side by side";
  EXPECT_FLOAT_EQ(up->rect.width(), 18);
  // Each button is known to the chrome by its name.
  auto& context = rig.runner.context();
  // The names end in staff and bar, so the block for bar 1 of staff 0 ends in 0:1.
  EXPECT_EQ(chrome::find_rect(context, "audition_thumb_up:0:1"), up->rect);
  EXPECT_EQ(chrome::find_rect(context, "audition_thumb_down:0:1"), down->rect);
  EXPECT_EQ(chrome::find_rect(context, "audition_fix:0:2"), marks.fixes[1].rect);
  EXPECT_FALSE(chrome::find_rect(context, "audition_thumb_up:0:3")) << "no such bar";
  EXPECT_TRUE(rig.has_text("\U0001F44D"));
  // The blocks stand above the passage.
  const auto& region = *app::record_of<audition::AuditionRecord>(rig.state).region;
  // Screen y grows downwards, so a smaller bottom means higher up.
  EXPECT_LT(up->rect.bottom, rig.at(region.left, region.top).y);

  // Worked out before the tap, because the frames it runs refill the list that up points into.
  const base::Point up_at = VerdictBoard::middle(up->rect);
  EXPECT_FALSE(rig.filled_red_at(up_at));
  rig.tap(up_at);
  rig.answered();
  auto reports = sent();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(platform::testing::text_of(reports[0], "verdict"), "up");
  EXPECT_EQ(platform::testing::text_of(reports[0], "reason"), "stray_accidental");
  EXPECT_FALSE(platform::testing::text_of(reports[0], "crop_png_b64").empty()) << "with the bar's picture";
  EXPECT_NE(platform::testing::text_of(reports[0], "pdf_producer").find("LilyPond"), std::string::npos);
  const auto* fonts = core::json_array(reports[0], "pdf_fonts");
  ASSERT_TRUE(fonts);
  EXPECT_FALSE(fonts->empty());
  EXPECT_TRUE(rig.filled_red_at(VerdictBoard::middle(rig.thumb(1, 0)->rect))) << "kept, so filled";
  EXPECT_FALSE(rig.filled_red_at(VerdictBoard::middle(rig.thumb(1, 1)->rect)));
  EXPECT_TRUE(rig.has_text("Thanks \u2014 noted")) << "the notice beside the bar";
  EXPECT_TRUE(app::record_of<audition::AuditionRecord>(rig.state).passage) << "the passage stays";
}

TEST_F(VerdictPanel, ADownThumbOpensTheCardAndATapInAPlayedBarShowsWhatWasHeard) {
  VerdictBoard rig(*service_);
  rig.tap(VerdictBoard::middle(rig.thumb(2, 1)->rect));
  ASSERT_TRUE(audition::bar_feedback_open(rig.state));
  EXPECT_EQ(audition::verdicts_record(rig.state).dialog->bar, 2u);
  EXPECT_TRUE(rig.has_text("Did we hear bar 2 right?"));
  EXPECT_TRUE(sent().empty()) << "nothing sent before the card's Send";

  // Closes the card without sending, and the frame after it lets the board be drawn without the
  // card before the next tap.
  audition::verdicts_record(rig.state).dialog.reset();
  rig.settle(1);
  // Inside bar 1's box, away from its notes (at the bar's right end).
  const auto& bar = app::record_of<audition::AuditionRecord>(rig.state).passage->doubtful_bars[0];
  const base::Point inside = rig.at(bar.x1 - 0.004f, bar.staff_top + 0.002f);
  rig.tap(inside);
  ASSERT_TRUE(audition::verdict_marks(rig.state).detected.open);
  EXPECT_TRUE(rig.has_text("Bar 1: stray accidental"));
  EXPECT_TRUE(rig.has_text("Detected: C4 E4"));
  rig.tap(inside);
  EXPECT_FALSE(audition::verdict_marks(rig.state).detected.open) << "a second tap puts it away";
  EXPECT_FALSE(rig.has_text("Bar 1: stray accidental"));
}

// One frame of the page's marks alone, their layer at full opacity or faded
// out, with the pointer at `pointer`.
void paint_page_alone(VerdictBoard& rig, bool faded, base::Point pointer) {
  // Paints the page's marks in a bare window instead of the board, so the test alone decides the
  // opacity and the pointer.
  rig.runner.frame_of(
      [&](toolkit::Context& context) {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(800, 600));
        ImGui::Begin("page alone", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
        // The push and the pop hang on the same flag and both fall inside the window, which keeps
        // ImGui's style stack balanced.
        if (faded) ImGui::PushStyleVar(ImGuiStyleVar_Alpha, 0.0f);
        paint::PagePaintInput input;
        // The page rectangle comes from the board's last frame, so the buttons land where the
        // board had put them and their places can be compared.
        input.page_rect = input.clip_rect = app::record_of<records::BoardRecord>(rig.state).page_rects.at(0);
        input.zoom = paint::page_zoom(input.page_rect, rig.state.document.page_sizes[0], 0);
        // No board is there to work out the hover, so it is filled in by hand; without it the
        // missing tip would prove nothing.
        input.response.hovered = true;
        input.response.pointer = pointer;
        paint::CanvasOutput output;
        paint::paint_page_markup(rig.state, context, output, input);
        if (faded) ImGui::PopStyleVar();
        ImGui::End();
      },
      {toolkit::PointerMoved{pointer}});
}

TEST_F(VerdictPanel, AFadedOutPanelPaintsNothingButItsButtonsAreStillNamedAndRecorded) {
  VerdictBoard rig(*service_);
  // Copied by value, since the frames painted below refill the list.
  const audition::ThumbHit up = *rig.thumb(1, 0);
  const base::Point up_at = VerdictBoard::middle(up.rect);
  auto& context = rig.runner.context();
  // Accepts a circle of any fill at the thumb's centre, because a thumb with no kept verdict is
  // not red.
  const auto thumb_painted = [&] {
    for (const auto& s : context.shapes())
      if (const auto* c = std::get_if<toolkit::CircleShape>(&s.shape.kind);
          c && std::abs(c->center.x - up_at.x) < 0.01f && std::abs(c->center.y - up_at.y) < 0.01f)
        return true;
    return false;
  };
  // Hovered, so a shown thumb would have its tip.
  paint_page_alone(rig, true, up_at);
  const auto& marks = audition::verdict_marks(rig.state);
  EXPECT_TRUE(audition::verdict_marks_current(marks));
  EXPECT_EQ(marks.thumbs.size(), 4u);
  EXPECT_EQ(marks.fixes.size(), 2u);
  ASSERT_TRUE(rig.thumb(1, 0));
  EXPECT_EQ(rig.thumb(1, 0)->rect, up.rect) << "where it stood when shown";
  EXPECT_EQ(chrome::find_rect(context, "audition_thumb_up:0:1"), up.rect);
  EXPECT_TRUE(chrome::find_rect(context, "audition_fix:0:2"));
  EXPECT_TRUE(chrome::point_over_chrome(context, up_at)) << "a press there is not a press on the page";
  EXPECT_FALSE(thumb_painted());
  EXPECT_FALSE(rig.has_text("\U0001F44D"));
  EXPECT_FALSE(rig.has_text("Sounds right")) << "no tip";

  // The same call at full opacity is the control: it shows that the checks above can find the
  // thumb when it is painted.
  paint_page_alone(rig, false, up_at);
  EXPECT_TRUE(thumb_painted());
  EXPECT_TRUE(rig.has_text("\U0001F44D"));
  EXPECT_EQ(marks.thumbs.size(), 4u) << "recorded once a frame";
}

TEST_F(VerdictPanel, AFixButtonSelectsItsMeasureInTheBarFixerAndResetsTheScoresPlayback) {
  VerdictBoard rig(*service_);
  auto& state = rig.state;
  const auto& marks = audition::verdict_marks(state);
  ASSERT_EQ(marks.fixes.size(), 2u);
  const audition::FixHit second = marks.fixes[1];
  EXPECT_EQ(second.bar, 2u);
  // A measure the page does not have is refused: nothing changes.
  ASSERT_TRUE(playback::play_selection(state, 1, std::nullopt, 0));
  // The refusals have to come before anything is reset, so a bad measure or staff leaves both the
  // selection and the running playback alone.
  EXPECT_FALSE(bar_fixer::select_measure(state, nullptr, 0, 9, 0));
  EXPECT_FALSE(bar_fixer::select_measure(state, nullptr, 0, 1, 4)) << "no such staff";
  EXPECT_FALSE(app::record_of<bar_fixer::BarFixerRecord>(state).session.selected_bar);
  EXPECT_TRUE(app::record_of<playback::ScorePlaybackRecord>(state).slot.player) << "still playing";

  rig.tap(VerdictBoard::middle(second.rect));
  EXPECT_EQ(app::record_of<records::ToolState>(state).active_tool, records::kBarFixerTool);
  EXPECT_TRUE(app::record_of<bar_fixer::InspectorRecord>(state).return_to_audition)
      << "the passage it came from is kept";
  // Finds the index of the second measure on staff 0, since the page's list may hold other staves
  // too. Staves 0, 1, 0 would give index 2, and 0, 0 gives index 1. The count only moves on staff
  // 0 and equals 2 once, so later measures do not change the result.
  const auto& measures = state.document.reading->pages[0].measures;
  std::uint64_t measure = 0;
  for (std::uint64_t i = 0, seen = 0; i < measures.size(); ++i)
    if (measures[i].staff == 0 && ++seen == 2) measure = i;
  ASSERT_TRUE(app::record_of<bar_fixer::BarFixerRecord>(state).session.selected_bar);
  // The location carries both the measure's index in the page's list and the bar's number, 2, and
  // the two need not agree.
  EXPECT_EQ(*app::record_of<bar_fixer::BarFixerRecord>(state).session.selected_bar,
            (core::BarLocation{0, measure, 0, 2}));
  EXPECT_FALSE(app::record_of<playback::ScorePlaybackRecord>(state).slot.player) << "the score's playback was reset";
  EXPECT_TRUE(app::record_of<bar_fixer::BarFixerRecord>(state).bar_highlight) << "the bar is shown";
}

TEST_F(VerdictPanel, AnotherToolLeavesNoButtonToPress) {
  VerdictBoard rig(*service_);
  // Kept from when the thumb was there, so the last tap lands on the spot where a leftover button
  // would be.
  const base::Point up_at = VerdictBoard::middle(rig.thumb(1, 0)->rect);
  rig.tool(core::Tool::Pen);
  rig.settle(2);
  EXPECT_TRUE(audition::verdict_marks(rig.state).thumbs.empty());
  rig.tool(core::Tool::PassageAudition);
  // The passage outlives the change of tool, so only its mode changes here, and the empty list is
  // due to Silent and not to a missing passage.
  app::record_of<audition::AuditionRecord>(rig.state).passage->doubtful_mode = au::DoubtfulMode::Silent;
  rig.settle(2);
  EXPECT_TRUE(audition::verdict_marks(rig.state).thumbs.empty()) << "silent doubtful bars get no verdict";
  rig.tap(up_at);
  // Waits first, so a report sent by mistake would have arrived before the service is asked.
  audition::wait_for_verdict_jobs();
  EXPECT_TRUE(sent().empty());
}

}  // namespace
}  // namespace tolvarine::client::audition
