// The part lines of a page of the score map: hand-made systems with runs of
// one instrument, and the map detected from a LilyPond trio.

#include "tolvarine/core/markup/page_overlay.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "test_paths.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/core/score_map/detection/job.hpp"

namespace tolvarine::core {
namespace {

using Segments = std::vector<SeparatorLine>;

ScoreMap runs_map() {
  ScoreMap m;
  m.page_count = 3;
  m.instruments = {{0, "Flute", "", 1}, {1, "Piano", "", 2}};
  SystemMap a;
  a.bounds = {0.1f, 0.1f, 0.9f, 0.5f};
  // The piano's two staves came as two bands of one instrument: one run.
  a.bands = {{0, 0.1f, 0.2f}, {1, 0.2f, 0.35f}, {1, 0.35f, 0.5f}};
  SystemMap b;
  b.bounds = {0.15f, 0.6f, 0.85f, 0.9f};
  // The flute again below the piano starts a run of its own.
  b.bands = {{0, 0.6f, 0.7f}, {1, 0.7f, 0.8f}, {0, 0.8f, 0.9f}};
  SystemMap empty;
  empty.bounds = {0.1f, 0.95f, 0.9f, 0.97f};
  // The page entries are found by their index, not their place.
  m.pages = {{2, {}}, {0, {a, empty, b}}};
  return m;
}

TEST(InstrumentSeparatorLines, ATopLineAndTheEndOfEveryRun) {
  const ScoreMap m = runs_map();
  EXPECT_EQ(instrument_separator_lines(m.pages, 0), (Segments{{0.1f, 0.1f, 0.9f},
                                                              {0.2f, 0.1f, 0.9f},
                                                              {0.5f, 0.1f, 0.9f},
                                                              {0.6f, 0.15f, 0.85f},
                                                              {0.7f, 0.15f, 0.85f},
                                                              {0.8f, 0.15f, 0.85f},
                                                              {0.9f, 0.15f, 0.85f}}));
  // A page without systems, a page the map does not hold.
  EXPECT_TRUE(instrument_separator_lines(m.pages, 2).empty());
  EXPECT_TRUE(instrument_separator_lines(m.pages, 1).empty());
  EXPECT_TRUE(instrument_separator_lines(m.pages, 7).empty());
}

TEST(InstrumentSeparatorLines, OfADetectedTrio) {
  namespace fs = std::filesystem;
  auto bytes = base::read_regular_file(fs::path(TOLVARINE_TEST_DATA) / "score_map" / "ly_trio.pdf", 1 << 26);
  ASSERT_TRUE(bytes);
  std::atomic<std::uint32_t> cancel{0};
  auto map = detect_score_map(*bytes, {}, cancel);
  ASSERT_TRUE(map);
  for (const PageMap& page : map->pages) {
    const Segments lines = instrument_separator_lines(map->pages, page.index);
    std::size_t at = 0;
    for (const SystemMap& s : page.systems) {
      // One line above the system and one under each of its three players.
      ASSERT_LE(at + 4, lines.size());
      EXPECT_EQ(lines[at].y, s.bounds.top);
      EXPECT_EQ(lines[at + 3].y, s.bounds.bottom);
      for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(lines[at + k].x_from, s.bounds.left);
        EXPECT_EQ(lines[at + k].x_to, s.bounds.right);
        if (k > 0) {
          EXPECT_GT(lines[at + k].y, lines[at + k - 1].y);
        }
      }
      at += 4;
    }
    EXPECT_EQ(at, lines.size()) << "page " << page.index;
  }
}

}  // namespace
}  // namespace tolvarine::core
