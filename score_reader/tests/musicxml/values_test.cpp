/*
 * Checks the arithmetic between lengths, as fractions of a whole note, and written note values,
 * along with the naming, beaming, spelling and key helpers. A value is a type, an optional tuplet
 * ratio and a number of dots. value_for_length looks for one value, split_length for a run of
 * plain ones, and split_span for values that also suit the place where they start. What cannot be
 * written exactly gives nullopt.
 */
#include "tolvarine/score_reader/musicxml/values.hpp"

#include <gtest/gtest.h>

#include "tolvarine/score_reader/keys/key_alters.hpp"

namespace tolvarine::score_reader::musicxml {
namespace {

// Three notes in the time of two: the value's length is multiplied by the second number over the
// first, here 2/3.
constexpr TupletRatio triplet{3, 2};
constexpr TupletRatio quintuplet{5, 4};

NoteValue plain(std::uint64_t type, std::uint8_t dots = 0) { return {type, std::nullopt, dots}; }
NoteValue tuplet(std::uint64_t type, TupletRatio r) { return {type, r, 0}; }

TEST(NoteValues, DurationOfEveryShape) {
  struct Case {
    NoteValue value;
    Frac length;
  };
  // Two dots make 7/4 of the plain length, so a breve of 2/1 becomes 7/2. A quintuplet 128th is
  // 1/128 times 4/5, or 1/160.
  const Case cases[] = {
      {plain(0, 2), {7, 2}},
      {plain(3, 1), {3, 8}},
      {plain(1), {1, 1}},
      {tuplet(4, triplet), {1, 12}},
      {tuplet(5, quintuplet), {1, 20}},
      {tuplet(8, quintuplet), {1, 160}},
      {plain(8, 2), {7, 512}},
      {tuplet(2, triplet), {1, 3}},
  };
  // The unary plus widens the uint8_t dot count, which a stream would otherwise print as a
  // character.
  for (const Case& c : cases) EXPECT_EQ(value_duration(c.value), c.length) << c.value.type << " " << +c.value.dots;
}

TEST(NoteValues, TypeNamesAndDivisions) {
  EXPECT_EQ(note_type_name(0), "breve");
  EXPECT_EQ(note_type_name(5), "16th");
  EXPECT_EQ(note_type_name(8), "128th");
  // Type numbers do not follow length all the way: they halve from the breve at 0 to the 128th at
  // 8, then comes the longa, and the 256th to 1024th follow it. Comparing two types by number is
  // therefore no test of which is longer.
  EXPECT_EQ(note_type_name(LONGA), "long");
  EXPECT_EQ(note_type_name(LONGA + 3), "1024th");
  struct Case {
    Frac length;
    std::uint32_t divisions;
    std::uint64_t duration;
  };
  // Divisions are counted per quarter, so the result is length times 4 times divisions: 3/8 at 2
  // gives 3. A triplet eighth at 1 division would be a third of one and gives 0, and a zero
  // denominator also gives 0.
  const Case cases[] = {{{1, 4}, 480, 480}, {{1, 12}, 480, 160}, {{1, 12}, 1, 0},
                        {{3, 8}, 2, 3},     {{2, 1}, 1, 8},      {{1, 0}, 480, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(to_divisions(c.length, c.divisions), c.duration) << c.length.num << "/" << c.length.den;
}

TEST(NoteValues, BeamLevels) {
  EXPECT_EQ(beam_level(false, plain(4)), 0);  // a rest
  EXPECT_EQ(beam_level(true, std::nullopt), 0);
  EXPECT_EQ(beam_level(true, plain(3, 1)), 0);
  EXPECT_EQ(beam_level(true, plain(4, 1)), 1);
  // The level comes from the type alone; neither the tuplet ratio nor a dot adds or removes a
  // beam.
  EXPECT_EQ(beam_level(true, tuplet(5, triplet)), 2);
  EXPECT_EQ(beam_level(true, plain(8)), 5);
  // The longa sits between the 128th and the 256th in number, so it must be excluded, and the
  // types after it count one less: type 10 has 6 beams, not 7.
  EXPECT_EQ(beam_level(true, plain(LONGA)), 0);
  EXPECT_EQ(beam_level(true, plain(LONGA + 1)), 6);  // a 256th
  EXPECT_EQ(beam_level(true, plain(LONGA + 3)), 8);  // a 1024th
}

TEST(NoteValues, SpellPitch) {
  struct Case {
    std::int32_t step;
    std::uint8_t midi;
    std::optional<Spelling> spelling;
  };
  // The step modulo 7 gives the letter, with C as 0, and the MIDI number settles the octave: step
  // 0 with MIDI 0 is C-1, though step 28 with 60 is C4. The alteration is what remains, at most
  // two semitones either way. Step 27 is a B, so MIDI 60 is B3 raised by one; step 28 with 67
  // would need seven and has no spelling.
  const Case cases[] = {
      {28, 60, Spelling{0, 0, 4}},  {27, 60, Spelling{6, 1, 3}},  {29, 60, Spelling{1, -2, 4}},
      {30, 65, Spelling{2, 1, 4}},  {31, 64, Spelling{3, -1, 4}}, {28, 67, std::nullopt},
      {67, 127, Spelling{4, 0, 9}}, {0, 0, Spelling{0, 0, -1}},   {-1, 59, Spelling{6, 0, 3}},
      {0, 3, std::nullopt},  // D#-1 is not a C of any octave
  };
  for (const Case& c : cases) EXPECT_EQ(spell_pitch(c.step, c.midi), c.spelling) << c.step << " " << +c.midi;
}

TEST(NoteValues, AllSpellableNeedsParallelLists) {
  const std::vector<NoteEvent> notes = {{60, {0, 1}, {1, 4}, 0}, {64, {1, 4}, {1, 4}, 0}};
  EXPECT_TRUE(all_spellable(notes, std::vector<std::int32_t>{28, 30}));
  EXPECT_FALSE(all_spellable(notes, std::vector<std::int32_t>{28}));
  // MIDI 64 on step 28 would be a C raised four semitones, so one bad pair fails the whole list.
  EXPECT_FALSE(all_spellable(notes, std::vector<std::int32_t>{28, 28}));
}

TEST(NoteValues, AccidentalsAndKeys) {
  EXPECT_EQ(accidental_name(-2), "flat-flat");
  EXPECT_EQ(accidental_name(2), "double-sharp");
  // An alteration outside the double accidentals falls back to "natural".
  EXPECT_EQ(accidental_name(3), "natural");
  // The seven entries run from C to B, so two sharps mark index 3 (F) and index 0 (C).
  EXPECT_EQ(key_alterations(2), (KeyAlterations{1, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(key_alterations(-3), (KeyAlterations{0, 0, -1, 0, 0, -1, -1}));
  // Counts beyond seven are held at seven, in either direction.
  EXPECT_EQ(key_alterations(9), (KeyAlterations{1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(key_alterations(-7), key_alterations(-12));
  EXPECT_EQ(fifths_from_alters(KeyAlterations{}), 0);
  EXPECT_EQ(fifths_from_alters(KeyAlterations{0, 0, 0, 1, 0, 0, 0}), 1);
  EXPECT_EQ(fifths_from_alters(KeyAlterations{0, 0, 0, 0, 0, 0, -1}), -1);
  // A sharp beside a flat, or a doubled alteration, matches no key signature and gives nullopt.
  EXPECT_EQ(fifths_from_alters(KeyAlterations{0, 0, 0, 1, 0, 0, -1}), std::nullopt);
  EXPECT_EQ(fifths_from_alters(KeyAlterations{0, 0, 0, 2, 0, 0, 0}), std::nullopt);
  // The way back holds only within seven fifths; 9 would come back as 7.
  for (std::int32_t f = -7; f <= 7; ++f) EXPECT_EQ(fifths_from_alters(key_alterations(f)), f);
}

TEST(NoteValues, ValueForLength) {
  struct Case {
    Frac length;
    std::optional<NoteValue> value;
  };
  // The length must be in lowest terms: 2/8 is refused although 1/4 is a quarter. Ratios are
  // undone by multiplying, so 1/7 under 7:4 is a quarter, as 1/4 times 4/7 is 1/7.
  const Case cases[] = {
      {{1, 6}, tuplet(3, triplet)},
      {{3, 8}, plain(3, 1)},
      {{1, 5}, tuplet(3, quintuplet)},
      {{0, 1}, std::nullopt},
      {{2, 8}, std::nullopt},
      {{7, 2}, plain(0, 2)},
      {{1, 17}, std::nullopt},
      {{1, 12}, tuplet(4, triplet)},
      // The longa, and the rarer ratios: undotted values alone, so that a
      // length a tie writes plainly (5/8) is never a dotted 6:5 half.
      {{4, 1}, plain(LONGA)},
      {{6, 1}, plain(LONGA, 1)},
      {{7, 1}, plain(LONGA, 2)},
      {{8, 3}, tuplet(LONGA, triplet)},
      {{1, 7}, tuplet(3, {7, 4})},
      {{1, 36}, tuplet(6, {9, 8})},
      {{3, 56}, tuplet(5, {7, 6})},
      {{1, 3}, tuplet(2, triplet)},
      {{5, 8}, std::nullopt},
      {{3, 40}, tuplet(5, {5, 6})},
      {{1, 18}, tuplet(5, {9, 8})},
      // Three dots where no value of fewer writes the length, never four.
      {{15, 32}, plain(3, 3)},
      {{15, 128}, plain(5, 3)},
      {{31, 64}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(value_for_length(c.length), c.value) << c.length.num << "/" << c.length.den;
  // Here the caller fixes the ratio, and only the type and dots are searched for.
  EXPECT_EQ(tuplet_value_for_length({1, 5}, quintuplet), tuplet(3, quintuplet));
  // A quarter's length under 3:2 is a dotted quarter triplet, never the plain quarter.
  EXPECT_EQ(tuplet_value_for_length({1, 4}, triplet), (NoteValue{3, triplet, 1}));
  EXPECT_EQ(tuplet_value_for_length({1, 5}, triplet), std::nullopt);
  EXPECT_EQ(tuplet_value_for_length({1, 7}, TupletRatio{7, 4}), tuplet(3, {7, 4}));
  // By arithmetic 1/17 would be a 16th under 17:16, but that ratio gets no value.
  EXPECT_EQ(tuplet_value_for_length({1, 17}, TupletRatio{17, 16}), std::nullopt);
}

TEST(NoteValues, SplitLength) {
  using Values = std::vector<NoteValue>;
  struct Case {
    Frac length;
    std::optional<Values> pieces;
  };
  // The longest plain value that fits comes first: 5/8 is a half and an eighth. Pieces start from
  // the breve, not the longa, so 4/1 is 7/2 plus 1/2. At most eight pieces are allowed, which
  // makes 28/1, eight times 7/2, the longest length shown to split. Zero gives an empty list, not
  // nullopt.
  const Case cases[] = {
      {{5, 8}, Values{plain(2), plain(4)}},
      {{7, 16}, Values{plain(3, 2)}},
      {{7, 4}, Values{plain(1, 2)}},
      {{5, 4}, Values{plain(1), plain(3)}},
      {{2, 1}, Values{plain(0)}},
      {{1, 128}, Values{plain(8)}},
      {{0, 1}, Values{}},
      {{1, 12}, std::nullopt},
      {{3, 256}, Values{plain(8, 1)}},  // a dotted 128th
      {{1, 256}, Values{plain(10)}},
      {{3, 1024}, Values{plain(11, 1)}},  // a dotted 512th
      {{1, 2048}, std::nullopt},
      {{4, 1}, Values{plain(0, 2), plain(2)}},
      {{28, 1}, Values(8, plain(0, 2))},
      {{57, 2}, std::nullopt},  // eight double-dotted breves and a half: one piece too many
  };
  for (const Case& c : cases) EXPECT_EQ(split_length(c.length), c.pieces) << c.length.num << "/" << c.length.den;
}

TEST(NoteValues, SplitSpan) {
  using Pieces = std::vector<PlacedValue>;
  struct Case {
    Frac start, end;
    std::optional<Pieces> pieces;
  };
  // Each piece is undotted and starts on a multiple of its own length, so 1/8 to 1/2 needs an
  // eighth to reach the quarter at 1/4, and 3/4 from the start is a half and a quarter, not a
  // dotted half. Triplets follow the same grid: 1/12 to 1/3 breaks at 1/6. An end at or before the
  // start gives no pieces.
  const Case cases[] = {
      {{1, 4}, {1, 4}, Pieces{}},
      {{1, 2}, {1, 4}, Pieces{}},
      {{0, 1}, {3, 4}, Pieces{{{0, 1}, plain(2)}, {{1, 2}, plain(3)}}},
      {{1, 8}, {1, 2}, Pieces{{{1, 8}, plain(4)}, {{1, 4}, plain(3)}}},
      {{0, 1}, {1, 2}, Pieces{{{0, 1}, plain(2)}}},
      {{0, 1}, {1, 3}, Pieces{{{0, 1}, tuplet(2, triplet)}}},
      {{1, 12}, {1, 3}, Pieces{{{1, 12}, tuplet(4, triplet)}, {{1, 6}, tuplet(3, triplet)}}},
      {{0, 1}, {1, 5}, Pieces{{{0, 1}, tuplet(3, quintuplet)}}},
  };
  for (const Case& c : cases) {
    const auto got = split_span(c.start, c.end);
    EXPECT_EQ(got, c.pieces) << c.start.num << "/" << c.start.den << " to " << c.end.num << "/" << c.end.den;
    // Empty results skip the walk, since for the reversed span 1/2 to 1/4 it would stop at 1/2 and
    // never meet the end.
    if (got && !got->empty()) {  // the pieces cover the span end to end
      Frac at = c.start;
      for (const PlacedValue& p : *got) {
        EXPECT_EQ(p.onset, at);
        at = frac_ops::add(at, value_duration(p.value));
      }
      EXPECT_EQ(at, c.end);
    }
  }
}

TEST(NoteValues, FitsAlignedAndPicks) {
  EXPECT_TRUE(fits_aligned({1, 4}, {1, 2}, plain(3)));
  EXPECT_FALSE(fits_aligned({1, 8}, {1, 2}, plain(3)));     // a quarter does not start on an eighth
  EXPECT_FALSE(fits_aligned({0, 1}, {1, 2}, plain(3, 1)));  // dotted
  EXPECT_FALSE(fits_aligned({0, 1}, {1, 8}, plain(3)));     // too long
  // No plain value has 1/12 as a multiple of its length, so the plain picker finds nothing there,
  // while pick_plain_first falls back to a tuplet.
  EXPECT_EQ(pick_plain({1, 12}, {1, 3}), std::nullopt);
  EXPECT_EQ(pick_tuplet_first({0, 1}, {1, 2}), tuplet(2, triplet));  // a whole under 3:2 (2/3) is too long
  EXPECT_EQ(pick_plain_first({1, 12}, {1, 3}), tuplet(4, triplet));
  // Halved lengths never add up to exactly 1/3, so with plain values alone the whole fill fails
  // instead of returning a partial list.
  EXPECT_EQ(fill_span({0, 1}, {1, 3}, pick_plain), std::nullopt);
}

}  // namespace
}  // namespace tolvarine::score_reader::musicxml
