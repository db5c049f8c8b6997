/*
 * Builds short English texts about a transposition and finds the key a score is printed in. The
 * text functions work from their arguments alone and share no state, so they can be called in any
 * order. The key search walks the page readings in order and gives its answer as a number of
 * fifths.
 */
#include "tolvarine/core/transpose/texts.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "tolvarine/score_reader/keys/key_alters.hpp"

namespace tolvarine::core::transpose {

std::string format_signed_offset(std::int8_t value) {
  if (value == 0) return "0";
  // Widened to int first, so -128 has a positive counterpart: the sign comes from the literal and
  // the digits from 128.
  const int v = value;
  return (v > 0 ? "+" : "-") + std::to_string(std::abs(v));
}

std::string describe_interval(std::int8_t semitones) {
  static constexpr std::array<const char*, 12> kNames{
      "a minor second",  "a major second", "a minor third", "a major third",   "a perfect fourth", "a tritone",
      "a perfect fifth", "a minor sixth",  "a major sixth", "a minor seventh", "a major seventh",  "an octave"};
  if (semitones == 0) return "Concert pitch";
  // The names start at one semitone, hence the n - 1 below: -3 gives "Down a minor third".
  // Anything beyond 12 is named as an octave.
  const int n = std::min(std::abs(int{semitones}), 12);
  return std::string(semitones > 0 ? "Up " : "Down ") + kNames[static_cast<std::size_t>(n - 1)];
}

std::string undrawn_bars_text(std::uint64_t count) {
  if (count == 1) return "1 bar could not be read, so it is shown as printed, tinted in the exported PDF too.";
  return std::to_string(count) +
         " bars could not be read, so they are shown as printed, tinted in the exported PDF too.";
}

std::string doubtful_bars_text(std::uint64_t count, std::uint64_t total) {
  if (count == 1)
    return "1 of " + std::to_string(total) +
           " bars is doubtful: the reader was not sure of it, so it would stay as printed, tinted, in the new key and "
           "in the exported PDF. Fix it by hand in the Bar Fixer and it moves with the rest.";
  return std::to_string(count) + " of " + std::to_string(total) +
         " bars are doubtful: the reader was not sure of them, so they would stay as printed, tinted, in the new key "
         "and in the exported PDF. Fix them by hand in the Bar Fixer, starting from the first, and they move with the "
         "rest.";
}

std::optional<std::int8_t> printed_key(std::span<const score_reader::PageNotation> pages) {
  for (const auto& page : pages)
    for (const auto& m : page.measures) {
      if (!m.music || !m.music->written.key) continue;
      const auto fifths = score_reader::fifths_from_alters(*m.music->written.key);
      // The first key found decides. One that has no number of fifths ends the search rather than
      // letting a later bar answer.
      if (!fifths) return std::nullopt;
      return static_cast<std::int8_t>(*fifths);
    }
  return std::nullopt;
}

}  // namespace tolvarine::core::transpose
