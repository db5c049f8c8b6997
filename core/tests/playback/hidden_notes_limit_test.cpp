// The notes "Play hidden" plays under its limit: onsets counted (a chord is
// one, ornament notes come along free), the last onset's end as the
// cut-off.
#include "tolvarine/core/playback/hidden_notes_limit.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvarine::core {
namespace {

using score_reader::ScoreNote;
using L = HiddenBarNotesLimit;

// midi, onset, duration, ornament
ScoreNote note(std::uint8_t midi, std::uint32_t on, std::uint32_t on_den, std::uint32_t dur, std::uint32_t dur_den,
               bool ornament = false) {
  ScoreNote n;
  n.midi = midi;
  n.onset_num = on;
  n.onset_den = on_den;
  n.dur_num = dur;
  n.dur_den = dur_den;
  n.ornament = ornament;
  return n;
}

// "midi:dur/den" of each note played.
std::string played(const std::vector<ScoreNote>& notes) {
  std::string out;
  for (const ScoreNote& n : notes)
    out += (out.empty() ? "" : " ") + std::to_string(n.midi) + ":" + std::to_string(n.dur_num) + "/" +
           std::to_string(n.dur_den);
  return out;
}

TEST(HiddenNotesLimit, OnsetsChordsOrnamentsAndTheCutOff) {
  // A chord, a grace note, a single note over a held bass, and another.
  const std::vector<ScoreNote> bar = {
      note(48, 0, 1, 1, 1),         // the bass, held the whole bar
      note(60, 0, 1, 1, 4),         // a chord on the beat
      note(64, 0, 1, 1, 4),         //
      note(71, 1, 4, 1, 32, true),  // a grace note before the second onset
      note(72, 1, 4, 1, 4),         // the second onset
      note(74, 2, 4, 1, 2),         // the third
      note(76, 3, 4, 1, 4),         // the fourth
  };
  struct Case {
    L limit;
    const char* want;
  };
  const Case cases[] = {
      // The grace note, the last note kept, sets the cut-off at its own end.
      {L::One, "48:9/32 60:1/4 64:1/4 71:1/32"},
      {L::Two, "48:1/2 60:1/4 64:1/4 71:1/32 72:1/4"},
      {L::Three, "48:1/1 60:1/4 64:1/4 71:1/32 72:1/4 74:1/2"},
      {L::Full, "48:1/1 60:1/4 64:1/4 71:1/32 72:1/4 74:1/2 76:1/4"},
  };
  for (const Case& c : cases) EXPECT_EQ(played(limit_hidden_notes(c.limit, bar)), c.want) << int(c.limit);
}

TEST(HiddenNotesLimit, EdgeCases) {
  struct Case {
    const char* name;
    std::vector<ScoreNote> notes;
    L limit;
    const char* want;
  };
  const Case cases[] = {
      {"nothing", {}, L::One, ""},
      {"only ornaments", {note(60, 0, 1, 1, 8, true), note(62, 1, 8, 1, 8, true)}, L::One, "60:1/8 62:1/8"},
      // An ornament listed before a plain note that starts earlier: at or
      // after the cut-off, it is left out.
      {"a late ornament", {note(70, 1, 2, 1, 8, true), note(60, 0, 1, 1, 4), note(62, 1, 4, 1, 4)}, L::One, "60:1/4"},
      {"a zero denominator counts as 1", {note(60, 0, 0, 1, 0), note(62, 1, 0, 1, 0)}, L::One, "60:1/0"},
      {"equal onsets in other terms are one",
       {note(60, 1, 2, 1, 4), note(64, 2, 4, 1, 4), note(67, 3, 4, 1, 4)},
       L::One,
       "60:1/4 64:1/4"},
      // The cut length does not fit 32-bit terms: the note keeps its own.
      {"too fine to cut",
       {note(48, 0, 1, 1, 1), note(60, 1, 4294967291u, 1, 4294967279u)},
       L::Two,
       "48:1/1 60:1/4294967279"},
      // Out of order: a kept note that starts after the cut-off keeps its
      // length (it cannot end before it starts).
      {"a kept note after the cut-off", {note(60, 1, 2, 1, 2), note(62, 0, 1, 1, 4)}, L::Two, "60:1/2 62:1/4"},
  };
  for (const Case& c : cases) EXPECT_EQ(played(limit_hidden_notes(c.limit, c.notes)), c.want) << c.name;
}

}  // namespace
}  // namespace tolvarine::core
