// The written key of transposing parts: a name's transposition checked
// against the key the part is written in and the concert key.

#include "export_parts/written_key/written_key.hpp"

#include <gtest/gtest.h>

namespace tolvarine::score_reader {
namespace {

using musicxml::NameTransposition;

TEST(WrittenKey, TheNameIsConfirmedByTheKeyDistance) {
  // The arguments are steps, semitones and octaves from written to sounding pitch: a B-flat
  // clarinet sounds one step or two semitones lower, a horn in F four steps or seven semitones.
  const NameTransposition clarinet = NameTransposition::known(-1, -2, 0);
  const NameTransposition horn = NameTransposition::known(-4, -7, 0);
  const NameTransposition octave = NameTransposition::known(0, 0, -1);
  struct Case {
    const char* what;
    NameTransposition name;
    std::optional<std::int32_t> key, concert;
    NameTransposition settled;
  };
  // Keys count fifths, sharps positive. A B-flat clarinet is written two fifths sharper than
  // concert, and G against F major gives 1 - (-1) = 2, which confirms the name; a horn in F needs
  // 1, as in -6 - (-7). A difference of 0 means concert pitch for -1 against -1, but 0 against 0
  // leaves the question open. A difference of 1 fits neither reading of the clarinet.
  const Case cases[] = {
      {"B-flat clarinet in G under F major", clarinet, 1, -1, clarinet},
      {"clarinet printed at concert pitch", clarinet, -1, -1, NameTransposition::concert()},
      {"C major cannot tell", clarinet, 0, 0, NameTransposition::unresolved()},
      {"clarinet a fifth off", clarinet, 0, -1, NameTransposition::unresolved()},
      {"horn in F a fifth sharper", horn, 2, 1, horn},
      {"horn with a negative difference", horn, -6, -7, horn},
      {"octave only", octave, 0, 0, NameTransposition::unresolved()},
      {"no key of its own", clarinet, std::nullopt, -1, NameTransposition::unresolved()},
      {"no concert key", clarinet, 1, std::nullopt, NameTransposition::unresolved()},
      {"concert stays", NameTransposition::concert(), 3, -1, NameTransposition::concert()},
      {"unresolved stays", NameTransposition::unresolved(), 1, -1, NameTransposition::unresolved()},
  };
  for (const Case& c : cases) {
    // The function takes whole lists in which a name and its key share an index, so each case is
    // passed as a list of one part.
    const NameTransposition names[] = {c.name};
    const std::optional<std::int32_t> keys[] = {c.key};
    EXPECT_EQ(settle_part_transposition(names, keys, c.concert), std::vector<NameTransposition>{c.settled}) << c.what;
  }
}

TEST(WrittenKey, TheConcertKeyIsTheKeyMostConcertPartsShare) {
  const NameTransposition concert = NameTransposition::concert();
  const NameTransposition clarinet = NameTransposition::known(-1, -2, 0);
  const NameTransposition octave = NameTransposition::known(0, 0, -1);
  using Keys = std::vector<std::optional<std::int32_t>>;
  struct Case {
    std::vector<NameTransposition> names;
    Keys keys;
    std::optional<std::int32_t> concert_key;
  };
  // An octave shift leaves the key signature alone, so in the third case the octave part's 3
  // counts while the clarinet's 1 is passed over. In the last case 4 and 1 occur once each, and
  // the tie goes to 1 because it first appears later; the missing key adds no vote.
  const Case cases[] = {
      {{concert, concert, concert, concert}, {0, 2, 0, 2}, 2},  // equal counts: the later first wins
      {{concert, concert, concert}, {-1, -1, 2}, -1},           // the most frequent
      {{clarinet, octave, concert}, {1, 3, std::nullopt}, 3},   // transposing parts do not count
      {{clarinet, concert}, {1, std::nullopt}, std::nullopt},   // no part to count
      {{concert, concert, concert}, {4, 1, std::nullopt}, 1},   // the parts beyond the keys are not read
  };
  for (const Case& c : cases) EXPECT_EQ(concert_key_of_parts(c.names, c.keys), c.concert_key);
}

TEST(WrittenKey, APartsKeyIsItsFirstKeySignature) {
  ExportPart part;
  EXPECT_EQ(first_key_of_part(part), std::nullopt);
  part.measures.resize(3);
  // Measures without a key signature give the same empty result as a part without measures.
  EXPECT_EQ(first_key_of_part(part), std::nullopt);
  // The flag marks the signature as present. Measure 0 has none and is skipped, and the later 2
  // does not replace the -3.
  part.measures[1].key = {true, -3};
  part.measures[2].key = {true, 2};
  EXPECT_EQ(first_key_of_part(part), -3);
  part.name = "Flute";
  const ExportPart parts[] = {part, ExportPart{}};
  // An empty part name becomes an absent text, not an empty string.
  EXPECT_EQ(part_name_texts(parts), (std::vector<std::optional<std::string>>{"Flute", std::nullopt}));
  // State 1 goes with a known transposition and its three numbers, state 2 with an unresolved one.
  EXPECT_EQ(as_part_transposition(NameTransposition::known(-1, -2, 0)), (PartTransposition{1, -1, -2, 0}));
  EXPECT_EQ(as_part_transposition(NameTransposition::unresolved()).state, 2);
}

}  // namespace
}  // namespace tolvarine::score_reader
