// Whether written steps still spell a bar's pitches: within two semitones of
// the step's natural pitch class in any octave from 0 to 10, the step's own
// octave not looked at.
#include <gtest/gtest.h>

#include "tablature/written_steps.hpp"

namespace tolvarine::score_reader {
namespace {

TEST(StepsAgree, PitchAgainstStep) {
  const struct {
    int midi;
    std::int32_t step;
    bool agree;
  } cases[] = {
      {60, 28, true},                                    // C4 on middle C
      {62, 28, true},                                    // two above
      {58, 28, true},                                    // two below
      {63, 28, false},                                   // three above
      {48, 35, true},                                    // another octave of the letter
      {59, -1, true},                                    // a step below 0 is a B
      {0, 0, true},    {122, 0, true}, {123, 0, false},  // octave 10 at the most
      {1, 6, false},                                     // ten below B natural: no octave below 0 is counted
  };
  for (const auto& c : cases) {
    const std::vector<NoteEvent> notes{{static_cast<std::uint8_t>(c.midi), {0, 1}, {1, 4}, 0}};
    EXPECT_EQ(steps_agree(notes, {c.step}), c.agree) << c.midi << " on " << c.step;
  }
  EXPECT_TRUE(steps_agree({}, {}));
  EXPECT_FALSE(steps_agree({{60, {0, 1}, {1, 4}, 0}}, {}));
}

}  // namespace
}  // namespace tolvarine::score_reader
