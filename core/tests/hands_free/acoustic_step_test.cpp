// The acoustic page turn's decisions: support of a score, the count-in, the
// badge and the status lines, the custom scroll slider, the notices and the
// reminders to stay on a page.
#include "tolvarine/core/hands_free/acoustic_step.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "listening/score.hpp"
#include "tolvarine/core/hands_free/notices.hpp"

namespace tolvarine::core::hands_free {
namespace {

TEST(AcousticStep, InstrumentsAndSupport) {
  EXPECT_EQ(acoustic_instrument_range(AcousticInstrument::Piano), (MidiRange{33, 100}));
  EXPECT_EQ(acoustic_instrument_range(AcousticInstrument::Violin), (MidiRange{55, 100}));
  // Without a chosen number the two flags decide, and the first outranks the second. A chosen
  // number wins over both, so 2 gives Violin below even with the first flag set.
  EXPECT_EQ(acoustic_instrument(std::nullopt, true, true), AcousticInstrument::ClassicalGuitar);
  EXPECT_EQ(acoustic_instrument(std::nullopt, false, true), AcousticInstrument::Violin);
  EXPECT_EQ(acoustic_instrument(std::nullopt, false, false), AcousticInstrument::Piano);
  EXPECT_EQ(acoustic_instrument(2, true, false), AcousticInstrument::Violin);
  EXPECT_EQ(acoustic_score_support(listening::test::follow_score(), 1), (AcousticSupport{true, true}));
  EXPECT_EQ(acoustic_score_support({}, 1), (AcousticSupport{false, false}));

  const std::vector<FollowBarBox> bars = follow_bar_boxes(listening::test::follow_score());
  ASSERT_FALSE(bars.empty());
  // The comparison is strict, so several bars on one page still count as sorted.
  EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end(), [](auto& a, auto& b) { return a.page < b.page; }));
  for (const FollowBarBox& b : bars) {
    EXPECT_LT(b.bar.left, b.bar.right);
    EXPECT_LT(b.bar.top, b.bar.bottom) << "a bar spans its staves";
    EXPECT_LE(b.system.left, b.bar.left);
    EXPECT_GE(b.system.right, b.bar.right);
    EXPECT_LE(b.system.top, b.bar.top);
    EXPECT_GE(b.system.bottom, b.bar.bottom);
  }
  // Bars are numbered from 1 but pages from 0: bar 1 is bars[0], and both 0 and size + 1 find
  // nothing.
  EXPECT_EQ(first_bar_of_page(bars, 0), 1u);
  EXPECT_FALSE(first_bar_of_page(bars, bars.back().page + 1));
  // The result points into bars itself, so it holds only while that vector is alive and unchanged.
  EXPECT_EQ(follow_bar_box(bars, 1), &bars[0]);
  EXPECT_FALSE(follow_bar_box(bars, 0));
  EXPECT_FALSE(follow_bar_box(bars, bars.size() + 1));
  std::vector<FollowBarBox> gap(6);
  // Page 1 starts at index 2, which is bar 3, and page 3 at index 5, which is bar 6.
  for (std::size_t i = 0; i < gap.size(); ++i) gap[i].page = std::vector<std::uint64_t>{0, 0, 1, 1, 1, 3}[i];
  EXPECT_EQ(first_bar_of_page(gap, 1), 3u);
  EXPECT_EQ(first_bar_of_page(gap, 3), 6u);
  EXPECT_FALSE(first_bar_of_page(gap, 2)) << "a page without bars";
}

TEST(AcousticStep, CountInBadgeAndLines) {
  // Beats last 0.5 s here: 0.1 s falls in the first, 1.6 / 0.5 = 3.2 in the fourth, and at 2.0 s
  // four beats are over, so no label is left.
  EXPECT_EQ(count_in_label(0.1, 0.5), "3");
  EXPECT_EQ(count_in_label(1.6, 0.5), "Go!");
  EXPECT_FALSE(count_in_label(2.0, 0.5));
  // A time before the start and a beat length of zero both mean that no count-in runs.
  EXPECT_FALSE(count_in_running(-0.1, 0.5));
  EXPECT_FALSE(count_in_running(0.1, 0));
  EXPECT_EQ(clamp_count_in_bpm(10), 30);
  EXPECT_EQ(clamp_count_in_bpm(300), 240);

  // The order of the checks matters: not supported outranks paused, and paused outranks following.
  // A value of exactly the 0.8 threshold follows, but a third argument of 0 keeps the badge at
  // Listening even at 1.
  EXPECT_EQ(acoustic_badge_state(true, true, 3, 1, 0.8f), AcousticBadgeState::NotSupported);
  EXPECT_EQ(acoustic_badge_state(false, true, 3, 1, 0.8f), AcousticBadgeState::Paused);
  EXPECT_EQ(acoustic_badge_state(false, false, 3, 0.8f, 0.8f), AcousticBadgeState::Following);
  EXPECT_EQ(acoustic_badge_state(false, false, 0, 1, 0.8f), AcousticBadgeState::Listening);
  EXPECT_EQ(acoustic_badge_state(false, false, 3, 0.7f, 0.8f), AcousticBadgeState::Listening);

  // Off wins over the other flags. After that, false in the optional means not supported, while an
  // empty one lets the line say what is awaited.
  EXPECT_EQ(acoustic_status_line(false, true, true, true).kind, AcousticLineKind::Off);
  EXPECT_EQ(acoustic_status_line(true, true, false, true).kind, AcousticLineKind::NotSupported);
  EXPECT_EQ(acoustic_status_line(true, true, std::nullopt, true).text,
            "On \u2014 listening for the page's last lines.");
  EXPECT_EQ(acoustic_status_line(true, false, std::nullopt, true).text,
            "On \u2014 waiting for the score's notes to be read.");
  EXPECT_EQ(acoustic_status_line(true, false, std::nullopt, false).text,
            "On \u2014 the microphone opens when a score is open.");
  EXPECT_EQ(hands_free_status_line(true, false), "On \u2014 the camera starts when a score is open.");

  EXPECT_EQ(scroll_slider_value(0.3f), 30);
  // The slider moves in steps of 5, so 33 goes to 35; NaN falls back to 30.
  EXPECT_EQ(scroll_slider_value(0.33f), 35);
  EXPECT_EQ(scroll_slider_value(NAN), 30);
  EXPECT_FLOAT_EQ(scroll_percent_from_slider(35), 0.35f);
  EXPECT_FLOAT_EQ(scroll_percent_from_slider(2), 0.05f);
}

