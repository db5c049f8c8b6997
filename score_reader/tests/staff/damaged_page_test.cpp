// A damaged page: NaN coordinates in symbols and strokes end every reading
// step without a crash or an endless loop.

#include <gtest/gtest.h>

#include <limits>

#include "engraved_page.hpp"
#include "staff/accidentals.hpp"
#include "staff/bar_lines.hpp"
#include "staff/clefs.hpp"
#include "staff/key_signatures.hpp"
#include "staff/stems.hpp"
#include "staff/time_signatures.hpp"

namespace tolvarine::score_reader {
namespace {

// Spoils a two-staff engraved page with NaN and runs the reading steps over it in order, each fed
// with what the earlier ones returned. Bar lines are found for both staves and joined first, then
// each staff goes through clefs, signatures, ornaments, keys and stems. Reaching the end is most
// of the test; the few checks ask only for a key and one attachment entry per symbol.
TEST(DamagedPage, NanCoordinatesEndEveryStep) {
  auto e = testing::engraved_page("ly_piano.pdf");
  ASSERT_EQ(e.staves.size(), 2u);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (auto& list : e.symbols)
    for (std::size_t i = 0; i < list.size(); i += 3) {
      // The damage varies with the index: symbol 0 loses all four values, 3 only x, 6 x and y, 9
      // only x, 12 all four again.
      list[i].x = nan;
      if (i % 2 == 0) list[i].y = nan;
      if (i % 4 == 0) list[i].width = nan, list[i].height = nan;
    }
  for (std::size_t i = 0; i < e.strokes.size(); i += 4) e.strokes[i].x = nan, e.strokes[i].bottom = nan;
  e.beams.push_back({nan, nan, nan, nan, nan});
  // Staff 0 keeps its space, so the steps run with both a real and a NaN unit of distance.
  e.staves[1].space = nan;
  std::vector<std::vector<float>> bars;
  for (std::size_t s = 0; s < e.staves.size(); ++s)
    bars.push_back(find_staff_bar_lines(s, e.staves, e.symbols, e.strokes, BarLineHint::WideHalfHeads));
  join_bar_lines_across_gaps(e.staves, e.symbols, e.strokes, bars);
  for (std::size_t s = 0; s < e.staves.size(); ++s) {
    const auto& symbols = e.symbols[s];
    const float space = e.staves[s].space;
    // One flag per symbol, shared by the clef and time signature steps.
    std::vector<std::uint8_t> claimed(symbols.size(), 0);
    const ClefReading clefs = read_clefs(symbols, e.staves[s], claimed);
    read_time_signatures(symbols, e.staves[s], clefs.typical_head_height, claimed);
    const float first = first_note_x(symbols);
    find_parenthesised_heads(symbols, space);
    const auto ornaments = read_ornament_accidentals(symbols, space, first);
    const KeyContext c{e.staves[s], bars[s], clefs.marks, true, first, clefs.typical_head_height, &ornaments};
    const KeySignatures keys = read_key_signatures(symbols, c);
    EXPECT_FALSE(keys.keys.empty());
    const auto stems = join_split_stems(symbols, e.strokes, e.beams, space);
    const auto twins = find_stem_twins(stems, space);
    EXPECT_EQ(attach_heads_to_stems(symbols, stems, twins, e.beams, space, true, true).size(), symbols.size());
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
