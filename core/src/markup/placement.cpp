/*
 * Works out where marks land on a page and what the stamping tools offer. The placement helpers
 * keep fingerings clear of staves and keyboard diagrams inside the page, using page fractions for
 * the diagrams. The notation helpers pass symbols back and forth between enum values and a
 * comma-separated settings text: `remember_notation_symbol` reads that text, moves the new symbol
 * to the front, writes the text back and saves. Apart from that last function and the in-place
 * update of the recent list, the functions only compute a result from their arguments.
 */
#include "tolvarine/core/markup/placement.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "tolvarine/core/markup/geometry/keyboard_diagram.hpp"
#include "tolvarine/core/markup/geometry/violin_fingerboard.hpp"

namespace tolvarine::core {

// A page index beyond the reading gives an empty list, which leaves `place_above_staff_boxes`
// nothing to move a point away from.
std::vector<StaffBox> page_staff_boxes(const score_reader::Carried& reading, std::size_t page_index) {
  std::vector<StaffBox> boxes;
  if (page_index >= reading.pages.size()) return boxes;
  const auto& staves = reading.pages[page_index].staves;
  boxes.reserve(staves.size());
  for (const score_reader::Staff& staff : staves) boxes.push_back({staff.x0, staff.top, staff.x1, staff.bottom});
  return boxes;
}

Point place_above_staff_boxes(Point point, std::span<const StaffBox> boxes, float size) {
  for (const StaffBox& box : boxes) {
    if (box.left <= point.x && point.x <= box.right && point.y <= box.bottom && point.y >= box.top - 2.5f * size)
      return {point.x, box.top - 0.9f * size};
  }
  return point;
}

namespace {

// Only the first `count` entries of each array are used; shorter patterns leave zeros behind them.
// Entry i of `right` and of `left` is the finger for entry i of `keys`.
struct FingeringPattern {
  std::array<std::uint8_t, 5> keys;
  std::array<std::uint8_t, 5> right;
  std::array<std::uint8_t, 5> left;
  std::uint8_t count;
};

// In the order of KeyboardPreset.
constexpr FingeringPattern kFingeringPatterns[] = {
    {{0, 2, 4, 5, 7}, {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, 5},  // FiveFinger
    {{0, 4, 7}, {1, 3, 5}, {5, 3, 1}, 3},                    // TriadRoot
    {{4, 7, 12}, {1, 2, 5}, {5, 3, 1}, 3},                   // Triad1st
    {{7, 12, 16}, {1, 3, 5}, {5, 2, 1}, 3},                  // Triad2nd
    {{0, 12}, {1, 5}, {5, 1}, 2},                            // Octave
};

}  // namespace

std::vector<KeyDot> keyboard_scale_fingering(KeyboardPreset pattern, std::uint32_t hand) {
  // The enum value is the table index, so a preset and its row must move together. A value past
  // the table gives no dots.
  const auto index = static_cast<std::size_t>(pattern);
  if (index >= std::size(kFingeringPatterns)) return {};
  const FingeringPattern& p = kFingeringPatterns[index];
  const auto& fingers = (hand & 1) ? p.left : p.right;
  std::vector<KeyDot> dots(p.count);
  for (std::size_t i = 0; i < p.count; ++i) dots[i] = {p.keys[i], fingers[i]};
  return dots;
}

Point clamp_keyboard_diagram_position(Point wanted, std::uint8_t octaves, float scale, float page_width,
                                      float page_height) {
  // Infinite or NaN coordinates become 0, because `std::clamp` would let a NaN through.
  const auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
  // A page side below one pixel, or not a number, counts as one pixel.
  const auto side = [](float v) { return v >= 1 ? v : 1.0f; };
  const KeyboardSize size = keyboard_diagram_size(octaves, clamp_unit_scale(scale));
  const float w = size.width / side(page_width);
  const float h = size.height / side(page_height);
  // The diagram's top left corner may go no further than one minus its share of the page: 200 wide
  // on a page of 800 stops at x = 0.75. A diagram larger than the page is pinned at 0 instead of
  // getting a negative limit.
  return {std::min(unit(wanted.x), std::max(0.0f, 1 - w)), std::min(unit(wanted.y), std::max(0.0f, 1 - h))};
}

ClickPattern filter_clicks_by_hand(const ClickPattern& clicks, std::uint8_t hand_view) {
  if (hand_view != 1 && hand_view != 2) return clicks;
  // View 1 keeps the top rail (0), view 2 the bottom rail (1).
  const std::uint8_t kept = hand_view - 1, dropped = 1 - kept;
  ClickPattern out{{}, clicks.cycle_ms, clicks.cycle_beats};
  out.events.reserve(clicks.events.size());
  for (ClickEvent event : clicks.events) {
    if (event.sound == dropped) continue;
    // Sound 2 survives in either view but takes the number of the kept rail; cycle length and
    // beats stay as they were, so the remaining clicks keep their timing.
    if (event.sound == 2) event.sound = kept;
    out.events.push_back(event);
  }
  return out;
}

namespace {

constexpr std::uint32_t kSymbolCount = variant_count_v<NotationSymbol>;

// Built at compile time and indexed by enum value, so a matching index can be cast straight back
// to a symbol.
constexpr auto kSymbolNames = [] {
  std::array<std::string_view, kSymbolCount> names{};
  for (std::uint32_t k = 0; k < kSymbolCount; ++k) names[k] = variant_name(static_cast<NotationSymbol>(k));
  return names;
}();

constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

}  // namespace

std::optional<NotationSymbol> notation_symbol_by_key(std::string_view piece) {
  for (std::uint32_t k = 0; k < kSymbolCount; ++k)
    if (equal_ignoring_ascii_case(piece, kSymbolNames[k])) return static_cast<NotationSymbol>(k);
  return std::nullopt;
}

// Keeps the order of the text and skips unknown names, repeats and symbols beyond `limit`. With
// `trim` off, a blank around a name makes it unknown.
std::vector<NotationSymbol> notation_symbols_of_list(std::string_view text, std::size_t limit, bool trim) {
  std::vector<NotationSymbol> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    std::string_view piece = text.substr(start, comma == std::string_view::npos ? text.size() - start : comma - start);
    if (trim) {
      constexpr std::string_view kBlank = " \t\n\r\f\v";
      const std::size_t first = piece.find_first_not_of(kBlank);
      piece = first == std::string_view::npos ? std::string_view{} : piece.substr(first);
      // For an all-blank piece `find_last_not_of` gives `npos`, and adding 1 wraps to 0, so the
      // piece stays empty.
      piece = piece.substr(0, piece.find_last_not_of(kBlank) + 1);
    }
    if (const auto symbol = notation_symbol_by_key(piece);
        symbol && out.size() < limit && std::find(out.begin(), out.end(), *symbol) == out.end())
      out.push_back(*symbol);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

std::vector<NotationSymbol> notation_palette_keys(std::string_view text) {
  return notation_symbols_of_list(text, kNotationRecentLimit, false);
}

// Old copies are erased before the insert, so the list has no duplicate of `symbol` and using a
// listed one again only moves it to the front. The oldest entries fall off the end.
void push_recent_notation_symbol(std::vector<NotationSymbol>& recent, NotationSymbol symbol) {
  std::erase(recent, symbol);
  recent.insert(recent.begin(), symbol);
  if (recent.size() > kNotationRecentLimit) recent.resize(kNotationRecentLimit);
}

std::string join_notation_symbol_names(std::span<const NotationSymbol> symbols) {
  std::string out;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    if (i > 0) out += ',';
    out += variant_name(symbols[i]);
  }
  return out;
}

Result<void> remember_notation_symbol(LoadedSettings& settings, NotationSymbol symbol) {
  std::vector<NotationSymbol> recent = notation_palette_keys(settings.config.notation_recent);
  push_recent_notation_symbol(recent, symbol);
  // The settings in memory change before the save, and a failed save is returned without undoing
  // that here.
  settings.config.notation_recent = join_notation_symbol_names(recent);
  return save_history_config(settings);
}

}  // namespace tolvarine::core
