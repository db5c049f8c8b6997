#pragma once
// The account's symbol overrides in the settings: the set of the account in
// use (under the empty key while nobody is signed in) read from its text,
// and a changed set written back with its sync mark and saved at once.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/symbol_overrides/overrides.hpp"
#include "tolvarine/core/symbol_overrides/page_inspection.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::score_reading {

// The key the settings keep the set under: the signed-in account's e-mail,
// "" while nobody is signed in.
std::string override_account_key(const app::AppState& state);
// The stored text of the account, "" without one (valid until the settings
// change).
const std::string& current_override_entry(const app::AppState& state);
core::SymbolOverrides current_symbol_overrides(const app::AppState& state);

// Stores the set's text (an empty set removes the entry), marks the change
// at max(last mark + 1, `now_ms`) as not yet sent, and saves the settings
// file; a failed save is told on the status line.
void write_override_set(app::AppState& state, const core::SymbolOverrides& overrides, std::int64_t now_ms);

// A glyph of a font (by its outline's print) read as the role named
// `role`, in every score or only in the open one; stored at once, in place
// of what the glyph was named before for the same scores (its subset tag
// left out of the font's name).
void add_glyph_role_override(app::AppState& state, std::string_view font, std::uint64_t print, std::string_view role,
                             bool everywhere, std::int64_t now_ms);
// A join or split of the open score's lines on a page; nothing without a PDF.
bool add_system_change(app::AppState& state, std::uint64_t page, const core::SystemEdit& edit, std::int64_t now_ms);
// A font declared music (0), text (1) or left to the reader (2); the text
// the status line shows of it, `rows` being the current page's fonts.
std::string set_font_role(app::AppState& state, const std::string& font, std::uint8_t role,
                          const std::vector<core::FontRow>& rows, std::int64_t now_ms);

}  // namespace tolvarine::client::score_reading
