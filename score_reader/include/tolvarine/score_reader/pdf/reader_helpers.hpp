#pragma once
// Small operations shared by the score reader's stages and its callers: key
// arithmetic, bar and verdict lookups, the staff under a page point, note
// head boxes, accidental memory and the document's font override lists.
// Fractions are in reading/frac.hpp.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/score_reader/export_parts/quality/quality_pass.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::score_reader {

// Keys: fifths (positive sharps), transposition in semitones.
struct TransposedKey {
  std::int32_t semitones = 0;
  std::int32_t steps = 0;
  std::int8_t fifths = 0;
  friend bool operator==(const TransposedKey&, const TransposedKey&) = default;
};
struct KeyStep {
  std::int64_t step = 0;
  std::int64_t alteration = 0;
  friend bool operator==(const KeyStep&, const KeyStep&) = default;
};
std::int8_t transpose_fifths(std::int8_t fifths, bool prefer_flats, std::int8_t semitones);
std::pair<bool, std::int8_t> key_interval(std::int8_t from_fifths, std::int8_t to_fifths);
TransposedKey transpose_key(std::int8_t fifths, bool prefer_flats, std::int8_t semitones);
std::string key_name(std::int8_t fifths);
std::vector<KeyStep> key_signature_steps(std::int8_t fifths);

// Bars and verdicts. A bar-table entry as the play order numbers bars.
struct BarTableEntry {
  std::uint64_t page = 0, measure = 0, staff = 0, bar = 0;
};
std::optional<std::uint64_t> bar_of_measure(std::span<const BarTableEntry> table, std::uint64_t page,
                                            std::uint64_t measure);
struct VerdictCount {
  std::uint64_t bars = 0;
  std::uint64_t counted = 0;
  float percent = 0;
  std::uint8_t flag = 0;
  friend bool operator==(const VerdictCount&, const VerdictCount&) = default;
};
// Over an export score's per-bar verdict bytes; `flag` is the export score's.
VerdictCount count_nonzero_verdicts(std::span<const std::uint8_t> verdicts, std::uint8_t flag);
VerdictCount count_verdicts_at_least(std::span<const std::uint8_t> verdicts, std::uint8_t flag, std::uint8_t level);
std::pair<std::uint8_t, float> clamp_precision_bar(std::uint8_t percent);

// The export quality pass's settings (export_parts/quality/quality_pass.hpp).
QualitySettings default_quality_settings();
std::string readiness_scan_text();
std::string readiness_bars_text(std::uint64_t total, std::uint64_t qualifying);
std::string readiness_none_text();
std::string readiness_places_text(std::uint64_t places);

// The staff and measure under a page point (y down), for the bar fixer.
struct StaffAtPoint {
  std::uint8_t found = 0;
  float x1 = 0;  // right edge of the measure found
  std::uint64_t page = 0;
  float x = 0, y = 0;
  std::uint8_t flag = 0;
};
// `Notation` is the reading of a page: `staves` with `top` and `bottom`,
// `measures` with `staff`, `x0` and `x1`.
template <typename Notation>
StaffAtPoint staff_at_point(const Notation& page, std::uint64_t page_index, float x, float y, std::uint8_t flag) {
  StaffAtPoint r;
  r.page = page_index;
  r.x = x;
  r.y = y;
  r.flag = flag;
  std::optional<std::size_t> chosen;
  float best = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < page.staves.size(); ++i) {
    const auto& s = page.staves[i];
    float d = static_cast<float>(s.top) - y;
    if (y - static_cast<float>(s.bottom) > d) d = y - static_cast<float>(s.bottom);
    if (d < 0) d = 0;
    if (1.5f * (static_cast<float>(s.bottom) - static_cast<float>(s.top)) >= d && d < best) {
      best = d;
      chosen = i;
    }
  }
  if (!chosen) return r;
  for (const auto& m : page.measures) {
    if (static_cast<std::size_t>(m.staff) == *chosen && m.x0 <= x && x < m.x1) {
      r.found = 1;
      r.x1 = static_cast<float>(m.x1);
      break;
    }
  }
  return r;
}

using HeadBox = base::Rect;
HeadBox note_head_box(float x, float y, float height, float unit_divisor);
struct LineSpan {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
bool has_line_between(std::span<const LineSpan> lines, float top, float bottom, float margin);

struct NoteStep {
  std::int32_t step = 0, alteration = 0;
};
std::vector<std::pair<bool, std::int32_t>> mark_needed_accidentals(std::span<const NoteStep> notes,
                                                                   const std::array<std::int32_t, 7>& key);

// Font overrides: 0 or 1 the stored is-text flag, 2 when none matches.
std::uint8_t find_override(const ReaderOverrides& overrides, const std::string& font_name);
void clear_override(ReaderOverrides& overrides, const std::string& font_name);
void set_override(ReaderOverrides& overrides, const std::string& font_name, bool is_text);
void set_page_reader_fonts(PdfScore& score, ReaderOverrides overrides);

}  // namespace tolvarine::score_reader
