#include "reading/chord_kinds.hpp"

#include <array>

namespace tolvarine::score_reader {

namespace {
using namespace std::string_view_literals;
constexpr std::array kinds = {
    "major"sv,           "minor"sv,         "augmented"sv,          "diminished"sv,        "dominant"sv,
    "major-seventh"sv,   "minor-seventh"sv, "diminished-seventh"sv, "augmented-seventh"sv, "half-diminished"sv,
    "major-minor"sv,     "major-sixth"sv,   "minor-sixth"sv,        "dominant-ninth"sv,    "major-ninth"sv,
    "minor-ninth"sv,     "dominant-11th"sv, "major-11th"sv,         "minor-11th"sv,        "dominant-13th"sv,
    "major-13th"sv,      "minor-13th"sv,    "suspended-second"sv,   "suspended-fourth"sv,  "power"sv,
    "augmented-ninth"sv,
};
}  // namespace

std::optional<SharedText> chord_kind_constant(std::string_view text) {
  for (std::string_view k : kinds)
    if (k == text) return SharedText::literal(k);
  return std::nullopt;
}

}  // namespace tolvarine::score_reader
