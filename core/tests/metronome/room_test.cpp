/*
 * Tests a room's shared metronome: turning the announced state and the separately held pulse into
 * a playable MetronomeConfig, carrying the pulse as JSON text, and choosing what a follower's
 * click track does when a state arrives. State and pulse carry a user name each, and the pulse
 * takes effect only while the two names are equal. The JSON reader passes numbers on as given;
 * they are brought into range when the config is built or when set_room_pulse stores them. The
 * follower checks reuse one RoomMetronome in a fixed order, because a call leaves state behind for
 * the next.
 */
#include "tolvarine/core/metronome/room.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tolvarine::core {
namespace {

using GapKind = GapPattern::Kind;
using AnchorKind = SparseAnchorMode::Kind;

// Sound and accent are set away from their defaults (Woodblock, accent on), so a conversion that
// failed to copy them would not compare equal.
RoomMetronomeState announced(std::string user, std::uint16_t bpm, std::uint8_t beats) {
  RoomMetronomeState state;
  state.user = std::move(user);
  state.bpm = bpm;
  state.beats = beats;
  state.running = true;
  state.sound = MetronomeSound::HighLow;
  state.accent = false;
  state.beat_index = 17;
  return state;
}

TEST(RoomMetronome, ConfigFromTheAnnouncedState) {
  struct Case {
    std::uint16_t bpm;
    std::uint8_t beats;
    std::uint16_t used_bpm;
    std::uint8_t used_beats;
  };
  // Tempo is held to 40..240 and beats to 1..12: {20, 0} comes out as {40, 1} and {300, 16} as
  // {240, 12}. The last row sits on the limits and passes unchanged.
  const Case cases[] = {{96, 3, 96, 3}, {20, 0, 40, 1}, {300, 16, 240, 12}, {40, 12, 40, 12}};
  for (const Case& c : cases) {
    const MetronomeConfig config = metronome_config_from_prefs(announced("anna", c.bpm, c.beats));
    MetronomeConfig expected;  // every other field at its default
    expected.bpm = c.used_bpm;
    expected.beats = c.used_beats;
    expected.sound = MetronomeSound::HighLow;
    expected.accent = false;
    // The whole config is compared, so a field changed without reason fails as well as one that
    // was not copied.
    EXPECT_EQ(config, expected) << c.bpm;
  }
}

TEST(RoomMetronome, PulseOnlyFromTheSameUser) {
  RoomMetronome room;
  EXPECT_EQ(metronome_state_from_room(room), std::nullopt);

  PulseStrengtheningConfig pulse;
  // The numbers are on_bars, silent_bars and probability_percent, in that order.
  pulse.gap_pattern = {GapKind::Periodic, 0, 12, 0};
  pulse.sparse_anchor = {AnchorKind::DownbeatEveryNBars, 0};
  pulse.mute_glow_in_silence = true;
  room.pulse = {"anna", pulse};
  EXPECT_EQ(metronome_state_from_room(room), std::nullopt);  // a pulse alone is no metronome

  room.state = announced("Anna", 100, 4);
  auto config = metronome_state_from_room(room);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->pulse, PulseStrengtheningConfig{});  // names compared byte for byte
  EXPECT_EQ(config->bpm, 100);

  // Only the name changes here. The pulse stored earlier was kept while it did not apply, and
  // takes effect as soon as the names agree.
  room.pulse.user = "Anna";
  config = metronome_state_from_room(room);
  ASSERT_TRUE(config);
  // Sanitised as the settings are: {0, 12} plays as {1, 8}, every 0 bars as every bar.
  EXPECT_EQ(config->pulse.gap_pattern, (GapPattern{GapKind::Periodic, 1, 8, 0}));
  EXPECT_EQ(config->pulse.sparse_anchor, (SparseAnchorMode{AnchorKind::DownbeatEveryNBars, 1}));
  EXPECT_TRUE(config->pulse.mute_glow_in_silence);

  // The pulse is written straight into the room, so its 100 percent is still stored as such; the
  // conversion is what limits it to 90.
  room.pulse.pulse.gap_pattern = {GapKind::RandomDrop, 0, 0, 100};
  EXPECT_EQ(metronome_state_from_room(room)->pulse.gap_pattern.probability_percent, 90);
}

// Only another member's running metronome that the room hears can be muted.
TEST(RoomMetronome, WhichMetronomeAMemberMayMute) {
  RoomMetronomeState owner;
  owner.user = "ana";
  owner.running = true;
  owner.audience = MetronomeAudience::Everyone;
  // Each copy differs from owner in one field, so a false result below has a single cause.
  RoomMetronomeState stopped = owner, alone = owner, none = owner, viewers = owner;
  stopped.running = false;
  alone.audience = MetronomeAudience::JustMe;
  none.user.reset();
  viewers.audience = MetronomeAudience::Viewers;
  const struct {
    // A reference, so the states above must outlive the table. In the rows, "an" is only the
    // beginning of "ana" and still counts as another member.
    const RoomMetronomeState& state;
    const char* me;
    bool mutable_here;
  } cases[] = {{owner, "ben", true},    {viewers, "ben", true}, {owner, "ana", false}, {owner, "an", true},
               {stopped, "ben", false}, {alone, "ben", false},  {none, "ben", false}};
  for (const auto& c : cases) EXPECT_EQ(room_metronome_mutable(c.state, c.me), c.mutable_here) << c.me;
}

