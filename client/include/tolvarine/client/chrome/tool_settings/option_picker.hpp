#pragma once
// The option picker of the tool pages: a small chip naming the current value
// whose click drops a column of chips below it, one per option. The page
// builds the options every frame and applies the value returned; the picker
// keeps nothing but the toolkit's record of the open popup, so opening it
// closes any other popup of the window.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/enums.hpp"

namespace tolvarine::client::chrome {

template <class T>
struct PickerOption {
  std::string label;
  bool selected = false;
  T value;
};

namespace detail {
struct PickerRow {
  std::string_view label;
  bool selected = false;
};
// The chip and, while open, the list; the index of the row chosen this frame.
std::optional<std::size_t> run_option_picker(toolkit::Context& context, std::string_view id_text,
                                             std::string_view current_label, bool highlighted,
                                             std::optional<std::string_view> tooltip,
                                             const std::vector<PickerRow>& rows);
}  // namespace detail

// The chip shows `current_label`, drawn selected when `highlighted`, with the
// tooltip on hover when one is given. The popup's id comes from the current
// area's and `id_text`: two pickers of one area need two id texts. It closes
// on a choice, on a second click of the chip, on Escape and on any click
// elsewhere; the value of the option chosen in this frame is returned.
template <class T>
std::optional<T> option_picker(toolkit::Context& context, std::string_view id_text, std::string_view current_label,
                               bool highlighted, std::optional<std::string_view> tooltip,
                               const std::vector<PickerOption<T>>& options) {
  std::vector<detail::PickerRow> rows;
  rows.reserve(options.size());
  for (const PickerOption<T>& o : options) rows.push_back({o.label, o.selected});
  const std::optional<std::size_t> chosen = detail::run_option_picker(context, id_text, current_label, highlighted,
                                                                      tooltip, rows);
  if (!chosen) return std::nullopt;
  return options[*chosen].value;
}

// The drop mark after a picker's current label.
inline constexpr std::string_view kPickerDrop = " ⏷";

// The options of a table of values and their labels, the current one
// selected; `current_label` becomes its label and the drop mark when it is
// among them.
template <class T, std::size_t N>
std::vector<PickerOption<T>> picker_options_of(const std::array<std::pair<T, std::string_view>, N>& rows, T current,
                                               std::string& current_label) {
  std::vector<PickerOption<T>> out;
  for (const auto& [value, label] : rows) {
    if (value == current) current_label = std::string(label) + std::string(kPickerDrop);
    out.push_back({std::string(label), value == current, value});
  }
  return out;
}

// The options of a fingerboard's instrument: violin, viola and cello, each
// named with its open strings ("Violin (G D A E)"), the current one selected.
std::vector<PickerOption<core::FingerboardInstrument>> string_instrument_options(core::FingerboardInstrument current);

}  // namespace tolvarine::client::chrome
