/*
 * Pins the JSON text that carries room auditions, tapped notes, chords and the pulse trainer's
 * settings. Records are encoded, compared with literal text or decoded again, and then the text is
 * damaged in one spot at a time to find what the decoders refuse. Audition, tap and chord decoders
 * return nothing on bad input, while the pulse decoder falls back to a default configuration.
 * Chord messages pass through the chord decoder's rules and carry freshly encoded text.
 */
#include "tolvarine/core/room/audition_payloads.hpp"

#include "tolvarine/core/markup/geometry/chord_symbol.hpp"
#include "tolvarine/core/room/chord_voicing.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvarine::core {
namespace {

// Sender, bpm, speed, instrument, page and time all differ from what an untouched record encodes,
// so a field lost on the way shows up as a mismatch.
RoomAuditionState sample_state() {
  RoomAuditionState s;
  s.sender = "ana";
  s.running = true;
  s.bpm = 96;
  s.speed = 1.0f;
  s.instrument = AuditionInstrument::Violin;
  ScoreNote note;
  note.midi = 60;
  note.onset_num = 1;
  note.onset_den = 4;
  note.dur_num = 1;
  note.dur_den = 8;
  note.slur_out = true;
  s.notes = {note};
  s.keyframes = {DialKeyframe{0.5f, 1.0f, 0.1f, 0.2f, 0.15f, 0.25f, 0, 0, {"C4"}}};
  s.page_index = 3;
  s.elapsed_secs = 0.25f;
  return s;
}

TEST(AuditionPayloads, StatesAndTapsAsTheRoomCarriesThem) {
  RoomAuditionState empty;
  // The quote inside the name must come out escaped, or it would end the JSON string early.
  empty.sender = "a\"b";
  EXPECT_EQ(encode_audition_state(empty),
            R"({"sender":"a\"b","running":false,"is_paused":false,"bpm":0,"speed":0.0,"instrument":"ClassicalGuitar",)"
            R"("notes":[],"keyframes":[],"page_index":0,"elapsed_secs":0.0})");
  EXPECT_EQ(decode_audition_state(encode_audition_state(empty)), empty);

  const RoomAuditionState state = sample_state();
  const std::string text = encode_audition_state(state);
  EXPECT_NE(text.find(R"("slur_out":true)"), std::string::npos);
  // A slur flag is written when true and left out when false, so the decoder has to read an absent
  // flag as false.
  EXPECT_EQ(text.find("slur_in"), std::string::npos);
  // Floats such as 0.1f have to survive the trip through decimal text without any change for the
  // records to compare equal.
  EXPECT_EQ(decode_audition_state(text), state);
  // Another order, an unknown key of any shape, white space after: the same record.
  EXPECT_EQ(decode_audition_state(R"( {"elapsed_secs":0.25,"page_index":3,"x":{"y":[1,{"z":null}]},)"
                                  R"("keyframes":[{"t_secs":0.5,"end_secs":1,"x":0.1,"y":0.2,"y_top":0.15,)"
                                  R"("y_bottom":0.25,"names":["C4"]}],"notes":[{"midi":60,"onset_num":1,)"
                                  R"("onset_den":4,"dur_num":1,"dur_den":8,"slur_out":true}],)"
                                  R"("instrument":{"Violin":null},"speed":1,"bpm":96,"is_paused":false,)"
                                  R"("running":true,"sender":"ana"} )"
                                  "\n"),
            state);
  // The array form: ten values; nine or eleven fail.
  const std::string array = R"(["ana",true,false,96,1.0,"Violin",[],[],3,0.25)";
  // The text above is left open so that the closing bracket, or an eleventh value, can be added
  // here.
  EXPECT_TRUE(decode_audition_state(array + "]"));
  EXPECT_FALSE(decode_audition_state(R"(["ana",true,false,96,1.0,"Violin",[],[],3])"));
  EXPECT_FALSE(decode_audition_state(array + ",1]"));

  // JSON has no NaN, so the encoder writes null. The decoder does not take null for a number, so
  // such a state can be written but not read back.
  RoomAuditionState nan = empty;
  nan.speed = NAN;
  EXPECT_NE(encode_audition_state(nan).find(R"("speed":null)"), std::string::npos);
  EXPECT_FALSE(decode_audition_state(encode_audition_state(nan)));
  for (const char* bad : {R"({"sender":"a","sender":"b"})", "", "{} x", R"("Violin")"})
    EXPECT_FALSE(decode_audition_state(bad)) << bad;
  std::string missing = encode_audition_state(empty);
  // The 19 characters include the leading comma, so the text stays well-formed JSON and the
  // missing key is the sole reason for the failure.
  missing.replace(missing.find(R"(,"elapsed_secs":0.0)"), 19, "");
  EXPECT_FALSE(decode_audition_state(missing));
  std::string bpm = encode_audition_state(empty);
  // The bpm has to fit in 16 bits: 65535 is the largest value accepted, and 65536 fails instead of
  // wrapping to 0.
  bpm.replace(bpm.find(R"("bpm":0)"), 7, R"("bpm":65535)");
  EXPECT_TRUE(decode_audition_state(bpm));
  bpm.replace(bpm.find("65535"), 5, "65536");
  EXPECT_FALSE(decode_audition_state(bpm));
  std::string lower = encode_audition_state(empty);
  // Instrument names are matched with their case. The object form tried next needs null as its
  // value, as in the accepted text above; 1 is refused.
  lower.replace(lower.find("ClassicalGuitar"), 15, "classicalguitar");
  EXPECT_FALSE(decode_audition_state(lower));
  lower.replace(lower.find(R"("classicalguitar")"), 17, R"({"Violin":1})");
  EXPECT_FALSE(decode_audition_state(lower));

