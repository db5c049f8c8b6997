/*
 * Checks how notes that sound at the same time are spread over voices. A table of cases runs
 * separate_voices on a copy of each note list, with the already placed notes passed beside it, and
 * compares the voices in input order. A second test asks first_free_voice directly which number it
 * gives for a span. Times are fraction pairs, an onset and a duration, and whether two notes may
 * share a voice depends on the terms of the fraction as well as on its value.
 */
#include "tolvarine/score_reader/export_parts/verdicts/voice_separation.hpp"

#include <gtest/gtest.h>

#include <string>

#include "export_parts/export_test_support.hpp"

namespace tolvarine::score_reader {
namespace {

using export_fixtures::note;

std::vector<std::uint8_t> voices_of(const std::vector<NoteEvent>& notes) {
  std::vector<std::uint8_t> out;
  for (const NoteEvent& n : notes) out.push_back(n.voice);
  return out;
}

TEST(VoiceSeparation, OverlappingNotesOfAVoiceMoveToFreeVoices) {
  struct Case {
    std::string what;
    std::vector<NoteEvent> notes;
    std::vector<NoteEvent> placed;
    std::vector<std::uint8_t> voices;
  };
  // In the stacked case the spans are 0 to 3/4, 1/8 to 5/8 and 1/4 to 3/8; all three sound from
  // 1/4 on, so each needs its own voice.
  const std::vector<Case> cases = {
      {"a chord of one onset and duration stays together",
       {note(60, {0, 1}, {1, 4}), note(64, {0, 1}, {1, 4})},
       {},
       {0, 0}},
      {"1/4 and 2/8 are the same span but not the same terms: they overlap",
       {note(60, {0, 1}, {1, 4}), note(64, {0, 1}, {2, 8})},
       {},
       {0, 1}},
      {"the longer note of one onset keeps the voice",
       {note(60, {0, 1}, {1, 4}), note(64, {0, 1}, {1, 2})},
       {},
       {1, 0}},
      {"notes that only touch keep their voice", {note(60, {0, 1}, {1, 4}), note(62, {1, 4}, {1, 4})}, {}, {0, 0}},
      {"a note starting inside another moves", {note(60, {0, 1}, {1, 2}), note(62, {1, 4}, {1, 4})}, {}, {0, 1}},
      {"a note overlapping only the other voice keeps its own",
       {note(60, {0, 1}, {1, 2}, 1), note(62, {1, 4}, {1, 4}, 0)},
       {},
       {1, 0}},
      {"three stacked spans take three voices",
       {note(60, {0, 1}, {3, 4}), note(62, {1, 8}, {1, 2}), note(64, {1, 4}, {1, 8})},
       {},
       {0, 1, 2}},
      {"placed notes are met first", {note(60, {0, 1}, {1, 4})}, {note(50, {0, 1}, {1, 2})}, {1}},
      {"a placed note of the same span and terms is no collision",
       {note(60, {0, 1}, {1, 4})},
       {note(50, {0, 1}, {1, 4})},
       {0}},
  };
  for (const Case& c : cases) {
    std::vector<NoteEvent> notes = c.notes;
    separate_voices(notes, c.placed);
    EXPECT_EQ(voices_of(notes), c.voices) << c.what;
    for (std::size_t i = 0; i < notes.size(); ++i) {
      // Copying the new voice into the original note lets one comparison cover the other fields,
      // without listing them here.
      NoteEvent before = c.notes[i];
      before.voice = notes[i].voice;
      EXPECT_EQ(notes[i], before) << c.what << ": only the voice changes";
    }
  }
}

TEST(VoiceSeparation, FirstFreeVoiceSkipsTheVoicesTakenOverTheSpan) {
  EXPECT_EQ(first_free_voice({}, {0, 1}, {1, 4}), 0);
  const std::vector<NoteEvent> two = {note(60, {0, 1}, {1, 2}, 0), note(62, {0, 1}, {1, 4}, 1),
                                      note(64, {3, 4}, {1, 4}, 2)};
  // The span 1/8 to 1/4 lies inside the first two notes, so 0 and 1 are taken; the third note
  // starts at 3/4 and leaves voice 2 free.
  EXPECT_EQ(first_free_voice(two, {1, 8}, {1, 8}), 2);
  EXPECT_EQ(first_free_voice(two, {1, 2}, {1, 2}), 0);  // voice 0 ends where the span starts
  std::vector<NoteEvent> full;
  for (int v = 0; v < 255; ++v) full.push_back(note(60, {0, 1}, {1, 1}, static_cast<std::uint8_t>(v)));
  EXPECT_EQ(first_free_voice(full, {1, 4}, {1, 4}), 255);
  full.push_back(note(60, {0, 1}, {1, 1}, 255));
  // With all 256 values of the 8-bit voice taken the answer falls back to 0, so a result of 0 does
  // not prove that voice 0 is free.
  EXPECT_EQ(first_free_voice(full, {1, 4}, {1, 4}), 0);
}

}  // namespace
}  // namespace tolvarine::score_reader
