#include "page/head_staff.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

#include "symbols/shown_glyphs.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {
namespace {

// The horizontal lines of the page whose height is within `tolerance` of
// `at` and that pass `test`: any of them. The lines are in order of height,
// so only those near it are looked at (the window is twice as wide, for the
// rounding of its bounds; the height is then tested as it stands).
template <typename Test>
bool line_near(std::span<const HeadStaffs::Line> lines, float at, float tolerance, const Test& test) {
  const auto first = std::lower_bound(lines.begin(), lines.end(), at - 2 * tolerance,
                                      [](const HeadStaffs::Line& l, float v) { return l.y < v; });
  for (auto l = first; l != lines.end() && l->y <= at + 2 * tolerance; ++l)
    if (std::fabs(l->y - at) < tolerance && test(*l)) return true;
  return false;
}

}  // namespace

HeadStaffs::HeadStaffs(const PagePass& pass) : HeadStaffs(pass, head_glyph_centres(pass)) {}

HeadStaffs::HeadStaffs(const PagePass& pass, std::vector<base::Point> heads) : pass_(pass), heads_(std::move(heads)) {
  // The heads in order of x, those at no x apart (each is near every x).
  const auto placed = std::partition(heads_.begin(), heads_.end(),
                                     [](const base::Point& g) { return !std::isnan(g.x); });
  unplaced_.assign(placed, heads_.end());
  heads_.erase(placed, heads_.end());
  std::sort(heads_.begin(), heads_.end(), [](const base::Point& a, const base::Point& b) { return a.x < b.x; });
  if (!pass.primitives) return;
  const float w = pass.page_size[0], h = pass.page_size[1];
  // A line at no finite height is near no head.
  lines_.reserve(pass.primitives->horizontal_lines.size());
  for (const HorizontalLine& l : pass.primitives->horizontal_lines)
    if (const float y = l.y * h; std::isfinite(y))
      lines_.push_back({y, std::min(l.x_from, l.x_to) * w, std::max(l.x_from, l.x_to) * w});
  std::sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) { return a.y < b.y; });
}

// A short horizontal segment at height `at` crossing x: a ledger line.
bool HeadStaffs::ledger(float x, float at, float c) const {
  return line_near(lines_, at, 0.15f * c, [&](const Line& l) { return l.a < x && l.b > x && l.b - l.a < 5 * c; });
}

// Another head glyph within 0.6c of x lying beyond the head by `from` to
// `to` in direction o.
bool HeadStaffs::head_beyond(float x, float y, float o, float c, float from, float to) const {
  const auto beyond = [&](const base::Point& g) {
    if (std::fabs(g.x - x) > 0.6f * c) return false;
    const float d = (g.y - y) * o;
    return d > from && d < to;
  };
  if (std::any_of(unplaced_.begin(), unplaced_.end(), beyond)) return true;
  // Only the heads near x are looked at (the window twice as wide, for the
  // rounding of its bounds), unless x or the space is no finite number.
  if (!std::isfinite(x) || !std::isfinite(c)) return std::any_of(heads_.begin(), heads_.end(), beyond);
  const float reach = 1.2f * std::fabs(c);
  const auto first = std::lower_bound(heads_.begin(), heads_.end(), x - reach,
                                      [](const base::Point& g, float v) { return g.x < v; });
  for (auto g = first; g != heads_.end() && g->x <= x + reach; ++g)
    if (beyond(*g)) return true;
  return false;
}

std::vector<base::Point> head_glyph_centres(const PagePass& pass) {
  std::vector<base::Point> out;
  if (!pass.primitives) return out;
  const float w = pass.page_size[0], h = pass.page_size[1];
  for (const TextGlyph& g : pass.primitives->glyphs)
    if (apply_override_marker(g).kind == SymbolKind::Head) out.push_back({(g.x + g.extent / 2) * w, g.y * h});
  return out;
}

