#pragma once
// Checks of built parts shared by the part builder's tests.

#include <gtest/gtest.h>

#include <string>

#include "tolvarine/score_reader/export_parts/part_model.hpp"

namespace tolvarine::score_reader::testing {

// Every voice runs from the start of its bar to its end without gaps or overlaps.
inline void expect_voices_cover_bars(const ScoreParts& parts, const std::string& what) {
  for (std::size_t p = 0; p < parts.parts.size(); ++p) {
    for (std::size_t b = 0; b < parts.parts[p].measures.size(); ++b) {
      const PartMeasure& m = parts.parts[p].measures[b];
      ASSERT_FALSE(m.voices.empty()) << what << " part " << p << " bar " << b;
      for (const BarVoice& voice : m.voices) {
        Frac at{0, 1};
        for (const BarEvent& e : voice) {
          ASSERT_EQ(compare_frac(e.onset, at), 0) << what << " part " << p << " bar " << b;
          at = frac_ops::add(e.onset, e.duration);
        }
        EXPECT_EQ(compare_frac(at, m.length), 0) << what << " part " << p << " bar " << b;
      }
    }
  }
}

}  // namespace tolvarine::score_reader::testing
