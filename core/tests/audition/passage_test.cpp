// The prepared audition: note names, seconds at the tempo, chords as dial
// keyframes, the summary and detected-note texts, and the copies made for a
// new note format, tempo or speed.
#include "tolvarine/core/audition/passage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tolvarine::core::audition {
namespace {

// Builds small passages by hand and checks what the audition code derives from them: names,
// seconds, keyframes, summary and detected-note texts, adjusted copies and the note under a point.
// A test fills a passage, then calls name_passage_notes and, where seconds matter, time_passage;
// the derived fields do not follow a later change until these run again. Fractions are parts of a
// whole note, so a quarter is 1/4. The set_passage_ functions return finished copies instead.
PassageNote note(std::uint8_t midi, std::uint32_t on_num, std::uint32_t on_den, std::uint32_t dur_num,
                 std::uint32_t dur_den, float x = 0.5f, float y = 0.5f) {
  PassageNote n;
  n.midi = midi;
  n.onset_num = on_num;
  n.onset_den = on_den;
  n.dur_num = dur_num;
  n.dur_den = dur_den;
  n.x = x;
  n.y = y;
  return n;
}

// The length of 1/1 is one whole note, four quarter beats. bpm and tempo start equal because no
// speed factor has been applied between them.
AuditionPassage readable(std::vector<PassageNote> notes, std::uint16_t tempo = 120) {
  AuditionPassage p;
  p.readable = true;
  p.notes = std::move(notes);
  p.bpm = tempo;
  p.tempo = tempo;
  p.length_num = 1;
  p.length_den = 1;
  p.bar_count = 1;
  return p;
}

TEST(AuditionPassage, NotesAreNamedWithSharpsAndTheirOctaveInEitherFormat) {
  struct Case {
    std::uint8_t midi;
    NoteFormat format;
    const char* name;
  };
  // The octave is midi / 12 - 1 and the remainder picks the name: 61 is 5 * 12 + 1, so C# in
  // octave 4, and 127 is 10 * 12 + 7, so G in octave 9. Note 0 lands in octave -1.
  for (const Case& c : {Case{61, NoteFormat::Letters, "C#4"}, Case{61, NoteFormat::FixedDo, "Do#4"},
                        Case{0, NoteFormat::Letters, "C-1"}, Case{127, NoteFormat::Letters, "G9"},
                        Case{67, NoteFormat::FixedDo, "Sol4"}, Case{71, NoteFormat::FixedDo, "Si4"}})
    EXPECT_EQ(note_name(c.midi, c.format), c.name) << int(c.midi);
  // The format is taken from the passage itself, so it has to be set before the naming call.
  AuditionPassage p = readable({note(61, 0, 1, 1, 4)});
  p.note_format = NoteFormat::FixedDo;
  name_passage_notes(p);
  EXPECT_EQ(p.notes[0].name, "Do#4");
}

TEST(AuditionPassage, SecondsFollowTheTempoAndTheLengthCoversASilentLastBeat) {
  AuditionPassage p = readable({note(60, 0, 1, 1, 4), note(62, 1, 4, 1, 4)}, 120);
  name_passage_notes(p);
  time_passage(p);
  // A whole note lasts 240 / tempo seconds, 2 s at 120, so an onset of 1/4 falls at 0.5 s.
  EXPECT_FLOAT_EQ(p.notes[1].onset_secs, 0.5f);
  EXPECT_FLOAT_EQ(p.notes[1].dur_secs, 0.5f);
  EXPECT_FLOAT_EQ(p.duration_secs, 2.0f) << "the bar is longer than its notes";
  EXPECT_EQ(p.summary, "1 bar · 2.0 s");

  // At 60 a whole note takes 4 s. The second note starts at 2 s and ends at 6 s, after the bar's
  // end at 4 s, so the later of the two ends sets the duration.
  p = readable({note(60, 0, 1, 1, 1), note(62, 1, 2, 1, 1)}, 60);  // rings past the bar
  name_passage_notes(p);
  time_passage(p);
  EXPECT_FLOAT_EQ(p.notes[0].dur_secs, 4.0f);
  EXPECT_FLOAT_EQ(p.duration_secs, 6.0f);
  p.bar_count = 0;
  time_passage(p);
  EXPECT_EQ(p.summary, "0 bars · 6.0 s");
  p.tempo = 0;  // counts as 1
  time_passage(p);
  EXPECT_FLOAT_EQ(p.notes[0].dur_secs, 240.0f);
}

TEST(AuditionPassage, ConsecutiveNotesStartingTogetherMakeOneKeyframe) {
  // The E's onset is written 0/4 and the others' 0/1: onsets have to be compared by value, not by
  // numerator and denominator, or the chord would fall apart.
  PassageNote c = note(60, 0, 1, 1, 4, 0.40f, 0.50f), e = note(64, 0, 4, 1, 4, 0.40f, 0.48f),
              g = note(67, 0, 1, 1, 4, 0.40f, 0.46f), d = note(62, 1, 4, 1, 4, 0.45f, 0.49f);
  c.band_top = e.band_top = g.band_top = 0.45f;
  c.band_bottom = e.band_bottom = g.band_bottom = 0.55f;
  AuditionPassage p = readable({c, e, g, d});
  name_passage_notes(p);
  time_passage(p);
  ASSERT_EQ(p.keyframes.size(), 2u);
  // The names run from the top note down, the reverse of the order in which the notes were given.
  EXPECT_EQ(p.keyframes[0].names, (std::vector<std::string>{"G4", "E4", "C4"}));
  EXPECT_EQ(p.keyframes[1].names, (std::vector<std::string>{"D4"}));
  // A keyframe lasts until the next one starts, and the last until the passage ends. D4 sounds
  // from 0.5 to 1.0 s but its keyframe stays until 2.0 s.
  EXPECT_FLOAT_EQ(p.keyframes[0].end_secs, p.keyframes[1].t_secs);
  EXPECT_FLOAT_EQ(p.keyframes[1].end_secs, p.duration_secs);
  // y grows downwards, so the top is the smallest y of the chord (G at 0.46) and the bottom the
  // largest (C at 0.50).
  EXPECT_FLOAT_EQ(p.keyframes[0].y_top, 0.46f);
  EXPECT_FLOAT_EQ(p.keyframes[0].y_bottom, 0.50f);
  EXPECT_FLOAT_EQ(p.keyframes[0].band_top, 0.45f);
  EXPECT_FLOAT_EQ(p.keyframes[0].band_bottom, 0.55f);
  EXPECT_FLOAT_EQ(p.keyframes[0].x, 0.40f);
  // A note without a band spans only itself.
  EXPECT_FLOAT_EQ(p.keyframes[1].band_top, 0.49f);
  EXPECT_FLOAT_EQ(p.keyframes[1].band_bottom, 0.49f);

  // Equal onsets parted by another onset are two chords; repeated names once.
  p = readable({note(60, 0, 1, 1, 4), note(62, 1, 4, 1, 4), note(60, 0, 1, 1, 4), note(60, 0, 1, 1, 4)});
  name_passage_notes(p);
  time_passage(p);
  ASSERT_EQ(p.keyframes.size(), 3u);
  EXPECT_EQ(p.keyframes[2].names, (std::vector<std::string>{"C4"}));
}

TEST(AuditionPassage, DetectedNotesGroupTheirOnsetsAndStopAfterTwelve) {
  EXPECT_EQ(detected_notes_text({}), "No notes heard (rest)");
  // Within one onset the notes come out by rising pitch, whatever their order here, and the E4 of
  // the second voice is not repeated.
  const std::vector<DetectedNote> chord{{"G4", "0/1", "1/4", 0, 0, 67, 1},
                                        {"C4", "0/1", "1/4", 0, 0, 60, 1},
                                        {"E4", "0/1", "1/4", 0, 0, 64, 1},
                                        {"E4", "0/1", "1/4", 0, 0, 64, 2},
                                        {"D4", "1/4", "1/4", 0, 0, 62, 1}};
  EXPECT_EQ(detected_notes_text(chord), "C4+E4+G4  D4");
  std::vector<DetectedNote> run;
  // Thirteen different onsets, one more than the text shows, so an ellipsis takes the place of the
  // last.
  for (std::uint32_t i = 0; i < 13; ++i) run.push_back({"A4", std::to_string(i) + "/8", "1/8", 0, 0, 69, 1});
  const std::string text = detected_notes_text(run);
  // The ellipsis is three bytes in UTF-8, so with its space the tail is four bytes long.
  EXPECT_EQ(text.substr(text.size() - 4), " \u2026");
  EXPECT_EQ(text, "A4  A4  A4  A4  A4  A4  A4  A4  A4  A4  A4  A4 \u2026");
}

TEST(AuditionPassage, PlayedDoubtfulBarsListTheNotesInsideTheirEdges) {
  // The later note stands first, yet the detected list below starts with C4. The left edge at 0.20
  // belongs to the bar, while G4 at 0.40 sits on the right edge and drops out.
  AuditionPassage p = readable({note(64, 1, 4, 1, 4, 0.30f, 0.5f), note(60, 0, 1, 1, 4, 0.20f, 0.5f),
                                note(67, 0, 1, 1, 4, 0.40f, 0.5f), note(62, 0, 1, 1, 4, 0.25f, 0.5f)});
  p.notes[3].staff = 1;  // another staff
  DoubtfulBar bar;
  bar.staff = 0;
  bar.x0 = 0.20f;
  bar.x1 = 0.40f;  // the right edge is outside
  bar.played_as = kPlayedAsPartial;
  // The same box and staff, but not played: only played_as decides that its list stays empty.
  DoubtfulBar unplayed = bar;
  unplayed.played_as.reset();
  p.doubtful_bars = {bar, unplayed};
  name_passage_notes(p);
  ASSERT_EQ(p.doubtful_bars[0].detected.size(), 2u);
  EXPECT_EQ(p.doubtful_bars[0].detected[0].name, "C4");
  EXPECT_EQ(p.doubtful_bars[0].detected[1].onset_text, "1/4");
  EXPECT_EQ(p.doubtful_bars[0].detected_text, "C4  E4");
  EXPECT_TRUE(p.doubtful_bars[1].detected.empty());
}

TEST(AuditionPassage, TheSummaryCountsUnverifiedBarsOncePerSystemColumn) {
  DoubtfulBar a, b, c;
  // a and b lie 0.003 apart on different staves and count as one column, with their shared culprit
  // named once. c is 0.2 further on and counts separately.
  a.x0 = 0.500f;
  a.culprit = "tuplet";
  b.x0 = 0.503f;
  b.staff = 1;
  b.culprit = "tuplet";
  c.x0 = 0.7f;
  c.culprit = "stray_accidental";
  EXPECT_EQ(unverified_summary(std::vector<DoubtfulBar>{a, b}), "1 unverified (tuplet)");
  EXPECT_EQ(unverified_summary(std::vector<DoubtfulBar>{a, c}), "2 unverified (tuplet, stray accidental)");

  AuditionPassage p = readable({note(60, 0, 1, 3, 4)}, 120);
  p.bar_count = 3;
  p.length_num = 3;
  p.length_den = 1;
  p.doubtful_bars = {a};
  time_passage(p);
  EXPECT_EQ(p.summary, "3 bars verified · 1 unverified (tuplet) · 6.0 s");
  // A patched bar no longer counts as unverified, and without any such bar the word "verified"
  // goes too.
  p.doubtful_bars[0].patched = true;
  time_passage(p);
  EXPECT_EQ(p.summary, "3 bars · 6.0 s");
  p.readable = false;
  time_passage(p);
  EXPECT_EQ(p.summary, "Passage contains unreadable notation");
}

TEST(AuditionPassage, FractionTextsParseLeniently) {
  struct Case {
    const char* text;
    std::uint32_t num, den;
  };
  // Results are in lowest terms. A numerator that does not parse or does not fit 32 bits becomes
  // 0, a bad or zero denominator becomes 1, and text without a slash gives 0/1. In 1/2/3 the
  // denominator text is "2/3", which is no number, hence 1/1.
  for (const Case& c :
       {Case{"3/4", 3, 4}, Case{"6/8", 3, 4}, Case{"+2/+1", 2, 1}, Case{"5", 0, 1}, Case{"x/4", 0, 1},
        Case{"3/0", 3, 1}, Case{"3/y", 3, 1}, Case{"99999999999/2", 0, 1}, Case{"1/2/3", 1, 1}, Case{"", 0, 1}})
    EXPECT_EQ(parse_fraction_text(c.text), (std::pair<std::uint32_t, std::uint32_t>{c.num, c.den})) << c.text;
}

TEST(AuditionPassage, CopiesLimitTempoAndSpeedAndLeaveTheOriginalAlone) {
  AuditionPassage p = readable({note(60, 0, 1, 1, 4)}, 100);
  p.speed = 1.0f;
  name_passage_notes(p);
  time_passage(p);
  const AuditionPassage before = p;
  struct Case {
    std::uint16_t bpm;
    float speed;
    std::uint16_t want_bpm, tempo;
    float want_speed;
  };
  // bpm is limited to 30 to 240 first, then multiplied by the speed and limited again to 30 to
  // 360. So 240 x 3.0 = 720 becomes 360, and 0.1 is raised to 0.25, where 100 x 0.25 = 25 becomes
  // 30. A NaN speed counts as 1.
  for (const Case& c : {Case{10, 1.0f, 30, 30, 1.0f}, Case{300, 1.0f, 240, 240, 1.0f}, Case{240, 3.0f, 240, 360, 3.0f},
                        Case{100, std::numeric_limits<float>::quiet_NaN(), 100, 100, 1.0f},
                        Case{100, 0.1f, 100, 30, 0.25f}, Case{90, 1.5f, 90, 135, 1.5f}}) {
    const AuditionPassage q = set_passage_speed(set_passage_bpm(p, c.bpm), c.speed);
    EXPECT_EQ(q.bpm, c.want_bpm) << c.bpm << " x " << c.speed;
    EXPECT_EQ(q.tempo, c.tempo) << c.bpm << " x " << c.speed;
    EXPECT_FLOAT_EQ(q.speed, c.want_speed);
    // The copy is already timed again: its quarter note lasts one beat at the new tempo.
    EXPECT_FLOAT_EQ(q.notes[0].dur_secs, 60.0f / c.tempo);
  }
  const AuditionPassage solfege = set_passage_note_format(p, NoteFormat::FixedDo);
  EXPECT_EQ(solfege.keyframes[0].names, (std::vector<std::string>{"Do4"}));
  // The whole passage is compared, so a change to any compared field of the original would show.
  EXPECT_EQ(p, before);
}

TEST(AuditionPassage, TheNoteAtAPointIsTheNearestWithinTheRadius) {
  AuditionPassage p = readable(
      {note(60, 0, 1, 1, 4, 0.50f, 0.50f), note(62, 0, 1, 1, 4, 0.52f, 0.50f), note(64, 0, 1, 1, 4, 0.48f, 0.50f)});
  // The point is 0.005 from the second note and 0.015 from the first, which is outside the radius.
  EXPECT_EQ(passage_note_at(p, 0.515f, 0.5f, 0.01f), &p.notes[1]);
  EXPECT_EQ(passage_note_at(p, 0.50f, 0.5f, 0.03f), &p.notes[0]);
  // 0.25, 0.5 and 0.75 are exact in binary, so both distances are truly equal and the tie is real.
  const AuditionPassage pair = readable({note(60, 0, 1, 1, 4, 0.25f, 0.5f), note(62, 0, 1, 1, 4, 0.75f, 0.5f)});
  EXPECT_EQ(passage_note_at(pair, 0.5f, 0.5f, 0.3f), &pair.notes[0]) << "of two at equal distance the earlier";
  EXPECT_EQ(passage_note_at(p, 0.6f, 0.5f, 0.01f), nullptr);
  EXPECT_EQ(passage_note_at(p, std::numeric_limits<float>::infinity(), 0.5f, 1.0f), nullptr);
  // The point still lies right on a note, so only the readable flag can cause the null result.
  p.readable = false;
  EXPECT_EQ(passage_note_at(p, 0.5f, 0.5f, 0.01f), nullptr);
}

}  // namespace
}  // namespace tolvarine::core::audition
