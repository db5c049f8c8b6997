// Stored record bytes, comment signs and typed page selections come from
// files, peers and users: none of them may crash the markup helpers, and an
// anchor, when there is one, is always a finite point.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "tolvarine/core/markup/comment_signs.hpp"
#include "tolvarine/core/markup/kinds.hpp"
#include "tolvarine/core/markup/view_filter.hpp"
#include "tolvarine/core/pages/page_list.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvarine::core;
  const ByteView bytes(data, size);
  for (std::string_view map : kMarkupMaps) {
    const auto a = markup_anchor(map, bytes);
    if (a && (!std::isfinite(a->point.x) || !std::isfinite(a->point.y))) std::abort();
  }
  if (const auto sign = decode_comment_sign(bytes)) {
    if (sign->kind < 1 || sign->kind > 5) std::abort();
    if (sign->alarm_ms && (*sign->alarm_ms < 1000 || *sign->alarm_ms > 10000 || *sign->alarm_ms % 500 != 0))
      std::abort();
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto pages = parse_page_list(text, 1000);
  if (pages)
    for (std::uint64_t p : *pages)
      if (p >= 1000) std::abort();
  (void)uuid7_millis_from_id(text);
  return 0;
}
