#include "tolvarine/core/markup/dials.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

std::string format_barre_label(std::string_view fraction, std::string_view prefix, unsigned fret) {
  static constexpr std::string_view numerals[] = {"I",  "II", "III", "IV",  "V",    "VI",  "VII", "VIII",
                                                  "IX", "X",  "XI",  "XII", "XIII", "XIV", "XV"};
  const std::string_view f = base::trim(fraction), p = base::trim(prefix);
  std::string label;
  if (f == "½" || f == "⅓" || f == "⅔") label += f;
  label += (p == "C" || p == "B") ? p : std::string_view("C");
  label += '.';
  label += numerals[std::clamp(fret, 1u, 15u) - 1];
  return label;
}

std::optional<unsigned> barre_fret_at(float dx, float dy) {
  if (!(std::hypot(dx, dy) >= kBarreDialDeadRadius)) return std::nullopt;
  constexpr double tau = 2 * std::numbers::pi;
  const double sector = 24.0 * std::numbers::pi / 180.0;
  double a = std::fmod(std::atan2(dy, dx) + std::numbers::pi / 2 + 12.0 * std::numbers::pi / 180.0, tau);
  if (a < 0) a += tau;
  return std::min(static_cast<unsigned>(std::floor(a / sector)) + 1, 15u);
}

std::optional<std::uint8_t> piano_guide_dial_sector(PianoGuideKind kind, float dx, float dy) {
  if (kind == PianoGuideKind::PedalLine || !(std::hypot(dx, dy) >= 14)) return std::nullopt;
  const int n = kind == PianoGuideKind::Substitution ? 10 : 5;
  constexpr double tau = 2 * std::numbers::pi;
  double a = std::atan2(static_cast<double>(dy), -static_cast<double>(dx));
  if (a < 0) a += tau;
  const long nearest = std::lround(a / (tau / n));  // halves away from zero
  return static_cast<std::uint8_t>(nearest % n);
}

PianoGuideStyle set_piano_guide_style_part(PianoGuideStyle style, PianoGuideKind kind, std::uint8_t sector) {
  if (kind == PianoGuideKind::Substitution && sector <= 9) style.substitution = static_cast<SubstitutionMark>(sector);
  else if (kind == PianoGuideKind::HandDistribution && sector <= 4) style.hand = static_cast<HandMark>(sector);
  return style;
}

}  // namespace tolvarine::core
