/*
 * Finds multi-bar rests in two steps: candidates gathers the centres of possible rests from
 * symbols, beams and stems, then counted reads the digits above each. Both steps write to the
 * caller's claimed flags, and the first may add marks. A bar is bounded by the bar lines around an
 * x, or by the staff's edges where there is none.
 */
#include "staff/multi_bar_rests.hpp"

#include <algorithm>
#include <cmath>
#include <compare>

#include "tolvarine/base/sorting.hpp"

namespace tolvarine::score_reader {

namespace {

// The bar lines around x: the last at or before it and the first after it.
struct BarAround {
  std::optional<float> left, right;
  friend bool operator==(const BarAround&, const BarAround&) = default;
};

BarAround bar_around(std::span<const float> bar_xs, float x) {
  BarAround b;
  // An x exactly on a bar line belongs to the bar that line opens. The lines must ascend, since
  // the last one at or before x wins on the left and the first one after it on the right.
  for (float v : bar_xs) {
    if (v <= x) b.left = v;
    else if (!b.right) b.right = v;
  }
  return b;
}

class RestFinder {
 public:
  RestFinder(const MultiBarRestInput& in) : in_(in), s_(in.geometry.space) {}

  float left_of(float x) const { return bar_around(in_.bar_xs, x).left.value_or(in_.geometry.x0); }
  float right_of(float x) const { return bar_around(in_.bar_xs, x).right.value_or(in_.geometry.x1); }

  bool holds_notes(float x) const {
    const float l = left_of(x), r = right_of(x);
    return std::any_of(in_.events.begin(), in_.events.end(),
                       [&](const ChordEvent& e) { return !e.is_rest() && l <= e.x && e.x < r; });
  }

  MultiBarRest counted(float x, std::span<std::uint8_t> claimed) const {
    const float l = left_of(x), r = right_of(x);
    std::vector<std::pair<float, std::uint8_t>> digits;
    for (std::size_t i = 0; i < in_.symbols.size(); ++i) {
      const StaffSymbol& d = in_.symbols[i];
      if (d.symbol.kind != SymbolKind::Digit) continue;
      // y grows downwards, so this keeps digits less than four spaces above the top line.
      if (!(d.y > in_.geometry.top - 4 * s_ && d.y < in_.geometry.top)) continue;
      if (!(l <= d.centre_x() && d.centre_x() < r)) continue;
      // The digit is claimed even when the count is refused further down.
      if (i < claimed.size()) claimed[i] = 1;
      digits.emplace_back(d.x, d.symbol.number);
    }
    // Symbols need not come from left to right, but the number is built in that order: 1 then 2
    // makes 12.
    base::sort_stable(digits.begin(), digits.end(),
                      [](const auto& a, const auto& b) { return std::strong_order(a.first, b.first) < 0; });
    bool tight = true;
    // Neighbouring digits must start less than two spaces apart to form one number; otherwise the
    // count is refused.
    for (std::size_t i = 1; i < digits.size(); ++i) tight = tight && digits[i].first - digits[i - 1].first < 2 * s_;
    std::uint32_t n = 0;
    for (const auto& [dx, digit] : digits) {
      if (n >= 429496730u) return {x, std::nullopt};
      n = n * 10 + digit;
    }
    // A count of zero, which is also the result without digits, gives a rest with no count, as do
    // spread digits or notes in the bar. The rest itself is still returned.
    if (n != 0 && tight && !holds_notes(x)) return {x, n};
    return {x, std::nullopt};
  }

  std::vector<float> candidates(std::span<std::uint8_t> claimed, std::vector<CulpritMark>& marks) const {
    std::vector<float> xs;
    for (std::size_t i = 0; i < in_.symbols.size(); ++i) {
      const StaffSymbol& r = in_.symbols[i];
      if (r.symbol.kind != SymbolKind::BarRest) continue;
      if (i < claimed.size()) claimed[i] = 1;
      const float x = r.centre_x();
      // A glyph stays a candidate beside notes and leaves a mark; the line and stroke forms below
      // are dropped without one.
      if (holds_notes(x)) marks.push_back({x, Culprit::DoesNotFill, std::nullopt});
      xs.push_back(x);
    }
    const float middle = (in_.geometry.top + in_.geometry.bottom) / 2;
    for (const BeamLine& b : in_.beams) {
      // Both ends must lie within half a space of the middle line, which rules out slanted beams
      // and those above or below it.
      if (!(std::fabs(b.y0 - middle) < 0.5f * s_ && std::fabs(b.y1 - middle) < 0.5f * s_ && b.x1 - b.x0 > 2 * s_))
        continue;
      const float x = (b.x0 + b.x1) / 2;
      if (!holds_notes(x)) xs.push_back(x);
    }
    std::vector<float> strokes;
    for (const StemLine& k : in_.stems) {
      const float length = k.bottom - k.top;
      // End strokes are between one and three spaces long and centred on the middle line, unlike
      // most note stems.
      if (length > s_ && length < 3 * s_ && std::fabs((k.top + k.bottom) / 2 - middle) < 0.5f * s_)
        strokes.push_back(k.x);
    }
    base::sort_stable(strokes.begin(), strokes.end(), [](float a, float b) { return std::strong_order(a, b) < 0; });
    for (std::size_t i = 1; i < strokes.size(); ++i) {
      const float d = strokes[i - 1], e = strokes[i];
      // Neighbouring strokes pair up when they are over two spaces apart and have the same bar
      // lines around them. With a space of 5, strokes at 10 and 40 give a rest centred at 25.
      if (!(e - d > 2 * s_) || bar_around(in_.bar_xs, d) != bar_around(in_.bar_xs, e)) continue;
      const float x = (d + e) / 2;
      if (!holds_notes(x)) xs.push_back(x);
    }
    return xs;
  }

 private:
  const MultiBarRestInput& in_;
  float s_;
};

}  // namespace

std::vector<MultiBarRest> find_multi_bar_rests(const MultiBarRestInput& in, std::span<std::uint8_t> claimed,
                                               std::vector<CulpritMark>& marks) {
  const RestFinder finder(in);
  std::vector<MultiBarRest> out;
  for (float x : finder.candidates(claimed, marks)) out.push_back(finder.counted(x, claimed));
  return out;
}

}  // namespace tolvarine::score_reader
