// The score's playback in the application: the passage prepared from the
// reading of an engraved score, play and pause, the tempo, the jump to the
// start and a click on a bar, all on the simulated clock.

#include "tolvarine/client/playback/score_playback.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "../rig_folder.hpp"
#include "playback_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/toolkit/app.hpp"

namespace tolvarine::client::playback {
namespace {

namespace fs = std::filesystem;
using playback::PlaybackKeyframe;

struct PlaybackTest : ::testing::Test {
  // Removed after the program's state, which may still write beside it.
  test_support::TestFolder folder{"playback"};
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  HandClock clock;
  fs::path settings = folder.settings();
  void SetUp() override {
    clock.attach(state);
    open_three_pages(state);
    state.history.path = settings;
  }
  playback::ScorePlaybackSlot& slot() { return app::record_of<playback::ScorePlaybackRecord>(state).slot; }
};

TEST_F(PlaybackTest, ThePassageFromBarThreeOfAnEngravedScore) {
  const auto plan = playback::prepare_passage(state, 3, std::nullopt);
  ASSERT_TRUE(plan);
  // Bar 3 (e d c2) on page 1 then bar 4 (c1) on page 2, at 100 beats a minute.
  ASSERT_EQ(plan->bars.size(), 2u);
  EXPECT_EQ(plan->bars[0].bar, 3u);
  EXPECT_EQ(plan->bars[0].page_index, 1u);
  EXPECT_FLOAT_EQ(plan->bars[0].start_secs, 0.0f);
  EXPECT_EQ(plan->bars[1].page_index, 2u);
  EXPECT_NEAR(plan->bars[1].start_secs, 2.4f, 1e-4);
  struct Step {
    const char* name;
    std::uint64_t page;
    float t;
  };
  const Step steps[] = {{"E4", 1, 0.0f}, {"D4", 1, 0.6f}, {"C4", 1, 1.2f}, {"C4", 2, 2.4f}};
  ASSERT_EQ(plan->keyframes.size(), std::size(steps));
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const PlaybackKeyframe& k = plan->keyframes[i];
    EXPECT_EQ(k.names, std::vector<std::string>{steps[i].name}) << i;
    EXPECT_EQ(k.page_index, steps[i].page) << i;
    EXPECT_NEAR(k.t_secs, steps[i].t, 1e-4) << i;
    // The playhead spans the bar's staff, the note inside it.
    EXPECT_LT(k.y_top, k.y_bottom) << i;
  }
  EXPECT_EQ(plan->notes.size(), 4u);
  EXPECT_EQ(plan->notes.front().midi, 64);
  EXPECT_EQ(plan->instrument, core::PlaybackInstrument::Piano);
  EXPECT_NEAR(plan->length_secs, 4.8f, 1e-4);

  // Played: the playhead walks through the steps with the clock.
  ASSERT_TRUE(playback::play_selection(state, 3, std::nullopt, 0));
  ASSERT_TRUE(samples_arrived(state));
  struct At {
    float secs;
    std::optional<std::size_t> step;
  };
  for (const At at : {At{0.3f, 0}, At{0.7f, 1}, At{1.0f, 2}, At{1.0f, 3}}) {
    clock.advance(at.secs);
    const auto entry = playback::entry_at_playhead(state);
    ASSERT_TRUE(entry);
    EXPECT_EQ(*entry, plan->keyframes[*at.step]) << played_secs(state);
  }
}

TEST_F(PlaybackTest, TheInstrumentFollowsTheSettingsThenTheShownToolbars) {
  struct Case {
    std::optional<core::PlaybackInstrument> fixed;
    bool guitar, violin;
    core::PlaybackInstrument expected;
  } cases[] = {
      {std::nullopt, true, true, core::PlaybackInstrument::ClassicalGuitar},
      {std::nullopt, false, true, core::PlaybackInstrument::Violin},
      {std::nullopt, false, false, core::PlaybackInstrument::Piano},
      {core::PlaybackInstrument::Violin, true, false, core::PlaybackInstrument::Violin},
  };
  for (const Case& c : cases) {
    state.history.config.audition_instrument.fixed = c.fixed;
    app::record_of<records::ToolbarState>(state).guitar_toolbar_shown = c.guitar;
    app::record_of<records::ToolbarState>(state).violin_toolbar_shown = c.violin;
    const auto plan = playback::prepare_passage(state, 1, 2);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->instrument, c.expected);
  }
  // Nothing before bar 1, past the last bar or without a reading.
  EXPECT_FALSE(playback::prepare_passage(state, 0, std::nullopt));
  EXPECT_FALSE(playback::prepare_passage(state, 5, std::nullopt));
  state.document.reading.reset();
  EXPECT_FALSE(playback::prepare_passage(state, 1, std::nullopt));
  EXPECT_FALSE(playback::first_playable_bar_of_doc(state));
}