TEST(Notices, PauseNoticeAndPedalIndicatorFade) {
  const HandsFreeToast off = pause_toggle_notice(false, true, 10);
  EXPECT_EQ(off.text, kHandsFreeOffNotice);
  EXPECT_TRUE(pause_toggle_notice(true, true, 10).active);
  EXPECT_EQ(pause_toggle_notice(true, false, 10).text, kAutoScrollPaused);
  // Counted from the start at 10 s, the notice is full after 0.1 s, half faded after 0.35 s and
  // gone after 0.51 s.
  EXPECT_EQ(toast_opacity(off, 10.1), 1.0f);
  EXPECT_NEAR(*toast_opacity(off, 10.35), 0.5f, 1e-5);
  EXPECT_FALSE(toast_opacity(off, 10.51));

  // The turn is at 1000 ms and page index 4 is shown as Page 5. The indicator is full after 250
  // ms, half faded after 425 ms and gone after 600 ms.
  const PedalIndicator turned{1000, 4, TurnDirection::Forward};
  EXPECT_EQ(pedal_indicator_opacity(turned, 1250), 1.0f);
  EXPECT_NEAR(*pedal_indicator_opacity(turned, 1425), 0.5f, 1e-5);
  EXPECT_FALSE(pedal_indicator_opacity(turned, 1600));
  EXPECT_FALSE(pedal_indicator_opacity({}, 0));
  EXPECT_EQ(pedal_indicator_text(turned), "Page 5");
}

TEST(Notices, HoldsBrokenByAnEarlyForwardTurn) {
  // Times snap to steps of 500, halves upward, within 1000 to 10000: 1250 / 500 = 2.5 goes up to
  // 1500, while 9749 goes down to 9500.
  for (const auto& [in, out] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
           {0, 1000}, {1249, 1000}, {1250, 1500}, {1750, 2000}, {9749, 9500}, {9750, 10000}, {20000, 10000}})
    EXPECT_EQ(snap_stay_time_ms(in), out) << in;
  // After 2000 ms only Breathe is broken, with 3000 - 2000 = 1000 ms left. Mine belongs to the
  // reader, Off is disabled, Plain has 1 as its last value, and Exact was held in full.
  const std::vector<HoldEntry> holds = {{"Breathe", "ana", true, 3000, 2},
                                        {"Mine", "me", true, 5000, 3},
                                        {"Off", "ana", false, 5000, 2},
                                        {"Plain", "ana", true, 5000, 1},
                                        {"Exact", "ana", true, 2000, 3}};
  std::optional<TurnTracker> tracker;
  EXPECT_TRUE(broken_holds_on_turn(tracker, 1, 0, false, "me", holds).empty()) << "the first change";
  const auto broken = broken_holds_on_turn(tracker, 2, 2000, false, "me", holds);
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(broken[0].label, "Breathe");
  EXPECT_EQ(broken[0].remaining_ms, 1000u);
  // Turning back breaks no hold but restarts the clock at 2100, so the next forward turn comes
  // after just 100 ms. By then Exact has 1900 ms left and counts too.
  EXPECT_TRUE(broken_holds_on_turn(tracker, 1, 2100, false, "me", holds).empty()) << "turning back";
  EXPECT_EQ(tracker->at_ms, 2100u);
  EXPECT_EQ(broken_holds_on_turn(tracker, 2, 2200, false, "  ", holds).size(), 3u) << "a blank name skips nobody";
  // The longest remaining time is the one shown, to one decimal: 2345 ms reads as 2.3s.
  EXPECT_EQ(hold_longer_message({{"a", 5000, 2655, 2345, 2}, {"b", 3000, 2655, 345, 2}}),
            "Don't rush! Hold here 2.3s longer");
}

}  // namespace
}  // namespace tolvarine::core::hands_free
