#pragma once
// The inspector's Advanced area, which corrects the reading of the whole
// score: the toggle that shows it, the Signs tab (naming a sign the reader
// could not name, from the list of sign names), the Fonts tab (whether a font
// draws music or text, with the page's font rows and their notes) and the
// Lines tab (undoing a join or split of lines). Each only writes the panel's
// actions.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tolvarine/client/bar_fixer/inspector/panel.hpp"

namespace tolvarine::client::bar_fixer {

// One name of the sign list and the reader's role it stands for.
struct SignName {
  const char* shown;
  std::uint16_t code;  // the reader's symbol role
};
// The 27 names in the order the list shows them.
std::span<const SignName> sign_names();
// The name shown for a code; empty for a code not in the list.
std::string_view sign_name_of(std::uint16_t code);

// "Advanced ⏷" while the area is `shown`, "Advanced ▸" while not; a click
// asks for the opposite state.
void advanced_toggle(toolkit::Context& context, bool shown, std::optional<bool>& advanced_open);

// The names as plain buttons in a wrapping row; a click stores its code.
void sign_name_list(toolkit::Context& context, std::optional<std::uint16_t>& sign_name);

// The note a font row shows: why the font matters on this page; none for a
// font that neither draws the page's notes nor was given a role.
std::optional<std::string_view> font_note(const PageFont& font);
// The role chip shown selected (0 Music, 1 Text, 2 Auto) and the third
// chip's label: "Auto", "Auto: Music" or "Auto: Text".
std::uint8_t selected_role_chip(const PageFont& font);
std::string auto_chip_label(const PageFont& font);

// The page's font rows: those that matter for the page, then the others
// under "Other fonts". A row is highlighted when its name is `highlight`
// exactly.
void page_font_rows(toolkit::Context& context, std::span<const PageFont> fonts,
                    const std::optional<std::string>& highlight, bool scroll_to_font, BarFixerPanelActions& out);
// The text of one row and its role chips.
void font_row_body(toolkit::Context& context, const PageFont& font, std::optional<std::string_view> note,
                   BarFixerPanelActions& out);

void signs_tab(toolkit::Context& context, const PanelInputs& in, BarFixerPanelActions& out);
void fonts_tab(toolkit::Context& context, const PanelInputs& in, BarFixerPanelActions& out);
void lines_tab(toolkit::Context& context, const PanelInputs& in, BarFixerPanelActions& out);

}  // namespace tolvarine::client::bar_fixer