bool HeadStaffs::fits(std::size_t staff, float x, float y) const {
  const PagePass& pass = pass_;
  if (staff >= pass.staves.size() || !pass.primitives) return false;
  const StaffLines& s = pass.staves[staff];
  const float T = s.top, B = s.bottom, c = s.space;
  if (s.lines == 1)
    return std::fabs(y - (T + B) / 2) < 1.6f * c && !ledger(x, y - 0.5f * c, c) && !ledger(x, y, c) &&
           !ledger(x, y + 0.5f * c, c);
  if (T - 0.75f * c < y && y < B + 0.75f * c) {
    if (T - 0.1f * c <= y && y <= B + 0.1f * c) return true;
    const bool below = y > B + 0.1f * c;
    const float o = below ? 1.0f : -1.0f, E = below ? B : T;
    const bool H = head_beyond(x, y, o, c, 0.25f * c, 7 * c);
    if (line_near(lines_, y, 0.25f * c, [&](const Line& l) {
          return std::fabs(l.y - E) > 0.1f * c && l.a < x && l.b > x && l.b - l.a < 5 * c;
        }))
      return H;
    if (H) return true;
    return !ledger(x, y + 0.5f * c * o, c);
  }
  if (!(s.x0 <= x && x <= s.x1)) return false;
  const bool below = y > B;
  const float o = below ? 1.0f : -1.0f, E = below ? B : T;
  if (y < T - 7 * c || y > B + 7 * c) {
    const float n = std::floor(std::fabs(y - E) / c);
    if (n > 12) return false;
    for (int k2 = 1; k2 <= static_cast<int>(n); ++k2)
      if (!ledger(x, E + static_cast<float>(k2) * c * o, c)) return false;
    return true;
  }
  // Between 0.75 and 7 spaces outside: the head may belong to the next staff.
  float t = std::numeric_limits<float>::infinity();
  for (const StaffLines& other : pass.staves) {
    if (other.lines < 2 || (other.top + other.bottom) == (T + B)) continue;
    if (!(other.x0 < x && x < other.x1)) continue;
    const float d = below ? other.top - y : y - other.bottom;
    if (d > 0 && d < t) t = d;
  }
  const float ratio = t / c;
  const long rounded = std::isfinite(ratio) ? std::lround(ratio) : -1;
  const unsigned spaces = rounded < 0 ? 0u : static_cast<unsigned>(std::min<long>(rounded, 1000));
  const bool near = (spaces == 3 || spaces == 4) && std::fabs(ratio - static_cast<float>(spaces)) < 0.25f;
  auto ledgers_toward = [&](unsigned count) {
    for (unsigned i = 1; i <= count; ++i)
      if (!ledger(x, y + static_cast<float>(i) * c * o, c)) return false;
    return true;
  };
  const bool leans = ledgers_toward(4) || (near && ledgers_toward(spaces - 1));
  const bool outer_ledger = ledger(x, below ? B + c : T - c, c);
  if (leans) return head_beyond(x, y, o, c, 0.25f * c, std::numeric_limits<float>::infinity()) && outer_ledger;
  return outer_ledger;
}

std::size_t HeadStaffs::staff_for(std::size_t preferred, float x, float y) const {
  if (fits(preferred, x, y)) return preferred;
  std::optional<std::size_t> best;
  float best_d = 0;
  for (std::size_t i = 0; i < pass_.staves.size(); ++i) {
    if (i == preferred || !fits(i, x, y)) continue;
    const float d = staff_band_distance(pass_.staves[i], y);
    if (!best || base::total_less(d, best_d)) best = i, best_d = d;
  }
  return best.value_or(preferred);
}

std::optional<std::size_t> HeadStaffs::far_staff(float x, float y, const std::vector<bool>& eligible) const {
  std::optional<std::size_t> best;
  float best_d = 0;
  for (std::size_t i = 0; i < pass_.staves.size() && i < eligible.size(); ++i) {
    const StaffLines& s = pass_.staves[i];
    if (!eligible[i] || s.lines < 2 || !(s.x0 <= x && x <= s.x1)) continue;
    const float c = s.space, d = staff_band_distance(s, y);
    if (!(6 * c < d && d <= kFarthestLedgerHead * c) || (best && !base::total_less(d, best_d))) continue;
    const bool below = y > s.bottom;
    const float o = below ? 1.0f : -1.0f, E = below ? s.bottom : s.top;
    const int n = static_cast<int>(std::floor(d / c + 0.25f));
    bool led = true;
    for (int k = 1; k <= n && led; ++k) led = ledger(x, E + static_cast<float>(k) * c * o, c);
    if (led) best = i, best_d = d;
  }
  return best;
}

std::optional<std::size_t> clef_staff_of_octave_mark(const PagePass& pass, float x, float y) {
  if (!pass.primitives) return std::nullopt;
  const float w = pass.page_size[0], h = pass.page_size[1];
  for (const TextGlyph& g : pass.primitives->glyphs) {
    if (apply_override_marker(g) != GlyphSymbol::clef_of(ClefKind::G)) continue;
    const float cx = (g.x + g.extent / 2) * w, cy = g.y * h;
    const auto staff = staff_near(pass, cx, cy, 1, 3, 2);
    if (!staff) continue;
    const StaffLines& s = pass.staves[*staff];
    if (std::fabs(cx - x) < 1.5f * s.space && s.bottom < y && y < s.bottom + 3.5f * s.space) return staff;
  }
  return std::nullopt;
}

}  // namespace tolvarine::score_reader
