#pragma once
// The notation palette: its sections (a row of recent symbols, then
// thirteen fixed groups), the cells a symbol spans, the toolbar's symbols
// read from the settings, and the popup's geometry beside an anchor point.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/records/enums.hpp"

namespace tolvarine::core {

inline constexpr std::uint8_t kRecentSection = 255;
inline constexpr std::size_t kNotationSectionCount = 13;
inline constexpr std::size_t kNotationToolbarLimit = 9;

// The symbols of fixed section 0 to 12, in palette order; empty for any
// other section.
std::span<const NotationSymbol> notation_section_symbols(std::uint8_t section);

// Cells a symbol takes in a row: words of fewer than 5 characters one, of
// 5 to 9 two, longer three; every other symbol one.
std::uint32_t notation_cell_span(NotationSymbol symbol);

// The toolbar's symbols from the stored text: without one Staccato,
// Natural, Sharp, Flat; otherwise the trimmed pieces between "," that name
// a symbol, repeats skipped, at most 9 (a stored empty text gives none).
std::vector<NotationSymbol> notation_toolbar_symbols(const std::optional<std::string>& text);

// Lengths in GUI points.
struct PaletteLayoutParams {
  std::uint32_t max_columns = 10;  // at least 3
  float cell = 40;
  float gap = 4;
  float inset = 12;  // left and right of the grid, and below the content
  float header_height = 22;
  float top_bar = 34;  // above the content
  float section_gap = 8;
  float screen_margin = 8;  // least distance from the board's edges
  float anchor_offset = 12;
  float max_height_fraction = 0.8f;  // of the board's height
  float box_overhang = 6;            // of the box round section 0
};

// What the page's notation picker passes.
inline constexpr PaletteLayoutParams kNotationPickerStyle{};

struct PaletteHeader {
  base::Rect rect;  // relative to the content origin
  std::uint8_t section = 0;
  friend bool operator==(const PaletteHeader&, const PaletteHeader&) = default;
};

struct PaletteCell {
  base::Rect rect;  // relative to the content origin
  NotationSymbol symbol{};
  bool recent = false;
  friend bool operator==(const PaletteCell&, const PaletteCell&) = default;
};

struct PaletteLayout {
  std::vector<PaletteHeader> headers;
  std::vector<PaletteHeader> boxes;  // only section 0 has one
  std::vector<PaletteCell> cells;
  base::Rect panel;    // in board coordinates
  base::Rect content;  // left and top of the content, the grid's width, the visible height
  std::uint32_t columns = 0;
  float grid_width = 0;
  float content_height = 0;  // taller than the visible height when the palette scrolls
};

// The palette for `recent` (at most 8 used) opened at `anchor` inside
// `board`: beside the anchor where it fits, else on its other side, never
// nearer the board's edges than the screen margin unless it is larger than
// the board. Stops the program for fewer than 3 columns.
PaletteLayout layout_notation_palette(base::Rect board, base::Point anchor, const PaletteLayoutParams& params,
                                      std::span<const NotationSymbol> recent);

}  // namespace tolvarine::core