// The first bar is counted once a reading and again for each new one.
TEST_F(PlaybackTest, TheFirstBarFollowsEachNewReading) {
  const auto read = state.document.reading;
  EXPECT_EQ(playback::first_playable_bar_of_reading(state), 1u);
  EXPECT_EQ(playback::first_playable_bar_of_reading(state), 1u);
  score_reader::Carried without_bars = *read;
  for (auto& page : without_bars.pages) page = score_reader::PageNotation{};
  state.document.reading = std::make_shared<const score_reader::Carried>(std::move(without_bars));
  EXPECT_EQ(playback::first_playable_bar_of_reading(state), std::nullopt);
  state.document.reading = std::make_shared<const score_reader::Carried>(*read);
  EXPECT_EQ(playback::first_playable_bar_of_reading(state), 1u);
  state.document.reading.reset();
  EXPECT_EQ(playback::first_playable_bar_of_reading(state), std::nullopt);
}

TEST_F(PlaybackTest, PlayPausesAndResumesFromTheCurrentPage) {
  // Beyond the reading's last page: from the first bar of the last page.
  state.document.current_page = 9;
  EXPECT_TRUE(playback::toggle_score(state));
  ASSERT_TRUE(slot().player);
  EXPECT_EQ(slot().first_bar, 4u);
  ASSERT_TRUE(samples_arrived(state));
  clock.advance(0.5f);
  EXPECT_FALSE(playback::toggle_score(state));
  EXPECT_TRUE(core::score_player_is_stopped(*slot().player));
  const float held = played_secs(state);
  EXPECT_NEAR(held, 0.5f, 1e-3);
  clock.advance(1.0f);
  EXPECT_EQ(played_secs(state), held);
  EXPECT_TRUE(playback::toggle_score(state));
  clock.advance(0.25f);
  EXPECT_NEAR(played_secs(state), 0.75f, 1e-3);

  // While the reader still reads, play from an empty slot does nothing.
  slot().player.reset();
  state.document.reading_job.emplace(base::make_channel<app::ScoreReadingResult>().second);
  EXPECT_FALSE(playback::toggle_score(state));
  EXPECT_FALSE(playback::jump_playback_to_start(state));
  EXPECT_FALSE(slot().player);
}

TEST_F(PlaybackTest, TheTempoRestartsAtTheSameMusicalPlace) {
  state.history.config.audition_bpm = 100;
  ASSERT_TRUE(playback::play_selection(state, 1, std::nullopt, 3.0f));
  ASSERT_TRUE(samples_arrived(state));
  playback::set_tempo(state, 200);
  EXPECT_EQ(state.history.config.audition_bpm, 200);
  ASSERT_TRUE(slot().player);
  EXPECT_NEAR(played_secs(state), 1.5f, 1e-3);
  EXPECT_EQ(slot().plan.bpm, 200);
  // Paused, it stays paused at the new place.
  core::score_player_stop(*slot().player);
  playback::set_tempo(state, 100);
  ASSERT_TRUE(slot().player);
  EXPECT_TRUE(core::score_player_is_stopped(*slot().player));
  EXPECT_NEAR(played_secs(state), 3.0f, 1e-3);
  // Without a player the tempo is only stored, within 30 to 240.
  slot().player.reset();
  for (const auto& [asked, stored] : {std::pair<int, int>{20, 30}, {300, 240}, {120, 120}}) {
    playback::set_tempo(state, static_cast<std::uint16_t>(asked));
    EXPECT_EQ(state.history.config.audition_bpm, stored);
  }
  EXPECT_FALSE(slot().player);
  EXPECT_TRUE(fs::exists(settings));
}

