// The masking tape's hidden notes in headless frames, over the reading of an
// engraved score on the simulated clock: "Play hidden" and "Stop", the notes
// limit and the instrument stored and saved. The player renders on a
// std::thread of its own.
#include <gtest/gtest.h>

#include <thread>

#include "../../../playback/playback_rig.hpp"
#include "../panel_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/masking_tape.hpp"
#include "tolvarine/client/playback/tape_playback.hpp"
#include "ui/widget_rig.hpp"

namespace tolvarine::client::chrome {
namespace {

// Each test drives the masking tape section through `rig`, whose callback reads `state`, `changed`
// and `id` by reference. Members are built in declaration order and destroyed in reverse, so `rig`
// has to stay last, or its callback could reach members that do not exist.
struct HiddenNotes : ::testing::Test {
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  SettingsFile file{"hidden-notes"};
  playback::HandClock clock;
  bool changed = false;
  std::optional<std::string> id = "mask-1";
  ui::WidgetRig rig{[this](toolkit::Context& c) { masking_tape_section(state, c, changed, id); }};
  void SetUp() override {
    // Set before the first click, so that the settings a click saves land in the file the tests
    // load back.
    state.history.path = file.path;
    clock.attach(state);
    playback::open_three_pages(state);
    // A box over the first bar (c d e f) of page 0.
    const auto& page = state.document.reading->pages[0];
    core::MaskingTapeData tape;
    tape.id = "mask-1";
    tape.author = "me";
    tape.shape = core::MaskShape::Box;
    // The box is drawn in by 0.002 at both sides, so its edges lie inside the bar and not on the
    // bar lines.
    tape.start = {page.measures[0].x0 + 0.002f, page.staves[0].top};
    tape.end = {page.measures[0].x1 - 0.002f, page.staves[0].bottom};
    tools::store_placed_record(state, tape);
    rig.frame();
    rig.frame();
  }
  bool shown(std::string_view text) {
    for (const auto& t : rig.shapes<toolkit::TextShape>())
      if (t.text == text) return true;
    return false;
  }
  // Reads the shapes already drawn, so a frame showing the text has to run first. A missing text
  // is recorded as a failure and the test goes on with a default point.
  base::Point at(std::string_view text) {
    for (const auto& t : rig.shapes<toolkit::TextShape>())
      if (t.text == text) return {t.pos.x + 3, t.pos.y + 5};
    ADD_FAILURE() << "no " << text;
    return {};
  }
};

TEST_F(HiddenNotes, PlayHiddenPlaysTheFirstNotesOfTheLimitAndStopEndsThem) {
  ASSERT_TRUE(shown("Play hidden"));
  EXPECT_TRUE(shown("1 note \u23f7"));
  rig.click(at("Play hidden"));
  ASSERT_TRUE(app::record_of<playback::HiddenTapePlayback>(state).player);
  EXPECT_EQ(app::record_of<playback::HiddenTapePlayback>(state).tape_id, "mask-1");
  rig.frame();
  EXPECT_TRUE(shown("Stop"));
  rig.click(at("Stop"));
  EXPECT_FALSE(app::record_of<playback::HiddenTapePlayback>(state).player);

  const auto hidden = playback::hidden_notes_of_tape(state, "mask-1", core::PlaybackInstrument::Piano);
  ASSERT_TRUE(hidden);
  ASSERT_EQ(hidden->notes.size(), 4u);
  struct Case {
    core::HiddenBarNotesLimit limit;
    std::size_t count;
  };
  for (const Case& c : {Case{core::HiddenBarNotesLimit::One, 1}, Case{core::HiddenBarNotesLimit::Three, 3},
                        Case{core::HiddenBarNotesLimit::Full, 4}}) {
    // The limit keeps the front of the list: of the bar's four notes, One leaves 1, Three leaves 3
    // and Full leaves 4, each starting at midi 60.
    const auto notes = playback::limited_hidden_notes(hidden->notes, c.limit);
    ASSERT_EQ(notes.size(), c.count);
    EXPECT_EQ(notes.front().midi, 60);
  }
}

TEST_F(HiddenNotes, TheLimitAndTheInstrumentAreStoredAndSaved) {
  rig.click(at("1 note \u23f7"));
  // The options can be found only once a frame has drawn the opened list.
  rig.frame();
  rig.click(at("Full"));
  EXPECT_EQ(state.history.config.hidden_bar_notes_limit, core::HiddenBarNotesLimit::Full);
  EXPECT_EQ(core::load_history_config(file.path).config.hidden_bar_notes_limit, core::HiddenBarNotesLimit::Full);

  rig.click(at("Piano \u23f7"));
  rig.frame();
  rig.click(at("Violin"));
  EXPECT_EQ(state.history.config.hidden_bar_instrument.fixed, core::PlaybackInstrument::Violin);
  rig.frame();
  // The chip carries the chosen instrument's name, so it is now looked up as "Violin".
  rig.click(at("Violin \u23f7"));
  rig.frame();
  rig.click(at("Auto"));
  EXPECT_FALSE(state.history.config.hidden_bar_instrument.fixed) << "Auto stores none";
  EXPECT_FALSE(core::load_history_config(file.path).config.hidden_bar_instrument.fixed);
}

TEST_F(HiddenNotes, WithoutAReadingTheControlsAreAbsent) {
  state.document.reading.reset();
  rig.frame();
  EXPECT_FALSE(shown("Play hidden"));
  // The two conditions are tested apart: first a tape without a reading, now a reading without a
  // tape.
  id.reset();
  state.document.reading = exports::fixture_reading("reading/three_pages.pdf");
  rig.frame();
  EXPECT_FALSE(shown("Play hidden")) << "only for a tape";
}

}  // namespace
}  // namespace tolvarine::client::chrome
