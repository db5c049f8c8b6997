// The passage audition's page of the panel in headless frames, over the
// reading of an engraved score: the selection's line, the controls' states,
// and the requests carried out (settings stored and saved, the passage
// re-timed or named again, the player started; it renders on a std::thread
// of its own).
#include "tolvarine/client/audition/passage_audition_page.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "../chrome/tool_settings/panel_rig.hpp"
#include "../playback/playback_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/audition/room_sharing.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"

namespace tolvarine::client::audition {
namespace {

struct AuditionPage : ::testing::Test {
  chrome::PanelRig rig;
  chrome::SettingsFile file{"audition-page"};
  playback::HandClock clock;
  void SetUp() override {
    rig.state.history.path = file.path;
    clock.attach(rig.state);
    playback::open_three_pages(rig.state);
    rig.tool(core::Tool::PassageAudition);
  }
  core::HistoryConfig saved() { return core::load_history_config(file.path).config; }
  void select_first_bar() {
    const auto& page = rig.state.document.reading->pages[0];
    const auto& m = page.measures[0];
    audition::select_region(rig.state, 0, m.x0, page.staves[0].top, m.x1, page.staves[0].bottom);
    rig.show();
  }
};

TEST_F(AuditionPage, WithoutASelectionItSaysHowToMakeOneAndCannotPlay) {
  rig.show();
  EXPECT_TRUE(rig.has_text("Drag over some music to hear it"));
  EXPECT_TRUE(rig.has_text("\u25b6 Play"));
  EXPECT_FALSE(rig.has_text("\u25a0"));
  rig.click(rig.text_at("\u25b6 Play"));
  EXPECT_FALSE(app::record_of<audition::AuditionRecord>(rig.state).player) << "disabled with nothing prepared";

  // The note names change and are saved; there is no passage to name again.
  rig.click(rig.text_at("ABCD"));
  EXPECT_EQ(rig.state.history.config.audition_note_format, core::NoteNameFormat::Solfege);
  EXPECT_EQ(saved().audition_note_format, core::NoteNameFormat::Solfege);
  EXPECT_TRUE(rig.has_text("Do Re Mi"));
}

TEST_F(AuditionPage, ASelectionShowsItsSummaryPlaysAndIsRetimedByTheTempo) {
  rig.state.history.config.audition_bpm = 238;
  select_first_bar();
  ASSERT_TRUE(app::record_of<audition::AuditionRecord>(rig.state).passage);
  EXPECT_TRUE(rig.has_text(app::record_of<audition::AuditionRecord>(rig.state).passage->summary))
      << app::record_of<audition::AuditionRecord>(rig.state).passage->summary;
  EXPECT_TRUE(rig.has_text("Clear"));
  rig.click(rig.text_at("\u25b6 Play"));
  ASSERT_TRUE(app::record_of<audition::AuditionRecord>(rig.state).player);
  EXPECT_TRUE(rig.has_text("\u23f8 Pause"));
  EXPECT_TRUE(rig.has_text("\u25a0"));

  rig.click(rig.text_at("+"));  // 243 proposed, 240 stored
  EXPECT_EQ(rig.state.history.config.audition_bpm, 240);
  EXPECT_EQ(saved().audition_bpm, 240);
  EXPECT_EQ(app::record_of<audition::AuditionRecord>(rig.state).passage->tempo, 240);
  EXPECT_TRUE(app::record_of<audition::AuditionRecord>(rig.state).player) << "re-timed in place";

  rig.click(rig.text_at("ABCD"));
  EXPECT_EQ(app::record_of<audition::AuditionRecord>(rig.state).passage->notes[0].name, "Do4");

  rig.click(rig.text_at("Clear"));
  EXPECT_FALSE(app::record_of<audition::AuditionRecord>(rig.state).region);
  EXPECT_FALSE(app::record_of<audition::AuditionRecord>(rig.state).player);
  EXPECT_TRUE(rig.has_text("Drag over some music to hear it"));
}

TEST_F(AuditionPage, DoubtfulBarsAndTheInstrumentPrepareThePassageAgain) {
  select_first_bar();
  const bool before = rig.state.history.config.play_doubtful_bars;
  rig.click(rig.text_at("Doubtful"));
  EXPECT_EQ(rig.state.history.config.play_doubtful_bars, !before);
  EXPECT_EQ(saved().play_doubtful_bars, !before);
  ASSERT_TRUE(app::record_of<audition::AuditionRecord>(rig.state).passage);

  set_instrument(rig.state, core::PlaybackInstrument::Violin);
  EXPECT_EQ(app::record_of<audition::AuditionRecord>(rig.state).passage->instrument,
            static_cast<std::uint8_t>(core::PlaybackInstrument::Violin));
  EXPECT_EQ(saved().audition_instrument.fixed, core::PlaybackInstrument::Violin);
  rig.show();
  EXPECT_TRUE(rig.has_text("\u266c Violin \u23f7"));
}

// Who hears the audition is the host's choice alone: outside a room and for
// a guest the picker is absent; the host's "Room" silences this device.
TEST_F(AuditionPage, OnlyTheHostOfTheJoinedRoomPicksWhoHearsTheAudition) {
  const std::string just_me = "\U0001f464 Just me \u23f7";
  select_first_bar();
  EXPECT_FALSE(rig.has_text(just_me)) << "outside a room";
  rig.state.document.source = app::RoomDocument{"ROOM42", {}, 1};
  app::record_of<room_link::RoomsState>(rig.state).live.link = {core::RoomPhase::Joined, "ROOM42", false, false};
  rig.show();
  EXPECT_FALSE(rig.has_text(just_me)) << "a guest";
  rig.state.document.room_host = app::record_of<room_link::RoomsState>(rig.state).live.link.is_host = true;
  rig.show();
  ASSERT_TRUE(rig.has_text(just_me));
  rig.click(rig.text_at("\u25b6 Play"));
  ASSERT_TRUE(app::record_of<audition::AuditionRecord>(rig.state).player);
  rig.click(rig.text_at(just_me));
  rig.click(rig.text_at("Room"));
  EXPECT_EQ(app::record_of<audition::AuditionRecord>(rig.state).room_audience, audition::kAuditionRoom);
  EXPECT_TRUE(app::record_of<audition::AuditionRecord>(rig.state).player->shared->muted);
  EXPECT_TRUE(rig.has_text("\U0001f465 Room \u23f7"));
}

TEST(AuditionSpeedLabel, TwoDecimalsWithOneTrailingZeroDropped) {
  for (const auto& [speed, label] : std::initializer_list<std::pair<float, const char*>>{
           {0.5f, "0.5x"}, {0.75f, "0.75x"}, {1.0f, "1.0x"}, {1.25f, "1.25x"}, {3.0f, "3.0x"}})
    EXPECT_EQ(playback_speed_label(speed), label);
}

// The row starts with the "Audition" pill and its "Exp" badge, 18 high and
// as wide as measured, in line with the controls after it; resting on it
// says what the tool is.
TEST_F(AuditionPage, TheRowStartsWithTheAuditionBadgeAndItsHoverText) {
  rig.show();
  const std::string hint = "Experimental: reads the printed notes, and stays silent on anything it cannot read.";
  const base::Point audition = rig.text_at("Audition"), exp = rig.text_at("Exp"), play = rig.text_at("\u25b6 Play");
  EXPECT_LT(audition.x, exp.x);
  EXPECT_LT(exp.x, play.x) << "the badge first";
  const auto layout = ui::measure_audition_badge(toolkit::hex_color(0x225438));
  std::optional<toolkit::RectShape> pill;
  for (const auto& r : rig.shapes<toolkit::RectShape>())
    if (std::abs(r.rect.width() - layout.width) < 0.01f && std::abs(r.rect.height() - 18) < 0.01f) pill = r;
  ASSERT_TRUE(pill) << "the pill of the measured width";
  EXPECT_LE(pill->rect.left, audition.x);
  EXPECT_LT(pill->rect.top, play.y);
  EXPECT_GT(pill->rect.bottom, play.y) << "in line with the row";
  rig.frame({toolkit::PointerMoved{audition}});
  for (int i = 0; i < 30; ++i) rig.frame();  // the pointer rests
  std::string shown;                         // the hover text's wrapped lines read as one
  for (const auto& t : rig.texts()) shown += t + " ";
  EXPECT_NE(shown.find(hint), std::string::npos) << shown;
}

}  // namespace
}  // namespace tolvarine::client::audition
