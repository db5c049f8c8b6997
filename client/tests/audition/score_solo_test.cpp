// Score playback with a soloed voice, on the reading of an engraved score and
// the simulated clock: the passage plays only the notes under the soloed
// voice's strokes, and soloing another voice while it plays carries on with
// it from the same place. The player renders on a std::thread of its own.

#include <gtest/gtest.h>

#include <thread>

#include "../playback/playback_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/playback/voice_solo.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/toolkit/app.hpp"

namespace tolvarine::client::audition {
namespace {

TEST(ScoreSolo, TheScorePlaysTheSoloedVoiceAndFollowsAChangeOfIt) {
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  playback::HandClock clock;
  clock.attach(state);
  playback::open_three_pages(state);
  const auto all = playback::prepare_passage(state, 1, 2);
  ASSERT_TRUE(all);
  ASSERT_EQ(all->notes.size(), 5u);
  EXPECT_EQ(app::record_of<playback::ScorePlaybackRecord>(state).play_key, "None");

  // A stroke of voice 2 over the first note (c) of bar 1.
  const auto& k = all->keyframes.front();
  core::VoiceHighlightData stroke;
  stroke.id = "voice-1";
  stroke.voice = 2;
  stroke.size = 2;
  stroke.points = {{k.x, k.y}};
  state.document.markup.voice_highlights.emplace(stroke.id, stroke);

  ASSERT_TRUE(playback::play_selection(state, 1, 2, 0));
  ASSERT_TRUE(playback::samples_arrived(state));
  clock.advance(0.5f);
  toolkit::HeadlessRunner runner;
  app::record_of<records::PaintState>(state).voice_show = {true, 2};
  runner.frame_of([&](toolkit::Context& c) { playback::step_score(state, c); });
  ASSERT_TRUE(app::record_of<playback::ScorePlaybackRecord>(state).slot.player);
  EXPECT_EQ(app::record_of<playback::ScorePlaybackRecord>(state).slot.plan.notes.size(), 1u)
      << "only the note under the stroke";
  EXPECT_NE(app::record_of<playback::ScorePlaybackRecord>(state).play_key, "None");
  ASSERT_TRUE(playback::samples_arrived(state));
  EXPECT_NEAR(core::playback_position_secs(*app::record_of<playback::ScorePlaybackRecord>(state).slot.player), 0.5f,
              0.05f)
      << "from the same place";

  // Nothing under voice 3: everything plays again.
  app::record_of<records::PaintState>(state).voice_show = {true, 3};
  runner.frame_of([&](toolkit::Context& c) { playback::step_score(state, c); });
  EXPECT_EQ(app::record_of<playback::ScorePlaybackRecord>(state).slot.plan.notes.size(), 5u);
}

// The voice is picked out only by strokes the user is shown: not by a
// blocked member's, nor by those the score-view filter hides.
TEST(ScoreSolo, OnlyTheStrokesTheUserIsShownPickTheVoiceOut) {
  using Scope = core::ScoreViewScope;
  struct Case {
    const char* author;
    Scope scope;
    bool ben_blocked;
    bool kept;
  };
  const Case cases[] = {
      {"ana", Scope::All, false, true},     {"ben", Scope::All, false, true},    {"ben", Scope::All, true, false},
      {"ana", Scope::All, true, true},      {"ben", Scope::Mine, false, false},  {"ana", Scope::Mine, false, true},
      {"ana", Scope::Others, false, false}, {"ben", Scope::Others, false, true}, {"ana", Scope::Clean, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.author << " scope " << static_cast<int>(c.scope)
                                    << (c.ben_blocked ? " blocked" : ""));
    app::AppState state = app::construct_app_state(core::LoadedSettings{});
    state.history.config.username = "ana";
    if (c.ben_blocked) state.history.config.blocked_users = {"ben"};
    app::record_of<records::PaintState>(state).view_scope = c.scope;
    app::record_of<records::PaintState>(state).voice_show = {true, 2};
    core::VoiceHighlightData stroke;
    stroke.id = "voice-1";
    stroke.author = c.author;
    stroke.voice = 2;
    stroke.size = 2;
    stroke.points = {{0.5f, 0.5f}};
    state.document.markup.voice_highlights.emplace(stroke.id, stroke);
    const auto layer = playback::audition_voice_layer(state);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->strokes.size(), c.kept ? 1u : 0u);
  }
}

}  // namespace
}  // namespace tolvarine::client::audition