TEST(RoomMetronome, ClearForgetsEverything) {
  RoomMetronome room;
  // Mute list, state, pulse and local mute are all moved off their defaults first; otherwise the
  // comparison with a new RoomMetronome could pass for a field that was never cleared.
  room.muted_by = {"anna", "ben"};
  room.state = announced("anna", 100, 4);
  room.pulse = {"anna", {{GapKind::RandomDrop, 0, 0, 30}, {}, false}};
  room.muted = true;
  clear_room_metronome(room);
  EXPECT_EQ(room, RoomMetronome{});
  EXPECT_EQ(metronome_state_from_room(room), std::nullopt);
}

// A kind without parameters is written as a bare string, one with parameters as an object with a
// single key. Only the numbers that belong to the kind are written: RandomDrop carries
// probability_percent, and on_bars and silent_bars come back as 0.
TEST(RoomMetronome, PulseTextRoundTrip) {
  struct Case {
    PulseStrengtheningConfig pulse;
    const char* text;
  };
  const Case cases[] = {
      {{}, R"({"gap_pattern":"None","sparse_anchor":"AllBeats","mute_glow_in_silence":false})"},
      {{{GapKind::Periodic, 2, 1, 0}, {AnchorKind::DownbeatEveryNBars, 2}, true},
       R"({"gap_pattern":{"Periodic":{"on_bars":2,"silent_bars":1}},"sparse_anchor":{"DownbeatEveryNBars":2},)"
       R"("mute_glow_in_silence":true})"},
      {{{GapKind::RandomDrop, 0, 0, 30}, {AnchorKind::OffbeatsOnly, 0}, false},
       R"({"gap_pattern":{"RandomDrop":{"probability_percent":30}},"sparse_anchor":"OffbeatsOnly",)"
       R"("mute_glow_in_silence":false})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pulse_config_to_json(c.pulse), c.text);
    const auto back = pulse_config_from_json(c.text);
    ASSERT_TRUE(back) << back.error().text();
    EXPECT_EQ(*back, c.pulse);
  }
  // The message carries the same JSON text that pulse_config_to_json gives.
  const msg::MetronomePulse message = metronome_pulse_message("ROOM1", "anna", cases[1].pulse);
  EXPECT_EQ(message.room_code, "ROOM1");
  EXPECT_EQ(message.user, "anna");
  EXPECT_EQ(message.pulse_json, cases[1].text);
}

// The reader takes an object with its keys in any order or an array in field order. Fields left
// out, at the end of the array too, keep their defaults, and unknown keys are skipped with
// whatever they hold.
TEST(RoomMetronome, PulseTextsRead) {
  struct Case {
    const char* text;
    PulseStrengtheningConfig pulse;
  };
  const Case cases[] = {
      {"{}", {}},
      {" [] ", {}},
      {R"({"mute_glow_in_silence":true,"gap_pattern":{"RandomDrop":{"probability_percent":95}}})",
       {{GapKind::RandomDrop, 0, 0, 95}, {}, true}},  // read as given; sanitised where it is used
      {R"([ "None", "BackbeatsOnly", true ])", {{}, {AnchorKind::BackbeatsOnly, 0}, true}},
      {R"([{"Periodic":{"silent_bars":3,"on_bars":1}},"DownbeatOnly"])",
       {{GapKind::Periodic, 1, 3, 0}, {AnchorKind::DownbeatOnly, 0}, false}},
      {R"({"later_field":[1,{"a":2}],"sparse_anchor":{"DownbeatEveryNBars":4}})",
       {{}, {AnchorKind::DownbeatEveryNBars, 4}, false}},
  };
  for (const Case& c : cases) {
    const auto read = pulse_config_from_json(c.text);
    ASSERT_TRUE(read) << c.text << ": " << read.error().text();
    EXPECT_EQ(*read, c.pulse) << c.text;
  }
}

// Whole fields may be missing, but a variant's own numbers may not: Periodic with on_bars alone is
// refused. So are repeated keys, a fourth array element and text after the closing brace.
TEST(RoomMetronome, PulseTextsRefused) {
  struct Case {
    const char* text;
    // Only the beginning is compared. An empty string matches every message, so those rows check
    // just that the text is refused.
    const char* message_start;
  };
  const Case cases[] = {
      {R"({"gap_pattern":"None","gap_pattern":"None"})", "duplicate field `gap_pattern`"},
      {R"({"gap_pattern":{"Periodic":{"on_bars":2}}})", "missing field `silent_bars`"},
      {R"({"gap_pattern":{"RandomDrop":{}}})", "missing field `probability_percent`"},
      {R"({"gap_pattern":"Sometimes"})", "unknown variant `Sometimes`"},
      {R"({"sparse_anchor":"EveryOther"})", "unknown variant `EveryOther`"},
      {R"(["None","AllBeats",false,1])", ""},
      {R"({} x)", ""},
      {"7", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    const auto read = pulse_config_from_json(c.text);
    ASSERT_FALSE(read) << c.text;
    EXPECT_TRUE(read.error().message.starts_with(c.message_start)) << c.text << ": " << read.error().message;
  }
  // The expectation texts of the reader's type errors.
  EXPECT_NE(pulse_config_from_json("7").error().message.find("struct PulseStrengtheningConfig"), std::string::npos);
  EXPECT_NE(pulse_config_from_json(R"({"gap_pattern":{"Periodic":[1]}})")
                .error()
                .message.find("struct variant GapPattern::Periodic"),
            std::string::npos);
}

}  // namespace
}  // namespace tolvarine::core

