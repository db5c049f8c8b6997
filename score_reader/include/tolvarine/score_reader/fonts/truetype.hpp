#pragma once
// TrueType programs: table directory, glyph lookup by code, name and Unicode,
// glyf outlines (simple and composite) and per-glyph metrics.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tolvarine/score_reader/fonts/outline.hpp"

namespace tolvarine::score_reader {

struct TableRange {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

struct TrueTypeProgram {
  std::vector<std::uint8_t> data;
  std::map<std::uint32_t, TableRange> tables;  // tag (big-endian four bytes) -> range
  std::uint16_t units_per_em = 1000;
  bool long_loca = false;
  TableRange glyf, loca;
  std::uint32_t glyph_count = 0;
};

constexpr std::uint32_t table_tag(const char (&t)[5]) {
  return (std::uint32_t(std::uint8_t(t[0])) << 24) | (std::uint32_t(std::uint8_t(t[1])) << 16) |
         (std::uint32_t(std::uint8_t(t[2])) << 8) | std::uint32_t(std::uint8_t(t[3]));
}

std::optional<TrueTypeProgram> parse_truetype_program(std::span<const std::uint8_t> bytes);
std::optional<std::span<const std::uint8_t>> truetype_table(const TrueTypeProgram& p, std::uint32_t tag);
std::optional<std::uint16_t> truetype_glyph_id(const TrueTypeProgram& p, std::uint32_t code,
                                               std::optional<std::string_view> glyph_name,
                                               std::optional<std::uint32_t> unicode);

// The work of one glyph's outline: composite components expanded and points
// read, over all its components. A glyph stops (and fails) at the limits, so
// that a small program of nested composites cannot multiply its work.
struct TrueTypeGlyphWork {
  std::uint32_t components = 0;
  std::uint32_t points = 0;
};
inline constexpr std::uint32_t kMaxGlyphComponents = 512;
inline constexpr std::uint32_t kMaxGlyphPoints = 20000;

// Outline of one glyph under the identity matrix; none when malformed or
// past the limits. `work`, when given, receives the work done either way.
std::optional<OutlineCommands> truetype_glyph_commands(const TrueTypeProgram& p, std::uint32_t glyph_id,
                                                       std::uint64_t* work = nullptr);
bool append_truetype_glyph(const TrueTypeProgram& p, std::uint32_t glyph_id, const FontMatrix& m, int depth,
                           OutlineCommands& out, TrueTypeGlyphWork& work);

// Metrics of one glyph in thousandths of an em. contour_count is
// numberOfContours as stored, read unsigned (a composite's -1 is 65535).
struct CodeMetrics {
  std::array<std::int16_t, 4> bbox{};  // x_min, y_min, x_max, y_max
  std::uint16_t contour_count = 0;
  std::uint16_t advance = 0;
  friend bool operator==(const CodeMetrics&, const CodeMetrics&) = default;
};

struct TrueTypeMetricTables {
  std::span<const std::uint8_t> loca, hmtx, glyf;
  std::uint16_t number_of_hmetrics = 0;
  std::uint16_t units_per_em = 0;
  bool long_loca = false;
};

using CodeMap = std::unordered_map<std::uint8_t, std::uint16_t>;
using CodeMetricsMap = std::unordered_map<std::uint8_t, CodeMetrics>;

std::optional<TrueTypeMetricTables> truetype_metric_tables(std::span<const std::uint8_t> font);
CodeMap format0_code_map(std::span<const std::uint8_t> subtable);
CodeMetricsMap code_map_metrics(const CodeMap& codes, const TrueTypeMetricTables& t);
std::optional<CodeMetricsMap> truetype_code_metrics(std::span<const std::uint8_t> font);
std::optional<std::vector<std::optional<CodeMetrics>>> truetype_gid_metrics(std::span<const std::uint8_t> font);
std::vector<std::uint16_t> cid_to_gid_values(std::span<const std::uint8_t> stream);

// The standard Macintosh glyph names of the post table, 258 entries.
std::span<const std::string_view> mac_glyph_names();

// Metrics of the glyph ids [first, end), in id order.
std::vector<std::optional<CodeMetrics>> gid_range_metrics(const TrueTypeMetricTables& t, std::uint32_t first,
                                                          std::uint32_t end);

}  // namespace tolvarine::score_reader
