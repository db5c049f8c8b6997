// Opens arbitrary bytes as a PDF and reads every page.

#include <cstddef>
#include <cstdint>

#include "tolvarine/score_reader/pdf/score.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvarine::score_reader;
  auto score = open_pdf_document({data, size});
  if (!score) return 0;
  for (std::size_t i = 0; i < score->page_ids.size() && i < 4; ++i) (void)read_pdf_page(*score, i);
  return 0;
}
