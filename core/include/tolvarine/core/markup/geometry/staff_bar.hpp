#pragma once
// Staff bars: durations, stems and bar breaks, the drawing of a bar as lines
// and music-font glyphs in the staff's own frame, its bounds and its hit test.
//
// The staff frame is in page units: the origin is the left end of the middle
// line, y grows downwards, and step k (half-spaces up from the bottom line)
// lies at y = (4 - k) * space / 2.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/core/markup/geometry/diagram_shapes.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/music.hpp"

namespace tolvarine::core {

inline constexpr std::uint32_t kTicksPerWhole = 13440;

bool is_valid_time_sig(std::uint8_t num, std::uint8_t den);
// The value's ticks, half as long again when dotted (integer halving).
std::uint32_t staff_event_ticks(const StaffEvent& event);
// `Auto` gives up when the event has heads and its lowest plus highest step
// is below 8; a rest counts as stem down.
bool staff_event_stem_up(const StaffEvent& event, StemDirection direction);
// The event indices before which a bar line stands; none without a valid time.
std::vector<std::size_t> staff_bar_breaks(const StaffBarData& bar);
// The time signature digits of `number` as music-font text.
std::string time_sig_digits(unsigned number);

enum class StaffLineKind : std::uint8_t { Staff, Ledger, Stem, Barline };

struct StaffLine {
  std::optional<std::size_t> owner;  // event index
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0, width = 0;
  StaffLineKind kind = StaffLineKind::Staff;
  friend bool operator==(const StaffLine&, const StaffLine&) = default;
};

enum class StaffGlyphKind : std::uint8_t { Clef, TimeDigits, Notehead, Flag, Accidental, Dot, Rest };

// Drawn in the music font at `font_size`, centred on x, the bottom of its
// inked box on y (its top when `hang` is set).
struct StaffGlyph {
  std::optional<std::size_t> owner;  // event index
  std::optional<std::size_t> head;   // head index within the event
  std::string text;
  float x = 0, y = 0, font_size = 0, height = 0;
  bool hang = false;
  StaffGlyphKind kind = StaffGlyphKind::Clef;
  friend bool operator==(const StaffGlyph&, const StaffGlyph&) = default;
};

struct StaffColumn {
  float head_x = 0, start_x = 0, end_x = 0;
  friend bool operator==(const StaffColumn&, const StaffColumn&) = default;
};

struct StaffLayout {
  std::vector<StaffLine> staff_lines;
  std::vector<StaffLine> lines;  // bar lines, ledger lines and stems
  std::vector<StaffGlyph> glyphs;
  std::vector<StaffColumn> columns;  // one per event
  ShapePoint left_handle, right_handle, scale_handle, corner_handle;
  float content_start = 0;
  float handle_radius = 0;
};

StaffLayout layout_staff_bar(const StaffBarData& bar);

// The staff, its lines and its glyphs (each 1.5 spaces either side of its
// centre) in the staff frame; handles are left out, values that are not
// numbers skipped.
ShapeBounds staff_bar_bounds(const StaffBarData& bar);

enum class StaffHandle : std::uint8_t { Left, Right, Scale, Corner };
enum class StaffHitKind : std::uint8_t { Miss, Handle, Head, Rest, Staff };

// `handle` and `centre` for a handle; `event` and `head` for a head, `event`
// for a rest; `step` and `insertion` (the columns left of the point) on the staff.
struct StaffHit {
  StaffHitKind kind = StaffHitKind::Miss;
  StaffHandle handle = StaffHandle::Left;
  ShapePoint centre;
  std::size_t event = 0, head = 0;
  std::int8_t step = 0;
  std::size_t insertion = 0;
  friend bool operator==(const StaffHit&, const StaffHit&) = default;
};

// The point (x, y) in the staff frame with tolerance `t`; the handles are
// tried only when `handles_live`.
StaffHit hit_test_staff_bar(const StaffBarData& bar, float x, float y, float t, bool handles_live);

}  // namespace tolvarine::core
