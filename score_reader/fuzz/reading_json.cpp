// Any text either fails to read as a reading or reads into one whose JSON
// form reads back to the same reading and the same text.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tolvarine/score_reader/reading/json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvarine::score_reader;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto first = read_reading_json<Carried>(text);
  if (!first) return 0;
  // A number beyond the float range reads as an infinity, which has no
  // JSON form; any other reading writes a text that reads back unchanged.
  auto written = write_reading_json_checked(*first);
  if (!written) return 0;
  auto second = read_reading_json<Carried>(*written);
  if (!second || !(*second == *first) || write_reading_json(*second) != *written) std::abort();
  return 0;
}
