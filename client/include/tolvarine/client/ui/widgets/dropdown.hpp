#pragma once
// The program's combo box: a pill button with an optional prefix, the current
// choice and a chevron; a click opens a list below it (option rows and
// section headings). Three forms: the chooser, the bound form and the
// multi-pick form whose list stays open while rows are toggled.
//
// The open state is the toolkit's one popup slot: opening any popup closes
// the one open before.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {

template <class T>
struct DropdownOption {
  std::string label;
  T value;
};
struct DropdownHeading {
  std::string text;
};
template <class T>
using DropdownItem = std::variant<DropdownOption<T>, DropdownHeading>;

template <class T>
struct PickItem {
  std::string label;
  T value;
  bool selected = false;
};

// The closed button; `open` turns its text and outline to the accent and its
// chevron up.
Response dropdown_button(toolkit::Context& context, std::string_view id_source,
                         const std::optional<std::string>& prefix, std::string_view text, bool open, float min_width);
// The width of that button.
float dropdown_button_width(const std::optional<std::string>& prefix, std::string_view text, float min_width);

namespace detail {
// One list row: a heading, or an option with its selected state.
struct DropdownRow {
  bool heading = false;
  std::string_view text;
  bool selected = false;
};
// The button and, while open, the list; the index of the row clicked in this
// frame. `keep_open` puts the list back after a choice.
std::optional<std::size_t> run_dropdown(toolkit::Context& context, std::string_view id_source,
                                        const std::optional<std::string>& prefix, std::string_view button_text,
                                        float min_width, const std::vector<DropdownRow>& rows, bool keep_open);
}  // namespace detail

// The value of the row chosen in this frame, if any.
template <class T>
std::optional<T> themed_dropdown(toolkit::Context& context, std::string_view id_source,
                                 const std::optional<std::string>& prefix, std::string_view button_text,
                                 const T& current, const std::vector<DropdownItem<T>>& items, float min_width) {
  std::vector<detail::DropdownRow> rows;
  rows.reserve(items.size());
  for (const auto& item : items) {
    if (const auto* o = std::get_if<DropdownOption<T>>(&item)) rows.push_back({false, o->label, o->value == current});
    else rows.push_back({true, std::get<DropdownHeading>(item).text, false});
  }
  const auto chosen = detail::run_dropdown(context, id_source, prefix, button_text, min_width, rows, false);
  if (!chosen) return std::nullopt;
  return std::get<DropdownOption<T>>(items[*chosen]).value;
}

// The label of the first option holding `value`; empty when none does.
template <class T>
std::string_view dropdown_bound_text(const T& value, const std::vector<DropdownItem<T>>& items) {
  for (const auto& item : items)
    if (const auto* o = std::get_if<DropdownOption<T>>(&item); o && o->value == value) return o->label;
  return {};
}

// Shows the label of the first option holding `value`; true when a different
// value was chosen (and written into `value`).
template <class T>
bool themed_dropdown_bound(toolkit::Context& context, std::string_view id_source,
                           const std::optional<std::string>& prefix, T& value,
                           const std::vector<DropdownItem<T>>& items, float min_width) {
  const std::string_view text = dropdown_bound_text(value, items);
  auto chosen = themed_dropdown(context, id_source, prefix, text, value, items, min_width);
  if (!chosen || *chosen == value) return false;
  value = std::move(*chosen);
  return true;
}

// The value of the row clicked in this frame; the caller toggles its state.
template <class T>
std::optional<T> themed_multi_pick(toolkit::Context& context, std::string_view id_source,
                                   const std::optional<std::string>& prefix, std::string_view button_text,
                                   const std::vector<PickItem<T>>& items, float min_width) {
  std::vector<detail::DropdownRow> rows;
  rows.reserve(items.size());
  for (const auto& item : items) rows.push_back({false, item.label, item.selected});
  const auto chosen = detail::run_dropdown(context, id_source, prefix, button_text, min_width, rows, true);
  if (!chosen) return std::nullopt;
  return items[*chosen].value;
}

}  // namespace tolvarine::client::ui
