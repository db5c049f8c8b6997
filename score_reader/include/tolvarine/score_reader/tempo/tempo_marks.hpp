#pragma once
// Tempo indications above the systems of a page ("Allegro", "rit.",
// "Andante ♩ = 72"): the page's tempo marks with their metronome marks, and
// the two tests the movement finder asks of a heading.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The text holds a tempo word (allegro, rit, a tempo ...), matched whole.
bool is_tempo_text(std::string_view text);

// A note symbol with its dots, "=", and a number of two or three digits;
// start and end are byte positions in the text (at the note symbol, just
// after the number).
struct MetronomeMark {
  std::string_view unit;  // static text: "breve", "whole", "half", "quarter", "eighth" or "16th"
  std::uint8_t dots = 0;
  std::uint32_t per_minute = 0;
  std::size_t start = 0, end = 0;
  friend bool operator==(const MetronomeMark&, const MetronomeMark&) = default;
};
std::optional<MetronomeMark> read_metronome_mark(std::string_view text);

// The ff, fi, fl, ffi, ffl and st ligatures spelled out.
std::string expand_ligatures(std::string_view text);

// The tempo marks of a page whose staves are read, in line order.
std::vector<TempoMark> read_tempo_marks(const PagePrimitives& page, const std::vector<Staff>& staves);

// The index into the page's measures of the bar of `staff` a tempo mark at x
// (of the page width) belongs to: the first counted bar that ends right of
// x, else the staff's last counted bar; none when the staff has no bar.
std::optional<std::size_t> tempo_mark_measure(const PageNotation& page, std::size_t staff, float x);

}  // namespace tolvarine::score_reader
