// The fresh process of the reader's speed benchmark: opens one PDF, reads
// every page and ends; 0 when every page was read. It links the reader alone,
// so its start-up is the reader's own and not that of the libraries the
// benchmark itself holds for MuPDF and the timing. With --json it writes the
// JSON of each page read, a line a page, so that two builds of the reader can
// be compared on the same files.
//
//   bench_reader_once FILE [--json]

#include <cstdio>
#include <fstream>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/reading/json.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

int main(int argc, char** argv) {
  using namespace tolvarine::score_reader;
  const bool json = argc == 3 && std::string_view(argv[2]) == "--json";
  if (argc != 2 && !json) return 2;
  // The file in one read, as a program opening a score does, not a
  // character at a time.
  std::ifstream in(argv[1], std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  if (size < 0) return 1;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return 1;
  auto score = open_pdf_document(std::move(bytes));
  if (!score) return 1;
  const NotationReading reading = read_notation(*score);
  if (json)
    for (const PageNotation& page : reading.pages) std::printf("%s\n", write_reading_json(page).c_str());
  return reading.complete() && !reading.pages.empty() ? 0 : 1;
}
