/*
 * Edits, validates, hit-tests and lays out a fingerboard diagram of four strings with slots 0 to
 * 7. Edits go through the preset, tap and bracket functions, which keep the half-step brackets in
 * line with the dots; layout works on a sanitized copy, so a damaged record can still be drawn.
 * Hit testing and layout each compute the same grid from an origin and a scale, so a change to the
 * spacing must be made in both. The stamp helpers near the end are independent of the fingerboard.
 */
#include "tolvarine/core/markup/geometry/violin_fingerboard.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "markup/geometry/detail.hpp"

namespace tolvarine::core {

namespace {

struct PresetRow {
  const char* text;
  std::vector<FingerboardDot> dots;
  std::uint8_t window;
};

// The enum value is the row index, so the rows must stay in enum order. A value out of range falls
// back to the first row, which gives callers usable dots and a window; the text getter checks the
// range itself and returns an empty string instead.
const PresetRow& preset_row(FingerboardPreset preset) {
  static const PresetRow rows[] = {
      {"1st Pos \u00B7 High 2", {{0, 0}, {2, 1}, {4, 2}, {5, 3}, {7, 4}}, 1},
      {"1st Pos \u00B7 Low 2", {{0, 0}, {2, 1}, {3, 2}, {5, 3}, {7, 4}}, 1},
      {"1st Pos \u00B7 Low 1", {{0, 0}, {1, 1}, {3, 2}, {5, 3}, {7, 4}}, 1},
      {"1st Pos \u00B7 High 3", {{0, 0}, {2, 1}, {4, 2}, {6, 3}, {7, 4}}, 1},
      {"3rd Pos", {{2, 1}, {4, 2}, {5, 3}, {7, 4}}, 3},
      {"5th Pos", {{2, 1}, {3, 2}, {5, 3}, {7, 4}}, 5},
  };
  const auto i = static_cast<std::size_t>(preset);
  return rows[i < kFingerboardPresetCount ? i : 0];
}

// Row of slot 0 at top - 4.5 s, of slot k at top + (k - 0.5) 7 s.
float slot_row(float top, float s, int k) { return k == 0 ? top - 4.5f * s : top + (k - 0.5f) * 7 * s; }

}  // namespace

const char* fingerboard_preset_text(FingerboardPreset preset) {
  return static_cast<std::size_t>(preset) < kFingerboardPresetCount ? preset_row(preset).text : "";
}

StringDots fingerboard_preset_dots(FingerboardPreset preset) {
  const auto& dots = preset_row(preset).dots;
  return {dots, dots, dots, dots};
}

std::uint8_t fingerboard_preset_window(FingerboardPreset preset) { return preset_row(preset).window; }

// Compares neighbours only, so each string's dots must already be sorted by slot. Slots 0, 2, 4,
// 5, 7 give one bracket with lower slot 4. The result comes out ordered by string, then by lower
// slot.
std::vector<HalfStepBracket> touching_pairs(const StringDots& dots) {
  std::vector<HalfStepBracket> out;
  for (std::size_t s = 0; s < dots.size(); ++s)
    for (std::size_t i = 1; i < dots[s].size(); ++i)
      if (dots[s][i].slot == dots[s][i - 1].slot + 1)
        out.push_back({static_cast<std::uint8_t>(s), dots[s][i - 1].slot});
  return out;
}

ViolinFingerboardData apply_fingerboard_preset(const ViolinFingerboardData& record, FingerboardPreset preset) {
  ViolinFingerboardData out = record;
  out.string_dots = fingerboard_preset_dots(preset);
  out.half_step_brackets = touching_pairs(out.string_dots);
  out.position_window = fingerboard_preset_window(preset);
  out.scale = clamp_unit_scale(record.scale);
  return out;
}

FingerboardHit fingerboard_hit_test(float x0, float y0, float s, float x, float y) {
  using K = FingerboardHit::Kind;
  if (x < x0 || x > x0 + 51 * s || y < y0 + 10 * s || y > y0 + 68 * s) return {};
  // Columns are 12 units wide but run from 4 units left of a string to 8 units right of it,
  // because the bracket of a string is drawn on its right. Clamping gives the outer margins to the
  // first and last string.
  const float column = std::floor((x - x0 - 2 * s) / (12 * s));
  const auto string = static_cast<std::uint8_t>(std::clamp(column, 0.0f, 3.0f));
  const float top = y0 + 19 * s;
  int nearest = 0;
  float best = std::fabs(y - slot_row(top, s, 0));
  for (int k = 1; k <= 7; ++k) {
    const float d = std::fabs(y - slot_row(top, s, k));
    // The strict comparison gives a point exactly between two rows to the lower slot number.
    if (d < best) {
      best = d;
      nearest = k;
    }
  }
  const FingerboardHit cell{K::Cell, string, static_cast<std::uint8_t>(nearest)};
  const float dx = x - (x0 + (12.0f * string + 6) * s);
  if (dx <= 2.72f * s) return cell;
  // Right of the dot area, a point near the boundary between two slots means the bracket position,
  // reported by its lower slot. With origin 0 and scale 1, the point (36, 47) is 6 units right of
  // string 2 and on the boundary below slot 4, so it yields gap 4; at x = 31 it would be a cell.
  for (int k = 0; k <= 6; ++k) {
    const float mid = k == 0 ? top - 0.5f * s : top + 7.0f * static_cast<float>(k) * s;
    if (std::fabs(y - mid) <= 2.1f * s) return {K::Gap, string, static_cast<std::uint8_t>(k)};
  }
  return cell;
}

void tap_fingerboard_cell(ViolinFingerboardData& record, std::uint8_t string, std::uint8_t slot) {
  if (string > 3) return;
  const std::uint8_t v = std::min<std::uint8_t>(slot, 7);
  auto& dots = record.string_dots[string];
  // The natural finger is one more than the number of fretted dots below the tapped slot, at most
  // 4. It is the finger a new dot gets and also the point where cycling ends.
  int natural = 1;
  for (const FingerboardDot& d : dots)
    if (d.slot > 0 && d.slot < v) ++natural;
  natural = std::min(natural, 4);

  const auto it = std::find_if(dots.begin(), dots.end(), [v](const FingerboardDot& d) { return d.slot == v; });
  if (it != dots.end()) {
    if (v == 0) {
      dots.erase(it);
    } else {
      // Repeated taps step through the fingers and remove the dot once the cycle returns to the
      // natural one. With natural finger 2 the taps give 2, 3, 4, 1, then no dot. Slot 0 has only
      // finger 0, so it simply toggles.
      const int next = it->finger % 4 + 1;
      if (next == natural) dots.erase(it);
      else it->finger = static_cast<std::uint8_t>(next);
    }
  } else {
    dots.push_back({v, static_cast<std::uint8_t>(v == 0 ? 0 : natural)});
    // Restores slot order, which the bracket rebuild below relies on.
    markup_detail::insertion_sort(dots.begin(), dots.end(),
                                  [](const FingerboardDot& a, const FingerboardDot& b) { return a.slot < b.slot; });
  }
  // Rebuilds the brackets of all strings, so a bracket switched off by hand comes back after the
  // next tap if its dots still touch.
  record.half_step_brackets = touching_pairs(record.string_dots);
}

// Removal works for any listed bracket, but adding needs dots in both neighbouring slots. Returns
// false only when the record was left unchanged.
bool toggle_half_step_bracket(ViolinFingerboardData& record, std::uint8_t string, std::uint8_t lower_slot) {
  const HalfStepBracket b{string, lower_slot};
  auto& list = record.half_step_brackets;
  if (const auto it = std::find(list.begin(), list.end(), b); it != list.end()) {
    list.erase(it);
    return true;
  }
  const auto pairs = touching_pairs(record.string_dots);
  if (std::find(pairs.begin(), pairs.end(), b) == pairs.end()) return false;
  list.push_back(b);
  markup_detail::insertion_sort(list.begin(), list.end(), [](const HalfStepBracket& x, const HalfStepBracket& y) {
    return x.string != y.string ? x.string < y.string : x.lower_slot < y.lower_slot;
  });
  return true;
}

// Keeps the whole 51 by 78 unit diagram on the page: at scale 1 on a page 510 px wide, x may reach
// 0.9. A diagram larger than the page is pinned to 0 on that axis.
Point clamp_fingerboard_position(Point pos, float scale, float page_width, float page_height) {
  const float s = clamp_unit_scale(scale);
  const float max_x = std::max(0.0f, 1 - 51 * s / std::max(page_width, 1.0f));
  const float max_y = std::max(0.0f, 1 - 78 * s / std::max(page_height, 1.0f));
  return {std::min(std::max(pos.x, 0.0f), max_x), std::min(std::max(pos.y, 0.0f), max_y)};
}

float clamp_unit_scale(float scale) { return std::isfinite(scale) ? std::clamp(scale, 0.5f, 1.5f) : 1.0f; }

std::uint8_t violin_symbol_family(std::uint8_t i) { return i <= 4 ? 0 : i <= 12 ? 1 : i <= 20 ? 2 : 3; }

std::optional<ViolinStampData> retarget_violin_stamp(const ViolinStampData& stamp, std::uint8_t symbol_index) {
  if (violin_symbol_family(static_cast<std::uint8_t>(stamp.symbol)) != violin_symbol_family(symbol_index))
    return std::nullopt;
  // The last symbol family has no upper bound, so an index past the end of the enum can pass the
  // family check and must be rejected before the cast.
  if (symbol_index >= variant_count_v<ViolinSymbol>) return std::nullopt;
  ViolinStampData out = stamp;
  out.symbol = static_cast<ViolinSymbol>(symbol_index);
  return out;
}

// The first dot in a slot wins and later duplicates are dropped. Dots are sorted before the
// touching pairs are computed, and brackets are then filtered against those pairs; missing
// brackets are not added, since a user may have switched them off.
ViolinFingerboardData sanitize_violin_fingerboard(const ViolinFingerboardData& record) {
  ViolinFingerboardData out = record;
  for (auto& dots : out.string_dots) {
    std::vector<FingerboardDot> kept;
    for (FingerboardDot d : dots) {
      if (d.slot > 7) continue;
      if (std::any_of(kept.begin(), kept.end(), [&](const FingerboardDot& k) { return k.slot == d.slot; })) continue;
      d.finger = d.slot == 0 ? 0 : std::clamp<std::uint8_t>(d.finger, 1, 4);
      kept.push_back(d);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.slot < b.slot; });
    dots = std::move(kept);
  }
  const std::vector<HalfStepBracket> touching = touching_pairs(out.string_dots);
  std::vector<HalfStepBracket> brackets;
  for (const HalfStepBracket& b : record.half_step_brackets)
    if (std::find(touching.begin(), touching.end(), b) != touching.end()) brackets.push_back(b);
  auto key = [](const HalfStepBracket& b) { return std::pair{b.string, b.lower_slot}; };
  std::sort(brackets.begin(), brackets.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
  // std::unique removes only adjacent duplicates, hence the sort before it.
  brackets.erase(std::unique(brackets.begin(), brackets.end()), brackets.end());
  out.half_step_brackets = std::move(brackets);
  out.position_window = std::clamp<std::uint8_t>(record.position_window, 1, 12);
  out.scale = clamp_unit_scale(record.scale);
  return out;
}

DiagramShapes layout_violin_fingerboard(const ViolinFingerboardData& record, float x0, float y0, float c) {
  const ViolinFingerboardData r = sanitize_violin_fingerboard(record);
  DiagramShapes out;
  const float N = y0 + 19 * c;
  auto string_x = [&](std::size_t s) { return x0 + (12 * static_cast<float>(s) + 6) * c; };
  auto slot_y = [&](std::uint8_t k) { return k == 0 ? N - 4.5f * c : N + (static_cast<float>(k) - 0.5f) * 7 * c; };
  const unsigned w = r.position_window;
  // The window is already limited to 1 to 12, so "th" is right for everything from 4 up, including
  // 11 and 12.
  const char* suffix = w == 1 ? "st" : w == 2 ? "nd" : w == 3 ? "rd" : "th";
  out.labels.push_back({std::to_string(w) + suffix + " Pos.", x0 + 24 * c, y0 + 5 * c, 6.5f * c});
  for (int i = 1; i <= 6; ++i) {
    const float y = N + 7 * static_cast<float>(i) * c;
    out.rects.push_back({x0 + 4 * c, y - 0.25f * c, x0 + 44 * c, y + 0.25f * c, Color{128, 128, 128, 110}});
  }
  const float thin = 0.8f * c;
  // The top line is drawn three times as thick in window 1 as in higher positions.
  out.lines.push_back({{{x0 + 6 * c, N}, {x0 + 42 * c, N}}, w == 1 ? 2.4f * c : thin, false});
  for (std::size_t s = 0; s < 4; ++s) out.lines.push_back({{{string_x(s), N}, {string_x(s), N + 49 * c}}, thin, false});
  auto ring = [&](float cx, float cy, float radius) {
    std::vector<ShapePoint> points;
    // The last of the 21 points repeats the first so that the polyline closes.
    for (int k = 0; k <= 20; ++k) {
      const float a = static_cast<float>(k) * 2 * 3.14159265f / 20;
      points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    out.lines.push_back({std::move(points), thin, false});
  };
  for (std::size_t s = 0; s < 4; ++s) {
    for (const FingerboardDot& d : r.string_dots[s]) {
      if (d.slot == 0) {
        ring(string_x(s), slot_y(0), 2.6f * c);
        continue;
      }
      ring(string_x(s), slot_y(d.slot), 3.4f * c);
      out.labels.push_back({std::to_string(d.finger), string_x(s), slot_y(d.slot), 5 * c});
    }
  }
  for (const HalfStepBracket& b : r.half_step_brackets) {
    if (b.string > 3) continue;
    const float X = string_x(b.string) + 7.2f * c;
    // A bracket spans its lower slot and the next one, with both arms pointing back towards the
    // string.
    const float ya = slot_y(b.lower_slot), yb = slot_y(static_cast<std::uint8_t>(b.lower_slot + 1));
    out.lines.push_back({{{X - 2.6f * c, ya}, {X, ya}, {X, yb}, {X - 2.6f * c, yb}}, thin, false});
  }
  const bool violin = r.instrument == FingerboardInstrument::Violin;
  const char* names[] = {violin ? "G" : "C", violin ? "D" : "G", violin ? "A" : "D", violin ? "E" : "A"};
  for (std::size_t s = 0; s < 4; ++s) out.labels.push_back({names[s], string_x(s), N + 54 * c, 6.5f * c});
  return out;
}

DiagramShapes violin_fingerboard_layout_in_page(const ViolinFingerboardData& record, float page_width,
                                                float page_height) {
  return layout_violin_fingerboard(record, record.pos.x * page_width, record.pos.y * page_height,
                                   clamp_unit_scale(record.scale));
}

}  // namespace tolvarine::core
