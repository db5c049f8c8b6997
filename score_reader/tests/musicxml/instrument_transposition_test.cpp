/*
 * Runs instrument names through instrument_transposition and compares each result with a table of
 * expected transpositions. Two further tables pin the text steps by themselves: name_words, which
 * cuts a name into normalised words, and parse_key_name, which turns a key word into a pitch
 * class. A name can end in a known shift, in concert pitch, or unresolved when it leaves the key
 * or the instrument open.
 */
#include "tolvarine/score_reader/musicxml/transpose.hpp"

#include <gtest/gtest.h>

namespace tolvarine::score_reader::musicxml {
namespace {

constexpr NameTransposition kConcert{};
// Differs from kConcert although both shifts are zero: the tag records that the name gives no
// answer, so a bare "Clarinet" must not pass for an instrument at concert pitch.
constexpr NameTransposition kUnresolved{NameTransposition::Tag::Unresolved, 0, 0, 0};
// Arguments are diatonic steps, semitones and octaves, from written to sounding pitch. A clarinet
// in B flat sounds one step and two semitones lower, so it is (-1, -2, 0); the bass clarinet adds
// an octave down as -1 in the last place. The casts are needed because braces reject narrowing
// from int.
constexpr NameTransposition known(int d, int c, int o) {
  return {NameTransposition::Tag::Known, static_cast<std::int8_t>(d), static_cast<std::int8_t>(c),
          static_cast<std::int8_t>(o)};
}

TEST(InstrumentTransposition, NamesGiveTheirTranspositions) {
  struct Case {
    const char* name;
    NameTransposition expected;
  };
  // Neighbouring rows differ in one word to fix which word decides: "Double Bass" sounds an octave
  // down, while "Bass" and "Double Bass Trombone" stay at concert pitch.
  const Case cases[] = {
      {"Clarinet in B\u266D", known(-1, -2, 0)},
      {"Clarinetto in Si\u266D", known(-1, -2, 0)},
      {"Klarinette in B", known(-1, -2, 0)},
      {"B\u266D Clarinet", known(-1, -2, 0)},
      {"Clarinet in B flat", known(-1, -2, 0)},
      {"Clarinet in B", kUnresolved},  // a lone b is B flat only in German
      {"Clarinet", kUnresolved},
      {"Clarinet in C", kConcert},
      {"Bass Clarinet in B\u266D", known(-1, -2, -1)},
      {"Bass Clarinet in A", known(-1, -2, -1)},
      {"B. Cl.", known(-1, -2, -1)},
      {"Horn in F", known(-4, -7, 0)},
      {"Corno in Fa", known(-4, -7, 0)},
      {"Cor en fa", known(-4, -7, 0)},
      {"Horn 1 in F", known(-4, -7, 0)},
      {"Horn in E\u266D", known(-5, -9, 0)},
      {"Horn in C", kUnresolved},
      {"Horn in B\u266D", kUnresolved},
      {"Horn in", kUnresolved},
      {"Trumpet in D", known(1, 2, 0)},
      {"Piccolo Trumpet in A", kUnresolved},
      {"Trumpet 2", kUnresolved},
      {"Alto Saxophone", known(-5, -9, 0)},
      {"A. Sax.", known(-5, -9, 0)},
      {"Tenor Sax.", known(-1, -2, -1)},
      {"Baritone Saxophone", known(-5, -9, -1)},
      {"Saxophone", kUnresolved},
      {"English Horn", known(-4, -7, 0)},
      {"Cor anglais", known(-4, -7, 0)},
      {"Corno inglese", known(-4, -7, 0)},
      {"Englischhorn", known(-4, -7, 0)},
      {"E. Hn.", known(-4, -7, 0)},
      {"Double Bass", known(0, 0, -1)},
      {"Kontrabass", known(0, 0, -1)},
      {"Cb.", known(0, 0, -1)},
      {"Bass", kConcert},
      {"Double Bass Trombone", kConcert},
      {"Electric Bass", known(0, 0, -1)},
      {"Bass Guitar", known(0, 0, -1)},
      {"B. Gtr.", known(0, 0, -1)},
      {"E-Bass", known(0, 0, -1)},
      {"Contrabassoon", known(0, 0, -1)},
      {"Bassoon", kConcert},
      {"Piccolo", known(0, 0, 1)},
      {"Kleine Fl\u00F6te", known(0, 0, 1)},
      {"Glockenspiel", known(0, 0, 2)},
      {"Alto Flute", known(-3, -5, 0)},
      {"Flute", kConcert},
      {"Violin", kConcert},
      {"Piano", kConcert},
      {"", kConcert},
  };
  for (const Case& c : cases) EXPECT_EQ(instrument_transposition(c.name), c.expected) << c.name;
}

TEST(InstrumentTransposition, WordsDropNumberingAndSpellAccidentals) {
  // Part numbers vanish in three forms: a digit joined to a word, an ordinal and a Roman numeral.
  // "E-flat" folds into the single word "eb".
  EXPECT_EQ(name_words("Horn2 (in E-flat), 1st II"), (std::vector<std::string>{"horn", "in", "eb"}));
  EXPECT_EQ(name_words("Clarinet in B\u266F / v"), (std::vector<std::string>{"clarinet", "in", "b#", "v"}));
  struct Key {
    const char* word;
    bool german;
    std::optional<std::uint8_t> pc;
  };
  // Pitch classes count semitones above C and wrap at 12: "cb" is 0 - 1, giving 11, and "b#" is 11
  // + 1, giving 0. An unknown ending rejects the whole word, so "fx" does not fall back to F.
  const Key keys[] = {{"b", true, 10},
                      {"b", false, std::nullopt},
                      {"h", false, 11},
                      {"es", false, 3},
                      {"cb", false, 11},
                      {"b#", false, 0},
                      {"sib", false, 10},
                      {"f-sharp", false, 6},
                      {"x", false, std::nullopt},
                      {"fx", false, std::nullopt},
                      {"", false, std::nullopt}};
  for (const Key& k : keys) EXPECT_EQ(parse_key_name(k.word, k.german), k.pc) << k.word;
}

}  // namespace
}  // namespace tolvarine::score_reader::musicxml