namespace tolvarine::core {
namespace {

TEST(RoomMetronomeFollowing, PhaseMutesPulsesAndWhatTheClickTrackDoes) {
  // Beat 0 of 4 belongs at phase 0, and 0.97 is only 0.03 away because the distance wraps round
  // the end of the cycle. Beat 1 belongs at 0.25: 0.30 is 0.05 off and passes, 0.40 is 0.15 off
  // and does not.
  EXPECT_FALSE(out_of_phase(0.97, 0, 4));
  EXPECT_FALSE(out_of_phase(0.30, 1, 4));
  EXPECT_TRUE(out_of_phase(0.40, 1, 4));
  // With 0 beats there is no place to compare with, and the answer is false.
  EXPECT_FALSE(out_of_phase(0.0, 3, 0));

  RoomMetronome room;
  set_listener_muted(room, "ben", true);
  set_listener_muted(room, "Ana", true);
  // Vectors compare in order, so this also fixes the order of the names: Ana comes first although
  // ben was muted first.
  EXPECT_EQ(room.muted_by, (std::vector<std::string>{"Ana", "ben"}));
  set_listener_muted(room, "ben", false);
  EXPECT_EQ(room.muted_by, (std::vector<std::string>{"Ana"}));

  PulseStrengtheningConfig pulse;
  pulse.gap_pattern = {GapPattern::Kind::Periodic, 0, 12, 0};
  // Here the pulse is limited as it is stored, so the room itself already holds {1, 8} and not {0,
  // 12}.
  set_room_pulse(room, "host", pulse);
  EXPECT_EQ(room.pulse.pulse.gap_pattern.on_bars, 1);
  EXPECT_EQ(room.pulse.pulse.gap_pattern.silent_bars, 8);
  EXPECT_EQ(bound_room_pulse({{GapPattern::Kind::RandomDrop, 0, 0, 95}, {}, false}).gap_pattern.probability_percent,
            90);
  EXPECT_EQ(bound_room_pulse({{}, {SparseAnchorMode::Kind::DownbeatEveryNBars, 20}, false}).sparse_anchor.every_n_bars,
            8);
  // The gap pattern repeats every 2 + 1 = 3 bars and the anchor every 2, so both start together
  // again after 6.
  EXPECT_EQ(bars_per_pulse_cycle(
                {{GapPattern::Kind::Periodic, 2, 1, 0}, {SparseAnchorMode::Kind::DownbeatEveryNBars, 2}, false}),
            6u);

  // 4 beats, no pulse pattern: beat 8 starts a room cycle, beat 9 does not.
  RoomMetronome follower;
  msg::MetronomeState state{"R", "host", true, 100, 4, MetronomeSound::Woodblock, true, MetronomeAudience::Everyone, 8};
  // Phase 0.5 of a 4-beat cycle is out of phase with both beats used below: beat 8 belongs at 0
  // and beat 9 at 0.25. Beat 9 still gives Apply alone, since a restart waits for a cycle start.
  const LocalClickTrack off_beat{true, std::pair{0.5, std::uint8_t{4}}};
  EXPECT_EQ(follow_room_metronome(follower, state, off_beat), RoomClickAction::RestartApply);
  state.beat_index = 9;
  EXPECT_EQ(follow_room_metronome(follower, state, off_beat), RoomClickAction::Apply);
  EXPECT_EQ(follow_room_metronome(follower, state, LocalClickTrack{}), RoomClickAction::None);
  EXPECT_EQ(follower.state.beat_index, 9u);
  follower.muted = true;
  EXPECT_EQ(follow_room_metronome(follower, state, off_beat), RoomClickAction::Stop);
  state.running = false;  // a stopped room metronome ends the local mute
  EXPECT_EQ(follow_room_metronome(follower, state, off_beat), RoomClickAction::Stop);
  EXPECT_FALSE(follower.muted);
  // The local mute has ended by now, so the Stop below comes from the audience alone.
  state.running = true;
  state.audience = MetronomeAudience::JustMe;
  EXPECT_EQ(follow_room_metronome(follower, state, off_beat), RoomClickAction::Stop);
}

}  // namespace
}  // namespace tolvarine::core
