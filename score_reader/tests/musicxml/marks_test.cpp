/*
 * Checks that candidate readings of a mark yield a result only when they are unanimous, first for
 * dynamics as plain strings and then for chords as structures. agreed_mark settles one position
 * and returns it paired with the reading; agreed_marks does so for a list of positions and leaves
 * out those in dispute.
 */
#include <gtest/gtest.h>

#include "tolvarine/score_reader/musicxml/dynamics.hpp"
#include "tolvarine/score_reader/musicxml/harmony.hpp"

namespace tolvarine::score_reader::musicxml {
namespace {

using Texts = std::vector<std::string>;

TEST(AgreedMarks, DynamicsAgreeOnlyWhenAllCandidatesAreEqual) {
  struct Case {
    Texts candidates;
    std::optional<std::string> agreed;
  };
  // A majority is not enough: "f", "p", "f" gives nothing, and neither does an empty list.
  const Case cases[] = {
      {{"p"}, "p"},
      {{"p", "p"}, "p"},
      {{"p", "mp"}, std::nullopt},
      {{"f", "f", "f"}, "f"},
      {{"f", "p", "f"}, std::nullopt},
      {{"f", "f", "p", "p"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto got = agreed_mark(7, c.candidates);
    EXPECT_EQ(got ? std::optional<std::string>(got->second) : std::nullopt, c.agreed);
    if (got) {
      EXPECT_EQ(got->first, 7u);
    }
  }
  // Positions go in as 3, 1, 0 and come out ascending; 1 is dropped because "p" and "pp" differ.
  const DynamicCandidates bar = {{3, {"mf"}}, {1, {"p", "pp"}}, {0, {"sfz", "sfz"}}};
  const std::vector<std::pair<std::uint64_t, std::string>> expected = {{0, "sfz"}, {3, "mf"}};
  EXPECT_EQ(agreed_marks(bar), expected);
}

TEST(AgreedMarks, ChordsCompareEveryField) {
  ChordRead c7;
  c7.root = {U'C', 0};
  c7.kind = SharedText::literal("dominant");
  c7.text = "7";
  c7.degrees = {{9, 0, DegreeKind::Add}};
  // Each variant changes one field of c7, so a comparison that skipped that field would fail here.
  ChordRead sharp_nine = c7;
  sharp_nine.degrees[0].alter = 1;
  ChordRead over_e = c7;
  over_e.bass = Pitch{U'E', 0};
  ChordRead d7 = c7;
  d7.root.step = U'D';

  EXPECT_EQ(agreed_mark(0, std::vector<ChordRead>{c7, c7})->second, c7);
  EXPECT_FALSE(agreed_mark(0, std::vector<ChordRead>{c7, sharp_nine}));  // only a degree's alteration differs
  EXPECT_FALSE(agreed_mark(0, std::vector<ChordRead>{c7, over_e}));
  EXPECT_FALSE(agreed_mark(0, std::vector<ChordRead>{d7, c7, d7}));
  const auto agreed = agreed_marks(ChordCandidates{{2, {over_e, over_e}}, {5, {c7, d7}}});
  ASSERT_EQ(agreed.size(), 1u);
  EXPECT_EQ(agreed[0].first, 2u);
  EXPECT_EQ(agreed[0].second, over_e);
}

}  // namespace
}  // namespace tolvarine::score_reader::musicxml
