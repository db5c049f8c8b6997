#include "fonts/glyph_metrics.hpp"

#include <cctype>
#include <cstdlib>

#include "fonts/glyph_names.hpp"
#include "pdf/name_text.hpp"
#include "tolvarine/score_reader/fonts/glyph_codes.hpp"

namespace tolvarine::score_reader {

extern const NamedMetricRow kKnownFontMetrics[];
extern const std::size_t kKnownFontMetricsCount;
extern const NamedMetricRow kStdFontMetrics[];
extern const std::size_t kStdFontMetricsCount;
extern const BravuraMetricRow kBravuraMetrics[];
extern const std::size_t kBravuraMetricsCount;
extern const MaestroMetricRow kMaestroMetrics[];
extern const std::size_t kMaestroMetricsCount;
extern const Nwcv15MetricRow kNwcv15Metrics[];
extern const std::size_t kNwcv15MetricsCount;

std::span<const NamedMetricRow> known_font_metrics() { return {kKnownFontMetrics, kKnownFontMetricsCount}; }
std::span<const NamedMetricRow> std_font_metrics() { return {kStdFontMetrics, kStdFontMetricsCount}; }
std::span<const BravuraMetricRow> bravura_metrics() { return {kBravuraMetrics, kBravuraMetricsCount}; }
std::span<const MaestroMetricRow> maestro_metrics() { return {kMaestroMetrics, kMaestroMetricsCount}; }
std::span<const Nwcv15MetricRow> nwcv15_metrics() { return {kNwcv15Metrics, kNwcv15MetricsCount}; }

bool metrics_match_exactly(const MetricSignature& row, const CodeMetrics& m) {
  return row.bbox == m.bbox && static_cast<std::uint16_t>(row.contours) == m.contour_count && row.advance == m.advance;
}

bool metrics_match_tolerantly(const MetricSignature& row, const CodeMetrics& m) {
  if (static_cast<std::uint16_t>(row.contours) != m.contour_count) return false;
  for (int i = 0; i < 4; ++i)
    if (std::abs(int(row.bbox[i]) - int(m.bbox[i])) > 2) return false;
  return std::abs(int(row.advance) - int(m.advance)) <= 2;
}

std::optional<std::uint32_t> match_std_font_metrics(std::string_view font, const CodeMetrics& m) {
  std::optional<std::uint32_t> found;
  for (const auto& r : std_font_metrics()) {
    if (r.font != font || !metrics_match_tolerantly(r.m, m)) continue;
    if (found) return std::nullopt;
    found = r.code_point;
  }
  return found;
}

std::optional<std::uint32_t> match_maestro_metrics(const CodeMetrics& m) {
  const MaestroMetricRow* found = nullptr;
  for (const auto& r : maestro_metrics()) {
    if (!metrics_match_tolerantly(r.m, m)) continue;
    if (found) return std::nullopt;
    found = &r;
  }
  if (!found) return std::nullopt;
  return unicode_of_glyph_name(found->glyph_name);
}

std::optional<std::uint32_t> identify_glyph_by_metrics(std::string_view font, const CodeMetrics& m,
                                                       const BravuraSymbolOf& bravura_symbol) {
  for (const auto& r : known_font_metrics())
    if (r.font == font && metrics_match_exactly(r.m, m)) return r.code_point;
  if (auto cp = match_std_font_metrics(font, m)) return cp;
  if (font == "Bravura") {
    std::optional<std::uint32_t> p;
    std::string s;
    for (const auto& r : bravura_metrics()) {
      if (!metrics_match_tolerantly(r.m, m)) continue;
      std::string t = bravura_symbol(r.code_point);
      if (!p) {
        p = r.code_point;
        s = std::move(t);
        continue;
      }
      if (t == s) continue;
      if (s == "RepeatDot" && t == "Dot") {
        p = r.code_point;
        s = std::move(t);
        continue;
      }
      if (s == "Dot" && t == "RepeatDot") continue;
      return std::nullopt;
    }
    if (p) return p;
  }
  if (font == "Maestro") return match_maestro_metrics(m);
  return std::nullopt;
}

std::unordered_map<std::uint8_t, std::uint32_t> map_known_font_metrics(std::string_view font,
                                                                       const CodeMetricsMap& codes) {
  std::unordered_map<std::uint8_t, std::uint32_t> out;
  for (const auto& [code, m] : codes)
    for (const auto& r : known_font_metrics())
      if (r.font == font && metrics_match_exactly(r.m, m)) {
        out[code] = r.code_point;
        break;
      }
  return out;
}

Nwcv15Map map_nwcv15_metrics(const CodeMetricsMap& codes) {
  Nwcv15Map out;
  for (const auto& [code, m] : codes) {
    ++out.examined;
    for (const auto& r : nwcv15_metrics())
      if (metrics_match_exactly(r.m, m)) {
        out.characters[code] = r.character;
        break;
      }
  }
  return out;
}

std::optional<std::unordered_map<std::uint8_t, char>> detect_nwcv15_font(std::string_view font,
                                                                         const CodeMetricsMap& codes) {
  if (!font.ends_with("t00") || !name_text::is_truetype_driver_name(font)) return std::nullopt;
  auto map = map_nwcv15_metrics(codes);
  std::size_t m = map.characters.size(), n = map.examined;
  bool telling = false;
  for (const auto& [code, ch] : map.characters) telling |= ch == 'i' || ch == 'j' || ch == 'k';
  if (telling && m >= 4 && 5 * m >= 4 * n) return std::move(map.characters);
  return std::nullopt;
}

}  // namespace tolvarine::score_reader
