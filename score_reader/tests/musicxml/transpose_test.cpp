/*
 * Pins how a printed part name becomes a transposition. The tests go from whole names in several
 * languages down to the two smaller steps: cutting a name into normalised words, and reading one
 * word as the pitch class of a key. Throughout, a name whose key is absent or ambiguous must stay
 * unresolved instead of getting a guessed interval.
 */
#include "tolvarine/score_reader/musicxml/transpose.hpp"

#include <gtest/gtest.h>

namespace tolvarine::score_reader::musicxml {
namespace {

using T = NameTransposition;
// Concert means the part sounds as written, and is also the result for names of no transposing
// family, even the empty one. Unresolved means a transposing family was recognised but its key was
// not settled, so the two must not be merged.
const T concert = T::concert();
const T unresolved = T::unresolved();

TEST(InstrumentTransposition, PartNamesInSeveralLanguages) {
  struct Case {
    const char* name;
    T result;
  };
  // The three numbers are diatonic steps, semitones and whole octaves from written to sounding
  // pitch. Octaves are kept apart from the interval: a tenor saxophone sounds 14 semitones lower,
  // written as -1, -2 and -1 octave. The language of the instrument word decides what a lone B
  // means: "Klarinette in B" is B flat, while "Clarinet in B" stays unresolved. A bass clarinet
  // gets the same result whether its name says A, B flat or nothing.
  const Case cases[] = {
      // Clarinets
      {"Clarinet in B\u266D", T::known(-1, -2, 0)},
      {"Clarinetto in Si\u266D", T::known(-1, -2, 0)},
      {"Klarinette in B", T::known(-1, -2, 0)},
      {"B\u266D Clarinet", T::known(-1, -2, 0)},
      {"Clarinet in B flat", T::known(-1, -2, 0)},
      {"Clarinette en Si b", unresolved},  // the key word is "si" alone: B, a clarinet not built in B
      {"Clarinet in B-flat", T::known(-1, -2, 0)},
      {"Clarinet in A", T::known(-2, -3, 0)},
      {"Clarinet in E\u266D", T::known(2, 3, 0)},
      {"Clarinet in B", unresolved},
      {"Clarinet", unresolved},
      {"Clarinet in C", concert},
      {"Clarinet in", unresolved},
      {"Bass Clarinet in B\u266D", T::known(-1, -2, -1)},
      {"Bass Clarinet in A", T::known(-1, -2, -1)},
      {"B. Cl.", T::known(-1, -2, -1)},
      {"  b. cl", T::known(-1, -2, -1)},
      // Horns
      {"Horn in F", T::known(-4, -7, 0)},
      {"Corno in Fa", T::known(-4, -7, 0)},
      {"Cor en fa", T::known(-4, -7, 0)},
      {"Horn 1 in F", T::known(-4, -7, 0)},
      {"Hörner in F", T::known(-4, -7, 0)},
      {"Horn in E\u266D", T::known(-5, -9, 0)},
      {"Waldhorn in Es", T::known(-5, -9, 0)},
      {"Horn in C", unresolved},
      {"Horn in B\u266D", unresolved},
      {"Horn II", unresolved},
      // Trumpets and cornets
      {"Trumpet in D", T::known(1, 2, 0)},
      {"Trompete in B", T::known(-1, -2, 0)},
      {"Trumpet in C", concert},
      {"Piccolo Trumpet in A", unresolved},
      {"Trumpet 2", unresolved},
      {"Cornet in B\u266D", T::known(-1, -2, 0)},
      {"Cornet in F", unresolved},
      // Saxophones
      {"Alto Saxophone", T::known(-5, -9, 0)},
      {"A. Sax.", T::known(-5, -9, 0)},
      {"Tenor Sax.", T::known(-1, -2, -1)},
      {"Baritone Saxophone", T::known(-5, -9, -1)},
      {"Altsaxophon", concert},  // one word: not a saxophone word
      {"Saxophone", unresolved},
      {"Sopranino Sax", T::known(2, 3, 0)},
      // English horn and other single instruments
      {"English Horn", T::known(-4, -7, 0)},
      {"Cor anglais", T::known(-4, -7, 0)},
      {"Corno inglese", T::known(-4, -7, 0)},
      {"Englischhorn", T::known(-4, -7, 0)},
      {"E. Hn.", T::known(-4, -7, 0)},
      {"Basset Horn", T::known(-4, -7, 0)},
      {"Oboe d'amore", T::known(-2, -3, 0)},
      {"Double Bass", T::known(0, 0, -1)},
      {"Kontrabass", T::known(0, 0, -1)},
      {"Cb.", T::known(0, 0, -1)},
      {"Bass", concert},
      {"Double Bass Trombone", concert},
      {"Electric Bass", T::known(0, 0, -1)},
      {"Bass Guitar", T::known(0, 0, -1)},
      {"B. Gtr.", T::known(0, 0, -1)},
      {"E-Bass", T::known(0, 0, -1)},
      {"Contrabassoon", T::known(0, 0, -1)},
      {"Bassoon", concert},
      {"Piccolo", T::known(0, 0, 1)},
      {"Kleine Flöte", T::known(0, 0, 1)},
      {"Glockenspiel", T::known(0, 0, 2)},
      {"Alto Flute", T::known(-3, -5, 0)},
      {"Bass Flute", T::known(0, 0, -1)},
      {"Flute", concert},
      {"Flügelhorn", T::known(-1, -2, 0)},
      {"Soprano Recorder", T::known(0, 0, 1)},
      {"Guitar (Clarinet in B\u266D)", concert},  // a guitar word turns the family off
      {"Violin", concert},
      {"Piano", concert},
      {"", concert},
  };
  for (const Case& c : cases) EXPECT_EQ(instrument_transposition(c.name), c.result) << c.name;
}

TEST(InstrumentTransposition, NameWords) {
  using W = std::vector<std::string>;
  // Player numbers are dropped and the rest is lower-cased, so "Horn 1 in F" and "Horn in F" give
  // the same words.
  EXPECT_EQ(name_words("Horn 1 in F"), (W{"horn", "in", "f"}));
  // Ordinals go too, brackets only separate, and the flat sign becomes a plain b joined to its
  // letter.
  EXPECT_EQ(name_words("2nd Clarinet (B\u266D)"), (W{"clarinet", "bb"}));
  // The numerals II and IV are dropped here, but v and vi survive in the next case.
  EXPECT_EQ(name_words("Trumpet II/IV, 12"), (W{"trumpet"}));
  // A digit stuck to the end of a word is cut off, while a hyphen inside a word stays, which keeps
  // "e-bass" distinct from "bass".
  EXPECT_EQ(name_words("horn2 E-Bass v vi"), (W{"horn", "e-bass", "v", "vi"}));
  EXPECT_EQ(name_words("E-flat\u00A0Horn"), (W{"eb", "horn"}));  // no-break space splits
  // Unlike "E-flat", which folds into "eb", a separate "sharp" remains a word of its own.
  EXPECT_EQ(name_words("C sharp"), (W{"c", "sharp"}));
  EXPECT_EQ(name_words("Oboe d'amore"), (W{"oboe", "d'amore"}));
  EXPECT_EQ(name_words("KLARINETTE"), (W{"klarinette"}));
  EXPECT_TRUE(name_words(" . ,( ) / ").empty());
  EXPECT_TRUE(name_words("\xff\xfe").size() == 1);  // bad bytes are read, never past the end
}

TEST(InstrumentTransposition, KeyNames) {
  struct Case {
    const char* word;
    // Changes the reading of a lone "b" from no key to B flat. The other German names in the
    // table, such as "h", "es" and "fis", are read without it.
    bool german;
    std::optional<std::uint8_t> pitch_class;
  };
  // Pitch classes count semitones from C and wrap at 12: "cb" is 0 - 1, giving 11, and "b#" is 11
  // + 1, giving 0. One accidental is the limit, so "bbb" and "c##" are no keys.
  const Case cases[] = {
      {"b", true, 10},
      {"b", false, std::nullopt},
      {"h", false, 11},
      {"es", false, 3},
      {"as", false, 8},
      {"fis", false, 6},
      {"cb", false, 11},
      {"b#", false, 0},
      {"sib", false, 10},
      {"sol", false, 7},
      {"fa#", false, 6},
      {"bb", false, 10},
      {"e-flat", false, 3},
      {"fsharp", false, 6},
      {"x", false, std::nullopt},
      {"", false, std::nullopt},
      {"bbb", false, std::nullopt},
      {"do", false, 0},
      {"re", false, 2},
      {"c##", false, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_key_name(c.word, c.german), c.pitch_class) << c.word;
}

}  // namespace
}  // namespace tolvarine::score_reader::musicxml
