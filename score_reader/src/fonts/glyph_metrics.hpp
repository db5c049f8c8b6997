#pragma once
// Identification of music glyphs by their metric signature (box, contour
// count, advance) for fonts embedded without usable Unicode values.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "tolvarine/score_reader/fonts/truetype.hpp"

namespace tolvarine::score_reader {

struct MetricSignature {
  std::array<std::int16_t, 4> bbox{};
  std::int32_t contours = 0;  // -1 for composite glyphs
  std::uint16_t advance = 0;
};

struct NamedMetricRow {
  std::string_view font;
  MetricSignature m;
  std::uint32_t code_point;
};
struct BravuraMetricRow {
  MetricSignature m;
  std::uint32_t code_point;
};
struct MaestroMetricRow {
  std::string_view glyph_name;
  MetricSignature m;
};
struct Nwcv15MetricRow {
  MetricSignature m;
  char character;
};

std::span<const NamedMetricRow> known_font_metrics();
std::span<const NamedMetricRow> std_font_metrics();
std::span<const BravuraMetricRow> bravura_metrics();
std::span<const MaestroMetricRow> maestro_metrics();
std::span<const Nwcv15MetricRow> nwcv15_metrics();

bool metrics_match_exactly(const MetricSignature& row, const CodeMetrics& m);
bool metrics_match_tolerantly(const MetricSignature& row, const CodeMetrics& m);

// The symbol text that the text classifier gives a Bravura glyph of this code
// point (code, Unicode value and no glyph name).
using BravuraSymbolOf = std::function<std::string(std::uint32_t code_point)>;

std::optional<std::uint32_t> identify_glyph_by_metrics(std::string_view font, const CodeMetrics& m,
                                                       const BravuraSymbolOf& bravura_symbol);
std::optional<std::uint32_t> match_std_font_metrics(std::string_view font, const CodeMetrics& m);
std::optional<std::uint32_t> match_maestro_metrics(const CodeMetrics& m);
std::unordered_map<std::uint8_t, std::uint32_t> map_known_font_metrics(std::string_view font,
                                                                       const CodeMetricsMap& codes);
struct Nwcv15Map {
  std::unordered_map<std::uint8_t, char> characters;
  std::size_t examined = 0;
};
Nwcv15Map map_nwcv15_metrics(const CodeMetricsMap& codes);
std::optional<std::unordered_map<std::uint8_t, char>> detect_nwcv15_font(std::string_view font,
                                                                         const CodeMetricsMap& codes);

}  // namespace tolvarine::score_reader
