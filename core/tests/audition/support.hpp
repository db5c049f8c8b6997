#pragma once
// Readings of the score reader's bar fixtures (LilyPond engravings), read
// once per test run, and a refused bar made from a read one.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "test_paths.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::core::audition::test {

inline const std::vector<score_reader::PageNotation>& fixture(const std::string& name) {
  static std::map<std::string, std::vector<score_reader::PageNotation>> read;
  auto& pages = read[name];
  if (pages.empty()) {
    const auto path = std::filesystem::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data/bars" / name;
    auto bytes = base::read_regular_file(path, std::uint64_t{64} << 20);
    if (bytes)
      if (auto score = score_reader::open_pdf_document(*bytes)) pages = score_reader::read_notation(*score).pages;
  }
  return pages;
}

// The index of the n-th measure (from 0) of the staff on page 0.
inline std::size_t measure_of(const score_reader::PageNotation& page, std::size_t n, std::uint64_t staff = 0) {
  for (std::size_t i = 0; i < page.measures.size(); ++i)
    if (page.measures[i].staff == staff && n-- == 0) return i;
  ADD_FAILURE() << "no such measure";
  return 0;
}

// The measure refused as the reader does: its music kept as a partial
// reading, or only its length (played as a rest).
inline void refuse(std::vector<score_reader::PageNotation>& pages, std::size_t m, score_reader::Culprit culprit,
                   bool partial) {
  score_reader::Measure& me = pages[0].measures[m];
  const score_reader::MeasureMusic music = *me.music;
  me.expected = music.length;
  if (partial) me.partial = music;
  me.music = tl::unexpected(culprit);
  me.culprit_x = me.x0 + 0.01f;
}

}  // namespace tolvarine::core::audition::test
