#pragma once
// Small pieces of other screens drawn on the themed controls: the page
// number box of the board's page navigation, the buttons of the blank-page
// dialog and the text of an optional one-byte number.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {

// The 1-based number of `page` (0-based, changed in place) followed by
// "/ <count>"; a change requests a jump to the new page.
void page_number_box(toolkit::Context& context, std::uint32_t& page, std::uint32_t page_count, toolkit::Color label,
                     std::optional<std::uint32_t>& jump_request, bool& jump_flag);

// The blank-page dialog's choices as it passes them on.
struct BlankPageChoices {
  std::uint8_t mode = 0;  // 2: create a new document
  std::uint32_t page_count = 1;
  std::uint8_t placement = 0;
  std::uint32_t background = 0;
  bool background_preset = false;
  friend bool operator==(const BlankPageChoices&, const BlankPageChoices&) = default;
};
struct BlankPageOutcome {
  enum class State : std::uint8_t { Open, Confirmed, Cancelled } state = State::Open;
  BlankPageChoices choices;
  friend bool operator==(const BlankPageOutcome&, const BlankPageOutcome&) = default;
};
// "Create", or "Insert N page(s)".
std::string blank_page_action_label(const BlankPageChoices& choices);
void blank_page_dialog_actions(toolkit::Context& context, const BlankPageChoices& choices, BlankPageOutcome& outcome);

// The blank-score dialog's page colours, in the order shown.
struct PageColourSwatch {
  std::string_view name;
  std::array<std::uint8_t, 3> rgb;
};
extern const std::array<PageColourSwatch, 6> kPageColourSwatches;
// The six swatches in a row, each 68 by 34 over its name in a 68 by 50 cell;
// one is shown chosen when it is the current colour and `custom` is off. A
// click puts the swatch's colour in `chosen`.
void page_colour_swatches(toolkit::Context& context, const std::optional<std::array<std::uint8_t, 3>>& current,
                          bool custom, std::optional<std::array<std::uint8_t, 3>>& chosen);

// The value in decimal, or "–" when absent.
std::string optional_byte_text(bool present, std::uint8_t value);

}  // namespace tolvarine::client::ui
