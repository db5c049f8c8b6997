#pragma once
// Bars broken by a line break: a system that ends without a closing barline
// leaves its last bar short, and the next system's staff starts with the
// rest of it. The staff reader refuses both halves; the scene joins them back
// when they add up to the bar's length exactly.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "staff/read_staff.hpp"

namespace tolvarine::score_reader {

// The part of a bar read before a line break, with what the next system
// needs to pitch the rest of the bar.
struct LineBreakState {
  MeasureMusic music;
  std::vector<std::pair<std::int32_t, float>> written_accidentals;  // (step, x)
  StepAlterations alterations;                                      // in force at the break, by step
  std::array<std::int32_t, 7> key_alterations{};                    // by step class
  Frac expected;
};

// A staff's line-break state kept for the next system: the bar's index in its
// page's bars, and whether the state was carried over a page turn.
struct CarriedLineBreak {
  std::optional<LineBreakState> state;
  std::size_t bar = 0;
  bool from_previous_page = false;
};

// A staff's bar states: the bars the staff reader read only in part, by bar index.
using BarStates = std::span<const std::pair<std::size_t, SecondReading>>;

// The state of bar `index` when it has an expected length and its partial
// reading is not empty and shorter than that.
std::optional<LineBreakState> pending_line_break_bar(std::span<const Measure> bars, BarStates states,
                                                     std::size_t index);

// The bar takes the reading as read music; its partial reading, culprit
// place, left-out heads, notes by eye and left-out notes are dropped.
void accept_bar_reading(Measure& bar, MeasureMusic music);

// Joins the carried first half with the new system's first bar. Both bars
// receive their halves when the two have the same expected length and add up
// to it, the accidentals of the first half carried onto the second, and the
// notes stay in time order; the bar of the previous system is changed in
// `page_bars`, or, when it lies on the previous page, returned as (index,
// reading) for the caller to write there.
std::optional<std::pair<std::size_t, MeasureMusic>> join_line_break_bar(std::vector<Measure>& page_bars,
                                                                        const std::optional<CarriedLineBreak>& carried,
                                                                        std::span<Measure> bars, BarStates states);

}  // namespace tolvarine::score_reader
