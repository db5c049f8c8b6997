#include "scene/tuplet_alternatives.hpp"

#include <cmath>

namespace tolvarine::score_reader {

std::optional<std::array<std::uint8_t, 2>> unwritten_tuplet_ratios(std::uint8_t n) {
  if (n < 7 || (n & (n - 1)) == 0) return std::nullopt;
  std::uint8_t p = 1;
  while (p * 2 <= n) p = static_cast<std::uint8_t>(p * 2);
  return std::array<std::uint8_t, 2>{p, static_cast<std::uint8_t>(2 * p)};
}

std::optional<std::size_t> settle_tuplet_bars(std::vector<Measure>& bars,
                                              const std::array<TupletAlternative, 2>& alternatives) {
  std::optional<std::size_t> last_from;
  for (std::size_t b = 0; b < bars.size(); ++b) {
    if (bars[b].music || bars[b].music.error() != Culprit::Tuplet) continue;
    std::optional<std::size_t> only;
    std::size_t qualifying = 0;
    for (std::size_t a = 0; a < alternatives.size(); ++a) {
      if (b >= alternatives[a].bars.size()) continue;
      const Measure& alt = alternatives[a].bars[b];
      if (alt.music && alt.expected && alt.music->length == *alt.expected &&
          std::fabs(alt.x0 - bars[b].x0) <= 0.0001f) {
        ++qualifying;
        only = a;
      }
    }
    if (qualifying != 1) continue;
    bars[b] = alternatives[*only].bars[b];
    if (b + 1 == bars.size()) last_from = only;
  }
  return last_from;
}

}  // namespace tolvarine::score_reader
