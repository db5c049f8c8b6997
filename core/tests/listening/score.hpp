#pragma once
// The follower's test score (tests/data/listening/follow.ly, engraved by
// LilyPond), read once per test run: three pages, the second played twice.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "test_paths.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::core::listening::test {

inline const std::vector<score_reader::PageNotation>& follow_score() {
  static const std::vector<score_reader::PageNotation> pages = [] {
    const auto path = std::filesystem::path(TOLVARINE_TEST_DATA) / "listening/follow.pdf";
    std::vector<score_reader::PageNotation> read;
    if (auto bytes = base::read_regular_file(path, std::uint64_t{16} << 20))
      if (auto score = score_reader::open_pdf_document(*bytes)) read = score_reader::read_notation(*score).pages;
    return read;
  }();
  return pages;
}

}  // namespace tolvarine::core::listening::test
