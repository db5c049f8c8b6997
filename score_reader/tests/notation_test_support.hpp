#pragma once
// The reading of an engraved fixture, for the tests of the stages after the
// scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf_test_support.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::score_reader::testing {

// The pages of an engraved fixture, read whole (a failure to open or read
// one fails the test and gives what was read).
inline std::vector<PageNotation> read_fixture_pages(const std::string& file) {
  const auto bytes = read_fixture(file);
  auto score = open_pdf_document(bytes);
  EXPECT_TRUE(score) << file;
  if (!score) return {};
  NotationReading r = read_notation(*score);
  EXPECT_TRUE(r.complete()) << file;
  return std::move(r.pages);
}

}  // namespace tolvarine::score_reader::testing
