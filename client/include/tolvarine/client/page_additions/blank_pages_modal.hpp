#pragma once
// The blank page dialog: its host (the shield "blank_modal_shield", Escape,
// the window "blank_modal" in the modal frame, 460 wide), its body (page
// count, colour, where the pages go, preview, buttons) and the page count
// stepper.

#include <array>
#include <cstdint>
#include <string>

#include "tolvarine/client/page_additions/record.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::page_additions {

inline constexpr const char* kBlankModalId = "blank_modal";

// What the dialog answers in a frame.
struct BlankPageChoice {
  std::uint8_t decision = 2;  // 0 cancel, 1 create, 2 none yet
  std::array<std::uint8_t, 3> background{};
  page_additions::BlankPagesPlace placement = page_additions::BlankPagesPlace::Append;
  std::uint64_t page_count = 1;
};

BlankPageChoice show_blank_page_modal(toolkit::Context& context, page_additions::BlankPagesDialog& dialog);
// The body inside the window: edits the dialog and answers through `choice`.
void blank_pages_dialog_body(toolkit::Context& context, page_additions::BlankPagesDialog& dialog,
                             BlankPageChoice& choice);
// "-", the count field, "+", "up to 100".
void page_count_stepper(toolkit::Context& context, page_additions::BlankPagesDialog& dialog, toolkit::Color text_color);

// The typed count: white space around it, one optional "+", digits only,
// clamped to 1..100; anything else reads as 1.
std::uint64_t read_page_count(std::string_view text);
// "#F4ECD8": upper-case digits of red, green and blue.
std::string upper_hex_color(const std::array<std::uint8_t, 3>& color);
// Applies a change of the custom colour field's text.
void type_blank_color(page_additions::BlankPagesDialog& dialog, std::string text);

}  // namespace tolvarine::client::page_additions
