// What a text above a system is.

#include "tolvarine/core/score_map/detection/markings.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

// Runs a table of texts through classify_marking, whose answer rests on the wording, the size
// against the median and the frame. Several rows differ from another in one input only, which ties
// the change of kind to that input.
TEST(ClassifyMarking, Kinds) {
  constexpr float kMedian = 10;
  constexpr float kLarge = 14;  // 1.4 times the median
  // Blank text has no kind at all, even when framed; that is a different result from
  // MarkingKind::other.
  const auto none = std::optional<MarkingKind>{};
  struct Case {
    const char* text;
    float size;
    // Zero is a legal median: "A" at size 10 then stays other instead of counting as large, and
    // "7" is still a measure number.
    float median;
    bool framed;
    std::optional<MarkingKind> kind;
  };
  // An unframed "23" is a measure number at size 10 but a rehearsal mark at 14, while a framed
  // "12" is a rehearsal mark already at 10.
  const Case cases[] = {
      {"Allegro moderato", 10, kMedian, false, MarkingKind::tempo},
      {"a tempo", 10, kMedian, false, MarkingKind::tempo},
      {"rit.", 10, kMedian, false, MarkingKind::tempo},
      {"poco rit", 10, kMedian, false, MarkingKind::tempo},
      {"Rall.", 10, kMedian, false, MarkingKind::tempo},
      {"Più mosso", 10, kMedian, false, MarkingKind::tempo},
      {"PIÙ MOSSO", 10, kMedian, false, MarkingKind::tempo},
      {"♩ = 96", 10, kMedian, false, MarkingKind::tempo},
      {"= 120", 10, kMedian, true, MarkingKind::tempo},
      {"=1", 10, kMedian, false, MarkingKind::other},
      {"con moto", 10, kMedian, false, MarkingKind::tempo},
      {"Ritornello", 10, kMedian, false, MarkingKind::other},
      {"Spirito", 10, kMedian, false, MarkingKind::other},
      {"Molto allegro", 10, kMedian, false, MarkingKind::tempo},
      {"B", 10, kMedian, true, MarkingKind::rehearsal},
      {"12", 10, kMedian, true, MarkingKind::rehearsal},
      {"Coda", 10, kMedian, true, MarkingKind::rehearsal},
      {"Trio I", 10, kMedian, true, MarkingKind::other},
      {"23", 10, kMedian, false, MarkingKind::measure_number},
      {"23", kLarge, kMedian, false, MarkingKind::rehearsal},
      {"A", kLarge, kMedian, false, MarkingKind::rehearsal},
      {"B2", kLarge, kMedian, false, MarkingKind::rehearsal},
      {"Ä", kLarge, kMedian, false, MarkingKind::rehearsal},
      {"a", kLarge, kMedian, false, MarkingKind::other},
      {"B-", kLarge, kMedian, false, MarkingKind::other},
      {"ABCD", kLarge, kMedian, false, MarkingKind::other},
      {"A", 10, kMedian, false, MarkingKind::other},
      {"A", 10, 0, false, MarkingKind::other},
      {"7", 10, 0, false, MarkingKind::measure_number},
      {"  17 ", 10, kMedian, false, MarkingKind::measure_number},
      {"   ", 10, kMedian, false, none},
      {"", 10, kMedian, true, none},
  };
  // A failing row does not stop the rest. The message leaves out median and frame, so the two "A"
  // rows at size 10 read alike.
  for (const Case& c : cases)
    EXPECT_EQ(classify_marking(c.text, c.size, c.median, c.framed), c.kind) << c.text << " size " << c.size;
}

}  // namespace
}  // namespace tolvarine::core
