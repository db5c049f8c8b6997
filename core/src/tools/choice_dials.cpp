/*
 * Turns a drag offset from a dial's centre into a choice, and a choice into its label. Offsets use
 * screen axes, with y growing downward. The pickers deal with short and non-finite offsets before
 * they divide the angle into sectors. Label lookups return empty text for an index outside their
 * table, so the order of a table fixes what each index means.
 */
#include "tolvarine/core/tools/choice_dials.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolvarine::core {

namespace {

constexpr std::array<std::string_view, 15> kNumerals = {"I",  "II", "III", "IV",  "V",    "VI",  "VII", "VIII",
                                                        "IX", "X",  "XI",  "XII", "XIII", "XIV", "XV"};

constexpr std::array<std::string_view, 10> kSubstitutions = {"1\u20132", "2\u20131", "4\u20135", "5\u20134", "3\u20134",
                                                             "4\u20133", "1\u20133", "1_",       "3^",       "4^"};

constexpr std::array<std::string_view, 5> kHandMarks = {"RH", "LH", "Up", "Down", "Split"};

constexpr std::array<std::string_view, 8> kDegrees = {"I", "ii", "iii", "IV", "V", "V7", "vi", "vii\u00B0"};
constexpr std::array<std::string_view, 7> kFigures = {"6", "6/4", "7", "6/5", "4/3", "4/2", "Cad."};

// The sector of n round the clock whose centre is nearest the angle
// (clockwise from straight up, in radians, 0 to 2 pi).
std::size_t nearest_sector(double angle, std::size_t n) {
  // Rounding centres sector 0 on straight up, and the remainder folds the last half sector back
  // into it: with n = 8, 350 degrees gives 7.78, rounds to 8 and becomes 0.
  return static_cast<std::size_t>(std::round(angle / (2 * std::numbers::pi / static_cast<double>(n)))) % n;
}

double clockwise_from_up(double dx, double dy) {
  // These arguments put zero at straight up. A drag to the right gives pi / 2; one to the left
  // gives -pi / 2, which becomes 3 pi / 2.
  double a = std::atan2(dx, -dy);
  return a < 0 ? a + 2 * std::numbers::pi : a;
}

}  // namespace

std::optional<std::size_t> radial_sector_at(std::size_t n, float dx, float dy) {
  // The negated comparison also refuses NaN, while an infinite offset passes it and needs the
  // isfinite tests.
  if (n == 0 || !(std::hypot(dx, dy) >= kRingDialDeadZone) || !std::isfinite(dx) || !std::isfinite(dy)) {
    return std::nullopt;
  }
  // std::round takes halves away from zero.
  return nearest_sector(clockwise_from_up(dx, dy), n);
}

std::optional<std::uint8_t> position_dial_pick(float dx, float dy) {
  if (!(std::hypot(dx, dy) >= kPositionDialDeadZone) || !std::isfinite(dx) || !std::isfinite(dy)) {
    return std::nullopt;
  }
  // Adding 90 measures from straight up, and adding 12, half of a 24 degree sector, centres
  // position 1 there. A drag to the right gives 102, so sector 4 and position 5.
  double psi = std::fmod(
      std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / std::numbers::pi + 90.0 + 12.0, 360.0);
  if (psi < 0) psi += 360.0;
  const int sector = std::min(static_cast<int>(std::floor(psi / 24.0)), 14);
  return static_cast<std::uint8_t>(sector + 1);
}

std::string_view position_numeral(std::uint8_t position) {
  return position >= 1 && position <= 15 ? kNumerals[position - 1] : std::string_view{};
}

std::array<PositionDialLabel, 15> position_dial_labels(float r) {
  std::array<PositionDialLabel, 15> out{};
  for (std::size_t k = 0; k < out.size(); ++k) {
    // The same 24 degree spacing as position_dial_pick, so label k lies on the centre line of
    // position k + 1.
    const double theta = static_cast<double>(k) * 24.0 * std::numbers::pi / 180.0;
    out[k] = {kNumerals[k], {static_cast<float>(r * std::sin(theta)), static_cast<float>(-r * std::cos(theta))}};
  }
  return out;
}

std::string_view substitution_text(std::size_t index) {
  return index < kSubstitutions.size() ? kSubstitutions[index] : std::string_view{};
}

std::string_view piano_guide_choice_text(PianoGuideKind kind, std::size_t index) {
  switch (kind) {
    case PianoGuideKind::Substitution: return substitution_text(index);
    case PianoGuideKind::HandDistribution: return index < kHandMarks.size() ? kHandMarks[index] : std::string_view{};
    default: return {};
  }
}

std::size_t piano_guide_choice_count(PianoGuideKind kind) {
  switch (kind) {
    case PianoGuideKind::Substitution: return kSubstitutions.size();
    case PianoGuideKind::HandDistribution: return kHandMarks.size();
    default: return 0;
  }
}

std::optional<FingeringGesture> fingering_gesture(Tool tool) {
  switch (tool) {
    case Tool::ZelkStamp: return FingeringGesture{0, 4, 10.0f};
    case Tool::LhStamp: return FingeringGesture{4, 5, 5.0f};
    case Tool::StringStamp: return FingeringGesture{0, 6, 5.0f};
    default: return std::nullopt;
  }
}

std::optional<std::uint8_t> fingering_choice(Tool tool, float dx, float dy) {
  const auto gesture = fingering_gesture(tool);
  if (!gesture || !std::isfinite(dx) || !std::isfinite(dy)) return std::nullopt;
  const double degrees = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / std::numbers::pi;
  // A short drag counts as a tap, which picks nothing for ZelkStamp and the gesture's own default
  // for the other two tools.
  if (std::hypot(dx, dy) < gesture->dead_zone) {
    if (tool == Tool::ZelkStamp) return std::nullopt;
    return gesture->tap;
  }
  if (tool == Tool::StringStamp) {
    // These 60 degree sectors start at straight up instead of being centred on it: a drag to the
    // right gives 90 / 60 = 1.5, so choice 1.
    double m = std::fmod(degrees + 90.0, 360.0);
    if (m < 0) m += 360.0;
    return static_cast<std::uint8_t>(std::min(static_cast<int>(m / 60.0), 5));
  }
  if (degrees >= -135.0 && degrees < -45.0) return 0;  // up
  if (degrees >= -45.0 && degrees < 45.0) return 1;    // right
  if (degrees >= 45.0 && degrees < 135.0) return 2;    // down
  return 3;                                            // left
}

// A drag in the inner ring sets the degree and clears the figure. Farther out it sets the figure
// and keeps a degree already chosen, or takes one from the same angle: a first drag straight right
// gives degree 2 (iii) and figure 2 (7).
RomanPick pick_roman_choice(RomanPick choice, float dx, float dy) {
  const double r = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
  if (!std::isfinite(r) || r < kRingDialDeadZone) return choice;
  const double c = clockwise_from_up(dx, dy);
  const auto degree = static_cast<std::uint8_t>(nearest_sector(c, 8));
  if (r < kRomanInnerRing) return {degree, std::nullopt};
  if (!choice.degree) choice.degree = degree;
  choice.figure = static_cast<std::uint8_t>(nearest_sector(c, 7));
  return choice;
}

std::string_view roman_degree_label(std::size_t degree) {
  return degree < kDegrees.size() ? kDegrees[degree] : std::string_view{};
}

std::string_view roman_figure_label(std::size_t figure) {
  return figure < kFigures.size() ? kFigures[figure] : std::string_view{};
}

}  // namespace tolvarine::core
