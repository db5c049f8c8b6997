// Any text reads as index rows without failing; the rows written again as an
// index read back to as many rows with the same titles and references; any
// text reads as a setlist or as none.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tolvarine/core/library/forscore/readers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvarine::core::library;
  const auto rows = read_forscore_index_csv(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string text(kForscoreIndexHeader);
  text += "\r\n";
  for (const auto& row : rows) text += forscore_csv_line(row) + "\r\n";
  const auto again = read_forscore_index_csv(text);
  if (again.size() != rows.size()) std::abort();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (again[i].title != rows[i].title || again[i].file != rows[i].file || again[i].page_index != rows[i].page_index)
      std::abort();
  (void)parse_forscore_setlist(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
