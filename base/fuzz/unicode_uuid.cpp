// Outside text through the UUID reader and the UTF-8 helpers: no crash, no
// read past the input, and results that keep their promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../src/unicode_pieces.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/base/uuid.hpp"

using namespace tolvarine::base;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  if (auto uuid = parse_uuid(text)) {
    std::string canonical = uuid->to_string();
    check(parse_uuid(canonical) == uuid);
    // Zero is the "no time" answer here, so an id of another version must give it.
    if (uuid->version() != 7) check(uuid7_millis_from_id(canonical) == 0);
  }
  std::uint64_t millis = uuid7_millis_from_id(text);
  check(millis < (std::uint64_t{1} << 48));
  // A non-zero time promises that the last 36 bytes are a UUID, whatever stands before them. Were
  // the text shorter, the subtraction would wrap and substr would throw, which also ends the run.
  if (millis != 0) check(parse_uuid(text.substr(text.size() - 36)).has_value());

  std::string lossy = utf8_lossy(text);
  check(is_valid_utf8(lossy));
  // Holds for malformed input too: count_scalars must count a bad sequence as as many scalars as
  // utf8_lossy writes for it.
  check(count_scalars(lossy) == count_scalars(text));
  check(is_valid_utf8(text) == (lossy == text));

  std::string_view trimmed = trim(text);
  // Even an empty result must point into the input.
  check(trimmed.data() >= text.data() && trimmed.data() + trimmed.size() <= text.data() + text.size());
  check(is_blank(text) == trimmed.empty());

  std::string lower = to_lower(text);
  check(is_valid_utf8(lower));
  check(is_valid_utf8(unicode_detail::to_lower_pieces(lossy, 64)));

  auto starts = grapheme_boundaries(text);
  // With the strict increase below, empty input must give exactly {0}.
  check(!starts.empty() && starts.front() == 0 && starts.back() == size);
  for (std::size_t i = 1; i < starts.size(); ++i) check(starts[i - 1] < starts[i]);
  // The result is dropped; only a crash inside the call can fail here.
  unicode_detail::grapheme_boundaries_pieces(lossy, 64);
  return 0;
}
