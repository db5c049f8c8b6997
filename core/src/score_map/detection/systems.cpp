/*
 * Builds the detected systems of a page, each with its bands, bounds and markings. Text runs are
 * first joined into lines; the lines to the left of the staves then serve as labels, which
 * together with the braces decide how staves form bands. The systems are worked through from the
 * top, and the bottom of one is the upper limit for the next, so their order matters.
 */
#include "tolvarine/core/score_map/detection/systems.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/base/total_order.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/score_reader/page/page_geometry.hpp"

namespace tolvarine::core {

using base::total_less;
namespace {

// Copies word by word, so white space at the ends vanishes and a run of it inside becomes one
// space.
std::string single_spaced(std::string_view text) {
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t c = base::next_scalar(text, pos);
    if (base::is_white_space(c)) continue;
    std::size_t end = pos;
    while (end < text.size()) {
      std::size_t next = end;
      if (base::is_white_space(base::next_scalar(text, next))) break;
      end = next;
    }
    if (!out.empty()) out += ' ';
    out.append(text.substr(start, end - start));
    pos = end;
  }
  return out;
}

DetectionBox united(const DetectionBox& a, const DetectionBox& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Where a label text belongs: a staff whose zone holds it, else the gap
// between two staves, else nowhere.
struct LabelPlace {
  std::optional<std::size_t> staff;
  std::optional<std::size_t> gap;
};

// The first staff whose zone holds the centre of the text wins. A staff from 0.20 to 0.24 with a
// spacing of 0.01 takes centres from 0.1925 to 0.2475. A text above the first zone or below the
// last belongs nowhere.
LabelPlace place_label(const TextLine& t, const StaffSystem& staves) {
  const float cy = t.cy();
  for (std::size_t k = 0; k < staves.size(); ++k)
    if (staves[k].top - 0.75f * staves[k].spacing <= cy && cy <= staves[k].bottom + 0.75f * staves[k].spacing)
      return {k, std::nullopt};
  for (std::size_t k = 0; k + 1 < staves.size(); ++k)
    if (staves[k].bottom < cy && cy < staves[k + 1].top) return {std::nullopt, k};
  return {};
}

std::optional<std::string> band_label(std::vector<const TextLine*> texts) {
  // Texts are read from top to bottom and, at equal height, from left to right, so "Violin" above
  // "I" gives "Violin I".
  std::stable_sort(texts.begin(), texts.end(), [](const TextLine* a, const TextLine* b) {
    if (total_less(a->rect.y0, b->rect.y0) || total_less(b->rect.y0, a->rect.y0))
      return total_less(a->rect.y0, b->rect.y0);
    return total_less(a->rect.x0, b->rect.x0);
  });
  std::string out;
  for (const TextLine* t : texts) {
    const std::string_view word = base::trim(t->text);
    if (word.empty()) continue;
    if (!out.empty()) out += ' ';
    out += word;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

// Walks down the staves and fixes the size of one band at a time. A label in the gap between two
// unlabelled staves joins these two; otherwise a brace can join three or two; otherwise the staff
// stands alone. The places must match the labels index by index.
std::vector<DetectedBand> group_bands(const StaffSystem& staves, std::span<const TextLine> labels,
                                      std::span<const LabelPlace> places, std::span<const DetectionBox> braces,
                                      float sp) {
  const std::size_t n = staves.size();
  std::vector<std::size_t> on_staff(n, 0), in_gap(n, 0);
  for (const LabelPlace& p : places) {
    if (p.staff) ++on_staff[*p.staff];
    if (p.gap) ++in_gap[*p.gap];
  }
  std::vector<score_reader::LineSpan> boxes;
  for (const auto& b : braces) boxes.push_back({b.x0, b.y0, b.x1, b.y1});
  std::vector<DetectedBand> bands;
  for (std::size_t v = 0; v < n;) {
    std::size_t size = 1;
    if (v + 1 < n && in_gap[v] > 0 && on_staff[v] == 0 && on_staff[v + 1] == 0) {
      size = 2;
    } else {
      // Three is tried before two, or a brace that fits both sizes would leave its third staff
      // behind.
      for (std::size_t c : {3u, 2u}) {
        if (v + c > n) continue;
        std::size_t held = 0;
        for (std::size_t k = v; k < v + c; ++k) held += on_staff[k];
        // Two labels on the staves mean separate instruments, so a brace around them does not join
        // them.
        if (held < 2 && score_reader::has_line_between(boxes, staves[v].top, staves[v + c - 1].bottom, sp)) {
          size = c;
          break;
        }
      }
    }
    std::vector<const TextLine*> own;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const LabelPlace& p = places[i];
      // A label in a gap belongs to the band only if the staves on both sides of the gap do.
      if ((p.staff && *p.staff >= v && *p.staff < v + size) || (p.gap && *p.gap >= v && *p.gap + 1 < v + size))
        own.push_back(&labels[i]);
    }
    bands.push_back({band_label(std::move(own)), v, v + size});
    v += size;
  }
  return bands;
}

std::vector<std::pair<float, float>> band_extents(std::span<const std::pair<float, float>> spans, float sp, float g) {
  const std::vector<float> gaps = band_gaps(spans);
  // A lone band has no gap to measure and gets 3 spacings of margin. Otherwise it is half the
  // median gap, at most 4 spacings: a spacing of 0.005 and a gap of 0.03 give 0.015.
  const float m = spans.size() == 1 ? std::fmin(4 * sp, 3 * sp)
                                    : std::fmin(4 * sp, 0.5f * median_value(gaps).value_or(NAN));
  std::vector<std::pair<float, float>> out(spans.begin(), spans.end());
  if (out.empty()) return out;
  // The limit g is the bottom of the system above, so the margin cannot reach into it.
  out.front().first = std::max(spans.front().first - m, g);
  for (std::size_t k = 0; k + 1 < out.size(); ++k) {
    // Neighbouring bands share this midpoint, so no strip between them is left without a band.
    const float mid = (spans[k].second + spans[k + 1].first) / 2;
    out[k].second = mid;
    out[k + 1].first = mid;
  }
  out.back().second = std::min(spans.back().second + m, 1.0f);
  return out;
}

void find_markings(DetectedSystem& system, const DetectionPage& page, const PageTextLines& text, float sp, float g) {
  const float t = system.staves.front().top;
  // The zone ends a quarter spacing above the first staff and starts up to 8 spacings above it.
  // With a spacing of 0.005 and a staff top at 0.2 it runs from 0.16 to 0.19875, unless the system
  // above reaches lower than 0.16.
  const float zb = t - 0.25f * sp;
  const float zt = std::max(std::max(t - 8 * sp, g), 0.0f);
  // A zone less than one spacing high gives neither header nor markings. The negated form also
  // stops on a NaN.
  if (!(sp <= zb - zt)) return;
  const NormRect zone{system.bounds.left, zt, system.bounds.right, zb};
  system.header = zone;
  for (const TextLine& line : text.lines) {
    const float cx = line.cx(), cy = line.cy();
    if (!(zone.left <= cx && cx <= zone.right && zt <= cy && cy <= zb)) continue;
    const bool framed = std::any_of(page.frame_boxes.begin(), page.frame_boxes.end(), [&](const DetectionBox& b) {
      return b.x0 <= cx && cx <= b.x1 && b.y0 <= cy && cy <= b.y1;
    });
    const auto kind = classify_marking(line.text, line.size, text.median_size.value_or(0), framed);
    if (kind) system.markings.push_back({line.text, {line.rect.x0, line.rect.y0, line.rect.x1, line.rect.y1}, *kind});
  }
}

// The staves must not be empty, as the first one and the median spacing are read unchecked.
DetectedSystem detect_system(const DetectionPage& page, const PageTextLines& text, StaffSystem staves, float g) {
  DetectedSystem system;
  std::vector<float> spacings;
  float xl = staves.front().x0, xr = staves.front().x1;
  for (const auto& s : staves) {
    spacings.push_back(s.spacing);
    xl = std::min(xl, s.x0), xr = std::max(xr, s.x1);
  }
  const float sp = *median_value(spacings);
  const std::vector<TextLine> labels = label_texts_of_system(text.lines, staves, sp);
  std::vector<LabelPlace> places;
  for (const auto& t : labels) places.push_back(place_label(t, staves));
  system.bands = group_bands(staves, labels, places, brace_boxes_of_system(page, staves), sp);
  system.band_extents = band_extents(band_spans(system.bands, staves), sp, g);
  float left = xl;
  for (const auto& t : labels) left = std::min(left, t.rect.x0);
  // The left bound takes in the labels, while top and bottom come from the outer bands. The header
  // zone reuses these sides, so this has to be set before find_markings runs.
  system.bounds = {std::max(left - 0.005f, 0.0f), system.band_extents.front().first, std::min(xr + 0.005f, 1.0f),
                   system.band_extents.back().second};
  // The move comes after the last use of the local staves and before find_markings, which reads
  // them from the system.
  system.staves = std::move(staves);
  find_markings(system, page, text, sp, g);
  return system;
}

}  // namespace

PageTextLines build_text_lines(const DetectionPage& page) {
  std::vector<const TextRun*> runs;
  for (const auto& r : page.text_runs)
    if (!base::is_blank(r.text)) runs.push_back(&r);
  // Going from left to right means that a line only has to grow at its right end.
  std::stable_sort(runs.begin(), runs.end(),
                   [](const TextRun* a, const TextRun* b) { return total_less(a->rect.x0, b->rect.x0); });
  PageTextLines out;
  for (const TextRun* r : runs) {
    const float rcy = (r->rect.y0 + r->rect.y1) / 2;
    TextLine* joined = nullptr;
    for (TextLine& l : out.lines) {
      const float d = std::max(l.size, r->size);
      // A run joins the first line whose centre is less than half a text size away in height and
      // whose end is less than 1.5 sizes to its left.
      if (std::fabs(l.cy() - rcy) < 0.5f * d && r->rect.x0 - l.rect.x1 < 1.5f * d && r->rect.x0 >= l.rect.x0) {
        joined = &l;
        break;
      }
    }
    if (!joined) {
      out.lines.push_back({r->text, r->rect, r->size});
      continue;
    }
    const float d = std::max(joined->size, r->size);
    std::string text(base::trim_end(joined->text));
    // Both sides are trimmed, and the measured gap alone decides on a space. At a size of 0.02 a
    // gap above 0.0024 gives one, so a word split into two close runs stays whole.
    if (r->rect.x0 - joined->rect.x1 > 0.12f * d) text += ' ';
    text += base::trim_start(r->text);
    joined->text = std::move(text);
    joined->rect = united(joined->rect, r->rect);
    joined->size = d;
  }
  std::vector<float> sizes;
  for (TextLine& l : out.lines) {
    l.text = single_spaced(l.text);
    sizes.push_back(l.size);
  }
  // The median is taken over joined lines, not runs, so a line split into many runs counts once.
  // It stays empty on a page without text.
  out.median_size = median_value(std::move(sizes));
  return out;
}

std::vector<TextLine> label_texts_of_system(std::span<const TextLine> lines, const StaffSystem& staves, float sp) {
  float xl = staves.front().x0;
  for (const auto& s : staves) xl = std::min(xl, s.x0);
  const float top = staves.front().top, bottom = staves.back().bottom;
  std::vector<TextLine> out;
  // The centre has to lie left of the staves, so a text that begins in the margin but runs mostly
  // over the music is no label.
  for (const TextLine& t : lines)
    if (t.cx() < xl && t.rect.x0 < xl - 0.01f && top - 2 * sp <= t.cy() && t.cy() <= bottom + 2 * sp) out.push_back(t);
  return out;
}

std::vector<DetectionBox> brace_boxes_of_system(const DetectionPage& page, const StaffSystem& staves) {
  float xl = staves.front().x0;
  for (const auto& s : staves) xl = std::min(xl, s.x0);
  std::vector<DetectionBox> out;
  // With the staves starting at 0.15, a shape must begin at 0.05 or later and end by 0.155.
  for (const auto& b : page.shape_boxes)
    if (b.x1 <= xl + 0.005f && b.x0 >= xl - 0.1f) out.push_back(b);
  return out;
}

std::vector<std::pair<float, float>> band_spans(std::span<const DetectedBand> bands, const StaffSystem& staves) {
  std::vector<std::pair<float, float>> out;
  // The end index is exclusive, so each band must hold at least one staff.
  for (const auto& b : bands) out.emplace_back(staves[b.first].top, staves[b.end - 1].bottom);
  return out;
}

// Gives one gap fewer than there are spans, and none for a single span. Spans that overlap give a
// negative gap.
std::vector<float> band_gaps(std::span<const std::pair<float, float>> spans) {
  std::vector<float> out;
  for (std::size_t k = 0; k + 1 < spans.size(); ++k) out.push_back(spans[k + 1].first - spans[k].second);
  return out;
}

std::vector<DetectedSystem> detect_page_systems(const DetectionPage& raw) {
  const DetectionPage page = clean_detection_page(raw);
  const std::vector<DetectedStaff> staves = detect_staves(page);
  const PageTextLines text = build_text_lines(page);
  std::vector<DetectedSystem> out;
  // The first system is limited only by the top of the page.
  float g = 0;
  for (StaffSystem& staves_of_system : group_staves_into_systems(page, staves)) {
    out.push_back(detect_system(page, text, std::move(staves_of_system), g));
    g = out.back().bounds.bottom;
  }
  return out;
}

}  // namespace tolvarine::core
