#include "tolvarine/core/markup/dials.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

namespace {

constexpr std::string_view kFretNumerals[] = {"I",  "II", "III", "IV",  "V",    "VI",  "VII", "VIII",
                                              "IX", "X",  "XI",  "XII", "XIII", "XIV", "XV"};

}  // namespace

std::optional<BarreLabelParts> parse_barre_label(std::string_view label) {
  BarreLabelParts parts;
  for (std::string_view f : {"½", "⅓", "⅔"})
    if (label.size() > f.size() && label.starts_with(f)) {
      parts.fraction = f;
      label.remove_prefix(f.size());
      break;
    }
  if (label.size() < 3 || (label[0] != 'B' && label[0] != 'C') || label[1] != '.') return std::nullopt;
  parts.prefix = label.substr(0, 1);
  const auto numeral = std::find(std::begin(kFretNumerals), std::end(kFretNumerals), label.substr(2));
  if (numeral == std::end(kFretNumerals)) return std::nullopt;
  parts.fret = static_cast<std::uint8_t>(1 + (numeral - std::begin(kFretNumerals)));
  return parts;
}

std::string format_barre_label(std::string_view fraction, std::string_view prefix, unsigned fret) {
  const auto& numerals = kFretNumerals;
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