  // A tap's page may exceed 16 bits: 65536 survives the round trip here, while a chord's page of
  // 65536 is refused in the next test.
  RoomAuditionNoteTap tap{"ben", 65536, 64, "E4", 0.5f, 0.75f, AuditionInstrument::Piano, 1.5f};
  const std::string tap_text = encode_note_tap(tap);
  EXPECT_EQ(tap_text, R"({"sender":"ben","page_index":65536,"midi":64,"pitch_name":"E4","waypoint_x":0.5,)"
                      R"("waypoint_y":0.75,"instrument":"Piano","onset_secs":1.5})");
  EXPECT_EQ(decode_note_tap(tap_text), tap);
  // A midi number must be a plain integer from 0 to 255. Even 6.4e1, which equals 64, fails
  // because of how it is written.
  for (const char* midi : {"256", "-1", "64.5", "6.4e1"}) {
    std::string t = tap_text;
    t.replace(t.find(R"("midi":64)"), 9, std::string(R"("midi":)") + midi);
    EXPECT_FALSE(decode_note_tap(t)) << midi;
  }
}

TEST(AuditionPayloads, ChordsAndTheirMessages) {
  RoomChordAudition chord{"ana", "chord-1", 2, {48, 52, 55}, AuditionInstrument::ClassicalGuitar, "C"};
  const std::string text = encode_chord_audition(chord);
  EXPECT_EQ(text, R"({"sender":"ana","chord_id":"chord-1","page_index":2,"midis":[48,52,55],)"
                  R"("instrument":"ClassicalGuitar","label":"C"})");
  EXPECT_EQ(decode_chord_audition(text), chord);
  std::string wide = text;
  wide.replace(wide.find(R"("page_index":2)"), 14, R"("page_index":65536)");
  EXPECT_FALSE(decode_chord_audition(wide));

  // A chord without notes can be encoded but not decoded, and no message is built from it either.
  RoomChordAudition silent = chord;
  silent.midis.clear();
  EXPECT_FALSE(decode_chord_audition(encode_chord_audition(silent)));
  EXPECT_FALSE(chord_audition_message("ROOM", encode_chord_audition(silent)));

  // Keys in another order and one the record lacks: the message carries the record written again.
  auto message = chord_audition_message(
      "ROOM", R"({"label":"C","extra":[1],"instrument":"ClassicalGuitar","midis":[48,52,55],"page_index":2,)"
              R"("chord_id":"chord-1","sender":"ana"})");
  ASSERT_TRUE(message);
  // The sender is taken from the record itself, and the unknown key is gone because the text was
  // encoded anew.
  EXPECT_EQ(std::get<msg::ChordAudition>(*message), (msg::ChordAudition{"ROOM", "ana", text}));

  ChordStampData stamp;
  stamp.id = "stamp-1";
  stamp.page_index = 4;
  // The expected notes and label come from the same functions the rest of the program uses, so
  // this checks that the stamp's id, chord and style are passed on, not which notes they give.
  const auto built = decode_chord_audition(chord_audition_for_stamp(stamp, "ana", AuditionInstrument::Piano));
  ASSERT_TRUE(built);
  EXPECT_EQ(built->chord_id, "stamp-1");
  EXPECT_EQ(built->midis, chord_midis(stamp.chord));
  EXPECT_EQ(built->label, format_chord_symbol(stamp.chord, stamp.style));
}

TEST(AuditionPayloads, ThePulseTrainerOfTheRoom) {
  // Empty or broken text yields the defaults instead of an error.
  EXPECT_EQ(decode_metronome_pulse(""), PulseStrengtheningConfig{});
  EXPECT_EQ(decode_metronome_pulse("{"), PulseStrengtheningConfig{});
  // Bar counts out of range are pulled in instead of refused: 0 bars on becomes 1, and 12 silent
  // bars become 8.
  const auto periodic = decode_metronome_pulse(R"({"gap_pattern":{"Periodic":{"on_bars":0,"silent_bars":12}}})");
  EXPECT_EQ(periodic.gap_pattern.on_bars, 1);
  EXPECT_EQ(periodic.gap_pattern.silent_bars, 8);
  // Counts within range pass through unchanged, and settings absent from the text do not stop the
  // pattern from being read.
  const auto kept = decode_metronome_pulse(R"({"gap_pattern":{"Periodic":{"on_bars":5,"silent_bars":3}}})");
  EXPECT_EQ(kept.gap_pattern.on_bars, 5);
  EXPECT_EQ(kept.gap_pattern.silent_bars, 3);
}

}  // namespace
}  // namespace tolvarine::core