TEST_F(PlaybackTest, JumpingToTheStartWhilePausedStaysPausedAndShowsItsPage) {
  ASSERT_TRUE(playback::play_selection(state, 4, std::nullopt, 0));
  core::score_player_stop(*slot().player);
  state.document.current_page = 2;
  EXPECT_TRUE(playback::jump_playback_to_start(state));
  ASSERT_TRUE(slot().player);
  EXPECT_EQ(slot().first_bar, 1u);
  EXPECT_TRUE(core::score_player_is_stopped(*slot().player));
  EXPECT_EQ(played_secs(state), 0.0f);
  EXPECT_EQ(state.document.current_page, 0u);
  EXPECT_EQ(app::record_of<records::BoardRecord>(state).scroll_to_page, 0u);
}

TEST_F(PlaybackTest, AClickOnABarMovesThePlaybackThere) {
  ASSERT_TRUE(playback::play_selection(state, 1, std::nullopt, 0));
  ASSERT_TRUE(samples_arrived(state));
  clock.advance(0.5f);
  const playback::PlanBar bar3 = slot().plan.bars.at(2);
  ASSERT_EQ(bar3.bar, 3u);
  const float mid_x = (bar3.left + bar3.right) / 2, mid_y = (bar3.top + bar3.bottom) / 2;
  // Outside every bar of the page: untouched.
  EXPECT_FALSE(playback::seek_passage_to_point(state, 1, 0.01f, 0.99f));
  EXPECT_NEAR(played_secs(state), 0.5f, 1e-3);
  // Paused, a click on bar 3 moves there and stays paused.
  core::score_player_stop(*slot().player);
  EXPECT_TRUE(playback::seek_passage_to_point(state, 1, mid_x, mid_y));
  ASSERT_TRUE(slot().player);
  EXPECT_TRUE(core::score_player_is_stopped(*slot().player));
  EXPECT_NEAR(played_secs(state), bar3.start_secs, 1e-3);
  EXPECT_EQ(slot().first_bar, 1u);
  // Nothing playing: nothing to move.
  slot().player.reset();
  EXPECT_FALSE(playback::seek_passage_to_point(state, 1, mid_x, mid_y));
}

TEST_F(PlaybackTest, TheFrameFollowsThePlayheadOncePerPageAndDropsAFinishedPlayer) {
  toolkit::HeadlessRunner runner{base::Rect{0, 0, 800, 600}};
  auto step = [&] { runner.frame_of([&](toolkit::Context& c) { playback::step_score(state, c); }); };
  ASSERT_TRUE(playback::play_selection(state, 3, std::nullopt, 0));
  ASSERT_TRUE(samples_arrived(state));
  step();
  EXPECT_EQ(state.document.current_page, 1u);
  EXPECT_EQ(app::record_of<records::BoardRecord>(state).scroll_to_page, 1u);
  app::record_of<records::BoardRecord>(state).scroll_to_page.reset();
  clock.advance(1.0f);
  step();
  EXPECT_FALSE(app::record_of<records::BoardRecord>(state).scroll_to_page);
  clock.advance(1.5f);
  step();
  EXPECT_EQ(state.document.current_page, 2u);
  EXPECT_EQ(app::record_of<records::BoardRecord>(state).scroll_to_page, 2u);
  // Past the clip's end (with the release) the player is gone.
  for (int i = 0; i < 400 && app::record_of<playback::ScorePlaybackRecord>(state).slot.player; ++i) {
    clock.advance(1.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    step();
  }
  EXPECT_FALSE(app::record_of<playback::ScorePlaybackRecord>(state).slot.player);
  EXPECT_FALSE(app::record_of<playback::ScorePlaybackRecord>(state).following);
}

}  // namespace
}  // namespace tolvarine::client::playback
