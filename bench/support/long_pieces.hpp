#pragma once
// The two twenty-page piano pieces engraved here (score_reader/tests/data/long/:
// ms_long.pdf by MuseScore 3, ly_long.pdf by LilyPond), read into pages once
// by a benchmark before it measures anything.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace bench_support {

// The reading's pages; empty when the file does not open.
inline std::vector<tolvarine::score_reader::PageNotation> read_long_pages(const std::string& name) {
  std::ifstream in(std::string(TOLVARINE_SOURCE_DIR) + "/score_reader/tests/data/long/" + name, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto score = tolvarine::score_reader::open_pdf_document(bytes);
  if (!score) return {};
  return tolvarine::score_reader::read_notation(*score).pages;
}

}  // namespace bench_support
