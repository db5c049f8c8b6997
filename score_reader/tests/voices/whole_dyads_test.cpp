#include "voices/whole_dyads.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tolvarine::score_reader {
namespace {

struct Note {
  std::uint8_t midi;
  Frac onset;
  Frac dur;
  std::uint8_t voice = 0;
};

MeasureMusic music(Frac length, const std::vector<Note>& notes) {
  MeasureMusic m;
  m.length = length;
  for (const Note& n : notes) m.notes.push_back({n.midi, n.onset, n.dur, n.voice});
  return m;
}

Measure measure(MeasureMusic m) {
  Measure out;
  out.music = std::move(m);
  return out;
}

constexpr Frac kWhole{1, 1}, kHalf{1, 2};

// Two voices in halves, the upper one from 71 to 72 and the lower from 59
// to 60 unless told.
MeasureMusic two_voices(std::uint8_t upper_first = 71, std::uint8_t lower_first = 59) {
  return music(
      kWhole,
      {{upper_first, {0, 1}, kHalf, 0}, {72, kHalf, kHalf, 0}, {lower_first, {0, 1}, kHalf, 1}, {60, kHalf, kHalf, 1}});
}

MeasureMusic one_voice() { return music(kWhole, {{65, {0, 1}, kHalf}, {67, kHalf, kHalf}}); }

MeasureMusic dyad(std::uint8_t lower, std::uint8_t upper, Frac dur = kWhole) {
  return music(dur, {{lower, {0, 1}, dur}, {upper, {0, 1}, dur}});
}

// The voices of the dyad's lower and upper note after the pass over the
// bars around it.
std::pair<int, int> voices_after(std::vector<Measure> bars, std::size_t at, const MeasureMusic* before = nullptr) {
  split_whole_dyads(bars, before);
  const MeasureMusic& m = *bars[at].music;
  return {m.notes[0].voice, m.notes[1].voice};
}

TEST(WholeDyads, ANoteOfEachVoiceWhereTheVoicesAroundLeadToTheirHeads) {
  const std::pair<int, int> split{1, 0}, chord{0, 0};
  struct Case {
    const char* what;
    std::vector<Measure> bars;
    std::size_t at;
    std::pair<int, int> want;
  };
  MeasureMusic held = dyad(57, 74);
  held.held.push_back(held.notes[0]);
  held.notes.erase(held.notes.begin());
  held.notes.push_back({55, {0, 1}, kWhole, 0});
  const Case cases[] = {
      {"after two voices", {measure(two_voices()), measure(dyad(57, 74))}, 1, split},
      {"before two voices", {measure(dyad(57, 74)), measure(two_voices())}, 0, split},
      {"a dotted whole", {measure(two_voices()), measure(dyad(57, 74, {3, 2}))}, 1, split},
      {"both heads nearer the upper voice", {measure(two_voices()), measure(dyad(69, 74))}, 1, chord},
      {"between bars of one voice", {measure(one_voice()), measure(dyad(57, 74)), measure(one_voice())}, 1, chord},
      {"the voices around disagree",
       {measure(two_voices()), measure(dyad(57, 74)), measure(two_voices(56, 75))},
       1,
       chord},
      {"one voice before, two after", {measure(one_voice()), measure(dyad(57, 74)), measure(two_voices())}, 1, split},
      {"voices that meet before, two that lead after",
       {measure(music(kWhole, {{67, {0, 1}, kWhole, 0}, {67, {0, 1}, kWhole, 1}})), measure(dyad(64, 70)),
        measure(two_voices())},
       1,
       split},
      {"the upper head as near both voices, the lower nearer its own",
       {measure(two_voices()), measure(dyad(57, 66))},
       1,
       split},
      {"halves, whose stems tell their voice", {measure(two_voices()), measure(dyad(57, 74, kHalf))}, 1, chord},
  };
  for (const Case& c : cases) EXPECT_EQ(voices_after(c.bars, c.at), c.want) << c.what;

  // The bar before the first is the staff's last of the system before.
  const MeasureMusic before = two_voices();
  EXPECT_EQ(voices_after({measure(dyad(57, 74))}, 0, &before), split);
  EXPECT_EQ(voices_after({measure(dyad(57, 74))}, 0), chord);

  // The last bar of a staff, once the next system's first bar is read: the
  // bar before it has its say too.
  std::vector<Measure> last = {measure(one_voice()), measure(dyad(57, 74))};
  split_last_whole_dyad(last, two_voices());
  EXPECT_EQ(last[1].music->notes[0].voice, 1);
  std::vector<Measure> against = {measure(two_voices(56, 75)), measure(dyad(57, 74))};
  split_last_whole_dyad(against, two_voices(56, 75));
  EXPECT_EQ(against[1].music->notes[0].voice, 0);

  // A dyad tied into the bar, or a dyad next to it, is left as read.
  std::vector<Measure> bars = {measure(two_voices()), measure(dyad(57, 74)), measure(dyad(55, 76))};
  split_whole_dyads(bars, nullptr);
  EXPECT_EQ(bars[1].music->notes[0].voice, 1);
  EXPECT_EQ(bars[2].music->notes[0].voice, 0) << "a dyad's neighbour taken as read, not as split";
  std::vector<Measure> tied = {measure(two_voices()), measure(held)};
  split_whole_dyads(tied, nullptr);
  EXPECT_EQ(tied[1].music->notes[0].voice, 0);
  EXPECT_EQ(tied[1].music->held[0].voice, 0);
}

}  // namespace
}  // namespace tolvarine::score_reader
