// The sound check: what it counts and shows of played notes, their names and
// chord names, and its verdict.
#include "tolvarine/core/listening/sound_check.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tones.hpp"

namespace tolvarine::core::listening {
namespace {

using audition::NoteFormat;

TEST(SoundCheck, CountsUnderstoodNotesAndKeepsTheLastTwelve) {
  SoundCheck check;
  check.step(std::vector<float>(480, 0.5f));  // not configured: nothing happens
  EXPECT_FALSE(check.snapshot().has_last);
  EXPECT_EQ(check.snapshot().level, 0.0f);
  check.configure(48000, 40, 88);
  std::vector<test::Tone> tones;
  // Thirteen notes, keys 52 to 64, start 0.3 s apart and last 0.25 s, so 0.05 s of silence parts
  // each from the next onset.
  for (int i = 0; i < 13; ++i) tones.push_back({{float(52 + i)}, 0.2 + 0.3 * i, 0.25});
  const auto signal = test::render(tones, 48000, 4.4);
  // 4.4 s at 48000 is 211200 samples, exactly 440 blocks of 480. The fixed count given to subspan
  // relies on this: a signal of another length would need a shorter last block.
  for (std::size_t at = 0; at < signal.size(); at += 480) check.step(std::span(signal).subspan(at, 480));
  const SoundCheckSnapshot s = check.snapshot();
  EXPECT_TRUE(s.has_last);
  EXPECT_EQ(s.understood, 13u);
  EXPECT_EQ(s.unrecognised, 0u);
  ASSERT_EQ(s.heard.size(), 12u);
  EXPECT_NEAR(s.heard.front().pitch, 53, 0.3);  // the first note was pushed out
  // Counted from the last onset at 3.8 s, not from the end of that note: 0.6 s.
  EXPECT_NEAR(s.since_last, 4.4 - (0.2 + 0.3 * 12), 0.05);

  const float before = s.level;
  check.step(std::vector<float>(480, 0.0f));
  EXPECT_FLOAT_EQ(check.snapshot().level, 0.95f * before);
}

TEST(HeardNoteNames, NamesNotesAndChords) {
  // Pitch 69.2 is named as key 69. The flag shifts the octave number by one, A5 without it and A4
  // with it; the format changes the note's name but not its octave.
  const OnsetEvent a{0, 69.2f, 0.9f, {}};
  EXPECT_EQ(heard_note_names(a, false, NoteFormat::Letters).notes, std::vector<std::string>{"A5"});
  EXPECT_EQ(heard_note_names(a, true, NoteFormat::Letters).notes, std::vector<std::string>{"A4"});
  EXPECT_EQ(heard_note_names(a, true, NoteFormat::FixedDo).notes, std::vector<std::string>{"La4"});
  const std::uint8_t triad[] = {48, 52, 55};
  // With a note set present, all its notes are named, not just the pitch 48.
  const OnsetEvent c{0, 48, 0, make_note_set(triad)};
  const HeardNames names = heard_note_names(c, false, NoteFormat::Letters);
  EXPECT_EQ(names.notes, (std::vector<std::string>{"C4", "E4", "G4"}));
  EXPECT_EQ(names.chord, "C");
  EXPECT_EQ(sound_item_title(names), "C");
  EXPECT_EQ(sound_item_notes(names), "C4 E4 G4");
  EXPECT_EQ(sound_item_label(heard_note_names(a, true, NoteFormat::Letters)), "A4");
}

TEST(ChordNameOfNotes, FindsTheRootBassFirst) {
  struct Case {
    std::vector<std::uint8_t> notes;
    std::optional<std::string> name;
  };
  // The same notes can fit several chords, and the bass helps to choose: Cdim7 could be rooted on
  // any of its four notes and takes the lowest. A root that is not the lowest note is followed by
  // the bass, as in C/E. Two notes, or three that fit no chord, give no name.
  const Case cases[] = {
      {{60, 64, 67}, "C"},          {{64, 67, 72}, "C/E"},     {{60, 63, 66, 69}, "Cdim7"},
      {{60, 62}, std::nullopt},     {{57, 60, 64, 67}, "Am7"}, {{60, 64, 69, 67}, "Am7/C"},
      {{60, 61, 62}, std::nullopt}, {{62, 67, 69}, "Dsus4"},   {{}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(chord_name_of_notes(c.notes, NoteFormat::Letters), c.name);
  const std::uint8_t g7[] = {55, 59, 62, 65};
  EXPECT_EQ(chord_name_of_notes(g7, NoteFormat::FixedDo), "Sol7");
}

TEST(SoundCheckVerdict, CombinesTheLevelAndTheShareUnderstood) {
  // Takes the level in decibels and stores it as an amplitude, so -20 becomes 0.1.
  const auto at = [](float db, std::uint64_t understood, std::uint64_t unclear) {
    SoundCheckSnapshot s;
    s.level = std::pow(10.0f, db / 20.0f);
    s.understood = understood;
    s.unrecognised = unclear;
    return sound_check_verdict(s);
  };
  EXPECT_EQ(at(-42, 8, 2), (SoundVerdict{"Understood 8 of 10 notes struck. The page turner understands your sound.",
                                         VerdictTone::Good}));
  EXPECT_EQ(at(-20, 3, 3).text,
            "Understood 3 of 6 notes struck. It misses some notes. Try closer to the microphone, or a little louder.");
  EXPECT_EQ(at(-20, 2, 5).tone, VerdictTone::Warning);
  // Five notes struck are too few to judge, though all were understood; the six above were enough.
  // Below, a level that is too low or too high is reported before any count.
  EXPECT_EQ(at(-20, 5, 0).text, "Play a few notes, then a passage from your score.");
  EXPECT_EQ(at(-50, 9, 0).text, "Quiet. Play louder or move closer to the microphone.");
  EXPECT_EQ(at(-2, 1, 0).text, "Very loud. Move back a little: it may distort.");
  SoundCheckSnapshot silent;
  EXPECT_EQ(sound_check_verdict(silent).text, "Nothing heard yet. Play a note.");
}

}  // namespace
}  // namespace tolvarine::core::listening
